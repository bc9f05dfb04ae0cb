#pragma once
// Nombre de un recurso del catálogo en peso medio, seguido de la etiqueta verde "editado" o
// "nuevo" que la celda lleva en kRolEtiqueta.

#include <QStyledItemDelegate>

namespace zarvo::ui {

class DelegadoNombreRecurso : public QStyledItemDelegate
{
public:
    static constexpr int kRolEtiqueta = Qt::UserRole + 1;

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &opcion,
               const QModelIndex &indice) const override;
};

} // namespace zarvo::ui
