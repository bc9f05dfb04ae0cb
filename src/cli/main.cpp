// zarvo-cli: trabajo por lotes y guiones desde la línea de comandos.

#include "comandos.h"
#include "host/aplicacion.h"

#include <QCoreApplication>

#include <cstdio>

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
    QCoreApplication app(argc, argv);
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
