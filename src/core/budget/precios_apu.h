#pragma once
// Precios de las partidas desde sus análisis de precio unitario.

#include "core/budget/presupuesto.h"

#include <QString>

namespace zarvo::budget {

// Lleva el precio calculado de cada análisis con filas al `precioUnitario` de su partida.
// Devuelve cuántas partidas se actualizaron.
int recalcularPreciosApu(Presupuesto &doc);
// Mensaje del comando "Recalcular APU" para el número de partidas actualizadas.
QString mensajeRecalculo(int actualizadas);

} // namespace zarvo::budget
