// Capturas de la vista de calidad (cada pestaña con la plantilla "edificacion" y fotos de
// evidencia), del visor de fotos, del centro de reportes y de los estados del aviso de
// actualización, en tema claro y oscuro, para revisarlas a ojo.
//     zarvo_capturas_calidad carpeta

#include "core/budget/presupuesto.h"
#include "core/comun/ids.h"
#include "core/quality/calculos_calidad.h"
#include "tools/capturas/arnes_capturas.h"
#include "ui/quality/fotos_calidad.h"
#include "ui/quality/vista_calidad.h"
#include "ui/reports/vista_reportes.h"
#include "ui/update/banner_actualizacion.h"

#include <QImageWriter>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

using namespace zarvo;
using namespace Qt::Literals::StringLiterals;

namespace {

// Una "foto" de obra: degradado con algunas formas, para ver recorte y escala.
QString fotoDe(int n, const QString &carpeta)
{
    // A 4:3 image. The number n changes both end colours and the slope of the line, so the photos
    // can be told apart.
    QImage img(1600, 1200, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 1600, 1200);
    // Red is 90, 120 and 150 for n = 0, 1 and 2. Components must stay within 0 to 255, which this
    // one does up to n = 5.
    g.setColorAt(0, QColor(90 + 30 * n, 110, 130));
    g.setColorAt(1, QColor(200, 180 - 20 * n, 140));
    p.fillRect(img.rect(), g);
    p.setPen(QPen(Qt::white, 18));
    p.drawLine(200, 900, 1400, 300 + 100 * n);
    p.setBrush(QColor(60, 60, 60));
    p.drawRect(500, 500, 400, 300);
    // Closes the painter before the image is read for saving.
    p.end();
    const QString ruta = carpeta + u"/foto%1.jpg"_s.arg(n);
    img.save(ruta, "jpeg", 85);
    return ruta;
}

} // namespace

int main(int argc, char *argv[])
{
    capturas::Arnes arnes(argc, argv, "zarvo_capturas_calidad");
    if (!arnes.listo())
        return 2;
    // A fixed clock: the template, the photo processing and the view all get this date, so they do
    // not depend on the day of the run.
    const QDateTime ahora(QDate(2026, 5, 20), QTime(10, 0));

    budget::Presupuesto doc = budget::presupuestoEjemplo();
    quality::RegistroCalidad reg = quality::calidadPorDefecto();
    quality::aplicarPlantilla(reg, u"edificacion"_s, ahora);
    // first() needs a non-empty list. If the template brings no nonconformities, the project is
    // saved without evidence photos.
    if (!reg.noConformidades.isEmpty()) {
        // Has to be a reference: the evidence is appended to the record inside reg, which is
        // serialised further down.
        auto &nc = reg.noConformidades.first();
        for (int i = 0; i < 3; ++i) {
            // The JPEG goes to the temporary data folder, not to the output folder. The evidence
            // keeps the processed result in dataUrl, not the path of this file.
            const ui::FotoProcesada f = ui::comprimirFoto(fotoDe(i, arnes.datos()), ahora.date());
            quality::Evidencia e;
            e.id = comun::generarId();
            e.img = f.dataUrl;
            e.nombre = f.nombre;
            // Gives 2026-05-02, 2026-05-03 and 2026-05-04. The fixed "0" before the digit keeps
            // the date valid only while i + 2 is below 10.
            e.fechaFoto = u"2026-05-0%1"_s.arg(i + 2);
            e.fechaHallazgo = nc.fecha;
            e.nota = u"Vista %1 del hallazgo"_s.arg(i + 1);
            nc.evidencias << e;
        }
    }
    // Serialised after the loop, because evidence added to reg later would not reach the document.
    doc.calidad = reg.aJson();
    const auto id = arnes.crearProyecto(doc);
    if (!id)
        return 1;

    arnes.porTema([&](const QString &sufijo) {
        {
            // The block limits the window's life: it is destroyed, together with the view it owns
            // through setWidget(), before the next window is built and while the store still
            // exists.
            QScrollArea ventana;
            ventana.setWidgetResizable(true);
            ventana.resize(1320, 900);
            auto *vista
                = new ui::VistaCalidad(nullptr, &arnes.almacen(), [ahora] { return ahora; });
            ventana.setWidget(vista);
            ventana.show();
            vista->proyectoCambiado(*id);
            capturas::esperar(400);
            for (const QString &p : ui::VistaCalidad::idsPestanas()) {
                vista->mostrarPestana(p);
                // This call toggles, so it must run once per view. The view is new in each theme
                // pass and the tab loop reaches it once.
                if (p == u"nc"_s && !vista->registro().noConformidades.isEmpty())
                    vista->alternarEvidencias(vista->registro().noConformidades.first().id);
                capturas::esperar(150);
                // Toda la pestaña, aunque sea más alta que la ventana.
                const int alto = std::max(900, vista->sizeHint().height());
                // A page hint of 1500 gives a window 1500 high, while a hint of 600 keeps 900. The
                // wait that follows lets the new layout settle before the grab.
                ventana.resize(1320, alto);
                capturas::esperar(100);
                arnes.guardar(ventana, u"calidad-"_s + p, sufijo);
                // Back to the base height, so that a tall tab does not affect how the next one is
                // measured and laid out.
                ventana.resize(1320, 900);
            }
            // Visor de fotos a pantalla completa.
            if (auto *m = vista->findChild<QWidget *>(u"miniatura"_s)) {
                // A synthetic press that needs no real pointer. sendEvent() delivers it before
                // returning and does not take ownership, so the event can live on the stack.
                QMouseEvent clic(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10),
                                 Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(m, &clic);
                capturas::esperar(150);
                arnes.guardar(ventana, u"calidad-visor-foto"_s, sufijo);
            }
        }
        {
            QScrollArea ventana;
            ventana.setWidgetResizable(true);
            ventana.resize(1320, 900);
            auto *vista = new ui::VistaReportes(nullptr, &arnes.almacen());
            ventana.setWidget(vista);
            ventana.show();
            vista->proyectoCambiado(*id);
            capturas::esperar(300);
            // Same height rule as for the tabs: the full page, but never under 900.
            ventana.resize(1320, std::max(900, vista->sizeHint().height()));
            capturas::esperar(100);
            arnes.guardar(ventana, u"reportes"_s, sufijo);
        }
        {
            QWidget ventana;
            ventana.resize(760, 220);
            ventana.setAutoFillBackground(true);
            ventana.show();
            // Declared after its parent window so that it is destroyed first. In the opposite
            // order the parent would try to delete an object that lives on the stack.
            ui::BannerActualizacion banner(&ventana);
            banner.mostrarDisponible(
                {u"0.2.0"_s, u"Centro de reportes y fotos de evidencia más livianas."_s, {}, {}});
            capturas::esperar(100);
            arnes.guardar(ventana, u"aviso-idle"_s, sufijo);
            banner.setEstado(ui::BannerActualizacion::Estado::Descargando);
            banner.setProgreso(67);
            capturas::esperar(50);
            arnes.guardar(ventana, u"aviso-descargando"_s, sufijo);
            banner.setEstado(ui::BannerActualizacion::Estado::Listo);
            capturas::esperar(50);
            arnes.guardar(ventana, u"aviso-listo"_s, sufijo);
            banner.setEstado(ui::BannerActualizacion::Estado::Error);
            capturas::esperar(50);
            arnes.guardar(ventana, u"aviso-error"_s, sufijo);
        }
    });
    return arnes.terminar();
}
