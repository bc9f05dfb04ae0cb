// Comparativo físico vs financiero por capítulo: lo ejecutado contra lo certificado en los
// estados de pago, con la fila de totales y un párrafo que lee la brecha.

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

// The chapters together with their totals, computed once per output so that the table, the totals
// row and the closing paragraph start from the same figures.
struct Comparativo
{
    QList<control::ComparativoCapitulo> grupos;
    double contrato = 0;
    double fisico = 0;
    double certificado = 0;
    double pf = 0; // % físico del total
    double pc = 0; // % certificado del total
};

// The total percentages come from the summed amounts, not from averaging chapters, so large
// chapters weigh more. With contracts of 100 and 300 and executed amounts of 50 and 0, the total
// is 50 / 400 = 12.5%, whereas the average would say 25%.
Comparativo comparativo(const budget::Presupuesto &doc, const QDateTime &corte)
{
    Comparativo c;
    c.grupos = control::comparativoFisicoFinanciero(doc, corte);
    for (const control::ComparativoCapitulo &g : c.grupos) {
        c.contrato += g.contrato;
        c.fisico += g.fisico;
        c.certificado += g.certificado;
    }
    // With a zero contract there is nothing to divide by, and both percentages stay at 0.
    if (c.contrato != 0) {
        c.pf = c.fisico / c.contrato * 100;
        c.pc = c.certificado / c.contrato * 100;
    }
    return c;
}

// Picks one sentence from the gap between the physical and certified totals. The cases are tested
// in order.
QString lectura(const Comparativo &c)
{
    const double l = c.pf - c.pc;
    const auto r1 = [](double x) {
        return QString::number(comun::redondear1(x), 'f', 1);
    };
    // Must come first: without chapters both percentages are 0, and the next test would report
    // them as aligned.
    if (c.grupos.isEmpty())
        return u"El proyecto no tiene capítulos con partidas."_s;
    // Compares the unrounded gap, so 0.96 still counts as aligned although it would print as 1.0.
    // A gap of exactly 1 is already reported.
    if (std::abs(l) < 1)
        return u"El avance físico y la certificación están alineados."_s;
    if (l > 0)
        return u"Hay %1 pts ejecutados aún no certificados: existe trabajo por incluir en el "
               "próximo estado de pago."_s.arg(r1(l));
    // Here the gap is negative and the wording already gives its direction, so the sign is
    // flipped: -3.2 prints as 3.2.
    return u"La certificación supera al avance físico en %1 pts: revisar una posible "
           "sobre-certificación."_s.arg(r1(-l));
}

} // namespace

// Only the cut-off date is taken from `datosCorte`, which is why no analysis is requested.
HojaReporte hojaComparativo(const budget::Presupuesto &doc, const QDateTime &ahora)
{
    const Comparativo c = comparativo(doc, datosCorte(doc, ahora, Analisis::Ninguno).corte);
    HojaReporte h;
    h.titulo(u"Comparativo físico vs financiero"_s);
    h.sub(subtitulo(doc));
    h.header({u"Código"_s, u"Capítulo"_s, u"Contrato"_s, u"Físico %"_s, u"Físico $"_s,
              u"Certif. %"_s, u"Certif. $"_s, u"Brecha (pts)"_s});
    for (const control::ComparativoCapitulo &g : c.grupos)
        h.dato({g.codigo, g.nombre, monto(g.contrato), pctCelda(g.pctFisico), monto(g.fisico),
                pctCelda(g.pctCert), monto(g.certificado), num1(g.brecha)});
    // Written even when there are no chapters; the sheet then shows a row of zeros followed by the
    // notice.
    h.total({QString(), u"TOTALES"_s, monto(c.contrato), pctCelda(c.pf), monto(c.fisico),
             pctCelda(c.pc), monto(c.certificado), num1(c.pf - c.pc)});
    if (c.grupos.isEmpty())
        h.dato({u"El proyecto no tiene capítulos."_s});
    return h;
}

LienzoPdf pdfComparativo(const budget::Presupuesto &doc, const QString &fechaDoc,
                         const QDateTime &ahora)
{
    const DatosCorte d = datosCorte(doc, ahora, Analisis::Ninguno);
    const Comparativo c = comparativo(doc, d.corte);
    LienzoPdf pdf;
    const double y0 = encabezadoPdf(pdf, doc, fechaDoc, u"Comparativo físico vs financiero"_s);
    pdf.fijarFuente(false, 9);
    pdf.fijarColorTexto(QColor(90, 84, 70));
    pdf.texto(u"Fecha de corte: %1    ·    brecha (+) = avance físico por delante de la "
              "certificación"_s.arg(d.textoCorte),
              40, y0);

    OpcionesTabla t = tablaLista(y0 + 12);
    t.cabecera = {u"Código"_s,   u"Capítulo"_s,  u"Contrato"_s,  u"Físico %"_s,
                  u"Físico $"_s, u"Certif. %"_s, u"Certif. $"_s, u"Brecha"_s};
    const auto der = [](double w) {
        return ColumnaPdf{w, false, Alineacion::Derecha};
    };
    // Eight columns in the order of the headings. The fixed widths add up to 418, and the chapter
    // name is the flexible one.
    t.columnas
        = {{46.0}, {std::nullopt, true}, der(76), der(50), der(76), der(50), der(76), der(44)};
    for (const control::ComparativoCapitulo &g : c.grupos)
        t.cuerpo.append({g.codigo, g.nombre, comun::formatearMonto(g.contrato), pct(g.pctFisico),
                         comun::formatearMonto(g.fisico), pct(g.pctCert),
                         comun::formatearMonto(g.certificado), conSigno(g.brecha)});
    // Has to be the last row added, because its position is taken from the size of the body just
    // below.
    t.cuerpo.append({QString(), u"TOTALES"_s, comun::formatearMonto(c.contrato), pct(c.pf),
                     comun::formatearMonto(c.fisico), pct(c.pc),
                     comun::formatearMonto(c.certificado), conSigno(c.pf - c.pc)});
    // With three chapters this is 3, counting from zero. The totals row is present even without
    // chapters, so the index is never negative.
    const int filaTotal = int(t.cuerpo.size()) - 1;
    // The index is captured by value, so the callback does not depend on a local variable. The
    // section is checked as well, since a row number alone does not say that the cell belongs to
    // the body.
    t.alCelda = [filaTotal](CeldaPdf &celda) {
        if (celda.seccion == SeccionTabla::Cuerpo && celda.fila == filaTotal) {
            celda.estilo.negrita = true;
            celda.estilo.relleno = rellenoResalte();
        }
    };
    double y = dibujarTabla(pdf, t) + 16;

    // Moves the heading and the paragraph together: 80 points are reserved, and the text starts 13
    // below the heading.
    y = saltoSiPasa(pdf, y, pdf.altoPagina() - 80);
    pdf.fijarFuente(true, 9.5);
    pdf.fijarColorTexto(QColor(30, 30, 30));
    pdf.texto(u"Lectura"_s, 40, y);
    pdf.fijarFuente(false, 9);
    pdf.fijarColorTexto(QColor(70, 64, 54));
    // The text width leaves 40 points on each side, in line with the heading at x = 40.
    parrafo(pdf, lectura(c), 40, y + 13, pdf.anchoPagina() - 80, 11, pdf.altoPagina() - 50);
    return pdf;
}

} // namespace zarvo::documents
