/*
 * Looks up catalogue resources while the user types and offers the matches in a popup list under
 * or above the field. Each text change runs buscar, which refills m_resultados and the list widget
 * in the same order, so a list row is also the index that elegir reads. The event filter drives
 * that list from the keyboard while the focus stays in the field. Choosing a row clears the field,
 * which empties and hides the list, and then emits elegido.
 */
#include "ui/apu/selector_recursos.h"

#include "core/comun/formato.h"
#include "ui/apu/iconos_apu.h"
#include "ui/theme/tema.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {

// Height cap in pixels: seven rows need 7 × 30 + 4 = 214 and fit, while eight need 244 and are
// held to 230, so the list scrolls.
constexpr int kAltoLista = 230;

} // namespace

// The catalogue is kept by reference and must outlive this widget. The list is a child of capa,
// which must not be null and must be an ancestor of the field, because ubicarLista maps the
// field's position into it.
SelectorRecursos::SelectorRecursos(bool manoObra, const apu::Catalogos &catalogos, QWidget *capa,
                                   QWidget *parent)
    : QWidget(parent)
    , m_manoObra(manoObra)
    , m_catalogos(catalogos)
    , m_capa(capa)
{
    auto *caja = new QHBoxLayout(this);
    caja->setContentsMargins(0, 0, 0, 0);
    m_campo = new QLineEdit;
    m_campo->setPlaceholderText(manoObra ? u"Buscar mano de obra / subcontrato…"_s
                                         : u"Buscar recurso del maestro…"_s);
    m_campo->addAction(iconoApu(u"lupa"_s, coloresActuales().textoSuave),
                       QLineEdit::LeadingPosition);
    caja->addWidget(m_campo);

    // La lista flota sobre la capa y no toma el foco: así el campo sigue recibiendo el
    // teclado y un clic en un resultado no cierra la lista antes de elegirlo.
    m_lista = new QListWidget(capa);
    m_lista->setFocusPolicy(Qt::NoFocus);
    m_lista->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_lista->setStyleSheet(u"QListWidget { background: %1; border: 1px solid %2; "
                           "border-radius: 6px; }"_s.arg(coloresActuales().superficie.name(),
                                                         coloresActuales().linea.name()));
    m_lista->hide();

    connect(m_campo, &QLineEdit::textChanged, this, &SelectorRecursos::buscar);
    connect(m_lista, &QListWidget::itemPressed, this,
            [this](QListWidgetItem *item) { elegir(m_lista->row(item)); });
    m_campo->installEventFilter(this);
    // Mientras la lista está a la vista, Escape la cierra a ella y no al diálogo.
    m_lista->installEventFilter(this);
}

void SelectorRecursos::buscar()
{
    // Fewer than two characters after trimming run no query, so "a" hides the list and "ab"
    // searches.
    const QString consulta = m_campo->text().trimmed();
    m_resultados.clear();
    m_lista->clear();
    if (consulta.size() >= 2)
        m_resultados = m_catalogos.buscarRecursos(consulta, {}, kResultados, m_manoObra).items;
    if (m_resultados.isEmpty()) {
        m_lista->hide();
        return;
    }
    for (const apu::RecursoCatalogo &r : std::as_const(m_resultados)) {
        auto *item = new QListWidgetItem(m_lista);
        // The row height of 30 must match the factor that ubicarLista uses to work out the list's
        // height.
        item->setSizeHint(QSize(0, 30));
        auto *fila = new QWidget;
        // Lets the press pass through the row widget to the list, which would otherwise not emit
        // itemPressed.
        fila->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *caja = new QHBoxLayout(fila);
        caja->setContentsMargins(8, 0, 8, 0);
        auto *nombre = new QLabel(r.nombre);
        nombre->setTextFormat(Qt::PlainText);
        nombre->setMinimumWidth(0);
        // Ignoring the name's size hint lets a long name shrink instead of pushing the price out
        // of the row.
        nombre->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        caja->addWidget(nombre, 1);
        // This label is rich text, so the unit has to be escaped; the name is shown in a plain
        // text label instead.
        auto *precio
            = new QLabel(comun::formatearMonto(r.precio)
                         + u" <small style=\"color:%1\">/ %2</small>"_s.arg(
                             coloresActuales().textoSuave.name(), r.unidad.toHtmlEscaped()));
        precio->setTextFormat(Qt::RichText);
        caja->addWidget(precio);
        m_lista->setItemWidget(item, fila);
    }
    // Preselects the first match, so Enter works without pressing an arrow key first.
    m_lista->setCurrentRow(0);
    ubicarLista();
    m_lista->show();
    m_lista->raise();
}

void SelectorRecursos::ubicarLista()
{
    // La lista nunca queda cortada por el borde de la capa: va bajo el campo si cabe, si no
    // sobre él, y si tampoco cabe entera, del lado con más espacio y con barra.
    // La capa puede ir dentro de un área desplazable: cuenta solo la parte que se ve.
    QRect visible = m_capa->rect();
    for (QWidget *w = m_capa->parentWidget(); w; w = w->parentWidget()) {
        // Moves each ancestor's rectangle into capa's coordinates and intersects it, up to and
        // including the window.
        visible &= QRect(m_capa->mapFrom(w, QPoint(0, 0)), w->size());
        if (w->isWindow())
            break;
    }
    constexpr int separacion = 2;
    const QPoint arriba = m_campo->mapTo(m_capa, QPoint(0, 0));
    const int yAbajo = arriba.y() + m_campo->height() + separacion;
    // QRect::bottom() is the last row inside the rectangle, hence the + 1.
    const int espacioAbajo = visible.bottom() + 1 - yAbajo;
    const int espacioArriba = arriba.y() - separacion - visible.top();
    const int deseado = std::min(kAltoLista, int(m_resultados.size()) * 30 + 4);
    // With 94 wanted, 60 below and 200 above, the list goes above; with 150 wanted, 100 below and
    // 80 above, it stays below at height 100.
    const bool sobre = deseado > espacioAbajo && espacioArriba > espacioAbajo;
    // Either space can be negative when the field is scrolled out of view, so the height stops at
    // zero.
    const int alto = std::max(0, std::min(deseado, sobre ? espacioArriba : espacioAbajo));
    m_lista->setGeometry(arriba.x(), sobre ? arriba.y() - separacion - alto : yAbajo,
                         m_campo->width(), alto);
}

void SelectorRecursos::elegir(int fila)
{
    if (fila < 0 || fila >= m_resultados.size())
        return;
    // Copied on purpose: clearing the field runs buscar, which empties m_resultados and would
    // leave a reference dangling.
    const apu::RecursoCatalogo r = m_resultados.at(fila);
    m_campo->clear(); // también cierra la lista
    emit elegido(r);
}

bool SelectorRecursos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_lista && (evento->type() == QEvent::Show || evento->type() == QEvent::Hide))
        m_campo->setProperty("escapePropio", evento->type() == QEvent::Show);
    if (objeto == m_campo && evento->type() == QEvent::FocusOut)
        m_lista->hide();
    if (objeto == m_campo && evento->type() == QEvent::KeyPress && m_lista->isVisible()) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        const int actual = m_lista->currentRow();
        if (tecla == Qt::Key_Down || tecla == Qt::Key_Up) {
            const int paso = tecla == Qt::Key_Down ? 1 : -1;
            // The selection stops at both ends and does not wrap: Up on row 0 stays on row 0.
            m_lista->setCurrentRow(std::clamp(actual + paso, 0, m_lista->count() - 1));
            return true;
        }
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // Returning true after this keeps Enter from going any further than the field; a
            // current row of -1 is rejected by elegir.
            elegir(actual);
            return true;
        }
        if (tecla == Qt::Key_Escape) {
            m_lista->hide();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

} // namespace zarvo::ui
