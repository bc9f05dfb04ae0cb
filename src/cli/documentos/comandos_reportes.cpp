// Comando «reportes»: las tarjetas del centro de reportes para un presupuesto, con las que
// esta versión puede construir.

#include "cli/comandos.h"
#include "cli/entrada.h"
#include "documents/catalogo_reportes.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::cli {

// Lists the whole catalogue, including the cards that aren't available. The budget supplies just
// the project name and file: catalogoReportes takes no document, so the cards don't depend on
// which one is opened.
int comandoReportes(const QStringList &args)
{
    QCommandLineParser p;
    agregarArchivo(p);
    if (const auto fin = analizarArgumentos(p, "reportes", args, 1, 1))
        return *fin;
    const auto doc = leerPresupuesto(p.positionalArguments().first(), Redaccion::Registros);
    if (!doc)
        return 2;
    QJsonArray tarjetas;
    for (const documents::TarjetaReporte &t : documents::catalogoReportes()) {
        // "tipo" and "excel" go together: a card without a report type has a null "tipo" and
        // "excel" false. A card with a type gives the key that exportar accepts in --reporte.
        QJsonObject o{
            {"id"_L1, t.id},
            {"seccion"_L1, t.seccion},
            {"titulo"_L1, t.titulo},
            {"descripcion"_L1, t.descripcion},
            {"tipo"_L1, t.tipo ? QJsonValue(documents::claveReporte(*t.tipo)) : QJsonValue()},
            {"excel"_L1, t.tipo.has_value()},
            {"word"_L1, bool(t.word)},
            {"disponible"_L1, t.disponible}};
        // "motivo" exists only in unavailable cards, so readers must look at "disponible" before
        // asking for it.
        if (!t.disponible)
            o.insert("motivo"_L1, t.motivo);
        tarjetas.append(o);
    }
    escribirSalida(jsonBonito(QJsonObject{
        {"proyecto"_L1, QJsonObject{{"nombre"_L1, doc->nombre}, {"archivo"_L1, doc->archivo}}},
        {"secciones"_L1, QJsonArray::fromStringList(documents::seccionesReportes())},
        {"tarjetas"_L1, tarjetas}}));
    return 0;
}

} // namespace zarvo::cli
