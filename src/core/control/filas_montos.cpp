/*
 * Formats a percentage for use in labels.
 */
#include "core/control/filas_montos.h"

namespace zarvo::control {

QString pctEtiqueta(double pct)
{
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 gives 0.3.
    return QString::number(pct, 'g', 15);
}

} // namespace zarvo::control
