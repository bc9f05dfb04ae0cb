#pragma once
// Curva S del avance físico como pintor sobre cualquier QPainter: la misma función la dibuja
// en los informes PDF (LienzoPdf::pintar) y en la pantalla de control de obra. Solo trazos;
// la leyenda la escribe quien la usa, con su propia letra.

#include "core/control/avance.h"

#include <QColor>
#include <QList>
#include <QRectF>

class QPainter;

namespace zarvo::documents {

struct EstiloCurvaS
{
    bool marco = true; // rectángulo alrededor del área, en el color de las guías
    QColor colorGuias{225, 225, 225};
    double anchoGuias = 0.5;
    QList<double> guias{0.5}; // alturas de las líneas guía, 0 abajo y 1 arriba

    QColor colorProgramado{40, 40, 40};
    double anchoProgramado = 1;
    QList<double> trazosProgramado{3, 2}; // trazo y hueco, en unidades del dibujo

    QColor colorReal{120, 120, 120};
    double anchoReal = 1.6;
    double radioPuntoReal = 0; // punto al final de la línea real; 0: sin punto

    QColor colorCorte{190, 190, 190};
    double anchoCorte = 0.5;
    QList<double> trazosCorte{2, 2};
    double opacidadCorte = 1;
    bool corteSoloConRango = false;
    // Sin rango de fechas la línea real llega al borde derecho (documentos) o sube por el
    // borde izquierdo (pantalla, donde la fracción de corte es 0).
    bool realAlBordeSinRango = true;
    // Sin la línea del avance real: la curva financiera dibuja encima sus propios puntos.
    bool conReal = true;
};

// Estilo de los informes: marco y guía central gris, programado en trazos, real gris.
EstiloCurvaS estiloCurvaSDocumento();

// Posición horizontal del corte dentro de `area` (la que usa la línea real y la del corte).
double xCorteCurvaS(const QRectF &area, const control::CurvaS &curva, const EstiloCurvaS &e);

void pintarCurvaS(QPainter &p, const QRectF &area, const control::CurvaS &curva,
                  const EstiloCurvaS &estilo = estiloCurvaSDocumento());

} // namespace zarvo::documents
