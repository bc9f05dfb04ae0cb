#include "core/control/avance.h"

#include "core/budget/numeracion.h"
#include "core/budget/presupuesto.h"
#include "core/budget/totales.h"
#include "core/comun/fechas.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::control {

using budget::LineaPresupuesto;
using budget::Presupuesto;

namespace {

// Internamente los instantes son milisegundos desde la época; kNada marca "sin fecha".
constexpr qint64 kNada = std::numeric_limits<qint64>::min();
constexpr double kMsDia = 86'400'000.0;
// Más allá de esto un instante no es representable (el mismo límite de una fecha de JS).
constexpr double kMsMaximo = 8.64e15;

double acotar01(double x)
{
    return std::max(0.0, std::min(1.0, x));
}

qint64 diasEntreMs(double a, double b)
{
    return qint64(std::floor((b - a) / kMsDia + 0.5));
}

std::optional<QDateTime> instante(qint64 ms)
{
    if (ms == kNada)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(ms);
}

// Pasar milisegundos a una fecha local consulta la zona horaria (glibc revisa el archivo de zona
// en cada consulta); las partidas de una obra comparten pocas fechas, así que cada instante se
// arma una sola vez por análisis.
class Instantes
{
public:
    std::optional<QDateTime> de(qint64 ms)
    {
        if (ms == kNada)
            return std::nullopt;
        auto it = m_cache.constFind(ms);
        if (it == m_cache.constEnd())
            it = m_cache.insert(ms, QDateTime::fromMSecsSinceEpoch(ms));
        return *it;
    }

private:
    QHash<qint64, QDateTime> m_cache;
};

qint64 msDe(const std::optional<QDateTime> &f)
{
    return f ? f->toMSecsSinceEpoch() : kNada;
}

// Un instante desplazado en una cantidad (quizá enorme) de milisegundos; nada si se sale.
qint64 desplazar(qint64 base, double ms)
{
    const double t = std::trunc(double(base) + ms);
    if (!std::isfinite(t) || std::abs(t) > kMsMaximo)
        return kNada;
    return qint64(t);
}

// Lee cada texto de fecha una sola vez: en un presupuesto grande casi todas las partidas
// comparten unas pocas fechas, y la medianoche local cuesta una consulta de zona horaria.
class LectorFechas
{
public:
    qint64 leer(const QString &texto)
    {
        if (texto.isEmpty())
            return kNada;
        const auto it = m_cache.constFind(texto);
        if (it != m_cache.constEnd())
            return *it;
        const auto f = comun::leerFecha(texto);
        const qint64 ms = f ? f->toMSecsSinceEpoch() : kNada;
        m_cache.insert(texto, ms);
        return ms;
    }

private:
    QHash<QString, qint64> m_cache;
};

// Primero "100 % desde el término": así una ventana de un solo día (inicio = término) llega
// al 100 % en su día en vez de quedar en 0 % para siempre. Un término anterior al inicio no
// programa nada.
double pctProgMs(qint64 ini, qint64 fin, double d)
{
    if (ini == kNada || fin == kNada || fin < ini)
        return 0;
    if (d >= double(fin))
        return 100;
    if (d <= double(ini))
        return 0;
    return (d - double(ini)) / double(fin - ini) * 100;
}

struct PartidaPrep
{
    qsizetype linea = 0;
    qint64 ini = kNada;
    qint64 fin = kNada;
    double montoTotal = 0;
    double montoEjec = 0;
    double pctReal = 0;
    double pctProg = 0;
};

// Lo que todo el análisis comparte: las ventanas leídas una vez y el avance de cada
// partida al corte.
struct Prep
{
    const Presupuesto *doc = nullptr;
    ControlObra control;
    QList<PartidaPrep> partidas;
    qint64 iniProy = kNada;
    qint64 finProy = kNada;
    qint64 corte = 0;
    QDateTime corteFecha;
};

std::pair<qint64, qint64> ventanaMs(const ControlObra &c, const QString &id, LectorFechas &lector,
                                    qint64 iniGeneral, qint64 finGeneral)
{
    const auto it = c.prog.constFind(id);
    qint64 ini = kNada, fin = kNada;
    if (it != c.prog.constEnd()) {
        ini = lector.leer(it->inicio);
        fin = lector.leer(it->termino);
    }
    return {ini != kNada ? ini : iniGeneral, fin != kNada ? fin : finGeneral};
}

double ejecutado(const ControlObra &c, const QString &id)
{
    return std::max(0.0, c.avance.value(id, 0.0));
}

PartidaPrep prepararPartida(const LineaPresupuesto &l, qsizetype i, const ControlObra &c,
                            LectorFechas &lector, qint64 iniGeneral, qint64 finGeneral,
                            qint64 corte)
{
    PartidaPrep pp;
    pp.linea = i;
    std::tie(pp.ini, pp.fin) = ventanaMs(c, l.id, lector, iniGeneral, finGeneral);
    const double ejec = ejecutado(c, l.id);
    pp.montoTotal = l.cantidad * l.precioUnitario;
    pp.montoEjec = l.precioUnitario * ejec;
    pp.pctReal = l.cantidad > 0 ? acotar01(ejec / l.cantidad) * 100 : 0;
    pp.pctProg = pctProgMs(pp.ini, pp.fin, double(corte));
    return pp;
}

Prep preparar(const Presupuesto &doc, const ControlObra &control, const QDateTime &corte)
{
    Prep p;
    p.doc = &doc;
    p.control = control;
    p.corte = corte.toMSecsSinceEpoch();
    p.corteFecha = corte;
    LectorFechas lector;
    const qint64 iniGeneral = lector.leer(p.control.fechaInicio);
    const qint64 finGeneral = lector.leer(p.control.fechaTerminoProg);
    p.iniProy = iniGeneral;
    p.finProy = finGeneral;
    p.partidas.reserve(doc.lineas.size());
    for (qsizetype i = 0; i < doc.lineas.size(); ++i) {
        const LineaPresupuesto &l = doc.lineas.at(i);
        if (!l.esPartida())
            continue;
        const PartidaPrep pp
            = prepararPartida(l, i, p.control, lector, iniGeneral, finGeneral, p.corte);
        if (pp.ini != kNada && (p.iniProy == kNada || pp.ini < p.iniProy))
            p.iniProy = pp.ini;
        if (pp.fin != kNada && (p.finProy == kNada || pp.fin > p.finProy))
            p.finProy = pp.fin;
        p.partidas.append(pp);
    }
    return p;
}

ResumenAvance resumir(const Prep &p)
{
    ResumenAvance r;
    double programado = 0;
    for (const PartidaPrep &pp : p.partidas) {
        r.cd += pp.montoTotal;
        r.montoEjec += pp.montoEjec;
        programado += pp.montoTotal * pp.pctProg / 100;
    }
    if (r.cd > 0) {
        r.realPct = acotar01(r.montoEjec / r.cd) * 100;
        r.progPct = acotar01(programado / r.cd) * 100;
    }
    r.desviacion = r.realPct - r.progPct;
    r.saldo = r.cd - r.montoEjec;
    r.tieneFechas = p.iniProy != kNada && p.finProy != kNada && p.finProy > p.iniProy;
    if (r.tieneFechas)
        r.plazo = diasEntreMs(double(p.iniProy), double(p.finProy));
    if (p.iniProy != kNada)
        r.transcurrido = std::max<qint64>(0, diasEntreMs(double(p.iniProy), double(p.corte)));
    if (r.tieneFechas) {
        r.transcurridoFrac = r.plazo > 0 ? acotar01(double(r.transcurrido) / double(r.plazo)) : 0;
        r.restante = std::max<qint64>(0, r.plazo - r.transcurrido);
    }
    r.corte = p.corteFecha;
    return r;
}

AvancePartida avanceDe(const LineaPresupuesto &l, const ControlObra &c, const PartidaPrep &pp,
                       Instantes &instantes)
{
    AvancePartida a;
    a.id = l.id;
    a.total = l.cantidad;
    a.ejec = ejecutado(c, l.id);
    a.pctReal = pp.pctReal;
    a.pctProg = pp.pctProg;
    a.montoTotal = pp.montoTotal;
    a.montoEjec = pp.montoEjec;
    a.ini = instantes.de(pp.ini);
    a.fin = instantes.de(pp.fin);
    return a;
}

QList<AvanceCapitulo> capitulos(const Prep &p, const budget::ResultadoNumeracion &num)
{
    QList<AvanceCapitulo> grupos;
    qsizetype k = 0; // índice en p.partidas, que sigue el orden de las líneas
    const auto &lineas = p.doc->lineas;
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        const LineaPresupuesto &l = lineas.at(i);
        if (l.tipo == budget::TipoLinea::Titulo) {
            grupos.append(
                {l.id, num.codigo(i), l.descripcion.isEmpty() ? u"Capítulo"_s : l.descripcion});
        } else if (l.esPartida()) {
            if (grupos.isEmpty())
                grupos.append({u"__s"_s, u"—"_s, u"Sin capítulo"_s});
            const PartidaPrep &pp = p.partidas.at(k++);
            AvanceCapitulo &g = grupos.last();
            g.montoTotal += pp.montoTotal;
            g.montoEjec += pp.montoEjec;
            g.montoProg += pp.montoTotal * pp.pctProg / 100;
        }
    }
    for (AvanceCapitulo &g : grupos) {
        if (g.montoTotal != 0) {
            g.pctReal = acotar01(g.montoEjec / g.montoTotal) * 100;
            g.pctProg = acotar01(g.montoProg / g.montoTotal) * 100;
        }
        g.desviacion = g.pctReal - g.pctProg;
    }
    return grupos;
}

CurvaS curva(const Prep &p, const ResumenAvance &s, int muestras)
{
    CurvaS c;
    c.realPct = s.realPct;
    c.progPct = s.progPct;
    if (p.iniProy == kNada || p.finProy == kNada || p.finProy <= p.iniProy)
        return c;
    const int r = std::max(1, muestras);
    const double ini = double(p.iniProy), largo = double(p.finProy - p.iniProy);
    const double divisor = s.cd != 0 ? s.cd : 1;
    c.puntos.reserve(r + 1);
    for (int k = 0; k <= r; ++k) {
        const double muestra = std::trunc(ini + largo * k / r);
        double monto = 0;
        for (const PartidaPrep &pp : p.partidas)
            monto += pp.montoTotal * pctProgMs(pp.ini, pp.fin, muestra) / 100;
        c.puntos.append({double(k) / r, acotar01(monto / divisor) * 100});
    }
    c.corteFrac = acotar01((double(p.corte) - ini) / largo);
    c.tieneRango = true;
    return c;
}

EstadoPlazo plazo(const Prep &p, const ResumenAvance &s)
{
    EstadoPlazo e;
    const double restanteObra = std::max(0.0, 100 - s.realPct);
    if (s.progPct > 0)
        e.spi = s.realPct / s.progPct;
    else
        e.spi = s.realPct > 0 ? 1 : 0;
    e.velReal = s.transcurrido > 0 ? s.realPct / double(s.transcurrido) : 0;
    if (p.finProy != kNada)
        e.diasRestantesProg = std::max<qint64>(0, diasEntreMs(double(p.corte), double(p.finProy)));
    if (e.diasRestantesProg > 0)
        e.ritmoRequerido = restanteObra / double(e.diasRestantesProg);
    if (e.velReal > 0)
        e.factor = e.ritmoRequerido / e.velReal;

    qint64 proyectada = kNada;
    if (restanteObra <= 0)
        proyectada = p.corte;
    else if (e.velReal > 0)
        proyectada = desplazar(p.corte, restanteObra / e.velReal * kMsDia);
    e.fechaProyectada = instante(proyectada);
    if (proyectada != kNada && p.finProy != kNada)
        e.atrasoDias = diasEntreMs(double(p.finProy), double(proyectada));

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

std::optional<SimulacionTermino> simular(const Prep &p, const ResumenAvance &s, int n)
{
    if (p.finProy == kNada || n <= 0)
        return std::nullopt;
    SimulacionTermino sim;
    sim.finProg = QDateTime::fromMSecsSinceEpoch(p.finProy);
    sim.n = n;
    const double restanteObra = std::max(0.0, 100 - s.realPct);
    if (restanteObra <= 0) {
        sim.probCumplir = p.corte <= p.finProy ? 100 : 0;
        sim.p10 = sim.p50 = sim.p90 = p.corteFecha;
        return sim;
    }
    const double v = s.transcurrido > 0 ? s.realPct / double(s.transcurrido) : 0;
    if (v <= 0)
        return std::nullopt;

    const QString semilla = QString::number(s.realPct, 'f', 3) + u'|'
                            + QString::number(s.progPct, 'f', 3) + u'|'
                            + QString::number(s.transcurrido) + u'|' + QString::number(p.finProy)
                            + u'|' + QString::number(std::floor(s.cd + 0.5), 'f', 0);
    Mulberry32 azar(fnv1a(semilla));
    const double minimo = 0.7 * v, moda = v, maximo = 1.35 * v;
    const double corteTri = (moda - minimo) / (maximo - minimo);
    std::vector<double> fines(static_cast<size_t>(n));
    int aTiempo = 0;
    for (double &f : fines) {
        const double u = azar.siguiente();
        const double tasa = u < corteTri
                                ? minimo + std::sqrt(u * (maximo - minimo) * (moda - minimo))
                                : maximo - std::sqrt((1 - u) * (maximo - minimo) * (maximo - moda));
        f = std::trunc(double(p.corte) + restanteObra / tasa * kMsDia);
        if (f <= double(p.finProy))
            ++aTiempo;
    }
    std::sort(fines.begin(), fines.end());
    const auto cuantil = [&](double q) {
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

QString fijo(double x, int decimales)
{
    return QString::number(x, 'f', decimales);
}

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

} // namespace

QString aTexto(EstadoAvance e)
{
    switch (e) {
    case EstadoAvance::Adelantado:
        return u"adelantado"_s;
    case EstadoAvance::EnPlazo:
        return u"en-plazo"_s;
    case EstadoAvance::Leve:
        return u"leve"_s;
    case EstadoAvance::Atraso:
        return u"atraso"_s;
    case EstadoAvance::SinDatos:
        break;
    }
    return u"sin-datos"_s;
}

double Mulberry32::siguiente()
{
    m_estado += 0x6D2B79F5u;
    quint32 t = m_estado;
    t = (t ^ (t >> 15)) * (t | 1u);
    t ^= t + (t ^ (t >> 7)) * (t | 61u);
    return double(t ^ (t >> 14)) / 4294967296.0;
}

quint32 fnv1a(QStringView texto)
{
    quint32 h = 2166136261u;
    for (const QChar c : texto) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    return h;
}

QDateTime fechaDeCorte(const ControlObra &control, const QDateTime &ahora)
{
    return comun::leerFecha(control.fechaCorte).value_or(ahora);
}

QString terminoDesdeDias(const QString &inicio, double dias)
{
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
    qint64 ini = iniGeneral, fin = finGeneral;
    for (const LineaPresupuesto &l : doc.lineas) {
        if (!l.esPartida())
            continue;
        const auto [a, b] = ventanaMs(control, l.id, lector, iniGeneral, finGeneral);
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
    return std::max(1.0, trabajadores) * horasDia / hh;
}

qint64 diasSugeridos(const LineaPresupuesto &partida, const ControlObra &control)
{
    const double h = std::max(1.0, control.jornadaHoras);
    const auto it = control.prog.constFind(partida.id);
    const bool hayEntrada = it != control.prog.constEnd();
    const double w = hayEntrada && it->trabajadores ? *it->trabajadores : 1;
    const double rend = hhPorUnidad(partida, h) > 0
                            ? rendimientoDiario(partida, w, h)
                            : (hayEntrada && it->rendimiento ? *it->rendimiento : 0);
    if (!(rend > 0))
        return 0;
    return std::max<qint64>(1, qint64(std::ceil(partida.cantidad / rend)));
}

AvancePartida avancePartida(const LineaPresupuesto &partida, const ControlObra &control,
                            const QDateTime &corte)
{
    LectorFechas lector;
    const qint64 iniGeneral = lector.leer(control.fechaInicio);
    const qint64 finGeneral = lector.leer(control.fechaTerminoProg);
    Instantes instantes;
    return avanceDe(partida, control,
                    prepararPartida(partida, 0, control, lector, iniGeneral, finGeneral,
                                    corte.toMSecsSinceEpoch()),
                    instantes);
}

ResumenAvance resumenAvance(const Presupuesto &doc, const QDateTime &corte)
{
    return resumir(preparar(doc, normalizarControl(doc), corte));
}

QList<AvanceCapitulo> avancePorCapitulo(const Presupuesto &doc, const QDateTime &corte)
{
    return capitulos(preparar(doc, normalizarControl(doc), corte), budget::numerarLineas(doc));
}

CurvaS curvaS(const Presupuesto &doc, const QDateTime &corte, int muestras)
{
    const Prep p = preparar(doc, normalizarControl(doc), corte);
    return curva(p, resumir(p), muestras);
}

EstadoPlazo estadoPlazo(const Presupuesto &doc, const QDateTime &corte)
{
    return estadoPlazo(doc, normalizarControl(doc), corte);
}

EstadoPlazo estadoPlazo(const Presupuesto &doc, const ControlObra &control, const QDateTime &corte)
{
    const Prep p = preparar(doc, control, corte);
    return plazo(p, resumir(p));
}

std::optional<SimulacionTermino> simularTermino(const Presupuesto &doc, const QDateTime &corte,
                                                int escenarios)
{
    const Prep p = preparar(doc, normalizarControl(doc), corte);
    return simular(p, resumir(p), escenarios);
}

QList<PartidaCritica> partidasCriticas(const Presupuesto &doc, const QDateTime &corte, int maximo)
{
    return criticas(preparar(doc, normalizarControl(doc), corte), budget::numerarLineas(doc),
                    maximo);
}

QList<Recomendacion> recomendaciones(const Presupuesto &doc, const QDateTime &corte)
{
    const Prep p = preparar(doc, normalizarControl(doc), corte);
    return recomendar(plazo(p, resumir(p)), criticas(p, budget::numerarLineas(doc), 4));
}

AnalisisAvance analizarAvance(const Presupuesto &doc, const QDateTime &corte,
                              const OpcionesAvance &opciones)
{
    return analizarAvance(doc, normalizarControl(doc), corte, opciones);
}

AnalisisAvance analizarAvance(const Presupuesto &doc, const ControlObra &control,
                              const QDateTime &corte, const OpcionesAvance &opciones)
{
    const Prep p = preparar(doc, control, corte);
    const budget::ResultadoNumeracion num = budget::numerarLineas(doc);
    AnalisisAvance a;
    a.corte = corte;
    a.resumen = resumir(p);
    a.partidas.reserve(p.partidas.size());
    Instantes instantes;
    for (const PartidaPrep &pp : p.partidas)
        a.partidas.append(avanceDe(doc.lineas.at(pp.linea), p.control, pp, instantes));
    a.capitulos = capitulos(p, num);
    a.curvaS = curva(p, a.resumen, opciones.muestras);
    a.estadoPlazo = plazo(p, a.resumen);
    if (opciones.simular)
        a.simulacion = simular(p, a.resumen, opciones.escenarios);
    a.criticas = criticas(p, num, opciones.maxCriticas);
    // Las recomendaciones siempre nombran hasta cuatro partidas críticas.
    a.recomendaciones
        = recomendar(a.estadoPlazo, opciones.maxCriticas == 4 ? a.criticas : criticas(p, num, 4));
    return a;
}

} // namespace zarvo::control
