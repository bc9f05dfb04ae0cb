// Capturas de la vista de control de obra con una obra de 200 partidas con análisis, programa
// de nueve meses y avance a un corte de julio, en tema claro y oscuro, al tamaño del área de
// contenido de la ventana de 1320 × 820 (sin barra lateral ni superior): arriba, carta Gantt,
// proyección y tabla de programa, más la página entera.
//     zarvo_capturas_control carpeta

#include "bench/presupuesto_realista.h"
#include "core/apu/analisis.h"
#include "core/budget/presupuesto.h"
#include "core/comun/fechas.h"
#include "core/control/avance.h"
#include "core/control/control_obra.h"
#include "tools/capturas/arnes_capturas.h"
#include "ui/control/vista_control.h"

#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

using namespace zarvo;
using namespace Qt::Literals::StringLiterals;

namespace {

// Obra de 8 capítulos de 25 partidas: cada capítulo empieza cuatro semanas después del
// anterior y sus partidas se escalonan; al corte cada partida lleva entre 55 % y 110 % de lo
// programado (fijo por partida), así hay partidas atrasadas y otras al día.
budget::Presupuesto obra()
{
    budget::Presupuesto p = bench::presupuestoRealista({8, 1, 25});
    p.nombre = u"Edificio Los Robles"_s;
    p.archivo = u"LR-2025-014"_s;
    // Una de cada tres partidas con su cuadrilla en horas-hombre (el catálogo da la mano de
    // obra en otras unidades): así se ven "Trab." y el rendimiento calculado.
    int k = 0;
    for (budget::LineaPresupuesto &l : p.lineas)
        if (l.esPartida() && l.apu && k++ % 3 == 0) {
            apu::ItemApu jornal = apu::crearItemApu();
            jornal.descripcion = u"Jornal"_s;
            jornal.unidad = u"HH"_s;
            jornal.cantidad = 0.4 + (k % 5) * 0.15;
            jornal.precioUnitario = 4200;
            l.apu->manoObra = {jornal};
        }
    control::ControlObra c = control::controlPorDefecto();
    const QDate inicio(2025, 3, 3);
    c.fechaInicio = comun::textoISO(inicio);
    c.fechaTerminoProg = u"2025-11-28"_s;
    c.fechaCorte = u"2025-07-15"_s;
    const QDateTime corte = *comun::leerFecha(c.fechaCorte);
    int capitulo = -1, n = 0;
    for (const budget::LineaPresupuesto &l : p.lineas) {
        if (l.tipo == budget::TipoLinea::Titulo) {
            ++capitulo;
            n = 0;
            continue;
        }
        if (!l.esPartida())
            continue;
        control::ProgramaPartida e;
        e.inicio = comun::textoISO(inicio.addDays(capitulo * 28 + n * 3));
        e.dias = 8 + (n * 7) % 27;
        e.termino = control::terminoDesdeDias(e.inicio, *e.dias);
        c.prog.insert(l.id, e);
        const double prog = control::pctProgramado(comun::leerFecha(e.inicio),
                                                   comun::leerFecha(e.termino), corte);
        const double factor = 0.55 + ((n * 37 + capitulo * 11) % 56) / 100.0;
        // Cantidades medidas en obra: dos decimales.
        c.avance.insert(l.id,
                        std::round(l.cantidad * std::min(1.0, prog / 100 * factor) * 100) / 100);
        ++n;
    }
    control::guardarControl(p, c);
    return p;
}

} // namespace

int main(int argc, char *argv[])
{
    capturas::Arnes arnes(argc, argv, "zarvo_capturas_control");
    if (!arnes.listo())
        return 2;
    const QDateTime ahora(QDate(2025, 7, 20), QTime(10, 0));
    const auto id = arnes.crearProyecto(obra());
    if (!id)
        return 1;

    arnes.porTema([&](const QString &sufijo) {
        capturas::Ventana v(
            new ui::VistaControl(
                nullptr, &arnes.almacen(), [ahora] { return ahora; }, &arnes.ajustes()),
            {1320 - 222, 820 - 56});
        v.abrir(*id, 600);
        auto *desplazable = v.vista()->findChild<QScrollArea *>(u"desplazableControl"_s);
        QScrollBar *barra = desplazable->verticalScrollBar();
        const auto foto = [&](const QString &nombre, QWidget *objetivo) {
            barra->setValue(objetivo ? objetivo->mapTo(desplazable->widget(), QPoint(0, 0)).y() - 12
                                     : 0);
            capturas::esperar(150);
            arnes.guardar(v.ventana(), u"control-"_s + nombre, sufijo);
        };
        foto(u"arriba"_s, nullptr);
        foto(u"gantt"_s, v.vista()->findChild<QWidget *>(u"tarjetaGantt"_s));
        foto(u"proyeccion"_s, v.vista()->findChild<QWidget *>(u"tarjetaProyeccion"_s));
        foto(u"programa"_s, v.vista()->findChild<QWidget *>(u"tarjetaPrograma"_s));
        // La página entera, para ver el orden de las tarjetas.
        v.ventana().resize(1320 - 222, desplazable->widget()->sizeHint().height() + 10);
        capturas::esperar(200);
        arnes.guardar(v.ventana(), u"control-pagina"_s, sufijo);
    });
    return arnes.terminar();
}
