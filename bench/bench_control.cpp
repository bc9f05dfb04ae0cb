// Control de obra sobre el presupuesto realista (análisis en cada partida): el análisis
// completo a un corte con la simulación, la cadena de estados de pago y la cartera del
// tablero leída desde el almacén.

#include "bench/presupuesto_realista.h"
#include "core/control/avance.h"
#include "core/control/cartera.h"
#include "core/control/pagos.h"
#include "core/store/almacen_proyectos.h"

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace zarvo;

namespace {

// 42 capítulos × 4 subcapítulos × 30 partidas: 5.040 partidas.
constexpr bench::FormaPresupuesto k5000Partidas{42, 4, 30};
// 16 × (1 + 4 × 31) = 2.000 líneas.
const QDateTime kCorte(QDate(2025, 7, 1), QTime(0, 0));

// Lo que la vista de control recalcula en cada cambio: todo el análisis a un corte.
void BM_AnalisisAvanceCompleto(benchmark::State &estado)
{
    const budget::Presupuesto p = bench::obraConControl(k5000Partidas, 0);
    const control::ControlObra c = control::normalizarControl(p);
    for (auto _ : estado) {
        auto a = control::analizarAvance(p, c, kCorte);
        benchmark::DoNotOptimize(a);
    }
}
BENCHMARK(BM_AnalisisAvanceCompleto)->Unit(benchmark::kMillisecond);

// La cadena de montos de 60 estados de pago.
void BM_CadenaEstadosPago(benchmark::State &estado)
{
    const budget::Presupuesto p = bench::obraConControl(k5000Partidas, 60);
    const control::ControlObra c = control::normalizarControl(p);
    for (auto _ : estado) {
        auto cadena = control::calcularEstadosPago(p, c);
        benchmark::DoNotOptimize(cadena);
    }
}
BENCHMARK(BM_CadenaEstadosPago)->Unit(benchmark::kMillisecond);

// Leer el registro de control de 60 estados desde el documento (al cargar o al cambiar).
void BM_LeerControl(benchmark::State &estado)
{
    const budget::Presupuesto p = bench::obraConControl(k5000Partidas, 60);
    for (auto _ : estado) {
        auto c = control::normalizarControl(p);
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_LeerControl)->Unit(benchmark::kMillisecond);

// El tablero: listar, leer y resumir 100 proyectos guardados de 2.000 líneas.
void BM_CargarCartera(benchmark::State &estado)
{
    QTemporaryDir carpeta;
    store::AlmacenProyectos almacen(carpeta.path());
    const budget::Presupuesto p = bench::obraConControl(bench::k2000Lineas, 12);
    for (int i = 0; i < 100; ++i)
        (void)almacen.crearProyecto(p);
    almacen.esperarPendientes();
    for (auto _ : estado) {
        auto r = control::cargarCartera(almacen, kCorte).result();
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_CargarCartera)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
