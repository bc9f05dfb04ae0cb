#pragma once
// Interfaz de una vista de módulo dentro del marco. El marco crea la vista al elegirla en
// la barra lateral y la destruye al dejarla (solo existe la vista activa); antes de
// destruirla llama a alSalir(). Nada más crearla le pasa el proyecto actual.

#include <QString>
#include <QWidget>

namespace zarvo::ui {

class VistaModulo : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // "presupuestos", "apu"… (el id de la barra lateral).
    virtual QString idVista() const = 0;
    // Carga el documento de ese proyecto desde el almacén. Vacío: no hay proyecto actual.
    virtual void proyectoCambiado(const QString &idProyecto) = 0;
    // Antes de dejar la vista, cambiar de proyecto o cerrar: guarda lo pendiente y, si no
    // se pudo, pregunta si se descartan los cambios. Falso: el usuario prefiere quedarse.
    virtual bool confirmarSalida() { return true; }
    // Lleva a cabo el guardado pendiente: la vista se deja o el programa se cierra.
    virtual void alSalir() {}

signals:
    // Permite al marco refrescar el nombre de la barra superior.
    void proyectoGuardado(const QString &idProyecto);
    // Abrir un proyecto: pasa a ser el actual y se muestra "presupuestos".
    void abrirProyectoPedido(const QString &idProyecto);
    // Nuevo presupuesto: el marco lo crea en el almacén y lo abre.
    void nuevoPresupuestoPedido();
    // La vista creó un proyecto (p. ej. "Guardar como"): pasa a ser el actual, sin cambiar
    // de vista.
    void proyectoCreado(const QString &idProyecto);
    // La vista borró un proyecto del almacén; si era el actual, deja de haber proyecto actual.
    void proyectoEliminado(const QString &idProyecto);
};

} // namespace zarvo::ui
