#include "ui/documents/iconos_documentos.h"

#include <QtGlobal>

// Fuera de todo espacio de nombres, como exige Q_INIT_RESOURCE.
static void iniciarRecursoIconosDocumentos()
{
    Q_INIT_RESOURCE(iconos_documentos);
}

namespace zarvo::ui {

void cargarIconosDocumentos()
{
    static const bool listo = (iniciarRecursoIconosDocumentos(), true);
    Q_UNUSED(listo);
}

} // namespace zarvo::ui
