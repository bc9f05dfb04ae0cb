/*
 * Shows the cloud state of one project and drives its periodic synchronization through
 * ServicioNube. setProyecto() loads the project's record and, if it is shared, starts a timer
 * whose ticks call vuelta(). The service answers through a callback, alTerminarVuelta() stores the
 * result in the members, and refrescar() redraws the widgets from them. Each turn carries the
 * generation and document revision it started with, so a late answer can be dropped and a
 * fingerprint is reused only for the document it describes. The host has to supply its functions
 * through setFuente() before a turn can run.
 */
#include "ui/collab/barra_nube.h"

#include "core/collab/responsabilidades.h"
#include "core/store/almacen_proyectos.h"
#include "ui/collab/servicio_nube.h"
#include "ui/theme/iconos.h"
#include "ui/theme/tema.h"
#include "ui/widgets/toast.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {
constexpr int kToastMs = 1600;
const QColor kVerde(u"#2E8B57"_s);
const QColor kGris(u"#8A8A8A"_s);
const QColor kRojo(u"#C2412F"_s);

// Plain text is forced because QLabel would otherwise detect markup by itself: a `<b>` that
// arrives in the data is shown as characters. The label has no parent until a layout adopts it.
QLabel *etiqueta(const QString &texto = {})
{
    auto *l = new QLabel(texto);
    l->setTextFormat(Qt::PlainText);
    return l;
}
} // namespace

// Círculos de 24 px de los colegas en línea, encimados 6 px.
class AvataresEnLinea : public QWidget
{
public:
    using QWidget::QWidget;
    // The widget sizes itself from the list, so a new list must come through here and not by
    // touching m_miembros. Each circle after the first adds 18 px, which is 24 less the 6 px
    // overlap: three members give 24 + 2 * 18 = 60 px. An empty list gives width 0 and hides the
    // widget.
    void setMiembros(const QList<collab::MiembroEnLinea> &m)
    {
        m_miembros = m;
        QString tip;
        for (const auto &x : m)
            tip += (tip.isEmpty() ? QString() : u"\n"_s) + x.nombre + u" · en línea"_s;
        setToolTip(tip);
        setFixedSize(m.isEmpty() ? 0 : 24 + int(m.size() - 1) * 18, 24);
        setVisible(!m.isEmpty());
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QFont f = font();
        f.setBold(true);
        f.setPixelSize(11);
        p.setFont(f);
        for (qsizetype i = 0; i < m_miembros.size(); ++i) {
            // The half pixel offset and the 23 px diameter leave room for the outline inside the
            // 24 px height. With i = 2 the circle runs from 36.5 to 59.5, within the 60 px set for
            // three members. Later circles are painted over earlier ones, and the outline in the
            // surface colour separates them.
            const QRectF r(i * 18 + 0.5, 0.5, 23, 23);
            p.setPen(QPen(coloresActuales().superficie, 1.5));
            p.setBrush(kVerde);
            p.drawEllipse(r);
            p.setPen(Qt::white);
            p.drawText(r, Qt::AlignCenter, collab::inicial(m_miembros.at(i).nombre));
        }
    }

private:
    QList<collab::MiembroEnLinea> m_miembros;
};

void mayusculasAlEscribir(QLineEdit *campo)
{
    // textEdited is emitted for the user's edits and not for setText(), so the correction below
    // does not call this lambda again.
    QObject::connect(campo, &QLineEdit::textEdited, campo, [campo](const QString &t) {
        const QString m = t.toUpper();
        if (m == t)
            return;
        // setText() sends the cursor to the end. Saving and restoring it lets the user correct a
        // letter in the middle of the code without being thrown to the last position.
        const int cursor = campo->cursorPosition();
        campo->setText(m);
        campo->setCursorPosition(cursor);
    });
}

// armar() has to run before the service and theme signals are connected and before the first
// refrescar(), which dereferences every widget. The timers may be started earlier because their
// timeouts are delivered only from the event loop, after the constructor has returned.
BarraNube::BarraNube(ServicioNube *servicio, QWidget *parent)
    : QWidget(parent)
    , m_servicio(servicio)
{
    m_bucle.setInterval(6000);
    connect(&m_bucle, &QTimer::timeout, this, &BarraNube::vuelta);
    m_finFlash.setSingleShot(true);
    connect(&m_finFlash, &QTimer::timeout, this, [this] { m_flash->hide(); });
    m_reloj.setInterval(1000);
    connect(&m_reloj, &QTimer::timeout, this, [this] {
        // A redraw each second is useful only while the "sincronizado hace…" text is on screen,
        // and these are the conditions under which refrescar() writes it.
        if (m_registro && m_registro->compartido() && m_enLinea && m_ultimaSync)
            refrescar();
    });
    m_reloj.start();
    armar();
    connect(m_servicio, &ServicioNube::ocupadoCambiado, this, &BarraNube::refrescar);
    // The colours are baked into style sheets and pixmaps, so a theme change needs them built
    // again.
    connect(NotificadorTema::instancia(), &NotificadorTema::cambiado, this, &BarraNube::refrescar);
    refrescar();
}

// Builds the widgets once; which of them are seen, and with what text, is decided later by
// refrescar(). They are created without a parent and become children of the bar when their layout
// is installed or receives them.
void BarraNube::armar()
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
    m_marco = new QFrame;
    m_marco->setObjectName(u"barraNube"_s);
    auto *h = new QHBoxLayout(m_marco);
    h->setContentsMargins(12, 8, 10, 8);
    h->setSpacing(6);
    m_icono = new QLabel;
    m_punto = new QLabel;
    m_punto->setFixedSize(9, 9);
    m_estado = new QLabel;
    // This label holds the fixed phrases with `<b>`. Values that come from data go to the code
    // button or to the plain text labels, not here.
    m_estado->setTextFormat(Qt::RichText);
    m_codigo = new QPushButton;
    m_codigo->setToolTip(u"Copiar código"_s);
    m_codigo->setCursor(Qt::PointingHandCursor);
    m_codigo->setFlat(true);
    connect(m_codigo, &QPushButton::clicked, this, [this] {
        if (!m_registro)
            return;
        if (auto *c = QApplication::clipboard())
            c->setText(m_registro->codigo);
        toast(u"Código copiado ✓"_s);
    });
    m_detalle = etiqueta();
    m_carpeta = new QPushButton;
    m_carpeta->setFlat(true);
    m_carpeta->setCursor(Qt::PointingHandCursor);
    connect(m_carpeta, &QPushButton::clicked, this, [this] {
        elegirCarpeta(window(), *m_servicio);
        // The folder name is part of the bar's text, so it is read again whether or not the dialog
        // changed it.
        refrescar();
    });
    m_avatares = new AvataresEnLinea;
    m_cuenta = etiqueta();
    m_sincronizar = new QPushButton(u"Sincronizar"_s);
    connect(m_sincronizar, &QPushButton::clicked, this, &BarraNube::sincronizarAhora);
    m_dejar = new QToolButton;
    m_dejar->setText(u"×"_s);
    m_dejar->setToolTip(u"Dejar de sincronizar"_s);
    m_dejar->setAutoRaise(true);
    connect(m_dejar, &QToolButton::clicked, this, &BarraNube::dejar);
    m_compartir = new QPushButton(u"Compartir proyecto"_s);
    connect(m_compartir, &QPushButton::clicked, this, &BarraNube::compartir);
    m_unirme = new QPushButton(u"Unirme con un código"_s);
    connect(m_unirme, &QPushButton::clicked, this, [this] {
        // The same button opens and closes the row; the focus moves to the field only when it
        // opens.
        m_filaUnirse->setVisible(!m_filaUnirse->isVisible());
        if (m_filaUnirse->isVisible())
            m_campo->setFocus();
    });
    for (QWidget *w : {static_cast<QWidget *>(m_icono), static_cast<QWidget *>(m_punto),
                       static_cast<QWidget *>(m_estado), static_cast<QWidget *>(m_codigo),
                       static_cast<QWidget *>(m_detalle), static_cast<QWidget *>(m_carpeta)})
        h->addWidget(w);
    h->addStretch(1);
    h->addWidget(m_avatares);
    h->addWidget(m_cuenta);
    h->addSpacing(6);
    for (QWidget *w : {static_cast<QWidget *>(m_sincronizar), static_cast<QWidget *>(m_dejar),
                       static_cast<QWidget *>(m_compartir), static_cast<QWidget *>(m_unirme)})
        h->addWidget(w);
    v->addWidget(m_marco);

    m_filaUnirse = new QWidget;
    auto *fila = new QHBoxLayout(m_filaUnirse);
    fila->setContentsMargins(0, 0, 0, 0);
    m_campo = new QLineEdit;
    m_campo->setPlaceholderText(u"Pega el código (ZARVO-XXXXX)"_s);
    m_campo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    mayusculasAlEscribir(m_campo);
    connect(m_campo, &QLineEdit::returnPressed, this, &BarraNube::unirse);
    m_botonUnirse = new QPushButton(u"Unirme"_s);
    m_botonUnirse->setProperty("clase", u"primario"_s);
    connect(m_botonUnirse, &QPushButton::clicked, this, &BarraNube::unirse);
    auto *cancelar = new QPushButton(u"Cancelar"_s);
    connect(cancelar, &QPushButton::clicked, m_filaUnirse, &QWidget::hide);
    fila->addWidget(m_campo, 1);
    fila->addWidget(m_botonUnirse);
    fila->addWidget(cancelar);
    m_filaUnirse->hide();
    v->addWidget(m_filaUnirse);

    m_flash = new QLabel;
    m_flash->setTextFormat(Qt::PlainText);
    m_flash->setObjectName(u"flashNube"_s);
    m_flash->hide();
    v->addWidget(m_flash);
}

// isVisible() also depends on the ancestors, so a notice inside a window that is not shown counts
// as no notice.
QString BarraNube::flash() const
{
    return m_flash->isVisible() ? m_flash->text() : QString();
}

// Joins the pieces the user sees, in their order on the bar. The state label contains markup and
// is converted to plain text first; hidden pieces are skipped because they may still hold the text
// of the previous mode.
QString BarraNube::textoEstado() const
{
    QString t = QTextDocumentFragment::fromHtml(m_estado->text()).toPlainText();
    if (m_codigo->isVisible())
        t += m_codigo->text();
    if (m_detalle->isVisible())
        t += m_detalle->text();
    if (m_carpeta->isVisible())
        t += m_carpeta->text();
    return t;
}

void BarraNube::setProyecto(const QString &id)
{
    m_id = id;
    // Raising the generation makes any turn still running for the previous project arrive with an
    // old number, so its result is not applied to this one. It rises even when the id is the same.
    ++m_generacion;
    m_huella.clear();
    m_registro = m_servicio->registro(id);
    // El estado en línea, los colegas y la hora pertenecen a la vista: parten de cero.
    m_enLinea = false;
    m_esperando = false;
    m_miembros.clear();
    m_ultimaSync.reset();
    m_filaUnirse->hide();
    // The bar is drawn in its offline state first; the turn started below updates it when its
    // answer arrives.
    refrescar();
    if (m_registro && m_registro->compartido()) {
        m_bucle.start();
        vuelta();
    } else {
        m_bucle.stop();
    }
}

void BarraNube::sincronizarAhora()
{
    vuelta();
}

// Starts one turn if the project is shared, the service is free and the host has its document
// loaded. A turn that cannot start is dropped, not queued: the next tick of m_bucle, 6 s apart,
// tries again.
void BarraNube::vuelta()
{
    if (!m_registro || !m_registro->compartido() || m_servicio->ocupado())
        return;
    // listo is tested as a function before it is called, since calling an empty std::function
    // throws.
    if (!m_fuente.listo || !m_fuente.listo())
        return;
    // Revision and generation are captured now, together with the document that is sent, because
    // both may have moved on when the answer arrives.
    const quint64 revision = m_fuente.revision();
    const quint64 generacion = m_generacion;
    // The fingerprint is passed only if it belongs to this same revision. If it was stored at
    // revision 7 and the view is now at 8, an empty one goes out instead.
    const QString huella = revision == m_revisionHuella ? m_huella : QString();
    m_servicio->sincronizar(m_id, m_fuente.documento(), huella,
                            [this, revision, generacion](const collab::ResultadoSync &r) {
                                if (generacion == m_generacion)
                                    alTerminarVuelta(r, revision);
                                // Emitted for discarded turns too, so whoever waits for the end of
                                // a turn is not left waiting after a project change.
                                emit vueltaTerminada();
                            });
}

// Applies the result of a turn that still belongs to the current project. Ok and SinConexion
// update the connection state; any other state leaves it as it was, and only the notices and the
// redraw follow.
void BarraNube::alTerminarVuelta(const collab::ResultadoSync &r, quint64 revisionInicio)
{
    using Estado = collab::ResultadoSync::Estado;
    if (r.estado == Estado::Ok) {
        m_enLinea = true;
        m_esperando = false;
        // A successful turn without a member list empties the list, whereas a turn without
        // connection keeps the last known one.
        m_miembros = r.miembros.value_or(QList<collab::MiembroEnLinea>{});
        m_ultimaSync = QDateTime::currentMSecsSinceEpoch();
        m_registro = m_servicio->registro(m_id);
        // The old fingerprint is dropped first and set again only where it is certain which
        // revision it describes. With nothing downloaded, that is the starting revision, provided
        // the user did not edit during the turn.
        m_huella.clear();
        if (!r.bajado && m_fuente.revision() == revisionInicio) {
            m_huella = r.huella;
            m_revisionHuella = revisionInicio;
        }
        if (r.bajado && r.data) {
            if (m_fuente.recibir) {
                // The revision is read before delivery for two comparisons. If the turn began at 7
                // and the view is at 8, the second argument is true: there were local edits
                // meanwhile. If recibir() then moves it from 8 to 9, the view took the document
                // and the fingerprint is tied to 9; if it stays at 8, no fingerprint is kept and
                // the next turn sends none.
                const quint64 antes = m_fuente.revision();
                m_fuente.recibir(*r.data, antes != revisionInicio);
                // Si la vista lo tomó, su documento es ahora lo recibido.
                if (m_fuente.revision() != antes) {
                    m_huella = r.huella;
                    m_revisionHuella = m_fuente.revision();
                }
            }
            mostrarFlash(u"Cambios recibidos de "_s + (r.por.isEmpty() ? u"un colega"_s : r.por),
                         3000);
        } else if (r.subido) {
            mostrarFlash(u"Tus cambios se enviaron ✓"_s, 1800);
        }
    } else if (r.estado == Estado::SinConexion) {
        m_enLinea = false;
        m_esperando = r.esperando;
        if (r.miembros)
            m_miembros = *r.miembros;
    }
    // Lo conservado para no perder nada se avisa siempre.
    for (const QString &aviso : r.avisos)
        mostrarToast(window(), aviso, TipoToast::Falla, 5000);
    refrescar();
}

// Returns true only with a folder configured. The folder is checked again after the dialog because
// it can be closed without choosing one.
bool BarraNube::asegurarCarpeta()
{
    if (m_servicio->carpeta().isEmpty())
        elegirCarpeta(window(), *m_servicio);
    if (m_servicio->carpeta().isEmpty()) {
        toast(u"Elige una carpeta compartida para colaborar."_s);
        return false;
    }
    return true;
}

void BarraNube::compartir()
{
    // The folder check comes last so that its dialog opens only when there is a loaded document to
    // share.
    if (!m_fuente.listo || !m_fuente.listo() || !asegurarCarpeta())
        return;
    m_servicio->compartir(m_id, m_fuente.documento(), [this](const collab::ResultadoCompartir &r) {
        if (!r.ok) {
            toast(r.error);
            return;
        }
        // Reloading the same project picks up the new record, which is what starts the loop and
        // switches the bar to its shared look.
        setProyecto(m_id);
        toast(u"Proyecto compartido ✓"_s);
    });
}

void BarraNube::unirse()
{
    // The busy check is needed here although the button is disabled while busy, because Enter in
    // the field also leads to this method.
    if (m_servicio->ocupado() || !asegurarCarpeta())
        return;
    m_servicio->unirse(m_campo->text(), [this](const collab::ResultadoUnirse &r) {
        if (!r.ok) {
            toast(r.error);
            return;
        }
        // On failure the row and the typed code stay as they are, so the code can be corrected. On
        // success the displayed project does not change.
        m_filaUnirse->hide();
        m_campo->clear();
        toast(u"Te uniste a «"_s + r.nombre + u"» ✓ Ábrelo desde Proyectos."_s);
    });
}

void BarraNube::dejar()
{
    m_servicio->dejarDeSincronizar(m_id);
    m_bucle.stop();
    // Without this, a turn already under way would still be applied when it ended and could mark
    // the bar as online again. m_id is kept, so the project can be shared anew from the same bar.
    ++m_generacion;
    m_huella.clear();
    m_miembros.clear();
    m_enLinea = false;
    m_registro.reset();
    refrescar();
    toast(u"Dejaste de sincronizar este proyecto."_s);
}

void BarraNube::mostrarFlash(const QString &texto, int ms)
{
    m_flash->setText(texto);
    m_flash->show();
    // Restarting the timer gives a new notice its full time, even if the previous one was about to
    // expire.
    m_finFlash.start(ms);
}

void BarraNube::toast(const QString &texto)
{
    mostrarToast(window(), texto, kToastMs);
}

// Derives the whole appearance from the record, the connection state, the service and the theme,
// so it can be called after any change and in any order. The local branch returns early; beyond it
// m_registro is known to hold a value.
void BarraNube::refrescar()
{
    const ColoresTema &c = coloresActuales();
    const bool compartido = m_registro && m_registro->compartido();
    const bool ocupado = m_servicio->ocupado();
    // Three cases: theme line colour for a local project, green when shared and online, red when
    // shared and offline. The dot uses grey, not red, for the offline case.
    const QColor borde = !compartido ? c.linea : m_enLinea ? kVerde : kRojo;
    m_marco->setStyleSheet(
        u"#barraNube { border: 1px solid %1; border-radius: 10px; background: %2; }"_s.arg(
            borde.name(), c.superficie.name()));
    // The background is the same green as kVerde with alpha 36 of 255. HexArgb is required because
    // the default name() leaves the alpha out.
    m_flash->setStyleSheet(
        u"#flashNube { color: %1; background: %2; border-radius: 8px; padding: 6px 10px; }"_s.arg(
            kVerde.name(), QColor(46, 139, 87, 36).name(QColor::HexArgb)));
    const bool linea = compartido && m_enLinea;
    m_icono->setPixmap(pixmapIcono(linea ? u"nube"_s : u"nube-tachada"_s,
                                   linea ? kVerde : c.textoSuave, 18, devicePixelRatioF()));
    m_punto->setVisible(compartido);
    m_punto->setStyleSheet(
        u"background: %1; border-radius: 4px;"_s.arg((linea ? kVerde : kGris).name()));
    m_codigo->setVisible(compartido);
    m_sincronizar->setVisible(compartido);
    m_dejar->setVisible(compartido);
    m_compartir->setVisible(!compartido);
    m_unirme->setVisible(!compartido);
    m_carpeta->setVisible(!compartido);
    m_avatares->setMiembros(compartido ? m_miembros : QList<collab::MiembroEnLinea>{});
    m_cuenta->setVisible(compartido && !m_miembros.isEmpty());
    m_cuenta->setText(u"%1 en línea"_s.arg(m_miembros.size()));
    m_cuenta->setStyleSheet(u"color: %1;"_s.arg(kVerde.name()));
    m_sincronizar->setEnabled(!ocupado);
    m_sincronizar->setIcon(icono(u"refrescar"_s, ocupado ? c.textoSuave : c.texto));
    m_compartir->setEnabled(!ocupado);
    m_compartir->setIcon(icono(u"compartir"_s, c.texto));
    m_unirme->setIcon(icono(u"entrar"_s, c.texto));
    m_botonUnirse->setEnabled(!ocupado);
    if (!compartido) {
        m_filaUnirse->setVisible(m_filaUnirse->isVisible());
        m_estado->setText(
            u"Este proyecto es <b>local</b>. Compártelo para trabajar en línea con tu equipo."_s);
        const QString carpeta = m_servicio->carpeta();
        m_detalle->setText(carpeta.isEmpty() ? u" · "_s : u" · carpeta: "_s);
        m_carpeta->setText(carpeta.isEmpty() ? u" elegir carpeta compartida"_s
                                             : QDir(carpeta).dirName());
        m_carpeta->setToolTip(carpeta.isEmpty() ? QString() : u"Cambiar carpeta"_s);
        m_carpeta->setIcon(icono(u"carpeta"_s, c.acento));
        m_carpeta->setStyleSheet(
            u"color: %1; border: none; text-decoration: underline;"_s.arg(c.acento.name()));
        return;
    }
    m_filaUnirse->hide();
    m_estado->setText(u"<b>%1</b> · "_s.arg(m_enLinea ? u"En línea"_s : u"Sin conexión"_s));
    m_codigo->setText(m_registro->codigo);
    m_codigo->setIcon(icono(u"copiar"_s, c.acento));
    // The reversed direction puts the copy icon to the right of the code.
    m_codigo->setLayoutDirection(Qt::RightToLeft);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    m_codigo->setFont(mono);
    m_codigo->setStyleSheet(u"color: %1; border: none; padding: 0;"_s.arg(c.acento.name()));
    QString detalle = m_registro->rol == u"dueno" ? u" · dueño"_s : u" · colaborador"_s;
    // The elapsed time appears only online and after a successful turn; the waiting text only
    // offline and when the last failed turn reported it. In the remaining cases the detail is just
    // the role.
    if (m_enLinea && m_ultimaSync)
        detalle += u" · sincronizado "_s
                   + collab::tiempoRelativo(QDateTime::currentMSecsSinceEpoch() - *m_ultimaSync);
    else if (!m_enLinea && m_esperando)
        detalle += u" · esperando que Google Drive / OneDrive sincronice…"_s;
    m_detalle->setText(detalle);
}

} // namespace zarvo::ui
