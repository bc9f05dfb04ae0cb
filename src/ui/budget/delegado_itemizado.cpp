/*
 * Paints the cells of the budget grid, creates their editors and answers tooltips and the Enter
 * key. All it knows about a line comes from the model's roles, starting with the line type, which
 * decides background, indent and available buttons. Editors write to the model on every change
 * instead of on closing, and `setEditorData` brings them back in line when the document changes
 * elsewhere. The buttons and the chevron are only drawn, not widgets, so painting and hit testing
 * must use the same geometry.
 */
#include "ui/budget/delegado_itemizado.h"

#include "core/budget/presupuesto.h"
#include "ui/budget/modelo_itemizado.h"
#include "ui/theme/iconos.h"
#include "ui/theme/tema.h"
#include "ui/widgets/campo_numero.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QToolTip>

using zarvo::budget::TipoLinea;

namespace zarvo::ui {

namespace {

using M = ModeloItemizado;

// Blends from `a` to `b`: `t` = 0 gives `a` and 1 gives `b`, so the 0.22 used for search matches
// keeps 78 % of the surface colour.
QColor mezclar(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t,
                            a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

// Left indent in pixels for the description, shared by the painted text and its editor so the text
// keeps its level while being edited.
int sangria(TipoLinea t)
{
    return t == TipoLinea::Titulo ? 10 : t == TipoLinea::Subtitulo ? 18 : 26;
}

const QColor kOroNota(0xC9, 0xA2, 0x27);

} // namespace

// Maps a horizontal offset inside the button column to a button by integer division: with 30 px
// sides, offset 65 gives 2, which is duplicate. Offsets past the fourth button give none.
DelegadoItemizado::BotonFila DelegadoItemizado::botonEn(int x, bool esPartida)
{
    // Cuatro botones de 30 × 30 en la columna; en encabezados no hay APU.
    const int k = x / kLadoBoton;
    switch (k) {
    case 0:
        return esPartida ? BotonFila::Apu : BotonFila::Ninguno;
    case 1:
        return BotonFila::Observacion;
    case 2:
        return BotonFila::Duplicar;
    case 3:
        return BotonFila::Eliminar;
    default:
        return BotonFila::Ninguno;
    }
}

// The strip starts 4 px inside the cell and ends at `kAnchoChevron`; painting and tooltips both
// take it from here.
QRect DelegadoItemizado::rectChevron(const QRect &celda)
{
    return QRect(celda.left() + 4, celda.top(), kAnchoChevron - 4, celda.height());
}

void DelegadoItemizado::paint(QPainter *p, const QStyleOptionViewItem &op,
                              const QModelIndex &i) const
{
    const ColoresTema &c = coloresActuales();
    const auto tipo = TipoLinea(i.data(M::RolTipo).toInt());
    const int col = i.column();
    const QRect r = op.rect;

    // Fondo de la fila.
    QColor fondo = c.superficie;
    if (tipo == TipoLinea::Titulo)
        fondo = c.acentoSuave;
    else if (tipo == TipoLinea::Subtitulo)
        fondo = c.superficie2;
    else if (i.data(M::RolCebra).toBool())
        fondo = c.cebra;
    // Comes last on purpose: a search match replaces the heading and zebra colours alike.
    if (i.data(M::RolCoincide).toBool())
        fondo = mezclar(c.superficie, QColor(0xC9, 0xA2, 0x27), 0.22);
    p->fillRect(r, fondo);
    p->setPen(c.linea);
    p->drawLine(r.bottomLeft(), r.bottomRight());

    // A marked line gets a 3 px bar at its left edge, drawn after the background so that the fill
    // does not cover it.
    if (col == M::ColCodigo && i.data(M::RolMarcada).toBool())
        p->fillRect(QRect(r.left(), r.top(), 3, r.height()), c.acento);

    QFont fuente = op.font;
    QRect texto = r.adjusted(6, 0, -6, 0);
    QColor colorTexto = c.texto;
    QString valor = i.data(Qt::DisplayRole).toString();

    if (col == M::ColBotones) {
        const bool partida = tipo == TipoLinea::Partida;
        const QString obs = i.data(M::RolObservacion).toString();
        // The array order must match the numbering in `botonEn`. A button that is not visible
        // leaves its slot empty instead of shifting the rest, so the positions stay true for
        // headings.
        const struct
        {
            const char *icono;
            QColor color;
            bool visible;
        } botones[] = {{"calculadora", c.textoSuave, partida},
                       {"nota", obs.isEmpty() ? c.textoSuave : kOroNota, true},
                       {"copiar", c.textoSuave, true},
                       {"basura", QColor(0xc2, 0x41, 0x2f), true}};
        // The device's pixel ratio is passed on so that icons are rendered for the screen's scale;
        // without a device it counts as 1.
        const qreal escala = p->device() ? p->device()->devicePixelRatioF() : 1.0;
        for (int k = 0; k < 4; ++k) {
            if (!botones[k].visible)
                continue;
            // Centres a 14 px icon in its square: with 30 px sides the margin is 8, so the second
            // icon starts 38 px from the cell's left edge.
            const QPoint pos(r.left() + k * kLadoBoton + (kLadoBoton - 14) / 2, r.center().y() - 7);
            p->drawPixmap(pos, pixmapIcono(QString::fromLatin1(botones[k].icono), botones[k].color,
                                           14, escala));
        }
        return;
    }

    if (col == M::ColCodigo) {
        if (tipo != TipoLinea::Partida) {
            const bool contraido = i.data(M::RolContraido).toBool();
            const QRect ch = rectChevron(r);
            const qreal escala = p->device() ? p->device()->devicePixelRatioF() : 1.0;
            p->drawPixmap(QPoint(ch.left(), ch.center().y() - 6),
                          pixmapIcono(contraido ? QStringLiteral("chevron-derecha")
                                                : QStringLiteral("chevron-abajo"),
                                      c.textoSuave, 12, escala));
            // Headings move their code to the right of the chevron; other lines keep the 6 px
            // margin.
            texto.setLeft(r.left() + kAnchoChevron + 2);
        }
        if (i.data(M::RolCodigoManual).toBool()) {
            colorTexto = c.acento;
            fuente.setWeight(QFont::DemiBold);
        } else {
            colorTexto = c.textoSuave;
        }
    } else if (col == M::ColDescripcion) {
        texto.setLeft(r.left() + sangria(tipo));
        if (tipo != TipoLinea::Partida)
            fuente.setWeight(QFont::DemiBold);
        // An empty description shows a faded hint that is only painted; the model's value stays
        // empty.
        if (valor.isEmpty()) {
            valor = tipo == TipoLinea::Partida ? QStringLiteral("Descripción de la partida")
                                               : QStringLiteral("Texto del título");
            colorTexto = c.textoSuave;
            colorTexto.setAlphaF(0.6);
        }
    } else if (col == M::ColUnidad && tipo == TipoLinea::Partida && valor.isEmpty()) {
        valor = QStringLiteral("un");
        colorTexto = c.textoSuave;
        colorTexto.setAlphaF(0.6);
    } else if (col == M::ColTotal && tipo != TipoLinea::Partida) {
        fuente.setWeight(QFont::DemiBold);
    } else if (col == M::ColPrecio && !i.data(M::RolEditable).toBool()) {
        colorTexto = c.textoSuave;
    }

    p->setFont(fuente);
    p->setPen(colorTexto);
    const int alineacion = i.data(Qt::TextAlignmentRole).toInt();
    // The text is measured with the final font, after any bold weight was set, so the cut falls
    // where the drawn text really ends.
    p->drawText(texto, alineacion,
                QFontMetrics(fuente).elidedText(valor, Qt::ElideRight, texto.width()));
}

// Gives quantity and price a numeric field with a minimum of 0, and the other columns a plain line
// edit. Both write straight to the model through the connections made here.
QWidget *DelegadoItemizado::createEditor(QWidget *padre, const QStyleOptionViewItem &,
                                         const QModelIndex &i) const
{
    const int col = i.column();
    const auto tipo = TipoLinea(i.data(M::RolTipo).toInt());
    // The index only hands out a const model, but the editor's connections must call `setData`.
    auto *modelo = const_cast<QAbstractItemModel *>(i.model());
    // A persistent index follows its row when lines are inserted or moved and turns invalid if the
    // line is removed, which the lambdas check before writing.
    const QPersistentModelIndex indice(i);
    if (col == M::ColCantidad || col == M::ColPrecio) {
        auto *campo = new CampoNumero(padre);
        campo->setMinimo(0.0);
        campo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        campo->setColumna(M::clave(M::Columna(col)));
        campo->setFrame(false);
        // Cada edición aceptada es un cambio del documento.
        connect(campo, &CampoNumero::valorCambiado, campo, [modelo, indice](double v) {
            if (indice.isValid())
                modelo->setData(indice, v, Qt::EditRole);
        });
        campo->installEventFilter(const_cast<DelegadoItemizado *>(this));
        return campo;
    }
    auto *linea = new QLineEdit(padre);
    linea->setFrame(false);
    if (col == M::ColDescripcion) {
        linea->setPlaceholderText(tipo == TipoLinea::Partida
                                      ? QStringLiteral("Descripción de la partida")
                                      : QStringLiteral("Texto del título"));
        // Gives margins of 4, 12 and 20 px for title, subtitle and item.
        linea->setTextMargins(sangria(tipo) - 6, 0, 0, 0);
        if (tipo != TipoLinea::Partida) {
            QFont f = linea->font();
            f.setWeight(QFont::DemiBold);
            linea->setFont(f);
            // Suggestions are offered only for headings, and both the function and the completer
            // it returns may be null.
            if (m_completador)
                if (QCompleter *comp = m_completador(linea, int(tipo)))
                    linea->setCompleter(comp);
        }
    } else if (col == M::ColUnidad) {
        linea->setPlaceholderText(QStringLiteral("un"));
    }
    // `textEdited` fires for typing but not for `setText`, so refreshing the editor from the model
    // does not write back into it.
    connect(linea, &QLineEdit::textEdited, linea, [modelo, indice](const QString &t) {
        if (indice.isValid())
            modelo->setData(indice, t, Qt::EditRole);
    });
    // Accepting a suggestion fills the line by code, without `textEdited`, so it needs its own
    // connection to reach the model.
    if (QCompleter *comp = linea->completer())
        connect(comp, qOverload<const QString &>(&QCompleter::activated), linea,
                [modelo, indice](const QString &t) {
                    if (indice.isValid())
                        modelo->setData(indice, t, Qt::EditRole);
                });
    linea->installEventFilter(const_cast<DelegadoItemizado *>(this));
    return linea;
}

void DelegadoItemizado::setEditorData(QWidget *editor, const QModelIndex &i) const
{
    // El editor refleja siempre el documento: al escribir, el modelo ya devuelve lo mismo y
    // nada se toca; tras deshacer o un cambio externo, el texto se pone al día.
    if (auto *campo = qobject_cast<CampoNumero *>(editor)) {
        // Numbers are read from their own role as a double, not from the display text.
        campo->sincronizar(i.data(M::RolValorNumero).toDouble());
        return;
    }
    if (auto *linea = qobject_cast<QLineEdit *>(editor)) {
        const QString valor = i.data(Qt::EditRole).toString();
        // Setting the same text again would send the cursor to the end on each keystroke, hence
        // the comparison.
        if (linea->text() != valor)
            linea->setText(valor);
    }
}

// The override must exist even though it is empty: the base class would write the editor's value
// again when the view commits.
void DelegadoItemizado::setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const
{
    // Los cambios ya se aplicaron tecla a tecla.
}

// The 1 px inset leaves the row's bottom line in sight, and for headings the code editor starts
// after the chevron so it stays uncovered.
void DelegadoItemizado::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &op,
                                             const QModelIndex &i) const
{
    QRect r = op.rect.adjusted(1, 1, -1, -1);
    if (i.column() == M::ColCodigo && TipoLinea(i.data(M::RolTipo).toInt()) != TipoLinea::Partida)
        r.setLeft(op.rect.left() + kAnchoChevron);
    editor->setGeometry(r);
}

// Chooses the help text for a point of the cell. `pos` and `celda` must be in the same
// coordinates, since the button is found from their difference. Buttons and chevron have their own
// texts; anything else falls back to the model's tooltip.
QString DelegadoItemizado::ayudaEn(const QModelIndex &i, const QRect &celda, const QPoint &pos)
{
    const auto tipo = TipoLinea(i.data(M::RolTipo).toInt());
    if (i.column() == M::ColBotones) {
        // The type matters because the first slot has no button on headings and therefore gives no
        // text.
        switch (botonEn(pos.x() - celda.left(), tipo == TipoLinea::Partida)) {
        case BotonFila::Apu:
            return QStringLiteral("Análisis de precio (APU)");
        case BotonFila::Observacion: {
            const QString obs = i.data(M::RolObservacion).toString();
            return obs.isEmpty() ? QStringLiteral("Observación") : u"Obs: " + obs;
        }
        case BotonFila::Duplicar:
            return QStringLiteral("Duplicar línea");
        case BotonFila::Eliminar:
            return QStringLiteral("Eliminar");
        case BotonFila::Ninguno:
            return {};
        }
    }
    if (i.column() == M::ColCodigo && tipo != TipoLinea::Partida
        && rectChevron(celda).contains(pos))
        return i.data(M::RolContraido).toBool() ? QStringLiteral("Expandir")
                                                : QStringLiteral("Contraer");
    return i.data(Qt::ToolTipRole).toString();
}

bool DelegadoItemizado::helpEvent(QHelpEvent *e, QAbstractItemView *vista,
                                  const QStyleOptionViewItem &op, const QModelIndex &i)
{
    if (e->type() != QEvent::ToolTip || !i.isValid())
        return QStyledItemDelegate::helpEvent(e, vista, op, i);
    const QString texto = ayudaEn(i, op.rect, e->pos());
    // An empty text hides the tooltip at once, so the one from a neighbouring button does not
    // linger.
    if (texto.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(e->globalPos(), texto, vista->viewport(), op.rect);
    return true;
}

// Turns Enter into a request to move the edition one line down, or up with Shift. The signal
// carries the starting cell and the step, and its receiver decides where to go. Other keys and
// events keep the standard delegate behaviour.
bool DelegadoItemizado::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            auto *editor = qobject_cast<QWidget *>(objeto);
            // An item view places its editors inside its viewport, so the view is the editor's
            // grandparent; if that chain does not hold, Enter is handled by the base class.
            auto *vista
                = editor ? qobject_cast<QAbstractItemView *>(
                      editor->parentWidget() ? editor->parentWidget()->parentWidget() : nullptr)
                         : nullptr;
            if (vista) {
                // The editor's geometry is in viewport coordinates, the ones `indexAt` expects, so
                // its centre identifies the cell being edited.
                const QModelIndex desde = vista->indexAt(editor->geometry().center());
                // While the suggestion list is open, Enter belongs to it and must not move to
                // another line.
                if (QLineEdit *l = qobject_cast<QLineEdit *>(editor);
                    l && l->completer() && l->completer()->popup()->isVisible())
                    return QStyledItemDelegate::eventFilter(objeto, evento);
                emit moverEdicion(desde, (k->modifiers() & Qt::ShiftModifier) ? -1 : 1);
                // Consuming the key keeps the base class from committing and closing the editor on
                // its own.
                return true;
            }
        }
    }
    return QStyledItemDelegate::eventFilter(objeto, evento);
}

} // namespace zarvo::ui
