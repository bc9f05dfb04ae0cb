// Dashboard ejecutivo: los indicadores físicos y financieros al corte en una hoja de dos
// columnas, y en PDF seis tarjetas, la curva S, el término y las partidas que más atrasan.

#include "core/comun/formato.h"
#include "core/control/pagos.h"
#include "documents/control_comun.h"
#include "documents/documentos_control.h"
#include "documents/membrete_pdf.h"
#include "documents/tabla_pdf.h"

using namespace Qt::Literals::StringLiterals;

namespace zarvo::documents {

using namespace informes;

// Writes one label and value per row. Physical figures come from the cutoff analysis and financial
// ones from resumenFinanciero, which receives the same normalized control.
HojaReporte hojaDashboardEjecutivo(const budget::Presupuesto &doc, const QDateTime &ahora)
{
    // Uses the default Analisis::Completo, since the probability and P50 rows draw on the
    // simulation.
    const DatosCorte d = datosCorte(doc, ahora);
    const control::AnalisisAvance &a = d.avance;
    const control::ResumenFinanciero f = control::resumenFinanciero(doc, d.control);
    HojaReporte h;
    h.titulo(u"Dashboard ejecutivo"_s);
    h.sub(subtitulo(doc));
    h.blank();
    h.seccion(seccion(u"Avance físico"_s, 2));
    h.dato({u"Avance real"_s, pctCelda(a.resumen.realPct)});
    h.dato({u"Programado al corte"_s, pctCelda(a.resumen.progPct)});
    h.dato({u"Desviación (pts)"_s, num1(a.resumen.desviacion)});
    // Rounded to two decimals for the sheet, so 0.956 becomes 0.96. A zero stays a numeric 0 here,
    // while the PDF card shows it as a dash through textoSpi.
    const double spi = a.estadoPlazo.spi == 0 ? 0 : comun::redondearDecimales(a.estadoPlazo.spi, 2);
    h.dato({u"SPI"_s, celdaNum(spi)});
    // Without a simulation the cell holds a dash, not 0 %, which would read as a real result.
    h.dato({u"Probabilidad de cumplir"_s,
            a.simulacion ? celdaPct(comun::redondearDecimales(a.simulacion->probCumplir, 0))
                         : Celda(u"—"_s)});
    h.dato({u"Término programado"_s, fecha(a.estadoPlazo.finProg)});
    h.dato({u"Proyectado (P50)"_s, textoP50(a)});
    // Kept as a plain number so the sheet can calculate with it; the PDF uses the signed text of
    // textoAtraso instead.
    h.dato({u"Atraso estimado (días)"_s, celdaNum(double(a.estadoPlazo.atrasoDias))});
    h.blank();
    h.seccion(seccion(u"Avance financiero"_s, 2));
    h.dato({u"Contrato (neto)"_s, monto(f.total)});
    h.dato({u"Certificado acumulado"_s, monto(f.certificadoAcum)});
    h.dato({u"% certificado"_s, pctCelda(f.certificadoPct)});
    h.dato({u"Retención acumulada"_s, monto(f.retencionAcum)});
    h.dato({u"Neto pagado"_s, monto(f.netoAcum)});
    h.dato({u"Por certificar"_s, monto(f.porCertificar)});
    return h;
}

// Draws from top to bottom, each block placed from the end of the one before: header, cards,
// curve, closing table and critical items. The figures come from the same two calls as the sheet.
LienzoPdf pdfDashboardEjecutivo(const budget::Presupuesto &doc, const QString &fechaDoc,
                                const QDateTime &ahora)
{
    const DatosCorte d = datosCorte(doc, ahora);
    const control::AnalisisAvance &a = d.avance;
    const control::ResumenFinanciero f = control::resumenFinanciero(doc, d.control);
    LienzoPdf pdf;
    // Every card position and the cutoff line are measured from this Y, so a taller header moves
    // them together.
    const double y0 = encabezadoPdf(pdf, doc, fechaDoc, u"Dashboard ejecutivo"_s);
    pdf.fijarFuente(false, 9);
    pdf.fijarColorTexto(QColor(90, 84, 70));
    pdf.texto(u"Fecha de corte: "_s + d.textoCorte, 40, y0);

    // The order of the list sets the place of each card: the first three fill the top row and the
    // rest the second.
    const QList<std::pair<QString, QString>> tarjetas{
        {u"Avance real"_s, pct(a.resumen.realPct)},
        {u"Programado"_s, pct(a.resumen.progPct)},
        {u"Desviación"_s, conSigno(a.resumen.desviacion) + u" pts"_s},
        {u"SPI"_s, textoSpi(a.estadoPlazo.spi, 2)},
        {u"Prob. cumplir plazo"_s, textoProbabilidad(a)},
        {u"Certificado"_s, pct(f.certificadoPct)},
    };
    // The 80 is the two side margins of 40 and the 20 is the two gaps between three cards. On a
    // page 595 wide each card measures 165 and the third ends at 555, right at the margin.
    const double ancho = (pdf.anchoPagina() - 80 - 20) / 3;
    const double alto = 46, hueco = 10;
    for (qsizetype i = 0; i < tarjetas.size(); ++i) {
        // The remainder gives the column and the integer division below gives the row. Card 4
        // falls in column 1, row 1: one card width plus a gap to the right, and 56 below the first
        // row.
        const double x = 40 + double(i % 3) * (ancho + hueco);
        const double y = y0 + 12 + double(i / 3) * (alto + hueco);
        pdf.fijarColorLinea(QColor(220, 216, 206));
        pdf.fijarAnchoLinea(0.7);
        pdf.rectRedondeado(x, y, ancho, alto, 4);
        pdf.fijarFuente(false, 8);
        pdf.fijarColorTexto(QColor(120, 110, 92));
        pdf.texto(tarjetas[i].first, x + 10, y + 16);
        pdf.fijarFuente(true, 15);
        pdf.fijarColorTexto(QColor(30, 30, 30));
        pdf.texto(tarjetas[i].second, x + 10, y + 36);
    }
    // Counts exactly two rows of cards with one gap between them, 114 below y0. A seventh card
    // would open a third row that this sum does not include.
    const double finTarjetas = y0 + 12 + 2 * alto + hueco;

    const double caja = dibujarCurvaS(pdf, finTarjetas + 24, d);
    // The returned Y is the top of the box, so 144 covers its height of 120 plus 24, which leaves
    // room for the legend 12 below the box.
    OpcionesTabla t = tablaRejilla(caja + 144);
    t.cabecera = {u"Término programado"_s, u"Proyectado (P50)"_s, u"Atraso"_s, u"Neto pagado"_s,
                  u"Por certificar"_s};
    const ColumnaPdf der{std::nullopt, false, Alineacion::Derecha};
    t.columnas = {{std::nullopt, true},
                  {std::nullopt, true},
                  {std::nullopt, false, Alineacion::Centro},
                  der,
                  der};
    t.cuerpo = {{fecha(a.estadoPlazo.finProg), textoP50(a), textoAtraso(a.estadoPlazo.atrasoDias),
                 comun::formatearMonto(f.netoAcum), comun::formatearMonto(f.porCertificar)}};
    double y = dibujarTabla(pdf, t) + 20;

    // Keeps 110 units free at the foot, so the heading does not end up alone at the bottom of the
    // page.
    y = saltoSiPasa(pdf, y, pdf.altoPagina() - 110);
    pdf.fijarFuente(true, 10);
    pdf.fijarColorTexto(QColor(30, 30, 30));
    pdf.texto(u"Focos de atención"_s, 40, y);
    // Takes the first three in the order the analysis delivers them, with no sorting here. A
    // shorter list gives as many as there are.
    const QList<control::PartidaCritica> criticas = a.criticas.mid(0, 3);
    // With no critical items a green sentence takes the place of the table, and the document ends
    // here.
    if (criticas.isEmpty()) {
        pdf.fijarFuente(false, 9);
        pdf.fijarColorTexto(QColor(46, 139, 87));
        pdf.texto(u"Sin partidas con atraso relevante al corte."_s, 40, y + 18);
        return pdf;
    }
    // Starts from the common list style and raises only its font size, from 8 to 8.5.
    OpcionesTabla c = tablaLista(y + 6);
    c.tamanoFuente = 8.5;
    c.cabecera = {u"Código"_s, u"Partida crítica"_s, u"Desv. (pts)"_s, u"Arrastre"_s};
    c.columnas = {{56.0},
                  {std::nullopt, true},
                  {74.0, false, Alineacion::Derecha},
                  {96.0, false, Alineacion::Derecha}};
    // Deviation is rounded to one decimal without an added "+", unlike the deviation card, which
    // goes through conSigno.
    for (const control::PartidaCritica &p : criticas)
        c.cuerpo.append({p.codigo, p.nombre, QString::number(comun::redondear1(p.desvPts), 'f', 1),
                         comun::formatearMonto(p.arrastre)});
    dibujarTabla(pdf, c);
    return pdf;
}

} // namespace zarvo::documents
