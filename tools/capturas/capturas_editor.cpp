// Abre el editor con el proyecto de ejemplo en una carpeta de datos temporal y guarda
// capturas en la carpeta pedida, para revisar el aspecto a ojo: selección de varias líneas,
// búsqueda resaltada y un capítulo contraído.
//     zarvo_capturas carpeta

#include "core/budget/presupuesto.h"
#include "tools/capturas/arnes_capturas.h"
#include "ui/budget/editor_presupuesto.h"
#include "ui/budget/modelo_itemizado.h"

#include <QLineEdit>

using namespace zarvo;
using namespace Qt::Literals::StringLiterals;

int main(int argc, char *argv[])
{
    capturas::Arnes arnes(argc, argv, "zarvo_capturas");
    if (!arnes.listo())
        return 2;
    const auto id = arnes.crearProyecto(budget::presupuestoEjemplo());
    if (!id)
        return 1;
    capturas::Ventana v(new ui::EditorPresupuesto(nullptr, &arnes.almacen()));
    v.abrir(*id, 0);
    ui::EditorPresupuesto *editor = v.vista();
    // Se espera a que llegue el documento y a que se pinte.
    for (int i = 0; i < 400 && editor->sesion()->documento().lineas.size() < 5; ++i)
        capturas::esperar(50);
    auto *s = editor->sesion();
    if (s->documento().lineas.size() < 5)
        return arnes.terminar(1);
    bool ok = arnes.guardar(v.ventana(), u"editor"_s, u".png"_s);
    s->pulsarFila(s->documento().lineas.at(1).id, false, false);
    s->pulsarFila(s->documento().lineas.at(3).id, false, true);
    editor->busqueda()->setText(QStringLiteral("hormigón"));
    editor->modelo()->alternarContraido(s->documento().lineas.at(4).id);
    capturas::esperar(100);
    ok = arnes.guardar(v.ventana(), u"editor-seleccion"_s, u".png"_s) && ok;
    editor->alSalir();
    return arnes.terminar(ok ? 0 : 1);
}
