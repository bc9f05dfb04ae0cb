// Comando «responsabilidades»: los procesos del proyecto con su responsable y estado, el
// resumen y la bitácora, como JSON.

#include "cli/comandos.h"
#include "cli/entrada.h"
#include "core/collab/responsabilidades.h"

#include <QJsonArray>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::cli {

// Builds one JSON entry for each listed process by joining the process list with the assignments
// held in Colab, then adds the counts and the log. Returns 2 when the budget can't be read, with
// the message already written by leerPresupuesto.
int comandoResponsabilidades(const QStringList &args)
{
    QCommandLineParser p;
    agregarArchivo(p);
    // A value in fin is the exit code to end with. Taking the first positional further down relies
    // on this check having passed.
    if (const auto fin = analizarArgumentos(p, "responsabilidades", args, 1, 1))
        return *fin;
    const auto doc = leerPresupuesto(p.positionalArguments().constFirst(), Redaccion::Registros);
    if (!doc)
        return 2;
    const auto procesos = collab::listarProcesos(*doc);
    const auto colab = collab::Colab::desdeDocumento(*doc);
    QJsonArray lista;
    for (const auto &x : procesos) {
        // The process key is the link between both sources: the same x.key that is printed selects
        // the assignment.
        const collab::Asignacion asig = colab.asignacion(x.key);
        lista.append(
            QJsonObject{{"key"_L1, x.key},
                        {"modulo"_L1, x.modulo},
                        {"nombre"_L1, x.nombre},
                        {"responsableId"_L1,
                         asig.responsableId ? QJsonValue(*asig.responsableId) : QJsonValue()},
                        {"responsableNombre"_L1, asig.responsableNombre},
                        {"estado"_L1, asig.estado},
                        {"nota"_L1, asig.nota}});
    }
    // The counts come from the same procesos and colab as the list above, so both parts of the
    // output describe one reading of the document.
    const auto r = collab::resumenResponsabilidades(procesos, colab);
    QJsonArray bitacora;
    for (const auto &e : colab.bitacora)
        bitacora.append(e.aJson());
    escribirSalida(jsonBonito({{"procesos"_L1, lista},
                               {"resumen"_L1, QJsonObject{{"total"_L1, r.total},
                                                          {"asignados"_L1, r.asignados},
                                                          {"pendientes"_L1, r.pendientes},
                                                          {"aprobados"_L1, r.aprobados}}},
                               {"bitacora"_L1, bitacora}}));
    return 0;
}

} // namespace zarvo::cli
