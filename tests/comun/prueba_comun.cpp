/*
 * Redirects the program's data folder to a temporary one and runs the command-line program as a
 * child process, collecting its exit code and output. The redirection changes the environment of
 * the test process itself, so a DatosTemporales must exist before a run starts: correrCli lets the
 * child inherit that environment, and correrAislado copies it before adding ZARVO_CLI. Both calls
 * block until the child ends or the wait expires.
 */
#include "tests/comun/prueba_comun.h"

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
    // An empty saved value counts as not set, so the variable is removed instead of being left
    // behind empty.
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

std::optional<SalidaCli> correrAislado(const QString &guion, const QStringList &args, int esperaMs)
{
    const QStringList aislar{QStringLiteral("--user"), QStringLiteral("--map-root-user"),
                             QStringLiteral("--mount")};
    // Tries a tmpfs mount in throwaway namespaces first, so that a system that forbids it yields
    // nullopt and is not mistaken for a failing script.
    QProcess prueba;
    prueba.start(QStringLiteral("unshare"),
                 aislar
                     + QStringList{QStringLiteral("sh"), QStringLiteral("-c"),
                                   QStringLiteral("mount -t tmpfs tmpfs /mnt")});
    if (!prueba.waitForFinished(10000) || prueba.exitStatus() != QProcess::NormalExit
        || prueba.exitCode() != 0)
        return std::nullopt;
    QProcess p;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("ZARVO_CLI"), rutaEjecutable(QStringLiteral("cli/zarvo-cli")));
    p.setProcessEnvironment(entorno);
    // With sh -c, the word after the script becomes $0; the extra "sh" fills that place so that
    // args start at $1.
    p.start(QStringLiteral("unshare"), aislar
                                           + QStringList{QStringLiteral("sh"), QStringLiteral("-c"),
                                                         guion, QStringLiteral("sh")}
                                           + args);
    p.waitForFinished(esperaMs);
    return SalidaCli{p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                     p.readAllStandardOutput(), p.readAllStandardError()};
}

} // namespace zarvo::pruebas
