/*
 * Resolves the user's data folder and builds file paths under it, without creating anything on
 * disk.
 */
#include "core/host/rutas.h"

#include "core/host/aplicacion.h"

#include <QDir>
#include <QStandardPaths>

namespace zarvo::host {

QString carpetaDatos()
{
    const QString propia = qEnvironmentVariable("ZARVO_DATOS");
    // A blank value counts as unset; a relative one is resolved against the current directory.
    if (!propia.trimmed().isEmpty())
        return QDir::cleanPath(QDir(propia).absolutePath());
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir::cleanPath(base + u'/' + identificadorAplicacion());
}

QString rutaEnDatos(const QString &nombre)
{
    return carpetaDatos() + u'/' + nombre;
}

} // namespace zarvo::host
