// Abrir el proyecto realista en el editor, como lo hace el usuario: cargar la fila del
// almacén, leer su JSON, armar la sesión y pintar la primera vez la grilla y los paneles.
// El contador "guardados" cuenta las escrituras que la apertura dejó programadas: debe ser 0.
// BM_MemoriaTrasTreintaEdiciones: memoria residente del proceso con el proyecto abierto en
// el editor después de 30 ediciones (cada una con su guardado automático).

#include "bench/presupuesto_realista.h"
#include "core/budget/sesion_editor.h"
#include "core/store/almacen_proyectos.h"
#include "ui/budget/editor_presupuesto.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <malloc.h>

using namespace zarvo;

namespace {

// Muestra el editor y abre el proyecto; la carga vuelve por el bucle de eventos, así que se
// espera a que la sesión tenga líneas. false si no llegaron en 30 s.
bool abrirYEsperar(ui::EditorPresupuesto &editor, const QString &id)
{
    editor.resize(1440, 900);
    editor.show();
    editor.proyectoCambiado(id);
    QElapsedTimer reloj;
    reloj.start();
    while (editor.sesion()->documento().lineas.isEmpty() && reloj.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return !editor.sesion()->documento().lineas.isEmpty();
}

void BM_AbrirHastaPrimerPintado(benchmark::State &estado)
{
    QTemporaryDir dir;
    store::AlmacenProyectos almacen(dir.path());
    const QString id = *almacen.crearProyecto(bench::presupuestoRealista()).result();
    int guardados = 0;
    for (auto _ : estado) {
        ui::EditorPresupuesto editor(nullptr, &almacen);
        if (!abrirYEsperar(editor, id)) {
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

void esperar(int ms)
{
    QElapsedTimer reloj;
    reloj.start();
    while (reloj.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void BM_MemoriaTrasTreintaEdiciones(benchmark::State &estado)
{
    QTemporaryDir dir;
    store::AlmacenProyectos almacen(dir.path());
    QString id;
    {
        // El presupuesto se arma aquí solo para guardarlo; lo que usó se devuelve al sistema
        // para medir lo que ocupa el programa con el proyecto abierto, no el generador.
        id = *almacen.crearProyecto(bench::presupuestoRealista()).result();
    }
    malloc_trim(0);
    double rss = 0, pico = 0;
    for (auto _ : estado) {
        ui::EditorPresupuesto editor(nullptr, &almacen);
        if (!abrirYEsperar(editor, id)) {
            estado.SkipWithError("el proyecto no se cargó");
            break;
        }
        budget::SesionEditor &s = *editor.sesion();
        int ediciones = 0;
        for (qsizetype i = 20; i < s.documento().lineas.size() && ediciones < 30; i += 120) {
            const auto &l = s.documento().lineas.at(i);
            if (!l.esPartida())
                continue;
            ediciones += s.editarNumero(l.id, budget::CampoLinea::Cantidad, l.cantidad + 1);
            QCoreApplication::processEvents();
            benchmark::DoNotOptimize(editor.grab());
        }
        if (ediciones < 30) {
            estado.SkipWithError("no se hicieron las 30 ediciones");
            break;
        }
        // El guardado automático de la última edición (700 ms después) también cuenta.
        esperar(1500);
        almacen.esperarPendientes();
        QCoreApplication::processEvents();
        rss = bench::memoriaResidenteMb();
        pico = bench::memoriaPicoMb();
        estado.PauseTiming();
        editor.alSalir();
        almacen.esperarPendientes();
        estado.ResumeTiming();
    }
    estado.counters["rss_MB"] = rss;
    estado.counters["pico_MB"] = pico;
}
BENCHMARK(BM_MemoriaTrasTreintaEdiciones)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace
