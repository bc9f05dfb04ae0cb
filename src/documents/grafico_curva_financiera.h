#pragma once
// Curva financiera: lo certificado en cada estado de pago contra la curva programada. El fondo
// y la curva programada son los del pintor de la curva S; encima va la polilínea de lo
// certificado, con un punto en cada estado.

#include "core/control/pagos.h"
#include "documents/grafico_curva_s.h"

#include <QColor>
#include <QPolygonF>
#include <QRectF>

class QPainter;

namespace zarvo::documents {

struct EstiloCertificado
{
    QColor color{120, 120, 120};
    double ancho = 2.5;
    double radioPunto = 3.2;
};

// Un vértice por estado: x por su fracción del plazo, alto = monto ÷ contrato vigente con tope
// 1 (0 con contrato ≤ 0, todo sobre la línea base).
QPolygonF trazoCertificado(const QRectF &area, const control::CurvaFinanciera &curva);

// `estilo` es el de la curva S (su línea real no se dibuja, ni el corte).
void pintarCurvaFinanciera(QPainter &p, const QRectF &area, const control::CurvaFinanciera &curva,
                           const EstiloCurvaS &estilo, const EstiloCertificado &certificado);

} // namespace zarvo::documents
