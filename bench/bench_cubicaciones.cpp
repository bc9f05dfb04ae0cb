// Cubicaciones: la vista recalcula todas en cada tecla. 300 cubicaciones de 200 elementos,
// de los seis tipos, con unidades de entrada mezcladas (≤ 5 ms en total).

#include "core/quantities/cubicacion.h"

#include <benchmark/benchmark.h>

using namespace zarvo;
using namespace zarvo::quantities;

namespace {

// Builds the input deterministically from the indices k and i, so each run measures the same data.
QList<Cubicacion> proyectoGrande(int cubicaciones, int elementos)
{
    QList<Cubicacion> r;
    r.reserve(cubicaciones);
    for (int k = 0; k < cubicaciones; ++k) {
        Cubicacion c = crearCubicacion(kTiposCubicacion[k % 6]);
        // Since 3 divides 6, the types at positions 0 and 3 always get cm and the other four m.
        c.unidadEntrada = k % 3 == 0 ? QStringLiteral("cm") : QStringLiteral("m");
        c.elementos.clear();
        for (int i = 0; i < elementos; ++i) {
            ElementoCubicacion e = crearElementoCubicacion();
            // The cycles 17, 5 and 7 share no factor, so L, A and H repeat together only after 595
            // elements.
            e.L = 1 + i % 17;
            e.A = 0.2 + (i % 5) * 0.1;
            e.H = 0.5 + (i % 7) * 0.25;
            e.N = i % 4;
            e.vano = i % 3;
            e.diametro = (i % 2) ? 12 : 16;
            c.elementos.append(e);
        }
        r.append(c);
    }
    return r;
}

void BM_RecalcularTodas(benchmark::State &estado)
{
    // Built outside the timed loop; with 200 elements each iteration covers 60,000.
    const QList<Cubicacion> lista = proyectoGrande(300, int(estado.range(0)));
    for (auto _ : estado) {
        double suma = 0;
        for (const Cubicacion &c : lista)
            suma += calcularCubicacion(c).total;
        // Keeps the sum observable so the optimizer cannot discard the calculations.
        benchmark::DoNotOptimize(suma);
    }
}
BENCHMARK(BM_RecalcularTodas)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
