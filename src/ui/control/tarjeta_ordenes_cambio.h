#pragma once
// Tarjeta "Órdenes de cambio": "Nueva OC", la línea del contrato (base, modificaciones
// aprobadas, vigente), una fila editable por orden y la nota de cómo cuentan. La tarjeta no
// toca el documento: entrega cada cambio a la vista, que edita su copia del control.

#include "core/control/control_obra.h"
#include "core/control/pagos.h"

#include <QFrame>

#include <functional>

class QLabel;
class QTableWidget;

namespace zarvo::ui {

class TarjetaOrdenesCambio : public QFrame
{
    Q_OBJECT
public:
    // Aplica `cambio` a la orden de ese id; `estructura`: cambia qué filas o cifras se ven
    // (estado, borrar), no solo un texto.
    using Edicion = std::function<void(const QString &id,
                                       const std::function<void(control::OrdenCambio &)> &cambio,
                                       bool estructura)>;

    explicit TarjetaOrdenesCambio(QWidget *parent = nullptr);

    void setAlEditar(Edicion f) { m_alEditar = std::move(f); }
    // Rehace las filas (al cargar, al agregar o borrar una orden, al cambiar un estado).
    void llenar(const QList<control::OrdenCambio> &ordenes);
    // Solo la línea del contrato.
    void mostrarResumen(const control::ResumenFinanciero &f);

signals:
    void nuevaPedida();
    void borrarPedido(const QString &id);

private:
    QLabel *m_resumen = nullptr;
    QTableWidget *m_tabla = nullptr;
    Edicion m_alEditar;
};

} // namespace zarvo::ui
