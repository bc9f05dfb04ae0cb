// Comando precios-a-planilla: escribe los precios del presupuesto en una copia de la planilla
// del mandante de la que se importaron las líneas.

#include "cli/comandos.h"
#include "cli/entrada.h"
#include "core/budget/importacion/hojas.h"
#include "core/budget/importacion/lector_aparte.h"
#include "core/budget/importacion/precios_planilla.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::cli {

// Takes a budget and the client's original sheet, and writes a new workbook with the prices filled
// in. The options and paths are checked first, then the budget and the sheet's bytes are read, and
// the separate reader turns those bytes into cells. Bytes, cells and budget go together to
// devolverPrecios, whose result carries both the new workbook and the report. The report is
// printed only after the copy has been written.
int comandoPreciosAPlanilla(const QStringList &args)
{
    QCommandLineParser p;
    const QCommandLineOption opcionSalida(u"o"_s, u"Copia que se escribe (nunca el original)."_s,
                                          u"SALIDA.xlsx"_s);
    const QCommandLineOption opcionPrecio(
        u"precio"_s, u"Precio que se escribe: directo o integrado (por omisión integrado)."_s,
        u"directo|integrado"_s, u"integrado"_s);
    p.addOptions({opcionSalida, opcionPrecio});
    p.addPositionalArgument(u"ARCHIVO"_s, u"Presupuesto en JSON, importado de la planilla."_s,
                            u"ARCHIVO.json"_s);
    p.addPositionalArgument(u"ORIGINAL"_s, u"Planilla del mandante (.xlsx)."_s, u"ORIGINAL.xlsx"_s);
    if (const auto fin = analizarArgumentos(p, "precios-a-planilla", args, 2, 2))
        return *fin;
    const QString archivo = p.positionalArguments().at(0);
    const QString original = p.positionalArguments().at(1);
    const QString precio = p.value(opcionPrecio);
    // The comparison is exact, so «Integrado» with a capital is refused. Leaving the option out
    // gives «integrado», which passes.
    if (precio != "directo"_L1 && precio != "integrado"_L1)
        return fallar(u"--precio espera «directo» o «integrado»."_s);
    if (!p.isSet(opcionSalida))
        return fallar(u"Falta -o SALIDA.xlsx: la copia con los precios nunca reemplaza al "
                      "original."_s);
    const QFileInfo infoSalida(p.value(opcionSalida));
    const QFileInfo infoOriginal(original);
    // Two tests are needed. The absolute paths catch the same name written in two ways, such as a
    // relative and a full path; the canonical ones also follow symbolic links. canonicalFilePath
    // is empty for a file that does not exist, so without exists() two missing files would look
    // like the same one.
    if (infoSalida.absoluteFilePath() == infoOriginal.absoluteFilePath()
        || (infoSalida.exists()
            && infoSalida.canonicalFilePath() == infoOriginal.canonicalFilePath()))
        return fallar(u"La salida no puede ser el original: elija otro nombre para la copia."_s);

    // El lector de planillas arranca mientras se leen el presupuesto y la planilla.
    budget::LectorAnticipado lector;
    const auto doc = leerPresupuesto(archivo, Redaccion::Calculo);
    if (!doc)
        return 2;

    const auto bytes = budget::leerArchivoPlanilla(original);
    if (!bytes)
        return fallar(bytes.error());
    // The opening bytes are checked as well as the extension, so renaming such a file to .xlsx
    // does not get it past this point.
    if (original.endsWith(".xls"_L1, Qt::CaseInsensitive) || bytes->startsWith("\xD0\xCF\x11\xE0"))
        return fallar(budget::mensajeXlsNoSeEscribe());
    // Las celdas se leen en el lector aparte, como al importar.
    const auto hojas = lector.leer(*bytes);
    if (!hojas)
        return fallar(budget::mensajeArchivoIlegible() + u'\n' + hojas.error());
    const auto r = budget::devolverPrecios(*bytes, *hojas, *doc, precio == "integrado"_L1);
    if (!r)
        return fallar(r.error());
    if (!escribirArchivo(infoSalida.filePath(), r->libro))
        return 1;
    escribirSalida(jsonBonito(r->aJson()));
    return 0;
}

} // namespace zarvo::cli
