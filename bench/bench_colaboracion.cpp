// Colaboración: una vuelta de sincronización sobre un documento grande (sin cambios, subida
// y bajada, todo lo que corre fuera del hilo de la interfaz), la lectura de 200 latidos y la
// lista de procesos de 5.000 partidas con 500 registros de calidad.

#include "bench/equipo_nube.h"
#include "bench/presupuesto_realista.h"
#include "core/collab/intercambio.h"
#include "core/collab/responsabilidades.h"
#include "core/comun/almacen_ajustes.h"
#include "core/host/comandos_host.h"
#include "core/store/almacen_proyectos.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>

using namespace zarvo;
using namespace Qt::Literals::StringLiterals;

namespace {

using bench::Equipo;

// Presupuesto realista agrandado hasta ~18 MB de JSON (16.250 líneas con análisis).
const budget::Presupuesto &documentoGrande()
{
    // 130 × 4 × 30 gives 15,600 priced items; the other 650 lines match 130 first-level and 520
    // second-level headings. It is built on the first call and reused, so benchmarks that edit it
    // work on a copy.
    static const budget::Presupuesto p = bench::presupuestoRealista({130, 4, 30});
    return p;
}

// Called after the loop, so the size is that of the shared file as the last round left it, in
// millions; 0 means it could not be read. The line count comes from the untouched base, which is
// still right because the benchmarks change one description and add no lines.
void anotarTamano(benchmark::State &state, const QString &compartida, const QString &codigo)
{
    const auto bytes
        = host::leer_texto_utf8(QDir(compartida).filePath(u"zarvo/"_s + codigo + u".json"_s));
    state.counters["archivo_MB"] = bytes ? double(bytes->size()) / 1e6 : 0;
    state.counters["lineas"] = double(documentoGrande().lineas.size());
}

void BM_SincronizarSinCambios(benchmark::State &state)
{
    QTemporaryDir drive;
    Equipo a(drive.path());
    const auto &doc = documentoGrande();
    // result() blocks until the store has answered, so the project has its id before it is shared.
    const QString id = a.proyectos->guardarProyecto({}, doc).result().value();
    const auto c = a.nube->compartirProyecto(id, doc, 1000);
    // Time is passed in as a number, so the loop moves 6,000 forward per round without waiting for
    // it.
    qint64 ahora = 2000;
    // Como la interfaz: la huella de la vuelta anterior sirve mientras el documento no cambie.
    QString huella = a.nube->sincronizar(id, doc, ahora).huella;
    for (auto _ : state)
        huella = a.nube->sincronizar(id, doc, ahora += 6000, huella).huella;
    anotarTamano(state, drive.path(), c.codigo);
}

void BM_SincronizarSubida(benchmark::State &state)
{
    QTemporaryDir drive;
    Equipo a(drive.path());
    // A copy of its own, because the loop edits the first line.
    budget::Presupuesto doc = documentoGrande();
    const QString id = a.proyectos->guardarProyecto({}, doc).result().value();
    const auto c = a.nube->compartirProyecto(id, doc, 1000);
    qint64 ahora = 2000;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The numbered text makes the document differ from the previous round; with the same text
        // there would be nothing to upload. The edit, including any copy of the shared list it
        // triggers, stays outside the measured time.
        doc.lineas.first().descripcion = u"Cambio %1"_s.arg(++n);
        state.ResumeTiming();
        const auto r = a.nube->sincronizar(id, doc, ahora += 6000);
        if (!r.subido)
            state.SkipWithError("no subió");
    }
    anotarTamano(state, drive.path(), c.codigo);
}

// Two teams use the same folder: b edits and uploads with the clock stopped, then a downloads with
// it running. doc is b's side and vivoA is a's.
void BM_SincronizarBajada(benchmark::State &state)
{
    QTemporaryDir drive;
    Equipo a(drive.path()), b(drive.path());
    budget::Presupuesto doc = documentoGrande();
    const QString ida = a.proyectos->guardarProyecto({}, doc).result().value();
    const auto c = a.nube->compartirProyecto(ida, doc, 1000);
    const auto u = b.nube->unirseConCodigo(c.codigo, 1000);
    qint64 ahora = 2000;
    int n = 0;
    budget::Presupuesto vivoA = doc;
    // Gives a its starting fingerprint before the loop, so the first measured round already
    // compares against a known state.
    QString huellaA = a.nube->sincronizar(ida, vivoA, ahora += 10).huella;
    for (auto _ : state) {
        state.PauseTiming();
        doc.lineas.first().descripcion = u"Cambio %1"_s.arg(++n);
        b.nube->sincronizar(u.id, doc, ahora += 10);
        state.ResumeTiming();
        // Incluye guardar lo recibido en el almacén (espera su confirmación).
        const auto r = a.nube->sincronizar(ida, vivoA, ahora += 6000, huellaA);
        if (!r.bajado)
            state.SkipWithError("no bajó");
        state.PauseTiming();
        // The received document and its fingerprint must advance together; if a kept the old pair,
        // the next round would start from an outdated state instead of from b's last change.
        vivoA = *r.data;
        huellaA = r.huella;
        state.ResumeTiming();
    }
    anotarTamano(state, drive.path(), c.codigo);
}

void BM_Miembros200(benchmark::State &state)
{
    QTemporaryDir drive;
    Equipo a(drive.path());
    const QString codigo = u"ZARVO-AB12C"_s;
    const QString dir = *a.nube->carpetaPresencia();
    // One presence file per colleague. A failed write is ignored here because the count of 200
    // checked in the loop would reveal it.
    for (int i = 0; i < 200; ++i)
        (void)host::escribir_archivo(
            QDir(dir).filePath(u"%1__equipo%2.json"_s.arg(codigo).arg(i)),
            u"{\"huella\":\"equipo%1\",\"email\":\"\",\"nombre\":\"Colega %1\",\"codigo\":\"%2\",\"ts\":%3}"_s
                .arg(i)
                .arg(codigo)
                .arg(100000 + i)
                .toUtf8());
    // The timestamps run from 100,000 to 100,199 and the reading is done at 120,000, so each
    // heartbeat is between 19,801 and 20,000 old and is expected to count as a member.
    for (auto _ : state) {
        const auto m = a.nube->leerMiembros(codigo, 120000);
        if (m.size() != 200)
            state.SkipWithError("faltan miembros");
    }
}

void BM_ListarProcesos(benchmark::State &state)
{
    // 42 × 4 × 30 = 5.040 partidas.
    budget::Presupuesto doc = bench::presupuestoRealista({42, 4, 30});
    // 250 controls and 250 risks make up the 500 quality records, with just a few fields each.
    QJsonArray pcdc, riesgos;
    for (int i = 0; i < 250; ++i) {
        pcdc.append(
            QJsonObject{{"id"_L1, u"p%1"_s.arg(i)}, {"actividad"_L1, u"Control %1"_s.arg(i)}});
        riesgos.append(QJsonObject{{"id"_L1, u"r%1"_s.arg(i)},
                                   {"codigo"_L1, u"R-%1"_s.arg(i)},
                                   {"descripcion"_L1, u"Riesgo %1"_s.arg(i)}});
    }
    doc.calidad = QJsonObject{{"pcdc"_L1, pcdc}, {"riesgos"_L1, riesgos}};
    // Listing the processes, reading the collaboration data from the document and summarising the
    // responsibilities are timed as a single step.
    for (auto _ : state) {
        const auto p = collab::listarProcesos(doc);
        const auto r = collab::resumenResponsabilidades(p, collab::Colab::desdeDocumento(doc));
        benchmark::DoNotOptimize(r);
    }
    // Both counters are computed after the loop, so counting and listing again do not affect the
    // time.
    state.counters["partidas"] = double(std::count_if(doc.lineas.begin(), doc.lineas.end(),
                                                      [](const auto &l) { return l.esPartida(); }));
    state.counters["procesos"] = double(collab::listarProcesos(doc).size());
}

} // namespace

// CPU de todo el proceso: la vuelta usa un segundo hilo y el del almacén.
BENCHMARK(BM_SincronizarSinCambios)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
// Wall-clock time is what the user waits for here, since the calling thread can be idle while
// others work.
BENCHMARK(BM_SincronizarSubida)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_SincronizarBajada)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_Miembros200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ListarProcesos)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
