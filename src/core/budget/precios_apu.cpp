/*
 * Writes the unit price that calcularApu works out from each item's analysis into the line itself,
 * skipping headings and items that tieneApu rejects, and words the resulting count for the user.
 */
#include "core/budget/precios_apu.h"

#include "core/apu/analisis.h"

namespace zarvo::budget {

using namespace Qt::Literals::StringLiterals;
using apu::calcularApu;
using apu::tieneApu;

int recalcularPreciosApu(Presupuesto &doc)
{
    int n = 0;
    for (auto &l : doc.lineas) {
        if (!l.esPartida() || !tieneApu(l.apu))
            continue;
        l.precioUnitario = calcularApu(*l.apu).precioUnitario;
        ++n;
    }
    return n;
}

QString mensajeRecalculo(int actualizadas)
{
    if (actualizadas == 0)
        return u"No hay partidas con APU"_s;
    return QString::number(actualizadas) + u" precio(s) recalculado(s) desde APU ✓"_s;
}

} // namespace zarvo::budget
