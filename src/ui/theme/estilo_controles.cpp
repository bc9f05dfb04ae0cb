/*
 * Replaces the drawing of check boxes, radio buttons and arrows with shapes painted in the theme
 * colors, and leaves other primitives to the base style. drawPrimitive() picks the helper and
 * wraps it in save and restore, so the helpers are free to change pen, brush and opacity without
 * undoing it. Colors are requested on every draw instead of being kept in the style.
 * instalarEstiloControles() puts the style into the running application.
 */
#include "ui/theme/estilo_controles.h"

#include "ui/theme/tema.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

namespace zarvo::ui {

namespace {

// Cuadro de la marca centrado en el rectángulo de la opción, en píxeles enteros + 0,5 para
// que el borde de 1 px quede nítido.
QRectF cuadroMarca(const QRect &r)
{
    // The side is capped at 16 - 2 = 14. For a 20 x 18 rectangle at the origin, the integer center
    // is (9, 8), so the box starts at (2.5, 1.5) and measures 14 x 14.
    const int lado = std::min({r.width(), r.height(), 16}) - 2;
    const QPoint c = r.center();
    return QRectF(c.x() - lado / 2 + 0.5, c.y() - lado / 2 + 0.5, lado, lado);
}

void dibujarCasilla(const QStyleOption *o, QPainter *p, const ColoresTema &c)
{
    const bool activa = o->state & QStyle::State_Enabled;
    const bool marcada = o->state & QStyle::State_On;
    const bool parcial = o->state & QStyle::State_NoChange;
    const QRectF r = cuadroMarca(o->rect);
    p->setPen(QPen(marcada || parcial ? c.acento : c.textoSuave, 1.2));
    p->setBrush(marcada || parcial ? c.acento : c.superficie);
    // The opacity is set before the first shape, so it dims the box and the mark alike. It stays
    // on the painter until the caller restores it.
    if (!activa)
        p->setOpacity(0.5);
    p->drawRoundedRect(r, 3, 3);
    QPen trazo(c.sobreAcento, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p->setPen(trazo);
    p->setBrush(Qt::NoBrush);
    if (marcada) {
        QPainterPath v;
        // The tick points are fractions of the box, so it scales with it. In a box of side 14 the
        // stroke starts 3.36 from the left and 7.28 from the top.
        v.moveTo(r.left() + r.width() * 0.24, r.top() + r.height() * 0.52);
        v.lineTo(r.left() + r.width() * 0.43, r.top() + r.height() * 0.71);
        v.lineTo(r.left() + r.width() * 0.77, r.top() + r.height() * 0.32);
        p->drawPath(v);
    } else if (parcial) {
        p->drawLine(QPointF(r.left() + r.width() * 0.27, r.center().y()),
                    QPointF(r.right() - r.width() * 0.27, r.center().y()));
    }
}

void dibujarOpcion(const QStyleOption *o, QPainter *p, const ColoresTema &c)
{
    const bool activa = o->state & QStyle::State_Enabled;
    const bool marcada = o->state & QStyle::State_On;
    const QRectF r = cuadroMarca(o->rect);
    if (!activa)
        p->setOpacity(0.5);
    p->setPen(QPen(marcada ? c.acento : c.textoSuave, 1.2));
    p->setBrush(c.superficie);
    p->drawEllipse(r);
    if (marcada) {
        p->setPen(Qt::NoPen);
        p->setBrush(c.acento);
        // The dot is inset by 27 % on each side: for a circle of 14 that is 3.78, leaving a dot
        // 6.44 wide.
        const double m = r.width() * 0.27;
        p->drawEllipse(r.adjusted(m, m, -m, -m));
    }
}

void dibujarFlecha(QStyle::PrimitiveElement e, const QStyleOption *o, QPainter *p,
                   const ColoresTema &c)
{
    const bool activa = o->state & QStyle::State_Enabled;
    const QRectF r = o->rect;
    // The arrow grows with its rectangle up to 12 px. At that size m is 6, so the down arrow spans
    // 4.8 to each side of the center, starts 2.1 above it and has its tip 2.7 below.
    const double lado = std::min({r.width(), r.height(), 12.0});
    const double m = lado / 2;
    const QPointF ctr = r.center();
    p->setPen(
        QPen(activa ? c.texto : c.textoSuave, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p->setBrush(Qt::NoBrush);
    QPolygonF v;
    switch (e) {
    case QStyle::PE_IndicatorArrowDown:
        v << QPointF(ctr.x() - m * 0.8, ctr.y() - m * 0.35) << QPointF(ctr.x(), ctr.y() + m * 0.45)
          << QPointF(ctr.x() + m * 0.8, ctr.y() - m * 0.35);
        break;
    case QStyle::PE_IndicatorArrowUp:
        v << QPointF(ctr.x() - m * 0.8, ctr.y() + m * 0.35) << QPointF(ctr.x(), ctr.y() - m * 0.45)
          << QPointF(ctr.x() + m * 0.8, ctr.y() + m * 0.35);
        break;
    case QStyle::PE_IndicatorArrowLeft:
        v << QPointF(ctr.x() + m * 0.35, ctr.y() - m * 0.8) << QPointF(ctr.x() - m * 0.45, ctr.y())
          << QPointF(ctr.x() + m * 0.35, ctr.y() + m * 0.8);
        break;
    // Draws the right arrow, the only other element that drawPrimitive() sends here.
    default:
        v << QPointF(ctr.x() - m * 0.35, ctr.y() - m * 0.8) << QPointF(ctr.x() + m * 0.45, ctr.y())
          << QPointF(ctr.x() - m * 0.35, ctr.y() + m * 0.8);
        break;
    }
    p->drawPolyline(v);
}

} // namespace

// With no base style given, QProxyStyle wraps the default system style.
EstiloControles::EstiloControles()
    : QProxyStyle()
{}

void EstiloControles::drawPrimitive(PrimitiveElement elemento, const QStyleOption *opcion,
                                    QPainter *p, const QWidget *widget) const
{
    const ColoresTema &c = coloresActuales();
    switch (elemento) {
    case PE_IndicatorCheckBox:
    case PE_IndicatorItemViewItemCheck:
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        dibujarCasilla(opcion, p, c);
        p->restore();
        return;
    case PE_IndicatorRadioButton:
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        dibujarOpcion(opcion, p, c);
        p->restore();
        return;
    case PE_IndicatorArrowDown:
    case PE_IndicatorArrowUp:
    case PE_IndicatorArrowLeft:
    case PE_IndicatorArrowRight:
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        dibujarFlecha(elemento, opcion, p, c);
        p->restore();
        return;
    default:
        QProxyStyle::drawPrimitive(elemento, opcion, p, widget);
    }
}

void instalarEstiloControles()
{
    static bool instalado = false;
    // The flag is set only after this test, so a call made before a QApplication exists does
    // nothing and a later call can still install the style.
    if (instalado || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    instalado = true;
    // QApplication takes ownership of the style, so it must not be deleted elsewhere.
    QApplication::setStyle(new EstiloControles);
}

} // namespace zarvo::ui
