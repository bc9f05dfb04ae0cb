#pragma once
// Un editor de presupuesto real en su ventana, sobre un almacén en una carpeta temporal,
// para las pruebas de widgets que lo abren con un proyecto. Solo cabecera: lo incluyen las
// pruebas que enlazan con zarvo_ui.

#include "core/budget/presupuesto.h"
#include "core/store/almacen_proyectos.h"
#include "tests/comun/prueba_comun.h"
#include "ui/budget/editor_presupuesto.h"

#include <QVBoxLayout>

#include <memory>

namespace zarvo::pruebas {

struct EditorDePrueba
{
    DatosTemporales datos;
    store::AlmacenProyectos almacen{datos.ruta()};
    std::unique_ptr<QWidget> ventana;
    ui::EditorPresupuesto *editor = nullptr;

    ~EditorDePrueba()
    {
        ventana.reset();
        almacen.esperarPendientes();
    }

    // Crea el proyecto con el documento y devuelve su id.
    QString crear(const budget::Presupuesto &doc)
    {
        const auto r = almacen.crearProyecto(doc).result();
        if (!r)
            qFatal("no se pudo crear el proyecto de prueba: %s", qPrintable(r.error()));
        return *r;
    }

    // Muestra el editor (1320 × 820) y le da el proyecto; no espera la carga.
    void mostrar(const QString &id)
    {
        ventana = std::make_unique<QWidget>();
        ventana->resize(1320, 820);
        auto *l = new QVBoxLayout(ventana.get());
        editor = new ui::EditorPresupuesto(nullptr, &almacen);
        l->addWidget(editor);
        ventana->show();
        if (!QTest::qWaitForWindowExposed(ventana.get()))
            qFatal("la ventana del editor no se mostró");
        editor->proyectoCambiado(id);
    }
};

} // namespace zarvo::pruebas
