// Análisis de precios unitarios de todas las partidas que lo tienen: una sección por partida
// con sus filas por grupo y las leyes sociales; el precio unitario va en la cabecera de la
// sección, no hay subtotales por grupo.

#include "core/apu/analisis.h"
#include "core/budget/numeracion.h"
#include "core/comun/formato.h"
#include "documents/documentos_apu.h"
#include "documents/membrete_pdf.h"
#include "documents/tabla_pdf.h"
#include "documents/tipo_reporte.h"

using namespace Qt::Literals::StringLiterals;

namespace zarvo::documents {

namespace {

// The guard before reading `*l.apu`: both outputs skip whatever fails it, so headings and items
// without an analysis get no section.
bool conAnalisis(const budget::LineaPresupuesto &l)
{
    return l.esPartida() && l.apu.has_value();
}

// Porcentaje tal como está guardado: 45 → "45", 37.5 → "37.5".
QString pctSimple(double pct)
{
    return QString::number(pct, 'g', QLocale::FloatingPointShortest);
}

} // namespace

// Writes a block of rows per analysed item: title with its price, column names, groups, social
// charges and a blank row. Items keep their budget numbering even when others between them are
// skipped.
HojaReporte hojaApu(const budget::Presupuesto &doc)
{
    const budget::ResultadoNumeracion num = budget::numerarLineas(doc);
    HojaReporte h;
    h.titulo(tituloReporte(TipoReporte::Apu));
    h.sub(doc.nombre + u"  ·  "_s + doc.archivo);
    h.blank();
    bool alguna = false;
    for (qsizetype i = 0; i < doc.lineas.size(); ++i) {
        const budget::LineaPresupuesto &l = doc.lineas.at(i);
        if (!conAnalisis(l))
            continue;
        alguna = true;
        const apu::AnalisisPrecioUnitario &a = *l.apu;
        const apu::ResultadoApu r = apu::calcularApu(a);
        // The price in the title is the one just calculated from the analysis, so it agrees with
        // the rows below even if the line stores another.
        h.seccion({QString(num.codigo(i) + u"  "_s + l.descripcion),
                   QString(u"Unidad: "_s + l.unidad), QString(), QString(), u"P. Unitario"_s,
                   celdaMonto(r.precioUnitario)});
        h.header({QString(), u"Ítem"_s, u"Unidad"_s, u"Cantidad"_s, u"P. Unit"_s, u"Total"_s});
        for (apu::GrupoApu g : apu::kGruposApu) {
            // An empty group is skipped before its label is written, so no label stands without
            // rows under it.
            const QList<apu::ItemApu> &filas = a.grupo(g);
            if (filas.isEmpty())
                continue;
            h.dato({QString(), apu::etiquetaDocumento(g)});
            // The unit price goes in as stored and only the row total is rounded to whole units,
            // so multiplying the visible figures may not give exactly the visible total.
            for (const apu::ItemApu &it : filas)
                h.dato({QString(), it.descripcion, it.unidad, it.cantidad,
                        celdaMonto(it.precioUnitario),
                        celdaMonto(comun::redondearDecimales(apu::totalItemApu(it), 0))});
        }
        // The percentage goes under the unit price column and the amount under the total, in line
        // with the header of six cells.
        h.total({QString(), u"Leyes sociales"_s, QString(), QString(),
                 QString(pctSimple(a.leyesSocialesPct) + u'%'),
                 celdaMonto(comun::redondearDecimales(r.leyes, 0))});
        h.blank();
    }
    // Replaces the sections with a notice, so that a budget without analyses does not give a sheet
    // with only its title.
    if (!alguna)
        h.dato({u"(Las partidas aún no tienen APU detallado.)"_s});
    return h;
}

// Draws a title and its own table for each analysed item, moving `y` down after each. The table is
// built in full before the page is decided.
LienzoPdf pdfApu(const budget::Presupuesto &doc, const QString &fecha)
{
    const budget::ResultadoNumeracion num = budget::numerarLineas(doc);
    LienzoPdf pdf(orientacionReporte(TipoReporte::Apu));
    const double alto = pdf.altoPagina();
    double y = encabezadoPdf(pdf, doc, fecha, tituloReporte(TipoReporte::Apu));
    // Stays true until a section is drawn, and serves twice: it prevents a page break before the
    // first section, and after the loop it shows that there was none.
    bool primera = true;
    for (qsizetype i = 0; i < doc.lineas.size(); ++i) {
        const budget::LineaPresupuesto &l = doc.lineas.at(i);
        if (!conAnalisis(l))
            continue;
        const apu::AnalisisPrecioUnitario &a = *l.apu;
        const apu::ResultadoApu r = apu::calcularApu(a);

        OpcionesTabla tabla;
        tabla.cabecera = {u"Sección"_s, u"Ítem"_s, u"Unid"_s, u"Cant."_s, u"P. Unit"_s, u"Total"_s};
        tabla.columnas
            = {{110.0, false, Alineacion::Izquierda, true}, {std::nullopt, true},
               {36.0, false, Alineacion::Centro},           {48.0, false, Alineacion::Derecha},
               {70.0, false, Alineacion::Derecha},          {78.0, false, Alineacion::Derecha}};
        tabla.estiloCabecera = estiloCabecera();
        tabla.tamanoFuente = 7.5;
        tabla.relleno = 2.5;
        for (apu::GrupoApu g : apu::kGruposApu) {
            // Restarted for each group, so the label appears on its first row alone and the
            // following ones leave that cell empty. A group without items adds nothing.
            bool primeraFila = true;
            for (const apu::ItemApu &it : a.grupo(g)) {
                tabla.cuerpo.append({primeraFila ? apu::etiquetaDocumento(g) : QString(),
                                     it.descripcion, it.unidad, comun::fmtCantidad(it.cantidad),
                                     comun::formatearMonto(it.precioUnitario),
                                     comun::formatearMonto(apu::totalItemApu(it))});
                primeraFila = false;
            }
        }
        // Added even when the groups are empty, so the table has at least one row.
        tabla.cuerpo.append({QString(),
                             QString(u"Leyes sociales "_s + pctSimple(a.leyesSocialesPct) + u'%'),
                             QString(), QString(), QString(), comun::formatearMonto(r.leyes)});

        // Asks for 120 units for the title and the start of the table, a fixed reserve and not the
        // measured height. On a page 842 high the break comes when y passes 722. The first section
        // is exempt because it follows the header, and a break there would leave that page without
        // content.
        if (!primera && y > alto - 120) {
            pdf.agregarPagina();
            y = 50;
        }
        primera = false;
        pdf.fijarFuente(false, 10);
        pdf.fijarColorTexto(QColor(26, 21, 3));
        pdf.texto(num.codigo(i) + u"  "_s + l.descripcion + u"  ("_s + l.unidad
                      + u")  —  P. Unitario "_s + comun::formatearMonto(r.precioUnitario),
                  40, y);
        tabla.inicioY = y + 6;
        // The end of the table plus 22 is the baseline of the next title, which the test above
        // checks on the next turn.
        y = dibujarTabla(pdf, tabla) + 22;
    }
    // No section was drawn, so the notice takes the place of the tables.
    if (primera) {
        pdf.fijarFuente(false, 10);
        pdf.fijarColorTexto(QColor(20, 20, 20));
        pdf.texto(u"Las partidas aún no tienen APU detallado."_s, 40, 90);
    }
    return pdf;
}

} // namespace zarvo::documents
