/*
 * Feeds the responsibilities table and provides the editors for its cells. setDatos() replaces the
 * processes, assignments and team at once, and data() combines them for each cell. When editing,
 * the delegate fills its editor from the model and returns the chosen value through setData(),
 * which wraps it as a change to a single field and hands it to the callback received in the
 * constructor. The stored data stays untouched until setDatos() is called again.
 */
#include "ui/collab/modelo_responsabilidades.h"

#include "ui/theme/tema.h"

#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {
// The 8 px circle leaves a transparent margin of 1 px on each side of the 10 px pixmap, so its
// smoothed edge is not cut.
QPixmap punto(const QColor &color)
{
    QPixmap p(10, 10);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(color);
    g.drawEllipse(QRectF(1, 1, 8, 8));
    return p;
}

// A value that is not in the list of states is shown as it is, which keeps it visible in the
// table.
QString etiquetaEstado(const QString &valor)
{
    for (const auto &e : collab::estadosTarea())
        if (e.valor == valor)
            return e.etiqueta;
    return valor;
}
} // namespace

// setData() calls the callback without testing it, so it has to be a callable function.
ModeloResponsabilidades::ModeloResponsabilidades(Aplicar aplicar, QObject *parent)
    : QAbstractTableModel(parent)
    , m_aplicar(std::move(aplicar))
{}

// The three lists change inside one model reset, so views never read new processes with old
// assignments. A reset invalidates the existing indexes, and callers must not keep them across
// this call.
void ModeloResponsabilidades::setDatos(const QList<collab::Proceso> &procesos,
                                       const collab::Colab &colab,
                                       const QList<collab::Colega> &equipo)
{
    beginResetModel();
    m_procesos = procesos;
    m_colab = colab;
    m_equipo = equipo;
    endResetModel();
}

// The row is not checked here: it must lie between 0 and rowCount() - 1. The assignment is found
// by the process key, not by position.
collab::Asignacion ModeloResponsabilidades::asignacion(int fila) const
{
    return m_colab.asignacion(m_procesos.at(fila).key);
}

// The table is flat, so a valid parent, which would be a cell, has no rows beneath it.
// columnCount() follows the same rule.
int ModeloResponsabilidades::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_procesos.size());
}

int ModeloResponsabilidades::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Columnas;
}

QVariant ModeloResponsabilidades::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // The order has to match the Columna enum, since the section number is the position in this
    // list. value() returns an empty text for a section out of range.
    static const QStringList t{u"Módulo"_s, u"Proceso"_s, u"Responsable"_s, u"Estado"_s, u"Nota"_s};
    return t.value(section);
}

Qt::ItemFlags ModeloResponsabilidades::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // This relies on the enum order: Responsable, Estado and Nota are 2, 3 and 4, while Modulo and
    // Proceso, 0 and 1, stay read-only. A read-only column added at the end would need a different
    // test.
    if (index.column() >= Responsable)
        f |= Qt::ItemIsEditable;
    return f;
}

// Each column answers the roles it knows and leaves the switch for the others, which ends in an
// empty QVariant and the view's default behaviour.
QVariant ModeloResponsabilidades::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_procesos.size())
        return {};
    const collab::Proceso &p = m_procesos.at(index.row());
    const collab::Asignacion a = m_colab.asignacion(p.key);
    const ColoresTema &c = coloresActuales();
    switch (index.column()) {
    case Modulo:
        if (role == Qt::DisplayRole)
            return p.modulo;
        if (role == Qt::ForegroundRole)
            return c.textoSuave;
        if (role == Qt::FontRole) {
            QFont f;
            f.setPixelSize(11);
            return f;
        }
        break;
    case Proceso:
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return p.nombre;
        if (role == Qt::FontRole) {
            QFont f;
            f.setWeight(QFont::Medium);
            return f;
        }
        break;
    case Responsable:
        if (role == Qt::DisplayRole) {
            const QString n = collab::nombreResponsable(a, m_equipo);
            return n.isEmpty() ? u"— sin asignar —"_s : n;
        }
        // The editor works with the id, not the name, so two colleagues with the same name remain
        // distinct. No responsible gives an empty text, the same value the "sin asignar" entry
        // carries.
        if (role == RolValor)
            return a.responsableId.value_or(QString());
        if (role == Qt::DecorationRole && a.responsableId) {
            // An assigned id takes its colour from the team. If nobody there has that id, the dot
            // is grey, which differs from an unassigned process, where no dot is drawn.
            for (const auto &col : m_equipo)
                if (col.id == *a.responsableId)
                    return punto(QColor(col.color));
            return punto(QColor(u"#8A8A8A"_s));
        }
        break;
    case Estado:
        if (role == Qt::DisplayRole)
            return etiquetaEstado(a.estado);
        if (role == RolValor)
            return a.estado;
        if (role == Qt::ForegroundRole)
            return QColor(collab::colorEstado(a.estado));
        if (role == Qt::FontRole) {
            QFont f;
            f.setBold(true);
            return f;
        }
        break;
    case Nota:
        // EditRole is answered as well because the base delegate fills the note's line editor from
        // it.
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return a.nota;
        break;
    default:
        break;
    }
    return {};
}

// Translates an edited cell into a change with one field set, chosen by the column. Returning
// false means that nothing was sent to the callback.
bool ModeloResponsabilidades::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    const QString key = m_procesos.at(index.row()).key;
    collab::CambiosAsignacion cambios;
    if (index.column() == Responsable) {
        const QString id = value.toString();
        // An empty id becomes an optional without a value, the form in which "sin asignar" is
        // passed on.
        cambios.responsableId = id.isEmpty() ? std::optional<QString>() : std::optional(id);
    } else if (index.column() == Estado) {
        cambios.estado = value.toString();
    } else if (index.column() == Nota) {
        // La nota llega una vez, al terminar de editarla: una sola entrada en la bitácora.
        if (value.toString() == m_colab.asignacion(key).nota)
            return false;
        cambios.nota = value.toString();
    } else {
        return false;
    }
    // dataChanged is not emitted because nothing has changed in the model yet; the cell shows the
    // new value after the next setDatos().
    m_aplicar(key, cambios);
    return true;
}

QWidget *DelegadoResponsabilidades::createEditor(QWidget *parent,
                                                 const QStyleOptionViewItem &option,
                                                 const QModelIndex &index) const
{
    // The cast fails if the view works through a proxy, since index.model() is then the proxy. In
    // that case the cell gets the standard editor.
    const auto *modelo = qobject_cast<const ModeloResponsabilidades *>(index.model());
    if (!modelo)
        return QStyledItemDelegate::createEditor(parent, option, index);
    if (index.column() == ModeloResponsabilidades::Responsable) {
        auto *combo = new QComboBox(parent);
        combo->addItem(u"— sin asignar —"_s, QString());
        for (const auto &c : modelo->equipo())
            combo->addItem(c.nombre, c.id);
        // Un responsable fuera de este equipo sigue a la vista, no se confunde con "sin asignar".
        const QString actual = index.data(ModeloResponsabilidades::RolValor).toString();
        // With a team of ids a and b and a process assigned to x, findData() gives -1 and x is
        // added as a last entry under its displayed name. Without it, setEditorData() would fall
        // back to entry 0, "sin asignar".
        if (!actual.isEmpty() && combo->findData(actual) < 0)
            combo->addItem(index.data(Qt::DisplayRole).toString(), actual);
        // activated is emitted for the user's choice and not for setCurrentIndex(), so loading the
        // editor does not commit anything. The commit goes before the close because the view still
        // needs the editor to read its value. The const_cast is there because createEditor() is
        // const and the signals are not.
        connect(combo, &QComboBox::activated, this, [this, combo] {
            auto *self = const_cast<DelegadoResponsabilidades *>(this);
            emit self->commitData(combo);
            emit self->closeEditor(combo);
        });
        return combo;
    }
    if (index.column() == ModeloResponsabilidades::Estado) {
        auto *combo = new QComboBox(parent);
        for (const auto &e : collab::estadosTarea())
            combo->addItem(e.etiqueta, e.valor);
        connect(combo, &QComboBox::activated, this, [this, combo] {
            auto *self = const_cast<DelegadoResponsabilidades *>(this);
            emit self->commitData(combo);
            emit self->closeEditor(combo);
        });
        return combo;
    }
    // No connection is needed here: the base delegate commits a line editor on Enter or when it
    // loses the focus.
    if (index.column() == ModeloResponsabilidades::Nota) {
        auto *campo = new QLineEdit(parent);
        campo->setPlaceholderText(u"Nota…"_s);
        return campo;
    }
    return nullptr;
}

void DelegadoResponsabilidades::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        const int i = combo->findData(index.data(ModeloResponsabilidades::RolValor));
        // findData() returns -1 when the value is not found, and max() turns that into the first
        // entry.
        combo->setCurrentIndex(std::max(0, i));
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void DelegadoResponsabilidades::setModelData(QWidget *editor, QAbstractItemModel *model,
                                             const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        // The entry's data is sent, that is, the id or state value. The base version would write
        // the combo's visible text.
        model->setData(index, combo->currentData(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

} // namespace zarvo::ui
