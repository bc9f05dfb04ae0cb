/*
 * Builds the navigation column on the left: a brand block above a scrollable list with one
 * checkable button per entry of vistasNavegacion(). A click emits vistaElegida with the id of the
 * view, and the owner answers through setVistaActiva, which marks a button without emitting that
 * signal again. The painted widgets ask for the theme colours inside paintEvent and keep no copy,
 * so a repaint is enough after a theme change. The brand texts and logo are copied into the
 * widgets, so actualizarMarca has to run again whenever they change.
 */
#include "ui/shell/barra_lateral.h"

#include "ui/shell/vistas.h"
#include "ui/theme/iconos.h"
#include "ui/theme/marca.h"
#include "ui/theme/tema.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

BotonNavegacion::BotonNavegacion(const QString &id, const QString &etiqueta, const QString &icono,
                                 QWidget *parent)
    : QAbstractButton(parent)
    , m_id(id)
    , m_icono(icono)
{
    setObjectName(u"entradaNav_"_s + id);
    setText(etiqueta);
    setAccessibleName(etiqueta);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    // Reachable with the Tab key, while a mouse click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Only the height of 36 is binding, through the Fixed vertical policy; the width is a starting
// value that the Expanding policy stretches to the column.
QSize BotonNavegacion::sizeHint() const
{
    return QSize(190, 36);
}

void BotonNavegacion::enterEvent(QEnterEvent *)
{
    m_encima = true;
    update();
}

void BotonNavegacion::leaveEvent(QEvent *)
{
    m_encima = false;
    update();
}

void BotonNavegacion::paintEvent(QPaintEvent *)
{
    const ColoresTema &c = coloresActuales();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the antialiased edge inside the widget: 190 × 36 gives a
    // rectangle of 189 × 35 starting at (0.5, 0.5).
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor colorTexto = c.lateralTexto;
    // The checked state is tested first, so hovering over the active entry does not change its
    // colours.
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        p.setBrush(c.lateralActivoFondo);
        p.drawRoundedRect(r, 8, 8);
        colorTexto = c.lateralActivoTexto;
    } else if (m_encima || hasFocus()) {
        p.setPen(Qt::NoPen);
        // White at alpha 18 of 255, about 7 %, lets the sidebar background show through.
        p.setBrush(QColor(255, 255, 255, 18));
        p.drawRoundedRect(r, 8, 8);
        colorTexto = c.lateralTextoHover;
    }
    const int lado = 17;
    p.drawPixmap(QPointF(12, (height() - lado) / 2.0),
                 pixmapIcono(m_icono, colorTexto, lado, devicePixelRatioF()));
    QFont f = font();
    f.setPixelSize(13);
    f.setWeight(isChecked() ? QFont::DemiBold : QFont::Normal);
    p.setFont(f);
    p.setPen(colorTexto);
    // The text starts at 12 + 17 + 11 = 40, and the width subtracts that same 40 so the rectangle
    // ends at the right edge. Change both together.
    p.drawText(QRectF(12 + lado + 11, 0, width() - 40, height()), Qt::AlignVCenter | Qt::AlignLeft,
               text());
}

TeselaLogo::TeselaLogo(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"teselaLogo"_s);
    setFixedSize(48, 42);
}

// A null pixmap is valid input: it makes paintEvent draw the monogram instead of the logo.
void TeselaLogo::setMarca(const QPixmap &logo, const QString &mono)
{
    m_logo = logo;
    m_mono = mono;
    update();
}

void TeselaLogo::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_logo.isNull()) {
        // Sin logo legible: monograma sobre el degradado del acento.
        const ColoresTema &c = coloresActuales();
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, c.monogramaDesde);
        g.setColorAt(1, c.monogramaHasta);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(r, 9, 9);
        QFont f = font();
        f.setPixelSize(16);
        f.setBold(true);
        p.setFont(f);
        p.setPen(c.sobreAcento);
        p.drawText(r, Qt::AlignCenter, m_mono);
        return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF8FAFC));
    p.drawRoundedRect(r, 9, 9);
    // Logo de 40 × 34 ajustado dentro de la tesela.
    const QSizeF tam = QSizeF(m_logo.size()).scaled(QSizeF(40, 34), Qt::KeepAspectRatio);
    // A logo of 200 × 100 becomes 40 × 20 and lands at (4, 11) in the 48 × 42 tile. Small logos
    // are enlarged too: 10 × 10 becomes 34 × 34.
    const QRectF destino((width() - tam.width()) / 2, (height() - tam.height()) / 2, tam.width(),
                         tam.height());
    p.drawPixmap(destino, m_logo, QRectF(m_logo.rect()));
}

BarraLateral::BarraLateral(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"barraLateral"_s);
    // A QWidget subclass needs this attribute for the style sheet to paint its background.
    setAttribute(Qt::WA_StyledBackground);
    setFixedWidth(222);

    auto *columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);

    auto *bloqueMarca = new QWidget(this);
    auto *filaMarca = new QHBoxLayout(bloqueMarca);
    filaMarca->setContentsMargins(14, 16, 12, 14);
    filaMarca->setSpacing(10);
    m_logo = new TeselaLogo(bloqueMarca);
    auto *textos = new QVBoxLayout;
    textos->setSpacing(1);
    m_nombre = new QLabel(bloqueMarca);
    m_nombre->setObjectName(u"nombreMarca"_s);
    m_sub = new QLabel(bloqueMarca);
    m_sub->setObjectName(u"subMarca"_s);
    // El nombre de la empresa lo escribe el usuario: nunca es marcado.
    m_nombre->setTextFormat(Qt::PlainText);
    m_sub->setTextFormat(Qt::PlainText);
    textos->addStretch(1);
    textos->addWidget(m_nombre);
    textos->addWidget(m_sub);
    textos->addStretch(1);
    filaMarca->addWidget(m_logo);
    filaMarca->addLayout(textos, 1);
    columna->addWidget(bloqueMarca);

    auto *desplazable = new QScrollArea(this);
    desplazable->setWidgetResizable(true);
    desplazable->setFrameShape(QFrame::NoFrame);
    desplazable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *lista = new QWidget;
    lista->setObjectName(u"listaNavegacion"_s);
    auto *filas = new QVBoxLayout(lista);
    filas->setContentsMargins(12, 6, 12, 12);
    filas->setSpacing(2);
    auto *grupo = new QButtonGroup(this);
    // Exclusive means a click moves the mark at once, before the owner has accepted the change. An
    // owner that refuses must call setVistaActiva with the previous id.
    grupo->setExclusive(true);
    for (const EntradaNavegacion &e : vistasNavegacion()) {
        auto *b = new BotonNavegacion(e.id, e.etiqueta, e.icono, lista);
        grupo->addButton(b);
        filas->addWidget(b);
        m_botones.insert(e.id, b);
        // Connected to clicked and not to toggled, so setChecked from setVistaActiva does not come
        // back as a new choice. The id is captured by copy because e ends with the loop.
        connect(b, &QAbstractButton::clicked, this, [this, id = e.id] { emit vistaElegida(id); });
    }
    filas->addStretch(1);
    desplazable->setWidget(lista);
    columna->addWidget(desplazable, 1);

    connect(NotificadorTema::instancia(), &NotificadorTema::cambiado, this, [this] {
        actualizarMarca();
        update();
    });
    actualizarMarca();
}

// An id without a button changes nothing, and the previous entry stays marked.
void BarraLateral::setVistaActiva(const QString &id)
{
    if (auto *b = m_botones.value(id))
        b->setChecked(true);
}

void BarraLateral::actualizarMarca()
{
    const MarcaAplicacion m = marcaActual();
    QFont f = font();
    f.setPixelSize(14);
    f.setWeight(QFont::DemiBold);
    // The cut at 140 pixels is measured with the font built here, not with the font of the label,
    // so both must be kept in step. The tooltip carries the whole name.
    m_nombre->setText(QFontMetrics(f).elidedText(m.nombre, Qt::ElideRight, 140));
    m_nombre->setToolTip(m.nombre);
    m_sub->setText(m.sub);
    m_logo->setMarca(imagenLogo(m.logo), m.mono);
    for (auto *b : std::as_const(m_botones))
        b->update();
}

} // namespace zarvo::ui
