// Análisis de precios totales (APT): el monto de cada partida repartido en materiales,
// equipos, mano de obra y varios según su análisis, con los totales por columna. Siempre en
// costo directo, sin factor integrado.

#include "core/apu/analisis.h"
#include "core/budget/numeracion.h"
#include "core/comun/formato.h"
#include "documents/documentos_presupuesto.h"
#include "documents/membrete_pdf.h"
#include "documents/tabla_pdf.h"
#include "documents/tipo_reporte.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::documents {

namespace {

constexpr int kMontos = 5; // materiales, equipos, mano de obra, varios, total

// Returns the amounts in the same order as the columns of both outputs, because the callers add
// and print them by index. A quantity of 10 with materials at 300 per unit gives 3000 in the first
// place.
std::array<double, kMontos> montosPartida(const budget::LineaPresupuesto &l)
{
    const DesglosePartida d = desglosePartida(l);
    const double q = l.cantidad;
    // The total is quantity by unit price, not the sum of the four parts before it.
    return {q * d.materiales, q * d.equipos, q * d.manoObra, q * d.varios, q * d.precioUnitario};
}

} // namespace

DesglosePartida desglosePartida(const budget::LineaPresupuesto &linea)
{
    // Without an analysis there is nothing to split: the four parts are 0 and the stored price
    // goes whole to the total. In such a row the columns therefore do not add up to it.
    if (!linea.apu)
        return {0, 0, 0, 0, linea.precioUnitario};
    const apu::ResultadoApu r = apu::calcularApu(*linea.apu);
    // With an analysis the price comes from the calculation, not from the price stored in the
    // line.
    return {r.materiales, r.equipos, r.manoObra, r.varios, r.precioUnitario};
}

// Makes one row per budget line and closes with the totals. The numbering is looked up by the
// line's index, so the loop must walk doc.lineas by position.
HojaReporte hojaApt(const budget::Presupuesto &doc)
{
    const budget::ResultadoNumeracion num = budget::numerarLineas(doc);
    HojaReporte h;
    h.titulo(tituloReporte(TipoReporte::Apt));
    h.sub(doc.nombre + u"  ·  "_s + doc.archivo);
    h.header({u"Código"_s, u"Partida"_s, u"Unidad"_s, u"Cantidad"_s, u"Materiales"_s, u"Equipos"_s,
              u"Mano de obra"_s, u"Varios"_s, u"Total"_s});
    std::array<double, kMontos> sumas{};
    for (qsizetype i = 0; i < doc.lineas.size(); ++i) {
        const budget::LineaPresupuesto &l = doc.lineas[i];
        if (l.esEncabezado()) {
            QList<Celda> fila{num.codigo(i), l.descripcion};
            // Fills the heading up to the nine columns of the table, with only the code and the
            // description written.
            fila.resize(9, Celda(QString()));
            h.seccion(std::move(fila));
            continue;
        }
        const auto montos = montosPartida(l);
        QList<Celda> fila{num.codigo(i), l.descripcion, l.unidad, l.cantidad};
        for (int k = 0; k < kMontos; ++k) {
            // Adds the unrounded amount, and rounding happens only when each cell is written. Two
            // items of 0.4 show 0 and 0 but total 0.8, shown as 1, so the total may differ from
            // the sum of the visible figures.
            sumas[k] += montos[k];
            fila.append(celdaMonto(comun::redondearDecimales(montos[k], 0)));
        }
        h.dato(std::move(fila));
    }
    QList<Celda> totales{QString(), u"TOTALES"_s, QString(), QString()};
    for (double s : sumas)
        totales.append(celdaMonto(comun::redondearDecimales(s, 0)));
    h.total(std::move(totales));
    return h;
}

// Follows the same walk and the same sums as the sheet, but formats the amounts as text and marks
// the rows to highlight.
LienzoPdf pdfApt(const budget::Presupuesto &doc, const QString &fecha)
{
    const budget::ResultadoNumeracion num = budget::numerarLineas(doc);
    LienzoPdf pdf(orientacionReporte(TipoReporte::Apt));
    OpcionesTabla tabla;
    tabla.inicioY = encabezadoPdf(pdf, doc, fecha, tituloReporte(TipoReporte::Apt));
    tabla.cabecera = {u"Código"_s,  u"Partida"_s,      u"Unid"_s,   u"Cant."_s, u"Materiales"_s,
                      u"Equipos"_s, u"Mano de obra"_s, u"Varios"_s, u"Total"_s};
    const ColumnaPdf monto{std::nullopt, false, Alineacion::Derecha};
    tabla.columnas = {{56.0},
                      {std::nullopt, true},
                      {36.0, false, Alineacion::Centro},
                      {44.0, false, Alineacion::Derecha},
                      monto,
                      monto,
                      monto,
                      monto,
                      {std::nullopt, false, Alineacion::Derecha, true}};
    tabla.estiloCabecera = estiloCabecera();
    tabla.tamanoFuente = 7.5;
    tabla.relleno = 2.5;
    // Runs parallel to tabla.cuerpo, with one flag per body row. A row added to one without the
    // other would shift the highlighting of those that follow.
    QList<bool> resaltadas;
    std::array<double, kMontos> sumas{};
    for (qsizetype i = 0; i < doc.lineas.size(); ++i) {
        const budget::LineaPresupuesto &l = doc.lineas[i];
        // Recorded before the branch, so headings and items alike leave their flag in step with
        // the row they add.
        resaltadas.append(l.esEncabezado());
        if (l.esEncabezado()) {
            QStringList fila{num.codigo(i), l.descripcion};
            fila.resize(9);
            tabla.cuerpo.append(std::move(fila));
            continue;
        }
        const auto montos = montosPartida(l);
        QStringList fila{num.codigo(i), l.descripcion, l.unidad, comun::fmtCantidad(l.cantidad)};
        for (int k = 0; k < kMontos; ++k) {
            sumas[k] += montos[k];
            fila.append(comun::formatearMonto(montos[k]));
        }
        tabla.cuerpo.append(std::move(fila));
    }
    QStringList totales{QString(), u"TOTALES"_s, QString(), QString()};
    for (double s : sumas)
        totales.append(comun::formatearMonto(s));
    tabla.cuerpo.append(std::move(totales));
    // The totals row is not a budget line, so its flag is added by hand.
    resaltadas.append(true);
    // The list is captured by reference, which holds because the table is drawn before this
    // function returns. The section is checked first so that only body rows index the list.
    tabla.alCelda = [&resaltadas](CeldaPdf &c) {
        if (c.seccion == SeccionTabla::Cuerpo && resaltadas[c.fila]) {
            c.estilo.negrita = true;
            c.estilo.relleno = rellenoResalte();
        }
    };
    dibujarTabla(pdf, tabla);
    return pdf;
}

} // namespace zarvo::documents
