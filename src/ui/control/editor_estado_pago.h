#pragma once
// Editor del estado de pago elegido: su encabezado con "Certificado PDF", fecha, retención y
// amortización, la tabla de cantidades acumuladas (anchos ajustables y recordados), la
// certificación de las órdenes aprobadas y el cuadro de montos de la cadena. El editor no toca
// el documento: entrega cada cambio del estado a la vista, que lo guarda y le devuelve las
// cifras recalculadas.

#include "core/control/control_obra.h"
#include "core/control/pagos.h"

#include <QFrame>

#include <functional>

class QGridLayout;
class QLabel;
class QTableView;
class QTableWidget;

namespace zarvo::budget {
struct Presupuesto;
}

namespace zarvo::comun {
class AlmacenAjustes;
}

namespace zarvo::ui {

class CampoFecha;
class CampoNumero;
class ColumnasAjustables;
class ModeloCantidadesEp;

class EditorEstadoPago : public QFrame
{
    Q_OBJECT
public:
    using Edicion = std::function<void(const std::function<void(control::EstadoPago &)> &cambio)>;

    // `ajustes` nulo: el almacén del usuario (anchos de la tabla de cantidades).
    explicit EditorEstadoPago(QWidget *parent = nullptr, comun::AlmacenAjustes *ajustes = nullptr);

    void setAlEditar(Edicion f) { m_alEditar = std::move(f); }

    // Muestra otro estado (o el mismo con otras órdenes aprobadas): rehace campos y filas.
    // `factor` es el de venta; `previo` el estado anterior en la cadena, si hay.
    void cargar(const budget::Presupuesto &doc, double factor,
                const control::CalculoEstadoPago &calc, const control::CalculoEstadoPago *previo,
                const QList<control::OrdenCambio> &aprobadas);
    // Solo cifras tras un cambio: cuadro de montos y montos del período de las órdenes (y sus
    // textos, por si se editó una orden). No toca lo que se está escribiendo.
    void actualizar(const control::CalculoEstadoPago &calc,
                    const control::CalculoEstadoPago *previo,
                    const QList<control::OrdenCambio> &aprobadas, double ivaPct);
    // Editar un estado con otros posteriores cambia sus brutos: se dice cuál.
    void avisarRecalculo(int numero);
    void ocultarAviso();

    QTableView *tablaCantidades() const { return m_tablaCantidades; }
    ColumnasAjustables *columnas() const { return m_columnas; }

signals:
    void certificadoPedido();

private:
    void editar(const std::function<void(control::EstadoPago &)> &cambio);

    Edicion m_alEditar;
    bool m_llenando = false;
    QLabel *m_titulo = nullptr;
    QLabel *m_aviso = nullptr;
    CampoFecha *m_fecha = nullptr;
    CampoNumero *m_retencion = nullptr;
    CampoNumero *m_amortiza = nullptr;
    ModeloCantidadesEp *m_modelo = nullptr;
    QTableView *m_tablaCantidades = nullptr;
    ColumnasAjustables *m_columnas = nullptr;
    QLabel *m_tituloCertOC = nullptr;
    QTableWidget *m_tablaCertOC = nullptr;
    QList<QLabel *> m_nombresTotales;
    QList<QLabel *> m_valoresTotales;
};

} // namespace zarvo::ui
