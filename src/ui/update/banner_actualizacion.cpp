/*
 * Shows the update notice as a card with a painted shadow in the bottom right corner of the
 * window. mostrarDisponible, setEstado and setProgreso store what changed and go through
 * refrescar, which rebuilds the text, shows the buttons only in Idle and then calls reubicar,
 * since new text can change the height. Theme changes take the same path through aplicarColores,
 * and window resizes reach reubicar through the event filter. The banner downloads nothing itself:
 * a click only emits actualizarPedido.
 */
#include "ui/update/banner_actualizacion.h"

#include "ui/theme/iconos.h"
#include "ui/theme/tema.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {
constexpr int kMargen = 20;
constexpr int kAnchoMaximo = 460;
constexpr int kSombra = 14; // espacio alrededor de la tarjeta para la sombra
} // namespace

BannerActualizacion::BannerActualizacion(QWidget *ventana)
    : QFrame(ventana)
{
    setObjectName(u"bannerActualizacion"_s);
    setAttribute(Qt::WA_TranslucentBackground);
    auto *fila = new QHBoxLayout(this);
    // The layout margins include kSombra because the widget is larger than the visible card; the
    // contents therefore start 14 px inside its sides and 12 px inside its top and bottom.
    fila->setContentsMargins(kSombra + 14, kSombra + 12, kSombra + 14, kSombra + 12);
    fila->setSpacing(10);
    m_icono = new QLabel(this);
    m_icono->setFixedSize(18, 18);
    fila->addWidget(m_icono, 0, Qt::AlignTop);
    m_texto = new QLabel(this);
    m_texto->setObjectName(u"textoBanner"_s);
    m_texto->setWordWrap(true);
    // Las notas vienen de afuera: se escapan antes de armar el texto enriquecido.
    m_texto->setTextFormat(Qt::RichText);
    fila->addWidget(m_texto, 1);
    m_actualizar = new QPushButton(u"Actualizar"_s, this);
    m_actualizar->setProperty("clase", u"primario"_s);
    m_actualizar->setCursor(Qt::PointingHandCursor);
    fila->addWidget(m_actualizar, 0, Qt::AlignVCenter);
    m_ahoraNo = new QToolButton(this);
    m_ahoraNo->setText(u"×"_s);
    m_ahoraNo->setToolTip(u"Ahora no"_s);
    m_ahoraNo->setAutoRaise(true);
    m_ahoraNo->setCursor(Qt::PointingHandCursor);
    fila->addWidget(m_ahoraNo, 0, Qt::AlignVCenter);

    connect(m_actualizar, &QPushButton::clicked, this, &BannerActualizacion::actualizarPedido);
    // "Ahora no" lo oculta por el resto de la sesión; la próxima vez se vuelve a buscar.
    connect(m_ahoraNo, &QToolButton::clicked, this, &QWidget::hide);
    connect(NotificadorTema::instancia(), &NotificadorTema::cambiado, this,
            &BannerActualizacion::aplicarColores);
    // A child widget gets no event when its parent resizes, so the window is watched instead.
    // ventana must not be null.
    ventana->installEventFilter(this);
    // Must come after the labels and buttons exist, because it also runs refrescar, which writes
    // to them.
    aplicarColores();
    hide();
}

void BannerActualizacion::mostrarDisponible(const update::InfoActualizacion &info)
{
    m_info = info;
    // Returning to Idle before refrescar brings back the version text and both buttons, also after
    // an earlier error.
    m_estado = Estado::Idle;
    refrescar();
    show();
    raise();
}

void BannerActualizacion::setEstado(Estado estado)
{
    m_estado = estado;
    // Starts the count at 0 so a new download does not briefly show the percentage of an earlier
    // one.
    if (estado == Estado::Descargando)
        m_progreso = 0;
    refrescar();
}

void BannerActualizacion::setProgreso(int porcentaje)
{
    m_progreso = porcentaje;
    refrescar();
}

QString BannerActualizacion::texto() const
{
    return m_texto->text();
}

void BannerActualizacion::aplicarColores()
{
    const ColoresTema &c = coloresActuales();
    // The pixmap is tinted when created, so a theme change needs a new one; the device pixel ratio
    // keeps it sharp on scaled screens.
    m_icono->setPixmap(pixmapIcono(u"descargar"_s, c.acento, 18, devicePixelRatioF()));
    m_texto->setStyleSheet(u"font-size: 12.5px; color: %1;"_s.arg(c.texto.name()));
    refrescar();
    update();
}

void BannerActualizacion::refrescar()
{
    // The accent colour is written into the HTML itself, which is why aplicarColores has to
    // rebuild the text as well.
    const QString fuerte = u"<b style=\"color:%1\">"_s.arg(coloresActuales().acentoOscuro.name());
    QString t;
    switch (m_estado) {
    case Estado::Idle:
        t = fuerte + QString(u"Versión "_s + m_info.version).toHtmlEscaped() + u"</b>"_s;
        if (!m_info.notes.trimmed().isEmpty())
            t += u" · "_s + m_info.notes.toHtmlEscaped();
        break;
    case Estado::Descargando:
        t = u"Descargando actualización… "_s + fuerte + QString::number(m_progreso) + u"%</b>"_s;
        break;
    case Estado::Listo:
        t = u"Actualización lista. Reiniciando…"_s;
        break;
    case Estado::Error:
        t = u"No se pudo actualizar. Intenta más tarde."_s;
        break;
    }
    m_texto->setText(t);
    m_actualizar->setVisible(m_estado == Estado::Idle);
    m_ahoraNo->setVisible(m_estado == Estado::Idle);
    reubicar();
}

void BannerActualizacion::reubicar()
{
    QWidget *p = parentWidget();
    if (!p)
        return;
    // The card keeps kMargen from the window edge, so the widget, wider by the shadow, sits 20 -
    // 14 = 6 px from it. In a 1000 px window the width is min(488, 988) = 488, x is 506 and the
    // card spans 520 to 980. A 400 px window narrows the widget to 388.
    const int ancho = std::min(kAnchoMaximo + 2 * kSombra, p->width() - 2 * (kMargen - kSombra));
    // The wrapped label makes the height depend on the width; sizeHint covers a layout that
    // reports no such height. Since the bottom edge is fixed, longer notes make the card grow
    // upwards.
    const int alto = layout()->heightForWidth(ancho) > 0 ? layout()->heightForWidth(ancho)
                                                         : sizeHint().height();
    setGeometry(p->width() - (kMargen - kSombra) - ancho, p->height() - (kMargen - kSombra) - alto,
                ancho, alto);
    raise();
}

bool BannerActualizacion::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == parentWidget() && evento->type() == QEvent::Resize)
        reubicar();
    // The resize is only observed: passing on the base result lets the window still handle it.
    return QFrame::eventFilter(objeto, evento);
}

void BannerActualizacion::paintEvent(QPaintEvent *)
{
    const ColoresTema &c = coloresActuales();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF tarjeta = QRectF(rect()).adjusted(kSombra, kSombra, -kSombra, -kSombra);
    // Sombra suave hacia abajo (0 10 px 30 px, negro al 18 %), en capas.
    for (int i = kSombra; i > 0; i -= 2) {
        // Layers run from the outermost to the innermost and their opacity adds up towards the
        // card: i = 14 gives alpha 0, i = 12 gives 1 and i = 2 gives 9.
        QColor s(0, 0, 0, int(46.0 * (1.0 - double(i) / kSombra) / 4.0));
        p.setPen(Qt::NoPen);
        p.setBrush(s);
        // The 6 px shift pushes the shadow downwards. At i = 14 it would reach 20 px below the
        // card, past the 14 px reserved, so each layer is cut to the widget's rectangle.
        p.drawRoundedRect(tarjeta.adjusted(-i, -i + 6, i, i + 6).intersected(QRectF(rect())),
                          12 + i, 12 + i);
    }
    p.setBrush(c.superficie);
    p.setPen(QPen(c.acento, 1));
    // The half-pixel inset centres the 1 px border on whole pixels, so it stays crisp and inside
    // the card.
    p.drawRoundedRect(tarjeta.adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

} // namespace zarvo::ui
