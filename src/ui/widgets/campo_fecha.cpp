/*
 * Edits an optional date, typed or picked in a calendar. m_fecha holds the accepted value, while
 * the editor may hold text not yet confirmed. Typed text goes through confirmarTexto and
 * interpretar, and the calendar's choices go straight to aplicar; both end there, where a real
 * change is announced. Values set from code take setFecha instead, which announces nothing. Text
 * that is not a date leaves m_fecha as it was and marks the field until it is edited or restored.
 */
#include "ui/widgets/campo_fecha.h"

#include "core/comun/fechas.h"
#include "ui/theme/iconos.h"
#include "ui/theme/tema.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace zarvo::ui {

namespace {

// "MM" must be uppercase: in Qt's formats, lowercase "mm" means minutes.
constexpr auto kFormatoVisible = "dd-MM-yyyy";

} // namespace

CampoFecha::CampoFecha(QWidget *parent)
    : QWidget(parent)
{
    auto *fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(2);

    m_editor = new QLineEdit(this);
    m_editor->setPlaceholderText(QStringLiteral("dd-mm-aaaa"));
    m_editor->setClearButtonEnabled(true);
    // Escape, Alt+Down and F4 are caught in eventFilter, since the editor is the one that receives
    // the keys.
    m_editor->installEventFilter(this);
    m_editor->setMinimumWidth(
        m_editor->fontMetrics().horizontalAdvance(QStringLiteral("00-00-0000")) + 40);
    fila->addWidget(m_editor, 1);

    m_boton = new QToolButton(this);
    m_boton->setAutoRaise(true);
    // Clicking the button does not take the focus from the editor, so the click itself does not
    // confirm half-written text before the calendar reads it.
    m_boton->setFocusPolicy(Qt::NoFocus);
    m_boton->setToolTip(QStringLiteral("Elegir en el calendario"));
    m_boton->setIcon(icono(QStringLiteral("calendario"), coloresActuales().textoSuave));
    fila->addWidget(m_boton);
    connect(m_boton, &QToolButton::clicked, this, &CampoFecha::abrirCalendario);

    // This signal can arrive twice for one edit, with Enter and again on leaving the field. The
    // second time aplicar finds the same date and emits nothing.
    connect(m_editor, &QLineEdit::editingFinished, this, &CampoFecha::confirmarTexto);
    // La cruz de borrar deja el texto vacío sin pasar por editingFinished si el campo no
    // tiene el foco: se confirma también cuando el texto queda vacío por un clic.
    connect(m_editor, &QLineEdit::textChanged, this, [this](const QString &t) {
        // Any edit removes the mark; the text is judged again when it is confirmed.
        if (m_invalido)
            marcarInvalido(false);
        if (t.isEmpty() && !m_editor->hasFocus() && m_fecha.isValid())
            confirmarTexto();
    });
    connect(NotificadorTema::instancia(), &NotificadorTema::cambiado, this, [this] {
        m_boton->setIcon(icono(QStringLiteral("calendario"), coloresActuales().textoSuave));
    });
    setFocusProxy(m_editor);
}

QString CampoFecha::texto() const
{
    return m_fecha.isValid() ? comun::textoISO(m_fecha) : QString();
}

void CampoFecha::setTexto(const QString &iso)
{
    setFecha(comun::fechaDesdeTexto(iso));
}

// Writes the value without going through aplicar, so loading data does not look like a user's
// change. Any invalid date becomes the empty value, and pending text is replaced.
void CampoFecha::setFecha(const QDate &fecha)
{
    m_fecha = fecha.isValid() ? fecha : QDate();
    marcarInvalido(false);
    mostrar();
}

void CampoFecha::setSoloLectura(bool soloLectura)
{
    m_soloLectura = soloLectura;
    m_editor->setReadOnly(soloLectura);
    m_editor->setClearButtonEnabled(!soloLectura);
    m_boton->setEnabled(!soloLectura);
}

void CampoFecha::setPlaceholder(const QString &texto)
{
    m_editor->setPlaceholderText(texto);
}

// An empty text and a wrong one both return a date that is not valid; `vacio` is what tells them
// apart. confirmarTexto depends on this to clear the value in the first case and keep it in the
// second.
QDate CampoFecha::interpretar(const QString &texto, bool *vacio)
{
    const QString t = texto.trimmed();
    if (vacio)
        *vacio = t.isEmpty();
    if (t.isEmpty())
        return {};
    // Año primero: solo la forma estricta de los registros.
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    // Text with this shape is decided here: "2024-02-30" is not tried with the other pattern.
    if (iso.match(t).hasMatch())
        return comun::fechaDesdeTexto(t);
    // Día, mes y año separados por "-", "/" o "."; año de dos cifras = 20aa.
    static const QRegularExpression dma(
        QStringLiteral("^(\\d{1,2})\\s*[-/.]\\s*(\\d{1,2})\\s*[-/.]\\s*(\\d{2}|\\d{4})$"));
    // The separators may differ and have spaces around them, so "5 / 3-24" is 5 March 2024. A
    // three-digit year does not match.
    const auto m = dma.match(t);
    if (!m.hasMatch())
        return QDate(0, 0, 0); // inválida
    int anio = m.captured(3).toInt();
    // It is the number of digits that decides, not the value: "24" becomes 2024 and "99" becomes
    // 2099, but "0024" stays as year 24.
    if (m.captured(3).size() == 2)
        anio += 2000;
    // The pattern limits just the digits; this is where dates such as 31-02-2024 are rejected.
    const QDate d(anio, m.captured(2).toInt(), m.captured(1).toInt());
    return d.isValid() ? d : QDate(0, 0, 0);
}

void CampoFecha::confirmarTexto()
{
    if (m_soloLectura)
        return;
    bool vacio = false;
    const QDate d = interpretar(m_editor->text(), &vacio);
    if (!vacio && !d.isValid()) {
        // Lo escrito no se pierde ni se guarda: queda marcado hasta que se corrija o se
        // presione Escape.
        marcarInvalido(true);
        return;
    }
    aplicar(vacio ? QDate() : d);
}

// The common end of changes made by the user. The text is rewritten even when the date is the
// same: "5/3/24" over a stored 05-03-2024 goes back to "05-03-2024" without a signal. The signal
// goes last, so its listeners find the field already updated.
void CampoFecha::aplicar(const QDate &fecha)
{
    marcarInvalido(false);
    const bool cambio = fecha != m_fecha;
    m_fecha = fecha;
    mostrar();
    if (cambio)
        emit fechaCambiada(texto());
}

// Brings back the text of m_fecha, which does not change, so there is nothing to announce.
// Selecting it lets the next key replace it.
void CampoFecha::restaurar()
{
    marcarInvalido(false);
    mostrar();
    m_editor->selectAll();
}

void CampoFecha::mostrar()
{
    const QString t
        = m_fecha.isValid() ? m_fecha.toString(QLatin1String(kFormatoVisible)) : QString();
    // Rewriting an equal text would move the cursor for no reason. The blocker keeps textChanged
    // from reporting the field's own writing as if it were an edit.
    if (m_editor->text() != t) {
        const QSignalBlocker bloqueo(m_editor);
        m_editor->setText(t);
    }
}

void CampoFecha::marcarInvalido(bool invalido)
{
    if (m_invalido == invalido)
        return;
    m_invalido = invalido;
    m_editor->setProperty("invalido", invalido);
    m_editor->setToolTip(
        invalido ? QStringLiteral(
            "Fecha no válida: escribe dd-mm-aaaa. Escape vuelve al valor anterior.")
                 : QString());
    // An empty style sheet gives the editor back its usual look.
    m_editor->setStyleSheet(invalido ? QStringLiteral("QLineEdit { border: 1px solid %1; }")
                                           .arg(coloresActuales().negativo.name())
                                     : QString());
}

void CampoFecha::abrirCalendario()
{
    if (m_soloLectura)
        return;
    // Built on first use and kept for the next ones; as a child of the field, it is destroyed with
    // it.
    if (!m_popup) {
        m_popup = new QWidget(this, Qt::Popup);
        auto *caja = new QVBoxLayout(m_popup);
        caja->setContentsMargins(6, 6, 6, 6);
        m_calendario = new QCalendarWidget(m_popup);
        m_calendario->setGridVisible(false);
        m_calendario->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        m_calendario->setFirstDayOfWeek(Qt::Monday);
        m_calendario->setLocale(QLocale(QLocale::Spanish, QLocale::Chile));
        caja->addWidget(m_calendario);
        auto *botones = new QHBoxLayout;
        auto *hoy = new QPushButton(QStringLiteral("Hoy"), m_popup);
        auto *borrar = new QPushButton(QStringLiteral("Borrar"), m_popup);
        botones->addWidget(hoy);
        botones->addStretch(1);
        botones->addWidget(borrar);
        caja->addLayout(botones);
        // Enter and double click emit `activated`, and a click emits `clicked`. If both arrive for
        // one choice, the second changes nothing. The popup is hidden first, so it is already
        // closed when fechaCambiada is emitted.
        connect(m_calendario, &QCalendarWidget::activated, this, [this](QDate d) {
            m_popup->hide();
            aplicar(d);
        });
        connect(m_calendario, &QCalendarWidget::clicked, this, [this](QDate d) {
            m_popup->hide();
            aplicar(d);
        });
        connect(hoy, &QPushButton::clicked, this, [this] {
            m_popup->hide();
            aplicar(QDate::currentDate());
        });
        connect(borrar, &QPushButton::clicked, this, [this] {
            m_popup->hide();
            aplicar(QDate());
        });
    }
    // Lo que esté escrito y sea fecha manda sobre el valor guardado al abrir.
    const QDate escrita = interpretar(m_editor->text());
    const QDate inicial
        = escrita.isValid() ? escrita : (m_fecha.isValid() ? m_fecha : QDate::currentDate());
    // Selecting from code emits neither `clicked` nor `activated`, so opening the calendar does
    // not change the value.
    m_calendario->setSelectedDate(inicial);
    // The size must be settled before it is used below to place the popup.
    m_popup->adjustSize();
    QPoint pos = mapToGlobal(QPoint(0, height()));
    if (const QScreen *pantalla = screen()) {
        const QRect zona = pantalla->availableGeometry();
        // If it does not fit below, it goes above the field. With the screen ending at 1079, a
        // field from 870 to 900 and a popup 250 high, 900 + 250 goes past the end, so it is placed
        // at 870 - 250 = 620.
        if (pos.y() + m_popup->height() > zona.bottom())
            pos.setY(mapToGlobal(QPoint(0, 0)).y() - m_popup->height());
        // The inner maximum keeps the upper bound from falling below the lower one when the popup
        // is wider than the screen, a case std::clamp does not allow.
        pos.setX(std::clamp(pos.x(), zona.left(),
                            std::max(zona.left(), zona.right() - m_popup->width())));
    }
    m_popup->move(pos);
    m_popup->show();
    m_calendario->setFocus();
}

bool CampoFecha::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_editor && evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() == Qt::Key_Escape) {
            const QString mostrado
                = m_fecha.isValid() ? m_fecha.toString(QLatin1String(kFormatoVisible)) : QString();
            // Solo consume Escape si hay algo que deshacer; si no, lo recibe el diálogo.
            if (m_editor->text() != mostrado || m_invalido) {
                restaurar();
                return true;
            }
        } else if (tecla->key() == Qt::Key_Down && (tecla->modifiers() & Qt::AltModifier)) {
            abrirCalendario();
            return true;
        } else if (tecla->key() == Qt::Key_F4) {
            abrirCalendario();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void CampoFecha::changeEvent(QEvent *evento)
{
    QWidget::changeEvent(evento);
    // Enabling the whole field must not bring back the button of a read-only one.
    if (evento->type() == QEvent::EnabledChange)
        m_boton->setEnabled(isEnabled() && !m_soloLectura);
}

} // namespace zarvo::ui
