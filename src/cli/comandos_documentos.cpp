// Comando exportar: escribe el mismo documento que escribiría el programa.

#include "budget/formato.h"
#include "budget/presupuesto.h"
#include "comandos.h"
#include "documents/reportes.h"
#include "host/comandos_host.h"

#include <QFileInfo>
#include <QJsonDocument>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::cli {

namespace {

// The bracketed options have defaults: today's date for --fecha and the generated name for -o.
const QString kUsoExportar = u"Uso: zarvo-cli exportar ARCHIVO.json --reporte TIPO "
                             "--formato pdf|excel [--fecha TEXTO] [-o SALIDA]"_s;

// Built from the same table of types, so the error message follows it when a type is added.
QString tiposConocidos()
{
    QStringList claves;
    for (const documents::TipoReporte t : documents::kTiposReporte)
        claves << documents::claveReporte(t);
    return claves.join(u", "_s);
}

} // namespace

// Reads the arguments by hand and checks them all before touching the file. Bad arguments and
// unreadable input return the code of fallar; a failure to generate or write returns 1.
int comandoExportar(const QStringList &args)
{
    QString archivo, reporte, formato, salida;
    // Set before the loop so that --fecha can replace it; the text is passed on to the report
    // without being checked here.
    QString fecha = budget::fechaHoy();
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        const bool conValor
            = a == "--reporte"_L1 || a == "--formato"_L1 || a == "--fecha"_L1 || a == "-o"_L1;
        if (conValor) {
            if (i + 1 >= args.size())
                return fallar(u"Falta el valor de %1.\n"_s.arg(a) + kUsoExportar);
            // Advancing i here consumes the value, so the loop does not take it for an argument.
            // It is accepted as it comes, even if it starts with a dash, and a repeated option
            // keeps its last value.
            const QString &valor = args[++i];
            if (a == "--reporte"_L1)
                reporte = valor;
            else if (a == "--formato"_L1)
                formato = valor;
            else if (a == "--fecha"_L1)
                fecha = valor;
            else
                salida = valor;
        } else if (a.startsWith(u'-') || !archivo.isEmpty()) {
            // Rejects unknown options and a second file. A lone "-" also starts with a dash, so
            // this command does not read standard input.
            return fallar(u"Argumento no reconocido: «%1».\n"_s.arg(a) + kUsoExportar);
        } else {
            archivo = a;
        }
    }
    // An option given with an empty value counts as missing.
    if (archivo.isEmpty() || reporte.isEmpty() || formato.isEmpty())
        return fallar(kUsoExportar);
    const auto tipo = documents::tipoReporteDesde(reporte);
    if (!tipo)
        return fallar(u"Reporte desconocido: «%1». Tipos: %2."_s.arg(reporte, tiposConocidos()));
    // Only these two words reach formatoReporteDesde further down.
    if (formato != "pdf"_L1 && formato != "excel"_L1)
        return fallar(u"Formato desconocido: «%1». Use pdf o excel."_s.arg(formato));

    const auto texto = host::read_text_file(QFileInfo(archivo).absoluteFilePath());
    if (!texto)
        return fallar(u"No se pudo leer el archivo %1: %2"_s.arg(archivo, texto.error()));
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(texto->toUtf8(), &error);
    // Broken syntax and a valid document that is not an object, such as "[]", share one message.
    if (error.error != QJsonParseError::NoError || !json.isObject())
        return fallar(u"El archivo %1 no contiene un presupuesto en JSON."_s.arg(archivo));
    const budget::Presupuesto doc = budget::Presupuesto::desdeJson(json.object());

    const auto generado
        = documents::construirReporte(doc, *tipo, documents::formatoReporteDesde(formato), fecha);
    if (!generado) {
        fallar(generado.error());
        return 1;
    }
    // Without -o the report's own name is used, which places the file in the working directory.
    const QString destino = salida.isEmpty() ? generado->nombre : salida;
    if (const auto escrito
        = host::escribir_archivo(QFileInfo(destino).absoluteFilePath(), generado->bytes);
        !escrito) {
        fallar(u"No se pudo escribir %1: %2"_s.arg(destino, escrito.error()));
        return 1;
    }
    // Prints the destination only after a successful write, so a script can take that line as the
    // resulting path.
    escribirSalida(destino.toUtf8() + '\n');
    // Lo que cambió al escribir (textos cortados) se avisa sin dar la exportación por fallida.
    for (const QString &a : generado->avisos)
        fallar(u"Aviso: "_s + a);
    return 0;
}

} // namespace zarvo::cli
