// zarvo-cli: trabajo por lotes y guiones desde la línea de comandos.

#include "cli/comandos.h"
#include "core/host/aplicacion.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#ifdef ZARVO_CLI_DOCUMENTOS
#include <QGuiApplication>
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#ifndef _WIN32
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#endif

using namespace Qt::Literals::StringLiterals;

namespace {

// El comando es el primer argumento que no es una opción.
const zarvo::cli::Comando *comandoDeArgv(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] != '-')
            return zarvo::cli::buscarComando(QString::fromLocal8Bit(argv[i]));
    return nullptr;
}

// Pasa la línea de comandos entera a zarvo-cli-documentos, en la misma carpeta: el mismo
// proceso, con la misma entrada y la misma salida.
int ejecutarDocumentos(char *argv[])
{
    const QString programa = QCoreApplication::applicationDirPath() + u"/zarvo-cli-documentos"_s;
#ifdef _WIN32
    Q_UNUSED(argv);
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.setInputChannelMode(QProcess::ForwardedInputChannel);
    p.start(programa + u".exe"_s, QCoreApplication::arguments().mid(1));
    if (p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit)
        return p.exitCode();
#else
    ::execv(QFile::encodeName(programa).constData(), argv);
#endif
    zarvo::cli::fallar(u"No se pudo ejecutar %1, que escribe los documentos: revise la "
                       "instalación del programa."_s.arg(programa));
    return 1;
}

// Una salida que no se pudo escribir (disco lleno, archivo de solo lectura) no es un éxito.
int conSalidaEscrita(int codigo)
{
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return codigo;
    const int e = errno;
    zarvo::cli::fallar(u"No se pudo escribir la salida del comando: %1"_s.arg(
        QString::fromLocal8Bit(std::strerror(e))));
    return codigo == 0 ? 1 : codigo;
}

} // namespace

int main(int argc, char *argv[])
{
    // Solo los comandos que dibujan documentos necesitan fuentes, que da una aplicación
    // gráfica (sin pantalla, para que funcione en un servidor); los demás arrancan con la
    // aplicación mínima, y zarvo-cli ni siquiera carga Qt Gui.
    const zarvo::cli::Comando *elegido = comandoDeArgv(argc, argv);
#ifdef __GLIBC__
    // Un proceso corto: la memoria liberada se reutiliza en vez de devolverla al sistema y
    // volver a pedirla (cada página nueva cuesta una falta de página; con un documento de
    // 5.000 líneas eran una cuarta parte del CPU de exportar).
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    mallopt(M_TOP_PAD, 64 << 20);
#endif
#ifdef ZARVO_CLI_DOCUMENTOS
    const bool grafico = elegido && elegido->grafico;
    if (grafico && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> app
        = grafico ? std::make_unique<QGuiApplication>(argc, argv)
                  : std::make_unique<QCoreApplication>(argc, argv);
#else
    const auto app = std::make_unique<QCoreApplication>(argc, argv);
#endif
    QCoreApplication::setApplicationName(zarvo::host::nombreProducto());
    QCoreApplication::setApplicationVersion(zarvo::host::versionAplicacion());
    if (elegido && !elegido->ejecutar)
        return ejecutarDocumentos(argv);
    zarvo::cli::instalarTraduccionOpciones();

    // Opciones generales antes del comando; todo lo que sigue al comando es suyo.
    QCommandLineParser parser;
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption ayuda({u"h"_s, u"help"_s}, u"Muestra esta ayuda."_s);
    const QCommandLineOption version(u"version"_s, u"Muestra la versión."_s);
    parser.addOptions({ayuda, version});
    parser.addPositionalArgument(u"comando"_s, u"El comando a ejecutar."_s);
    if (!parser.parse(QCoreApplication::arguments()))
        return zarvo::cli::fallar(parser.errorText() + u" Use zarvo-cli --help."_s);
    QStringList args = parser.positionalArguments();
    if (parser.isSet(version)) {
        zarvo::cli::escribirSalida(zarvo::host::versionAplicacion().toUtf8() + '\n');
        return conSalidaEscrita(0);
    }
    if (parser.isSet(ayuda) || args.isEmpty()) {
        zarvo::cli::escribirSalida(zarvo::cli::ayudaGeneral().toUtf8());
        return conSalidaEscrita(args.isEmpty() && !parser.isSet(ayuda) ? 2 : 0);
    }
    const QString nombre = args.takeFirst();
    if (nombre == u"ayuda") {
        // «zarvo-cli ayuda COMANDO» equivale a «zarvo-cli COMANDO --help».
        const auto *c = args.isEmpty() ? nullptr : zarvo::cli::buscarComando(args.first());
        if (c && !c->ejecutar)
            return ejecutarDocumentos(argv);
        if (c)
            return conSalidaEscrita(c->ejecutar({u"--help"_s}));
        zarvo::cli::escribirSalida(zarvo::cli::ayudaGeneral().toUtf8());
        return conSalidaEscrita(0);
    }
    if (const auto *c = zarvo::cli::buscarComando(nombre))
        return conSalidaEscrita(c->ejecutar(args));
    return zarvo::cli::fallar(u"Comando desconocido: «%1». Use zarvo-cli --help."_s.arg(nombre));
}
