// Acta de recepción y liquidación final: la recepción (tipo, fecha, atraso), la liquidación de
// core/control/cierre, las observaciones, la declaración de las partes y las tres firmas.

#include "core/comun/formato.h"
#include "core/control/cierre.h"
#include "core/control/control_obra.h"
#include "documents/control_comun.h"
#include "documents/documentos_control.h"
#include "documents/membrete_pdf.h"
#include "documents/tabla_pdf.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::documents {

using namespace informes;

namespace {

// Produces the closing act in two forms, rows for a sheet and a drawn PDF. Both normalize the
// control data first and derive the settlement and the closing record from that result, so their
// figures come from the same calculation. In the PDF a single vertical position runs down through
// the table, observations, declaration and signatures; each block starts from the value the
// previous one left, so moving a block shifts those after it.
const QString kTitulo = u"Acta de recepción y liquidación final"_s;

bool definitiva(const control::CierreObra &k)
{
    return k.tipo == control::TipoRecepcion::Definitiva;
}

} // namespace

HojaReporte hojaActaCierre(const budget::Presupuesto &doc)
{
    const control::ControlObra c = control::normalizarControl(doc);
    const control::LiquidacionFinal l = control::liquidacionFinal(doc, c);
    const control::CierreObra k = control::leerCierre(c);
    HojaReporte h;
    h.titulo(kTitulo);
    h.sub(subtitulo(doc));
    h.blank();
    h.seccion(seccion(u"Recepción de la obra"_s, 2));
    h.dato({u"Tipo de recepción"_s, definitiva(k) ? u"Definitiva"_s : u"Provisional"_s});
    h.dato({u"Fecha de recepción"_s, fecha(l.fechaRecepcion)});
    h.dato({u"Término programado"_s, fecha(l.fechaTerminoProg)});
    h.dato({u"Días de atraso"_s, celdaNum(double(l.diasAtraso))});
    h.blank();
    h.seccion(seccion(u"Liquidación final"_s, 2));
    // The rows and their order come from filasLiquidacion; here only the final total is set apart,
    // so that it goes in as a total row. Amounts carry their sign, which lets deductions be told
    // from additions.
    for (const auto &[concepto, f] : control::filasLiquidacion(l, doc.ivaPct)) {
        if (concepto == control::ConceptoLiquidacion::TotalFinal)
            h.total({f.etiqueta, monto(f.conSigno())});
        else
            h.dato({f.etiqueta, monto(f.conSigno())});
    }
    // Observations made only of whitespace count as absent, and the heading is left out with them.
    if (!k.observaciones.trimmed().isEmpty()) {
        h.blank();
        h.seccion(seccion(u"Observaciones"_s, 2));
        h.dato({k.observaciones});
    }
    return h;
}

LienzoPdf pdfActaCierre(const budget::Presupuesto &doc, const QString &fechaDoc)
{
    const control::ControlObra c = control::normalizarControl(doc);
    const control::LiquidacionFinal l = control::liquidacionFinal(doc, c);
    const control::CierreObra k = control::leerCierre(c);
    const QString tipo = definitiva(k) ? u"definitiva"_s : u"provisional"_s;
    LienzoPdf pdf;
    const double ancho = pdf.anchoPagina(), alto = pdf.altoPagina();
    const double y0 = encabezadoPdf(pdf, doc, fechaDoc, kTitulo);
    pdf.fijarFuente(false, 9.5);
    pdf.fijarColorTexto(QColor(60, 56, 48));
    pdf.texto(u"Recepción %1 de la obra    ·    Fecha: %2"_s.arg(tipo, fecha(l.fechaRecepcion)), 40,
              y0);
    // Each arg fills the lowest marker still pending, so the order of the calls matters. The last
    // "%" in "%3%" is literal, and the percentage always shows one decimal: 95 appears as "95.0%".
    pdf.texto(u"Término programado: %1    ·    Días de atraso: %2    ·    Avance certificado: %3%"_s
                  .arg(fecha(l.fechaTerminoProg))
                  .arg(l.diasAtraso)
                  .arg(QString::number(comun::redondear1(l.certificadoPct), 'f', 1)),
              40, y0 + 14);

    QList<control::FilaMonto> filas;
    // Taken by value, unlike in the sheet, because the label is changed before the row is stored.
    for (auto [concepto, f] : control::filasLiquidacion(l, doc.ivaPct)) {
        // El acta, más angosta que la vista, abrevia la fila de las modificaciones.
        if (concepto == control::ConceptoLiquidacion::Modificaciones)
            f.etiqueta = u"Modificaciones (OC)"_s;
        filas.append(f);
    }
    double y = dibujarTabla(pdf, tablaMontos(ancho - 320, y0 + 28, 190, 120, filas)) + 22;

    if (!k.observaciones.trimmed().isEmpty()) {
        // The threshold is higher than the paragraph's own limit of alto - 50 to keep the heading
        // with its text: a heading at alto - 80 puts the first line at alto - 67, still above the
        // limit.
        y = saltoSiPasa(pdf, y, alto - 80);
        pdf.fijarFuente(true, 9.5);
        pdf.fijarColorTexto(QColor(30, 30, 30));
        pdf.texto(u"Observaciones"_s, 40, y);
        pdf.fijarFuente(false, 9);
        pdf.fijarColorTexto(QColor(70, 64, 54));
        // Línea a línea: unas observaciones largas siguen en otra página, nunca sobre el pie.
        y = parrafo(pdf, k.observaciones, 40, y + 13, ancho - 80, 11, alto - 50) + 10;
    }

    // Reserves 150 units at the bottom so that the declaration and the signatures stay together. y
    // is reassigned because a page change moves the position.
    y = saltoSiPasa(pdf, y, alto - 150);
    pdf.fijarFuente(false, 8.5);
    pdf.fijarColorTexto(QColor(90, 84, 70));
    y = parrafo(pdf,
                u"Las partes dejan constancia de la recepción %1 de la obra y aceptan la "
                "liquidación final indicada, por un total de %2."_s.arg(
                    tipo, comun::formatearMonto(l.totalFinal)),
                40, y, ancho - 80, 11, alto - 50);
    y += 40 - 11;

    // Leaves room to sign without going below alto - 70, since the names go 12 units under the
    // line. With a height of 792 and y at 700, 730 is cut to 722 and the names land at 734.
    y = std::min(alto - 70, y + 30);
    // A blank owner would leave the third signature unnamed, so the generic role takes its place.
    const QString mandante = doc.antecedentes.propietario.trimmed().isEmpty()
                                 ? u"Mandante"_s
                                 : doc.antecedentes.propietario;
    const std::pair<double, QString> firmas[] = {{110, u"Contratista"_s},
                                                 {ancho / 2, u"Inspección Técnica (ITO)"_s},
                                                 {ancho - 110, mandante}};
    for (const auto &[x, nombre] : firmas) {
        pdf.fijarColorLinea(QColor(150, 150, 150));
        pdf.fijarAnchoLinea(0.5);
        pdf.linea(x - 70, y, x + 70, y);
        pdf.fijarFuente(false, 8);
        pdf.fijarColorTexto(QColor(110, 110, 110));
        pdf.texto(nombre, x, y + 12, Alineacion::Centro);
    }
    return pdf;
}

} // namespace zarvo::documents
