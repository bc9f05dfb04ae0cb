#pragma once
// Manual de uso de la colaboración en equipo (PDF A4 vertical, sin logo).

#include "documents/archivo_generado.h"

#include <QString>

namespace zarvo::comun {
class AlmacenAjustes;
}

namespace zarvo::documents {

// `fecha`: "dd-mm-aaaa". Sin almacén se usa el del programa (nombre y contacto de la empresa).
ArchivoGenerado manualColaboracion(const QString &fecha, comun::AlmacenAjustes *ajustes = nullptr);

} // namespace zarvo::documents
