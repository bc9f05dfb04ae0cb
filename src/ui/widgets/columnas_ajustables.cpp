/*
 * Lets the user drag the column borders of one or more tables that share a single set of widths,
 * stored by column name. aplicarA links a table and replaces its header; from then on, eventFilter
 * turns mouse events on that header into a drag. Each step goes through setAncho, which applies
 * the minimum, saves, resizes the linked tables and emits the signal. Widths are written to the
 * settings just when some were already stored or the user has started a drag.
 */
#include "ui/widgets/columnas_ajustables.h"

#include "core/comun/almacen_ajustes.h"
#include "ui/theme/tema.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QJsonObject>
#include <QMouseEvent>
#include <QPainter>
#include <QTableView>

#include <algorithm>

namespace zarvo::ui {

namespace {

// Encabezado que dibuja el asa de cada columna: una línea fina al borde derecho que se
// vuelve más gruesa y del color de acento bajo el puntero.
class CabeceraAjustable : public QHeaderView
{
public:
    // Copies what the table had set on its previous header, so it must be built while that one
    // still exists.
    explicit CabeceraAjustable(QHeaderView *anterior)
        : QHeaderView(Qt::Horizontal, anterior->parentWidget())
    {
        setDefaultAlignment(anterior->defaultAlignment());
        setSectionsClickable(anterior->sectionsClickable());
        setHighlightSections(anterior->highlightSections());
    }

    void setAsaActiva(int seccion)
    {
        // This is called on each mouse movement, so it repaints just when the handle changes.
        if (seccion == m_activa)
            return;
        m_activa = seccion;
        viewport()->update();
    }

protected:
    void paintSection(QPainter *p, const QRect &r, int seccion) const override
    {
        QHeaderView::paintSection(p, r, seccion);
        // La pintura de la sección deja el recorte vacío: se repone el de la sección.
        p->save();
        p->setClipRect(r);
        const ColoresTema &c = coloresActuales();
        const bool activa = seccion == m_activa;
        const int grosor = activa ? 3 : 1;
        // Both lines share the same centre. With r.right() = 99, the thin one is at 96 and the
        // thick one covers 95 to 97, so the handle grows without shifting.
        p->fillRect(QRect(r.right() - 3 - grosor / 2, r.top() + 6, grosor, r.height() - 12),
                    activa ? c.acento : c.linea);
        p->restore();
    }

private:
    int m_activa = -1;
};

} // namespace

ColumnasAjustables::ColumnasAjustables(const QString &clave,
                                       const QList<QPair<QString, int>> &porDefecto, int minimo,
                                       QObject *parent, comun::AlmacenAjustes *almacen)
    : QObject(parent)
    , m_clave(clave)
    , m_minimo(minimo)
    , m_almacen(almacen ? almacen : &comun::ajustes())
{
    // The default widths go in first and the stored ones replace them, so a column added after the
    // last save still has a width.
    for (const auto &[columna, ancho] : porDefecto)
        m_anchos.insert(columna, ancho);
    // Solo un objeto guardado cuenta; cualquier otra cosa se trata como si no hubiera nada.
    const auto guardado = m_almacen->leerJson(m_clave);
    if (guardado && guardado->isObject()) {
        const QJsonObject o = guardado->toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            if (it->isDouble()) // un ancho guardado a mano tampoco baja del mínimo
                m_anchos.insert(it.key(), std::max(qRound(it->toDouble()), m_minimo));
        m_persistir = true;
    }
}

// A column without a known width adds 0.
int ColumnasAjustables::anchoTotal(const QStringList &columnas) const
{
    int total = 0;
    for (const QString &c : columnas)
        total += m_anchos.value(c);
    return total;
}

void ColumnasAjustables::setAncho(const QString &columna, int ancho)
{
    ancho = std::max(ancho, m_minimo);
    // An unknown column reads as -1 and is therefore stored as new. Leaving here when nothing
    // changes avoids a write and a signal for each mouse movement at the minimum width.
    if (m_anchos.value(columna, -1) == ancho)
        return;
    m_anchos.insert(columna, ancho);
    guardar();
    refrescarTablas();
    emit anchosCambiados();
}

// `x` is in screen coordinates, like the one moverArrastre receives. The override cursor is
// stacked by Qt, so each start needs one terminarArrastre to remove it.
void ColumnasAjustables::iniciarArrastre(const QString &columna, int x)
{
    m_persistir = true;
    m_columnaArrastre = columna;
    m_xInicio = x;
    m_anchoInicio = m_anchos.value(columna);
    QGuiApplication::setOverrideCursor(Qt::SplitHCursor);
}

void ColumnasAjustables::moverArrastre(int x)
{
    // Measured from the start of the drag, not from the last step. With a width of 120 and a start
    // at 500, moving to 530 gives 150. Moving to 380 gives 0, which becomes the minimum, and on
    // the way back the border meets the pointer again.
    if (arrastrando())
        setAncho(m_columnaArrastre, m_anchoInicio + (x - m_xInicio));
}

void ColumnasAjustables::terminarArrastre()
{
    // Without a drag in progress there is no cursor to restore; doing it anyway could remove one
    // set by other code.
    if (!arrastrando())
        return;
    m_columnaArrastre.clear();
    QGuiApplication::restoreOverrideCursor();
}

void ColumnasAjustables::guardar()
{
    if (!m_persistir)
        return;
    // Writes the whole set of widths, including those of columns that did not change.
    QJsonObject o;
    for (auto it = m_anchos.begin(); it != m_anchos.end(); ++it)
        o.insert(it.key(), it.value());
    m_almacen->escribirJson(m_clave, o);
}

void ColumnasAjustables::aplicarA(QTableView *tabla, const QStringList &columnas)
{
    // Read before the change, because setHorizontalHeader discards the old header.
    const bool oculta = tabla->horizontalHeader()->isHidden();
    auto *h = new CabeceraAjustable(tabla->horizontalHeader());
    tabla->setHorizontalHeader(h);
    h->setHidden(oculta);
    // Qt must not stretch or resize the sections by itself; the widths come from m_anchos.
    h->setStretchLastSection(false);
    h->setSectionResizeMode(QHeaderView::Fixed);
    // The minimum is applied in setAncho. Here Qt's own limit is kept at 1 or less so that it does
    // not impose a larger one.
    h->setMinimumSectionSize(std::min(m_minimo, 1));
    // Without tracking, movements would arrive just with a button pressed and the handle would not
    // light up under the pointer.
    h->setMouseTracking(true);
    h->viewport()->setMouseTracking(true);
    h->viewport()->installEventFilter(this);
    tabla->setWordWrap(false);
    m_tablas.append({tabla, columnas});
    refrescarTablas();
}

void ColumnasAjustables::refrescarTablas()
{
    for (const Enlace &e : std::as_const(m_tablas)) {
        if (!e.tabla)
            continue;
        QHeaderView *h = e.tabla->horizontalHeader();
        // Names and sections are matched by position, up to the shorter of the two lists. A table
        // that has no model yet has no sections, so its widths wait for the next refresh.
        for (int i = 0; i < e.columnas.size() && i < h->count(); ++i)
            h->resizeSection(i, m_anchos.value(e.columnas.at(i)));
    }
}

// The handle is the strip of kAnchoAsa pixels inside the right edge of each section. `x` must be
// relative to the header's viewport, and the table must still exist; eventFilter checks that
// before calling.
int ColumnasAjustables::columnaEnAsa(int tabla, int x) const
{
    const Enlace &e = m_tablas.at(tabla);
    QHeaderView *h = e.tabla->horizontalHeader();
    for (int i = 0; i < e.columnas.size() && i < h->count(); ++i) {
        const int derecha = h->sectionViewportPosition(i) + h->sectionSize(i);
        if (x >= derecha - kAnchoAsa && x < derecha)
            return i;
    }
    return -1;
}

bool ColumnasAjustables::eventFilter(QObject *objeto, QEvent *evento)
{
    const auto tipo = evento->type();
    // When the pointer leaves, the highlighted handle is turned off, and the event continues on
    // its way.
    if (tipo == QEvent::Leave) {
        if (auto *cab
            = dynamic_cast<CabeceraAjustable *>(static_cast<QWidget *>(objeto)->parentWidget()))
            cab->setAsaActiva(-1);
        return false;
    }
    if (tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseMove
        && tipo != QEvent::MouseButtonRelease)
        return false;
    int indice = -1;
    for (int i = 0; i < m_tablas.size(); ++i)
        if (m_tablas.at(i).tabla && m_tablas.at(i).tabla->horizontalHeader()->viewport() == objeto)
            indice = i;
    if (indice < 0)
        return false;
    auto *raton = static_cast<QMouseEvent *>(evento);
    auto *vista = static_cast<QWidget *>(objeto);
    const int x = qRound(raton->position().x());
    // The drag uses the screen position, which does not depend on how far the table is scrolled.
    const int xGlobal = qRound(raton->globalPosition().x());

    if (tipo == QEvent::MouseButtonPress && raton->button() == Qt::LeftButton) {
        const int col = columnaEnAsa(indice, x);
        // Away from a handle the press goes on to the header, which treats it as a normal click.
        // On a handle it is consumed, so that dragging does not also click the column.
        if (col < 0)
            return false;
        iniciarArrastre(m_tablas.at(indice).columnas.at(col), xGlobal);
        return true;
    }
    if (tipo == QEvent::MouseMove) {
        if (arrastrando()) {
            moverArrastre(xGlobal);
            return true;
        }
        const int asa = columnaEnAsa(indice, x);
        if (asa >= 0)
            vista->setCursor(Qt::SplitHCursor);
        else
            vista->unsetCursor();
        if (auto *cab = dynamic_cast<CabeceraAjustable *>(vista->parentWidget()))
            cab->setAsaActiva(asa);
        return false;
    }
    if (tipo == QEvent::MouseButtonRelease && arrastrando()) {
        terminarArrastre();
        return true;
    }
    return false;
}

ColumnasAjustables *columnasAjustables(const QString &clave,
                                       const QList<QPair<QString, int>> &porDefecto, int minimo,
                                       QObject *parent, comun::AlmacenAjustes *almacen)
{
    // The caller receives an object owned by `parent`; with a null parent, the caller must delete
    // it. A null `almacen` means the application's general settings.
    return new ColumnasAjustables(clave, porDefecto, minimo, parent, almacen);
}

} // namespace zarvo::ui
