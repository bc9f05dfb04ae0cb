#pragma once
// Importación del itemizado desde una planilla: se elige o se arrastra el archivo, se
// escoge la hoja y la fila de encabezado, se ajusta qué columna trae cada campo y se ve al
// momento qué líneas saldrán. El diálogo no toca el presupuesto: entrega las líneas y el
// modo ("reemplazar" o "agregar") y el editor las aplica como un solo cambio que se deshace.

#include "core/budget/importacion/hojas.h"
#include "core/budget/importacion/importacion.h"
#include "core/budget/presupuesto.h"
#include "ui/widgets/dialogo_modal.h"

#include <QWidget>

#include <atomic>
#include <memory>

namespace zarvo::budget {
class LectorAnticipado;
}

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace zarvo::ui {

class CampoNumero;
class ZonaArchivoExcel;

inline const QString kModoReemplazar = QStringLiteral("reemplazar");
inline const QString kModoAgregar = QStringLiteral("agregar");

// Cuerpo del diálogo: lectura, mapeo, vista previa y modo.
class PanelImportarExcel : public QWidget
{
    Q_OBJECT
public:
    explicit PanelImportarExcel(QWidget *parent = nullptr);

    // Lee el archivo en otro hilo; la interfaz sigue respondiendo mientras tanto.
    void leerArchivo(const QString &ruta);
    // Abre el selector de archivos (solo .xlsx y .xls).
    void elegirArchivo();

    ~PanelImportarExcel() override;
    bool leyendo() const { return m_leyendo; }
    // Detiene la lectura en curso (mata al proceso lector) y lo dice.
    void cancelarLectura();
    bool hayLibro() const { return !m_hojas.isEmpty(); }
    const QList<budget::Hoja> &hojas() const { return m_hojas; }
    int hojaActual() const { return m_hoja; }
    int filaEncabezado() const { return m_filaEncabezado; }
    const budget::MapeoColumnas &mapeo() const { return m_mapeo; }
    const QList<budget::LineaPresupuesto> &lineas() const { return m_lineas; }
    // Lo que el documento recuerda de esta importación (archivo, hoja, encabezado y mapeo tal
    // como el usuario lo dejó); vacío sin libro leído.
    QJsonObject planillaOrigen() const;
    int cantidadPartidas() const;
    QString modo() const;

    void elegirHoja(int indice);
    // Fila de encabezado desde 0; el mapeo se conserva.
    void fijarFilaEncabezado(int fila);
    void fijarColumna(budget::CampoImportacion campo, int columna);

signals:
    // Las líneas se recalcularon (archivo, hoja, encabezado o mapeo).
    void lineasCambiadas();

protected:
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dropEvent(QDropEvent *e) override;

private:
    void alLeer(const QString &nombre, std::expected<QList<budget::Hoja>, QString> hojas);
    void detectar();
    void llenarSelectores();
    void recalcular();
    void mostrarVistaPrevia();
    // Lanza el proceso lector antes de tener el archivo (al pulsar para elegir o al arrastrar).
    void anticiparLector();

    ZonaArchivoExcel *m_zona;
    QLabel *m_estado;
    QPushButton *m_cancelarLectura;
    QWidget *m_contenido;
    QLabel *m_nombreArchivo;
    QLabel *m_rotuloHoja;
    QComboBox *m_selectorHoja;
    CampoNumero *m_campoEncabezado;
    QList<QComboBox *> m_selectores; // en el orden de kCamposImportacion
    QLabel *m_resumen;
    QTableWidget *m_tabla;
    QLabel *m_pie;
    QButtonGroup *m_modos;

    QList<budget::Hoja> m_hojas;
    QString m_nombreLibro;
    int m_hoja = 0;
    int m_filaEncabezado = 0;
    budget::MapeoColumnas m_mapeo;
    QList<budget::LineaPresupuesto> m_lineas;
    int m_lectura = 0; // cuenta las lecturas: solo vale la respuesta de la última
    bool m_leyendo = false;
    // Aviso compartido con el hilo de la lectura en curso para que detenga al lector.
    std::shared_ptr<std::atomic<bool>> m_cancelada;
    std::shared_ptr<budget::LectorAnticipado> m_lectorListo;
    bool m_llenando = false;
};

// "Importar itemizado desde Excel", ancho 880. Al aceptar emite importar(); quien lo abrió
// aplica las líneas y lo cierra.
class DialogoImportarExcel : public DialogoModal
{
    Q_OBJECT
public:
    explicit DialogoImportarExcel(QWidget *sobre);
    PanelImportarExcel *panel() const { return m_panel; }

signals:
    void importar(const QList<zarvo::budget::LineaPresupuesto> &lineas, const QString &modo);

private:
    void actualizarBoton();

    PanelImportarExcel *m_panel;
};

} // namespace zarvo::ui
