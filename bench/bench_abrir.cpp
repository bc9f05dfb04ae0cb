// Abrir el proyecto realista en el editor, como lo hace el usuario: cargar la fila del
// almacén, leer su JSON, armar la sesión y pintar la primera vez la grilla y los paneles.
// El contador "guardados" cuenta las escrituras que la apertura dejó programadas: debe ser 0.

#include "presupuesto_realista.h"
#include "store/almacen_proyectos.h"
#include "ui/budget/editor_presupuesto.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace zarvo;

namespace {

void BM_AbrirHastaPrimerPintado(benchmark::State &estado)
{
    QTemporaryDir dir;
    store::AlmacenProyectos almacen(dir.path());
    const QString id = *almacen.crearProyecto(bench::presupuestoRealista()).result();
    int guardados = 0;
    for (auto _ : estado) {
        ui::EditorPresupuesto editor(nullptr, &almacen);
        editor.resize(1440, 900);
        editor.show();
        editor.proyectoCambiado(id);
        // La carga vuelve por el bucle de eventos; se espera a que la sesión tenga líneas.
        QElapsedTimer reloj;
        reloj.start();
        while (editor.sesion()->documento().lineas.isEmpty() && reloj.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (editor.sesion()->documento().lineas.isEmpty()) {
            estado.SkipWithError("el proyecto no se cargó");
            break;
        }
        // Primer pintado de lo visible: grilla y paneles.
        QImage imagen = editor.grab().toImage();
        benchmark::DoNotOptimize(imagen);
        guardados += editor.guardadoPendiente() ? 1 : 0;
        estado.PauseTiming();
        editor.hide();
        estado.ResumeTiming();
    }
    estado.counters["guardados"] = guardados;
    estado.counters["rss_MB"] = bench::memoriaResidenteMb();
}
BENCHMARK(BM_AbrirHastaPrimerPintado)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
