#pragma once
// Editor de presupuesto: la vista principal de trabajo. Grilla del itemizado con su cinta,
// búsqueda, totales por capítulo, resumen económico y barra de estado. Guarda solo, 700 ms
// después del último cambio y al salir.

#include "core/budget/sesion_editor.h"
#include "ui/frame/vista_modulo.h"

class QLabel;
class QLineEdit;
class QStackedWidget;
class QPushButton;
class QMenu;
class QSplitter;
class QToolButton;

namespace zarvo::store {
class AlmacenProyectos;
}

namespace zarvo::ui {

class CintaEditor;
class ModeloItemizado;
class TablaItemizado;
class SoporteDocumento;
class PanelTotalesCapitulo;
class PanelResumenEconomico;
class BarraEstadoEditor;
class SugerenciasTitulos;

class EditorPresupuesto : public VistaModulo
{
    Q_OBJECT
public:
    // Sin almacén se usa el del programa.
    explicit EditorPresupuesto(QWidget *parent = nullptr,
                               store::AlmacenProyectos *almacen = nullptr);
    ~EditorPresupuesto() override;

    QString idVista() const override { return QStringLiteral("presupuestos"); }
    void proyectoCambiado(const QString &idProyecto) override;
    bool confirmarSalida() override;
    void alSalir() override;

    budget::SesionEditor *sesion() { return &m_sesion; }
    TablaItemizado *tabla() const { return m_tabla; }
    ModeloItemizado *modelo() const { return m_modelo; }
    CintaEditor *cinta() const { return m_cinta; }
    QLineEdit *busqueda() const { return m_busqueda; }
    PanelResumenEconomico *resumen() const { return m_resumen; }
    BarraEstadoEditor *barraEstado() const { return m_barraEstado; }
    QWidget *barraSeleccion() const { return m_barraSeleccion; }
    QToolButton *botonPlegarPaneles() const { return m_plegarPaneles; }
    QSplitter *divisor() const { return m_divisor; }
    // Hay cambios que el almacén todavía no confirmó.
    bool guardadoPendiente() const;
    QString idProyecto() const;
    SoporteDocumento *soporte() const { return m_soporte; }
    QMenu *menuAbierto() const { return m_menu; }

    // Guarda ya (Ctrl+S y el botón de la cinta) y, cuando el almacén responde, muestra
    // "Proyecto guardado ✓" o el error.
    void guardarAhora(int msAviso = 1800);
    // Aviso al pie: confirmación si el texto termina en "✓", falla si no.
    void mostrarAviso(const QString &texto, int ms = 1800);
    void mostrarFalla(const QString &texto, int ms = 1800);
    // Abre el menú contextual de la línea en la posición global.
    void abrirMenuContextual(const QString &id, const QPoint &posGlobal);

signals:
    // Último aviso mostrado (para pruebas y accesibilidad).
    void avisoMostrado(const QString &texto);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void construir();
    void documentoCambiado();
    void seleccionCambiada();
    void documentoCargado();
    bool cargado() const;
    void accionCinta(const QString &clave);
    bool atajo(QKeyEvent *k);
    bool reclamaTecla(QKeyEvent *k) const;
    bool escape();
    void actualizarEncabezado();
    void actualizarBusqueda();
    // Lleva la grilla a la fila coincidente siguiente a la última mostrada (Enter).
    void irACoincidencia(bool siguiente);
    void enfocarInsertada();
    void ubicarBarraSeleccion();
    void cargarAnchos();
    void cargarPaneles();
    void plegarPaneles(bool plegados);
    void fijarPlegado(bool plegados);
    void repartirAlto();
    void ajustarDescripcion();
    void anchoCambiado(int seccion, int anterior, int nuevo);
    void abrirBiblioteca();
    void abrirEditorApu(const QString &id);

    // Diálogos propios del editor.
    void dialogoAntecedentes();
    void dialogoPorcentajes();
    void dialogoNumeracion();
    void dialogoAjusteValores();
    void dialogoGuardarComo();
    void dialogoObservacion(const QString &id);
    void dialogoImportar();

    store::AlmacenProyectos *m_almacen;
    budget::SesionEditor m_sesion;
    SoporteDocumento *m_soporte = nullptr;
    bool m_abriendo = false; // la sesión recibe el documento cargado: no es una edición
    QLabel *m_estadoCarga = nullptr;

    QStackedWidget *m_paginas = nullptr;
    QLabel *m_nombre = nullptr;
    QLabel *m_subtitulo = nullptr;
    QLineEdit *m_busqueda = nullptr;
    QLabel *m_cuentaBusqueda = nullptr;
    QPushButton *m_limpiarBusqueda = nullptr;
    CintaEditor *m_cinta = nullptr;
    QWidget *m_barraSeleccion = nullptr;
    QLabel *m_textoSeleccion = nullptr;
    QPushButton *m_pegarSeleccion = nullptr;
    ModeloItemizado *m_modelo = nullptr;
    TablaItemizado *m_tabla = nullptr;
    PanelTotalesCapitulo *m_capitulos = nullptr;
    PanelResumenEconomico *m_resumen = nullptr;
    BarraEstadoEditor *m_barraEstado = nullptr;
    QSplitter *m_divisor = nullptr;
    QToolButton *m_plegarPaneles = nullptr;
    QWidget *m_cuerpoPaneles = nullptr;
    int m_altoPaneles = 0;
    bool m_plegadoElegido = false;
    QMenu *m_menu = nullptr;
    SugerenciasTitulos *m_sugerencias = nullptr;

    int m_filaBusqueda = -1;
    qsizetype m_lineasAntes = -1;
    QString m_actualAntes;
    bool m_anchosAutomaticos = true;
    int m_descripcionElegida = 220; // ancho de la descripción que eligió el usuario
    bool m_ajustandoAnchos = false;
};

} // namespace zarvo::ui
