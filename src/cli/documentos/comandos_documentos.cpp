// Comando exportar: escribe el mismo documento que escribiría el programa.

#include "cli/comandos.h"
#include "cli/comandos_calidad_comun.h"
#include "core/budget/presupuesto.h"
#include "core/comun/formato.h"
#include "core/host/comandos_host.h"
#include "documents/reportes.h"

#include <QFileInfo>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::cli {

namespace {

const QString kUsoExportar = u"Uso: zarvo-cli exportar ARCHIVO.json --reporte TIPO "
                             "--formato pdf|excel [--fecha TEXTO] [--ahora ISO] [-o SALIDA]"_s;

QString tiposConocidos()
{
    QStringList claves;
    for (const documents::TipoReporte t : documents::kTiposReporte)
        claves << documents::claveReporte(t);
    return claves.join(u", "_s);
}

} // namespace

int comandoExportar(const QStringList &args)
{
    QCommandLineParser p;
    const QCommandLineOption opcionReporte(
        u"reporte"_s, u"Documento a escribir: "_s + tiposConocidos() + u'.', u"TIPO"_s);
    const QCommandLineOption opcionFormato(u"formato"_s, u"pdf o excel."_s, u"FORMATO"_s);
    const QCommandLineOption opcionFecha(
        u"fecha"_s, u"Fecha impresa en el documento y en el nombre (por omisión hoy)."_s,
        u"TEXTO"_s);
    const QCommandLineOption opcionAhora(
        u"ahora"_s,
        u"Instante actual de los informes de control: fija el corte cuando el proyecto no "
        "guarda uno, y la simulación (yyyy-MM-dd o ISO 8601)."_s,
        u"ISO"_s);
    const QCommandLineOption opcionSalida(
        {u"o"_s, u"salida"_s}, u"Archivo a escribir (por omisión el nombre del documento)."_s,
        u"SALIDA"_s);
    p.addOptions({opcionReporte, opcionFormato, opcionFecha, opcionAhora, opcionSalida});
    p.addPositionalArgument(u"ARCHIVO"_s, u"Presupuesto en JSON."_s, u"ARCHIVO.json"_s);
    if (const auto fin = analizarArgumentos(p, "exportar", args, 1, 1))
        return *fin;
    const QString archivo = p.positionalArguments().constFirst();
    const QString reporte = p.value(opcionReporte), formato = p.value(opcionFormato),
                  salida = p.value(opcionSalida);
    const QString fecha = p.isSet(opcionFecha) ? p.value(opcionFecha) : comun::fechaHoy();
    if (reporte.isEmpty() || formato.isEmpty())
        return fallar(kUsoExportar + u" Faltan --reporte o --formato."_s);
    const auto tipo = documents::tipoReporteDesde(reporte);
    if (!tipo)
        return fallar(u"Reporte desconocido: «%1». Tipos: %2."_s.arg(reporte, tiposConocidos()));
    if (formato != "pdf"_L1 && formato != "excel"_L1)
        return fallar(u"Formato desconocido: «%1». Use pdf o excel."_s.arg(formato));

    const auto ahora = leerAhoraCli(p.value(opcionAhora));
    if (!ahora)
        return 2;

    const auto texto = host::leer_texto_utf8(QFileInfo(archivo).absoluteFilePath());
    if (!texto)
        return fallar(u"No se pudo leer el archivo %1. %2"_s.arg(
            archivo, host::explicarError(texto.error())));
    // El lector directo a los registros, el mismo del almacén y de «calcular».
    const auto leido = budget::presupuestoDesdeTexto(*texto);
    if (!leido)
        return fallar(u"El archivo %1 no contiene un presupuesto en JSON."_s.arg(archivo));
    const budget::Presupuesto &doc = *leido;

    const auto generado = documents::construirReporte(
        doc, *tipo, documents::formatoReporteDesde(formato), fecha, *ahora);
    if (!generado) {
        fallar(generado.error());
        return 1;
    }
    const QString destino = salida.isEmpty() ? generado->nombre : salida;
    if (const auto escrito
        = host::escribir_archivo(QFileInfo(destino).absoluteFilePath(), generado->bytes);
        !escrito) {
        fallar(u"No se pudo escribir %1. %2"_s.arg(destino, host::explicarError(escrito.error())));
        return 1;
    }
    escribirSalida(destino.toUtf8() + '\n');
    // Lo que cambió al escribir (textos cortados) se avisa sin dar la exportación por fallida.
    for (const QString &a : generado->avisos)
        fallar(u"Aviso: "_s + a);
    return 0;
}

} // namespace zarvo::cli
