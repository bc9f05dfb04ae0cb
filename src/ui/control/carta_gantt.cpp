/*
 * Draws a Gantt chart of planned against real progress: a time ruler, a scrolling area of
 * hand-painted rows and a legend. CartaGantt owns the time scale and lends its address to the
 * ruler and the rows, so both see new values at their next paint. cargar() builds the row list and
 * ends in actualizar(), which is enough by itself while the rows stay the same. The rows turn
 * fractions of the scale into pixels and share that geometry between painting and tooltips. The
 * control data and the analysis are borrowed pointers, read again at each paint.
 */
#include "ui/control/carta_gantt.h"

#include "core/budget/numeracion.h"
#include "core/comun/fechas.h"
#include "ui/theme/tema.h"
#include "ui/widgets/ayuda_plana.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {

const QColor kRojo(0xC2, 0x41, 0x2F);
constexpr int kMargenDerecho = 10;
constexpr int kAltoBarra = 14;
// Height at which the row area stops growing and starts to scroll; actualizar() applies it.
constexpr int kAltoMaximoFilas = 430;

QString fechaDe(const QDateTime &d)
{
    return comun::formatearFecha(d.date());
}

// Muestra de la leyenda: un rectángulo o una línea y su texto.
QWidget *muestra(const QString &texto, const QColor &borde, const QColor &relleno, bool linea)
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    auto *caja = new QLabel;
    caja->setFixedSize(linea ? 2 : 16, 10);
    // HexArgb keeps the alpha of the fill, so a translucent colour stays translucent in the
    // swatch; plain name() would drop it.
    caja->setStyleSheet(linea ? u"background: %1;"_s.arg(borde.name())
                              : u"background: %1; border: 1px solid %2; border-radius: 2px;"_s.arg(
                                  relleno.name(QColor::HexArgb), borde.name()));
    h->addWidget(caja);
    auto *l = new QLabel(texto);
    l->setProperty("clase", u"suave"_s);
    h->addWidget(l);
    return w;
}

} // namespace

// Etiquetas de la escala sobre la pista, alineadas con las filas (que pueden tener barra de
// desplazamiento).
class EscalaGanttPantalla : public QWidget
{
public:
    // Neither pointer is owned: the scale and the rows must stay alive for as long as the ruler
    // can be painted.
    EscalaGanttPantalla(const control::EscalaGantt *escala, FilasGantt *filas)
        : m_escala(escala)
        , m_filas(filas)
    {
        setFixedHeight(20);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_escala->valida)
            return;
        const ColoresTema &c = coloresActuales();
        QPainter p(this);
        QFont f = font();
        f.setPixelSize(10);
        p.setFont(f);
        p.setPen(c.textoSuave);
        // The rows live inside the scroll area and are not an ancestor of the ruler, so both
        // positions are mapped to the common window and subtracted. The result is where the track
        // begins, in the ruler's own coordinates.
        const int x0 = m_filas->mapTo(window(), QPoint(FilasGantt::kColumnaEtiqueta, 0)).x()
                       - mapTo(window(), QPoint(0, 0)).x();
        // Must match the formula in FilasGantt::anchoPista(), or the labels drift away from the
        // grid lines. It uses the width of the rows, not of the ruler, because a visible scroll
        // bar makes the rows narrower.
        const double ancho = m_filas->width() - FilasGantt::kColumnaEtiqueta - kMargenDerecho;
        for (const control::MarcaGantt &m : m_escala->marcas) {
            const double x = x0 + m.frac * ancho;
            p.drawText(QRectF(x + 2, 0, 60, height()), Qt::AlignLeft | Qt::AlignBottom, m.etiqueta);
        }
    }

private:
    const control::EscalaGantt *m_escala;
    FilasGantt *m_filas;
};

CartaGantt::CartaGantt(QWidget *parent)
    : QWidget(parent)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    m_sinFechas = new QLabel(u"Fija el inicio y los días (o el término) de las partidas en la "
                             "tabla de abajo para ver la carta Gantt."_s);
    m_sinFechas->setObjectName(u"ganttSinFechas"_s);
    m_sinFechas->setProperty("clase", u"suave"_s);
    m_sinFechas->setWordWrap(true);
    v->addWidget(m_sinFechas);

    m_contenido = new QWidget;
    auto *vc = new QVBoxLayout(m_contenido);
    vc->setContentsMargins(0, 0, 0, 0);
    vc->setSpacing(4);
    m_plazo = new QLabel;
    m_plazo->setObjectName(u"ganttPlazo"_s);
    m_plazo->setTextFormat(Qt::RichText); // solo números y fechas
    vc->addWidget(m_plazo);
    // Created before the ruler, which needs its pointer, and without a parent until the scroll
    // area adopts it in setWidget().
    m_filas = new FilasGantt;
    m_filas->setObjectName(u"filasGantt"_s);
    m_regla = new EscalaGanttPantalla(&m_escala, m_filas);
    vc->addWidget(m_regla);
    m_desplazable = new QScrollArea;
    m_desplazable->setObjectName(u"desplazableGantt"_s);
    // The rows take the width of the viewport, while their minimum height, set in
    // FilasGantt::cargar(), is what makes the vertical bar appear.
    m_desplazable->setWidgetResizable(true);
    m_desplazable->setFrameShape(QFrame::NoFrame);
    m_desplazable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_desplazable->setWidget(m_filas);
    // La pista se ve sobre la tarjeta, no sobre el fondo de la ventana.
    m_desplazable->setStyleSheet(u"QScrollArea { background: transparent; }"_s);
    m_desplazable->viewport()->setAutoFillBackground(false);
    // Has to come after setWidget(), because QScrollArea turns automatic background filling on for
    // the widget it receives.
    m_filas->setAutoFillBackground(false);
    // La regla sigue a la pista cuando aparece o desaparece la barra de desplazamiento.
    connect(m_desplazable->verticalScrollBar(), &QScrollBar::rangeChanged, m_regla,
            qOverload<>(&QWidget::update));
    vc->addWidget(m_desplazable);

    const ColoresTema &c = coloresActuales();
    auto *leyenda = new QHBoxLayout;
    leyenda->setSpacing(16);
    leyenda->addWidget(muestra(u"Programado"_s, c.acento, c.acentoSuave, false));
    leyenda->addWidget(muestra(u"Avance real"_s, c.acento, c.acento, false));
    leyenda->addWidget(muestra(u"Atrasada"_s, kRojo, kRojo, false));
    leyenda->addWidget(muestra(u"Corte"_s, c.textoSuave, c.textoSuave, true));
    leyenda->addStretch(1);
    vc->addLayout(leyenda);
    v->addWidget(m_contenido);
}

void CartaGantt::cargar(const budget::Presupuesto &doc, const control::ControlObra *control,
                        const control::AnalisisAvance *analisis)
{
    m_doc = doc;
    m_control = control;
    m_analisis = analisis;
    // The scale may still hold old values here, but the rows only keep its address, and the
    // repaint they request runs later, once actualizar() has filled it in.
    m_filas->cargar(doc, control, analisis, &m_escala);
    actualizar();
}

void CartaGantt::actualizar()
{
    // Nothing has been loaded yet, so there is no project window to compute.
    if (!m_control)
        return;
    // Works on the document copy taken in cargar() and on the live control data: a change in the
    // document's lines shows only after another cargar(), a change in the control data after this
    // call.
    m_escala = control::escalaGantt(control::ventanaProyecto(m_doc, *m_control));
    m_sinFechas->setVisible(!m_escala.valida);
    m_contenido->setVisible(m_escala.valida);
    if (m_escala.valida) {
        m_plazo->setText(u"Plazo total: <b>%1</b> días naturales · %2 → %3"_s.arg(m_escala.dias)
                             .arg(fechaDe(m_escala.ini), fechaDe(m_escala.fin)));
        // The minimum height of the rows is the sum of their heights, limited to between 26 and
        // 430 pixels. One chapter and 10 items give 24 + 260 = 284 and fit; with 20 items the sum
        // is 544, so the area stays at 430 and scrolls.
        const int alto = std::min(kAltoMaximoFilas, m_filas->minimumHeight());
        m_desplazable->setFixedHeight(std::max(alto, FilasGantt::kAltoPartida));
    }
    m_regla->update();
    m_filas->update();
}

FilasGantt::FilasGantt(QWidget *parent)
    : QWidget(parent)
{
    setMouseTracking(false);
}

// Flattens the document into rows with their top position already computed, so painting and hit
// tests don't have to add up heights. Lines titled, subtitled, item, item give three rows with
// linea 0, 2, 3, avance -1, 0, 1 and y 0, 24, 50, and a total height of 76.
void FilasGantt::cargar(const budget::Presupuesto &doc, const control::ControlObra *control,
                        const control::AnalisisAvance *analisis, const control::EscalaGantt *escala)
{
    m_doc = doc;
    m_control = control;
    m_analisis = analisis;
    m_escala = escala;
    m_filas.clear();
    const budget::ResultadoNumeracion num = budget::numerarLineas(doc);
    int avance = 0;
    int y = 0;
    for (qsizetype i = 0; i < doc.lineas.size(); ++i) {
        const budget::LineaPresupuesto &l = doc.lineas[i];
        // Subtitles get no row, but linea keeps the index in the document, so later lookups still
        // reach the right line.
        if (l.tipo == budget::TipoLinea::Subtitulo)
            continue;
        Fila f;
        f.capitulo = l.tipo == budget::TipoLinea::Titulo;
        f.linea = i;
        // Counts items only, since it is an index into analisis->partidas. That list must
        // therefore follow the order of the items in the document; chapters carry -1.
        f.avance = f.capitulo ? -1 : avance++;
        f.y = y;
        f.codigo = num.codigo(i);
        y += f.capitulo ? kAltoCapitulo : kAltoPartida;
        m_filas.append(f);
    }
    m_alto = y;
    setMinimumHeight(y);
    updateGeometry();
    update();
}

// Width left for the bars after the label column and the right margin: 800 pixels give 800 - 220 -
// 10 = 570. The lower limit of 1 keeps it positive in a very narrow widget.
double FilasGantt::anchoPista() const
{
    return std::max(1, width() - kColumnaEtiqueta - kMargenDerecho);
}

// Converts a fraction of the scale to a pixel: with a 570 pixel track, 0.5 falls at 220 + 285 =
// 505.
double FilasGantt::xPista(double frac) const
{
    return kColumnaEtiqueta + frac * anchoPista();
}

// Binary search, which relies on the rows being sorted by y. With rows starting at 0, 24 and 50, y
// = 30 finds the first row that starts later (index 2) and steps back to 1.
int FilasGantt::filaEn(int y) const
{
    const auto it = std::upper_bound(m_filas.cbegin(), m_filas.cend(), y,
                                     [](int yy, const Fila &f) { return yy < f.y; });
    if (it == m_filas.cbegin())
        return -1;
    const int i = int(it - m_filas.cbegin()) - 1;
    const int alto = m_filas[i].capitulo ? kAltoCapitulo : kAltoPartida;
    // The last row has no successor to bound it, so its own height decides: below the end of the
    // rows the answer is -1.
    return y < m_filas[i].y + alto ? i : -1;
}

int FilasGantt::filaDe(const QString &idPartida) const
{
    for (int i = 0; i < m_filas.size(); ++i)
        if (!m_filas[i].capitulo && m_doc.lineas[m_filas[i].linea].id == idPartida)
            return i;
    return -1;
}

// Returns an empty rectangle for a chapter, an index out of range, missing data or an item without
// a bar, so callers can pass any row index. The bar is centred in its row, with (26 - 14) / 2 = 6
// pixels above and below.
QRectF FilasGantt::rectBarra(int fila) const
{
    if (fila < 0 || fila >= m_filas.size() || m_filas[fila].capitulo || !m_analisis || !m_escala)
        return {};
    const Fila &f = m_filas[fila];
    if (f.avance >= m_analisis->partidas.size())
        return {};
    const auto barra = control::barraGantt(*m_escala, m_analisis->partidas[f.avance]);
    if (!barra)
        return {};
    return QRectF(xPista(barra->izquierda), f.y + (kAltoPartida - kAltoBarra) / 2.0,
                  barra->ancho * anchoPista(), kAltoBarra);
}

void FilasGantt::paintEvent(QPaintEvent *evento)
{
    m_pintadas = 0;
    if (!m_escala || !m_escala->valida || !m_analisis || !m_control)
        return;
    const ColoresTema &c = coloresActuales();
    QPainter p(this);
    const QRect zona = evento->rect();
    QFont normal = font();
    normal.setPixelSize(12);
    QFont negrita = normal;
    negrita.setWeight(QFont::DemiBold);
    QFont chica = normal;
    chica.setPixelSize(10);
    const QFontMetrics fm(normal);

    // Cuadrícula de la escala.
    p.setPen(QPen(c.linea, 1));
    for (const control::MarcaGantt &m : m_escala->marcas) {
        // The half pixel puts the one-pixel pen on the centre of a pixel column, which keeps the
        // grid line sharp.
        const double x = std::round(xPista(m.frac)) + 0.5;
        p.drawLine(QPointF(x, zona.top()), QPointF(x, zona.bottom() + 1));
    }

    // filaEn() gives -1 outside the rows, and max() turns that into a valid first index. The loop
    // stops at the first row that starts below the area to repaint.
    int i = std::max(0, filaEn(zona.top()));
    for (; i < m_filas.size() && m_filas[i].y <= zona.bottom(); ++i) {
        const Fila &f = m_filas[i];
        const budget::LineaPresupuesto &l = m_doc.lineas[f.linea];
        ++m_pintadas;
        if (f.capitulo) {
            const QRectF etiqueta(2, f.y + 2, kColumnaEtiqueta - 10, kAltoCapitulo - 4);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(c.acentoSuave);
            p.drawRoundedRect(etiqueta, 4, 4);
            p.setFont(negrita);
            p.setPen(c.texto);
            const QString texto
                = f.codigo + u"  "_s + (l.descripcion.isEmpty() ? u"Capítulo"_s : l.descripcion);
            p.drawText(etiqueta.adjusted(6, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                       QFontMetrics(negrita).elidedText(texto, Qt::ElideRight,
                                                        int(etiqueta.width()) - 10));
            continue;
        }
        // Etiqueta: código en gris y descripción.
        p.setFont(normal);
        p.setPen(c.textoSuave);
        const QRect etiqueta(6, f.y, kColumnaEtiqueta - 14, kAltoPartida);
        p.drawText(etiqueta, Qt::AlignLeft | Qt::AlignVCenter, f.codigo);
        const int anchoCodigo = fm.horizontalAdvance(f.codigo) + 6;
        p.setPen(c.texto);
        const QString nombre = l.descripcion.isEmpty() ? u"(sin nombre)"_s : l.descripcion;
        p.drawText(etiqueta.adjusted(anchoCodigo, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   fm.elidedText(nombre, Qt::ElideRight, etiqueta.width() - anchoCodigo));

        // The analysis can hold fewer items than there are rows; such a row keeps its label and
        // gets no bar.
        if (f.avance >= m_analisis->partidas.size())
            continue;
        const auto barra = control::barraGantt(*m_escala, m_analisis->partidas[f.avance]);
        if (!barra)
            continue;
        const QRectF r = rectBarra(i);
        const QColor borde = barra->atrasada ? kRojo : c.acento;
        const QColor fondo = barra->atrasada ? QColor(0xC2, 0x41, 0x2F, 36) : c.acentoSuave;
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(fondo);
        p.drawRoundedRect(r, 3, 3);
        // Real progress is painted over the planned bar as a fraction of its width: 0.4 of a 200
        // pixel bar fills 80. The outline comes afterwards so that the fill doesn't cover it.
        if (barra->relleno > 0) {
            p.setBrush(borde);
            p.drawRoundedRect(QRectF(r.left(), r.top(), r.width() * barra->relleno, r.height()), 3,
                              3);
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(borde, 1));
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        if (barra->muestraDias) {
            // Junto al extremo derecho, por fuera (sobre el relleno a medias no se lee); si no
            // cabe antes del borde, por dentro y sobre un fondo que no cambia.
            const QString dias = u"%1d"_s.arg(control::diasPartida(*m_control, l));
            const int ancho = QFontMetrics(chica).horizontalAdvance(dias) + 6;
            p.setFont(chica);
            if (r.right() + ancho < width() - 2) {
                p.setPen(c.textoSuave);
                p.drawText(QRectF(r.right() + 4, r.top(), ancho, r.height()),
                           Qt::AlignLeft | Qt::AlignVCenter, dias);
            } else {
                // Checks whether the fill reaches the space taken by the text. For a 200 pixel bar
                // and a 30 pixel text the limit is 1 - 30 / 200 = 0.85: at 0.9 the text uses the
                // colour meant for a filled background, at 0.8 the normal one.
                const bool sobreRelleno = barra->relleno >= 1 - ancho / r.width();
                p.setPen(sobreRelleno ? c.sobreAcento : c.texto);
                p.drawText(r.adjusted(2, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, dias);
            }
        }
    }

    // Corte.
    const double xCorte = xPista(control::posicionGantt(*m_escala, m_analisis->corte));
    // Painted last so the cut-off line crosses the bars, and without antialiasing so that its
    // edges are not blurred.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setOpacity(0.7);
    p.fillRect(QRectF(xCorte - 1, zona.top(), 2, zona.height()), c.textoSuave);
}

// Order decides when targets overlap: first the label column of an item, then its bar, then the
// cut-off line. A bar lying under the line therefore shows the item's dates, and the line answers
// elsewhere, chapter rows included.
QString FilasGantt::ayudaEn(const QPoint &punto) const
{
    if (!m_escala || !m_escala->valida || !m_analisis || !m_control)
        return QString();
    const double xCorte = xPista(control::posicionGantt(*m_escala, m_analisis->corte));
    const int fila = filaEn(punto.y());
    if (fila >= 0 && !m_filas[fila].capitulo) {
        const Fila &f = m_filas[fila];
        const budget::LineaPresupuesto &l = m_doc.lineas[f.linea];
        if (punto.x() < kColumnaEtiqueta)
            return l.descripcion;
        // Two extra pixels above and below make the bar easier to hit. An item without a bar gives
        // a rectangle of zero width, which contains no point, so the dates below are read only
        // when there is a bar.
        if (rectBarra(fila).adjusted(0, -2, 0, 2).contains(punto)) {
            const control::AvancePartida &a = m_analisis->partidas[f.avance];
            // Un solo arg: una descripción con "%4" no recibe los números.
            return u"%1\n%2 → %3 · %4 día(s)\nProgramado %5% · Real %6%"_s.arg(
                l.descripcion.isEmpty() ? u"(sin nombre)"_s : l.descripcion, fechaDe(*a.ini),
                fechaDe(*a.fin), QString::number(control::diasPartida(*m_control, l)),
                QString::number(std::lround(a.pctProg)), QString::number(std::lround(a.pctReal)));
        }
    }
    // The line is two pixels wide; accepting three on each side makes it reachable with the mouse.
    if (std::abs(punto.x() - xCorte) <= 3)
        return u"Corte "_s + fechaDe(m_analisis->corte);
    return QString();
}

bool FilasGantt::event(QEvent *evento)
{
    if (evento->type() == QEvent::ToolTip) {
        auto *ayuda = static_cast<QHelpEvent *>(evento);
        const QString texto = ayudaEn(ayuda->pos());
        // Hides a tooltip left over from another spot when the pointer now rests on a place
        // without help.
        if (texto.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(ayuda->globalPos(), ayudaPlana(texto), this);
        return true;
    }
    return QWidget::event(evento);
}

} // namespace zarvo::ui
