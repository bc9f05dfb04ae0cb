// Comandos del presupuesto: el proyecto de ejemplo y el cálculo de un documento.

#include "cli/comandos.h"
#include "cli/entrada.h"
#include "core/budget/numeracion.h"
#include "core/budget/totales.h"
#include "core/comun/formato.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::cli {

// Holds two commands that print budget data to standard output. One writes the example project as
// document text, in the form the other commands read. The other loads a document, numbers its
// lines, computes its totals and joins the results in one JSON object, with any corrections made
// while loading added as notes.
int comandoEjemplo(const QStringList &args)
{
    QCommandLineParser p;
    if (const auto fin = analizarArgumentos(p, "ejemplo", args, 0, 0))
        return *fin;
    escribirSalida(budget::presupuestoATexto(budget::presupuestoEjemplo(), false));
    return 0;
}

int comandoCalcular(const QStringList &args)
{
    QCommandLineParser p;
    agregarArchivo(p);
    if (const auto fin = analizarArgumentos(p, "calcular", args, 1, 1))
        return *fin;
    budget::AvisosLectura avisos;
    const auto leido
        = leerPresupuesto(p.positionalArguments().constFirst(), Redaccion::Calculo, &avisos);
    if (!leido)
        return 2;
    const budget::Presupuesto &doc = *leido;
    const budget::ResultadoNumeracion num = budget::numerarLineas(doc);
    const budget::TotalesPresupuesto t = budget::calcularTotales(doc);

    QJsonObject codigos, subtotales;
    // The numbering results are lists parallel to doc.lineas, so the position links them. The
    // output is keyed by line id instead, which lets a reader match codes without knowing the
    // order.
    for (qsizetype i = 0; i < doc.lineas.size(); ++i) {
        const auto &l = doc.lineas.at(i);
        codigos.insert(l.id, num.codigo(i));
        // Only headings get an entry: the id of any other line is absent from subtotales, not
        // present with a zero.
        if (l.esEncabezado())
            subtotales.insert(l.id, num.subtotales.at(i));
    }
    // One table feeds both objects below, so totales and textos carry the same six keys, one with
    // the number and the other with its formatted text.
    const std::pair<QLatin1StringView, double> campos[]
        = {{"cd"_L1, t.cd},     {"gg"_L1, t.gg},   {"ut"_L1, t.ut},
           {"neto"_L1, t.neto}, {"iva"_L1, t.iva}, {"total"_L1, t.total}};
    QJsonObject totales, textos;
    for (const auto &[clave, valor] : campos) {
        totales.insert(clave, valor);
        textos.insert(clave, comun::formatearMonto(valor));
    }
    QJsonObject salida;
    salida.insert("codigos"_L1, codigos);
    salida.insert("subtotales"_L1, subtotales);
    salida.insert("totales"_L1, totales);
    salida.insert("factorIntegrado"_L1, budget::factorIntegrado(t));
    salida.insert("textos"_L1, textos);
    // Lo que la lectura corrigió (ids repetidos, números acotados): el resultado es de
    // ese documento corregido, y quien lo lee debe saberlo.
    if (!avisos.isEmpty())
        salida.insert("notas"_L1, QJsonArray::fromStringList(avisos));
    escribirSalida(jsonBonito(salida));
    return 0;
}

} // namespace zarvo::cli
