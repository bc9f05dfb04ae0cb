// Punto de entrada del programa de escritorio: instancia única, ventana principal.

#include "app/instancia_unica.h"
#include "core/host/aplicacion.h"
#include "core/host/comandos_host.h"
#include "core/host/rutas.h"
#include "core/store/almacen_proyectos.h"
#include "ui/documents/abrir_archivo.h"
#include "ui/shell/marco_aplicacion.h"
#include "ui/shell/ventana_principal.h"
#include "ui/shell/vistas.h"
#include "ui/theme/iconos.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

#include <cstdio>
#include <stdexcept>

namespace {

// Writes to stderr first, which needs no window system. The message box needs a live QApplication
// and a real screen: under offscreen or minimal nobody could close it and the process would hang
// in the modal dialog.
void informarFallo(const QString &detalle)
{
    const QString texto = QStringLiteral("error al iniciar Corvana Zarvo: ") + detalle;
    std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData());
    if (QApplication::instance() && QGuiApplication::platformName() != u"offscreen"
        && QGuiApplication::platformName() != u"minimal")
        QMessageBox::critical(nullptr, zarvo::host::nombreProducto(), texto);
}

int ejecutar(QApplication &app)
{
    using namespace zarvo;
    const QString carpeta = host::carpetaDatos();
    // The lock file goes in this folder, so it must exist before InstanciaUnica is built; a
    // failure here reaches main's catch and the program exits with 1.
    if (auto r = host::ensure_dir(carpeta); !r)
        throw std::runtime_error(r.error().toStdString());

    // Lives until ejecutar returns, past the wait for pending saves, so the lock keeps a second
    // process out while this one is still writing.
    app::InstanciaUnica guarda(carpeta);
    // A secondary ends here without building a window: 0 if its message was sent, 1 if the primary
    // could not be reached in time.
    if (!guarda.esPrimaria())
        return guarda.avisarPrimaria() ? 0 : 1;

    ui::registrarVistas();
    ui::instalarAbridorDelSistema();
    QApplication::setWindowIcon(ui::iconoAplicacion());
    ui::VentanaPrincipal ventana;
    auto *marco = new ui::MarcoAplicacion();
    ventana.setCentralWidget(marco);
    ventana.centrar();
    ventana.show();
    marco->activarActualizaciones();
    QObject::connect(&guarda, &app::InstanciaUnica::activada, &ventana,
                     [&ventana] { ui::VentanaPrincipal::traerAlFrente(&ventana); });
    // Al cerrar, la vista activa deja su guardado en cola y se espera a que llegue al disco.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, marco, &ui::MarcoAplicacion::salir);
    const int codigo = app.exec();
    // Has to follow exec(): aboutToQuit fires inside it, and only then does marco->salir() queue
    // the last save.
    store::AlmacenProyectos::instancia().esperarPendientes();
    return codigo;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Sin nombre para mostrar: Qt lo agregaría al título ("Zarvo — Corvana Zarvo").
    QApplication::setApplicationName(zarvo::host::nombreProducto());
    QApplication::setApplicationVersion(zarvo::host::versionAplicacion());
    QApplication::setOrganizationDomain(QStringLiteral("corvana.cl"));
    QApplication::setDesktopFileName(zarvo::host::identificadorAplicacion());
    // Los diálogos propios de Qt (elegir archivo, botones estándar) hablan español.
    QTranslator traduccionQt;
    // The translator is declared in main so that it outlives the event loop; if the load fails,
    // Qt's dialogs keep their source texts.
    if (traduccionQt.load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traduccionQt);
    try {
        return ejecutar(app);
    } catch (const std::exception &e) {
        informarFallo(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        informarFallo(QStringLiteral("error desconocido"));
    }
    return 1;
}
