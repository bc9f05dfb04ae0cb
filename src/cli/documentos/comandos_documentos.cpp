// Comando exportar: escribe el mismo documento que escribiría el programa.

#include "cli/comandos.h"
#include "cli/entrada.h"
#include "core/comun/formato.h"
#include "documents/reportes.h"

using namespace Qt::Literals::StringLiterals;

namespace zarvo::cli {

namespace {

const QString kUsoExportar = u"Uso: zarvo-cli exportar ARCHIVO.json --reporte TIPO "
                             "--formato pdf|excel [--fecha TEXTO] [--ahora ISO] [-o SALIDA]"_s;

// Both the help of --reporte and the unknown type error use this list. It is built from
// kTiposReporte, so a new type shows up in both without touching this command.
QString tiposConocidos()
{
    QStringList claves;
    for (const documents::TipoReporte t : documents::kTiposReporte)
        claves << documents::claveReporte(t);
    return claves.join(u", "_s);
}

} // namespace

// Checks the options first, then reads the budget, builds the report and writes it. Wrong options
// are thus reported without reading a large file or waiting for standard input.
int comandoExportar(const QStringList &args)
{
    QCommandLineParser p;
    const QCommandLineOption opcionReporte(
        u"reporte"_s, u"Documento a escribir: "_s + tiposConocidos() + u'.', u"TIPO"_s);
    const QCommandLineOption opcionFormato(u"formato"_s, u"pdf o excel."_s, u"FORMATO"_s);
    const QCommandLineOption opcionFecha(
        u"fecha"_s, u"Fecha impresa en el documento y en el nombre (por omisión hoy)."_s,
        u"TEXTO"_s);
    const QCommandLineOption ahoraInformes = opcionAhora(
        u"Instante de los informes de control: fija el corte cuando el proyecto no guarda "
        "uno, y la simulación."_s);
    const QCommandLineOption opcionSalida(
        {u"o"_s, u"salida"_s}, u"Archivo a escribir (por omisión el nombre del documento)."_s,
        u"SALIDA"_s);
    p.addOptions({opcionReporte, opcionFormato, opcionFecha, ahoraInformes, opcionSalida});
    agregarArchivo(p);
    if (const auto fin = analizarArgumentos(p, "exportar", args, 1, 1))
        return *fin;
    const QString archivo = p.positionalArguments().constFirst();
    const QString reporte = p.value(opcionReporte), formato = p.value(opcionFormato),
                  salida = p.value(opcionSalida);
    // Independent of --ahora: the printed date comes from --fecha or today's date, even if --ahora
    // sets another day. A --fecha given with empty text stays empty.
    const QString fecha = p.isSet(opcionFecha) ? p.value(opcionFecha) : comun::fechaHoy();
    if (reporte.isEmpty() || formato.isEmpty())
        return fallar(kUsoExportar + u" Faltan --reporte o --formato."_s);
    const auto tipo = documents::tipoReporteDesde(reporte);
    if (!tipo)
        return fallar(u"Reporte desconocido: «%1». Tipos: %2."_s.arg(reporte, tiposConocidos()));
    // The comparison is exact, so "PDF" is rejected. After this check formatoReporteDesde gets
    // just one of the two known words.
    if (formato != "pdf"_L1 && formato != "excel"_L1)
        return fallar(u"Formato desconocido: «%1». Use pdf o excel."_s.arg(formato));

    const auto ahora = leerAhora(p);
    if (!ahora)
        return 2;
    // With Exportar a file error is passed through host::explicarError, while a content error
    // reads the same as in the Registros commands.
    const auto leido = leerPresupuesto(archivo, Redaccion::Exportar);
    if (!leido)
        return 2;
    const budget::Presupuesto &doc = *leido;

    const auto generado = documents::construirReporte(
        doc, *tipo, documents::formatoReporteDesde(formato), fecha, *ahora);
    // Building can fail after all options were accepted; the builder's own error is shown and
    // nothing is written.
    if (!generado)
        return fallarTrabajo(generado.error());
    // An empty -o counts as not given and falls back to the name chosen by the builder.
    const QString destino = salida.isEmpty() ? generado->nombre : salida;
    if (!escribirArchivo(destino, generado->bytes, true))
        return 1;
    // The path goes to the output before the warnings. Those are sent through fallar with its
    // return value dropped, so the code stays 0.
    escribirSalida(destino.toUtf8() + '\n');
    // Lo que cambió al escribir (textos cortados) se avisa sin dar la exportación por fallida.
    for (const QString &a : generado->avisos)
        fallar(u"Aviso: "_s + a);
    return 0;
}

} // namespace zarvo::cli
