// Itemizado del presupuesto: líneas con código, unidad, cantidad, precio y total, y el resumen
// económico. En la presentación integrada los precios llevan GG y utilidad incluidos.

#include "core/budget/numeracion.h"
#include "core/budget/totales.h"
#include "core/comun/formato.h"
#include "documents/documentos_presupuesto.h"
#include "documents/membrete_pdf.h"
#include "documents/tabla_pdf.h"
#include "documents/tipo_reporte.h"

using namespace Qt::Literals::StringLiterals;

namespace zarvo::documents {

namespace {

using comun::formatearMonto;

// Porcentaje tal como está guardado: 20 da "20" y 12.5 da "12.5".
QString pct(double v)
{
    // Fifteen significant digits stay within what a double holds, so 12.3 prints as 12.3 without
    // binary noise, and the 'g' format drops trailing zeros.
    return QString::number(v, 'g', 15);
}

QString subtituloHoja(const budget::Presupuesto &doc)
{
    return doc.nombre + u"  ·  "_s + doc.archivo;
}

// Valores que muestra el itemizado, con el factor integrado aplicado cuando corresponde.
struct Presentacion
{
    bool integrada;
    // Read by precio() just when integrada is true; otherwise amounts pass through untouched.
    double factor;

    // Each amount is scaled and then rounded on its own: with a factor of 1.25, a unit price of
    // 1000 is shown as 1250. Unit price and line total are converted separately, so neither is
    // derived from the other's rounded value.
    double precio(double v) const { return integrada ? comun::redondearPeso(v * factor) : v; }
};

// Sheet and PDF both take their mode and factor from here, which keeps the amounts in the two
// outputs equal.
Presentacion presentacion(const budget::Presupuesto &doc, const budget::TotalesPresupuesto &t)
{
    return {budget::esModoAnalisis(doc), budget::factorIntegrado(t)};
}

// Callers dereference observacion after this returns true, so the presence test must come before
// the emptiness test. An observation that is present but empty counts as none.
bool conObservacion(const budget::LineaPresupuesto &l)
{
    return l.observacion && !l.observacion->isEmpty();
}

} // namespace

// Walks the budget lines by index, because codes and subtotals are looked up in the numbering
// result by that same index, and then appends the summary built from the totals.
HojaReporte hojaItemizado(const budget::Presupuesto &doc)
{
    const budget::TotalesPresupuesto t = budget::calcularTotales(doc);
    const budget::ResultadoNumeracion num = budget::numerarLineas(doc);
    const Presentacion p = presentacion(doc, t);

    HojaReporte h;
    h.titulo(u"Itemizado"_s);
    h.sub(subtituloHoja(doc));
    h.header({u"Código"_s, u"Partida"_s, u"Unidad"_s, u"Cantidad"_s, u"P. Unitario"_s, u"Total"_s});
    for (qsizetype i = 0; i < doc.lineas.size(); ++i) {
        const budget::LineaPresupuesto &l = doc.lineas[i];
        if (l.esPartida()) {
            // The quantity is handed over as the raw value, whereas the PDF formats it as text
            // with fmtCantidad.
            h.dato({num.codigo(i), l.descripcion, l.unidad, l.cantidad,
                    celdaMonto(p.precio(l.precioUnitario)),
                    celdaMonto(p.precio(budget::importeLinea(l)))});
            if (conObservacion(l))
                h.dato({QString(), QString(u"Obs: "_s + *l.observacion), QString(), QString(),
                        QString(), QString()});
        } else {
            // Non-item lines show the subtotal of their branch. It also goes through precio(), so
            // that it is on the same basis as the items listed under it.
            h.seccion({num.codigo(i), l.descripcion, QString(), QString(), QString(),
                       celdaMonto(p.precio(num.subtotal(i)))});
        }
    }
    h.blank();
    // Four empty cells push the label under the unit price column and the amount under the total
    // column, keeping the six columns of the header.
    auto resumen = [&h](RolFila rol, const QString &etiqueta, double valor) {
        h.add(rol, {QString(), QString(), QString(), QString(), etiqueta, celdaMonto(valor)});
    };
    // With integrated prices the lines already carry overheads and profit, so listing those
    // amounts again would show them twice. The net figure comes straight from the totals and must
    // not be multiplied by the factor.
    if (p.integrada) {
        resumen(RolFila::Dato, u"Subtotal neto (GG y utilidad integrados)"_s, t.neto);
    } else {
        resumen(RolFila::Dato, u"Costo directo"_s, t.cd);
        resumen(RolFila::Dato, u"Gastos generales"_s, t.gg);
        resumen(RolFila::Dato, u"Utilidad ("_s + pct(doc.utilidadPct) + u"%)"_s, t.ut);
        resumen(RolFila::Dato, u"Subtotal neto"_s, t.neto);
    }
    resumen(RolFila::Dato, u"IVA ("_s + pct(doc.ivaPct) + u"%)"_s, t.iva);
    resumen(RolFila::Total, u"Total general"_s, t.total);
    return h;
}

// Draws the line table below the letterhead and then a second, header-less table with the totals,
// whose start depends on where the first one ended.
LienzoPdf pdfItemizado(const budget::Presupuesto &doc, const QString &fecha)
{
    const budget::TotalesPresupuesto t = budget::calcularTotales(doc);
    const budget::ResultadoNumeracion num = budget::numerarLineas(doc);
    const Presentacion p = presentacion(doc, t);

    LienzoPdf pdf(orientacionReporte(TipoReporte::Itemizado));
    const double y = encabezadoPdf(pdf, doc, fecha, tituloReporte(TipoReporte::Itemizado));

    OpcionesTabla tabla;
    tabla.inicioY = y;
    tabla.cabecera
        = {u"Código"_s, u"Partida"_s, u"Unidad"_s, u"Cantidad"_s, u"P. Unitario"_s, u"Total"_s};
    // Five fixed widths add up to 298; the description column has no width of its own and is the
    // flexible one.
    tabla.columnas = {{52.0, false, Alineacion::Izquierda}, {std::nullopt, true},
                      {42.0, false, Alineacion::Centro},    {52.0, false, Alineacion::Derecha},
                      {72.0, false, Alineacion::Derecha},   {80.0, false, Alineacion::Derecha}};
    tabla.estiloCabecera = estiloCabecera();
    tabla.tamanoFuente = 8;
    tabla.relleno = 3;
    // Runs parallel to tabla.cuerpo: entry i tells whether body row i is highlighted. Both lists
    // must grow by exactly one per budget line.
    QList<bool> resaltadas;
    tabla.cuerpo.reserve(doc.lineas.size());
    resaltadas.reserve(doc.lineas.size());
    for (qsizetype i = 0; i < doc.lineas.size(); ++i) {
        const budget::LineaPresupuesto &l = doc.lineas[i];
        if (l.esPartida()) {
            QString descripcion = l.descripcion;
            // The observation goes inside the description cell, not in a row of its own as in the
            // sheet, because an extra row would shift the highlight flags.
            if (conObservacion(l))
                descripcion += u"\nObs: "_s + *l.observacion;
            tabla.cuerpo.append({num.codigo(i), descripcion, l.unidad,
                                 comun::fmtCantidad(l.cantidad),
                                 comun::formatearMonto(p.precio(l.precioUnitario)),
                                 comun::formatearMonto(p.precio(budget::importeLinea(l)))});
        } else {
            tabla.cuerpo.append({num.codigo(i), l.descripcion, QString(), QString(), QString(),
                                 comun::formatearMonto(p.precio(num.subtotal(i)))});
        }
        resaltadas.append(l.esEncabezado());
    }
    // The section is tested first because resaltadas has entries for body rows only. The list is
    // captured by reference, so it has to stay alive until the table is drawn.
    tabla.alCelda = [&resaltadas](CeldaPdf &c) {
        if (c.seccion == SeccionTabla::Cuerpo && resaltadas[c.fila]) {
            c.estilo.negrita = true;
            c.estilo.relleno = rellenoResalte();
        }
    };
    const double fin = dibujarTabla(pdf, tabla);

    // El bloque de totales va alineado al borde derecho de la tabla.
    OpcionesTabla resumen;
    resumen.tema = TemaTabla::Simple;
    resumen.inicioY = fin + 16;
    resumen.tamanoFuente = 9;
    resumen.relleno = 3;
    constexpr double anchoEtiqueta = 170;
    constexpr double anchoMonto = 110;
    resumen.margenDer = tabla.margenDer;
    // What is left of the page after the right margin and both columns becomes the left margin. On
    // a page 600 wide with a right margin of 40, the block starts at 600 - 40 - 170 - 110 = 280.
    resumen.margenIzq = pdf.anchoPagina() - tabla.margenDer - anchoEtiqueta - anchoMonto;
    resumen.columnas = {{anchoEtiqueta}, {anchoMonto, false, Alineacion::Derecha, true}};
    if (p.integrada) {
        resumen.cuerpo.append(
            {u"Subtotal neto (GG y utilidad integr.)"_s, comun::formatearMonto(t.neto)});
    } else {
        resumen.cuerpo.append({u"Costo directo"_s, comun::formatearMonto(t.cd)});
        resumen.cuerpo.append({u"Gastos generales"_s, comun::formatearMonto(t.gg)});
        resumen.cuerpo.append(
            {u"Utilidad ("_s + pct(doc.utilidadPct) + u"%)"_s, comun::formatearMonto(t.ut)});
        resumen.cuerpo.append({u"Subtotal neto"_s, comun::formatearMonto(t.neto)});
    }
    resumen.cuerpo.append({u"IVA ("_s + pct(doc.ivaPct) + u"%)"_s, comun::formatearMonto(t.iva)});
    resumen.cuerpo.append({u"Total general"_s, comun::formatearMonto(t.total)});
    // Taken after the last append, so it points at the grand total in both modes: index 2 with
    // integrated prices, 5 with the full breakdown.
    const int ultima = int(resumen.cuerpo.size()) - 1;
    resumen.alCelda = [ultima](CeldaPdf &c) {
        if (c.fila == ultima) {
            c.estilo.colorTexto = QColor(20, 20, 20);
            c.estilo.tamano = 11;
        }
    };
    // El bloque no se parte entre páginas: si no cabe entero sobre el pie, va a la siguiente.
    double alto = 0;
    // Estimates the height of the block before drawing it. The font size used for the last row has
    // to match the 11 set in alCelda, or the estimate would drift from the drawn table.
    for (qsizetype i = 0; i < resumen.cuerpo.size(); ++i) {
        const double tamano = i == ultima ? 11 : resumen.tamanoFuente;
        qsizetype lineas = 1;
        // The taller of the two cells sets the row height. Dereferencing the width relies on both
        // summary columns having a fixed one.
        for (int c = 0; c < 2; ++c)
            lineas = std::max(lineas,
                              pdf.dividirTexto(resumen.cuerpo[i][c],
                                               *resumen.columnas[c].ancho - 2 * resumen.relleno,
                                               c == 1, tamano)
                                  .size());
        alto += lineas * tamano * kInterlineadoTabla + 2 * resumen.relleno;
    }
    if (resumen.inicioY + alto > pdf.altoPagina() - resumen.margenInf) {
        pdf.agregarPagina();
        resumen.inicioY = resumen.margenSup;
    }
    dibujarTabla(pdf, resumen);
    return pdf;
}

} // namespace zarvo::documents
