/*
 * Draws an S curve on the given painter from back to front: frame and guides, cut line, programmed
 * curve and finally the real line. The x from xCorteCurvaS serves both the cut line and the end of
 * the real line, so the two meet. The painter's state is saved at the start and restored on both
 * exits, so pens, brush and opacity set here do not reach the caller.
 */
#include "documents/grafico_curva_s.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace zarvo::documents {

namespace {

// QPen mide los trazos en anchos de línea; el estilo los da en unidades del dibujo.
QPen lapiz(const QColor &color, double ancho, const QList<double> &trazos)
{
    QPen l(color, ancho, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    // Zero width would divide by zero below, so the line then stays solid, as it does with fewer
    // than two lengths.
    if (trazos.size() >= 2 && ancho > 0) {
        QList<qreal> patron;
        // With a width of 0.5, a dash of 2 units becomes 4 pen widths; the 0.01 floor keeps zero
        // lengths out of the pattern.
        for (double t : trazos)
            patron.append(std::max(t, 0.01) / ancho);
        l.setDashPattern(patron);
    }
    return l;
}

double yDe(const QRectF &area, double pct)
{
    // Y grows downwards, so 25 % of an area 200 high lies 50 above its bottom edge.
    return area.bottom() - area.height() * std::clamp(pct, 0.0, 100.0) / 100;
}

} // namespace

EstiloCurvaS estiloCurvaSDocumento()
{
    return {};
}

double xCorteCurvaS(const QRectF &area, const control::CurvaS &curva, const EstiloCurvaS &e)
{
    if (!curva.tieneRango && e.realAlBordeSinRango)
        return area.right();
    return area.left() + area.width() * std::clamp(curva.corteFrac, 0.0, 1.0);
}

void pintarCurvaS(QPainter &p, const QRectF &area, const control::CurvaS &curva,
                  const EstiloCurvaS &e)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(lapiz(e.colorGuias, e.anchoGuias, {}));
    if (e.marco)
        p.drawRect(area);
    for (double g : e.guias) {
        const double y = area.bottom() - area.height() * g;
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    }

    const double xCorte = xCorteCurvaS(area, curva, e);
    if (curva.tieneRango || !e.corteSoloConRango) {
        p.setOpacity(e.opacidadCorte);
        p.setPen(lapiz(e.colorCorte, e.anchoCorte, e.trazosCorte));
        p.drawLine(QPointF(xCorte, area.top()), QPointF(xCorte, area.bottom()));
        // Back to full opacity, or the curves drawn next would take on that of the cut line.
        p.setOpacity(1);
    }

    if (curva.puntos.size() >= 2) {
        // Una sola polilínea: los trazos siguen su patrón de punta a punta.
        QPainterPath camino;
        for (qsizetype i = 0; i < curva.puntos.size(); ++i) {
            const control::PuntoCurva &pt = curva.puntos[i];
            const QPointF q(area.left() + area.width() * std::clamp(pt.frac, 0.0, 1.0),
                            yDe(area, pt.pct));
            if (i == 0)
                camino.moveTo(q);
            else
                camino.lineTo(q);
        }
        p.setPen(lapiz(e.colorProgramado, e.anchoProgramado, e.trazosProgramado));
        p.drawPath(camino);
    }

    if (!e.conReal) {
        p.restore();
        return;
    }
    const QPointF fin(xCorte, yDe(area, curva.realPct));
    p.setPen(lapiz(e.colorReal, e.anchoReal, {}));
    p.drawLine(area.bottomLeft(), fin);
    if (e.radioPuntoReal > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(e.colorReal);
        p.drawEllipse(fin, e.radioPuntoReal, e.radioPuntoReal);
    }
    p.restore();
}

} // namespace zarvo::documents
