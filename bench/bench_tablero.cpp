// El tablero con la cartera de 100 obras de 2.000 líneas (análisis en cada partida, programa
// y 12 estados de pago), como lo ve el usuario al iniciar: la vista se crea, lee la cartera
// del almacén y la pinta. Contadores, en ms de reloj desde que se crea la vista:
//   primer_pintado  la tabla ya tiene su primera obra y la vista quedó pintada;
//   completo        la cartera entera mostrada y pintada;
//   bloqueo_max     el intervalo más largo en que el hilo de la interfaz no atendió eventos
//                   (un temporizador de 2 ms que anota cuánto se atrasa cada disparo);
//   bloqueo_max_cpu el CPU que usó el hilo de la interfaz en ese mismo intervalo más largo:
//                   con la máquina cargada el reloj incluye la espera por un núcleo;
//   cpu_proceso_ms  CPU de todos los hilos durante la carga (leer y resumir la cartera).

#include "bench/presupuesto_realista.h"
#include "core/store/almacen_proyectos.h"
#include "ui/control/vista_dashboard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <ctime>

using namespace zarvo;

namespace {

const QDateTime kCorte(QDate(2025, 7, 1), QTime(0, 0));

double cpuHiloMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double cpuProcesoMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void BM_TableroCartera100(benchmark::State &estado)
{
    QTemporaryDir carpeta;
    store::AlmacenProyectos almacen(carpeta.path());
    const budget::Presupuesto p = bench::obraConControl(bench::k2000Lineas, 12);
    for (int i = 0; i < 100; ++i)
        (void)almacen.crearProyecto(p);
    almacen.esperarPendientes();

    double primerPintado = 0, completo = 0, bloqueoMax = 0, bloqueoMaxCpu = 0, cpuTotal = 0;
    for (auto _ : estado) {
        QElapsedTimer reloj;
        reloj.start();
        ui::VistaDashboard vista(nullptr, &almacen, [] { return kCorte; });
        vista.resize(1280, 860);
        vista.show();
        double primera = -1, ultimoLatido = 0, bloqueo = 0, ultimoCpu = cpuHiloMs(), bloqueoCpu = 0;
        const double cpuAntes = cpuProcesoMs();
        QEventLoop bucle;
        QTimer latido;
        latido.setInterval(2);
        QObject::connect(&latido, &QTimer::timeout, [&] {
            const double t = double(reloj.nsecsElapsed()) / 1e6;
            const double cpu = cpuHiloMs();
            bloqueo = std::max(bloqueo, t - ultimoLatido);
            bloqueoCpu = std::max(bloqueoCpu, cpu - ultimoCpu);
            ultimoCpu = cpu;
            ultimoLatido = t;
            if (primera < 0 && vista.tabla() && vista.tabla()->rowCount() > 0) {
                benchmark::DoNotOptimize(vista.grab());
                primera = double(reloj.nsecsElapsed()) / 1e6;
            }
        });
        QObject::connect(&vista, &ui::VistaDashboard::carteraMostrada, &bucle, &QEventLoop::quit);
        ultimoLatido = double(reloj.nsecsElapsed()) / 1e6;
        ultimoCpu = cpuHiloMs();
        latido.start();
        QTimer::singleShot(120000, &bucle, &QEventLoop::quit);
        if (vista.cargando())
            bucle.exec();
        benchmark::DoNotOptimize(vista.grab());
        const double fin = double(reloj.nsecsElapsed()) / 1e6;
        if (!vista.tabla() || vista.tabla()->rowCount() != 100) {
            estado.SkipWithError("la cartera no se mostró entera");
            break;
        }
        // El bloqueo incluye el último pintado completo, que también ocupa al hilo.
        bloqueo = std::max(bloqueo, fin - ultimoLatido);
        bloqueoCpu = std::max(bloqueoCpu, cpuHiloMs() - ultimoCpu);
        primerPintado += primera < 0 ? fin : primera;
        completo += fin;
        cpuTotal += cpuProcesoMs() - cpuAntes;
        bloqueoMax = std::max(bloqueoMax, bloqueo);
        bloqueoMaxCpu = std::max(bloqueoMaxCpu, bloqueoCpu);
    }
    const double n = double(std::max<qint64>(1, estado.iterations()));
    estado.counters["primer_pintado_ms"] = primerPintado / n;
    estado.counters["completo_ms"] = completo / n;
    estado.counters["bloqueo_max_ms"] = bloqueoMax;
    estado.counters["bloqueo_max_cpu_ms"] = bloqueoMaxCpu;
    estado.counters["cpu_proceso_ms"] = cpuTotal / n;
}
BENCHMARK(BM_TableroCartera100)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
