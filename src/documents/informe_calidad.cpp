// Informe de calidad: tarjetas de indicadores, resumen de protocolos y no conformidades,
// tendencia mensual de no conformidades en barras y tabla de objetivos.

#include "core/quality/calculos_calidad.h"
#include "documents/calidad_comun.h"
#include "documents/documentos_calidad.h"
#include "documents/membrete_pdf.h"

#include <QLocale>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::documents {

using namespace calidad;

// All figures come from one normalised copy of the quality register, and the indicators and the
// trend receive the same ahora, so they refer to the same moment.
ArchivoGenerado pdfInformeCalidad(const budget::Presupuesto &doc, const QString &fecha,
                                  const QDateTime &ahora)
{
    const quality::RegistroCalidad r = quality::normalizarCalidad(doc);
    const quality::IndicadoresCalidad k = quality::indicadoresCalidad(r, ahora);
    const quality::ConteosCalidad c = quality::conteosCalidad(r);
    LienzoPdf pdf(Orientacion::Vertical);
    const double w = pdf.anchoPagina();
    const double h = pdf.altoPagina();
    const double y0
        = encabezadoPdf(pdf, doc, fecha, u"Informe de calidad · tablero de indicadores"_s);

    // Cards in reading order, three per row. The loop and the position of the summary table count
    // on exactly six of them in two rows.
    const std::pair<QString, QString> tarjetas[] = {
        {u"Índice de aceptación"_s, QString::number(k.indiceAceptacion) + u'%'},
        {u"NC cerradas"_s, QString::number(k.ncCerradasPct) + u'%'},
        {u"Cumplimiento PCDC"_s, QString::number(k.cumplimientoPCDC) + u'%'},
        {u"Riesgos altos/críticos"_s, QString::number(k.riesgosCriticos)},
        {u"Avance del PAC"_s, QString::number(k.pacPct) + u'%'},
        {u"Objetivos cumplidos"_s, u"%1/%2"_s.arg(k.objetivosCumplidos).arg(k.objetivosTotal)},
    };
    // Takes off the two side margins of 40 and the two gaps of 10 before dividing by three. On a
    // page 595 wide each card measures (595 - 80 - 20) / 3 = 165.
    const double ancho = (w - 80 - 2 * 10) / 3;
    for (int i = 0; i < 6; ++i) {
        // The remainder gives the column and the quotient below gives the row. Card 4 falls in
        // column 1 of row 1, at y0 + 58: 48 of card height plus a gap of 10.
        const double x = 40 + (i % 3) * (ancho + 10);
        const double y = y0 + (i / 3) * 58;
        pdf.fijarColorLinea(QColor(220, 216, 206));
        pdf.fijarAnchoLinea(0.7);
        pdf.rectRedondeado(x, y, ancho, 48, 4);
        pdf.fijarFuente(false, 8);
        pdf.fijarColorTexto(QColor(120, 110, 92));
        pdf.texto(tarjetas[i].first, x + 10, y + 17);
        pdf.fijarFuente(true, 16);
        pdf.fijarColorTexto(QColor(30, 30, 30));
        pdf.texto(tarjetas[i].second, x + 10, y + 38);
    }

    OpcionesTabla resumen;
    resumen.cabecera = {u"Protocolos"_s, u"Aprobados"_s,     u"No conformidades"_s,
                        u"Abiertas"_s,   u"Antigüedad NC"_s, u"Riesgos abiertos"_s};
    // The single row mixes totals from the counts c with open items and age from the indicators k;
    // its order has to follow the heading.
    resumen.cuerpo
        = {{QString::number(c.protocolos), QString::number(c.protAprobados),
            QString::number(c.ncTotal), QString::number(k.ncAbiertas),
            QString::number(k.antiguedadNC) + u" d"_s, QString::number(k.riesgosAbiertos)}};
    for (int i = 0; i < 6; ++i)
        resumen.columnas.append(columnaFlexible(Alineacion::Centro));
    resumen.tema = TemaTabla::Rejilla;
    resumen.estiloCabecera = estiloCabecera();
    // Two rows of cards of 48, the gap of 10 between them and 22 of air put the table at y0 + 128.
    resumen.inicioY = y0 + 2 * 48 + 10 + 22;
    resumen.tamanoFuente = 9;
    resumen.relleno = 5;
    resumen.colorLinea = QColor(210, 210, 210);
    resumen.anchoLinea = 0.5;
    double y = dibujarTabla(pdf, resumen) + 20;

    // The baseline of the legend ends up 118 below y (12 + 84 + 22), so asking for 170 keeps the
    // heading, the bars and the legend on one page.
    if (y > h - 170) {
        pdf.agregarPagina();
        y = 60;
    }
    pdf.fijarFuente(true, 11);
    pdf.fijarColorTexto(QColor(30, 30, 30));
    pdf.texto(u"Tendencia de no conformidades · últimos 6 meses"_s, 40, y);
    y += 12;

    const QList<quality::MesTendencia> meses = quality::tendenciaNC(r, ahora, 6);
    // Starts at 1 so that a period with no nonconformities does not divide by zero.
    int escala = 1;
    // Both series share the largest count as their scale, so their bars can be compared. With a
    // maximum of 4, a month with 3 gets a bar of 3 / 4 * 84 = 63.
    for (const auto &m : meses)
        escala = std::max({escala, m.detectadas, m.cerradas});
    const double base = y + 84;
    pdf.fijarColorLinea(QColor(225, 225, 225));
    pdf.fijarAnchoLinea(0.5);
    pdf.linea(50, base, w - 50, base);
    // The 6 here must match the number of months asked of tendenciaNC, or the bars would not fill
    // the axis or would run past it.
    const double hueco = (w - 100) / 6;
    for (qsizetype i = 0; i < meses.size(); ++i) {
        const quality::MesTendencia &m = meses[i];
        // Centre of the month's slot; the detected bar goes to its left and the closed one to its
        // right.
        const double z = 50 + hueco * (double(i) + 0.5);
        const double altoDet = double(m.detectadas) / escala * 84;
        const double altoCer = double(m.cerradas) / escala * 84;
        if (altoDet > 0) {
            pdf.fijarRelleno(QColor(150, 140, 120));
            // This bar covers z - 14 to z - 1 and the closed one z + 1 to z + 14, which leaves 2
            // between them.
            pdf.rect(z - 14, base - altoDet, 13, altoDet, ModoRelleno::Relleno);
        }
        if (altoCer > 0) {
            pdf.fijarRelleno(QColor(46, 139, 87));
            pdf.rect(z + 1, base - altoCer, 13, altoCer, ModoRelleno::Relleno);
        }
        pdf.fijarFuente(false, 7.5);
        pdf.fijarColorTexto(QColor(120, 110, 92));
        pdf.texto(m.label, z, y + 95, Alineacion::Centro);
        // Uses the grey already set for the label. The green for closed ones is set afterwards,
        // and the next turn of the loop goes back to grey, so the order of these calls matters.
        if (m.detectadas > 0)
            pdf.texto(QString::number(m.detectadas), z - 7.5, base - altoDet - 2,
                      Alineacion::Centro);
        if (m.cerradas > 0) {
            pdf.fijarColorTexto(QColor(46, 139, 87));
            pdf.texto(QString::number(m.cerradas), z + 7.5, base - altoCer - 2, Alineacion::Centro);
        }
    }
    const double leyenda = base + 22;
    pdf.fijarFuente(false, 8);
    pdf.fijarColorTexto(QColor(90, 84, 70));
    pdf.fijarRelleno(QColor(150, 140, 120));
    pdf.rect(50, leyenda - 8, 9, 9, ModoRelleno::Relleno);
    pdf.texto(u"Detectadas"_s, 63, leyenda);
    pdf.fijarRelleno(QColor(46, 139, 87));
    pdf.rect(145, leyenda - 8, 9, 9, ModoRelleno::Relleno);
    pdf.texto(u"Cerradas"_s, 158, leyenda);
    y = leyenda + 20;

    // Without objectives the section is left out, heading included.
    if (!r.objetivos.isEmpty()) {
        pdf.fijarFuente(true, 11);
        pdf.fijarColorTexto(QColor(30, 30, 30));
        pdf.texto(u"Objetivos de calidad"_s, 40, y);
        OpcionesTabla op = tablaRegistro(y + 6, 8.5, 3);
        op.cabecera
            = {u"Objetivo"_s, u"Indicador"_s, u"Meta"_s, u"Actual"_s, u"Cumpl."_s, u"Estado"_s};
        op.columnas = {columnaFlexible(),
                       columnaFlexible(),
                       columnaFija(60, Alineacion::Derecha),
                       columnaFija(60, Alineacion::Derecha),
                       columnaFija(48, Alineacion::Derecha),
                       columnaFija(66)};
        // Writes the shortest text that gives back the same number, so 95.0 comes out as 95 and
        // 0.5 as 0.5, with no padding zeros.
        const auto n = [](double x) {
            return QString::number(x, 'g', QLocale::FloatingPointShortest);
        };
        // The compliance percentage is calculated from each objective, while the state is the one
        // stored in it.
        for (const quality::ObjetivoCalidad &o : r.objetivos)
            op.cuerpo.append({oGuion(o.objetivo), oGuion(o.indicador), n(o.meta) + u' ' + o.unidad,
                              n(o.actual) + u' ' + o.unidad,
                              QString::number(quality::cumplimientoObjetivo(o)) + u'%',
                              quality::etiqueta(o.estado)});
        dibujarTabla(pdf, op);
    }
    return cerrarPdf(pdf, fecha, u"Informe de calidad - "_s + doc.nombre);
}

} // namespace zarvo::documents
