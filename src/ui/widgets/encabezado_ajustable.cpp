/*
 * Horizontal header that replaces Qt's resize handles with its own strip inside the right edge of
 * each interactive section. Moving the mouse finds the strip through asaEn() and stores the hover
 * state that paintSection() draws; a press on it starts a drag that lasts until the left button is
 * released. Events outside the strips go on to QHeaderView.
 */
#include "ui/widgets/encabezado_ajustable.h"

#include "ui/theme/tema.h"

#include <QMouseEvent>
#include <QPainter>

namespace zarvo::ui {

EncabezadoAjustable::EncabezadoAjustable(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    // Without tracking, moves arrive only with a button held and the hover marks would not follow
    // the pointer.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
}

int EncabezadoAjustable::asaEn(int x) const
{
    const int seccion = logicalIndexAt(x);
    if (seccion < 0 || sectionResizeMode(seccion) != QHeaderView::Interactive)
        return -1;
    const int derecha = sectionViewportPosition(seccion) + sectionSize(seccion);
    // The strip lies wholly inside its section: one at 100 that is 80 wide ends at 180, which
    // already belongs to the next.
    return x >= derecha - kAsa && x < derecha ? seccion : -1;
}

void EncabezadoAjustable::fijarEstado(bool sobre, int activa)
{
    // Repaints only on a real change, as this runs for each mouse move outside a drag.
    if (sobre == m_sobre && activa == m_activa)
        return;
    m_sobre = sobre;
    m_activa = activa;
    viewport()->update();
}

void EncabezadoAjustable::paintSection(QPainter *p, const QRect &r, int seccion) const
{
    QHeaderView::paintSection(p, r, seccion);
    if (!m_sobre || sectionResizeMode(seccion) != QHeaderView::Interactive)
        return;
    // La pintura de la sección con hoja de estilo deja el recorte vacío: se repone.
    p->save();
    p->setClipRect(r);
    const ColoresTema &c = coloresActuales();
    const bool activa = seccion == m_activa;
    const int grosor = activa ? 3 : 1;
    // QRect::right() is the last pixel inside, hence the +1: with 179 and a thickness of 3 the bar
    // covers 177 to 179.
    p->fillRect(QRect(r.right() - grosor + 1, r.top() + 5, grosor, r.height() - 10),
                activa ? c.acento : c.textoSuave);
    p->restore();
}

void EncabezadoAjustable::mousePressEvent(QMouseEvent *e)
{
    const int x = qRound(e->position().x());
    const int asa = e->button() == Qt::LeftButton ? asaEn(x) : -1;
    if (asa < 0) {
        QHeaderView::mousePressEvent(e);
        return;
    }
    // The base class does not see this press, so it neither selects nor moves the section.
    m_arrastre = asa;
    m_xInicio = x;
    m_anchoInicio = sectionSize(asa);
    e->accept();
}

void EncabezadoAjustable::mouseMoveEvent(QMouseEvent *e)
{
    const int x = qRound(e->position().x());
    if (m_arrastre >= 0) {
        // Measured from the start of the drag, so stopping at the minimum builds up no error: 120
        // wide, pressed at 200 and now at 170, gives 90.
        resizeSection(m_arrastre, std::max(minimumSectionSize(), m_anchoInicio + x - m_xInicio));
        e->accept();
        return;
    }
    const int asa = asaEn(x);
    fijarEstado(true, asa);
    if (asa >= 0) {
        viewport()->setCursor(Qt::SplitHCursor);
        e->accept();
        return;
    }
    viewport()->unsetCursor();
    QHeaderView::mouseMoveEvent(e);
}

void EncabezadoAjustable::mouseReleaseEvent(QMouseEvent *e)
{
    if (m_arrastre >= 0 && e->button() == Qt::LeftButton) {
        m_arrastre = -1;
        e->accept();
        return;
    }
    QHeaderView::mouseReleaseEvent(e);
}

void EncabezadoAjustable::mouseDoubleClickEvent(QMouseEvent *e)
{
    // El doble clic en el asa de Qt ajusta al contenido; en estas asas no hace nada.
    if (asaEn(qRound(e->position().x())) >= 0) {
        e->accept();
        return;
    }
    QHeaderView::mouseDoubleClickEvent(e);
}

bool EncabezadoAjustable::viewportEvent(QEvent *e)
{
    // Leaving during a drag keeps the marks and the cursor, because the pointer may go outside the
    // header while resizing.
    if (e->type() == QEvent::Enter)
        fijarEstado(true, m_activa);
    else if (e->type() == QEvent::Leave && m_arrastre < 0) {
        fijarEstado(false, -1);
        viewport()->unsetCursor();
    }
    return QHeaderView::viewportEvent(e);
}

} // namespace zarvo::ui
