/*
 * Applies the edits of the programme screen to a ControlObra in memory, by item id, and saves
 * nothing to the document. Setters accept an optional number and replace a missing or non-finite
 * one with a fallback before limiting its range. Start and days both recompute the end date, while
 * setting the end leaves the other two alone.
 */
#include "core/control/edicion_programa.h"

#include "core/budget/numero_campo.h"
#include "core/control/avance.h"

#include <algorithm>
#include <cmath>

namespace zarvo::control {

namespace {

// Un número escrito sin decimales: los días y la cuadrilla se guardan enteros.
double entero(double x)
{
    return std::round(x);
}

double finitoO(std::optional<double> x, double respaldo)
{
    return x && std::isfinite(*x) ? *x : respaldo;
}

} // namespace

std::optional<double> numeroDeCelda(QStringView texto)
{
    // Text without any digit, such as an empty cell or a lone minus sign, means no value and never
    // reaches the number reader.
    if (std::none_of(texto.begin(), texto.end(), [](QChar ch) { return ch.isDigit(); }))
        return std::nullopt;
    return budget::leerNumeroEsCl(texto);
}

void fijarInicio(ControlObra &c, const QString &id, const QString &inicio)
{
    // operator[] creates the entry if the item has no programme yet.
    ProgramaPartida &p = c.prog[id];
    p.inicio = inicio;
    if (p.dias && *p.dias > 0) {
        const QString termino = terminoDesdeDias(inicio, *p.dias);
        // An empty result means no end could be worked out, so the previous one stays.
        if (!termino.isEmpty())
            p.termino = termino;
    }
}

void fijarTermino(ControlObra &c, const QString &id, const QString &termino)
{
    c.prog[id].termino = termino;
}

void fijarDias(ControlObra &c, const QString &id, std::optional<double> dias)
{
    ProgramaPartida &p = c.prog[id];
    // 2.6 becomes 3, and -4 or no value becomes 0.
    p.dias = std::max(0.0, entero(finitoO(dias, 0)));
    if (!p.inicio.isEmpty()) {
        const QString termino = terminoDesdeDias(p.inicio, *p.dias);
        if (!termino.isEmpty())
            p.termino = termino;
    }
}

void fijarTrabajadores(ControlObra &c, const QString &id, std::optional<double> trabajadores)
{
    c.prog[id].trabajadores = std::max(1.0, entero(finitoO(trabajadores, 1)));
}

void fijarRendimiento(ControlObra &c, const QString &id, std::optional<double> rendimiento)
{
    c.prog[id].rendimiento = std::max(0.0, finitoO(rendimiento, 0));
}

void fijarEjecutada(ControlObra &c, const QString &id, std::optional<double> cantidad)
{
    c.avance.insert(id, std::max(0.0, finitoO(cantidad, 0)));
}

void fijarJornada(ControlObra &c, std::optional<double> horas)
{
    // 30 hours become 24, 0 becomes 1, and no value gives 8.
    c.jornadaHoras = std::clamp(finitoO(horas, 8), 1.0, 24.0);
}

} // namespace zarvo::control
