/*
 * Draws the progress curve, the meters and the projection card of the control view. The
 * TarjetaProyeccion constructor builds every fixed label once and keeps pointers to them;
 * mostrar() then only rewrites texts, colours and visibility from an analysis, and rebuilds just
 * the list of recommendations. The simulation is optional, so its widgets and the hint that
 * replaces them are never meant to show together. The curve and the meters follow one pattern: a
 * setter stores the value and calls update(), and paintEvent() draws from what was stored.
 */
#include "ui/control/tarjetas_control.h"

#include "core/comun/fechas.h"
#include "core/comun/formato.h"
#include "documents/grafico_curva_s.h"
#include "ui/theme/tema.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {

// Status tones, fixed here rather than read from coloresActuales(), so they stay the same whatever
// colours the theme gives.
const QColor kVerde(0x2E, 0x8B, 0x57);
const QColor kRojo(0xC2, 0x41, 0x2F);
const QColor kOro(0xB5, 0x86, 0x0B);

QColor conAlfa(const QColor &c, double alfa)
{
    QColor r = c;
    r.setAlphaF(float(alfa));
    return r;
}

QLabel *cifraGrande(const QString &nombre)
{
    auto *l = etiquetaPlana(QString(), nombre);
    QFont f = l->font();
    f.setPixelSize(25);
    f.setWeight(QFont::Bold);
    l->setFont(f);
    return l;
}

// Without a colour the style sheet is cleared and the label returns to its inherited look. Labels
// are reused between calls of mostrar(), so a red left by an earlier analysis has to be removed
// this way.
void colorear(QLabel *l, const std::optional<QColor> &color)
{
    l->setStyleSheet(color ? u"color: %1;"_s.arg(color->name()) : QString());
}

QString fechaDe(const std::optional<QDateTime> &d)
{
    return d ? comun::formatearFecha(d->date()) : u"—"_s;
}

// Returns the frame and, through capa, the layout where the caller adds its content below the
// title.
QFrame *subtarjeta(const QString &titulo, QVBoxLayout *&capa)
{
    auto *t = new QFrame;
    // The name limits the style below to this frame. QLabel derives from QFrame, so a bare QFrame
    // rule would also draw the border around each label inside.
    t->setObjectName(u"subtarjeta"_s);
    const ColoresTema &c = coloresActuales();
    t->setStyleSheet(u"QFrame#subtarjeta { background: %1; border: 1px solid %2; border-radius: "
                     "8px; }"_s.arg(c.superficie2.name(), c.linea.name()));
    capa = new QVBoxLayout(t);
    capa->setContentsMargins(14, 12, 14, 12);
    capa->setSpacing(6);
    capa->addWidget(etiquetaPlana(titulo, {}, u"suave"_s));
    return t;
}

} // namespace

// Text is shown literally, so a "<b>" coming from the data is not read as markup.
QLabel *etiquetaPlana(const QString &texto, const QString &nombre, const QString &clase)
{
    auto *l = new QLabel(texto);
    l->setTextFormat(Qt::PlainText);
    if (!nombre.isEmpty())
        l->setObjectName(nombre);
    if (!clase.isEmpty())
        l->setProperty("clase", clase);
    return l;
}

QString textoDecimal(int decimales, double x)
{
    const double escala = std::pow(10.0, decimales);
    const double r = std::round(x * escala) / escala;
    return QString::number(r == 0 ? 0.0 : r, 'f', decimales);
}

// Works on the formatted text, so zero also takes a plus: after textoDecimal(), -0.04 with one
// decimal ends as "+0.0".
QString conSigno(const QString &numero)
{
    return numero.startsWith(u'-') ? numero : u'+' + numero;
}

CurvaSPantalla::CurvaSPantalla(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(150);
    setMinimumWidth(200);
}

void CurvaSPantalla::setCurva(const control::CurvaS &curva)
{
    m_curva = curva;
    update();
}

void CurvaSPantalla::paintEvent(QPaintEvent *)
{
    // El dibujo mide 300 × 130: área de x 6 a 294 y de y 10 (100 %) a 118 (0 %).
    const double sx = width() / 300.0;
    // Strokes, dashes and the point radius below scale with sy alone. The height is fixed at 150,
    // so they keep their thickness (2.5 units is about 2.9 px) while the area stretches with the
    // card.
    const double sy = height() / 130.0;
    const QRectF area(6 * sx, 10 * sy, 288 * sx, 108 * sy);
    const ColoresTema &c = coloresActuales();
    documents::EstiloCurvaS e;
    e.marco = false;
    e.colorGuias = c.linea;
    e.anchoGuias = 1;
    e.guias = {0, 0.5};
    e.colorProgramado = c.texto;
    e.anchoProgramado = 1.5 * sy;
    e.trazosProgramado = {4 * sy, 3 * sy};
    e.colorReal = c.acento;
    e.anchoReal = 2.5 * sy;
    e.radioPuntoReal = 3.4 * sy;
    e.colorCorte = c.textoSuave;
    e.anchoCorte = 0.7 * sy;
    e.trazosCorte = {2 * sy, 2 * sy};
    e.opacidadCorte = 0.6;
    e.corteSoloConRango = true;
    e.realAlBordeSinRango = false;
    QPainter p(this);
    documents::pintarCurvaS(p, area, m_curva, e);
}

Medidor::Medidor(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(8);
}

void Medidor::setValor(double pct, const QColor &color)
{
    // Out-of-range values are clamped, so the filled part can never run past the track.
    m_pct = std::clamp(pct, 0.0, 100.0);
    m_color = color;
    update();
}

void Medidor::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF r = rect();
    p.setBrush(coloresActuales().linea);
    p.drawRoundedRect(r, 4, 4);
    p.setBrush(m_color);
    p.drawRoundedRect(QRectF(r.left(), r.top(), r.width() * m_pct / 100, r.height()), 4, 4);
}

// The wording and the tone come from e.estado alone; the index is only printed. A state of Leve
// with 0.934 gives "SPI 0.93 · leve atraso".
Pildora pildoraSpi(const control::EstadoPlazo &e)
{
    const ColoresTema &c = coloresActuales();
    // An index of exactly 0 is shown as a dash instead of "0.00".
    const QString spi = e.spi == 0 ? u"—"_s : QString::number(e.spi, 'f', 2);
    Pildora p;
    switch (e.estado) {
    case control::EstadoAvance::SinDatos:
        p = {u"sin datos"_s, c.textoSuave, c.superficie2};
        break;
    case control::EstadoAvance::Adelantado:
        p = {u"adelantado"_s, kVerde, conAlfa(kVerde, 0.13)};
        break;
    case control::EstadoAvance::EnPlazo:
        p = {u"en plazo"_s, kVerde, conAlfa(kVerde, 0.13)};
        break;
    case control::EstadoAvance::Leve:
        p = {u"leve atraso"_s, kOro, conAlfa(kOro, 0.14)};
        break;
    case control::EstadoAvance::Atraso:
        p = {u"atrasado"_s, kRojo, conAlfa(kRojo, 0.13)};
        break;
    }
    // Each case leaves only the state's words in p.texto, which are read here before the full text
    // replaces them. A new state needs its own case, or the pill would keep an empty text and
    // invalid colours.
    p.texto = u"SPI %1 · %2"_s.arg(spi, p.texto);
    return p;
}

TarjetaProyeccion::TarjetaProyeccion(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(u"tarjetaProyeccion"_s);
    setProperty("clase", u"tarjeta"_s);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(18, 16, 18, 18);
    v->setSpacing(12);
    auto *cab = new QHBoxLayout;
    auto *titulo = etiquetaPlana(u"Proyección de término y rendimiento"_s);
    QFont ft = titulo->font();
    ft.setPixelSize(15);
    ft.setWeight(QFont::DemiBold);
    titulo->setFont(ft);
    cab->addWidget(titulo);
    cab->addStretch(1);
    m_pildora = etiquetaPlana(QString(), u"pildoraSpi"_s);
    cab->addWidget(m_pildora);
    v->addLayout(cab);

    auto *fila = new QHBoxLayout;
    fila->setSpacing(12);
    // Each call to subtarjeta() points capa at the layout of the new block, so the addWidget()
    // calls that follow it always fill the latest one. Moving a widget past the next call would
    // put it in another block.
    QVBoxLayout *capa = nullptr;

    fila->addWidget(subtarjeta(u"Término programado"_s, capa), 1);
    m_finProg = cifraGrande(u"terminoProgramado"_s);
    capa->addWidget(m_finProg);
    m_medidorSpi = new Medidor;
    m_medidorSpi->setObjectName(u"medidorSpi"_s);
    capa->addWidget(m_medidorSpi);
    m_rendimiento = etiquetaPlana(QString(), u"rendimientoSpi"_s, u"suave"_s);
    capa->addWidget(m_rendimiento);
    capa->addStretch(1);

    fila->addWidget(subtarjeta(u"Término proyectado (P50)"_s, capa), 1);
    m_p50 = cifraGrande(u"terminoProyectado"_s);
    capa->addWidget(m_p50);
    m_atraso = etiquetaPlana(QString(), u"atrasoProyectado"_s);
    capa->addWidget(m_atraso);
    // The three boxes share one container so that mostrar() can hide them all at once.
    m_cajas = new QWidget;
    auto *cajas = new QHBoxLayout(m_cajas);
    cajas->setContentsMargins(0, 2, 0, 0);
    cajas->setSpacing(6);
    const ColoresTema &c = coloresActuales();
    for (const QString &n : {u"P10"_s, u"P50"_s, u"P90"_s}) {
        auto *caja = new QFrame;
        caja->setObjectName(u"cajaPercentil"_s);
        caja->setStyleSheet(u"QFrame#cajaPercentil { border: 1px solid %1; border-radius: 6px; "
                            "background: %2; }"_s.arg(c.linea.name(), c.superficie.name()));
        auto *cv = new QVBoxLayout(caja);
        cv->setContentsMargins(8, 4, 8, 4);
        cv->setSpacing(0);
        auto *t = etiquetaPlana(n, {}, u"suave"_s);
        QFont f = t->font();
        f.setPixelSize(10);
        t->setFont(f);
        cv->addWidget(t);
        // The names come out as percentilP10, percentilP50 and percentilP90. The same text of n
        // also chooses, at the end of the loop, which member keeps the label, so a new percentile
        // needs a member and a branch there.
        auto *valor = etiquetaPlana(QString(), u"percentil"_s + n);
        QFont fv = valor->font();
        fv.setPixelSize(12);
        fv.setWeight(QFont::DemiBold);
        valor->setFont(fv);
        cv->addWidget(valor);
        cajas->addWidget(caja, 1);
        (n == u"P10"_s ? m_p10Valor : n == u"P50"_s ? m_p50Valor : m_p90Valor) = valor;
    }
    capa->addWidget(m_cajas);
    capa->addStretch(1);

    fila->addWidget(subtarjeta(u"Probabilidad de cumplir el plazo"_s, capa), 1);
    m_prob = cifraGrande(u"probabilidad"_s);
    capa->addWidget(m_prob);
    m_medidorProb = new Medidor;
    m_medidorProb->setObjectName(u"medidorProbabilidad"_s);
    capa->addWidget(m_medidorProb);
    m_escenarios = etiquetaPlana(QString(), u"escenarios"_s, u"suave"_s);
    capa->addWidget(m_escenarios);
    m_sinSimulacion
        = etiquetaPlana(u"Define fechas y registra avance para estimar la probabilidad."_s,
                        u"sinSimulacion"_s, u"suave"_s);
    m_sinSimulacion->setWordWrap(true);
    capa->addWidget(m_sinSimulacion);
    capa->addStretch(1);
    v->addLayout(fila);

    auto *que = etiquetaPlana(u"Qué hacer para mejorar el rendimiento"_s);
    QFont fq = que->font();
    fq.setWeight(QFont::DemiBold);
    que->setFont(fq);
    v->addWidget(que);
    m_recomendaciones = new QVBoxLayout;
    m_recomendaciones->setSpacing(6);
    v->addLayout(m_recomendaciones);
}

void TarjetaProyeccion::mostrar(const control::AnalisisAvance &a)
{
    const control::EstadoPlazo &e = a.estadoPlazo;
    const Pildora p = pildoraSpi(e);
    m_pildora->setText(p.texto);
    // HexArgb keeps the transparency of the background: green at 0.13 becomes #212e8b57, while a
    // plain name() would drop the alpha and paint a solid pill.
    m_pildora->setStyleSheet(
        u"color: %1; background: %2; border-radius: 10px; padding: 3px 10px; "
        "font-size: 12px; font-weight: 600;"_s.arg(p.color.name(), p.fondo.name(QColor::HexArgb)));

    m_finProg->setText(fechaDe(e.finProg));
    // The bar picks its tone from its own limits, 0.98 and 0.9, and not from e.estado: 0.93 is
    // gold and 0.85 is red.
    const QColor tonoSpi = e.spi >= 0.98 ? kVerde : e.spi >= 0.9 ? kOro : kRojo;
    // The bar keeps between 4 and 100, so an index of 0 still leaves a visible sliver and 1.2
    // fills it completely. The text below is not limited and would say 120%.
    m_medidorSpi->setValor(std::min(100.0, std::max(4.0, e.spi * 100)), tonoSpi);
    m_rendimiento->setText(u"Rendimiento %1% de lo planificado"_s.arg(std::lround(e.spi * 100)));

    const auto &sim = a.simulacion;
    // The simulated median takes priority; without a simulation the date projected in the schedule
    // status is used. The colour follows e.atrasoDias in both cases.
    m_p50->setText(sim ? fechaDe(sim->p50) : fechaDe(e.fechaProyectada));
    colorear(m_p50, e.atrasoDias > 0   ? std::optional(kRojo)
                    : e.atrasoDias < 0 ? std::optional(kVerde)
                                       : std::nullopt);
    if (e.atrasoDias > 0) {
        m_atraso->setText(u"+%1 días de atraso"_s.arg(e.atrasoDias));
        colorear(m_atraso, kRojo);
    } else {
        // Slack arrives as a negative number and is negated for display: -5 reads "5 días de
        // holgura". Zero reads "en la fecha".
        m_atraso->setText(e.atrasoDias < 0 ? u"%1 días de holgura"_s.arg(-e.atrasoDias)
                                           : u"en la fecha"_s);
        colorear(m_atraso, std::nullopt);
    }
    m_cajas->setVisible(bool(sim));
    m_prob->setVisible(bool(sim));
    m_medidorProb->setVisible(bool(sim));
    m_escenarios->setVisible(bool(sim));
    m_sinSimulacion->setVisible(!sim);
    // Reading sim is valid only inside this block. Otherwise the labels keep their earlier texts,
    // which does not show because they were hidden above.
    if (sim) {
        m_p10Valor->setText(fechaDe(sim->p10));
        m_p50Valor->setText(fechaDe(sim->p50));
        m_p90Valor->setText(fechaDe(sim->p90));
        const double prob = sim->probCumplir;
        m_prob->setText(u"%1%"_s.arg(std::lround(prob)));
        // The probability is on a 0 to 100 scale. Between 50 and 80 the figure keeps the normal
        // text colour while its bar turns gold: 65 gives a plain "65%" over a gold bar.
        colorear(m_prob, prob >= 80   ? std::optional(kVerde)
                         : prob >= 50 ? std::nullopt
                                      : std::optional(kRojo));
        // At least 2 is drawn, so a probability of 0 still shows a trace of the bar.
        m_medidorProb->setValor(std::max(2.0, prob), prob >= 80   ? kVerde
                                                     : prob >= 50 ? kOro
                                                                  : kRojo);
        m_escenarios->setText(u"Monte Carlo · %1 escenarios"_s.arg(comun::fmtCantidad(sim->n)));
    }

    // A layout does not own the widgets it places, and takeAt() hands over the item as well, so
    // both are deleted. The widget goes first because it is reached through the item; without
    // this, old recommendations would stay on the card under the new ones.
    while (QLayoutItem *item = m_recomendaciones->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Numbering starts at 1 in the text and in the object name alike. Title and detail enter in a
    // single arg() call, so a "%1" typed by the user in one of them is not taken as a place to
    // fill.
    for (qsizetype i = 0; i < a.recomendaciones.size(); ++i) {
        const control::Recomendacion &r = a.recomendaciones[i];
        // Los detalles nombran partidas del usuario: se escapan antes de ir al marcado.
        auto *l = new QLabel(u"%1. <b>%2</b> — %3"_s.arg(i + 1).arg(r.titulo.toHtmlEscaped(),
                                                                    r.detalle.toHtmlEscaped()));
        l->setObjectName(u"recomendacion%1"_s.arg(i + 1));
        l->setTextFormat(Qt::RichText);
        l->setWordWrap(true);
        m_recomendaciones->addWidget(l);
    }
}

} // namespace zarvo::ui
