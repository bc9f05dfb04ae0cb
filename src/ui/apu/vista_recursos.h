#pragma once
// Vista Recursos: el catálogo maestro (funciona sin proyecto) y los recursos usados en los
// análisis del proyecto abierto, con los que tienen precios distintos entre análisis. La
// pestaña del proyecto es de solo lectura: los precios se unifican desde el presupuesto.
// El documento se vuelve a cargar al abrir la vista, al cambiar de proyecto y al cambiar de
// pestaña, así muestra lo último guardado por las demás vistas.

#include "core/budget/recursos_proyecto.h"
#include "ui/frame/vista_documento.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace zarvo::comun {
class AlmacenAjustes;
}
namespace zarvo::store {
class AlmacenProyectos;
} // namespace zarvo::store

namespace zarvo::ui {

class PestanaCatalogo;

class VistaRecursos : public VistaDocumento
{
    Q_OBJECT
public:
    explicit VistaRecursos(QWidget *parent = nullptr, store::AlmacenProyectos *proyectos = nullptr,
                           comun::AlmacenAjustes *ajustes = nullptr);

    QString idVista() const override { return QStringLiteral("recursos"); }

    void mostrarPestana(bool proyecto);
    PestanaCatalogo *catalogo() const { return m_catalogo; }
    QTableWidget *tablaProyecto() const { return m_tablaProyecto; }
    const QList<budget::RecursoDelProyecto> &recursos() const { return m_recursos; }

signals:
    // Terminó una carga del documento y las listas del proyecto están al día.
    void proyectoMostrado();

protected:
    void mostrar(const budget::Presupuesto &doc) override;
    void mostrarSinDocumento() override;

private:
    QWidget *crearPestanaProyecto();
    void mostrarRecursos(QList<budget::RecursoDelProyecto> recursos);
    void actualizarPestanas();

    PestanaCatalogo *m_catalogo;
    QPushButton *m_pestanaCatalogo;
    QPushButton *m_pestanaProyecto;
    QStackedWidget *m_pila;
    QLabel *m_resumenProyecto = nullptr;
    QTableWidget *m_tablaProyecto = nullptr;
    QList<budget::RecursoDelProyecto> m_recursos;
};

} // namespace zarvo::ui
