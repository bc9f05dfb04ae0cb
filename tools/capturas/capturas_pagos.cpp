// Capturas de la vista de estados de pago y de la de cierre con una obra realista (200
// partidas con su programa, avance al corte, tres estados de pago y dos órdenes de cambio), en
// tema claro y oscuro, a 1320 × 820, para revisarlas a ojo.
//     zarvo_capturas_pagos carpeta

#include "bench/presupuesto_realista.h"
#include "core/control/control_obra.h"
#include "core/store/almacen_ajustes.h"
#include "core/store/almacen_proyectos.h"
#include "ui/control/vista_cierre.h"
#include "ui/control/vista_estados_pago.h"
#include "ui/frame/tema.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace zarvo;
using namespace Qt::Literals::StringLiterals;

namespace {

void esperar(int ms)
{
    QEventLoop bucle;
    QTimer::singleShot(ms, &bucle, &QEventLoop::quit);
    bucle.exec();
}

// La obra del banco de pruebas con 200 partidas, estados de pago mensuales y dos órdenes.
budget::Presupuesto obra()
{
    budget::Presupuesto p = bench::obraConControl({5, 2, 20}, 0);
    p.nombre = u"Edificio Los Aromos"_s;
    p.archivo = u"PRE-2025-014"_s;
    control::ControlObra c = control::normalizarControl(p);
    c.fechaCorte = u"2025-05-02"_s;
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
    const double fraccion[] = {0.35, 0.7, 1.0};
    const double pctOc1[] = {20, 60, 100};
    for (int e = 0; e < 3; ++e) {
        control::EstadoPago ep;
        ep.id = u"ep%1"_s.arg(e + 1);
        ep.numero = e + 1;
        ep.fecha = fechas[e];
        ep.retencionPct = 5;
        ep.amortizaAnticipo = e == 2 ? 2500000 : 0;
        for (auto it = c.avance.cbegin(); it != c.avance.cend(); ++it)
            ep.acum.insert(it.key(), it.value() * fraccion[e]);
        ep.ocAcum = control::MapaCantidades{{u"oc1"_s, pctOc1[e]}, {u"oc2"_s, e == 2 ? 50.0 : 0.0}};
        c.estadosPago.append(ep);
    }
    control::guardarControl(p, c);
    return p;
}

template<typename V>
bool abrir(V &vista, const QString &id)
{
    bool listo = false;
    QEventLoop bucle;
    QObject::connect(&vista, &V::documentoMostrado, &bucle, [&] {
        listo = true;
        bucle.quit();
    });
    vista.proyectoCambiado(id);
    if (!listo) {
        QTimer::singleShot(20000, &bucle, &QEventLoop::quit);
        bucle.exec();
    }
    return listo;
}

void bajar(QWidget *vista, int y)
{
    if (auto *d = vista->findChild<QScrollArea *>())
        d->verticalScrollBar()->setValue(y);
    esperar(50);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (app.arguments().size() != 2) {
        std::fprintf(stderr, "uso: zarvo_capturas_pagos carpeta\n");
        return 2;
    }
    const QString carpeta = app.arguments().at(1);
    QDir().mkpath(carpeta);
    QTemporaryDir datos;
    qputenv("ZARVO_DATOS", datos.path().toUtf8());
    store::AlmacenAjustes ajustes(datos.filePath(u"ajustes.ini"_s));
    store::AlmacenProyectos almacen(datos.path());
    const QDateTime ahora(QDate(2025, 5, 2), QTime(10, 0));
    const QString id = *almacen.crearProyecto(obra()).result();
    // La misma obra antes del primer estado de pago y de cualquier orden de cambio.
    budget::Presupuesto sinEstados = obra();
    control::ControlObra c = control::normalizarControl(sinEstados);
    c.estadosPago.clear();
    c.ordenesCambio.reset();
    control::guardarControl(sinEstados, c);
    const QString idVacio = *almacen.crearProyecto(sinEstados).result();
    almacen.esperarPendientes();

    for (const char *tema : {ui::kTemaClaro, ui::kTemaOscuro}) {
        ui::aplicarTema(QString::fromLatin1(tema), &ajustes);
        const QString sufijo = u"-"_s + QString::fromLatin1(tema) + u".png"_s;
        {
            ui::VistaEstadosPago ep(
                nullptr, &almacen, [&] { return ahora; }, &ajustes);
            ep.resize(1320, 820);
            ep.show();
            if (!abrir(ep, id))
                return 1;
            esperar(100);
            ep.grab().save(carpeta + u"/estadospago-arriba"_s + sufijo);
            bajar(&ep, 520);
            ep.grab().save(carpeta + u"/estadospago-editor"_s + sufijo);
            bajar(&ep, 100000);
            ep.grab().save(carpeta + u"/estadospago-abajo"_s + sufijo);
        }
        {
            ui::VistaEstadosPago ep(
                nullptr, &almacen, [&] { return ahora; }, &ajustes);
            ep.resize(1320, 820);
            ep.show();
            if (!abrir(ep, idVacio))
                return 1;
            esperar(100);
            ep.grab().save(carpeta + u"/estadospago-vacio"_s + sufijo);
        }
        {
            ui::VistaCierre cierre(nullptr, &almacen, [&] { return ahora; });
            cierre.resize(1320, 820);
            cierre.show();
            if (!abrir(cierre, id))
                return 1;
            esperar(100);
            cierre.grab().save(carpeta + u"/cierre"_s + sufijo);
        }
    }
    return 0;
}
