#pragma once
// Marco del programa: barra lateral, barra superior y la vista activa. Guarda el proyecto
// actual, cambia de vista, aplica tema y acento y corre el flujo de inicio.

#include "ui/shell/vistas.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace zarvo::store {
class AlmacenProyectos;
}

namespace zarvo::ui {

class BarraLateral;
class BarraSuperior;
class VistaModulo;

class MarcoAplicacion : public QWidget
{
    Q_OBJECT
public:
    // Con `almacen` nulo se usa el almacén del programa.
    explicit MarcoAplicacion(store::AlmacenProyectos *almacen = nullptr, QWidget *parent = nullptr);
    ~MarcoAplicacion() override;

    // Atajo a ui::registrarVista.
    static void registrarVista(const QString &id, FabricaVista fabrica)
    {
        ui::registrarVista(id, std::move(fabrica));
    }

    QString vistaActiva() const { return m_vista; }
    QString proyectoActual() const { return m_proyecto; }
    // La vista de módulo activa, o nula si la entrada está "en construcción".
    VistaModulo *vistaModulo() const;
    // Texto del aviso de base de datos, vacío si no hay.
    QString avisoBaseDatos() const;
    BarraLateral *barraLateral() const { return m_lateral; }
    BarraSuperior *barraSuperior() const { return m_superior; }
    // Termina cuando el flujo de inicio terminó (con o sin proyecto).
    bool inicioTerminado() const { return m_inicioTerminado; }

    void mostrarVista(const QString &id);
    // Abre el proyecto: pasa a ser el actual y se muestra "presupuestos".
    void abrirProyecto(const QString &id);
    // Crea nuevoPresupuesto() en el almacén y lo abre.
    void nuevoPresupuesto();
    // Un proyecto creado por una vista pasa a ser el actual, sin cambiar de vista.
    void proyectoCreado(const QString &id);
    // Flujo de inicio; corre una sola vez (la primera vez que el marco se muestra).
    void iniciarAplicacion();
    // Antes de cerrar la ventana: la vista activa guarda lo pendiente y, si falla, pregunta.
    // Falso: el usuario prefiere no cerrar.
    bool confirmarCierre();
    // Cierre del programa: la vista activa guarda lo pendiente.
    void salir();
    // Busca actualizaciones 4 s después de que aparece el marco y muestra el aviso (solo el
    // programa; las pruebas no salen a la red).
    void activarActualizaciones();

signals:
    void proyectoActualCambiado(const QString &id);
    void inicioCompletado();

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void setProyectoActual(const QString &id);
    void refrescarNombreProyecto();
    void terminarInicio();
    void abrirDialogoPerfil();
    void conectarVista(VistaModulo *vista);
    // Nombre o logo de la empresa nuevos: todo lo que muestra la marca se arma de nuevo.
    void recargarInterfaz();

    store::AlmacenProyectos *m_almacen;
    BarraLateral *m_lateral;
    BarraSuperior *m_superior;
    QLabel *m_avisoBd;
    QScrollArea *m_area;
    QVBoxLayout *m_contenido;
    QPointer<QWidget> m_widgetVista;
    QString m_vista;
    QString m_proyecto;
    bool m_inicioLanzado = false;
    bool m_inicioTerminado = false;
    int m_consultaNombre = 0;
};

} // namespace zarvo::ui
