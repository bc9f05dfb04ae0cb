// Calidad: indicadores de un registro grande (1.000 NC y 500 riesgos), lectura del registro
// con fotos, registro de NC en PDF con 60 fotos, PAC en PDF y una tabla Word de 5.000 filas.

#include "bench/presupuesto_realista.h"
#include "core/budget/presupuesto.h"
#include "core/comun/ids.h"
#include "core/quality/calculos_calidad.h"
#include "documents/documento_word.h"
#include "documents/documentos_calidad.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

using namespace zarvo;

namespace {

// A fixed "now" keeps the ages and monthly figures from changing with the day of the run. The
// opening dates generated below go from 2025-06-01 to 2026-03-07, so they fall before it.
const QDateTime kAhora(QDate(2026, 3, 15), QTime(10, 0));

// Foto de obra como la deja la compresión de la vista: JPEG de 1280 × 960 con detalle.
QString fotoObra(int semilla)
{
    // Paints 40 × 40 tiles of 32 × 24 pixels in varying colours, so the JPEG has edges to encode
    // instead of one flat area. The seed shifts the red channel, which makes each photo of a set
    // differ.
    QImage img(1280, 960, QImage::Format_RGB32);
    QPainter p(&img);
    for (int y = 0; y < 960; y += 24)
        for (int x = 0; x < 1280; x += 32)
            p.fillRect(x, y, 32, 24,
                       QColor((x * 7 + semilla * 13) % 255, (y * 5) % 255, (x + y) % 255));
    // Painting has to end before the image is encoded.
    p.end();
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "JPEG", 80);
    return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(bytes.toBase64());
}

// Builds the register deterministically from the loop indexes, apart from the generated ids, so
// two runs measure the same mix of states, dates and scores.
quality::RegistroCalidad registroGrande(int ncs, int riesgos, int fotos)
{
    quality::RegistroCalidad r;
    quality::aplicarPlantilla(r, QStringLiteral("edificacion"), kAhora);
    // The template may bring its own entries; clearing both lists makes their sizes exactly the
    // ones requested, while whatever else it filled in stays.
    r.noConformidades.clear();
    r.riesgos.clear();
    const QDate base(2025, 6, 1);
    for (int i = 0; i < ncs; ++i) {
        quality::NoConformidad n = quality::nuevaNoConformidad(r, kAhora);
        n.fecha = base.addDays(i % 280).toString(Qt::ISODate);
        n.descripcion = QStringLiteral("Desviación detectada en inspección %1").arg(i);
        // One in three is closed: with 1,000 entries, indexes 0, 3 … 999 give 334 closed and 666
        // open.
        n.estado = i % 3 == 0 ? quality::EstadoNc::Cerrada : quality::EstadoNc::Abierta;
        // Open entries get no closing date here. For i = 282 the offset is 2, so it opens on
        // 2025-06-03 and closes on 2025-06-13.
        if (n.estado == quality::EstadoNc::Cerrada)
            n.fechaCierre = base.addDays(i % 280 + 10).toString(Qt::ISODate);
        r.noConformidades.append(n);
    }
    for (int i = 0; i < fotos; ++i) {
        quality::Evidencia e;
        e.id = comun::generarId();
        e.img = fotoObra(i);
        e.fechaFoto = QStringLiteral("2026-03-01");
        e.nota = QStringLiteral("Detalle de la desviación en el eje %1").arg(i);
        // Photos are dealt out in turn: 60 photos over 60 entries leave one on each, and extra
        // photos would start again at the first entry.
        r.noConformidades[i % std::max(1, int(r.noConformidades.size()))].evidencias.append(e);
    }
    for (int i = 0; i < riesgos; ++i) {
        quality::Riesgo x = quality::nuevoRiesgo(r);
        // Probability changes on each step and impact every five, so 25 consecutive risks cover
        // the whole 5 × 5 grid. Risk 7 gets probability 3 and impact 2.
        x.probabilidad = 1 + i % 5;
        x.impacto = 1 + (i / 5) % 5;
        x.estado = i % 7 == 0 ? quality::EstadoRiesgo::Cerrado : quality::EstadoRiesgo::Abierto;
        r.riesgos.append(x);
    }
    return r;
}

// El presupuesto realista (5.000 líneas con análisis) con el registro de calidad dado: los
// documentos numeran sus partidas para las referencias.
budget::Presupuesto conRegistro(const quality::RegistroCalidad &r)
{
    // Built once per process and then copied, so the benchmarks share the cost of generating it
    // and none alters the base when setting its own register.
    static const budget::Presupuesto base = bench::presupuestoRealista();
    budget::Presupuesto doc = base;
    doc.calidad = r.aJson();
    return doc;
}

void BM_IndicadoresCalidad(benchmark::State &estado)
{
    // The register is prepared outside the loop; each iteration then times the indicators and the
    // trend together, as one figure.
    const quality::RegistroCalidad r = registroGrande(1000, 500, 0);
    for (auto _ : estado) {
        benchmark::DoNotOptimize(quality::indicadoresCalidad(r, kAhora));
        benchmark::DoNotOptimize(quality::tendenciaNC(r, kAhora));
    }
}

void BM_LeerRegistroConFotos(benchmark::State &estado)
{
    // The photos are already base64 text inside the document's JSON, so the loop measures reading
    // them back from there, not compressing them.
    const budget::Presupuesto doc = conRegistro(registroGrande(60, 20, 60));
    for (auto _ : estado)
        benchmark::DoNotOptimize(quality::normalizarCalidad(doc));
}

void BM_RegistroNcPdf60Fotos(benchmark::State &estado)
{
    const budget::Presupuesto doc = conRegistro(registroGrande(60, 0, 60));
    for (auto _ : estado)
        benchmark::DoNotOptimize(documents::pdfNoConformidades(doc, QStringLiteral("15-03-2026")));
}

void BM_PacPdf(benchmark::State &estado)
{
    // A tiny register on the full-size budget: its one non-conformity is closed, as is the first
    // of its two risks, while the second is open.
    const budget::Presupuesto doc = conRegistro(registroGrande(1, 2, 0));
    for (auto _ : estado)
        benchmark::DoNotOptimize(documents::pdfPac(doc, QStringLiteral("15-03-2026")));
}

void BM_TablaWord5000(benchmark::State &estado)
{
    const budget::Presupuesto doc = conRegistro({});
    QList<QStringList> filas;
    // Each row has five cells to match the five headers. The second contains <, > and &, which are
    // reserved in XML, and the last is empty.
    for (int i = 0; i < 5000; ++i)
        filas.append({QString::number(i + 1), QStringLiteral("Hormigón <G25> & acero %1").arg(i),
                      QStringLiteral("Según plano"), QStringLiteral("Aprobado"), QString()});
    const QList<documents::BloqueWord> bloques{documents::BloqueWord::tabla(
        {QStringLiteral("N°"), QStringLiteral("Punto"), QStringLiteral("Criterio"),
         QStringLiteral("Resultado"), QStringLiteral("Obs.")},
        filas)};
    for (auto _ : estado)
        benchmark::DoNotOptimize(documents::documentoWord(doc, QStringLiteral("15-03-2026"),
                                                          QStringLiteral("Tabla"), bloques,
                                                          QStringLiteral("Tabla")));
}

BENCHMARK(BM_IndicadoresCalidad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeerRegistroConFotos)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegistroNcPdf60Fotos)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PacPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TablaWord5000)->Unit(benchmark::kMillisecond);

} // namespace
