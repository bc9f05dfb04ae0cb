#pragma once
// Escala de la carta Gantt de control de obra: días totales, posición de una fecha en la pista,
// marcas de tiempo (cada día, cada 3 o 7 días, o cada mes según el plazo) y la barra de cada
// partida. La pantalla solo dibuja lo que esto entrega.

#include "core/control/avance.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace zarvo::control {

struct MarcaGantt
{
    double frac = 0; // posición en la pista, 0 a 1
    QString etiqueta;
};

struct EscalaGantt
{
    bool valida = false; // hay inicio y un término posterior
    QDateTime ini;
    QDateTime fin;
    qint64 dias = 0; // días naturales, contando el último
    QList<MarcaGantt> marcas;
};

EscalaGantt escalaGantt(const Ventana &proyecto);
// Posición de un instante en la pista, acotada a 0…1 (0 sin escala).
double posicionGantt(const EscalaGantt &escala, const QDateTime &d);

struct BarraGantt
{
    double izquierda = 0; // fracción de la pista
    double ancho = 0;     // fracción de la pista, nunca menos de 0,6 %
    double relleno = 0;   // fracción de la barra ya ejecutada
    bool atrasada = false;
    bool muestraDias = false; // barras de más de 5 % de la pista llevan "{d}d"
};

// La barra de una partida; nada si su ventana no tiene un término posterior al inicio.
std::optional<BarraGantt> barraGantt(const EscalaGantt &escala, const AvancePartida &avance);

} // namespace zarvo::control
