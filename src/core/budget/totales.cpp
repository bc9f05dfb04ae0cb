/*
 * Adds up the line amounts into the direct cost and derives overheads, profit, tax and the
 * integrated price factor from it.
 */
#include "core/budget/totales.h"

#include "core/comun/formato.h"

namespace zarvo::budget {

double costoDirecto(const Presupuesto &doc)
{
    double cd = 0;
    for (const LineaPresupuesto &l : doc.lineas)
        if (l.tipo == TipoLinea::Partida)
            cd += importeLinea(l);
    return cd;
}

double sumaGastosDetallados(const QList<GastoGeneral> &items)
{
    double suma = 0;
    for (const GastoGeneral &g : items)
        suma += g.cantidad * g.precio;
    return suma;
}

// With cd 1000, overheads 10 %, profit 5 % and tax 19 %: gg 100, ut 50, neto 1150, iva 218.5,
// total 1368.5.
TotalesPresupuesto calcularTotales(const Presupuesto &doc)
{
    TotalesPresupuesto t;
    t.cd = costoDirecto(doc);
    t.gg = doc.ggModo == GgModo::Detallado ? sumaGastosDetallados(doc.ggItems)
                                           : t.cd * doc.ggPct / 100;
    // La utilidad va sobre el costo directo, no sobre cd + gg.
    t.ut = t.cd * doc.utilidadPct / 100;
    t.neto = t.cd + t.gg + t.ut;
    t.iva = t.neto * doc.ivaPct / 100;
    t.total = t.neto + t.iva;
    return t;
}

// t must come from the same doc. In detailed mode, gg 250 over cd 2000 shows 12.5.
double porcentajeGgMostrado(const Presupuesto &doc, const TotalesPresupuesto &t)
{
    if (doc.ggModo != GgModo::Detallado)
        return doc.ggPct;
    if (t.cd == 0)
        return 0;
    return comun::redondearDecimales(t.gg / t.cd * 100, 1);
}

double factorIntegrado(const TotalesPresupuesto &t)
{
    return t.cd > 0 ? t.neto / t.cd : 1;
}

double factorIntegrado(const Presupuesto &doc)
{
    return factorIntegrado(calcularTotales(doc));
}

} // namespace zarvo::budget
