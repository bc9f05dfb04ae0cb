// Capturas de la vista Recursos (ambas pestañas), del diálogo de unificación con un recurso
// con precios distintos y de la vista APU, en tema claro y oscuro, para revisarlas a ojo.
//     zarvo_capturas_recursos carpeta

#include "core/apu/catalogos.h"
#include "core/budget/presupuesto.h"
#include "core/budget/sesion_editor.h"
#include "core/store/almacen_ajustes.h"
#include "core/store/almacen_proyectos.h"
#include "ui/apu/dialogo_unificar.h"
#include "ui/apu/pestana_catalogo.h"
#include "ui/apu/vista_apu.h"
#include "ui/apu/vista_recursos.h"
#include "ui/frame/soporte_documento.h"
#include "ui/frame/tema.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QVBoxLayout>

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

// El ejemplo, con un recurso cotizado distinto en dos análisis.
budget::Presupuesto obra()
{
    budget::Presupuesto d = budget::presupuestoEjemplo();
    int n = 0;
    const auto semilla = apu::semillaPartidas();
    for (auto &l : d.lineas)
        if (l.esPartida() && n < semilla.size()) {
            l.apu = semilla.at(n).apu;
            if (n < 3) {
                apu::ItemApu i = apu::crearItemApu();
                i.descripcion = u"Cemento especial"_s;
                i.unidad = u"saco"_s;
                i.cantidad = 0.5;
                i.precioUnitario = 5200 + 100 * n;
                l.apu->materiales.append(i);
            }
            l.precioUnitario = apu::calcularApu(*l.apu).precioUnitario;
            ++n;
        }
    return d;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (app.arguments().size() != 2) {
        std::fprintf(stderr, "uso: zarvo_capturas_recursos carpeta\n");
        return 2;
    }
    const QString carpeta = app.arguments().at(1);
    QDir().mkpath(carpeta);
    QTemporaryDir datos;
    qputenv("ZARVO_DATOS", datos.path().toUtf8());
    store::AlmacenAjustes ajustes(datos.filePath(u"ajustes.ini"_s));
    store::AlmacenProyectos almacen(datos.path());
    const auto id = almacen.crearProyecto(obra()).result();
    if (!id)
        return 1;

    for (const char *tema : {ui::kTemaClaro, ui::kTemaOscuro}) {
        ui::aplicarTema(QString::fromLatin1(tema), &ajustes);
        const QString sufijo = u"-"_s + QString::fromLatin1(tema) + u".png"_s;
        {
            QWidget ventana;
            ventana.resize(1320, 820);
            auto *l = new QVBoxLayout(&ventana);
            auto *vista = new ui::VistaRecursos(nullptr, &almacen, &ajustes);
            l->addWidget(vista);
            ventana.show();
            vista->proyectoCambiado(*id);
            esperar(300);
            vista->catalogo()->findChild<QLineEdit *>(u"busquedaRecurso"_s)->setText(u"frague"_s);
            vista->catalogo()->editarFila(1);
            esperar(100);
            ventana.grab().save(carpeta + u"/recursos-catalogo"_s + sufijo);
            vista->catalogo()->cancelarEdicion();
            vista->catalogo()->quitarFila(0);
            esperar(100);
            ventana.grab().save(carpeta + u"/recursos-catalogo-oculto"_s + sufijo);
            vista->catalogo()->deshacerOcultar();
            vista->mostrarPestana(true);
            esperar(300);
            ventana.grab().save(carpeta + u"/recursos-proyecto"_s + sufijo);
        }
        {
            QWidget ventana;
            ventana.resize(1320, 820);
            ventana.show();
            budget::SesionEditor sesion;
            sesion.cargar(obra());
            ui::DialogoUnificar::abrirEnEditor(&ventana, sesion, {});
            esperar(200);
            ventana.grab().save(carpeta + u"/unificar"_s + sufijo);
        }
        {
            QWidget ventana;
            ventana.resize(1320, 820);
            auto *l = new QVBoxLayout(&ventana);
            auto *vista = new ui::VistaApu(nullptr, &almacen, &ajustes);
            l->addWidget(vista);
            ventana.show();
            vista->proyectoCambiado(*id);
            esperar(300);
            ventana.grab().save(carpeta + u"/apu"_s + sufijo);
        }
    }
    almacen.esperarPendientes();
    std::printf("capturas en %s\n", qPrintable(carpeta));
    return 0;
}
