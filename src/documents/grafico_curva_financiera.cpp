/*
 * Turns certified amounts into points inside a rectangle and paints them, as a line with dots,
 * over the background and programmed curve that pintarCurvaS has drawn first.
 */
#include "documents/grafico_curva_financiera.h"

#include <QPainter>

#include <algorithm>

namespace zarvo::documents {

QPolygonF trazoCertificado(const QRectF &area, const control::CurvaFinanciera &curva)
{
    QPolygonF trazo;
    trazo.reserve(curva.real.size());
    for (const control::PuntoCertificado &pt : curva.real) {
        // The test keeps a zero or negative total out of the division; with a total of 200, an
        // amount of 50 gives 0.25 and one of 250 is cut to 1.
        const double alto = curva.total > 0 ? std::clamp(pt.monto / curva.total, 0.0, 1.0) : 0.0;
        trazo.append(QPointF(area.left() + area.width() * std::clamp(pt.frac, 0.0, 1.0),
                             area.bottom() - area.height() * alto));
    }
    return trazo;
}

void pintarCurvaFinanciera(QPainter &p, const QRectF &area, const control::CurvaFinanciera &curva,
                           const EstiloCurvaS &estilo, const EstiloCertificado &certificado)
{
    control::CurvaS programada;
    programada.puntos = curva.prog;
    EstiloCurvaS fondo = estilo;
    fondo.conReal = false;
    fondo.corteSoloConRango = true; // sin rango en `programada`: no hay línea de corte
    pintarCurvaS(p, area, programada, fondo);

    const QPolygonF trazo = trazoCertificado(area, curva);
    if (trazo.isEmpty())
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(
        QPen(certificado.color, certificado.ancho, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // A single point makes no line, but the loop below still draws its dot.
    if (trazo.size() >= 2)
        p.drawPolyline(trazo);
    p.setPen(Qt::NoPen);
    p.setBrush(certificado.color);
    for (const QPointF &q : trazo)
        p.drawEllipse(q, certificado.radioPunto, certificado.radioPunto);
    p.restore();
}

} // namespace zarvo::documents
