// JSON de los resultados del avance, con las claves de sus registros: el mismo texto para
// zarvo-cli, las pruebas y los benchmarks.

#include "core/control/avance.h"

#include <QJsonArray>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::control {

// NaN fails the finite test too, so null means "no finite value" and must not be read as zero.
QJsonValue numeroJson(double x)
{
    return std::isfinite(x) ? QJsonValue(x) : QJsonValue(QJsonValue::Null);
}

// An empty optional and an invalid date both give null. The second check matters because plain
// QDateTime fields, such as the cut-off or p10, convert to an optional that holds a value even
// when the date was never set.
QJsonValue instanteJson(const std::optional<QDateTime> &t)
{
    if (!t || !t->isValid())
        return QJsonValue::Null;
    // Qt's ISO format leaves the offset out of a local time. Converting to a fixed offset equal to
    // its own keeps the instant and the clock reading, and makes the offset appear in the text.
    return t->toOffsetFromUtc(t->offsetFromUtc()).toString(Qt::ISODateWithMs);
}

// Keys are written by hand, so a field added to the struct stays out of the JSON until it gets its
// own row here. Row order doesn't matter, as QJsonObject sorts its keys.
QJsonObject aJson(const ResumenAvance &r)
{
    return {{"cd"_L1, r.cd},
            {"montoEjec"_L1, r.montoEjec},
            {"saldo"_L1, r.saldo},
            {"realPct"_L1, r.realPct},
            {"progPct"_L1, r.progPct},
            {"desviacion"_L1, r.desviacion},
            {"plazo"_L1, r.plazo},
            {"transcurrido"_L1, r.transcurrido},
            {"restante"_L1, r.restante},
            {"transcurridoFrac"_L1, r.transcurridoFrac},
            {"corte"_L1, instanteJson(r.corte)},
            {"tieneFechas"_L1, r.tieneFechas}};
}

QJsonObject aJson(const AvancePartida &a)
{
    return {{"id"_L1, a.id},
            {"total"_L1, a.total},
            {"ejec"_L1, a.ejec},
            {"pctReal"_L1, a.pctReal},
            {"pctProg"_L1, a.pctProg},
            {"montoTotal"_L1, a.montoTotal},
            {"montoEjec"_L1, a.montoEjec},
            {"ini"_L1, instanteJson(a.ini)},
            {"fin"_L1, instanteJson(a.fin)}};
}

QJsonObject aJson(const AvanceCapitulo &c)
{
    return {{"id"_L1, c.id},
            {"codigo"_L1, c.codigo},
            {"nombre"_L1, c.nombre},
            {"montoTotal"_L1, c.montoTotal},
            {"montoEjec"_L1, c.montoEjec},
            {"montoProg"_L1, c.montoProg},
            {"pctReal"_L1, c.pctReal},
            {"pctProg"_L1, c.pctProg},
            {"desviacion"_L1, c.desviacion}};
}

// Builds each point inline because PuntoCurva has no aJson of its own, which listaJson would need.
// An empty curve gives an empty array, not null.
QJsonArray aJson(const QList<PuntoCurva> &puntos)
{
    QJsonArray a;
    for (const PuntoCurva &p : puntos)
        a.append(QJsonObject{{"frac"_L1, p.frac}, {"pct"_L1, p.pct}});
    return a;
}

QJsonObject aJson(const CurvaS &c)
{
    return {{"puntos"_L1, aJson(c.puntos)},
            {"corteFrac"_L1, c.corteFrac},
            {"realPct"_L1, c.realPct},
            {"progPct"_L1, c.progPct},
            {"tieneRango"_L1, c.tieneRango}};
}

// The rates go through numeroJson because ritmoRequerido and factor start out infinite: a default
// EstadoPlazo gives null for both, but 0 for spi and velReal. The state goes out as text, so
// reordering the enum doesn't alter the JSON.
QJsonObject aJson(const EstadoPlazo &e)
{
    return {{"spi"_L1, numeroJson(e.spi)},
            {"velReal"_L1, numeroJson(e.velReal)},
            {"ritmoRequerido"_L1, numeroJson(e.ritmoRequerido)},
            {"factor"_L1, numeroJson(e.factor)},
            {"finProg"_L1, instanteJson(e.finProg)},
            {"fechaProyectada"_L1, instanteJson(e.fechaProyectada)},
            {"atrasoDias"_L1, e.atrasoDias},
            {"diasRestantesProg"_L1, e.diasRestantesProg},
            {"estado"_L1, aTexto(e.estado)},
            {"realPct"_L1, e.realPct},
            {"progPct"_L1, e.progPct}};
}

// Returns a QJsonValue rather than an object so that an absent simulation is null, distinct from a
// simulation whose probability is 0.
QJsonValue aJson(const std::optional<SimulacionTermino> &s)
{
    if (!s)
        return QJsonValue::Null;
    return QJsonObject{{"probCumplir"_L1, s->probCumplir},       {"p10"_L1, instanteJson(s->p10)},
                       {"p50"_L1, instanteJson(s->p50)},         {"p90"_L1, instanteJson(s->p90)},
                       {"finProg"_L1, instanteJson(s->finProg)}, {"n"_L1, s->n}};
}

QJsonObject aJson(const PartidaCritica &c)
{
    return {{"id"_L1, c.id},
            {"codigo"_L1, c.codigo},
            {"nombre"_L1, c.nombre},
            {"desvPts"_L1, c.desvPts},
            {"arrastre"_L1, c.arrastre}};
}

QJsonObject aJson(const Recomendacion &r)
{
    return {{"titulo"_L1, r.titulo}, {"detalle"_L1, r.detalle}};
}

// The overload of aJson is picked by element type inside listaJson, and lists keep their order.
// The "simulacion" key is present even when no simulation was run; its value is then null.
QJsonObject aJson(const AnalisisAvance &a)
{
    return {{"corte"_L1, instanteJson(a.corte)},
            {"resumen"_L1, aJson(a.resumen)},
            {"partidas"_L1, listaJson(a.partidas)},
            {"capitulos"_L1, listaJson(a.capitulos)},
            {"curvaS"_L1, aJson(a.curvaS)},
            {"estadoPlazo"_L1, aJson(a.estadoPlazo)},
            {"simulacion"_L1, aJson(a.simulacion)},
            {"criticas"_L1, listaJson(a.criticas)},
            {"recomendaciones"_L1, listaJson(a.recomendaciones)}};
}

} // namespace zarvo::control
