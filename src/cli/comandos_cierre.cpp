// Comando «liquidacion»: la liquidación final de la obra como JSON.

#include "cli/comandos.h"
#include "cli/entrada.h"
#include "core/control/cierre.h"

using namespace Qt::Literals::StringLiterals;

namespace zarvo::cli {

int comandoLiquidacion(const QStringList &args)
{
    QCommandLineParser p;
    agregarArchivo(p);
    // La liquidación no depende de la hora; la opción se acepta como en los demás comandos
    // del control de obra.
    p.addOption(opcionAhora(u"Instante actual (la liquidación no depende de él)."_s));
    if (const auto fin = analizarArgumentos(p, "liquidacion", args, 1, 1))
        return *fin;
    if (!leerAhora(p))
        return 2;
    const auto doc = leerPresupuesto(p.positionalArguments().constFirst(), Redaccion::Control);
    if (!doc)
        return 2;
    const control::LiquidacionFinal l = control::liquidacionFinal(*doc);
    escribirSalida(jsonBonito(
        {{"liquidacion"_L1, control::aJson(l)}, {"atraso"_L1, control::textoAtraso(l)}}));
    return 0;
}

} // namespace zarvo::cli
