// Proyección del avance al término: estado del plazo, simulación de escenarios, partidas
// críticas y recomendaciones.

#include "core/control/avance_interno.h"

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::control {

namespace detalle {

// Compares real with planned progress at the cutoff and projects the end at the average pace so
// far. For example, 60 % after 120 days is 0.5 % a day; the remaining 40 % needs 80 more days, and
// if the plan has 50 left the required pace is 0.8, or 1.6 times the current one.
EstadoPlazo plazo(const Prep &p, const ResumenAvance &s)
{
    EstadoPlazo e;
    const double restanteObra = std::max(0.0, 100 - s.realPct);
    // With nothing planned yet there is no ratio to take; any real progress counts as 1, which is
    // later classed as on schedule and not as ahead.
    if (s.progPct > 0)
        e.spi = s.realPct / s.progPct;
    else
        e.spi = s.realPct > 0 ? 1 : 0;
    e.velReal = s.transcurrido > 0 ? s.realPct / double(s.transcurrido) : 0;
    if (p.finProy != kNada)
        e.diasRestantesProg = std::max<qint64>(0, diasEntreMs(double(p.corte), double(p.finProy)));
    // With no days left the division is skipped and the required pace keeps its initial value.
    if (e.diasRestantesProg > 0)
        e.ritmoRequerido = restanteObra / double(e.diasRestantesProg);
    if (e.velReal > 0)
        e.factor = e.ritmoRequerido / e.velReal;

    // Stays unset when work remains but the pace is 0, since no end can be projected; finished
    // work ends at the cutoff.
    qint64 proyectada = kNada;
    if (restanteObra <= 0)
        proyectada = p.corte;
    else if (e.velReal > 0)
        proyectada = desplazar(p.corte, restanteObra / e.velReal * kMsDia);
    e.fechaProyectada = instante(proyectada);
    if (proyectada != kNada && p.finProy != kNada)
        e.atrasoDias = diasEntreMs(double(p.finProy), double(proyectada));

    // Missing data is tested first, and then the thresholds go from high to low, so the first
    // match decides: an index of 0.95 is Leve.
    if (!s.tieneFechas || (s.realPct == 0 && s.progPct == 0))
        e.estado = EstadoAvance::SinDatos;
    else if (e.spi >= 1.02)
        e.estado = EstadoAvance::Adelantado;
    else if (e.spi >= 0.98)
        e.estado = EstadoAvance::EnPlazo;
    else if (e.spi >= 0.9)
        e.estado = EstadoAvance::Leve;
    else
        e.estado = EstadoAvance::Atraso;
    e.finProg = instante(p.finProy);
    e.realPct = s.realPct;
    e.progPct = s.progPct;
    return e;
}

// Draws n possible paces around the current one and turns each into an end date. Returns nothing
// without a planned end, without scenarios, or when work remains and there is no pace to vary.
std::optional<SimulacionTermino> simular(const Prep &p, const ResumenAvance &s, int n)
{
    if (p.finProy == kNada || n <= 0)
        return std::nullopt;
    SimulacionTermino sim;
    sim.finProg = QDateTime::fromMSecsSinceEpoch(p.finProy);
    sim.n = n;
    const double restanteObra = std::max(0.0, 100 - s.realPct);
    // Finished work has no uncertainty: the three dates are the cutoff and the probability is 100
    // or 0.
    if (restanteObra <= 0) {
        sim.probCumplir = p.corte <= p.finProy ? 100 : 0;
        sim.p10 = sim.p50 = sim.p90 = p.corteFecha;
        return sim;
    }
    const double v = s.transcurrido > 0 ? s.realPct / double(s.transcurrido) : 0;
    if (v <= 0)
        return std::nullopt;

    // The seed comes from the progress data, so the same figures give the same draws on every
    // call. Changing a field, its order or its rounding changes the results.
    const QString semilla = QString::number(s.realPct, 'f', 3) + u'|'
                            + QString::number(s.progPct, 'f', 3) + u'|'
                            + QString::number(s.transcurrido) + u'|' + QString::number(p.finProy)
                            + u'|' + QString::number(std::floor(s.cd + 0.5), 'f', 0);
    Mulberry32 azar(fnv1a(semilla));
    // The range is uneven around the mode: for a pace of 1 it runs from 0.7 to 1.35, and about 46
    // % of the draws fall below 1. The minimum stays above 0, so the division by tasa is valid.
    const double minimo = 0.7 * v, moda = v, maximo = 1.35 * v;
    const double corteTri = (moda - minimo) / (maximo - minimo);
    std::vector<double> fines(static_cast<size_t>(n));
    int aTiempo = 0;
    for (double &f : fines) {
        const double u = azar.siguiente();
        // Inverse of the triangular distribution: u = 0 gives the minimum, and both branches meet
        // at the mode when u equals corteTri.
        const double tasa = u < corteTri
                                ? minimo + std::sqrt(u * (maximo - minimo) * (moda - minimo))
                                : maximo - std::sqrt((1 - u) * (maximo - minimo) * (maximo - moda));
        f = std::trunc(double(p.corte) + restanteObra / tasa * kMsDia);
        if (f <= double(p.finProy))
            ++aTiempo;
    }
    // cuantil picks by index, so the dates must be sorted first.
    std::sort(fines.begin(), fines.end());
    const auto cuantil = [&](double q) {
        // For 1000 draws and q = 0.1 this takes index 100; the cap keeps the index inside the
        // vector.
        const size_t i = std::min(size_t(n - 1), size_t(std::floor(q * n)));
        const qint64 ms = desplazar(0, fines[i]);
        return ms == kNada ? QDateTime() : QDateTime::fromMSecsSinceEpoch(ms);
    };
    sim.probCumplir = double(aTiempo) / n * 100;
    sim.p10 = cuantil(0.1);
    sim.p50 = cuantil(0.5);
    sim.p90 = cuantil(0.9);
    return sim;
}

// Ranks late partidas by money and not by points: 2000 at -10 points drags -200 and goes ahead of
// 500 at -30 points, which drags -150. Delays of half a point or less are left out, and a negative
// maximum means no limit.
QList<PartidaCritica> criticas(const Prep &p, const budget::ResultadoNumeracion &num, int maximo)
{
    QList<PartidaCritica> lista;
    for (const PartidaPrep &pp : p.partidas) {
        const double desv = pp.pctReal - pp.pctProg;
        if (pp.montoTotal > 0 && desv < -0.5) {
            const LineaPresupuesto &l = p.doc->lineas.at(pp.linea);
            lista.append({l.id, num.codigo(pp.linea),
                          l.descripcion.isEmpty() ? u"(sin nombre)"_s : l.descripcion, desv,
                          pp.montoTotal * desv / 100});
        }
    }
    std::stable_sort(lista.begin(), lista.end(),
                     [](const auto &a, const auto &b) { return a.arrastre < b.arrastre; });
    if (maximo >= 0 && lista.size() > maximo)
        lista.resize(maximo);
    return lista;
}

namespace {

QString fijo(double x, int decimales)
{
    return QString::number(x, 'f', decimales);
}

} // namespace

// States without delay return a single card; the two delayed ones collect up to three, ending with
// the general measures.
QList<Recomendacion> recomendar(const EstadoPlazo &e, const QList<PartidaCritica> &criticas)
{
    switch (e.estado) {
    case EstadoAvance::SinDatos:
        return {{u"Faltan datos para proyectar"_s,
                 u"Ingresa la fecha de corte, las ventanas (inicio/término) de las partidas y las "
                 "cantidades ejecutadas."_s}};
    case EstadoAvance::Adelantado:
    case EstadoAvance::EnPlazo:
        return {{e.estado == EstadoAvance::Adelantado ? u"Adelantado respecto al programa"_s
                                                      : u"En plazo"_s,
                 u"SPI %1. Mantén el ritmo actual (%2 %/día)."_s.arg(fijo(e.spi, 2),
                                                                     fijo(e.velReal, 2))}};
    case EstadoAvance::Leve:
    case EstadoAvance::Atraso:
        break;
    }
    QList<Recomendacion> lista;
    // A pace that is not finite cannot be shown as a target, so the card is left out.
    if (std::isfinite(e.ritmoRequerido)) {
        const QString factor = std::isfinite(e.factor) ? fijo(e.factor, 1) : u"—"_s;
        const QString fin = e.finProg ? comun::formatearFecha(e.finProg->date()) : u"—"_s;
        lista.append(
            {u"Acelerar a %1 %/día"_s.arg(fijo(e.ritmoRequerido, 2)),
             u"Hoy avanzas %1 %/día. Necesitas un ritmo %2× el actual para cumplir el %3."_s.arg(
                 fijo(e.velReal, 2), factor, fin)});
    }
    if (!criticas.isEmpty()) {
        QStringList items;
        for (const PartidaCritica &c : criticas)
            items.append(u"%1 %2 (%3 pts)"_s.arg(c.codigo, c.nombre, fijo(c.desvPts, 0)));
        lista.append({u"Concentrar recursos en las partidas críticas"_s, items.join(u"  ·  "_s)});
    }
    lista.append({u"Palancas de recuperación"_s,
                  u"Doble turno o trabajo de fin de semana en las partidas críticas; reprogramar y "
                  "paralelizar las partidas no iniciadas; adelantar los suministros que bloquean "
                  "el avance."_s});
    return lista;
}

} // namespace detalle

// Advances the state and scrambles it into a number from 0 up to but not including 1. It relies on
// unsigned 32-bit arithmetic wrapping around; a wider type would give another sequence.
double Mulberry32::siguiente()
{
    m_estado += 0x6D2B79F5u;
    quint32 t = m_estado;
    t = (t ^ (t >> 15)) * (t | 1u);
    t ^= t + (t ^ (t >> 7)) * (t | 61u);
    return double(t ^ (t >> 14)) / 4294967296.0;
}

// Mixes a whole UTF-16 unit per step and not a byte, so text beyond ASCII hashes differently from
// byte-wise FNV-1a over UTF-8.
quint32 fnv1a(QStringView texto)
{
    quint32 h = 2166136261u;
    for (const QChar c : texto) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    return h;
}

} // namespace zarvo::control
