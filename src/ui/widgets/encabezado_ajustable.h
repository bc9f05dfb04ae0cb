#pragma once
// Encabezado horizontal de tabla con asas de 16 px: se agarra el borde derecho de cada
// columna ajustable desde los 16 px a su izquierda (el asa estándar de Qt es de pocos
// píxeles y no se ve). Con el puntero sobre el encabezado se dibujan los separadores; el del
// asa bajo el puntero va grueso y en el color de acento. El cambio de ancho pasa por
// resizeSection, así que quien escucha sectionResized lo recibe igual que siempre.

#include <QHeaderView>

namespace zarvo::ui {

class EncabezadoAjustable : public QHeaderView
{
    Q_OBJECT
public:
    static constexpr int kAsa = 16;

    explicit EncabezadoAjustable(QWidget *parent = nullptr);

    // Sección cuya asa contiene la x (del viewport), o -1. Solo columnas Interactive.
    int asaEn(int x) const;
    bool separadoresVisibles() const { return m_sobre; }
    int asaActiva() const { return m_activa; }

protected:
    void paintSection(QPainter *p, const QRect &r, int seccion) const override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    bool viewportEvent(QEvent *e) override;

private:
    void fijarEstado(bool sobre, int activa);

    bool m_sobre = false;
    int m_activa = -1;
    int m_arrastre = -1;
    int m_xInicio = 0;
    int m_anchoInicio = 0;
};

} // namespace zarvo::ui
