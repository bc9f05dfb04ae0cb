/*
 * Paints the library entries as rows with button-like areas and turns clicks on them into signals
 * carrying the row number. The model holds the entries and their modified flags, the delegate
 * reads them directly to paint, and rectZona and zonaEn read them again to decide what lies under
 * the mouse. Painting and hit testing both depend on geometria(), so a button is moved there and
 * nowhere else. The list changes no entry itself: whoever receives the signals acts and then calls
 * fijarPartidas again.
 */
#include "ui/apu/lista_biblioteca.h"

#include "core/comun/formato.h"
#include "ui/apu/iconos_apu.h"
#include "ui/theme/iconos.h"
#include "ui/theme/tema.h"

#include <QAbstractListModel>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {

constexpr int kMargenIzq = 8;
constexpr int kMargenDer = 6;
constexpr int kEspacio = 6;
constexpr int kBoton = 26;
constexpr int kAnchoPrecio = 96;
constexpr int kAnchoUnidad = 48;

// Geometría de una fila, de derecha a izquierda; la comparten el pintado y los clics.
struct Geometria
{
    QRect icono, nombre, unidad, precio, editar, quitar;
};

// x is the right edge of the next piece, and the +1 is there because QRect::right() is left +
// width - 1. For a row 600 px wide starting at 0, quitar spans 568 to 593, editar 541 to 566,
// precio 440 to 535 and unidad 387 to 434; the name gets what is left, 30 to 380.
Geometria geometria(const QRect &r)
{
    Geometria g;
    const int cy = r.center().y();
    int x = r.right() - kMargenDer;
    g.quitar = QRect(x - kBoton + 1, cy - kBoton / 2, kBoton, kBoton);
    x = g.quitar.left() - 2;
    g.editar = QRect(x - kBoton + 1, cy - kBoton / 2, kBoton, kBoton);
    x = g.editar.left() - kEspacio;
    g.precio = QRect(x - kAnchoPrecio + 1, r.top(), kAnchoPrecio, r.height());
    x = g.precio.left() - kEspacio;
    g.unidad = QRect(x - kAnchoUnidad + 1, r.top(), kAnchoUnidad, r.height());
    g.icono = QRect(r.left() + kMargenIzq, cy - 8, 16, 16);
    const int inicio = g.icono.right() + 1 + kEspacio;
    // In a very narrow row the subtraction goes negative, so the name width stops at 0.
    g.nombre = QRect(inicio, r.top(), std::max(0, g.unidad.left() - kEspacio - inicio), r.height());
    return g;
}

} // namespace

class ListaBiblioteca::Modelo : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &padre = {}) const override
    {
        // The list is flat: a valid parent is an entry, and entries have no children.
        return padre.isValid() ? 0 : int(m_partidas.size());
    }
    QVariant data(const QModelIndex &i, int rol) const override
    {
        if (!i.isValid() || i.row() >= m_partidas.size())
            return {};
        // The delegate does not go through data(); these roles serve the view's text lookups and
        // accessibility tools.
        if (rol == Qt::DisplayRole || rol == Qt::AccessibleTextRole)
            return m_partidas.at(i.row()).nombre;
        return {};
    }
    // Both lists change inside one reset, so the view never sees new entries with old flags. Flags
    // are matched by position and may be fewer than the entries, or none.
    void fijar(const QList<apu::PartidaModelo> &partidas, const QList<bool> &modificadas)
    {
        beginResetModel();
        m_partidas = partidas;
        m_modificadas = modificadas;
        endResetModel();
    }
    bool modificada(int fila) const
    {
        // A row beyond the end of the flags counts as unmodified. The user's own entries never
        // count as modified, which keeps Quitar and Restablecer from claiming the same spot.
        return fila >= 0 && fila < m_modificadas.size() && m_modificadas.at(fila)
               && !m_partidas.at(fila).user;
    }

    QList<apu::PartidaModelo> m_partidas;
    QList<bool> m_modificadas;
};

class ListaBiblioteca::Delegado : public QStyledItemDelegate
{
public:
    Delegado(const Modelo *modelo, QObject *padre)
        : QStyledItemDelegate(padre)
        , m_modelo(modelo)
    {}

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        // The view gives rows its own width, so only the height matters. It has to be the same for
        // all rows, because setUniformItemSizes lets the view measure one and reuse the result.
        return {0, kAltoFila};
    }

    void paint(QPainter *p, const QStyleOptionViewItem &op, const QModelIndex &i) const override
    {
        const apu::PartidaModelo &pm = m_modelo->m_partidas.at(i.row());
        const ColoresTema &c = coloresActuales();
        const Geometria g = geometria(op.rect);
        // Icons are requested at the pixel ratio of the device being painted, to stay sharp on
        // dense screens.
        const qreal escala = p->device() ? p->device()->devicePixelRatioF() : 1.0;
        p->save();
        if (op.state & QStyle::State_MouseOver)
            p->fillRect(op.rect, c.superficie2);
        p->setPen(c.linea);
        p->drawLine(op.rect.bottomLeft(), op.rect.bottomRight());
        p->drawPixmap(g.icono.topLeft(), pixmapIcono(u"libro"_s, c.acento, 16, escala));

        // Marcas "nueva" y "APU" a la derecha del nombre; el nombre se corta con "…".
        QFont chica = op.font;
        chica.setPixelSize(10);
        chica.setWeight(QFont::DemiBold);
        const QFontMetrics fmChica(chica);
        struct Marca
        {
            QString texto;
            QColor color;
        };
        QList<Marca> marcas;
        if (pm.user)
            marcas.append({u"nueva"_s, c.positivo});
        if (apu::tieneApu(pm.apu))
            marcas.append({u"APU"_s, c.acento});
        int derecha = g.nombre.right();
        QList<QRect> rects;
        // Marks are placed from the last to the first, moving left, and prepend keeps rects[k]
        // paired with marcas[k]. With the name ending at 380, an APU mark 34 px wide takes 347 to
        // 380 and a nueva mark 42 px wide takes 301 to 342, so the name must end at 296.
        for (qsizetype k = marcas.size() - 1; k >= 0; --k) {
            const int ancho = fmChica.horizontalAdvance(marcas.at(k).texto) + 12;
            rects.prepend(QRect(derecha - ancho + 1, op.rect.center().y() - 9, ancho, 18));
            derecha -= ancho + 4;
        }
        QRect nombre = g.nombre;
        nombre.setRight(derecha);
        p->setFont(op.font);
        p->setPen(c.texto);
        p->drawText(nombre, Qt::AlignLeft | Qt::AlignVCenter,
                    op.fontMetrics.elidedText(pm.nombre, Qt::ElideRight, nombre.width()));
        p->setRenderHint(QPainter::Antialiasing);
        p->setFont(chica);
        for (qsizetype k = 0; k < marcas.size(); ++k) {
            p->setPen(marcas.at(k).color);
            p->setBrush(Qt::NoBrush);
            // The half pixel inset centres the 1 px outline on whole pixels; with antialiasing it
            // would otherwise blur over two.
            p->drawRoundedRect(QRectF(rects.at(k)).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
            p->drawText(rects.at(k), Qt::AlignCenter, marcas.at(k).texto);
        }
        p->setRenderHint(QPainter::Antialiasing, false);

        p->setFont(op.font);
        p->setPen(c.textoSuave);
        p->drawText(g.unidad, Qt::AlignLeft | Qt::AlignVCenter,
                    op.fontMetrics.elidedText(pm.unidad, Qt::ElideRight, g.unidad.width()));
        QFont negrita = op.font;
        negrita.setWeight(QFont::DemiBold);
        p->setFont(negrita);
        p->setPen(c.texto);
        p->drawText(g.precio, Qt::AlignRight | Qt::AlignVCenter, comun::formatearMonto(pm.precio));

        auto boton = [&](const QRect &r, const QString &icono, const QColor &color) {
            p->drawPixmap(r.center() - QPoint(7, 7), pixmapIcono(icono, color, 14, escala));
        };
        // The last slot shows a bin, a restore icon or nothing. These conditions must stay equal
        // to those in rectZona, or a visible icon would not respond.
        boton(g.editar, u"lapiz"_s, c.textoSuave);
        if (pm.user)
            boton(g.quitar, u"basura"_s, c.negativo);
        else if (m_modelo->modificada(i.row()))
            boton(g.quitar, u"restablecer"_s, c.textoSuave);
        p->restore();
    }

private:
    // Not owned: the list is the parent of both the model and this delegate.
    const Modelo *m_modelo;
};

ListaBiblioteca::ListaBiblioteca(QWidget *parent)
    : QListView(parent)
    , m_modelo(new Modelo(this))
{
    iconoApu(u"libro"_s, {}); // registra los íconos del módulo antes de pintar
    setModel(m_modelo);
    setItemDelegate(new Delegado(m_modelo, this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setMouseTracking(true);
    viewport()->setCursor(Qt::PointingHandCursor);
}

void ListaBiblioteca::fijarPartidas(const QList<apu::PartidaModelo> &partidas,
                                    const QList<bool> &modificadas)
{
    m_modelo->fijar(partidas, modificadas);
}

const QList<apu::PartidaModelo> &ListaBiblioteca::partidas() const
{
    // This is the model's own list, not a copy; the next fijarPartidas replaces its contents.
    return m_modelo->m_partidas;
}

QRect ListaBiblioteca::rectZona(int fila, Zona zona) const
{
    const QRect r = visualRect(m_modelo->index(fila));
    // A row that does not exist has no valid rectangle, so any zone of it comes back empty.
    if (!r.isValid())
        return {};
    const Geometria g = geometria(r);
    switch (zona) {
    case Zona::Editar:
        return g.editar;
    // Quitar and Restablecer share one rectangle. A zone the row does not offer is returned empty,
    // and an empty rectangle contains no point, so zonaEn needs no further checks.
    case Zona::Quitar:
        return fila < m_modelo->m_partidas.size() && m_modelo->m_partidas.at(fila).user ? g.quitar
                                                                                        : QRect();
    case Zona::Restablecer:
        return m_modelo->modificada(fila) ? g.quitar : QRect();
    case Zona::Fila:
        return r;
    case Zona::Ninguna:
        break;
    }
    return {};
}

// The buttons are tested before the row because they lie inside it. In an unmodified built-in
// entry the last slot is empty, so a click there counts as Fila and inserts the entry. fila is
// written only when there is a row under pos.
ListaBiblioteca::Zona ListaBiblioteca::zonaEn(const QPoint &pos, int *fila) const
{
    const QModelIndex i = indexAt(pos);
    if (!i.isValid())
        return Zona::Ninguna;
    *fila = i.row();
    if (rectZona(i.row(), Zona::Editar).contains(pos))
        return Zona::Editar;
    if (rectZona(i.row(), Zona::Quitar).contains(pos))
        return Zona::Quitar;
    if (rectZona(i.row(), Zona::Restablecer).contains(pos))
        return Zona::Restablecer;
    return Zona::Fila;
}

void ListaBiblioteca::mouseReleaseEvent(QMouseEvent *e)
{
    QListView::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton)
        return;
    int fila = -1;
    // Quitar rehace la lista: la señal sale cuando el clic ya terminó.
    switch (zonaEn(e->position().toPoint(), &fila)) {
    case Zona::Fila:
        emit insertar(fila);
        break;
    case Zona::Editar:
        emit editar(fila);
        break;
    case Zona::Quitar:
        // fila is captured by value because the local variable is gone when the queued call runs.
        // If the list is destroyed first, Qt drops the call.
        QMetaObject::invokeMethod(
            this, [this, fila] { emit quitar(fila); }, Qt::QueuedConnection);
        break;
    case Zona::Restablecer:
        QMetaObject::invokeMethod(
            this, [this, fila] { emit restablecer(fila); }, Qt::QueuedConnection);
        break;
    case Zona::Ninguna:
        break;
    }
}

bool ListaBiblioteca::viewportEvent(QEvent *e)
{
    // Tooltips depend on the zone and not just on the row, so they are resolved here, and
    // returning true keeps the base view from handling the event too. Outside the rows the text
    // stays empty and an open tooltip is hidden.
    if (e->type() == QEvent::ToolTip) {
        auto *h = static_cast<QHelpEvent *>(e);
        int fila = -1;
        QString texto;
        switch (zonaEn(h->pos(), &fila)) {
        case Zona::Editar:
            texto = u"Editar análisis de precio (APU)"_s;
            break;
        case Zona::Quitar:
            texto = u"Quitar de la biblioteca"_s;
            break;
        case Zona::Restablecer:
            texto = u"Restablecer los valores originales"_s;
            break;
        case Zona::Fila:
            // El nombre completo, que en la fila puede verse cortado.
            texto = m_modelo->m_partidas.at(fila).nombre + u"\nInsertar esta partida"_s;
            break;
        case Zona::Ninguna:
            break;
        }
        if (texto.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(h->globalPos(), texto, viewport());
        return true;
    }
    return QListView::viewportEvent(e);
}

} // namespace zarvo::ui
