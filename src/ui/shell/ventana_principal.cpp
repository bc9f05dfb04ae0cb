/*
 * Sets up the top-level window, places it and decides whether a close goes ahead. The central
 * widget starts as an empty placeholder. On closing, only a MarcoAplicacion in that place is asked
 * for consent, and a refusal ignores the event so the window stays open.
 */
#include "ui/shell/ventana_principal.h"

#include "core/host/aplicacion.h"
#include "ui/shell/marco_aplicacion.h"
#include "ui/theme/iconos.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zarvo::ui {

VentanaPrincipal::VentanaPrincipal(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(host::nombreProducto());
    setWindowIcon(iconoAplicacion());
    setObjectName(QStringLiteral("main"));
    resize(1320, 820);
    setMinimumSize(1080, 680);
    setCentralWidget(new QWidget(this));
}

void VentanaPrincipal::centrar()
{
    QScreen *pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!pantalla)
        return;
    // The frame rectangle includes title bar and borders, and move() also positions the frame, so
    // both use the same coordinates.
    QRect marco = frameGeometry();
    marco.moveCenter(pantalla->availableGeometry().center());
    move(marco.topLeft());
}

void VentanaPrincipal::closeEvent(QCloseEvent *evento)
{
    if (auto *marco = qobject_cast<MarcoAplicacion *>(centralWidget());
        marco && !marco->confirmarCierre()) {
        evento->ignore();
        return;
    }
    QMainWindow::closeEvent(evento);
}

void VentanaPrincipal::traerAlFrente(QWidget *ventana)
{
    if (!ventana)
        return;
    if (ventana->isMinimized())
        ventana->setWindowState((ventana->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    ventana->show();
    ventana->raise();
    ventana->activateWindow();
}

} // namespace zarvo::ui
