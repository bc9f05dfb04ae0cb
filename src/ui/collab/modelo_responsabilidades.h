#pragma once
// Modelo de la matriz de responsabilidades (Módulo, Proceso, Responsable, Estado, Nota) y el
// delegado que edita sus tres últimas columnas. El modelo no cambia nada por sí mismo: cada
// edición va a la vista, que aplica `asignar` y le entrega el documento nuevo.

#include "core/collab/responsabilidades.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

#include <functional>

namespace zarvo::ui {

class ModeloResponsabilidades : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Columna { Modulo, Proceso, Responsable, Estado, Nota, Columnas };
    // Rol con el id del responsable (columna Responsable) o el valor del estado (Estado).
    static constexpr int RolValor = Qt::UserRole + 1;

    using Aplicar = std::function<void(const QString &key, const collab::CambiosAsignacion &)>;

    explicit ModeloResponsabilidades(Aplicar aplicar, QObject *parent = nullptr);

    void setDatos(const QList<collab::Proceso> &procesos, const collab::Colab &colab,
                  const QList<collab::Colega> &equipo);
    const QList<collab::Colega> &equipo() const { return m_equipo; }
    const collab::Proceso &proceso(int fila) const { return m_procesos.at(fila); }
    collab::Asignacion asignacion(int fila) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

private:
    Aplicar m_aplicar;
    QList<collab::Proceso> m_procesos;
    collab::Colab m_colab;
    QList<collab::Colega> m_equipo;
};

class DelegadoResponsabilidades : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
};

} // namespace zarvo::ui
