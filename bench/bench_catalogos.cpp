// Velocidad de los catálogos: una búsqueda sobre todo el catálogo de recursos y sobre la
// biblioteca de partidas modelo (con la capa del usuario vacía), y la carga de los datos
// incorporados.

#include "core/apu/catalogos.h"
#include "core/apu/catalogos_incorporados.h"
#include "core/comun/almacen_ajustes.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <ctime>

using namespace Qt::Literals::StringLiterals;
using namespace zarvo;

namespace {

struct Entorno
{
    QTemporaryDir dir;
    comun::AlmacenAjustes almacen{dir.filePath(u"bench.ini"_s)};
};

Entorno &entorno()
{
    static Entorno e;
    return e;
}

// Recorre las 4876 filas de materiales: una consulta que coincide con pocas y otra con muchas.
void buscarRecursos(benchmark::State &estado, const QString &consulta)
{
    apu::Catalogos cat(entorno().almacen);
    benchmark::DoNotOptimize(cat.buscarRecursos(consulta)); // la carga no se mide aquí
    for (auto _ : estado)
        benchmark::DoNotOptimize(cat.buscarRecursos(consulta, {}, apu::kMaximoRecursos, false));
}
BENCHMARK_CAPTURE(buscarRecursos, pocas, u"fragüe"_s)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(buscarRecursos, muchas, u"pvc"_s)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(buscarRecursos, ninguna, u"zzzz"_s)->Unit(benchmark::kMicrosecond);

void buscarPartidas(benchmark::State &estado)
{
    apu::Catalogos cat(entorno().almacen);
    benchmark::DoNotOptimize(cat.buscarPartidasModelo(u"x"_s));
    for (auto _ : estado)
        benchmark::DoNotOptimize(cat.buscarPartidasModelo(u"hormigón"_s));
}
BENCHMARK(buscarPartidas)->Unit(benchmark::kMicrosecond);

// La carga ocurre una sola vez por proceso: se mide aparte, antes de los benchmarks.
void medirCarga()
{
    const std::clock_t c0 = std::clock();
    const auto t0 = std::chrono::steady_clock::now();
    const auto &r = apu::detalle::recursosIncorporados();
    const auto &p = apu::detalle::partidasIncorporadas();
    const auto t1 = std::chrono::steady_clock::now();
    const std::clock_t c1 = std::clock();
    std::printf("Carga de %lld recursos y %lld partidas modelo: %.2f ms (CPU %.2f ms)\n",
                static_cast<long long>(r.filas.size()), static_cast<long long>(p.filas.size()),
                std::chrono::duration<double, std::milli>(t1 - t0).count(),
                1000.0 * double(c1 - c0) / CLOCKS_PER_SEC);
}

} // namespace

int main(int argc, char **argv)
{
    medirCarga();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
