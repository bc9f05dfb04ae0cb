#include "ui/documents/abrir_archivo.h"

#include "core/host/comandos_host.h"

#include <QDesktopServices>
#include <QUrl>

namespace zarvo::ui {

void instalarAbridorDelSistema()
{
    host::fijarAbridor([](const QString &ruta) {
        // fromLocalFile codifica «#», «?», «&» y espacios: la ruta nunca se lee como orden
        // ni como parte de una dirección.
        return QDesktopServices::openUrl(QUrl::fromLocalFile(ruta));
    });
}

} // namespace zarvo::ui
