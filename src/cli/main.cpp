// zarvo-cli: trabajo por lotes y guiones desde la línea de comandos.

#include "comandos.h"
#include "host/aplicacion.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <memory>

namespace {

QString textoAyuda()
{
    using namespace zarvo;
    QString t = host::descripcionPaquete() + u'\n' + u"Versión " + host::versionAplicacion()
                + u"\n\nUso: zarvo-cli COMANDO [argumentos]\n\nComandos:\n";
    for (const auto &c : cli::comandos())
        t += u"  " + QString::fromUtf8(c.uso).leftJustified(40) + u' '
             + QString::fromUtf8(c.ayuda) + u'\n';
    t += u"\nOpciones:\n  --help, -h    Muestra esta ayuda\n  --version     Muestra la versión\n";
    return t;
}

} // namespace

int main(int argc, char *argv[])
{
    // Los comandos que dibujan documentos necesitan fuentes, que solo da una aplicación
    // gráfica; se crea sin pantalla para que funcione también en un servidor.
    bool grafico = false;
    for (const auto &c : zarvo::cli::comandos())
        if (argc > 1 && c.grafico && qstrcmp(argv[1], c.nombre) == 0)
            grafico = true;
    if (grafico && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> app =
        grafico ? std::make_unique<QGuiApplication>(argc, argv)
                : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(zarvo::host::nombreProducto());
    QCoreApplication::setApplicationVersion(zarvo::host::versionAplicacion());

    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    if (args.isEmpty() || args.first() == u"--help" || args.first() == u"-h"
        || args.first() == u"ayuda") {
        zarvo::cli::escribirSalida(textoAyuda().toUtf8());
        return args.isEmpty() ? 2 : 0;
    }
    if (args.first() == u"--version") {
        zarvo::cli::escribirSalida(zarvo::host::versionAplicacion().toUtf8() + '\n');
        return 0;
    }
    const QString nombre = args.takeFirst();
    for (const auto &c : zarvo::cli::comandos())
        if (nombre == QString::fromUtf8(c.nombre))
            return c.ejecutar(args);
    return zarvo::cli::fallar(QStringLiteral("Comando desconocido: «%1». Use zarvo-cli --help.")
                                  .arg(nombre));
}
