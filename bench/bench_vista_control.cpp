// Vista de control de obra sobre una obra de 5.000 partidas con análisis, programa de un año y
// avance al corte: desde crear la vista hasta tenerla pintada con el proyecto cargado, y una
// tecla en la tabla de programa (cantidad ejecutada, días) hasta la vista repintada. El
// contador "analisis" dice cuántas veces se pidió el análisis por tecla (debe ser 1).

#include "bench/presupuesto_realista.h"
#include "core/comun/almacen_ajustes.h"
#include "core/store/almacen_proyectos.h"
#include "ui/control/modelo_programa.h"
#include "ui/control/vista_control.h"

#include <QApplication>
#include <QEventLoop>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

using namespace zarvo;
using namespace Qt::Literals::StringLiterals;

namespace {

const QDateTime kAhora(QDate(2025, 7, 1), QTime(12, 0));

struct Almacen
{
    QTemporaryDir carpeta;
    store::AlmacenProyectos almacen{carpeta.path()};
    comun::AlmacenAjustes ajustes{carpeta.filePath(u"a.ini"_s)};
    QString id;
    Almacen()
    {
        id = *almacen.crearProyecto(bench::obraConControl({50, 4, 25}, 12)).result();
        almacen.esperarPendientes();
    }
};

Almacen &almacen()
{
    static Almacen a;
    return a;
}

bool abrir(ui::VistaControl &vista)
{
    vista.resize(1320, 820);
    vista.show();
    bool listo = false;
    QEventLoop bucle;
    QObject::connect(&vista, &ui::VistaControl::documentoMostrado, &bucle, [&] {
        listo = true;
        bucle.quit();
    });
    vista.proyectoCambiado(almacen().id);
    if (!listo) {
        QTimer::singleShot(60000, &bucle, &QEventLoop::quit);
        bucle.exec();
    }
    return listo;
}

void BM_ControlPrimerPintado(benchmark::State &estado)
{
    almacen(); // el proyecto se crea fuera de lo medido
    for (auto _ : estado) {
        ui::VistaControl vista(
            nullptr, &almacen().almacen, [] { return kAhora; }, &almacen().ajustes);
        if (!abrir(vista)) {
            estado.SkipWithError("el proyecto no se mostró");
            break;
        }
        benchmark::DoNotOptimize(vista.grab());
    }
}

// Escribe en una celda de una partida visible, como el delegado en cada tecla.
void tecla(benchmark::State &estado, ui::ModeloPrograma::Columna columna)
{
    ui::VistaControl vista(
        nullptr, &almacen().almacen, [] { return kAhora; }, &almacen().ajustes);
    if (!abrir(vista)) {
        estado.SkipWithError("el proyecto no se mostró");
        return;
    }
    ui::ModeloPrograma *m = vista.modeloPrograma();
    int fila = 0;
    while (m->tipoFila(fila) != ui::ModeloPrograma::TipoFila::Partida)
        ++fila;
    vista.tablaPrograma()->scrollTo(m->index(fila, columna));
    const int antes = vista.analisisPedidos();
    int n = 0;
    for (auto _ : estado) {
        m->setData(m->index(fila, columna), QString::number(3 + (n++ % 7)));
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(vista.grab());
    }
    estado.counters["analisis"] = double(vista.analisisPedidos() - antes) / double(n);
}

void BM_ControlTeclaEjecutada(benchmark::State &e)
{
    tecla(e, ui::ModeloPrograma::Ejecutada);
}

void BM_ControlTeclaDias(benchmark::State &e)
{
    tecla(e, ui::ModeloPrograma::Dias);
}

// Solo repintar la vista ya cargada: la parte de la tecla que no depende del cambio.
void BM_ControlSoloRepintar(benchmark::State &estado)
{
    ui::VistaControl vista(
        nullptr, &almacen().almacen, [] { return kAhora; }, &almacen().ajustes);
    if (!abrir(vista)) {
        estado.SkipWithError("el proyecto no se mostró");
        return;
    }
    for (auto _ : estado)
        benchmark::DoNotOptimize(vista.grab());
}

} // namespace

BENCHMARK(BM_ControlPrimerPintado)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_ControlTeclaEjecutada)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ControlTeclaDias)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ControlSoloRepintar)->Unit(benchmark::kMillisecond);
