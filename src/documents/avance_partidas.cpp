// Avance por partida: las partidas de la que más atrasa a la más adelantada, con lo programado,
// lo real, la desviación y los montos.

#include "core/budget/numeracion.h"
#include "core/comun/formato.h"
#include "documents/control_comun.h"
#include "documents/documentos_control.h"
#include "documents/membrete_pdf.h"
#include "documents/tabla_pdf.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::documents {

using namespace informes;

namespace {

// Joins what the budget says of a partida with its progress at the cut-off. `linea` points into
// `doc.lineas`, so a row is valid only while the budget it came from exists and that list is not
// changed.
struct FilaPartida
{
    QString codigo;
    const budget::LineaPresupuesto *linea;
    control::AvancePartida avance;
    // Percentage points, not a ratio: 30 real against 45 programmed gives -15. Negative means
    // behind schedule, which is why the ascending sort puts the worst delay first.
    double desviacion() const { return avance.pctReal - avance.pctProg; }
};

// Las partidas ordenadas por desviación ascendente; los empates quedan en el orden del
// documento.
QList<FilaPartida> filasOrdenadas(const budget::Presupuesto &doc, const DatosCorte &d)
{
    // Codes are looked up by position in `doc.lineas`, so `codigo(i)` must receive the index in
    // the full list, not the count of partidas.
    const budget::ResultadoNumeracion num = budget::numerarLineas(doc);
    QList<FilaPartida> filas;
    filas.reserve(d.avance.partidas.size());
    qsizetype k = 0;
    for (qsizetype i = 0; i < doc.lineas.size() && k < d.avance.partidas.size(); ++i)
        if (doc.lineas[i].esPartida())
            filas.append({num.codigo(i), &doc.lineas[i], d.avance.partidas[k++]});
    std::stable_sort(filas.begin(), filas.end(), [](const FilaPartida &a, const FilaPartida &b) {
        return a.desviacion() < b.desviacion();
    });
    return filas;
}

} // namespace

// Uses the same `filasOrdenadas` as the PDF, so both outputs list the partidas in the same order.
// The balance is worked out per row as total minus executed.
HojaReporte hojaAvancePorPartida(const budget::Presupuesto &doc, const QDateTime &ahora)
{
    const DatosCorte d = datosCorte(doc, ahora, Analisis::SinSimulacion);
    HojaReporte h;
    h.titulo(u"Avance por partida"_s);
    h.sub(subtitulo(doc));
    h.header({u"Código"_s, u"Partida"_s, u"Unidad"_s, u"Programado %"_s, u"Real %"_s,
              u"Desviación (pts)"_s, u"Monto total"_s, u"Ejecutado"_s, u"Saldo"_s});
    const QList<FilaPartida> filas = filasOrdenadas(doc, d);
    for (const FilaPartida &f : filas)
        h.dato({f.codigo, f.linea->descripcion, f.linea->unidad, pctCelda(f.avance.pctProg),
                pctCelda(f.avance.pctReal), num1(f.desviacion()), monto(f.avance.montoTotal),
                monto(f.avance.montoEjec), monto(f.avance.montoTotal - f.avance.montoEjec)});
    if (filas.isEmpty())
        h.dato({u"El proyecto no tiene partidas."_s});
    return h;
}

LienzoPdf pdfAvancePorPartida(const budget::Presupuesto &doc, const QString &fechaDoc,
                              const QDateTime &ahora)
{
    const DatosCorte d = datosCorte(doc, ahora, Analisis::SinSimulacion);
    LienzoPdf pdf;
    const double y0 = encabezadoPdf(pdf, doc, fechaDoc, u"Avance por partida"_s);
    pdf.fijarFuente(false, 9);
    pdf.fijarColorTexto(QColor(90, 84, 70));
    pdf.texto(u"Fecha de corte: %1    ·    ordenado de mayor a menor atraso"_s.arg(d.textoCorte),
              40, y0);
    const QList<FilaPartida> filas = filasOrdenadas(doc, d);
    // Leaves before the table is set up, so an empty project gets the letterhead, the cut-off line
    // and this notice.
    if (filas.isEmpty()) {
        pdf.fijarFuente(false, 10);
        pdf.fijarColorTexto(QColor(60, 56, 48));
        pdf.texto(u"El proyecto no tiene partidas."_s, 40, y0 + 30);
        return pdf;
    }
    OpcionesTabla t = tablaLista(y0 + 12);
    t.cabecera = {u"Código"_s, u"Partida"_s,     u"Unid"_s,      u"Prog. %"_s, u"Real %"_s,
                  u"Desv."_s,  u"Monto total"_s, u"Ejecutado"_s, u"Saldo"_s};
    const auto der = [](double w) {
        return ColumnaPdf{w, false, Alineacion::Derecha};
    };
    // One entry per heading, in the same order. The fixed widths add up to 452 and the description
    // has none, being the flexible column.
    t.columnas = {{52.0},
                  {std::nullopt, true},
                  {34.0, false, Alineacion::Centro},
                  der(48),
                  der(48),
                  der(44),
                  der(78),
                  der(78),
                  der(70)};
    // The table body holds text, so the numbers for colouring are kept apart. Both lists grow in
    // the same loop, which makes the body row index valid here too.
    QList<double> desviaciones;
    desviaciones.reserve(filas.size());
    t.cuerpo.reserve(filas.size());
    for (const FilaPartida &f : filas) {
        desviaciones.append(f.desviacion());
        t.cuerpo.append({f.codigo, f.linea->descripcion, f.linea->unidad, pct(f.avance.pctProg),
                         pct(f.avance.pctReal), conSigno(f.desviacion()),
                         comun::formatearMonto(f.avance.montoTotal),
                         comun::formatearMonto(f.avance.montoEjec),
                         comun::formatearMonto(f.avance.montoTotal - f.avance.montoEjec)});
    }
    // Captures `desviaciones` by reference, so the list has to outlive `dibujarTabla`. Column 5,
    // counting from zero, is the deviation; adding or moving columns before it means changing this
    // index.
    t.alCelda = [&desviaciones](CeldaPdf &c) {
        if (c.seccion != SeccionTabla::Cuerpo || c.columna != 5)
            return;
        const double dv = desviaciones[c.fila];
        // Within half a point either way the colour is left alone: -0.6 turns red and 0.6 green,
        // but exactly -0.5 or 0.5 does not change.
        if (dv < -0.5)
            c.estilo.colorTexto = QColor(194, 65, 47);
        else if (dv > 0.5)
            c.estilo.colorTexto = QColor(46, 139, 87);
    };
    dibujarTabla(pdf, t);
    return pdf;
}

} // namespace zarvo::documents
