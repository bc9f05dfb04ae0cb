/*
 * Shows the element table as a form whose cells look like input fields even when no editor is
 * open. The delegate paints the idle cells and creates editors that write to the model on each
 * user change. The model emits the edit, its owner adopts it, and the resulting dataChanged brings
 * the view back to setEditorData(), which must leave matching editors alone. TablaElementos sets
 * column widths, opens editors as the current cell moves, routes clicks, and resizes itself to fit
 * its rows.
 */
#include "ui/quantities/tabla_elementos.h"

#include "core/quantities/columnas_cubicacion.h"
#include "ui/quantities/modelo_elementos.h"
#include "ui/theme/iconos.h"
#include "ui/theme/tema.h"
#include "ui/widgets/campo_numero.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {

using Tipo = ModeloElementos::TipoCelda;

// The static cast requires indexes that come straight from a ModeloElementos; a proxy model
// between it and the view would break it.
Tipo tipoDe(const QModelIndex &i)
{
    return static_cast<const ModeloElementos *>(i.model())->tipoCelda(i.column());
}

// Pinta las celdas como campos y crea el editor de cada tipo. Los editores escriben en el
// modelo en cada cambio, no al cerrarse.
class DelegadoElementos : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *p, const QStyleOptionViewItem &op, const QModelIndex &i) const override
    {
        const ColoresTema &c = coloresActuales();
        const Tipo tipo = tipoDe(i);
        p->save();
        if (tipo == Tipo::Borrar) {
            const qreal escala = p->device() ? p->device()->devicePixelRatioF() : 1.0;
            // The icon is rendered again only when the theme colour or the screen's pixel ratio
            // changes. The cache members are mutable because paint() is const.
            if (m_color != c.textoSuave || m_escala != escala || m_basura.isNull()) {
                m_basura = pixmapIcono(u"basura"_s, c.textoSuave, 16, escala);
                m_color = c.textoSuave;
                m_escala = escala;
            }
            // For a 32 px wide cell spanning 0 to 31, QRect::center() gives 15, so the icon covers
            // 8 to 23 and leaves 8 px on each side.
            p->drawPixmap(QRect(op.rect.center() - QPoint(7, 7), QSize(16, 16)), m_basura);
            p->restore();
            return;
        }
        QString texto = i.data().toString();
        QColor color = c.texto;
        // Must match the inset in updateEditorGeometry(), so that an opened editor lies exactly
        // over the painted box.
        QRect r = op.rect.adjusted(2, 3, -2, -3);
        if (tipo != Tipo::Parcial) {
            // El mismo aspecto que un campo de texto de la hoja de estilo.
            p->setRenderHint(QPainter::Antialiasing);
            p->setPen(QPen(c.linea, 1));
            p->setBrush(c.superficie);
            // The half-pixel inset centres the 1 px pen on whole pixels, so antialiasing does not
            // smear the straight edges over two.
            p->drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
            if (tipo == Tipo::Descripcion && texto.isEmpty()) {
                texto = u"Descripción"_s;
                color = c.textoSuave;
            }
        }
        // Diameter cells reserve 18 px on the right for the arrow. Its centre is at r.right() + 10
        // and it spans 3.5 px to each side, from 6.5 to 13.5, so elided text never runs into it.
        r.adjust(8, 0, tipo == Tipo::Diametro ? -18 : -8, 0);
        p->setPen(color);
        p->setFont(op.font);
        const int alineacion = i.data(Qt::TextAlignmentRole).toInt();
        p->drawText(r, alineacion, op.fontMetrics.elidedText(texto, Qt::ElideRight, r.width()));
        if (tipo == Tipo::Diametro) {
            // Marca de lista desplegable.
            const QPointF m(r.right() + 10, op.rect.center().y());
            p->setPen(QPen(c.textoSuave, 1.2));
            p->drawLine(m + QPointF(-3.5, -1.5), m + QPointF(0, 2));
            p->drawLine(m + QPointF(0, 2), m + QPointF(3.5, -1.5));
        }
        p->restore();
    }

    QWidget *createEditor(QWidget *padre, const QStyleOptionViewItem &,
                          const QModelIndex &i) const override
    {
        // QModelIndex hands out its model as const, but the editors have to call setData() on it.
        auto *modelo = const_cast<QAbstractItemModel *>(i.model());
        // An editor can outlast its row for a while. A persistent index follows row moves and
        // turns invalid when the row goes away, which the handlers below check before writing.
        const QPersistentModelIndex indice(i);
        QWidget *editor = nullptr;
        switch (tipoDe(i)) {
        case Tipo::Descripcion: {
            auto *linea = new QLineEdit(padre);
            linea->setPlaceholderText(u"Descripción"_s);
            // textEdited fires for user input only, not for setText(), so refreshing the editor
            // from the model does not write back to the model.
            connect(linea, &QLineEdit::textEdited, linea, [modelo, indice](const QString &t) {
                if (indice.isValid())
                    modelo->setData(indice, t);
            });
            editor = linea;
            break;
        }
        case Tipo::Numero: {
            auto *campo = new CampoNumero(padre);
            campo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            connect(campo, &CampoNumero::valorCambiado, campo, [modelo, indice](double v) {
                if (indice.isValid())
                    modelo->setData(indice, v);
            });
            editor = campo;
            break;
        }
        case Tipo::Diametro: {
            auto *sel = new QComboBox(padre);
            for (double d : quantities::diametrosBarra())
                sel->addItem(QString::number(d), d);
            // Like textEdited, activated is emitted only when the user picks an entry, so
            // setCurrentIndex() in setEditorData() causes no edit.
            connect(sel, &QComboBox::activated, sel, [modelo, indice, sel](int k) {
                if (indice.isValid())
                    modelo->setData(indice, sel->itemData(k));
            });
            editor = sel;
            break;
        }
        case Tipo::Parcial:
        case Tipo::Borrar:
            return nullptr;
        }
        // The column number is shifted so that inputs count from 0: row 0, column 1 is campo_0_0,
        // and the description of that row is campo_0_-1.
        editor->setObjectName(u"campo_%1_%2"_s.arg(i.row()).arg(i.column() - 1));
        return editor;
    }

    void setEditorData(QWidget *editor, const QModelIndex &i) const override
    {
        // El editor muestra lo que se escribe: solo se pone al día si el documento dice otra
        // cosa (un "0," a medio escribir sigue siendo 0 y no se toca).
        if (auto *campo = qobject_cast<CampoNumero *>(editor)) {
            campo->sincronizar(i.data(ModeloElementos::RolValor).toDouble());
        } else if (auto *sel = qobject_cast<QComboBox *>(editor)) {
            const QVariant v = i.data(ModeloElementos::RolValor);
            // A missing diameter, or one that is not in the list, gives -1 and leaves the combo
            // box without a choice.
            const int k = v.isValid() ? sel->findData(v.toDouble()) : -1;
            if (sel->currentIndex() != k)
                sel->setCurrentIndex(k);
        } else if (auto *linea = qobject_cast<QLineEdit *>(editor)) {
            const QString t = i.data(Qt::EditRole).toString();
            // Setting even identical text would move the cursor to the end, and this runs after
            // each keystroke.
            if (linea->text() != t)
                linea->setText(t);
        }
    }

    // The base implementation would write the editor's value to the model once more when the
    // editor commits or closes.
    void setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const override
    {
        // Cada cambio ya se escribió al ocurrir.
    }

    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &op,
                              const QModelIndex &) const override
    {
        editor->setGeometry(op.rect.adjusted(2, 3, -2, -3));
    }

private:
    mutable QPixmap m_basura;
    mutable QColor m_color;
    mutable qreal m_escala = 0;
};

} // namespace

TablaElementos::TablaElementos(ModeloElementos *modelo, QWidget *parent)
    : QTableView(parent)
    , m_modelo(modelo)
{
    setObjectName(u"tablaElementos"_s);
    setModel(modelo);
    setItemDelegate(new DelegadoElementos(this));
    // CurrentChanged opens an editor as soon as a cell becomes current, so moving with Tab goes
    // from field to field without an extra key.
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked
                    | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setSelectionMode(QAbstractItemView::NoSelection);
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Alto fijo y sin pedir más: si no, la tarjeta que la contiene crece y la deja al medio.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Fondo transparente: la tabla va sobre la tarjeta.
    setStyleSheet(u"QTableView { background: transparent; border: none; }"_s);
    viewport()->setAutoFillBackground(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kAltoFila);
    auto *h = horizontalHeader();
    h->setSectionResizeMode(QHeaderView::Fixed);
    // This must follow the call for all sections, which would overwrite it, and setModel(),
    // because a single section's mode can be set only once the section exists.
    h->setSectionResizeMode(0, QHeaderView::Stretch);
    h->setHighlightSections(false);
    h->setSectionsClickable(false);
    QFont fh = h->font();
    fh.setPixelSize(11);
    fh.setWeight(QFont::DemiBold);
    h->setFont(fh);
    // Covers the input columns only. The extra 4 px are the 2 px inset that the delegate leaves on
    // each side, so the field itself is 92 px wide.
    for (int k = 1; k < modelo->columnaParcial(); ++k)
        setColumnWidth(k, 92 + 4);
    setColumnWidth(modelo->columnaParcial(), 90);
    setColumnWidth(modelo->columnaBorrar(), 28 + 4);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        if (!i.isValid())
            return;
        const Tipo tipo = m_modelo->tipoCelda(i.column());
        if (tipo == Tipo::Borrar)
            m_modelo->borrarFila(i.row());
        else if (tipo == Tipo::Diametro)
            if (auto *sel = qobject_cast<QComboBox *>(indexWidget(i)))
                sel->showPopup();
    });
    // The model resets whenever the number of rows changes, so this signal is enough to keep the
    // height right.
    connect(modelo, &QAbstractItemModel::modelReset, this, &TablaElementos::ajustarAlto);
    ajustarAlto();
}

// Returns the focused editor, or nullptr when the cell does not exist or its type has no editor,
// as with the partial and delete columns.
QWidget *TablaElementos::editar(int fila, int columna)
{
    const QModelIndex i = m_modelo->index(fila, columna);
    if (!i.isValid())
        return nullptr;
    setFocus();
    setCurrentIndex(i); // con el foco en la tabla, elegir la celda ya abre su editor
    // Nothing opens by itself if the cell was already current or the table could not take the
    // focus, so the editor is then requested explicitly.
    if (!indexWidget(i))
        edit(i);
    QWidget *editor = indexWidget(i);
    if (editor)
        editor->setFocus();
    return editor;
}

void TablaElementos::ajustarAlto()
{
    // Toda la tabla a la vista: quien se desplaza es el detalle.
    setFixedHeight(horizontalHeader()->sizeHint().height() + kAltoFila * m_modelo->rowCount()
                   + 2 * frameWidth());
}

} // namespace zarvo::ui
