#include "comun/prueba_comun.h"

#include <QDir>
#include <QProcess>

namespace zarvo::pruebas {

DatosTemporales::DatosTemporales()
    : m_anterior(qgetenv("ZARVO_DATOS"))
{
    qputenv("ZARVO_DATOS", m_dir.path().toUtf8());
}

DatosTemporales::~DatosTemporales()
{
    if (m_anterior.isEmpty())
        qunsetenv("ZARVO_DATOS");
    else
        qputenv("ZARVO_DATOS", m_anterior);
}

SalidaCli correrCli(const QStringList &args, int esperaMs, const QString &carpeta,
                    const std::optional<QByteArray> &entrada)
{
    QProcess p;
    if (!carpeta.isEmpty())
        p.setWorkingDirectory(carpeta);
    p.start(rutaEjecutable(QStringLiteral("cli/zarvo-cli")), args);
    if (entrada) {
        p.waitForStarted();
        p.write(*entrada);
        p.closeWriteChannel();
    }
    p.waitForFinished(esperaMs);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

} // namespace zarvo::pruebas
