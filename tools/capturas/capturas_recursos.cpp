// Capturas de la vista Recursos (ambas pestañas), del diálogo de unificación con un recurso
// con precios distintos y de la vista APU, en tema claro y oscuro, para revisarlas a ojo.
//     zarvo_capturas_recursos carpeta

#include "core/apu/catalogos.h"
#include "core/budget/presupuesto.h"
#include "core/budget/sesion_editor.h"
#include "tools/capturas/arnes_capturas.h"
#include "ui/apu/dialogo_unificar.h"
#include "ui/apu/pestana_catalogo.h"
#include "ui/apu/vista_apu.h"
#include "ui/apu/vista_recursos.h"
#include "ui/frame/soporte_documento.h"

#include <QLineEdit>
#include <QVBoxLayout>

using namespace zarvo;
using namespace Qt::Literals::StringLiterals;

namespace {

// El ejemplo, con un recurso cotizado distinto en dos análisis.
budget::Presupuesto obra()
{
    budget::Presupuesto d = budget::presupuestoEjemplo();
    int n = 0;
    // n counts the partidas that have received an analysis and also indexes this list. When the
    // list runs out, the remaining partidas stay as they were in the example.
    const auto semilla = apu::semillaPartidas();
    for (auto &l : d.lineas)
        if (l.esPartida() && n < semilla.size()) {
            l.apu = semilla.at(n).apu;
            // The first three analyses get the same description and unit at 5200, 5300 and 5400,
            // which is the price conflict the unification dialog is opened on.
            if (n < 3) {
                apu::ItemApu i = apu::crearItemApu();
                i.descripcion = u"Cemento especial"_s;
                i.unidad = u"saco"_s;
                i.cantidad = 0.5;
                i.precioUnitario = 5200 + 100 * n;
                l.apu->materiales.append(i);
            }
            // Recalculated after the extra material is added, so that the line's price agrees with
            // its analysis.
            l.precioUnitario = apu::calcularApu(*l.apu).precioUnitario;
            ++n;
        }
    return d;
}

} // namespace

int main(int argc, char *argv[])
{
    capturas::Arnes arnes(argc, argv, "zarvo_capturas_recursos");
    if (!arnes.listo())
        return 2;
    const auto id = arnes.crearProyecto(obra());
    if (!id)
        return 1;

    arnes.porTema([&](const QString &sufijo) {
        {
            capturas::Ventana v(new ui::VistaRecursos(nullptr, &arnes.almacen(), &arnes.ajustes()));
            v.abrir(*id);
            auto *catalogo = v.vista()->catalogo();
            catalogo->findChild<QLineEdit *>(u"busquedaRecurso"_s)->setText(u"frague"_s);
            catalogo->editarFila(1);
            capturas::esperar(100);
            arnes.guardar(v.ventana(), u"recursos-catalogo"_s, sufijo);
            // The edit opened for the previous capture is closed before a row is removed.
            catalogo->cancelarEdicion();
            catalogo->quitarFila(0);
            capturas::esperar(100);
            arnes.guardar(v.ventana(), u"recursos-catalogo-oculto"_s, sufijo);
            // Reverts the removal before the project tab is captured. The store and the settings
            // are the same objects in the next theme pass.
            catalogo->deshacerOcultar();
            v.vista()->mostrarPestana(true);
            capturas::esperar(300);
            arnes.guardar(v.ventana(), u"recursos-proyecto"_s, sufijo);
        }
        {
            QWidget ventana;
            ventana.resize(1320, 820);
            ventana.show();
            budget::SesionEditor sesion;
            // This session is filled directly from a new obra() and does not go through the
            // project store, so the stored project plays no part in this capture.
            sesion.cargar(obra());
            // As the grab follows on the same thread, the call has to return while the dialog is
            // still open; the wait then lets it paint.
            ui::DialogoUnificar::abrirEnEditor(&ventana, sesion, {});
            capturas::esperar(200);
            arnes.guardar(ventana, u"unificar"_s, sufijo);
        }
        {
            capturas::Ventana v(new ui::VistaApu(nullptr, &arnes.almacen(), &arnes.ajustes()));
            v.abrir(*id);
            arnes.guardar(v.ventana(), u"apu"_s, sufijo);
        }
    });
    return arnes.terminar();
}
