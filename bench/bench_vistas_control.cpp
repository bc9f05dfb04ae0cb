// Vistas de estados de pago y de cierre sobre una obra de 5.000 partidas con análisis y 12
// estados de pago: desde crear la vista hasta tenerla pintada con el proyecto cargado del
// almacén, y una tecla (una cantidad del estado, una letra de las observaciones) hasta la vista
// repintada.

#include "bench/presupuesto_realista.h"
#include "core/control/control_obra.h"
#include "core/store/almacen_proyectos.h"
#include "ui/control/vista_cierre.h"
#include "ui/control/vista_estados_pago.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTableWidget>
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

// Crea la vista, carga el proyecto y espera a que se muestre; false si no llegó.
template<typename V>
bool abrir(V &vista)
{
    vista.resize(1320, 820);
    vista.show();
    bool listo = false;
    QEventLoop bucle;
    QObject::connect(&vista, &V::documentoMostrado, &bucle, [&] {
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

template<typename V>
void primerPintado(benchmark::State &estado)
{
    almacen(); // el proyecto se crea fuera de lo medido
    for (auto _ : estado) {
        V vista(nullptr, &almacen().almacen, [] { return kAhora; });
        if (!abrir(vista)) {
            estado.SkipWithError("el proyecto no se mostró");
            break;
        }
        benchmark::DoNotOptimize(vista.grab());
    }
}

void BM_EstadosPagoPrimerPintado(benchmark::State &e)
{
    primerPintado<ui::VistaEstadosPago>(e);
}
void BM_CierrePrimerPintado(benchmark::State &e)
{
    primerPintado<ui::VistaCierre>(e);
}

void BM_EstadosPagoTecla(benchmark::State &estado)
{
    ui::VistaEstadosPago vista(nullptr, &almacen().almacen, [] { return kAhora; });
    if (!abrir(vista)) {
        estado.SkipWithError("el proyecto no se mostró");
        return;
    }
    QAbstractItemModel *m = vista.tablaCantidades()->model();
    int n = 0;
    for (auto _ : estado) {
        m->setData(m->index(0, 6), QString::number(1 + (n++ % 7)));
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(vista.grab());
    }
}

// Una letra en la descripción de una orden de cambio, con la obra de 12 estados.
void BM_EstadosPagoTeclaOrden(benchmark::State &estado)
{
    ui::VistaEstadosPago vista(nullptr, &almacen().almacen, [] { return kAhora; });
    if (!abrir(vista)) {
        estado.SkipWithError("el proyecto no se mostró");
        return;
    }
    vista.nuevaOrden();
    QCoreApplication::processEvents();
    auto *tabla = vista.findChild<QTableWidget *>(u"tablaOrdenes"_s);
    auto *desc = tabla ? qobject_cast<QLineEdit *>(tabla->cellWidget(0, 2)) : nullptr;
    if (!desc) {
        estado.SkipWithError("no hay fila de orden");
        return;
    }
    desc->setFocus();
    for (auto _ : estado) {
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, u"a"_s);
        QApplication::sendEvent(desc, &tecla);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(vista.grab());
    }
}

void BM_CierreTecla(benchmark::State &estado)
{
    ui::VistaCierre vista(nullptr, &almacen().almacen, [] { return kAhora; });
    if (!abrir(vista)) {
        estado.SkipWithError("el proyecto no se mostró");
        return;
    }
    auto *obs = vista.findChild<QPlainTextEdit *>(u"observaciones"_s);
    for (auto _ : estado) {
        obs->insertPlainText(u"a"_s);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(vista.grab());
    }
}

} // namespace

BENCHMARK(BM_EstadosPagoPrimerPintado)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_CierrePrimerPintado)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_EstadosPagoTecla)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EstadosPagoTeclaOrden)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CierreTecla)->Unit(benchmark::kMillisecond);

namespace {

// Las dos partes de una tecla: escribir el registro tipado en el documento y repintar.
void BM_EscribirControlEnDocumento(benchmark::State &estado)
{
    budget::Presupuesto doc = bench::obraConControl({50, 4, 25}, 12);
    const control::ControlObra c = control::normalizarControl(doc);
    for (auto _ : estado) {
        control::guardarControl(doc, c);
        benchmark::DoNotOptimize(doc.control);
    }
}

void BM_CierreSoloRepintar(benchmark::State &estado)
{
    ui::VistaCierre vista(nullptr, &almacen().almacen, [] { return kAhora; });
    if (!abrir(vista)) {
        estado.SkipWithError("el proyecto no se mostró");
        return;
    }
    for (auto _ : estado)
        benchmark::DoNotOptimize(vista.grab());
}

// Lo que cuesta solo repintar la vista de pagos: lo que queda de una tecla es el cálculo.
void BM_EstadosPagoSoloRepintar(benchmark::State &estado)
{
    ui::VistaEstadosPago vista(nullptr, &almacen().almacen, [] { return kAhora; });
    if (!abrir(vista)) {
        estado.SkipWithError("el proyecto no se mostró");
        return;
    }
    for (auto _ : estado)
        benchmark::DoNotOptimize(vista.grab());
}

} // namespace

BENCHMARK(BM_EscribirControlEnDocumento)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EstadosPagoSoloRepintar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CierreSoloRepintar)->Unit(benchmark::kMillisecond);
