#pragma once
// Datos fijos de la aplicación, comunes al ejecutable, la línea de comandos y las pruebas.

#include "core/host/version.h"

#include <QString>

namespace zarvo::host {

inline QString nombreProducto()
{
    return QStringLiteral("Corvana Zarvo");
}
inline QString versionAplicacion()
{
    return QStringLiteral(ZARVO_VERSION);
}
inline QString nombrePaquete()
{
    return QStringLiteral("quelt-zarvo");
}
inline QString descripcionPaquete()
{
    return QStringLiteral("Corvana Zarvo — Presupuestos y gestión económica de obras");
}
// Identificador de la aplicación: nombra la carpeta de configuración del usuario.
inline QString identificadorAplicacion()
{
    return QStringLiteral("cl.corvana.zarvo");
}

} // namespace zarvo::host
