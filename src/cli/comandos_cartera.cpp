// Comando «cartera»: avance y certificación de todos los proyectos guardados, como el tablero.

#include "cli/comandos.h"
#include "cli/entrada.h"
#include "core/control/cartera.h"
#include "core/store/almacen_proyectos.h"

using namespace Qt::Literals::StringLiterals;

namespace zarvo::cli {

// Failures of the store and of the listing go through fallarTrabajo, while an unreadable --ahora
// ends with code 2.
int comandoCartera(const QStringList &args)
{
    QCommandLineParser p;
    p.addOption(opcionAhora(u"Instante del corte de los proyectos que no guardan uno."_s));
    if (const auto fin = analizarArgumentos(p, "cartera", args, 0, 0))
        return *fin;
    const auto ahora = leerAhora(p);
    // Checked first, so a bad instant ends the command before the project store is opened.
    if (!ahora)
        return 2;
    auto &almacen = store::AlmacenProyectos::instancia();
    if (const auto a = almacen.abrir().result(); !a)
        return fallarTrabajo(u"No se pudo abrir la base de datos de proyectos: "_s + a.error());
    const control::ResultadoCartera r = control::cargarCartera(almacen, *ahora).result();
    // A failed listing arrives inside the result as an optional text, so it is checked before r is
    // turned into JSON.
    if (r.error)
        return fallarTrabajo(u"No se pudo listar los proyectos: "_s + *r.error);
    escribirSalida(jsonBonito(control::aJson(r)));
    return 0;
}

} // namespace zarvo::cli
