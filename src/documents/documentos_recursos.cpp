// Insumos consolidados de la obra y mano de obra con leyes sociales: tablas por grupo de
// recursos y un resumen a la derecha. Los montos se redondean al peso solo al mostrarlos.

#include "core/budget/recursos_proyecto.h"
#include "core/comun/formato.h"
#include "documents/documentos_apu.h"
#include "documents/membrete_pdf.h"
#include "documents/tabla_pdf.h"

using namespace Qt::Literals::StringLiterals;

namespace zarvo::documents {

namespace {

// Near-black shared by the section titles.
const QColor kTitulo(30, 30, 30);

// Rounds only the figure being printed, so displayed rows may not add up to the displayed total:
// two costs of 1000.4 both show as 1000, while their sum, 2000.8, shows as 2001.
QString monto(double x)
{
    return comun::formatearMonto(comun::redondearDecimales(x, 0));
}

// Leaves its font and colour set on the canvas; code that draws text directly afterwards must
// choose its own.
void tituloSeccion(LienzoPdf &pdf, const QString &titulo, double y)
{
    pdf.fijarFuente(true, 10.5);
    pdf.fijarColorTexto(kTitulo);
    pdf.texto(titulo, 40, y);
}

// Tabla de un grupo de insumos; devuelve la Y donde empieza lo siguiente.
double seccionInsumos(LienzoPdf &pdf, const QString &titulo,
                      const QList<budget::InsumoConsolidado> &insumos, double y)
{
    // Keeps a title from being left at the foot of a page without its table. On a page 842 high
    // the limit is 732: a section due to start at 733 goes to a new page, at 60.
    if (y > pdf.altoPagina() - 110) {
        pdf.agregarPagina();
        y = 60;
    }
    tituloSeccion(pdf, titulo, y);
    y += 4;
    OpcionesTabla t;
    // Together with the 4 added above, the table begins 8 below the title.
    t.inicioY = y + 4;
    t.cabecera = {u"Descripción"_s, u"Unidad"_s, u"Cantidad"_s, u"Costo total"_s};
    // The description has no fixed width, while the other three columns take 52 + 82 + 92 = 226.
    // The four entries match the four headings and the four cells of each row.
    t.columnas = {{std::nullopt, true},
                  {52.0, false, Alineacion::Centro},
                  {82.0, false, Alineacion::Derecha},
                  {92.0, false, Alineacion::Derecha}};
    t.estiloCabecera = estiloCabecera();
    t.tamanoFuente = 8.5;
    t.relleno = 3;
    for (const auto &i : insumos)
        t.cuerpo.append({i.descripcion, i.unidad.isEmpty() ? u"—"_s : i.unidad,
                         comun::formatearNumero(i.cantidad, 0, 2), monto(i.costo)});
    // An empty group still gets its table, with one explanatory row padded to four cells.
    if (insumos.isEmpty())
        t.cuerpo.append({u"(sin recursos en esta categoría)"_s, QString(), QString(), QString()});
    // The 16 is the gap before the next section, so callers can chain the returned Y without
    // adding space.
    return dibujarTabla(pdf, t) + 16;
}

// Resumen de dos columnas sin bordes contra el margen derecho; la última fila resalta.
double resumen(LienzoPdf &pdf, const QList<QPair<QString, double>> &filas, double y)
{
    OpcionesTabla t;
    t.tema = TemaTabla::Simple;
    t.inicioY = y;
    // Places a block 310 wide, the sum of the 190 and 120 columns. On a page 595 wide the left
    // margin is 275 and the right one 595 - 275 - 310 = 10.
    t.margenIzq = pdf.anchoPagina() - 320;
    t.margenDer = pdf.anchoPagina() - t.margenIzq - 310;
    t.columnas = {{190.0}, {120.0, false, Alineacion::Derecha, true}};
    t.tamanoFuente = 9.5;
    t.relleno = 3;
    for (const auto &[etiqueta, valor] : filas)
        t.cuerpo.append({etiqueta, monto(valor)});
    // The highlight goes by position and not by content, so callers must put the total last.
    const int ultima = int(filas.size()) - 1;
    t.alCelda = [ultima](CeldaPdf &c) {
        if (c.fila == ultima) {
            c.estilo.tamano = 11;
            c.estilo.negrita = true;
            c.estilo.colorTexto = QColor(20, 20, 20);
        }
    };
    return dibujarTabla(pdf, t);
}

} // namespace

// Expects a percentage and not a fraction: 29.34 gives "29.3%".
QString textoPctLeyes(double pct)
{
    return QString::number(pct, 'f', 1) + u'%';
}

// One consolidation feeds both the tables and the summary, so they agree. The Y returned by each
// section is the start of the next, which fixes the order of the calls.
ArchivoGenerado pdfInsumos(const budget::Presupuesto &doc, const QString &fecha)
{
    const QString titulo = u"Insumos consolidados (recursos del proyecto)"_s;
    LienzoPdf pdf;
    double y = encabezadoPdf(pdf, doc, fecha, titulo);
    const budget::ResumenInsumos r = budget::consolidarInsumos(doc);
    y = seccionInsumos(pdf, u"Materiales"_s, r.materiales, y);
    y = seccionInsumos(pdf, u"Equipos y transportes"_s, r.equipos, y);
    y = seccionInsumos(pdf, u"Mano de obra (base, sin leyes sociales)"_s, r.manoObra, y);
    y = seccionInsumos(pdf, u"Varios"_s, r.varios, y);
    // Reserves more height than a section does, because the title and the six summary rows should
    // stay together.
    if (y > pdf.altoPagina() - 150) {
        pdf.agregarPagina();
        y = 60;
    }
    tituloSeccion(pdf, u"Resumen por categoría"_s, y);
    resumen(pdf,
            {{u"Materiales"_s, r.totMateriales},
             {u"Equipos y transportes"_s, r.totEquipos},
             {u"Mano de obra (base)"_s, r.totMOBase},
             {u"Leyes sociales ("_s + textoPctLeyes(r.leyesPct) + u')', r.totLeyes},
             {u"Varios"_s, r.totVarios},
             {u"Costo directo total"_s, r.total}},
            y + 8);
    return cerrarPdf(pdf, fecha, u"Insumos - "_s + doc.nombre);
}

// Uses the same consolidation as pdfInsumos but shows only labour; the final total is added here
// from the base and the social charges, before rounding.
ArchivoGenerado pdfManoObra(const budget::Presupuesto &doc, const QString &fecha)
{
    const QString titulo = u"Mano de obra y leyes sociales"_s;
    LienzoPdf pdf;
    double y = encabezadoPdf(pdf, doc, fecha, titulo);
    const budget::ResumenInsumos r = budget::consolidarInsumos(doc);
    y = seccionInsumos(pdf, u"Mano de obra por recurso"_s, r.manoObra, y);
    // The 140 leaves room for the title, the three summary rows and the closing note.
    if (y > pdf.altoPagina() - 140) {
        pdf.agregarPagina();
        y = 60;
    }
    tituloSeccion(pdf, u"Leyes sociales"_s, y);
    y = resumen(pdf,
                {{u"Mano de obra (base)"_s, r.totMOBase},
                 {u"Leyes sociales ("_s + textoPctLeyes(r.leyesPct) + u')', r.totLeyes},
                 {u"Total mano de obra"_s, r.totMOBase + r.totLeyes}},
                y + 8)
        + 14;
    pdf.fijarFuente(false, 8.5);
    pdf.fijarCursiva(true);
    pdf.fijarColorTexto(QColor(110, 100, 84));
    // The wrapping width takes 40 off each side, matching the X of 40 where the lines are drawn.
    const QStringList lineas = pdf.dividirTexto(
        u"El porcentaje de leyes sociales corresponde al promedio ponderado aplicado a la mano de "
        "obra en los análisis de precio unitario (APU) de las partidas."_s,
        pdf.anchoPagina() - 80);
    for (const QString &l : lineas) {
        pdf.texto(l, 40, y);
        y += 12;
    }
    // Italics are canvas state, so they are switched off before cerrarPdf continues with the same
    // canvas.
    pdf.fijarCursiva(false);
    return cerrarPdf(pdf, fecha, u"Mano de obra - "_s + doc.nombre);
}

} // namespace zarvo::documents
