/*
 * Paints a resource name in medium weight and, when the cell carries a label, a small rounded pill
 * at its right edge. The base delegate draws the name in a narrowed rectangle first, then the pill
 * goes into the space left free.
 */
#include "ui/apu/delegado_nombre_recurso.h"

#include "ui/theme/tema.h"

#include <QPainter>

namespace zarvo::ui {

void DelegadoNombreRecurso::paint(QPainter *p, const QStyleOptionViewItem &opcion,
                                  const QModelIndex &indice) const
{
    const QString etiqueta = indice.data(kRolEtiqueta).toString();
    QStyleOptionViewItem o = opcion;
    initStyleOption(&o, indice);
    o.font.setWeight(QFont::Medium);
    if (etiqueta.isEmpty()) {
        QStyledItemDelegate::paint(p, o, indice);
        return;
    }
    QFont chica = o.font;
    chica.setPixelSize(10);
    const int anchoEtiqueta = QFontMetrics(chica).horizontalAdvance(etiqueta) + 10;
    // With 30 px of label text the pill is 40 wide: the name loses 46 px on the right and the pill
    // starts 42 px before the edge, leaving a small gap.
    o.rect.setRight(o.rect.right() - anchoEtiqueta - 6);
    QStyledItemDelegate::paint(p, o, indice);
    const QRect r(opcion.rect.right() - anchoEtiqueta - 2, opcion.rect.center().y() - 8,
                  anchoEtiqueta, 16);
    const ColoresTema &c = coloresActuales();
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    QColor fondo = c.positivo;
    fondo.setAlpha(40);
    p->setPen(Qt::NoPen);
    p->setBrush(fondo);
    p->drawRoundedRect(r, 8, 8);
    p->setPen(c.positivo);
    p->setFont(chica);
    p->drawText(r, Qt::AlignCenter, etiqueta);
    p->restore();
}

} // namespace zarvo::ui
