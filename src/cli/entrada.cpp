/*
 * Reads the input shared by the commands and writes their files, reporting failures in one place.
 * A budget goes from a file or standard input to a text, and from there to
 * budget::presupuestoDesdeTexto; Redaccion changes only the wording of the errors. An instant goes
 * from the --ahora option through leerAhora to instanteDesdeTexto. On failure the functions that
 * read or write have already sent the message through fallar, so the caller just returns its code
 * and must not report it again.
 */
#include "cli/entrada.h"

#include "cli/comandos.h"
#include "core/comun/fechas.h"
#include "core/host/comandos_host.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::cli {

namespace {

QString mensajeLectura(Redaccion r, const QString &archivo, const QString &error)
{
    // These two wordings show the raw error after a colon; the others pass it through
    // host::explicarError and put it in a sentence of its own.
    if (r == Redaccion::Control || r == Redaccion::Registros)
        return u"No se pudo leer el archivo %1: %2"_s.arg(archivo, error);
    return u"No se pudo leer el archivo %1. %2"_s.arg(archivo, host::explicarError(error));
}

// El texto no es un presupuesto: no es JSON (`e` dice dónde falla) o no es un objeto.
QString mensajeContenido(Redaccion r, const QString &archivo, const QJsonParseError &e)
{
    // True when the parser found a syntax error, in spite of the name. False means that the text
    // is valid JSON but not a budget, for example a list such as [].
    const bool json = e.error != QJsonParseError::NoError;
    // There is no default on purpose of the cases: a new Redaccion value needs its own here, or it
    // falls to the empty message at the end.
    switch (r) {
    case Redaccion::Control:
    case Redaccion::Calculo:
        if (!json)
            return u"El archivo %1 no contiene un presupuesto (se esperaba un objeto JSON)."_s.arg(
                archivo);
        if (r == Redaccion::Control)
            return u"El archivo %1 no es JSON válido: %2"_s.arg(archivo, e.errorString());
        return u"El archivo %1 no es JSON válido (%2, posición %3)."_s.arg(
            archivo, e.errorString(), QString::number(e.offset));
    case Redaccion::Registros:
    case Redaccion::Exportar:
        return u"El archivo %1 no contiene un presupuesto en JSON."_s.arg(archivo);
    case Redaccion::Guardar:
        if (!json)
            return u"La entrada no contiene un presupuesto (se esperaba un objeto JSON)."_s;
        return u"La entrada no es JSON válido: revise que sea un presupuesto guardado por el "
               "programa o por zarvo-cli. (Detalle: %1, en el carácter %2)"_s.arg(
                   e.errorString(), QString::number(e.offset));
    }
    return {};
}

} // namespace

std::optional<budget::Presupuesto> leerPresupuesto(const QString &archivo, Redaccion redaccion,
                                                   budget::AvisosLectura *avisos)
{
    QByteArray texto;
    if (archivo == "-"_L1) {
        QFile entrada;
        // QFile doesn't take ownership of stdin when opened this way, so the stream stays open
        // after entrada is destroyed.
        if (!entrada.open(stdin, QIODevice::ReadOnly)) {
            fallar(u"No se pudo leer la entrada estándar: "_s + entrada.errorString());
            return std::nullopt;
        }
        texto = entrada.readAll();
    } else {
        // The file is opened by its absolute path, but the error names it as the user typed it.
        auto leido = host::leer_texto_utf8(QFileInfo(archivo).absoluteFilePath());
        if (!leido) {
            fallar(mensajeLectura(redaccion, archivo, leido.error()));
            return std::nullopt;
        }
        texto = std::move(*leido);
    }
    if (auto doc = budget::presupuestoDesdeTexto(texto, avisos))
        return doc;
    // Solo al fallar: el lector completo dice dónde.
    QJsonParseError error{};
    // The parsed document is discarded; only error matters. It stays at NoError when the syntax is
    // right, and mensajeContenido uses that to choose its text.
    QJsonDocument::fromJson(texto, &error);
    fallar(mensajeContenido(redaccion, archivo, error));
    return std::nullopt;
}

// Call it before parsing. Where a command has another positional, as documento does, the order of
// these calls must match the indexes it reads later.
void agregarArchivo(QCommandLineParser &p)
{
    p.addPositionalArgument(u"ARCHIVO"_s, u"Presupuesto en JSON (o - para la entrada estándar)."_s,
                            u"ARCHIVO.json"_s);
}

// leerAhora looks the option up by the name "ahora", so both must keep the same name and a command
// must add this option before calling it.
QCommandLineOption opcionAhora(const QString &para)
{
    return {u"ahora"_s,
            para
                + u" yyyy-MM-dd es la medianoche local de ese día; con hora, el instante ISO "
                  "8601 (2026-03-15T10:00, con segundos, milisegundos o desfase si se quiere). "
                  "Sin la opción, la hora del reloj."_s,
            u"ISO"_s};
}

std::optional<QDateTime> instanteDesdeTexto(const QString &texto)
{
    // A missing option and one given with empty text both arrive here as an empty string and mean
    // the current time.
    if (texto.isEmpty())
        return QDateTime::currentDateTime();
    // Medianoche local por el día: un día sin medianoche (cambio de hora) empieza a la 1:00.
    if (const auto dia = comun::leerFecha(texto))
        return dia;
    const QDateTime t = QDateTime::fromString(texto, Qt::ISODateWithMs);
    return t.isValid() ? std::optional(t) : std::nullopt;
}

std::optional<QDateTime> leerAhora(const QCommandLineParser &p)
{
    const QString texto = p.value(u"ahora"_s);
    const auto t = instanteDesdeTexto(texto);
    if (!t)
        fallar(u"--ahora no es una fecha válida: «%1» (use yyyy-MM-dd o ISO 8601)."_s.arg(texto));
    return t;
}

bool escribirArchivo(const QString &destino, const QByteArray &bytes, bool explicar)
{
    // The host call gets an absolute path, resolved against the current folder; the messages keep
    // destino as given.
    const auto escrito = host::escribir_archivo(QFileInfo(destino).absoluteFilePath(), bytes);
    if (escrito)
        return true;
    fallar(explicar
               ? u"No se pudo escribir %1. %2"_s.arg(destino, host::explicarError(escrito.error()))
               : u"No se pudo escribir %1: %2"_s.arg(destino, escrito.error()));
    return false;
}

} // namespace zarvo::cli
