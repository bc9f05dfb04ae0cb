// Abre el editor con el proyecto de ejemplo en una carpeta de datos temporal y guarda
// capturas en la carpeta pedida, para revisar el aspecto a ojo: selección de varias líneas,
// búsqueda resaltada y un capítulo contraído.
//     zarvo_capturas carpeta

#include "core/budget/presupuesto.h"
#include "core/store/almacen_proyectos.h"
#include "ui/budget/editor_presupuesto.h"
#include "ui/budget/modelo_itemizado.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

using namespace zarvo;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (app.arguments().size() != 2) {
        std::fprintf(stderr, "uso: zarvo_capturas carpeta\n");
        return 2;
    }
    const QString carpeta = app.arguments().at(1);
    QDir().mkpath(carpeta);
    QTemporaryDir datos;
    qputenv("ZARVO_DATOS", datos.path().toUtf8());

    store::AlmacenProyectos almacen(datos.path());
    const auto id = almacen.crearProyecto(budget::presupuestoEjemplo()).result();
    if (!id) {
        std::fprintf(stderr, "%s\n", qPrintable(id.error()));
        return 1;
    }
    QWidget ventana;
    ventana.resize(1320, 820);
    auto *l = new QVBoxLayout(&ventana);
    auto *editor = new ui::EditorPresupuesto(nullptr, &almacen);
    l->addWidget(editor);
    ventana.show();
    editor->proyectoCambiado(*id);

    int resultado = 1;
    // Se espera a que llegue el documento y a que se pinte.
    QTimer espera;
    espera.setInterval(50);
    QObject::connect(&espera, &QTimer::timeout, &app, [&] {
        auto *s = editor->sesion();
        if (s->documento().lineas.size() < 5)
            return;
        espera.stop();
        ventana.grab().save(carpeta + QStringLiteral("/editor.png"));
        s->pulsarFila(s->documento().lineas.at(1).id, false, false);
        s->pulsarFila(s->documento().lineas.at(3).id, false, true);
        editor->busqueda()->setText(QStringLiteral("hormigón"));
        editor->modelo()->alternarContraido(s->documento().lineas.at(4).id);
        QTimer::singleShot(100, &app, [&] {
            resultado
                = ventana.grab().save(carpeta + QStringLiteral("/editor-seleccion.png")) ? 0 : 1;
            std::printf("capturas en %s\n", qPrintable(carpeta));
            app.quit();
        });
    });
    espera.start();
    app.exec();
    editor->alSalir();
    almacen.esperarPendientes();
    return resultado;
}
