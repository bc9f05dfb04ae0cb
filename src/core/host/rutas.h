#pragma once
// Carpeta de datos del usuario: base de datos de proyectos y almacén de ajustes.

#include <QString>

namespace zarvo::host {

// La carpeta de configuración del usuario nombrada por el identificador de la aplicación,
// o la que indique la variable de entorno ZARVO_DATOS (uso portátil, guiones y pruebas).
QString carpetaDatos();

// Ruta de un archivo dentro de la carpeta de datos.
QString rutaEnDatos(const QString &nombre);

} // namespace zarvo::host
