// Capturas de la vista de estados de pago y de la de cierre con una obra realista (200
// partidas con su programa, avance al corte, tres estados de pago y dos órdenes de cambio), en
// tema claro y oscuro, a 1320 × 820, para revisarlas a ojo.
//     zarvo_capturas_pagos carpeta

#include "bench/presupuesto_realista.h"
#include "core/control/control_obra.h"
#include "tools/capturas/arnes_capturas.h"
#include "ui/control/vista_cierre.h"
#include "ui/control/vista_estados_pago.h"

#include <QEventLoop>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

using namespace zarvo;
using namespace Qt::Literals::StringLiterals;

namespace {

// La obra del banco de pruebas con 200 partidas, estados de pago mensuales y dos órdenes.
budget::Presupuesto obra()
{
    // 5 × 2 × 20 gives the 200 partidas.
    budget::Presupuesto p = bench::obraConControl({5, 2, 20}, 0);
    p.nombre = u"Edificio Los Aromos"_s;
    p.archivo = u"PRE-2025-014"_s;
    // c is a separate object: the changes below reach the budget only through guardarControl() at
    // the end.
    control::ControlObra c = control::normalizarControl(p);
    c.fechaCorte = u"2025-05-02"_s;
    // Reductions carry a negative amount: 18500000 and -6200000 add up to 12300000. The ids oc1
    // and oc2 are the keys that each payment uses in ocAcum, so they must match.
    c.ordenesCambio = QList<control::OrdenCambio>{{u"oc1"_s,
                                                   1,
                                                   u"2025-02-14"_s,
                                                   u"Aumento de obra: cierre perimetral"_s,
                                                   18500000,
                                                   control::EstadoOrden::Aprobada,
                                                   {}},
                                                  {u"oc2"_s,
                                                   2,
                                                   u"2025-03-20"_s,
                                                   u"Disminución: se elimina pavimento exterior"_s,
                                                   -6200000,
                                                   control::EstadoOrden::Aprobada,
                                                   {}}};
    const QStringList fechas{u"2025-02-28"_s, u"2025-03-31"_s, u"2025-04-30"_s};
    // Cumulative shares of the measured progress, one per date in fechas. A partida with progress
    // 100 accumulates 35, 70 and 100, so the individual periods are worth 35, 35 and 30.
    const double fraccion[] = {0.35, 0.7, 1.0};
    const double pctOc1[] = {20, 60, 100};
    for (int e = 0; e < 3; ++e) {
        control::EstadoPago ep;
        ep.id = u"ep%1"_s.arg(e + 1);
        ep.numero = e + 1;
        ep.fecha = fechas[e];
        ep.retencionPct = 5;
        // Only the third payment amortises part of the advance.
        ep.amortizaAnticipo = e == 2 ? 2500000 : 0;
        for (auto it = c.avance.cbegin(); it != c.avance.cend(); ++it)
            ep.acum.insert(it.key(), it.value() * fraccion[e]);
        // Cumulative percentages per change order: oc1 goes 20, 60, 100, while oc2 stays at 0
        // until the third payment, where it reaches 50.
        ep.ocAcum = control::MapaCantidades{{u"oc1"_s, pctOc1[e]}, {u"oc2"_s, e == 2 ? 50.0 : 0.0}};
        c.estadosPago.append(ep);
    }
    control::guardarControl(p, c);
    return p;
}

// Loads the project and waits for the view's documentoMostrado signal instead of a fixed time.
// Returns false if the signal has not come after 20 seconds.
template<typename V>
bool abrir(V &vista, const QString &id)
{
    bool listo = false;
    QEventLoop bucle;
    // Connected before the project is loaded so that an immediate signal is not missed. The loop
    // is the context object: when it is destroyed on return, the connection goes too, and the
    // lambda cannot touch locals that no longer exist.
    QObject::connect(&vista, &V::documentoMostrado, &bucle, [&] {
        listo = true;
        bucle.quit();
    });
    vista.proyectoCambiado(id);
    // If the signal came during proyectoCambiado(), quit() had no running loop to stop, and exec()
    // would then sit until the timeout. Hence the flag is checked first.
    if (!listo) {
        QTimer::singleShot(20000, &bucle, &QEventLoop::quit);
        bucle.exec();
    }
    return listo;
}

void bajar(QWidget *vista, int y)
{
    // The scroll bar clamps the value to its range, so a large y such as 100000 means the bottom
    // of the page. Without a scroll area only the wait takes place.
    if (auto *d = vista->findChild<QScrollArea *>())
        d->verticalScrollBar()->setValue(y);
    capturas::esperar(50);
}

} // namespace

int main(int argc, char *argv[])
{
    capturas::Arnes arnes(argc, argv, "zarvo_capturas_pagos");
    if (!arnes.listo())
        return 2;
    const QDateTime ahora(QDate(2025, 5, 2), QTime(10, 0));
    const auto id = arnes.crearProyecto(obra());
    // La misma obra antes del primer estado de pago y de cualquier orden de cambio.
    budget::Presupuesto sinEstados = obra();
    // Works on its own budget from a second call to obra(), so the project stored above keeps its
    // payments and orders.
    control::ControlObra c = control::normalizarControl(sinEstados);
    c.estadosPago.clear();
    // Leaves the optional without a value, which is different from holding an empty list.
    c.ordenesCambio.reset();
    control::guardarControl(sinEstados, c);
    const auto idVacio = arnes.crearProyecto(sinEstados);
    if (!id || !idVacio)
        return 1;

    // Shared by both theme passes. Once a view fails to show its document it stays false, later
    // abrir() calls are skipped by the short circuit and the program ends with code 1.
    bool ok = true;
    arnes.porTema([&](const QString &sufijo) {
        {
            ui::VistaEstadosPago ep(
                nullptr, &arnes.almacen(), [&] { return ahora; }, &arnes.ajustes());
            ep.resize(1320, 820);
            ep.show();
            ok = ok && abrir(ep, *id);
            capturas::esperar(100);
            arnes.guardar(ep, u"estadospago-arriba"_s, sufijo);
            bajar(&ep, 520);
            arnes.guardar(ep, u"estadospago-editor"_s, sufijo);
            // Far beyond the range on purpose: the bar stops at its maximum.
            bajar(&ep, 100000);
            arnes.guardar(ep, u"estadospago-abajo"_s, sufijo);
        }
        {
            ui::VistaEstadosPago ep(
                nullptr, &arnes.almacen(), [&] { return ahora; }, &arnes.ajustes());
            ep.resize(1320, 820);
            ep.show();
            ok = ok && abrir(ep, *idVacio);
            capturas::esperar(100);
            arnes.guardar(ep, u"estadospago-vacio"_s, sufijo);
        }
        {
            // Declared inside its own block, like the views above, so it is gone before the
            // harness closes the store it points to.
            ui::VistaCierre cierre(nullptr, &arnes.almacen(), [&] { return ahora; });
            cierre.resize(1320, 820);
            cierre.show();
            ok = ok && abrir(cierre, *id);
            capturas::esperar(100);
            arnes.guardar(cierre, u"cierre"_s, sufijo);
        }
    });
    return arnes.terminar(ok ? 0 : 1);
}
