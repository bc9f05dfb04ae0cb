#pragma once
// Piezas internas del análisis de avance, compartidas por sus archivos: los instantes en
// milisegundos, la lectura de ventanas y la preparación de cada partida al corte.

#include "core/budget/numeracion.h"
#include "core/budget/presupuesto.h"
#include "core/comun/fechas.h"
#include "core/control/avance.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace zarvo::control::detalle {

using budget::LineaPresupuesto;
using budget::Presupuesto;

// Internamente los instantes son milisegundos desde la época; kNada marca "sin fecha".
constexpr qint64 kNada = std::numeric_limits<qint64>::min();
constexpr double kMsDia = 86'400'000.0;
// Más allá de esto un instante no es representable (el mismo límite de una fecha de JS).
constexpr double kMsMaximo = 8.64e15;

inline double acotar01(double x)
{
    return std::max(0.0, std::min(1.0, x));
}

inline qint64 diasEntreMs(double a, double b)
{
    return qint64(std::floor((b - a) / kMsDia + 0.5));
}

inline std::optional<QDateTime> instante(qint64 ms)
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

inline qint64 msDe(const std::optional<QDateTime> &f)
{
    return f ? f->toMSecsSinceEpoch() : kNada;
}

// Un instante desplazado en una cantidad (quizá enorme) de milisegundos; nada si se sale.
inline qint64 desplazar(qint64 base, double ms)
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
inline double pctProgMs(qint64 ini, qint64 fin, double d)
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
                                    qint64 iniGeneral, qint64 finGeneral);
double ejecutado(const ControlObra &c, const QString &id);
PartidaPrep prepararPartida(const LineaPresupuesto &l, qsizetype i, const ControlObra &c,
                            LectorFechas &lector, qint64 iniGeneral, qint64 finGeneral,
                            qint64 corte);
Prep preparar(const Presupuesto &doc, const ControlObra &control, const QDateTime &corte);

// Proyección al término (proyeccion_avance.cpp).
EstadoPlazo plazo(const Prep &p, const ResumenAvance &s);
std::optional<SimulacionTermino> simular(const Prep &p, const ResumenAvance &s, int n);
QList<PartidaCritica> criticas(const Prep &p, const budget::ResultadoNumeracion &num, int maximo);
QList<Recomendacion> recomendar(const EstadoPlazo &e, const QList<PartidaCritica> &criticas);

} // namespace zarvo::control::detalle
