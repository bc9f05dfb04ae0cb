// Ventanas del programa: fechas de corte, término y ventana de cada partida y del proyecto,
// y los días sugeridos por el rendimiento de su mano de obra.

#include "core/control/avance_interno.h"

namespace zarvo::control {

using namespace detalle;

// Works out the cut-off date, the start and end windows and the suggested duration of work items.
// The windows come from ventanaMs as milliseconds, with kNada marking a missing end, and are
// turned into instants on return. Durations take two paths: diasPartida counts the days already
// scheduled, while diasSugeridos derives them from labour hours through hhPorUnidad and
// rendimientoDiario. Nothing here changes the control data. In this function, the caller's current
// time stands in when the cut-off date cannot be read.
QDateTime fechaDeCorte(const ControlObra &control, const QDateTime &ahora)
{
    return comun::leerFecha(control.fechaCorte).value_or(ahora);
}

QString terminoDesdeDias(const QString &inicio, double dias)
{
    // The start day counts as day one, hence the minus 1: from 1 March, 2.5 days round to 3 and
    // end on 3 March.
    const QDate f = comun::fechaDesdeTexto(inicio);
    if (!f.isValid() || !(dias > 0))
        return {};
    // Días corridos del calendario: los cambios de hora no corren el término.
    return comun::textoISO(f.addDays(qint64(std::floor(dias + 0.5)) - 1));
}

Ventana ventanaPartida(const ControlObra &control, const LineaPresupuesto &partida)
{
    LectorFechas lector;
    const auto [ini, fin] = ventanaMs(control, partida.id, lector, lector.leer(control.fechaInicio),
                                      lector.leer(control.fechaTerminoProg));
    return {instante(ini), instante(fin)};
}

// Readable dates in order win over the stored day count, and both ends are counted: a difference
// of 4 days gives 5. Missing or reversed dates fall back to the stored count, rounded and not
// below 0.
qint64 diasPartida(const ControlObra &control, const LineaPresupuesto &partida)
{
    const auto it = control.prog.constFind(partida.id);
    if (it == control.prog.constEnd())
        return 0;
    const auto ini = comun::leerFecha(it->inicio), fin = comun::leerFecha(it->termino);
    if (ini && fin && *fin >= *ini)
        return comun::diasEntre(*ini, *fin) + 1;
    if (!it->dias)
        return 0;
    return std::max<qint64>(0, qint64(std::floor(*it->dias + 0.5)));
}

double pctProgramado(const std::optional<QDateTime> &ini, const std::optional<QDateTime> &fin,
                     const QDateTime &d)
{
    return pctProgMs(msDe(ini), msDe(fin), double(d.toMSecsSinceEpoch()));
}

Ventana ventanaProyecto(const Presupuesto &doc, const ControlObra &control)
{
    LectorFechas lector;
    const qint64 iniGeneral = lector.leer(control.fechaInicio);
    const qint64 finGeneral = lector.leer(control.fechaTerminoProg);
    // The general dates are the starting point and items can only widen them: 1 to 31 March with
    // an item from 25 February to 10 March gives 25 February to 31 March.
    qint64 ini = iniGeneral, fin = finGeneral;
    for (const LineaPresupuesto &l : doc.lineas) {
        if (!l.esPartida())
            continue;
        const auto [a, b] = ventanaMs(control, l.id, lector, iniGeneral, finGeneral);
        // kNada is tested before comparing because it is a marker, not a date.
        if (a != kNada && (ini == kNada || a < ini))
            ini = a;
        if (b != kNada && (fin == kNada || b > fin))
            fin = b;
    }
    return {instante(ini), instante(fin)};
}

double hhPorUnidad(const LineaPresupuesto &partida, double horasDia)
{
    if (!partida.apu)
        return 0;
    // With 8-hour days, 2 hh plus 0.5 dia gives 6 hours per unit. Rows in other units add nothing.
    double hh = 0;
    for (const apu::ItemApu &fila : partida.apu->manoObra) {
        if (!(fila.cantidad > 0))
            continue;
        const QString u = fila.unidad.trimmed().toLower();
        if (u == u"hh" || u == u"h" || u == u"hora" || u == u"horas")
            hh += fila.cantidad;
        else if (u.startsWith(u"dia") || u.startsWith(u"día") || u == u"d" || u == u"jor"
                 || u == u"jornada")
            hh += fila.cantidad * horasDia;
    }
    return hh;
}

double rendimientoDiario(const LineaPresupuesto &partida, double trabajadores, double horasDia)
{
    const double hh = hhPorUnidad(partida, horasDia);
    if (!(hh > 0))
        return 0;
    // Two workers at 8 hours and 4 hours per unit produce 4 units a day.
    return std::max(1.0, trabajadores) * horasDia / hh;
}

qint64 diasSugeridos(const LineaPresupuesto &partida, const ControlObra &control)
{
    const double h = std::max(1.0, control.jornadaHoras);
    const auto it = control.prog.constFind(partida.id);
    const bool hayEntrada = it != control.prog.constEnd();
    const double w = hayEntrada && it->trabajadores ? *it->trabajadores : 1;
    // The rate entered by hand counts only when the labour rows give no hours.
    const double rend = hhPorUnidad(partida, h) > 0
                            ? rendimientoDiario(partida, w, h)
                            : (hayEntrada && it->rendimiento ? *it->rendimiento : 0);
    if (!(rend > 0))
        return 0;
    // A started day counts whole: 10 units at 4 a day take 3 days.
    return std::max<qint64>(1, qint64(std::ceil(partida.cantidad / rend)));
}

} // namespace zarvo::control
