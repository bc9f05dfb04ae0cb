/*
 * Turns a project window into a time scale and places dates and bars on it as fractions of the
 * track. escalaGantt has to run first, since the other two functions read its limits and its valid
 * flag. With an invalid scale a position is 0 and there is no bar.
 */
#include "core/control/gantt.h"

#include "core/comun/fechas.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::control {

namespace {

constexpr double kMsDia = 86'400'000.0;

double acotar01(double x)
{
    return std::max(0.0, std::min(1.0, x));
}

} // namespace

EscalaGantt escalaGantt(const Ventana &proyecto)
{
    EscalaGantt e;
    if (!proyecto.ini || !proyecto.fin || *proyecto.fin <= *proyecto.ini)
        return e;
    // The flag and both limits are set before the marks, because posicionGantt returns 0 while the
    // scale is invalid.
    e.valida = true;
    e.ini = *proyecto.ini;
    e.fin = *proyecto.fin;
    e.dias = comun::diasEntre(e.ini, e.fin) + 1;
    const double rango = double(e.ini.msecsTo(e.fin));
    const QDate inicio = e.ini.date();

    if (e.dias > 210) {
        // Un mes por marca desde el primero del mes del inicio; el año en la primera y en enero.
        QDate d(inicio.year(), inicio.month(), 1);
        bool primera = true;
        while (true) {
            const QDateTime t = d.startOfDay();
            if (t > e.fin)
                break;
            QString etiqueta = comun::mesAbreviado(d.month());
            if (primera || d.month() == 1) {
                etiqueta += u' ';
                etiqueta += QString::number(d.year() % 100).rightJustified(2, u'0');
            }
            // With a start on 15 March, the mark for 1 March falls before the track and is clamped
            // to 0.
            e.marcas.append({posicionGantt(e, t), etiqueta});
            primera = false;
            d = d.addMonths(1);
        }
        return e;
    }
    // A 30-day plan steps by 3 and gets 10 marks, from day 0 to day 27.
    const int paso = e.dias <= 16 ? 1 : e.dias <= 45 ? 3 : 7;
    for (qint64 k = 0; k < e.dias; k += paso) {
        const QDate d = inicio.addDays(k);
        e.marcas.append(
            {acotar01(double(k) * kMsDia / rango), u"%1/%2"_s.arg(d.day()).arg(d.month())});
    }
    return e;
}

double posicionGantt(const EscalaGantt &escala, const QDateTime &d)
{
    if (!escala.valida)
        return 0;
    return acotar01(double(escala.ini.msecsTo(d)) / double(escala.ini.msecsTo(escala.fin)));
}

std::optional<BarraGantt> barraGantt(const EscalaGantt &escala, const AvancePartida &a)
{
    if (!escala.valida || !a.ini || !a.fin || *a.fin <= *a.ini)
        return std::nullopt;
    BarraGantt b;
    b.izquierda = posicionGantt(escala, *a.ini);
    b.ancho = std::max(0.006, posicionGantt(escala, *a.fin) - b.izquierda);
    b.relleno = acotar01(a.pctReal / 100);
    // The 0.05-point margin absorbs tiny differences: 49.96 against 50 is not late.
    b.atrasada = a.pctReal < a.pctProg - 0.05;
    b.muestraDias = b.ancho > 0.05;
    return b;
}

} // namespace zarvo::control
