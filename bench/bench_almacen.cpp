// Almacén de proyectos sobre SQLite con WAL y synchronous=FULL: cuánto tarda un guardado
// durable, una carga y la lista de proyectos. La carpeta es temporal.

#include "core/budget/presupuesto.h"
#include "core/comun/ids.h"
#include "core/store/almacen_proyectos.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace zarvo;

namespace {

// Ejemplo con `lineas` partidas, para ver el costo del tamaño del documento.
budget::Presupuesto documento(int lineas)
{
    budget::Presupuesto doc = budget::presupuestoEjemplo();
    const budget::LineaPresupuesto modelo = doc.lineas.last();
    while (doc.lineas.size() < lineas) {
        budget::LineaPresupuesto l = modelo;
        l.id = comun::generarId();
        doc.lineas.append(l);
    }
    return doc;
}

void BM_Guardar(benchmark::State &estado)
{
    QTemporaryDir dir;
    store::AlmacenProyectos almacen(dir.path());
    const budget::Presupuesto doc = documento(int(estado.range(0)));
    const QString id = *almacen.crearProyecto(doc).result();
    for (auto _ : estado)
        benchmark::DoNotOptimize(almacen.guardarProyecto(id, doc).result());
}
BENCHMARK(BM_Guardar)->Arg(20)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_Cargar(benchmark::State &estado)
{
    QTemporaryDir dir;
    store::AlmacenProyectos almacen(dir.path());
    const QString id = *almacen.crearProyecto(documento(int(estado.range(0)))).result();
    for (auto _ : estado)
        benchmark::DoNotOptimize(almacen.cargarProyecto(id).result());
}
BENCHMARK(BM_Cargar)->Arg(20)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_Listar200(benchmark::State &estado)
{
    QTemporaryDir dir;
    store::AlmacenProyectos almacen(dir.path());
    const budget::Presupuesto doc = documento(20);
    for (int i = 0; i < 200; ++i)
        almacen.crearProyecto(doc).result();
    for (auto _ : estado)
        benchmark::DoNotOptimize(almacen.listarProyectos().result());
}
BENCHMARK(BM_Listar200)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
