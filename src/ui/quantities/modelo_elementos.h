#pragma once
// Elementos de una cubicación como tabla: "Elemento", las columnas de entrada del tipo,
// "Parcial" y la columna del botón que borra la fila. El modelo no cambia la cubicación: cada
// edición sale por edicionPedida con la cubicación ya cambiada, y quien la adopta la devuelve
// con actualizar(), que avisa solo las filas cuyo contenido o parcial cambió.

#include "core/quantities/columnas_cubicacion.h"
#include "core/quantities/cubicacion.h"

#include <QAbstractTableModel>

namespace zarvo::ui {

class ModeloElementos : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum class TipoCelda { Descripcion, Numero, Diametro, Parcial, Borrar };
    // El número guardado de la celda (la unidad de entrada, tal como se escribió).
    static constexpr int RolValor = Qt::UserRole + 1;

    explicit ModeloElementos(const quantities::Cubicacion &c, QObject *parent = nullptr);

    const quantities::Cubicacion &cubicacion() const { return m_c; }
    // La misma cubicación ya editada, con las mismas filas.
    void actualizar(const quantities::Cubicacion &c);

    TipoCelda tipoCelda(int columna) const;
    int columnaParcial() const { return int(m_columnas.size()) + 1; }
    int columnaBorrar() const { return int(m_columnas.size()) + 2; }
    // Quita la fila (pide la edición; la cubicación nueva trae otras filas).
    void borrarFila(int fila);

    int rowCount(const QModelIndex &padre = {}) const override;
    int columnCount(const QModelIndex &padre = {}) const override;
    QVariant data(const QModelIndex &indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &indice) const override;
    bool setData(const QModelIndex &indice, const QVariant &valor, int rol = Qt::EditRole) override;

signals:
    void edicionPedida(const quantities::Cubicacion &c);

private:
    void calcularParciales();

    quantities::Cubicacion m_c;
    QList<quantities::ColumnaCubicacion> m_columnas;
    QList<double> m_parciales; // max(0, parcial) de cada fila
};

} // namespace zarvo::ui
