// Editor con un presupuesto de 5.000 líneas: una tecla en una celda (comando, recálculo y
// aviso al modelo), la misma tecla en el editor completo hasta la pantalla repintada, abrir
// el editor, la memoria de sesenta instantáneas de deshacer y la búsqueda de la biblioteca
// de partidas tecla a tecla.

#include "bench/presupuesto_realista.h"
#include "core/budget/sesion_editor.h"
#include "core/comun/almacen_ajustes.h"
#include "core/store/almacen_proyectos.h"
#include "ui/apu/dialogo_biblioteca.h"
#include "ui/budget/editor_presupuesto.h"
#include "ui/budget/modelo_itemizado.h"
#include "ui/budget/tabla_itemizado.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace zarvo;
using namespace zarvo::budget;

namespace {

void BM_TeclaEnCelda(benchmark::State &estado)
{
    SesionEditor sesion;
    sesion.cargar(bench::presupuestoRealista());
    ui::ModeloItemizado modelo(&sesion);
    const QString id = sesion.documento().lineas.at(2500).id;
    QString texto = sesion.documento().lineas.at(2500).descripcion;
    int k = 0;
    for (auto _ : estado) {
        texto += QChar(u'a' + (k++ % 26));
        // Lo que hace una tecla en la grilla: setData → comando → recálculo → dataChanged.
        modelo.setData(modelo.index(modelo.filaDeId(id), ui::ModeloItemizado::ColDescripcion),
                       texto, Qt::EditRole);
    }
}
BENCHMARK(BM_TeclaEnCelda)->Unit(benchmark::kMillisecond);

void BM_AbrirEditor(benchmark::State &estado)
{
    const Presupuesto doc = bench::presupuestoRealista();
    for (auto _ : estado) {
        SesionEditor sesion;
        sesion.cargar(doc);
        ui::ModeloItemizado modelo(&sesion);
        ui::TablaItemizado tabla(&sesion, &modelo);
        tabla.resize(1200, 700);
        tabla.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(tabla.horizontalHeader()->length());
    }
}
BENCHMARK(BM_AbrirEditor)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SesentaDeshacer(benchmark::State &estado)
{
    for (auto _ : estado) {
        SesionEditor sesion;
        sesion.cargar(bench::presupuestoRealista());
        const double antes = bench::memoriaResidenteMb();
        for (int k = 0; k < 60; ++k)
            sesion.editarNumero(sesion.documento().lineas.at(10 + k * 50).id, CampoLinea::Cantidad,
                                1000 + k);
        const double despues = bench::memoriaResidenteMb();
        estado.counters["MB_60_instantaneas"] = despues - antes;
    }
}
BENCHMARK(BM_SesentaDeshacer)->Unit(benchmark::kMillisecond)->Iterations(1);

// Una tecla en la descripción de una partida del presupuesto realista (40 capítulos, 4.800
// partidas con análisis), con el editor entero: el evento de teclado llega al campo de la
// celda, el documento cambia, se ponen al día la grilla, los paneles y la barra de estado, y
// el editor se pinta completo (filas visibles, paneles) en una imagen, como en pantalla.
void BM_TeclaEditorHastaPantalla(benchmark::State &estado)
{
    QTemporaryDir carpeta;
    store::AlmacenProyectos almacen(carpeta.path());
    const Presupuesto doc = bench::presupuestoRealista();
    const QString idProyecto = *almacen.crearProyecto(doc).result();
    ui::EditorPresupuesto editor(nullptr, &almacen);
    editor.resize(1320, 820);
    editor.show();
    editor.proyectoCambiado(idProyecto);
    while (editor.sesion()->documento().lineas.size() != doc.lineas.size())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();

    const qsizetype indice = 3; // una partida visible al abrir
    QImage imagen(editor.size(), QImage::Format_ARGB32_Premultiplied);
    editor.tabla()->editarCelda(editor.sesion()->documento().lineas.at(indice).id,
                                ui::ModeloItemizado::ColDescripcion);
    auto *campo = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (!campo) {
        estado.SkipWithError("no se abrió el editor de la celda");
        return;
    }
    campo->end(false);
    int k = 0;
    for (auto _ : estado) {
        const QChar c(u'a' + (k++ % 26));
        QKeyEvent pulsar(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(campo, &pulsar);
        QCoreApplication::processEvents();
        QPainter p(&imagen);
        editor.render(&p);
    }
    estado.counters["lineas"] = double(doc.lineas.size());
    editor.alSalir();
    almacen.esperarPendientes();
}
BENCHMARK(BM_TeclaEditorHastaPantalla)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// La biblioteca de partidas con el catálogo incorporado completo: cada tecla de "hormigon"
// (y el borrado que vuelve a la lista entera) hasta la lista repintada.
void BM_BusquedaBibliotecaPorTecla(benchmark::State &estado)
{
    QTemporaryDir carpeta;
    comun::AlmacenAjustes ajustes(carpeta.filePath(QStringLiteral("ajustes.ini")));
    ui::DialogoBiblioteca dialogo(&ajustes);
    dialogo.resize(720, 640);
    dialogo.show();
    QCoreApplication::processEvents();
    auto *buscar = dialogo.findChild<QLineEdit *>(QStringLiteral("buscar"));
    QWidget *lista = dialogo.findChild<QWidget *>(QStringLiteral("lista"));
    QImage imagen(dialogo.size(), QImage::Format_ARGB32_Premultiplied);
    const QString palabra = QStringLiteral("hormigon");
    qsizetype largo = 0;
    for (auto _ : estado) {
        largo = (largo + 1) % (palabra.size() + 1);
        buscar->setText(palabra.left(largo));
        QCoreApplication::processEvents();
        QPainter p(&imagen);
        lista->render(&p);
    }
    estado.counters["mostradas"] = double(dialogo.mostradas().items.size());
}
BENCHMARK(BM_BusquedaBibliotecaPorTecla)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
