/*
 * Paints a status cell in three layers: the normal item background, a pill whose text and colour
 * follow the row's boolean, and an icon to its right. Colours are read from the theme on each
 * paint, while the icon pixmap is kept between calls.
 */
#include "ui/widgets/delegado_insignia.h"

#include "ui/theme/iconos.h"
#include "ui/theme/tema.h"

#include <QPainter>

namespace zarvo::ui {

DelegadoInsignia::DelegadoInsignia(Estilo estilo, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_estilo(std::move(estilo))
{}

void DelegadoInsignia::paint(QPainter *p, const QStyleOptionViewItem &opcion,
                             const QModelIndex &indice) const
{
    QStyleOptionViewItem o = opcion;
    initStyleOption(&o, indice);
    // Without this the base class would draw the item's own text underneath the pill.
    o.text.clear();
    QStyledItemDelegate::paint(p, o, indice);
    const ColoresTema &c = coloresActuales();
    const bool tiene = indice.data(m_estilo.rol).toBool();
    const QColor color = tiene ? c.positivo : c.textoSuave;
    QFont f = opcion.font;
    f.setPixelSize(10);
    f.setWeight(QFont::DemiBold);
    // With a cell starting at x 0 and a pill width of 60, the pill covers 6 to 65 and the icon
    // starts at 75.
    const QRect r(opcion.rect.left() + 6, opcion.rect.center().y() - 8, m_estilo.anchoPildora, 16);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    QColor fondo = color;
    fondo.setAlpha(tiene ? 45 : 30);
    p->setPen(Qt::NoPen);
    p->setBrush(fondo);
    p->drawRoundedRect(r, 8, 8);
    p->setPen(color);
    p->setFont(f);
    p->drawText(r, Qt::AlignCenter, tiene ? m_estilo.conTexto : m_estilo.sinTexto);
    const QRect ic(r.right() + 10, opcion.rect.center().y() - 8, 16, 16);
    const qreal escala = p->device() ? p->device()->devicePixelRatioF() : 1.0;
    if (m_color != c.acento || m_escala != escala || m_icono.isNull()) {
        m_icono = pixmapIcono(m_estilo.icono, c.acento, 16, escala);
        m_color = c.acento;
        m_escala = escala;
    }
    p->drawPixmap(ic, m_icono);
    p->restore();
}

} // namespace zarvo::ui
