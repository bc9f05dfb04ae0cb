#pragma once
// Control de obra: fechas generales y de corte, tejas del avance, curva S, avance por
// capítulo, carta Gantt, proyección de término y la tabla de programa por partida. Cada cambio
// edita el registro de control ya leído, escribe el documento (se guarda 700 ms después del
// último) y pide el análisis una sola vez; toda cifra sale de core/control.

#include "core/budget/presupuesto.h"
#include "core/control/avance.h"
#include "core/control/control_obra.h"
#include "ui/control/modelo_programa.h"
#include "ui/frame/vista_documento.h"

#include <QDateTime>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace zarvo::store {
class AlmacenProyectos;
}
namespace zarvo::comun {
class AlmacenAjustes;
} // namespace zarvo::comun

namespace zarvo::ui {

class CampoFecha;
class CartaGantt;
class ColumnasAjustables;
class CurvaSPantalla;
class ModeloCapitulos;
class TarjetaProyeccion;

class VistaControl : public VistaDocumento
{
    Q_OBJECT
public:
    // Sin almacenes se usan los del programa. `ahora` nulo: el reloj (corte sin fecha guardada
    // y fecha del informe).
    explicit VistaControl(QWidget *parent = nullptr, store::AlmacenProyectos *almacen = nullptr,
                          std::function<QDateTime()> ahora = {},
                          comun::AlmacenAjustes *ajustes = nullptr);
    ~VistaControl() override;

    QString idVista() const override { return QStringLiteral("control"); }
    const control::ControlObra &controlActual() const { return m_control; }
    const control::AnalisisAvance &analisis() const { return m_analisis; }
    QTableView *tablaPrograma() const { return m_tabla; }
    ModeloPrograma *modeloPrograma() const { return m_modelo; }
    CartaGantt *carta() const { return m_gantt; }
    ColumnasAjustables *columnas() const { return m_columnas; }
    // Veces que se pidió el análisis (una por cambio).
    int analisisPedidos() const { return m_analisisPedidos; }

    void abrirInforme();
    void exportarExcel();

protected:
    void mostrar(const budget::Presupuesto &doc) override;
    void antesDeSalir() override;

private:
    QWidget *crearFechas();
    QWidget *crearTejas();
    QWidget *crearCurvaYCapitulos();
    QWidget *crearPrograma();
    void llenarFechas();
    // Análisis al corte y todas las cifras; `filaCambiada` ≥ 0 refresca solo esa fila de la
    // tabla de programa, -1 todas.
    void recalcular(int filaCambiada, int columnaEditada = -1);
    // Lo escrito en la celda abierta de la tabla de programa llega al documento.
    void confirmarCeldaAbierta();
    // `idPartida` vacío: cambió un campo general del control.
    void editarControl(const std::function<void(control::ControlObra &)> &cambio, int filaCambiada,
                       const QString &idPartida = {}, int columnaEditada = -1);
    void editarCelda(const QString &idPartida, ModeloPrograma::Columna columna,
                     const QString &texto);

    comun::AlmacenAjustes *m_ajustes;
    control::ControlObra m_control;
    control::AnalisisAvance m_analisis;
    int m_analisisPedidos = 0;
    bool m_llenando = false;
    // El documento ya guarda el registro completo: cada cambio escribe solo lo suyo.
    bool m_registroCompleto = false;

    CampoFecha *m_corte = nullptr;
    CampoFecha *m_inicio = nullptr;
    CampoFecha *m_termino = nullptr;
    CampoFecha *m_terminoReal = nullptr;
    QLabel *m_plazo = nullptr;
    QLabel *m_tejaReal = nullptr;
    QLabel *m_tejaProg = nullptr;
    QLabel *m_tejaDesv = nullptr;
    QLabel *m_tejaEjec = nullptr;
    QLabel *m_tejaSaldo = nullptr;
    CurvaSPantalla *m_curva = nullptr;
    ModeloCapitulos *m_capitulos = nullptr;
    QTableView *m_tablaCapitulos = nullptr;
    CartaGantt *m_gantt = nullptr;
    TarjetaProyeccion *m_proyeccion = nullptr;
    QLineEdit *m_jornada = nullptr;
    QTableView *m_tabla = nullptr;
    ModeloPrograma *m_modelo = nullptr;
    ColumnasAjustables *m_columnas = nullptr;
};

} // namespace zarvo::ui
