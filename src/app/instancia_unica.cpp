/*
 * Decides whether this process is the first one on a data folder, and lets later ones call it to
 * the front. The constructor derives a socket name from the folder, tries a lock file there and
 * listens only if it got the lock. A process that missed the lock calls avisarPrimaria(), whose
 * message makes the holder emit activada().
 */
#include "app/instancia_unica.h"

#include "core/host/aplicacion.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace zarvo::app {

namespace {
const QByteArray kMensaje = QByteArrayLiteral("activar\n");
}

InstanciaUnica::InstanciaUnica(const QString &carpeta, QObject *parent)
    : QObject(parent)
{
    const QString absoluta = QDir(carpeta).absolutePath();
    // Hashing the absolute path gives a short name of fixed length: 16 hex digits, 64 bits of the
    // digest, the same for each process given that path.
    const QByteArray huella
        = QCryptographicHash::hash(absoluta.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    m_nombre = host::identificadorAplicacion() + u'-' + QString::fromLatin1(huella);

    QDir().mkpath(absoluta);
    m_bloqueo = std::make_unique<QLockFile>(absoluta + QStringLiteral("/zarvo.lock"));
    // Un bloqueo de un proceso que ya no existe se considera abandonado y se retoma.
    m_primaria = m_bloqueo->tryLock(0);
    if (!m_primaria)
        return;

    m_servidor = new QLocalServer(this);
    m_servidor->setSocketOptions(QLocalServer::UserAccessOption);
    // Reached only with the lock held; a secondary doing this would remove the socket of a live
    // primary.
    QLocalServer::removeServer(m_nombre); // socket huérfano de una ejecución que se cayó
    m_servidor->listen(m_nombre);
    connect(m_servidor, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *s = m_servidor->nextPendingConnection()) {
            connect(s, &QLocalSocket::readyRead, this, [this, s] {
                if (s->readAll().contains("activar"))
                    emit activada();
                s->disconnectFromServer();
            });
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        }
    });
}

InstanciaUnica::~InstanciaUnica()
{
    if (m_servidor)
        m_servidor->close();
}

bool InstanciaUnica::avisarPrimaria(int esperaMs) const
{
    // La primaria puede estar recién arrancando: se reintenta hasta el plazo.
    QDeadlineTimer plazo(esperaMs);
    // The deadline is tested only between attempts, so a call can outlast esperaMs; with 0 it
    // returns false without trying to connect.
    while (!plazo.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(m_nombre);
        if (socket.waitForConnected(500)) {
            socket.write(kMensaje);
            const bool ok = socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return ok;
        }
        QThread::msleep(100);
    }
    return false;
}

} // namespace zarvo::app
