/*
 * Shows an in-memory PDF in a panel centred over a dark layer that covers the parent window.
 * setPdf wraps the bytes in a buffer, loads them into a document and leaves the notice page up
 * until actualizarEstado sees the document ready or failed. guardar passes those same bytes to
 * guardarArchivo, so saving does not depend on the rendering. An event filter on the whole
 * application catches Escape and the resizes that move the panel or cut the title again. Every way
 * of closing from the interface ends in cerrar, which hides the layer, notifies the owner and
 * schedules the deletion.
 */
#include "ui/documents/visor_pdf.h"

#include "ui/documents/guardar_archivo.h"

#include <QApplication>
#include <QBuffer>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPdfDocument>
#include <QPdfView>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {

const QColor kFondoVisor(0x52, 0x56, 0x59);

// Íconos de línea simples, dibujados aquí para no depender de archivos.
QPixmap iconoLinea(bool descarga, const QColor &color, qreal escala)
{
    const int lado = 16;
    // The pixmap has 16 × escala real pixels per side, and the device ratio lets the drawing below
    // keep 16 × 16 coordinates. With escala 2 it holds 32 × 32 pixels and stays sharp.
    QPixmap pm(QSize(lado, lado) * escala);
    pm.setDevicePixelRatio(escala);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (descarga) {
        p.drawLine(QPointF(8, 2), QPointF(8, 10.5));
        p.drawPolyline(QPolygonF({{4.5, 7.5}, {8, 11}, {11.5, 7.5}}));
        p.drawPolyline(QPolygonF({{2.5, 11}, {2.5, 13.5}, {13.5, 13.5}, {13.5, 11}}));
    } else {
        QPainterPath hoja;
        hoja.moveTo(3.5, 1.5);
        hoja.lineTo(9.5, 1.5);
        hoja.lineTo(12.5, 4.5);
        hoja.lineTo(12.5, 14.5);
        hoja.lineTo(3.5, 14.5);
        hoja.closeSubpath();
        p.drawPath(hoja);
        p.drawLine(QPointF(5.5, 8), QPointF(10.5, 8));
        p.drawLine(QPointF(5.5, 10.5), QPointF(10.5, 10.5));
        p.drawLine(QPointF(5.5, 5.5), QPointF(7.5, 5.5));
    }
    return pm;
}

} // namespace

// The parent is the window of `sobre`, not `sobre` itself, so the layer can cover everything.
// Without `sobre` the viewer is a window of its own and takes a fixed initial size.
VisorPdf::VisorPdf(QWidget *sobre, const QByteArray &bytes, const QString &nombre,
                   std::function<void()> alCerrar, std::function<void(const QString &)> alGuardado)
    : QWidget(sobre ? sobre->window() : nullptr)
    , m_alCerrar(std::move(alCerrar))
    , m_alGuardado(std::move(alGuardado))
{
    setAttribute(Qt::WA_StyledBackground, false);
    setFocusPolicy(Qt::StrongFocus);
    if (!parentWidget())
        resize(1100, 800);

    const QPalette pal = palette();
    m_panel = new QWidget(this);
    m_panel->setObjectName(u"panelVisorPdf"_s);
    m_panel->setAttribute(Qt::WA_StyledBackground, true);
    m_panel->setStyleSheet(u"#panelVisorPdf { background: %1; border: 1px solid %2; "
                           "border-radius: 12px; }"_s.arg(pal.color(QPalette::Base).name(),
                                                          pal.color(QPalette::Mid).name()));
    auto *sombra = new QGraphicsDropShadowEffect(m_panel);
    sombra->setBlurRadius(64);
    sombra->setOffset(0, 22);
    sombra->setColor(QColor(0, 0, 0, 102));
    m_panel->setGraphicsEffect(sombra);

    auto *cabecera = new QWidget(m_panel);
    cabecera->setObjectName(u"cabeceraVisorPdf"_s);
    cabecera->setAttribute(Qt::WA_StyledBackground, true);
    cabecera->setStyleSheet(
        u"#cabeceraVisorPdf { background: %1; border-bottom: 1px solid %2; "
        "border-top-left-radius: 12px; border-top-right-radius: 12px; }"_s.arg(
            pal.color(QPalette::AlternateBase).name(), pal.color(QPalette::Mid).name()));
    auto *filaCabecera = new QHBoxLayout(cabecera);
    filaCabecera->setContentsMargins(13, 10, 13, 10);
    filaCabecera->setSpacing(6);
    auto *icono = new QLabel(cabecera);
    icono->setPixmap(iconoLinea(false, pal.color(QPalette::Highlight), devicePixelRatioF()));
    m_titulo = new QLabel(cabecera);
    m_titulo->setStyleSheet(u"font-size: 13px; font-weight: 600;"_s);
    m_titulo->setTextFormat(Qt::PlainText); // nombre de archivo
    m_titulo->setMinimumWidth(40);
    // Ignored keeps the text from asking for width: the label takes what the row leaves over, and
    // actualizarTitulo cuts the text to that. Otherwise a long file name would push against the
    // buttons.
    m_titulo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_guardar = new QPushButton(u"Guardar PDF"_s, cabecera);
    m_guardar->setProperty("clase", u"primario"_s);
    m_guardar->setIcon(QIcon(iconoLinea(true, pal.color(QPalette::HighlightedText), 2)));
    m_cerrar = new QToolButton(cabecera);
    m_cerrar->setText(u"×"_s);
    m_cerrar->setToolTip(u"Cerrar (Esc)"_s);
    filaCabecera->addWidget(icono);
    filaCabecera->addWidget(m_titulo, 1);
    filaCabecera->addWidget(m_guardar);
    filaCabecera->addWidget(m_cerrar);

    m_area = new QStackedWidget(m_panel);
    m_area->setStyleSheet(u"QStackedWidget { background: %1; border-bottom-left-radius: 12px; "
                          "border-bottom-right-radius: 12px; }"_s.arg(kFondoVisor.name()));
    m_aviso = new QLabel(u"Generando vista previa…"_s, m_area);
    m_aviso->setObjectName(u"avisoVisor"_s);
    m_aviso->setAlignment(Qt::AlignCenter);
    m_aviso->setWordWrap(true);
    m_aviso->setStyleSheet(
        u"color: #cfcfcf; font-size: 13px; background: %1;"_s.arg(kFondoVisor.name()));
    m_vista = new QPdfView(m_area);
    m_vista->setPageMode(QPdfView::PageMode::MultiPage);
    m_vista->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    QPalette pv = m_vista->palette();
    pv.setColor(QPalette::Dark, kFondoVisor);
    pv.setColor(QPalette::Window, kFondoVisor);
    m_vista->setPalette(pv);
    m_vista->setBackgroundRole(QPalette::Dark);
    // The order sets the page numbers used elsewhere: 0 is the notice and 1 is the PDF view.
    m_area->addWidget(m_aviso);
    m_area->addWidget(m_vista);

    auto *columna = new QVBoxLayout(m_panel);
    columna->setContentsMargins(1, 1, 1, 1);
    columna->setSpacing(0);
    columna->addWidget(cabecera);
    columna->addWidget(m_area, 1);

    connect(m_guardar, &QPushButton::clicked, this, &VisorPdf::guardar);
    connect(m_cerrar, &QToolButton::clicked, this, &VisorPdf::cerrar);
    // The filter sits on the application because Escape must work whichever widget of the window
    // has the focus, and because the parent's resizes do not reach this widget as its own events.
    // It goes in after the widgets it compares against exist.
    qApp->installEventFilter(this);
    setPdf(bytes, nombre);
}

VisorPdf::~VisorPdf()
{
    // Covers destruction that does not pass through cerrar(), such as the parent window being
    // destroyed. After cerrar() it has nothing left to remove.
    qApp->removeEventFilter(this);
    // El documento se cierra al destruirse y avisa statusChanged. Si se dejara a ~QWidget, que
    // borra a los hijos cuando este objeto ya dejó de ser un VisorPdf, el aviso llamaría a
    // actualizarEstado() sobre un objeto a medio destruir: se suelta aquí, desconectado.
    if (m_documento) {
        disconnect(m_documento, nullptr, this, nullptr);
        m_vista->setDocument(nullptr);
        // The document reads from m_buffer, a child that ~QWidget deletes later, so the buffer
        // outlives it.
        delete m_documento;
        m_documento = nullptr;
    }
}

VisorPdf *VisorPdf::abrir(QWidget *sobre, const QByteArray &bytes, const QString &nombre,
                          std::function<void()> alCerrar,
                          std::function<void(const QString &)> alGuardado)
{
    auto *v = new VisorPdf(sobre, bytes, nombre, std::move(alCerrar), std::move(alGuardado));
    // A child created after its parent is visible stays hidden until show(). The geometry is set
    // first so that it appears already covering the window, and raise() puts it above its sibling
    // widgets.
    v->reubicar();
    v->show();
    v->raise();
    v->setFocus();
    return v;
}

void VisorPdf::setPdf(const QByteArray &bytes, const QString &nombre)
{
    m_bytes = bytes;
    m_nombre = nombre;
    actualizarTitulo();
    // The release order matters: the view lets go of the document, then the document goes, and
    // last the buffer it reads from.
    m_vista->setDocument(nullptr);
    delete m_documento;
    delete m_buffer;
    m_buffer = new QBuffer(this);
    m_buffer->setData(m_bytes);
    // The buffer must be open for reading before load() receives it.
    m_buffer->open(QIODevice::ReadOnly);
    m_documento = new QPdfDocument(this);
    connect(m_documento, &QPdfDocument::statusChanged, this, &VisorPdf::actualizarEstado);
    // The state and the notice page are set before load(), because a status change can arrive
    // during that call and actualizarEstado only acts while Esperando.
    m_estado = Estado::Esperando;
    m_aviso->setText(u"Generando vista previa…"_s);
    m_area->setCurrentIndex(0);
    m_documento->load(m_buffer);
    // Picks up a status that is already final when load() returns. If the signal was handled
    // first, the state is no longer Esperando and this call does nothing.
    actualizarEstado();
}

void VisorPdf::actualizarEstado()
{
    if (m_estado == Estado::Esperando && m_documento
        && m_documento->status() == QPdfDocument::Status::Ready) {
        m_vista->setDocument(m_documento);
        m_area->setCurrentIndex(1);
        m_estado = Estado::Mostrando;
    } else if (m_estado == Estado::Esperando && m_documento
               && m_documento->status() == QPdfDocument::Status::Error) {
        // The notice page is still the current one here, so changing its text is enough. The save
        // button stays enabled, since the bytes can be written even if they cannot be shown.
        m_estado = Estado::Error;
        m_aviso->setText(u"No se pudo mostrar la vista previa: el documento no se pudo leer."_s);
    }
}

QString VisorPdf::tituloMostrado() const
{
    return m_titulo->text();
}

void VisorPdf::actualizarTitulo()
{
    const QString texto = u" Vista previa · "_s + m_nombre;
    // The floor of 40 matches the label's minimum width. The tooltip keeps the full name when the
    // title is cut.
    const int ancho = std::max(40, m_titulo->width());
    m_titulo->setText(m_titulo->fontMetrics().elidedText(texto, Qt::ElideRight, ancho));
    m_titulo->setToolTip(m_nombre);
}

void VisorPdf::guardar()
{
    if (m_estado == Estado::Guardando)
        return;
    // Kept so that a cancelled or failed save returns to the preview or the error that was there
    // before.
    const Estado anterior = m_estado;
    m_estado = Estado::Guardando;
    m_guardar->setEnabled(false);
    m_guardar->setText(u"Guardando…"_s);
    // The answer arrives later and the viewer may be gone by then. The pointer becomes null in
    // that case and the answer is dropped.
    QPointer<VisorPdf> yo(this);
    guardarArchivo(this, m_bytes, m_nombre, documents::FormatoReporte::Pdf,
                   [yo, anterior](const ResultadoGuardado &r) {
                       if (!yo)
                           return;
                       QString mensaje;
                       if (!r)
                           mensaje = u"No se pudo guardar el archivo"_s;
                       else if (!*r)
                           mensaje = u"Exportación cancelada"_s;
                       else
                           mensaje = u"Exportado: "_s + nombreVisible(**r) + u" ✓"_s;
                       if (yo->m_alGuardado)
                           yo->m_alGuardado(mensaje);
                       yo->m_guardar->setEnabled(true);
                       yo->m_guardar->setText(u"Guardar PDF"_s);
                       yo->m_estado = anterior;
                       // Only a written file closes the viewer; after a cancel or an error it
                       // stays open so the user can try again.
                       if (r && *r)
                           yo->cerrar();
                   });
}

void VisorPdf::cerrar()
{
    if (m_cerrando)
        return;
    // Set before anything else so that a second call, for instance from m_alCerrar, returns at
    // once and the owner is notified only once.
    m_cerrando = true;
    qApp->removeEventFilter(this);
    hide();
    // El documento se libera al cerrar.
    m_vista->setDocument(nullptr);
    if (m_alCerrar)
        m_alCerrar();
    // Deletion is deferred because cerrar() can run inside the click of its own button or inside
    // the event filter, which still use this object. It also keeps the object alive throughout
    // m_alCerrar.
    deleteLater();
}

void VisorPdf::reubicar()
{
    if (QWidget *ventana = parentWidget())
        setGeometry(ventana->rect());
    const QRect r = rect().adjusted(22, 22, -22, -22);
    // In a 1200 × 800 window the panel is 920 × 736, limited by the fixed maximum and by 92% of
    // the height. In one of 500 × 400 the 22 px margins win and it is 456 × 356.
    const int ancho = std::min({920, int(width() * 0.96), r.width()});
    const int alto = std::min(int(height() * 0.92), r.height());
    m_panel->setGeometry(
        QRect(0, 0, ancho, alto).translated(rect().center() - QPoint(ancho / 2, alto / 2)));
    actualizarTitulo();
}

bool VisorPdf::eventFilter(QObject *objeto, QEvent *evento)
{
    if (m_cerrando)
        return false;
    if (evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Escape) {
        auto *w = qobject_cast<QWidget *>(objeto);
        // Only keys sent to widgets of this same window count, so Escape in a separate dialog
        // still belongs to that dialog. Returning true stops the key from also reaching the
        // focused widget.
        if (w && w->window() == window() && isVisible()) {
            cerrar();
            return true;
        }
    }
    if (evento->type() == QEvent::Resize) {
        if (objeto == parentWidget())
            reubicar();
        else if (objeto == m_titulo)
            actualizarTitulo(); // el recorte depende del ancho que le dio el diseño
    }
    return false;
}

void VisorPdf::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Alpha 0x8c is 140 of 255, about 55% black, so the window stays visible underneath.
    p.fillRect(rect(), QColor(0, 0, 0, 0x8c));
}

void VisorPdf::mousePressEvent(QMouseEvent *evento)
{
    // Presses that the panel's children do not accept also climb up to here; the geometry check
    // keeps them from closing the viewer.
    if (!m_panel->geometry().contains(evento->position().toPoint()))
        cerrar();
}

} // namespace zarvo::ui
