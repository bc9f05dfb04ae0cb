// Numeración, subtotales y totales de presupuestos grandes; lectura y escritura de su JSON.
// Todo sobre el presupuesto realista: 5.000 líneas con análisis en cada partida.

#include "bench/presupuesto_realista.h"
#include "core/budget/numeracion.h"
#include "core/budget/presupuesto.h"
#include "core/budget/totales.h"

#include <benchmark/benchmark.h>

using namespace zarvo::budget;
using zarvo::bench::presupuestoRealista;

namespace {

void BM_CodigosSubtotalesTotales(benchmark::State &estado)
{
    const Presupuesto p = presupuestoRealista();
    for (auto _ : estado) {
        ResultadoNumeracion n = numerarLineas(p);
        TotalesPresupuesto t = calcularTotales(p);
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_CodigosSubtotalesTotales)->Unit(benchmark::kMillisecond);

void BM_SoloTotales(benchmark::State &estado)
{
    const Presupuesto p = presupuestoRealista();
    for (auto _ : estado) {
        TotalesPresupuesto t = calcularTotales(p);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_SoloTotales)->Unit(benchmark::kMicrosecond);

// Arg: 1 = texto compacto (el que se guarda), 0 = con sangría (documentos antiguos y
// archivos exportados).
void BM_LeerJson(benchmark::State &estado)
{
    const Presupuesto p = presupuestoRealista();
    const QByteArray json = presupuestoATexto(p, estado.range(0) != 0);
    for (auto _ : estado) {
        auto doc = presupuestoDesdeTexto(json);
        benchmark::DoNotOptimize(doc);
    }
    estado.counters["MB"] = double(json.size()) / 1e6;
    estado.counters["filas_apu"] = double(zarvo::bench::contarFilasAnalisis(p));
}
BENCHMARK(BM_LeerJson)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_EscribirJson(benchmark::State &estado)
{
    const Presupuesto p = presupuestoRealista();
    for (auto _ : estado) {
        QByteArray json = presupuestoATexto(p, estado.range(0) != 0);
        benchmark::DoNotOptimize(json);
    }
}
BENCHMARK(BM_EscribirJson)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
