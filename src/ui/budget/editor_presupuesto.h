#pragma once
// Editor de presupuesto: la vista principal de trabajo. Grilla del itemizado con su cinta,
// búsqueda, totales por capítulo, resumen económico y barra de estado. Guarda solo, 700 ms
// después del último cambio y al salir.

#include "core/budget/sesion_editor.h"
#include "ui/frame/vista_documento.h"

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

class AnchosItemizado;
class BarraSeleccion;
class CabeceraEditor;
class CintaEditor;
class DivisorItemizado;
class ModeloItemizado;
class TablaItemizado;
class PanelTotalesCapitulo;
class PanelResumenEconomico;
class BarraEstadoEditor;
class SugerenciasTitulos;

class EditorPresupuesto : public VistaDocumento
{
    Q_OBJECT
public:
    // Sin almacén se usa el del programa.
    explicit EditorPresupuesto(QWidget *parent = nullptr,
                               store::AlmacenProyectos *almacen = nullptr);
    ~EditorPresupuesto() override;

    QString idVista() const override { return QStringLiteral("presupuestos"); }

    budget::SesionEditor *sesion() { return &m_sesion; }
    TablaItemizado *tabla() const { return m_tabla; }
    ModeloItemizado *modelo() const { return m_modelo; }
    CintaEditor *cinta() const { return m_cinta; }
    QLineEdit *busqueda() const { return m_busqueda; }
    PanelResumenEconomico *resumen() const { return m_resumen; }
    BarraEstadoEditor *barraEstado() const { return m_barraEstado; }
    QWidget *barraSeleccion() const;
    QToolButton *botonPlegarPaneles() const;
    QSplitter *divisor() const;
    // Hay cambios que el almacén todavía no confirmó.
    bool guardadoPendiente() const;
    QString idProyecto() const;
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
    void antesDeCargar() override;
    void mostrar(const budget::Presupuesto &doc) override;
    void actualizarEspera(QLabel *aviso) override;
    void entregar(const budget::Presupuesto &doc) override;
    void alFallarGuardado(const QString &error) override;

private:
    void construir();
    void documentoCambiado();
    void seleccionCambiada();
    void accionCinta(const QString &clave);
    bool atajo(QKeyEvent *k);
    bool reclamaTecla(QKeyEvent *k) const;
    bool escape();
    void actualizarBusqueda();
    // Lleva la grilla a la fila coincidente siguiente a la última mostrada (Enter).
    void irACoincidencia(bool siguiente);
    void enfocarInsertada();
    void ubicarBarraSeleccion();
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

    budget::SesionEditor m_sesion;
    bool m_abriendo = false; // la sesión recibe el documento cargado: no es una edición

    CabeceraEditor *m_cabecera = nullptr;
    QLineEdit *m_busqueda = nullptr;
    CintaEditor *m_cinta = nullptr;
    BarraSeleccion *m_barraSeleccion = nullptr;
    ModeloItemizado *m_modelo = nullptr;
    TablaItemizado *m_tabla = nullptr;
    PanelTotalesCapitulo *m_capitulos = nullptr;
    PanelResumenEconomico *m_resumen = nullptr;
    BarraEstadoEditor *m_barraEstado = nullptr;
    DivisorItemizado *m_divisor = nullptr;
    QMenu *m_menu = nullptr;
    SugerenciasTitulos *m_sugerencias = nullptr;
    AnchosItemizado *m_anchos = nullptr;

    int m_filaBusqueda = -1;
    qsizetype m_lineasAntes = -1;
    QString m_actualAntes;
};

} // namespace zarvo::ui
