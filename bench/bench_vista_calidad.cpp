// Vista de calidad sobre un presupuesto realista (análisis en cada partida) cuyo registro de
// calidad lleva 60 fotos de obra (~18 MB): una tecla en una celda de la matriz PCDC, hasta
// la vista repintada. Contador: ms por tecla (reloj).

#include "bench/presupuesto_realista.h"
#include "core/comun/ids.h"
#include "core/quality/calculos_calidad.h"
#include "core/store/almacen_proyectos.h"
#include "ui/frame/soporte_documento.h"
#include "ui/quality/vista_calidad.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace zarvo;
using namespace Qt::Literals::StringLiterals;

namespace {

// Fixed clock for both the records and the view, so dates do not depend on the day of the run.
const QDateTime kAhora(QDate(2026, 3, 15), QTime(10, 0));

// 60 fotos de ~300 KB (lo que pesa un JPEG de 1280 × 960 con detalle de obra).
budget::Presupuesto obraConFotos()
{
    budget::Presupuesto doc = bench::presupuestoRealista();
    quality::RegistroCalidad reg = quality::calidadPorDefecto();
    quality::aplicarPlantilla(reg, u"edificacion"_s, kAhora);
    // The fixed seed makes the photo bytes equal from run to run.
    QRandomGenerator g(11);
    for (int n = 0; n < 10; ++n) {
        quality::NoConformidad nc = quality::nuevaNoConformidad(reg, kAhora);
        for (int f = 0; f < 6; ++f) {
            // Left uninitialised because the loop below writes every byte. The 307,200 bytes
            // become 409,600 base64 characters, so 60 photos add about 24.6 million characters.
            QByteArray bytes(300 * 1024, Qt::Uninitialized);
            for (auto &c : bytes)
                c = char(g.bounded(256));
            quality::Evidencia e;
            e.id = comun::generarId();
            e.img = u"data:image/jpeg;base64,"_s + QString::fromLatin1(bytes.toBase64());
            e.nombre = u"foto.jpg"_s;
            nc.evidencias << e;
        }
        reg.noConformidades << nc;
    }
    // The record is a separate typed object; without this step the document would be returned
    // without its photos.
    doc.calidad = reg.aJson();
    return doc;
}

void BM_TeclaEnPcdcCon60Fotos(benchmark::State &estado)
{
    QTemporaryDir carpeta;
    store::AlmacenProyectos almacen(carpeta.path());
    const auto id = almacen.crearProyecto(obraConFotos()).result();
    ui::VistaCalidad vista(nullptr, &almacen, [] { return kAhora; });
    vista.resize(1320, 900);
    vista.show();
    vista.proyectoCambiado(*id);
    while (vista.soporte()->estado() != ui::SoporteDocumento::Estado::Cargado)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    vista.mostrarPestana(u"pcdc"_s);
    // Widgets discarded with deleteLater live until their DeferredDelete event runs, which
    // processEvents does not deliver outside an event loop. Flushing it here keeps findChildren
    // from returning a field about to die.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QLineEdit *campo = nullptr;
    // There is no break, so if several fields match, the last one is used.
    for (QLineEdit *e : vista.findChildren<QLineEdit *>())
        if (e->placeholderText() == u"Norma"_s)
            campo = e;
    if (!campo) {
        estado.SkipWithError("sin campo");
        return;
    }
    campo->setFocus();
    double total = 0;
    int teclas = 0;
    for (auto _ : estado) {
        QElapsedTimer reloj;
        reloj.start();
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, u"a"_s);
        QApplication::sendEvent(campo, &tecla);
        // repaint paints at once; update would only queue the painting and leave it outside the
        // clock.
        vista.repaint();
        total += double(reloj.nsecsElapsed()) / 1e6;
        ++teclas;
    }
    estado.counters["ms_por_tecla"] = total / std::max(1, teclas);
    // Runs outside the measured loop, before almacen and then its temporary folder are destroyed
    // on return.
    almacen.esperarPendientes();
}
BENCHMARK(BM_TeclaEnPcdcCon60Fotos)->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace
