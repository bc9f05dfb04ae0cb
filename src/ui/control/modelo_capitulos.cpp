/*
 * Presents planned against real progress per chapter in a read-only table of four columns. mostrar
 * stores the list and tells the view either to rebuild or just to repaint, and data then formats
 * one chapter per row. With an empty list, rowCount still reports one row and data fills it with a
 * notice, so the two methods have to agree on that case.
 */
#include "ui/control/modelo_capitulos.h"

#include "ui/control/tarjetas_control.h"
#include "ui/theme/tema.h"

#include <QColor>
#include <QFont>
#include <QStringList>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {

// These two stay the same in every theme, unlike the muted text colour, which data reads from the
// current theme on each call.
const QColor kRojo(0xC2, 0x41, 0x2F);
const QColor kVerde(0x2E, 0x8B, 0x57);

} // namespace

void ModeloCapitulos::mostrar(const QList<control::AvanceCapitulo> &capitulos)
{
    // A different count needs a full reset. With an equal count, such as 3 and 3, only cells are
    // repainted and the selection survives. An empty list must also reset, because the range below
    // would end at row -1.
    if (capitulos.size() != m_capitulos.size() || capitulos.isEmpty()) {
        beginResetModel();
        m_capitulos = capitulos;
        endResetModel();
        return;
    }
    m_capitulos = capitulos;
    emit dataChanged(index(0, 0), index(int(m_capitulos.size()) - 1, 3));
}

int ModeloCapitulos::rowCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : std::max(1, int(m_capitulos.size()));
}
int ModeloCapitulos::columnCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : 4;
}

QVariant ModeloCapitulos::headerData(int s, Qt::Orientation o, int rol) const
{
    static const QStringList t{u"Capítulo"_s, u"Prog."_s, u"Real"_s, u"Desv."_s};
    if (o != Qt::Horizontal || s < 0 || s > 3)
        return {};
    if (rol == Qt::DisplayRole)
        return t[s];
    if (rol == Qt::TextAlignmentRole)
        return int((s == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    return {};
}

QVariant ModeloCapitulos::data(const QModelIndex &i, int rol) const
{
    const ColoresTema &c = coloresActuales();
    // This must come before the row lookup: the notice row has no chapter behind it, so indexing
    // the list would read out of bounds.
    if (m_capitulos.isEmpty()) {
        if (rol == Qt::DisplayRole && i.column() == 0)
            return u"Aún no hay capítulos con partidas."_s;
        if (rol == Qt::ForegroundRole)
            return c.textoSuave;
        return {};
    }
    const control::AvanceCapitulo &k = m_capitulos[i.row()];
    if (rol == Qt::DisplayRole) {
        switch (i.column()) {
        case 0:
            return QString(k.codigo + u"  "_s + k.nombre);
        case 1:
            return QString(textoDecimal(0, k.pctProg) + u'%');
        case 2:
            return QString(textoDecimal(0, k.pctReal) + u'%');
        default:
            return conSigno(textoDecimal(0, k.desviacion));
        }
    }
    if (rol == Qt::ToolTipRole && i.column() == 0)
        return k.nombre.toHtmlEscaped();
    if (rol == Qt::TextAlignmentRole)
        return int((i.column() == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    if (rol == Qt::ForegroundRole) {
        if (i.column() == 1)
            return c.textoSuave;
        // Deviations within 0.05 of zero count as on plan: -0.03 stays muted, -2 turns red and 2
        // turns green.
        if (i.column() == 3)
            return k.desviacion < -0.05 ? kRojo : k.desviacion > 0.05 ? kVerde : c.textoSuave;
    }
    if (rol == Qt::FontRole && i.column() == 2) {
        QFont f;
        f.setWeight(QFont::DemiBold);
        return f;
    }
    return {};
}

} // namespace zarvo::ui
