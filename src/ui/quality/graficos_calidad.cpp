#include "ui/quality/graficos_calidad.h"

#include "ui/theme/tema.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {
constexpr int kAltoBarras = 130;
constexpr int kAnchoBarra = 16;
const QColor kVerde(0x2E, 0x8B, 0x57);
constexpr int kCeldaW = 34, kCeldaH = 30, kMargenIzq = 40, kMargenSup = 22;
} // namespace

GraficoTendenciaNc::GraficoTendenciaNc(QList<quality::MesTendencia> meses, QWidget *parent)
    : QWidget(parent)
    , m_meses(std::move(meses))
{
    setMinimumHeight(190);
    setMouseTracking(true);
}

QRect GraficoTendenciaNc::barra(int mes, bool cerradas) const
{
    int maximo = 1;
    for (const auto &m : m_meses)
        maximo = std::max({maximo, m.detectadas, m.cerradas});
    const int n = int(m_meses.size());
    const double anchoCol = double(width()) / std::max(1, n);
    const int cx = int(anchoCol * (mes + 0.5));
    const int valor = cerradas ? m_meses[mes].cerradas : m_meses[mes].detectadas;
    const int alto = std::max(2, int(std::lround(double(valor) / maximo * kAltoBarras)));
    const int base = 20 + kAltoBarras;
    const int x = cerradas ? cx + 2 : cx - 2 - kAnchoBarra;
    return QRect(x, base - alto, kAnchoBarra, alto);
}

void GraficoTendenciaNc::paintEvent(QPaintEvent *)
{
    const ColoresTema &c = coloresActuales();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = font();
    f.setPixelSize(11);
    p.setFont(f);
    for (int i = 0; i < m_meses.size(); ++i) {
        for (bool cerradas : {false, true}) {
            const QRect r = barra(i, cerradas);
            p.setPen(Qt::NoPen);
            p.setBrush(cerradas ? kVerde : c.textoSuave);
            p.drawRoundedRect(r, 3, 3);
            const int valor = cerradas ? m_meses[i].cerradas : m_meses[i].detectadas;
            if (valor != 0) {
                p.setPen(c.texto);
                p.drawText(QRect(r.x() - 8, r.y() - 16, r.width() + 16, 14), Qt::AlignCenter,
                           QString::number(valor));
            }
        }
        const QRect col = barra(i, false).united(barra(i, true));
        p.setPen(c.textoSuave);
        p.drawText(QRect(col.center().x() - 30, 20 + kAltoBarras + 4, 60, 16), Qt::AlignCenter,
                   m_meses[i].label);
    }
    // Leyenda.
    int x = 0;
    const int y = height() - 14;
    for (bool cerradas : {false, true}) {
        p.setPen(Qt::NoPen);
        p.setBrush(cerradas ? kVerde : c.textoSuave);
        p.drawRoundedRect(QRect(x, y, 10, 10), 2, 2);
        p.setPen(c.textoSuave);
        const QString t = cerradas ? u"Cerradas"_s : u"Detectadas"_s;
        p.drawText(QPoint(x + 14, y + 9), t);
        x += 24 + p.fontMetrics().horizontalAdvance(t);
    }
}

bool GraficoTendenciaNc::event(QEvent *e)
{
    if (e->type() == QEvent::ToolTip) {
        const QPoint pos = static_cast<QHelpEvent *>(e)->pos();
        for (int i = 0; i < m_meses.size(); ++i)
            for (bool cerradas : {false, true})
                if (barra(i, cerradas).adjusted(-2, -18, 2, 0).contains(pos)) {
                    QToolTip::showText(
                        static_cast<QHelpEvent *>(e)->globalPos(),
                        (cerradas ? u"Cerradas: %1"_s : u"Detectadas: %1"_s)
                            .arg(cerradas ? m_meses[i].cerradas : m_meses[i].detectadas),
                        this);
                    return true;
                }
        QToolTip::hideText();
        return true;
    }
    return QWidget::event(e);
}

MapaCalorRiesgos::MapaCalorRiesgos(const QList<quality::Riesgo> &riesgos, QWidget *parent)
    : QWidget(parent)
{
    for (const quality::Riesgo &r : riesgos) {
        if (r.estado == quality::EstadoRiesgo::Cerrado)
            continue;
        const int p = int(std::lround(r.probabilidad));
        const int i = int(std::lround(r.impacto));
        if (p >= 1 && p <= 5 && i >= 1 && i <= 5)
            ++m_cuentas[p - 1][i - 1];
    }
    setMouseTracking(true);
    setMinimumSize(sizeHint());
}

QSize MapaCalorRiesgos::sizeHint() const
{
    return {kMargenIzq + 5 * (kCeldaW + 3) + 140, kMargenSup + 5 * (kCeldaH + 3) + 40};
}

QRect MapaCalorRiesgos::celda(int probabilidad, int impacto) const
{
    return QRect(kMargenIzq + (impacto - 1) * (kCeldaW + 3),
                 kMargenSup + (5 - probabilidad) * (kCeldaH + 3), kCeldaW, kCeldaH);
}

void MapaCalorRiesgos::paintEvent(QPaintEvent *)
{
    const ColoresTema &c = coloresActuales();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = font();
    f.setPixelSize(11);
    p.setFont(f);
    p.setPen(c.textoSuave);
    p.drawText(QPoint(0, 12), u"↑ Probabilidad"_s);
    for (int pr = 5; pr >= 1; --pr) {
        p.setPen(c.textoSuave);
        p.drawText(QRect(0, celda(pr, 1).y(), kMargenIzq - 8, kCeldaH),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(pr));
        for (int im = 1; im <= 5; ++im) {
            const quality::NivelCalculado n = quality::nivelRiesgo(pr, im);
            QColor color(n.color);
            QColor fondo = color;
            fondo.setAlphaF(0.33);
            const QRect r = celda(pr, im);
            p.setPen(Qt::NoPen);
            p.setBrush(fondo);
            p.drawRoundedRect(r, 4, 4);
            const int k = m_cuentas[pr - 1][im - 1];
            if (k > 0) {
                QFont fb = f;
                fb.setBold(true);
                p.setFont(fb);
                p.setPen(color);
                p.drawText(r, Qt::AlignCenter, QString::number(k));
                p.setFont(f);
            }
        }
    }
    const int yAbajo = kMargenSup + 5 * (kCeldaH + 3);
    p.setPen(c.textoSuave);
    for (int im = 1; im <= 5; ++im)
        p.drawText(QRect(celda(1, im).x(), yAbajo, kCeldaW, 14), Qt::AlignCenter,
                   QString::number(im));
    p.drawText(QPoint(kMargenIzq, yAbajo + 30), u"Impacto →"_s);
    // Leyenda de niveles.
    int y = kMargenSup;
    const int x = kMargenIzq + 5 * (kCeldaW + 3) + 20;
    for (const auto &[valor, texto] : std::initializer_list<std::pair<int, QString>>{
             {1, u"Bajo"_s}, {6, u"Medio"_s}, {12, u"Alto"_s}, {20, u"Crítico"_s}}) {
        const QColor color(quality::nivelRiesgo(valor, 1).color);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawRoundedRect(QRect(x, y, 12, 12), 3, 3);
        p.setPen(c.texto);
        p.drawText(QPoint(x + 18, y + 10), texto);
        y += 22;
    }
}

bool MapaCalorRiesgos::event(QEvent *e)
{
    if (e->type() == QEvent::ToolTip) {
        auto *h = static_cast<QHelpEvent *>(e);
        for (int pr = 1; pr <= 5; ++pr)
            for (int im = 1; im <= 5; ++im)
                if (celda(pr, im).contains(h->pos())) {
                    QToolTip::showText(h->globalPos(),
                                       u"Prob %1 × Impacto %2 · %3"_s.arg(pr).arg(im).arg(
                                           quality::nivelRiesgo(pr, im).label),
                                       this);
                    return true;
                }
        QToolTip::hideText();
        return true;
    }
    return QWidget::event(e);
}

} // namespace zarvo::ui
