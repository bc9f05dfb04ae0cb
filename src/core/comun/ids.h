#pragma once
// Identificadores de registros (líneas, filas de análisis, estados de pago…).

#include <QString>

namespace zarvo::comun {

// Identificador de 8 caracteres en base 36 (minúsculas y dígitos), al azar.
QString generarId();

} // namespace zarvo::comun
