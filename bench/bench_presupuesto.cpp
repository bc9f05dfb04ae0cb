// Numeración, subtotales y totales de presupuestos grandes; lectura y escritura de su JSON.

#include "budget/numeracion.h"
#include "budget/presupuesto.h"
#include "budget/totales.h"

#include <benchmark/benchmark.h>

using namespace zarvo::budget;

namespace {

// Presupuesto realista: capítulos de 4 subcapítulos con 12 partidas cada uno.
Presupuesto presupuestoGrande(int lineas)
{
    Presupuesto p = presupuestoEjemplo();
    p.lineas.clear();
    p.lineas.reserve(lineas);
    int k = 0;
    while (p.lineas.size() < lineas) {
        const int resto = k % 53;
        TipoLinea tipo = resto == 0                ? TipoLinea::Titulo
                         : (resto - 1) % 13 == 0 ? TipoLinea::Subtitulo
                                                 : TipoLinea::Partida;
        LineaPresupuesto l = nuevaLinea(tipo);
        if (tipo == TipoLinea::Partida) {
            l.descripcion = QStringLiteral("Hormigón H-25 en muros, incluye moldaje y vibrado %1").arg(k);
            l.unidad = QStringLiteral("m³");
            l.cantidad = 12.5 + k % 17;
            l.precioUnitario = 18500 + (k * 37) % 90000;
        }
        p.lineas.append(l);
        ++k;
    }
    return p;
}

void BM_CodigosSubtotalesTotales(benchmark::State &estado)
{
    const Presupuesto p = presupuestoGrande(int(estado.range(0)));
    for (auto _ : estado) {
        ResultadoNumeracion n = numerarLineas(p);
        TotalesPresupuesto t = calcularTotales(p);
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_CodigosSubtotalesTotales)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SoloTotales(benchmark::State &estado)
{
    const Presupuesto p = presupuestoGrande(int(estado.range(0)));
    for (auto _ : estado) {
        TotalesPresupuesto t = calcularTotales(p);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_SoloTotales)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_LeerJson(benchmark::State &estado)
{
    const QByteArray json = presupuestoATexto(presupuestoGrande(int(estado.range(0))));
    for (auto _ : estado) {
        auto doc = presupuestoDesdeTexto(json);
        benchmark::DoNotOptimize(doc);
    }
    estado.counters["bytes"] = double(json.size());
}
BENCHMARK(BM_LeerJson)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_EscribirJson(benchmark::State &estado)
{
    const Presupuesto p = presupuestoGrande(int(estado.range(0)));
    for (auto _ : estado) {
        QByteArray json = presupuestoATexto(p);
        benchmark::DoNotOptimize(json);
    }
}
BENCHMARK(BM_EscribirJson)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
