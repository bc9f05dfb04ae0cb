// Responsabilidades abierta sobre un proyecto compartido de ~18 MB (análisis en cada partida,
// 250 entradas en la bitácora, 8 colegas) mientras un colega sube un cambio: una vuelta de
// sincronización que lo baja, hasta la vista repintada. El tiempo medido es la CPU del hilo
// de la interfaz (la vuelta misma corre en otro hilo); el reloj de toda la vuelta va aparte.

#include "bench/equipo_nube.h"
#include "bench/presupuesto_realista.h"
#include "core/collab/intercambio.h"
#include "core/collab/responsabilidades.h"
#include "core/comun/almacen_ajustes.h"
#include "core/store/almacen_proyectos.h"
#include "ui/collab/barra_nube.h"
#include "ui/collab/vista_responsabilidades.h"
#include "ui/frame/soporte_documento.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <ctime>
#include <memory>

using namespace zarvo;
using namespace Qt::Literals::StringLiterals;

namespace {

double cpuHiloMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

using bench::Equipo;

// El documento grande con responsables asignados y la bitácora llena.
budget::Presupuesto documentoConBitacora()
{
    budget::Presupuesto doc = bench::presupuestoRealista({130, 4, 30});
    const auto procesos = collab::listarProcesos(doc);
    collab::Colab colab = collab::Colab::desdeDocumento(doc);
    for (int i = 0; i < 260; ++i) {
        const auto &p = procesos.at(i * 7 % procesos.size());
        collab::asignar(colab, p.key, p.nombre, {{}, u"en-curso"_s, {}}, u"Beto"_s, {},
                        1767225600000 + i * 60000);
    }
    return colab.enDocumento(doc);
}

bool esperarVuelta(ui::BarraNube *barra, int ms)
{
    QEventLoop bucle;
    bool llego = false;
    QObject::connect(barra, &ui::BarraNube::vueltaTerminada, &bucle, [&] {
        llego = true;
        bucle.quit();
    });
    QTimer::singleShot(ms, &bucle, &QEventLoop::quit);
    bucle.exec();
    return llego;
}

void BM_RecibirEnResponsabilidades(benchmark::State &state)
{
    QTemporaryDir drive;
    Equipo a(drive.path()), b(drive.path());
    budget::Presupuesto doc = documentoConBitacora();
    const qint64 ahora = QDateTime::currentMSecsSinceEpoch();
    const QString ida = a.proyectos->guardarProyecto({}, doc).result().value();
    const auto c = a.nube->compartirProyecto(ida, doc, ahora);
    const auto u = b.nube->unirseConCodigo(c.codigo, ahora);
    for (int i = 0; i < 8; ++i)
        collab::agregarColega(*a.ajustes, u"Colega %1"_s.arg(i), u"Terreno"_s, {});

    ui::VistaResponsabilidades vista(nullptr, a.proyectos.get(), a.ajustes.get());
    vista.resize(1320, 900);
    vista.show();
    vista.proyectoCambiado(ida);
    // Primera vuelta (al abrir): no hay nada que bajar.
    if (!esperarVuelta(vista.barra(), 120000)) {
        state.SkipWithError("la primera vuelta no terminó");
        return;
    }
    QApplication::processEvents();

    int n = 0;
    double relojTotal = 0;
    for (auto _ : state) {
        doc.lineas.first().descripcion = u"Cambio de Beto %1"_s.arg(++n);
        if (!b.nube->sincronizar(u.id, doc, QDateTime::currentMSecsSinceEpoch()).subido) {
            state.SkipWithError("el colega no subió");
            break;
        }
        QElapsedTimer reloj;
        reloj.start();
        const double cpu0 = cpuHiloMs();
        // Hasta lo recibido en pantalla. Si justo corría la vuelta del bucle de 6 s (que no
        // alcanzó a ver lo subido), se pide otra al terminar.
        QEventLoop bucle;
        bool mostrado = false;
        QObject::connect(&vista, &ui::VistaResponsabilidades::recibidoMostrado, &bucle, [&] {
            mostrado = true;
            bucle.quit();
        });
        QObject::connect(vista.barra(), &ui::BarraNube::vueltaTerminada, &bucle, [&] {
            if (!vista.preparandoRecibido())
                QTimer::singleShot(0, vista.barra(), &ui::BarraNube::sincronizarAhora);
        });
        QTimer::singleShot(120000, &bucle, &QEventLoop::quit);
        vista.barra()->sincronizarAhora();
        bucle.exec();
        if (!mostrado) {
            state.SkipWithError("lo recibido no llegó a la vista");
            break;
        }
        vista.repaint();
        const double cpu = cpuHiloMs() - cpu0;
        relojTotal += double(reloj.nsecsElapsed()) / 1e6;
        state.SetIterationTime(cpu / 1e3);
        if (vista.soporte()->documento().lineas.first().descripcion
            != doc.lineas.first().descripcion)
            state.SkipWithError("no llegó lo del colega");
    }
    state.counters["vuelta_reloj_ms"] = n ? relojTotal / n : 0;
    state.counters["lineas"] = double(doc.lineas.size());
}

} // namespace

BENCHMARK(BM_RecibirEnResponsabilidades)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
