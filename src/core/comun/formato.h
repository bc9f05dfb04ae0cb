#pragma once
// Redondeos y textos de dinero y números para "es-CL", idénticos en cualquier máquina.

#include <QString>

namespace zarvo::comun {

// Redondeo al peso con las mitades hacia arriba (precios integrados).
double redondearPeso(double x);
// Redondeo a `decimales` con las mitades alejándose de cero.
double redondearDecimales(double x, int decimales);
// Dinero en pesos: "$1.234.568", "$-2.500"; sin decimales, mitades alejándose de cero;
// un valor no finito se muestra como "$∞", "$-∞" o "$—" (NaN), nunca como un cero.
QString formatearMonto(double x);
// Número con separador de miles "." y coma decimal, con entre `minDec` y `maxDec`
// decimales (mitades alejándose de cero). Un valor no finito: "∞", "-∞" o "—".
QString formatearNumero(double x, int minDec = 0, int maxDec = 0);

// Redondeo a un decimal con las mitades hacia arriba (documentos).
double redondear1(double x);
// Cantidad con separador de miles y coma decimal, hasta tres decimales: 1.234,568.
QString fmtCantidad(double x);
// Fecha de hoy (local) en la forma corta es-CL: 05-01-2026.
QString fechaHoy();

} // namespace zarvo::comun
