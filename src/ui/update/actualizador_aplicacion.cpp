/*
 * Drives an update from search to restart, joining the client that searches and downloads with the
 * banner that shows progress and receives the click. A found update is kept in m_info, and the
 * banner's state decides whether a click may start work. After the download the steps run in
 * order: prepararSalida, instalar, reiniciar; a failure before the restart puts the banner in
 * Error. The two static functions implement installation and restart for the platform and touch no
 * member.
 */
#include "ui/update/actualizador_aplicacion.h"

#include "ui/update/banner_actualizacion.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

// The client is a child of this object, while the banner is a child of ventana and is destroyed
// with that window.
ActualizadorAplicacion::ActualizadorAplicacion(QWidget *ventana, ConfigActualizacion config,
                                               Acciones acciones, QObject *parent)
    : QObject(parent)
    , m_cliente(new ClienteActualizacion(std::move(config), this))
    , m_banner(new BannerActualizacion(ventana))
    , m_acciones(std::move(acciones))
{
    connect(m_banner, &BannerActualizacion::actualizarPedido, this,
            &ActualizadorAplicacion::actualizar);
}

void ActualizadorAplicacion::programar(int ms)
{
    QTimer::singleShot(ms, this, &ActualizadorAplicacion::buscarAhora);
}

void ActualizadorAplicacion::buscarAhora()
{
    if (m_buscado)
        return;
    // Set before the search starts, so later calls return at once, even while it is running or
    // after it found nothing.
    m_buscado = true;
    m_cliente->buscar([this](std::optional<update::InfoActualizacion> info) {
        m_info = info;
        if (info)
            m_banner->mostrarDisponible(*info);
        emit busquedaTerminada(info.has_value());
    });
}

void ActualizadorAplicacion::fallar()
{
    m_banner->setEstado(BannerActualizacion::Estado::Error);
}

void ActualizadorAplicacion::actualizar()
{
    // Needs a found update and an Idle banner, so a second request during a download is ignored.
    // After an error the way back to Idle is mostrarDisponible.
    if (!m_info || m_banner->estado() != BannerActualizacion::Estado::Idle)
        return;
    m_banner->setEstado(BannerActualizacion::Estado::Descargando);
    m_cliente->descargar(
        *m_info, [this](int pct) { m_banner->setProgreso(pct); },
        [this](std::expected<QString, QString> ruta) {
            if (!ruta) {
                fallar();
                return;
            }
            // Asked only once the download has succeeded, so pending work is not disturbed for a
            // failed one. An unset prepararSalida counts as consent, whereas an unset instalar
            // counts as failure.
            if (m_acciones.prepararSalida && !m_acciones.prepararSalida()) {
                fallar();
                return;
            }
            if (!m_acciones.instalar) {
                fallar();
                return;
            }
            m_acciones.instalar(*ruta, [this](const QString &error) {
                if (!error.isEmpty()) {
                    fallar();
                    return;
                }
                m_banner->setEstado(BannerActualizacion::Estado::Listo);
                if (m_acciones.reiniciar)
                    m_acciones.reiniciar();
            });
        });
}

// alTerminar receives an empty text on success. On Windows it is called before returning and
// success means only that the installer started; on Linux a started installation reports later,
// when the process ends.
void ActualizadorAplicacion::instalarPaquete(const QString &ruta,
                                             std::function<void(const QString &)> alTerminar)
{
#ifdef Q_OS_WIN
    // El instalador reemplaza los archivos cuando el programa termina.
    if (!QProcess::startDetached(ruta, {}))
        alTerminar(u"No se pudo ejecutar el instalador."_s);
    else
        alTerminar(QString());
#else
    if (!ruta.endsWith(u".deb"_s)) {
        alTerminar(u"Paquete no reconocido."_s);
        return;
    }
    const QString pkexec = QStandardPaths::findExecutable(u"pkexec"_s);
    if (pkexec.isEmpty()) {
        alTerminar(u"Falta pkexec para instalar con permisos de administrador."_s);
        return;
    }
    // The process has no parent, so it must delete itself in whichever handler ends it.
    auto *p = new QProcess();
    QObject::connect(
        p, &QProcess::finished, p, [p, alTerminar](int codigo, QProcess::ExitStatus e) {
            p->deleteLater();
            alTerminar(e == QProcess::NormalExit && codigo == 0 ? QString()
                                                                : u"La instalación falló."_s);
        });
    // QProcess does not emit finished when it fails to start, so that case is reported here. Other
    // errors are left out because a crash also emits finished, and alTerminar would run twice.
    QObject::connect(p, &QProcess::errorOccurred, p, [p, alTerminar](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) {
            p->deleteLater();
            alTerminar(u"No se pudo iniciar la instalación."_s);
        }
    });
    p->start(pkexec, {u"dpkg"_s, u"-i"_s, ruta});
#endif
}

// With sh -c the first argument after the script becomes $0 and the next $1: exec runs the program
// path, and kill -0 tests every 0.2 s whether the pid still exists.
void ActualizadorAplicacion::reiniciarPrograma()
{
#ifndef Q_OS_WIN
    // La guarda de instancia única haría que un programa nuevo lanzado ahora le pasara el
    // control a este, que se está cerrando: el nuevo espera a que este proceso termine. La
    // ruta y el pid van como argumentos del guion, nunca dentro de su texto.
    QProcess::startDetached(u"/bin/sh"_s,
                            {u"-c"_s,
                             u"while kill -0 \"$1\" 2>/dev/null; do sleep 0.2; done; exec \"$0\""_s,
                             QCoreApplication::applicationFilePath(),
                             QString::number(QCoreApplication::applicationPid())});
#endif
    QCoreApplication::quit();
}

} // namespace zarvo::ui
