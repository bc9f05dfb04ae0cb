// Comando «eett»: qué partidas tienen especificaciones técnicas, con la misma búsqueda sin
// acentos de la vista.

#include "cli/comandos.h"
#include "cli/entrada.h"
#include "core/budget/numeracion.h"
#include "core/quantities/eett.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::cli {

// Loads a budget and prints one JSON object with the lines the specifications search returns for
// the --buscar text, plus two counts. The numbering and the search index are both built from the
// same loaded document, so a position returned by the index finds both the line and its code. A
// bad command line or a document that can't be read ends the command before that.
int comandoEett(const QStringList &args)
{
    QCommandLineParser p;
    agregarArchivo(p);
    p.addOption(
        {u"buscar"_s, u"Solo las partidas cuya descripción contiene el texto"_s, u"TEXTO"_s});
    if (const auto fin = analizarArgumentos(p, "eett", args, 1, 1))
        return *fin;
    const auto doc = leerPresupuesto(p.positionalArguments().constFirst(), Redaccion::Registros);
    if (!doc)
        return 2;
    const budget::ResultadoNumeracion num = budget::numerarLineas(*doc);
    const quantities::IndiceBusquedaEett indice(*doc);
    int conEett = 0;
    // The ternary takes the whole && expression as its condition. The count runs over the whole
    // document, so --buscar does not change it.
    for (const budget::LineaPresupuesto &l : doc->lineas)
        conEett += l.esPartida() && quantities::tieneEett(l.eett) ? 1 : 0;
    QJsonArray filas;
    for (qsizetype i : indice.buscar(p.value(u"buscar"_s))) {
        const budget::LineaPresupuesto &l = doc->lineas.at(i);
        filas.append(QJsonObject{{"id"_L1, l.id},
                                 {"codigo"_L1, num.codigo(i)},
                                 {"descripcion"_L1, l.descripcion},
                                 {"unidad"_L1, l.unidad},
                                 {"tieneEett"_L1, quantities::tieneEett(l.eett)}});
    }
    escribirSalida(jsonBonito(
        {{"conEett"_L1, conEett}, {"partidas"_L1, int(indice.partidas())}, {"filas"_L1, filas}}));
    return 0;
}

} // namespace zarvo::cli
