/*
 * Shows the financial curve inside a card, with a legend below it. The card holds no curve of its
 * own: mostrar() stores it in the canvas and asks for a repaint, and curva() reads it back from
 * there. Each paint maps the drawing units to the current widget size and hands the area, curve
 * and style to the shared painter. The legend repeats the colours, widths and dashes used by the
 * canvas, so both must change together.
 */
#include "ui/control/tarjeta_curva_financiera.h"

#include "documents/grafico_curva_financiera.h"
#include "ui/control/piezas_obra.h"
#include "ui/theme/tema.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {

// El dibujo mide 300 × 130 unidades y se estira al ancho de la tarjeta y a 150 px de alto; el
// área del gráfico va de x 6 a 294 y de y 118 (0 %) a 10 (100 %).
constexpr double kAnchoDibujo = 300;
constexpr double kAltoDibujo = 130;
constexpr int kAltoPantalla = 150;

// Muestra de la leyenda: un trazo corto como el de la curva.
class MuestraLeyenda : public QWidget
{
public:
    MuestraLeyenda(QColor color, double ancho, bool trazos)
        : m_color(color)
        , m_ancho(ancho)
        , m_trazos(trazos)
    {
        setFixedSize(22, 12);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen l(m_color, m_ancho, Qt::SolidLine, Qt::FlatCap);
        // Qt measures dashes in pen widths, so dividing by the width gives pixels: at 1.5 wide, 4
        // / 1.5 pen widths is a 4 px dash, followed by a 3 px gap.
        if (m_trazos)
            l.setDashPattern({4 / m_ancho, 3 / m_ancho});
        p.setPen(l);
        p.drawLine(QPointF(1, height() / 2.0), QPointF(width() - 1, height() / 2.0));
    }

private:
    QColor m_color;
    double m_ancho;
    bool m_trazos;
};

} // namespace

// Kept out of the anonymous namespace because the header forward-declares it for m_lienzo.
class LienzoCurvaFinanciera : public QWidget
{
public:
    LienzoCurvaFinanciera()
    {
        setObjectName(u"lienzoCurvaFinanciera"_s);
        setFixedHeight(kAltoPantalla);
        setMinimumWidth(200);
    }

    control::CurvaFinanciera curva;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const double sx = width() / kAnchoDibujo;
        const double sy = height() / kAltoDibujo;
        // Each axis has its own scale. At 600 px wide sx is 2, so x runs from 12 to 588; at 150 px
        // high sy is about 1.15, so y runs from 11.5 to 136.
        const QRectF area(6 * sx, 10 * sy, 288 * sx, 108 * sy);
        const ColoresTema &c = coloresActuales();
        documents::EstiloCurvaS e;
        e.marco = false;
        e.colorGuias = c.linea;
        e.anchoGuias = 1;
        e.guias = {0, 0.5};
        e.colorProgramado = c.texto;
        e.anchoProgramado = 1.5;
        e.trazosProgramado = {4, 3};
        QPainter p(this);
        documents::pintarCurvaFinanciera(p, area, curva, e, {c.acento, 2.5, 3.2});
    }
};

TarjetaCurvaFinanciera::TarjetaCurvaFinanciera(QWidget *parent)
    : QFrame(parent)
    , m_lienzo(new LienzoCurvaFinanciera)
{
    setObjectName(u"tarjetaCurvaFinanciera"_s);
    setProperty("clase", u"tarjeta"_s);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(18, 16, 18, 14);
    v->setSpacing(8);
    v->addWidget(obra::tituloTarjeta(u"Curva financiera · certificado vs programado"_s));
    v->addWidget(m_lienzo);
    const ColoresTema &c = coloresActuales();
    auto *leyenda = new QHBoxLayout;
    leyenda->setSpacing(6);
    leyenda->addWidget(new MuestraLeyenda(c.texto, 1.5, true));
    leyenda->addWidget(obra::etiqueta(u"Programado"_s));
    leyenda->addSpacing(16);
    leyenda->addWidget(new MuestraLeyenda(c.acento, 2.5, false));
    auto *cert = obra::etiqueta(u"Certificado (EP)"_s);
    cert->setStyleSheet(u"color: %1;"_s.arg(c.acento.name()));
    leyenda->addWidget(cert);
    leyenda->addStretch(1);
    v->addLayout(leyenda);
}

void TarjetaCurvaFinanciera::mostrar(const control::CurvaFinanciera &curva)
{
    m_lienzo->curva = curva;
    m_lienzo->update();
}

// The reference points into the canvas, so the next mostrar() changes what it shows.
const control::CurvaFinanciera &TarjetaCurvaFinanciera::curva() const
{
    return m_lienzo->curva;
}

} // namespace zarvo::ui
