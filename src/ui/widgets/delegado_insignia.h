#pragma once
// Columna de estado de una tabla: una píldora con su texto (verde cuando la fila tiene lo que
// la columna indica, atenuada si no) y, a su derecha, el ícono del botón que abre el editor.
// La fila dice su estado con el booleano del rol `rol`.

#include <QPixmap>
#include <QStyledItemDelegate>

namespace zarvo::ui {

class DelegadoInsignia : public QStyledItemDelegate
{
public:
    struct Estilo
    {
        QString conTexto; // la fila lo tiene
        QString sinTexto; // no lo tiene
        int anchoPildora; // px
        QString icono;    // nombre del ícono del botón
        int rol = Qt::UserRole + 1;
    };

    DelegadoInsignia(Estilo estilo, QObject *parent = nullptr);

    void paint(QPainter *p, const QStyleOptionViewItem &opcion,
               const QModelIndex &indice) const override;

private:
    Estilo m_estilo;
    // El ícono se dibuja una vez por color y escala: pintar el SVG en cada fila es caro.
    mutable QPixmap m_icono;
    mutable QColor m_color;
    mutable qreal m_escala = 0;
};

} // namespace zarvo::ui
