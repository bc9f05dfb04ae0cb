#pragma once
// Aritmética del presupuesto: importes, costo directo, la cadena de totales y el factor de
// precios integrados. Sin redondeos intermedios.

#include "core/budget/presupuesto.h"

namespace zarvo::budget {

struct TotalesPresupuesto
{
    double cd = 0;    // costo directo
    double gg = 0;    // gastos generales
    double ut = 0;    // utilidad
    double neto = 0;  // cd + gg + ut
    double iva = 0;   // impuesto sobre el neto
    double total = 0; // neto + iva
};

inline double importeLinea(const LineaPresupuesto &l)
{
    return l.cantidad * l.precioUnitario;
}
double costoDirecto(const Presupuesto &doc);
// Suma de cantidad × precio de la lista detallada de gastos generales.
double sumaGastosDetallados(const QList<GastoGeneral> &items);
TotalesPresupuesto calcularTotales(const Presupuesto &doc);
// Porcentaje de gastos generales que se muestra: el del documento, o gg / cd × 100 con un
// decimal cuando el modo es detallado (0 si cd es 0).
double porcentajeGgMostrado(const Presupuesto &doc, const TotalesPresupuesto &t);
// neto / cd cuando cd > 0; si no, 1.
double factorIntegrado(const Presupuesto &doc);
double factorIntegrado(const TotalesPresupuesto &t);
inline bool esModoAnalisis(const Presupuesto &doc)
{
    return doc.ubicacionVars == UbicacionVars::Analisis;
}

} // namespace zarvo::budget
