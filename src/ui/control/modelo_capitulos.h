#pragma once
// Tabla "Avance por capítulo · al corte": código (gris) y nombre, programado, real y
// desviación de cada capítulo, de avancePorCapitulo. Sin capítulos, una fila que lo dice.

#include "core/control/avance.h"

#include <QAbstractTableModel>
#include <QList>

namespace zarvo::ui {

class ModeloCapitulos : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    void mostrar(const QList<control::AvanceCapitulo> &capitulos);

    int rowCount(const QModelIndex &padre = {}) const override;
    int columnCount(const QModelIndex &padre = {}) const override;
    QVariant headerData(int s, Qt::Orientation o, int rol) const override;
    QVariant data(const QModelIndex &i, int rol) const override;

private:
    QList<control::AvanceCapitulo> m_capitulos;
};

} // namespace zarvo::ui
