#pragma once
// Claves y firmas hechas con la herramienta minisign real (paquete minisign), para probar la
// verificación contra lo que produce quien publica las actualizaciones.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

namespace zarvo::pruebas {

class Minisign
{
public:
    static bool disponible()
    {
        return !QStandardPaths::findExecutable(QStringLiteral("minisign")).isEmpty();
    }

    // Crea un par de claves sin contraseña con ese nombre dentro de `dir`.
    static bool generar(const QString &dir, const QString &nombre)
    {
        return correr({QStringLiteral("-G"), QStringLiteral("-W"), QStringLiteral("-f"),
                       QStringLiteral("-p"), dir + u'/' + nombre + QStringLiteral(".pub"),
                       QStringLiteral("-s"), dir + u'/' + nombre + QStringLiteral(".key")});
    }

    // Firma `archivo` (prehash por omisión; `legado` usa el formato antiguo) y deja la firma
    // en `archivo`.minisig.
    static bool firmar(const QString &dir, const QString &clave, const QString &archivo,
                       const QString &comentario, bool legado = false)
    {
        QStringList a{QStringLiteral("-S"),
                      QStringLiteral("-s"),
                      dir + u'/' + clave + QStringLiteral(".key"),
                      QStringLiteral("-m"),
                      archivo,
                      QStringLiteral("-x"),
                      archivo + QStringLiteral(".minisig")};
        if (!comentario.isNull())
            a << QStringLiteral("-t") << comentario;
        if (legado)
            a << QStringLiteral("-l");
        return correr(a);
    }

    static QByteArray leer(const QString &ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    static bool correr(const QStringList &args)
    {
        QProcess p;
        p.start(QStringLiteral("minisign"), args);
        p.closeWriteChannel();
        if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit
            || p.exitCode() != 0) {
            qWarning("minisign falló: %s", p.readAllStandardError().constData());
            return false;
        }
        return true;
    }
};

} // namespace zarvo::pruebas
