// Comando «avance»: el análisis de avance al corte (curva S, SPI, simulación del término y
// recomendaciones) como JSON.

#include "cli/comandos.h"
#include "cli/entrada.h"
#include "core/control/avance.h"

using namespace Qt::Literals::StringLiterals;

namespace zarvo::cli {

namespace {

// Entero de 1 a 1.000.000 de la opción, o `defecto` sin ella; nada (con el mensaje escrito)
// si no lo es.
std::optional<int> enteroPositivo(const QCommandLineParser &p, const QString &opcion, int defecto)
{
    if (!p.isSet(opcion))
        return defecto;
    bool ok = false;
    const int n = p.value(opcion).toInt(&ok);
    if (!ok || n < 1 || n > 1'000'000) {
        fallar(u"--%1 debe ser un número entero entre 1 y 1000000."_s.arg(opcion));
        return std::nullopt;
    }
    return n;
}

} // namespace

int comandoAvance(const QStringList &args)
{
    QCommandLineParser p;
    agregarArchivo(p);
    p.addOption(opcionAhora(u"Instante del corte cuando el proyecto no guarda uno."_s));
    p.addOption({u"muestras"_s, u"Tramos de la curva S (24)."_s, u"N"_s});
    p.addOption({u"escenarios"_s, u"Escenarios de la simulación (3000)."_s, u"N"_s});
    if (const auto fin = analizarArgumentos(p, "avance", args, 1, 1))
        return *fin;
    const auto ahora = leerAhora(p);
    if (!ahora)
        return 2;
    control::OpcionesAvance op;
    for (auto [opcion, valor] :
         {std::pair{u"muestras"_s, &op.muestras}, std::pair{u"escenarios"_s, &op.escenarios}}) {
        const auto n = enteroPositivo(p, opcion, *valor);
        if (!n)
            return 2;
        *valor = *n;
    }
    const auto doc = leerPresupuesto(p.positionalArguments().constFirst(), Redaccion::Control);
    if (!doc)
        return 2;
    const control::ControlObra c = control::normalizarControl(*doc);
    const QDateTime corte = control::fechaDeCorte(c, *ahora);
    escribirSalida(jsonBonito(control::aJson(control::analizarAvance(*doc, c, corte, op))));
    return 0;
}

} // namespace zarvo::cli
