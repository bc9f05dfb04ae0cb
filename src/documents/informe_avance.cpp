// Informe de avance de obra y su versión mensual (con el avance financiero): planilla de una
// hoja y PDF con la curva S, los capítulos, la proyección y las recomendaciones.

#include "core/budget/numeracion.h"
#include "core/comun/formato.h"
#include "core/control/pagos.h"
#include "documents/control_comun.h"
#include "documents/documentos_control.h"
#include "documents/membrete_pdf.h"
#include "documents/tabla_pdf.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::documents {

using namespace informes;

namespace {

// Shared by the sheet and both PDF builders, so that the same section carries the same heading in
// every output.
const QString kProyeccion = u"Proyección de término y rendimiento"_s;
const QString kMejorar = u"Qué hacer para mejorar el rendimiento"_s;

// The switch has no default, so compilers can warn when a new state is added and not handled.
// Pendiente leaves through break and shares the final return, which also covers any value outside
// the listed ones.
QString textoEstado(control::EstadoOrden e)
{
    switch (e) {
    case control::EstadoOrden::Aprobada:
        return u"Aprobada"_s;
    case control::EstadoOrden::Rechazada:
        return u"Rechazada"_s;
    case control::EstadoOrden::Pendiente:
        break;
    }
    return u"Pendiente"_s;
}

// La hoja del informe de avance con el título dado (el mensual solo cambia la primera fila).
HojaReporte hojaAvance(const budget::Presupuesto &doc, const DatosCorte &d, const QString &titulo)
{
    // These three references point into d, so nothing here is copied and d must stay alive until
    // the sheet is built.
    const control::AnalisisAvance &a = d.avance;
    const control::ResumenAvance &r = a.resumen;
    const control::EstadoPlazo &e = a.estadoPlazo;
    HojaReporte h;
    h.titulo(titulo);
    h.sub(subtitulo(doc));
    h.blank();

    // The number passed to seccion matches the cells of the rows that follow: 6 for three label
    // and value pairs, 7 for the chapter table, 10 for the line item table and 2 for the
    // recommendations. Change both together when adding a column.
    h.seccion(seccion(u"Programación"_s, 6));
    h.dato({u"Fecha de corte"_s, d.textoCorte});
    // The actual end date is optional. When it is absent an empty string goes to fecha, so the row
    // keeps its six cells.
    h.dato({u"Inicio general"_s, fecha(d.control.fechaInicio), u"Término general"_s,
            fecha(d.control.fechaTerminoProg), u"Término real"_s,
            fecha(d.control.fechaTerminoReal.value_or(QString()))});
    h.dato({u"Plazo (días)"_s, celdaNum(double(r.plazo)), u"Transcurrido al corte"_s,
            celdaNum(double(r.transcurrido)), u"Restante"_s, celdaNum(double(r.restante))});
    h.blank();

    h.seccion(seccion(u"Resumen de avance"_s, 6));
    // Percentages, plain numbers and amounts go through different cell helpers, so a new figure
    // needs the one that fits its unit. The deviation is in points, not per cent, hence num1.
    h.dato({u"Avance real"_s, pctCelda(r.realPct), u"Programado al corte"_s, pctCelda(r.progPct),
            u"Desviación (pts)"_s, num1(r.desviacion)});
    h.dato({u"Costo directo"_s, monto(r.cd), u"Ejecutado"_s, monto(r.montoEjec),
            u"Saldo por ejecutar"_s, monto(r.saldo)});
    h.blank();

    h.seccion(seccion(u"Avance por capítulo"_s, 7));
    h.header({u"Código"_s, u"Capítulo"_s, u"Monto total"_s, u"Ejecutado"_s, u"Programado %"_s,
              u"Real %"_s, u"Desviación"_s});
    for (const control::AvanceCapitulo &c : a.capitulos)
        h.dato({c.codigo, c.nombre, monto(c.montoTotal), monto(c.montoEjec), pctCelda(c.pctProg),
                pctCelda(c.pctReal), num1(c.desviacion)});
    h.blank();

    h.seccion(seccion(u"Programación y avance por partida"_s, 10));
    h.header({u"Código"_s, u"Partida"_s, u"Unidad"_s, u"Cantidad"_s, u"Inicio"_s, u"Término"_s,
              u"Ejecutada"_s, u"Programado %"_s, u"Real %"_s, u"Monto ejecutado"_s});
    // The numbering covers all budget lines, so codes are looked up by the line's position i and
    // not by the line item counter k.
    const budget::ResultadoNumeracion num = budget::numerarLineas(doc);
    // Two counters run side by side: i walks every budget line and k only the analysed line items.
    // With a chapter followed by two line items, i = 1 pairs with k = 0 and i = 2 with k = 1. This
    // relies on a.partidas having one entry per line item, in budget order.
    qsizetype k = 0;
    // The loop also stops when a.partidas runs out, so k never indexes past its end.
    for (qsizetype i = 0; i < doc.lineas.size() && k < a.partidas.size(); ++i) {
        const budget::LineaPresupuesto &l = doc.lineas[i];
        if (!l.esPartida())
            continue;
        // k moves only after headings have been skipped. Advancing it before the esPartida test
        // would give each line item the progress of another.
        const control::AvancePartida &p = a.partidas[k++];
        // Solo las fechas propias de la partida, no las generales que heredaría.
        const control::ProgramaPartida prog = d.control.prog.value(l.id);
        // The planned data (code, quantity, dates) come from the budget and the programme, while
        // the executed quantity, the percentages and the amount come from the analysis entry p.
        h.dato({num.codigo(i), l.descripcion, l.unidad, celdaNum(l.cantidad), fecha(prog.inicio),
                fecha(prog.termino), celdaNum(p.ejec), pctCelda(p.pctProg), pctCelda(p.pctReal),
                monto(p.montoEjec)});
    }

    h.blank();
    h.seccion(seccion(kProyeccion, 6));
    // Three decimals are kept here, so 0.98765 is written as 0.988; the PDF table asks textoSpi
    // for two.
    const double spi = e.spi == 0 ? 0 : comun::redondearDecimales(e.spi, 3);
    h.dato({u"SPI"_s, celdaNum(spi), u"Término programado"_s, fecha(e.finProg),
            u"Proyectado (P50)"_s, textoP50(a)});
    // The simulation is optional. Without it the probability shows a dash instead of a 0 that
    // could be read as a real result, and the Monte Carlo row below is not written.
    const Celda prob = a.simulacion
                           ? celdaPct(comun::redondearDecimales(a.simulacion->probCumplir, 0))
                           : Celda(u"—"_s);
    // The required rate may be infinite or not a number, and neither can be shown as a figure, so
    // a dash takes its place.
    const Celda ritmo = std::isfinite(e.ritmoRequerido) ? num1(e.ritmoRequerido) : Celda(u"—"_s);
    h.dato({u"Atraso estimado (días)"_s, celdaNum(double(e.atrasoDias)),
            u"Probabilidad de cumplir"_s, prob, u"Ritmo requerido %/día"_s, ritmo});
    // The P50 is missing from this row because textoP50 has already placed it in the first row of
    // the section. Wrapping the dates in std::optional<QDateTime> picks the form of fecha that
    // takes date-times.
    if (const auto &m = a.simulacion)
        h.dato({u"Monte Carlo"_s, u"%1 escenarios"_s.arg(m->n), u"P10"_s,
                fecha(std::optional<QDateTime>(m->p10)), u"P90"_s,
                fecha(std::optional<QDateTime>(m->p90))});

    h.blank();
    h.seccion(seccion(kMejorar, 2));
    // With no recommendations the section keeps its heading and has no rows.
    for (const control::Recomendacion &rec : a.recomendaciones)
        h.dato({rec.titulo, rec.detalle});
    return h;
}

// Font and colour belong to the canvas and stay set for whatever is drawn next, so a block has to
// call this or textoNegrita before its own text instead of counting on what the previous block
// left.
void textoNormal(LienzoPdf &pdf, double tamano, const QColor &color)
{
    pdf.fijarFuente(false, tamano);
    pdf.fijarColorTexto(color);
}

// The default dark grey is the colour of the section headings; the recommendation titles pass a
// slightly lighter one.
void textoNegrita(LienzoPdf &pdf, double tamano, const QColor &color = QColor(30, 30, 30))
{
    pdf.fijarFuente(true, tamano);
    pdf.fijarColorTexto(color);
}

// Tabla de capítulos (lista) desde y; devuelve la Y final.
double tablaCapitulos(LienzoPdf &pdf, double y, const control::AnalisisAvance &a)
{
    // The heading, the column list and each body row must have the same number of entries, seven
    // here, in the same order.
    OpcionesTabla t = tablaLista(y);
    t.cabecera = {u"Código"_s,  u"Capítulo"_s, u"Monto total"_s, u"Ejecutado"_s,
                  u"Prog. %"_s, u"Real %"_s,   u"Desv."_s};
    const auto der = [](double w) {
        return ColumnaPdf{w, false, Alineacion::Derecha};
    };
    // Only the chapter name has no width of its own. The other six columns take 48 + 82 + 82 + 48
    // + 48 + 44 = 352, so widening one of them leaves less room for the name.
    t.columnas = {{48.0}, {std::nullopt, true}, der(82), der(82), der(48), der(48), der(44)};
    for (const control::AvanceCapitulo &c : a.capitulos)
        t.cuerpo.append({c.codigo, c.nombre, comun::formatearMonto(c.montoTotal),
                         comun::formatearMonto(c.montoEjec), pct(c.pctProg), pct(c.pctReal),
                         conSigno(c.desviacion)});
    return dibujarTabla(pdf, t);
}

// Tabla de la proyección (rejilla) desde y; devuelve la Y final.
double tablaProyeccion(LienzoPdf &pdf, double y, const control::AnalisisAvance &a)
{
    OpcionesTabla t = tablaRejilla(y);
    t.cabecera = {u"SPI"_s, u"Término programado"_s, u"Proyectado (P50)"_s, u"Atraso"_s,
                  u"Prob. cumplir"_s};
    const ColumnaPdf centro{std::nullopt, false, Alineacion::Centro};
    t.columnas = {centro, {std::nullopt, true}, {std::nullopt, true}, centro, centro};
    // The body is a single row. textoP50 is the same helper the sheet uses, so the projected date
    // reads alike in both outputs.
    t.cuerpo = {{textoSpi(a.estadoPlazo.spi, 2), fecha(a.estadoPlazo.finProg), textoP50(a),
                 textoAtraso(a.estadoPlazo.atrasoDias), textoProbabilidad(a)}};
    return dibujarTabla(pdf, t);
}

// Recomendaciones numeradas desde y. Cada una se mueve entera a la página siguiente si su
// detalle no cabe sobre el pie (no solo su primera línea).
void recomendacionesPdf(LienzoPdf &pdf, double y, const control::AnalisisAvance &a)
{
    // The detail starts at x = 52, so a width of the page less 90 leaves 38 free at the right
    // edge.
    const double ancho = pdf.anchoPagina() - 90;
    int i = 0;
    for (const control::Recomendacion &r : a.recomendaciones) {
        // The weight and size given here must be those used to draw the detail below (normal,
        // 8.5). If they differ, the lines are split for one width and drawn with another.
        const QStringList lineas = pdf.dividirTexto(r.detalle, ancho, false, 8.5);
        // Baseline of the last detail line: the first one is 11 under the title and the rest
        // follow every 10. With y = 700 and three lines it is 700 + 11 + 20 = 731. The minimum of
        // one line keeps an empty detail from giving a value above y + 11.
        const double ultima = y + 11 + 10 * double(std::max<qsizetype>(lineas.size(), 1) - 1);
        // Either limit forces a new page: the title too near the foot, or the last detail line in
        // the bottom 44. On a page 842 high the limits are 772 and 798, so a title at 760 with
        // four lines ends at 801 and moves whole to y = 60.
        if (y > pdf.altoPagina() - 70 || ultima > pdf.altoPagina() - 44) {
            pdf.agregarPagina();
            y = 60;
        }
        textoNegrita(pdf, 9, QColor(40, 40, 40));
        // The counter goes up only when the title is drawn, so the numbering carries on across
        // pages. The title is the last argument, so a percent mark inside it is not taken for a
        // placeholder.
        pdf.texto(u"%1. %2"_s.arg(++i).arg(r.titulo), 40, y);
        textoNormal(pdf, 8.5, QColor(90, 84, 70));
        double yl = y + 11;
        for (const QString &l : lineas) {
            pdf.texto(l, 52, yl);
            yl += 10;
        }
        // Leaves 16 between the last detail line and the next title. With two lines, the last is
        // at y + 21 and the next title at y + 37.
        y += 11 + 10 * double(lineas.size()) + 6;
    }
}

// Bloque financiero del informe mensual desde y; devuelve la Y donde termina.
double bloqueFinanciero(LienzoPdf &pdf, double y, const budget::Presupuesto &doc,
                        const control::ControlObra &c)
{
    // Computed here from the same budget and control data as in the caller, whose own summary only
    // feeds the certified percentage of its first table.
    const control::ResumenFinanciero f = control::resumenFinanciero(doc, c);
    textoNegrita(pdf, 11);
    pdf.texto(u"Avance financiero · estados de pago"_s, 40, y);
    OpcionesTabla t = tablaRejilla(y + 12);
    t.cabecera = {u"Contrato vigente"_s, u"Certificado acum."_s, u"% certificado"_s,
                  u"Retención acum."_s, u"Por certificar"_s};
    const ColumnaPdf der{std::nullopt, false, Alineacion::Derecha};
    t.columnas = {der, der, {std::nullopt, false, Alineacion::Centro}, der, der};
    t.cuerpo = {{comun::formatearMonto(f.total), comun::formatearMonto(f.certificadoAcum),
                 pct(f.certificadoPct), comun::formatearMonto(f.retencionAcum),
                 comun::formatearMonto(f.porCertificar)}};
    y = dibujarTabla(pdf, t);
    // Writes the sign by hand and formats the absolute value, so a minus is not printed twice. An
    // amount of -1500 gives "- " and the text of 1500, and zero takes the plus.
    const auto signo = [](double x) -> QString {
        return (x >= 0 ? u"+ "_s : u"- "_s) + comun::formatearMonto(std::abs(x));
    };
    // The breakdown of the contract is drawn only when the modifications add up to something. Both
    // branches move y, by 26.5 with the line and by 12 without it, so what follows never touches
    // the table.
    if (f.montoOC != 0) {
        textoNormal(pdf, 8.5, QColor(110, 105, 92));
        // All three values go in a single call to arg, which replaces them at once, so nothing
        // inside one value is taken for the placeholder of another.
        pdf.texto(u"Contrato base %1   ·   modificaciones (OC aprobadas) %2   ·   vigente %3"_s.arg(
                      comun::formatearMonto(f.contratoBase), signo(f.montoOC),
                      comun::formatearMonto(f.total)),
                  40, y + 4 + 8.5);
        // Las posiciones son líneas base: la línea ocupa 4 + 8,5 bajo la tabla, y 14 más.
        y += 4 + 8.5 + 14;
    } else {
        y += 12;
    }

    // The list of change orders is optional; a missing one is treated as empty and the whole
    // section is left out.
    const QList<control::OrdenCambio> ordenes
        = c.ordenesCambio.value_or(QList<control::OrdenCambio>{});
    if (!ordenes.isEmpty()) {
        // The page check comes before the heading, so that the heading and the table under it
        // start from the same y.
        y = saltoSiPasa(pdf, y, pdf.altoPagina() - 80);
        textoNegrita(pdf, 9.5);
        pdf.texto(u"Modificaciones de contrato (órdenes de cambio)"_s, 40, y);
        OpcionesTabla o = tablaLista(y + 8);
        o.cabecera = {u"N°"_s, u"Fecha"_s, u"Descripción"_s, u"Estado"_s, u"Monto (neto)"_s};
        o.columnas
            = {{42.0}, {66.0}, {std::nullopt, true}, {70.0}, {90.0, false, Alineacion::Derecha}};
        // One flag per body row, filled in the same loop as o.cuerpo so that both share the row
        // index. The cell callback reads it by reference, so it has to live until dibujarTabla
        // returns.
        QList<bool> aprobada;
        for (const control::OrdenCambio &oc : ordenes) {
            o.cuerpo.append({u"N° %1"_s.arg(oc.numero), fecha(oc.fecha),
                             oc.descripcion.isEmpty() ? u"—"_s : oc.descripcion,
                             textoEstado(oc.estado), signo(oc.monto)});
            aprobada.append(oc.estado == control::EstadoOrden::Aprobada);
        }
        // Greys the state of orders that are not approved. Column 3 is Estado, so moving the
        // columns means changing this number. The section test comes first because the flags only
        // match body rows: for a rejected second order, row 1 and column 3 take the grey.
        o.alCelda = [&aprobada](CeldaPdf &celda) {
            if (celda.seccion == SeccionTabla::Cuerpo && celda.columna == 3
                && !aprobada[celda.fila])
                celda.estilo.colorTexto = QColor(150, 140, 120);
        };
        y = dibujarTabla(pdf, o) + 12;
    }

    const QList<control::CalculoEstadoPago> cadena = control::calcularEstadosPago(doc, c);
    // With no payment certificates a note replaces the table. Its baseline is at y + 13 and the
    // returned position is 5 below it, so the caller goes on as if a table had been drawn.
    if (cadena.isEmpty()) {
        textoNormal(pdf, 9, QColor(120, 110, 92));
        pdf.texto(u"Aún no hay estados de pago registrados."_s, 40, y + 4 + 9);
        return y + 4 + 14;
    }
    OpcionesTabla ep = tablaLista(y);
    ep.cabecera = {u"Estado de pago"_s, u"Fecha"_s,     u"Acum %"_s,
                   u"Bruto período"_s,  u"Retención"_s, u"Neto a pagar"_s};
    ep.columnas = {{90.0},
                   {std::nullopt, true},
                   {std::nullopt, false, Alineacion::Derecha},
                   {std::nullopt, false, Alineacion::Derecha},
                   {std::nullopt, false, Alineacion::Derecha},
                   {std::nullopt, false, Alineacion::Derecha, true}};
    // The number and date come from the recorded certificate (e.ep); the percentage and the three
    // amounts are the results of the calculation.
    for (const control::CalculoEstadoPago &e : cadena)
        ep.cuerpo.append({u"N° %1"_s.arg(e.ep.numero), fecha(e.ep.fecha), pct(e.acumPct),
                          comun::formatearMonto(e.bruto), comun::formatearMonto(e.retencion),
                          comun::formatearMonto(e.neto)});
    return dibujarTabla(pdf, ep);
}

} // namespace

// The cut-off data is a temporary that lives until this statement ends, long enough for the
// references hojaAvance keeps into it.
HojaReporte hojaInformeAvance(const budget::Presupuesto &doc, const QDateTime &ahora)
{
    return hojaAvance(doc, datosCorte(doc, ahora), u"Informe de avance de obra"_s);
}

// The page is built from top to bottom: each block starts at the y left by the previous one, so a
// block can be moved or added only by passing that value along.
LienzoPdf pdfInformeAvance(const budget::Presupuesto &doc, const QString &fechaDoc,
                           const QDateTime &ahora)
{
    const DatosCorte d = datosCorte(doc, ahora);
    const control::AnalisisAvance &a = d.avance;
    const control::ResumenAvance &r = a.resumen;
    LienzoPdf pdf;
    const double y0 = encabezadoPdf(pdf, doc, fechaDoc, u"Informe de avance de obra"_s);
    textoNegrita(pdf, 9.5);
    pdf.texto(u"Fecha de corte del control: "_s + d.textoCorte, 40, y0);
    textoNormal(pdf, 9, QColor(60, 56, 48));
    pdf.texto(u"Inicio general: %1    ·    Término general: %2    ·    Término real: %3"_s.arg(
                  fecha(d.control.fechaInicio), fecha(d.control.fechaTerminoProg),
                  fecha(d.control.fechaTerminoReal.value_or(QString()))),
              40, y0 + 14);
    pdf.texto(u"Plazo: %1 días    ·    Transcurrido al corte: %2 días    ·    Restante: %3 días"_s
                  .arg(r.plazo)
                  .arg(r.transcurrido)
                  .arg(r.restante),
              40, y0 + 26);

    // The three header lines sit at y0, y0 + 14 and y0 + 26, and the table starts 12 below the
    // last. Another line needs this offset moved too.
    OpcionesTabla t = tablaRejilla(y0 + 38);
    t.cabecera = {u"Avance real"_s, u"Programado al corte"_s, u"Desviación"_s, u"Ejecutado"_s,
                  u"Saldo por ejecutar"_s};
    const ColumnaPdf centro{std::nullopt, false, Alineacion::Centro};
    const ColumnaPdf der{std::nullopt, false, Alineacion::Derecha};
    t.columnas = {centro, centro, centro, der, der};
    t.cuerpo = {{pct(r.realPct), pct(r.progPct), conSigno(r.desviacion) + u" pts"_s,
                 comun::formatearMonto(r.montoEjec), comun::formatearMonto(r.saldo)}};
    double y = dibujarTabla(pdf, t);

    // The value returned is where the box of the curve starts, not where it ends, which is why its
    // height is added before placing the chapter table.
    const double caja = dibujarCurvaS(pdf, y + 20, d);
    y = tablaCapitulos(pdf, caja + kAltoCurvaS + 26, a);

    // Asks for 150 free above the foot, so that the heading, the projection table and the Monte
    // Carlo line are not split from each other.
    y = saltoSiPasa(pdf, y + 22, pdf.altoPagina() - 150);
    textoNegrita(pdf, 11);
    pdf.texto(kProyeccion, 40, y);
    y = tablaProyeccion(pdf, y + 16, a) + 8;
    // Without a simulation neither the line nor its 14 of height is added, so no gap is left.
    if (const auto &m = a.simulacion) {
        textoNormal(pdf, 8, QColor(110, 110, 110));
        pdf.texto(u"Rango Monte Carlo (%1 escenarios): P10 %2  ·  P50 %3  ·  P90 %4"_s.arg(
                      comun::formatearNumero(m->n), fecha(std::optional<QDateTime>(m->p10)),
                      fecha(std::optional<QDateTime>(m->p50)),
                      fecha(std::optional<QDateTime>(m->p90))),
                  40, y);
        y += 14;
    }
    // This check only covers the heading and the start of the list; recomendacionesPdf makes its
    // own page jumps for each item.
    y = saltoSiPasa(pdf, y + 4, pdf.altoPagina() - 90);
    textoNegrita(pdf, 10);
    pdf.texto(kMejorar, 40, y);
    recomendacionesPdf(pdf, y + 16, a);
    return pdf;
}

// Keeps the cut-off data in a variable because the financial part needs d.control after the common
// part is done.
HojaReporte hojaInformeMensual(const budget::Presupuesto &doc, const QDateTime &ahora)
{
    const DatosCorte d = datosCorte(doc, ahora);
    // The monthly sheet is the progress sheet plus the rows added below, so any change in
    // hojaAvance reaches both reports.
    HojaReporte h = hojaAvance(doc, d, u"Informe mensual de obra"_s);
    const control::ResumenFinanciero f = control::resumenFinanciero(doc, d.control);
    h.blank();
    h.seccion(seccion(u"Avance financiero (estados de pago)"_s, 6));
    h.dato({u"Contrato vigente"_s, monto(f.total), u"Certificado acum."_s, monto(f.certificadoAcum),
            u"% certificado"_s, pctCelda(f.certificadoPct)});
    // The sheet writes the modifications as a number with its own sign, unlike the PDF, which
    // builds a text with signo.
    if (f.montoOC != 0)
        h.dato({u"Contrato base"_s, monto(f.contratoBase), u"Modificaciones (OC)"_s,
                monto(f.montoOC), u"Contrato vigente"_s, monto(f.total)});
    // The net paid to date appears only in the sheet; the financial table of the PDF does not have
    // it.
    h.dato({u"Retención acum."_s, monto(f.retencionAcum), u"Neto pagado"_s, monto(f.netoAcum),
            u"Por certificar"_s, monto(f.porCertificar)});

    const QList<control::OrdenCambio> ordenes
        = d.control.ordenesCambio.value_or(QList<control::OrdenCambio>{});
    if (!ordenes.isEmpty()) {
        h.blank();
        h.seccion(seccion(u"Modificaciones de contrato (órdenes de cambio)"_s, 6));
        // The order table has five columns. The sixth, empty in the heading and in each row, fills
        // it out to the width of the section.
        h.header(
            {u"N°"_s, u"Fecha"_s, u"Descripción"_s, u"Estado"_s, u"Monto (neto)"_s, QString()});
        for (const control::OrdenCambio &oc : ordenes)
            h.dato({u"N° %1"_s.arg(oc.numero), fecha(oc.fecha),
                    oc.descripcion.isEmpty() ? u"—"_s : oc.descripcion, textoEstado(oc.estado),
                    monto(oc.monto), QString()});
    }

    h.blank();
    // The heading is written even when there are no certificates; in that case the note below
    // takes the place of the rows.
    h.header({u"Estado de pago"_s, u"Fecha"_s, u"Acum %"_s, u"Bruto período"_s, u"Retención"_s,
              u"Neto a pagar"_s});
    const QList<control::CalculoEstadoPago> cadena = control::calcularEstadosPago(doc, d.control);
    for (const control::CalculoEstadoPago &e : cadena)
        h.dato({u"N° %1"_s.arg(e.ep.numero), fecha(e.ep.fecha), pctCelda(e.acumPct), monto(e.bruto),
                monto(e.retencion), monto(e.neto)});
    if (cadena.isEmpty())
        h.dato({u"(Aún no hay estados de pago registrados.)"_s});
    return h;
}

LienzoPdf pdfInformeMensual(const budget::Presupuesto &doc, const QString &fechaDoc,
                            const QDateTime &ahora)
{
    const DatosCorte d = datosCorte(doc, ahora);
    const control::AnalisisAvance &a = d.avance;
    const control::ResumenAvance &r = a.resumen;
    // Used only for the certified percentage in the first table; bloqueFinanciero works out its
    // own summary.
    const control::ResumenFinanciero f = control::resumenFinanciero(doc, d.control);
    LienzoPdf pdf;
    const double y0 = encabezadoPdf(pdf, doc, fechaDoc, u"Informe mensual de obra"_s);
    textoNegrita(pdf, 9.5);
    pdf.texto(u"Período al corte: "_s + d.textoCorte, 40, y0);
    textoNormal(pdf, 9, QColor(60, 56, 48));
    // The first arg replaces %1 and %2 together, and each later call takes the lowest number left,
    // so the order of plazo, transcurrido and restante must follow %3, %4 and %5.
    pdf.texto(u"Inicio: %1    ·    Término programado: %2    ·    Plazo %3 d · transcurrido %4 d "
              "· restan %5 d"_s.arg(fecha(d.control.fechaInicio), fecha(d.control.fechaTerminoProg))
                  .arg(r.plazo)
                  .arg(r.transcurrido)
                  .arg(r.restante),
              40, y0 + 14);

    // There are two header lines here instead of three, so the table starts at y0 + 26, again 12
    // below the last one.
    OpcionesTabla t = tablaRejilla(y0 + 26);
    t.cabecera
        = {u"Avance real"_s, u"Programado"_s, u"Desviación"_s, u"Certificado"_s, u"Ejecutado $"_s};
    const ColumnaPdf centro{std::nullopt, false, Alineacion::Centro};
    t.columnas = {centro, centro, centro, centro, {std::nullopt, false, Alineacion::Derecha}};
    t.cuerpo = {{pct(r.realPct), pct(r.progPct), conSigno(r.desviacion) + u" pts"_s,
                 pct(f.certificadoPct), comun::formatearMonto(r.montoEjec)}};
    double y = dibujarTabla(pdf, t);

    const double caja = dibujarCurvaS(pdf, y + 22, d);
    y = tablaCapitulos(pdf, caja + kAltoCurvaS + 26, a);

    // Room is asked for the start of the financial block only. Inside, bloqueFinanciero checks
    // again before the change orders, and the y it returns may already be on another page.
    y = saltoSiPasa(pdf, y + 22, pdf.altoPagina() - 170);
    y = bloqueFinanciero(pdf, y, doc, d.control);
    y = saltoSiPasa(pdf, y + 22, pdf.altoPagina() - 150);
    textoNegrita(pdf, 11);
    pdf.texto(kProyeccion, 40, y);
    // The Monte Carlo range is not drawn in this report, so only the gap before the
    // recommendations is added.
    y = tablaProyeccion(pdf, y + 14, a) + 12;
    y = saltoSiPasa(pdf, y, pdf.altoPagina() - 90);
    textoNegrita(pdf, 10);
    pdf.texto(kMejorar, 40, y);
    recomendacionesPdf(pdf, y + 14, a);
    return pdf;
}

} // namespace zarvo::documents
