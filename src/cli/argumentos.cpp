// Análisis común de opciones de zarvo-cli con QCommandLineParser: cada comando declara sus
// opciones y posicionales y obtiene --help, los errores de uso y el código de salida igual
// que los demás.

#include "cli/comandos.h"
#include "core/host/aplicacion.h"

#include <QCoreApplication>
#include <QHash>
#include <QTranslator>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::cli {

namespace {

// QCommandLineParser escribe sus errores y encabezados en inglés; sin archivos .qm que
// cargar, este traductor da la versión en español de esos pocos textos.
class TraductorOpciones : public QTranslator
{
public:
    using QTranslator::QTranslator;
    QString translate(const char *contexto, const char *fuente, const char *, int) const override
    {
        if (qstrcmp(contexto, "QCommandLineParser") != 0)
            return {};
        static const QHash<QByteArray, QString> tabla{
            {"Unknown option '%1'.", u"Opción desconocida: «%1»."_s},
            {"Unknown options: %1.", u"Opciones desconocidas: %1."_s},
            {"Missing value after '%1'.", u"Falta el valor de «%1»."_s},
            {"Unexpected value after '%1'.", u"«%1» no lleva valor."_s},
            {"Usage: %1", u"Uso: %1"_s},
            {"[options]", u"[opciones]"_s},
            {"Options:", u"Opciones:"_s},
            {"Arguments:", u"Argumentos:"_s},
        };
        return tabla.value(QByteArray(fuente));
    }
    bool isEmpty() const override { return false; }
};

} // namespace

const Comando *buscarComando(const QString &nombre)
{
    for (const Comando &c : comandos())
        if (nombre == QLatin1StringView(c.nombre))
            return &c;
    return nullptr;
}

void instalarTraduccionOpciones()
{
    QCoreApplication::installTranslator(new TraductorOpciones(QCoreApplication::instance()));
}

QString ayudaComando(QCommandLineParser &parser, const Comando &c)
{
    parser.setApplicationDescription(QString::fromUtf8(c.ayuda));
    // La primera línea de helpText() nombra el ejecutable por su ruta y no al comando: se
    // reemplaza por el uso de la tabla.
    const QString texto = parser.helpText();
    const qsizetype salto = texto.indexOf(u'\n');
    return u"Uso: zarvo-cli "_s + QString::fromUtf8(c.uso)
           + (salto < 0 ? u"\n"_s : texto.mid(salto));
}

std::optional<int> analizarArgumentos(QCommandLineParser &parser, const char *comando,
                                      const QStringList &args, qsizetype minimo, qsizetype maximo)
{
    const Comando *c = buscarComando(QString::fromLatin1(comando));
    Q_ASSERT(c);
    const QCommandLineOption ayuda({u"h"_s, u"help"_s}, u"Muestra esta ayuda."_s);
    parser.addOption(ayuda);
    const QString masAyuda = u" Use zarvo-cli %1 --help."_s.arg(QLatin1StringView(comando));
    if (!parser.parse(QStringList{u"zarvo-cli"_s} + args))
        return fallar(parser.errorText() + masAyuda);
    if (parser.isSet(ayuda)) {
        escribirSalida(ayudaComando(parser, *c).toUtf8());
        return 0;
    }
    const qsizetype n = parser.positionalArguments().size();
    if (n < minimo || n > maximo)
        return fallar(u"Uso: zarvo-cli "_s + QString::fromUtf8(c->uso) + u'.' + masAyuda);
    return std::nullopt;
}

QString ayudaGeneral()
{
    QString t = host::descripcionPaquete() + u'\n' + u"Versión " + host::versionAplicacion()
                + u"\n\nUso: zarvo-cli COMANDO [opciones] [argumentos]\n\nComandos:\n";
    for (const auto &c : comandos())
        t += u"  " + QString::fromUtf8(c.uso).leftJustified(40) + u' ' + QString::fromUtf8(c.ayuda)
             + u'\n';
    t += u"\nOpciones:\n  -h, --help    Muestra esta ayuda\n  --version     Muestra la versión\n"
         u"\nCada comando explica sus opciones con zarvo-cli COMANDO --help.\n"_s;
    return t;
}

} // namespace zarvo::cli
