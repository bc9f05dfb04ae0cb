#pragma once
// Cantidades de un estado de pago por partida: contratada, precio de venta, acumulado anterior,
// acumulado actual (la única columna editable), período y su monto. Editar no cambia el
// registro: el modelo entrega el valor a quien lo usa, que edita una copia del documento y le
// vuelve a dar los datos.

#include "core/control/certificado.h"
#include "core/control/control_obra.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include <functional>

namespace zarvo::budget {
struct Presupuesto;
}

namespace zarvo::ui {

class ModeloCantidadesEp : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Columna { Cod, Partida, Unid, Contrac, PvUnit, AcAnt, AcAct, Periodo, Monto, NColumnas };
    // La cantidad de "Ac. actual" como número (el editor de la celda parte de ella).
    static constexpr int RolValor = Qt::UserRole;

    explicit ModeloCantidadesEp(QObject *parent = nullptr);

    // Filas de las partidas del documento con los acumulados del estado y del anterior;
    // `factor` lleva el precio unitario a precio de venta.
    void cargar(const budget::Presupuesto &doc, double factor,
                const control::MapaCantidades &actual, const control::MapaCantidades &anterior);
    // Recibe el id de la partida y la cantidad ya acotada (≥ 0).
    void setAlEditar(std::function<void(const QString &, double)> f) { m_alEditar = std::move(f); }

    int rowCount(const QModelIndex &padre = {}) const override;
    int columnCount(const QModelIndex &padre = {}) const override;
    QVariant data(const QModelIndex &i, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &i) const override;
    bool setData(const QModelIndex &i, const QVariant &valor, int rol = Qt::EditRole) override;

private:
    using Fila = control::PartidaCertificada;
    QList<Fila> m_filas;
    std::function<void(const QString &, double)> m_alEditar;
};

} // namespace zarvo::ui
