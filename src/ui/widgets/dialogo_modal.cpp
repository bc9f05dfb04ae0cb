/*
 * Builds a layer that covers its parent window, with a movable card on it, and keeps the keyboard
 * inside while open. abrir() puts the dialog on a pile shared by all windows and installs filters
 * on the window and the application; eventFilter() then sends keys to atenderTecla(), window
 * resizes to reubicar() and header mouse events to the drag. Close requests from the user go
 * through cerrarPedido(), which can be refused, and end in cerrar(), which leaves the pile, emits
 * the signal and schedules deletion. With stacked dialogs, abiertoEn() decides which one of a
 * window reacts.
 */
#include "ui/widgets/dialogo_modal.h"

#include "ui/theme/iconos.h"
#include "ui/theme/tema.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {

// Diálogos abiertos, el último encima.
QList<QPointer<DialogoModal>> &pila()
{
    // The QPointer entries turn null when a dialog is destroyed, so readers must check them.
    static QList<QPointer<DialogoModal>> p;
    return p;
}

bool esAceptar(const QKeyEvent *k)
{
    // Either modifier is enough, and an extra one such as Shift does not prevent the match.
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
           && (k->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
}

} // namespace

DialogoModal::DialogoModal(QWidget *sobre, const QString &titulo)
    : QWidget(sobre ? sobre->window() : nullptr)
{
    setObjectName(u"capaModal"_s);
    setAttribute(Qt::WA_StyledBackground, false);
    hide();

    m_tarjeta = new QFrame(this);
    m_tarjeta->setObjectName(u"tarjetaModal"_s);
    auto *columna = new QVBoxLayout(m_tarjeta);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);

    m_cabecera = new QWidget(m_tarjeta);
    m_cabecera->setObjectName(u"cabeceraModal"_s);
    m_cabecera->setAttribute(Qt::WA_StyledBackground);
    m_cabecera->setToolTip(u"Arrastra para mover"_s);
    m_cabecera->setCursor(Qt::SizeAllCursor);
    // The header has no mouse code of its own; the drag is handled in eventFilter().
    m_cabecera->installEventFilter(this);
    auto *filaCabecera = new QHBoxLayout(m_cabecera);
    filaCabecera->setContentsMargins(18, 12, 10, 12);
    m_titulo = new QLabel(titulo, m_cabecera);
    m_titulo->setObjectName(u"tituloModal"_s);
    m_titulo->setTextFormat(Qt::PlainText); // puede llevar nombres del usuario
    auto *cerrarBoton = new QToolButton(m_cabecera);
    cerrarBoton->setObjectName(u"botonCerrarModal"_s);
    cerrarBoton->setToolTip(u"Cerrar"_s);
    cerrarBoton->setAccessibleName(u"Cerrar"_s);
    cerrarBoton->setIcon(icono(u"cerrar"_s, coloresActuales().textoSuave));
    cerrarBoton->setIconSize(QSize(18, 18));
    cerrarBoton->setCursor(Qt::ArrowCursor);
    connect(cerrarBoton, &QToolButton::clicked, this, &DialogoModal::cerrarPedido);
    filaCabecera->addWidget(m_titulo, 1);
    filaCabecera->addWidget(cerrarBoton);

    m_desplazable = new QScrollArea(m_tarjeta);
    m_desplazable->setObjectName(u"cuerpoModal"_s);
    m_desplazable->setWidgetResizable(true);
    m_desplazable->setFrameShape(QFrame::NoFrame);
    m_desplazable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *pie = new QWidget(m_tarjeta);
    pie->setObjectName(u"pieModal"_s);
    pie->setAttribute(Qt::WA_StyledBackground);
    auto *filaPie = new QHBoxLayout(pie);
    filaPie->setContentsMargins(18, 10, 18, 10);
    filaPie->addStretch(1);
    auto *cancelar = new QPushButton(u"Cancelar"_s, pie);
    cancelar->setObjectName(u"botonCancelarModal"_s);
    connect(cancelar, &QPushButton::clicked, this, &DialogoModal::cerrarPedido);
    m_aceptar = new QPushButton(u"Aceptar"_s, pie);
    m_aceptar->setObjectName(u"botonAceptarModal"_s);
    m_aceptar->setProperty("clase", u"primario"_s);
    m_aceptar->hide();
    // Signal to signal: pressing the button closes nothing by itself.
    connect(m_aceptar, &QPushButton::clicked, this, &DialogoModal::aceptado);
    filaPie->addWidget(cancelar);
    filaPie->addWidget(m_aceptar);

    columna->addWidget(m_cabecera);
    columna->addWidget(m_desplazable, 1);
    columna->addWidget(pie);
}

DialogoModal::~DialogoModal()
{
    // Covers destruction in mid-drag without cerrar(), for example together with the window. The
    // override cursor belongs to the application and would outlive the dialog. cerrar() clears the
    // flag, so the cursor is not restored twice.
    if (m_arrastrando)
        QApplication::restoreOverrideCursor();
    pila().removeAll(this);
    qApp->removeEventFilter(this);
}

void DialogoModal::setTitulo(const QString &titulo)
{
    m_titulo->setText(titulo);
}

void DialogoModal::setCuerpo(QWidget *cuerpo)
{
    // takeWidget() hands ownership back, so the previous body must be deleted here; pointers to it
    // or to its fields are dead after this call. A null body leaves the card with header and
    // footer.
    delete m_desplazable->takeWidget();
    m_cuerpo = cuerpo;
    if (cuerpo)
        m_desplazable->setWidget(cuerpo);
    if (isVisible())
        reubicar();
}

void DialogoModal::setAceptar(const QString &etiqueta)
{
    m_aceptar->setText(etiqueta);
    m_aceptar->show();
}

void DialogoModal::setAncho(int ancho)
{
    m_ancho = ancho;
    if (isVisible())
        reubicar();
}

void DialogoModal::abrir()
{
    QWidget *ventana = parentWidget();
    if (!ventana)
        return;
    ventana->installEventFilter(this);
    // The application filter sees keys before the widget they are addressed to, including widgets
    // behind the layer, which a filter on the dialog alone would miss.
    qApp->installEventFilter(this);
    // Removing first means that a second abrir() moves the dialog to the top instead of listing it
    // twice.
    pila().removeAll(this);
    pila().append(this);
    // Forgets an earlier drag, so the card opens centred.
    m_desplazamiento = {};
    setGeometry(ventana->rect());
    show();
    raise();
    reubicar();
    connect(qApp, &QApplication::focusChanged, this, &DialogoModal::focoCambiado,
            Qt::UniqueConnection);
    // El foco entra al diálogo: primer campo del cuerpo, o la tarjeta.
    const auto hijos = m_cuerpo ? m_cuerpo->findChildren<QWidget *>() : QList<QWidget *>();
    // This search follows the order of the child tree, which can differ from the Tab order used by
    // enfocables().
    for (QWidget *w : hijos) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(this)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // With no field to focus, the card takes the focus so that it does not stay behind the layer.
    m_tarjeta->setFocusPolicy(Qt::StrongFocus);
    m_tarjeta->setFocus(Qt::OtherFocusReason);
}

void DialogoModal::setAntesDeCerrar(std::function<bool()> consulta)
{
    m_antesDeCerrar = std::move(consulta);
}

bool DialogoModal::puedeCerrarse() const
{
    return !m_antesDeCerrar || m_antesDeCerrar();
}

void DialogoModal::cerrarPedido()
{
    // The flag is tested first so that the user's query does not run again once closing has begun.
    if (!m_cerrando && puedeCerrarse())
        cerrar();
}

void DialogoModal::cerrar()
{
    if (m_cerrando)
        return;
    // Set before the signal goes out: a handler of cerrado() that calls cerrar() again returns at
    // once, and the key and focus handlers stop acting while deletion is pending.
    m_cerrando = true;
    if (m_arrastrando) {
        m_arrastrando = false;
        QApplication::restoreOverrideCursor();
    }
    // Done before emitting, so a handler that asks abiertoEn() already gets the dialog underneath,
    // or null.
    pila().removeAll(this);
    // Hiding the layer moves the focus, and that change must not be pulled back into the card.
    disconnect(qApp, &QApplication::focusChanged, this, &DialogoModal::focoCambiado);
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    emit cerrado();
    hide();
    // The call may come from a button or key event of this dialog, which has to finish before the
    // object goes away.
    deleteLater();
}

DialogoModal *DialogoModal::abiertoEn(const QWidget *w)
{
    if (!w)
        return nullptr;
    const QWidget *ventana = w->window();
    // Walks down from the top and skips other windows, so each window has its own uppermost
    // dialog.
    for (qsizetype i = pila().size() - 1; i >= 0; --i) {
        DialogoModal *d = pila().at(i);
        if (d && d->parentWidget() == ventana)
            return d;
    }
    return nullptr;
}

void DialogoModal::reubicar()
{
    QWidget *ventana = parentWidget();
    if (!ventana)
        return;
    setGeometry(ventana->rect());
    // Leaves 16 px free on both sides, with a floor of 240: for a wanted width of 560, a window
    // 800 wide gives 560, one 400 wide gives 368 and one 260 wide gives 240.
    const int ancho = qMax(240, qMin(m_ancho, width() - 32));
    const int maximo = int(height() * 0.9);
    QLayout *l = m_tarjeta->layout();
    l->activate();
    // Alto natural: cabecera + pie + contenido del cuerpo a este ancho.
    int altoCuerpo = 0;
    if (m_cuerpo) {
        altoCuerpo = m_cuerpo->hasHeightForWidth() ? m_cuerpo->heightForWidth(ancho)
                                                   : m_cuerpo->sizeHint().height();
    }
    // Items 0 and 2 are the header and the footer, in the order the constructor adds them;
    // changing that order breaks this sum.
    const int marcos = l->itemAt(0)->sizeHint().height() + l->itemAt(2)->sizeHint().height() + 2;
    // In a window 700 high the limit is 630: with 102 for header, footer and margin, a body of 300
    // gives 402, while one of 900 gives 630 and scrolls inside.
    const int alto = qMin(maximo, marcos + altoCuerpo);
    m_tarjeta->setFixedSize(ancho, alto);
    QRect r(QPoint(0, 0), m_tarjeta->size());
    // The drag is stored as an offset from the centre, so it survives a window resize.
    r.moveCenter(rect().center() + m_desplazamiento);
    m_tarjeta->move(r.topLeft());
}

QList<QWidget *> DialogoModal::enfocables() const
{
    QList<QWidget *> lista;
    // La cadena de foco de Qt da el orden de Tab; se queda con lo que está en la tarjeta.
    QWidget *w = m_tarjeta;
    do {
        // The focus chain is circular, so the walk ends on returning to the card.
        w = w->nextInFocusChain();
        // Widgets with a focus proxy are left out because the proxy is the one that receives the
        // focus.
        if (w != m_tarjeta && m_tarjeta->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus)
            && w->isEnabled() && w->isVisibleTo(m_tarjeta) && !w->focusProxy())
            lista.append(w);
    } while (w != m_tarjeta && lista.size() < 10000);
    return lista;
}

void DialogoModal::enfocarDentro(bool primero)
{
    const QList<QWidget *> lista = enfocables();
    if (lista.isEmpty()) {
        m_tarjeta->setFocusPolicy(Qt::StrongFocus);
        m_tarjeta->setFocus(Qt::TabFocusReason);
        return;
    }
    (primero ? lista.first() : lista.last())->setFocus(Qt::TabFocusReason);
}

// Does nothing when the application loses focus (`actual` is null) or when the focus goes to
// another window or to a dialog stacked above.
void DialogoModal::focoCambiado(QWidget *anterior, QWidget *actual)
{
    // Solo el diálogo de más arriba de su ventana cuida el foco.
    if (m_cerrando || !isVisible() || !actual || abiertoEn(actual) != this || isAncestorOf(actual))
        return;
    // El foco se escapó detrás (Tab desde el último campo, o una vista que lo pidió): vuelve.
    // Salir desde el primer campo hacia atrás lleva al último; cualquier otra salida, al primero.
    const QList<QWidget *> lista = enfocables();
    // With fields A, B and C, leaving A for something behind the layer leads to C, and leaving C
    // leads to A. A single field gets the focus back either way.
    const bool haciaAtras = !lista.isEmpty() && anterior == lista.first() && lista.size() > 1;
    enfocarDentro(!haciaAtras);
}

// Returns true when the event is consumed. Objects that are not widgets, such as the native
// window, are let through so the key can still reach its widget.
bool DialogoModal::atenderTecla(QObject *objeto, QEvent *evento)
{
    auto *w = qobject_cast<QWidget *>(objeto);
    if (!w || abiertoEn(w) != this)
        return false;
    auto *k = static_cast<QKeyEvent *>(evento);
    // The property is read from the widget receiving the event, not from its parents.
    const bool escape = k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier
                        && !w->property("escapePropio").toBool();
    const bool aceptar = esAceptar(k);
    if (!escape && !aceptar) {
        // Ordinary keys inside the dialog follow their normal path.
        if (w == this || isAncestorOf(w))
            return false;
        // Una tecla dirigida a algo que está detrás del diálogo no llega: el foco vuelve
        // adentro.
        if (evento->type() == QEvent::ShortcutOverride)
            evento->accept();
        else
            enfocarDentro(true);
        return true;
    }
    if (evento->type() == QEvent::ShortcutOverride) {
        // Se reclama la tecla para que ningún atajo de la ventana la tome.
        evento->accept();
        return true;
    }
    // Claiming the override makes Qt send the key as a normal KeyPress, and the action happens on
    // that second pass, so it runs once per press. Ctrl+Enter is swallowed even when the accept
    // button is hidden.
    if (escape)
        cerrarPedido();
    else if (m_aceptar->isVisible())
        emit aceptado();
    return true;
}

bool DialogoModal::eventFilter(QObject *objeto, QEvent *evento)
{
    switch (evento->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // A release aimed behind the layer is dropped without moving the focus, since the matching
        // press already did that.
        if (evento->type() == QEvent::KeyRelease) {
            auto *w = qobject_cast<QWidget *>(objeto);
            if (!m_cerrando && isVisible() && w && abiertoEn(w) == this && w != this
                && !isAncestorOf(w))
                return true;
            break;
        }
        if (!m_cerrando && isVisible() && atenderTecla(objeto, evento))
            return true;
        break;
    case QEvent::Resize:
        if (objeto == parentWidget())
            reubicar();
        break;
    default:
        break;
    }
    const QEvent::Type tipo = evento->type();
    // A la cabecera le llegan eventos de todo tipo; solo los del ratón son QMouseEvent.
    if (objeto == m_cabecera
        && (tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseMove
            || tipo == QEvent::MouseButtonRelease)) {
        auto *m = static_cast<QMouseEvent *>(evento);
        if (evento->type() == QEvent::MouseButtonPress && m->button() == Qt::LeftButton) {
            m_arrastrando = true;
            m_ultimoRaton = m->globalPosition().toPoint();
            // Each override needs one restore; the release, cerrar() and the destructor share that
            // duty through m_arrastrando.
            QApplication::setOverrideCursor(Qt::SizeAllCursor);
            return true;
        }
        if (evento->type() == QEvent::MouseMove && m_arrastrando) {
            // Global coordinates are needed because the header moves with the card. Going from
            // (300, 200) to (310, 195) adds (10, -5) to the offset.
            const QPoint ahora = m->globalPosition().toPoint();
            m_desplazamiento += ahora - m_ultimoRaton;
            m_ultimoRaton = ahora;
            reubicar();
            return true;
        }
        if (evento->type() == QEvent::MouseButtonRelease && m_arrastrando) {
            m_arrastrando = false;
            QApplication::restoreOverrideCursor();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void DialogoModal::keyPressEvent(QKeyEvent *evento)
{
    evento->accept();
}

void DialogoModal::keyReleaseEvent(QKeyEvent *evento)
{
    evento->accept();
}

void DialogoModal::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 140)); // 55 % opaco
}

void DialogoModal::mousePressEvent(QMouseEvent *evento)
{
    // Clicks that the card's widgets ignore also climb up to here, so the position must be checked
    // before treating one as a click outside.
    if (!m_tarjeta->geometry().contains(evento->position().toPoint()))
        cerrarPedido();
}

} // namespace zarvo::ui
