/*
 * Presents the items of a budget as a read-only four-column table that can be filtered cheaply.
 * Two structures work together: m_filas caches the cell contents by line index in the document,
 * and m_mostradas lists which of those indices are rows and in what order. fijarDocumento()
 * rebuilds both, whereas fijarMostradas() swaps only the list, so filtering never renumbers the
 * budget. data() goes from row to line index to cached entry.
 */
#include "ui/quantities/modelo_eett.h"

#include "core/budget/numeracion.h"
#include "core/quantities/eett.h"
#include "ui/theme/tema.h"

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

ModeloEett::ModeloEett(QObject *parent)
    : QAbstractTableModel(parent)
{}

void ModeloEett::fijarFuente(const QFont &base)
{
    m_chica = base;
    m_chica.setPixelSize(11);
    m_media = base;
    m_media.setWeight(QFont::Medium);
}

void ModeloEett::fijarDocumento(const budget::Presupuesto &doc, QList<qsizetype> mostradas)
{
    beginResetModel();
    const budget::ResultadoNumeracion num = budget::numerarLineas(doc);
    m_filas.clear();
    m_filas.reserve(doc.lineas.size());
    for (qsizetype i = 0; i < doc.lineas.size(); ++i) {
        const budget::LineaPresupuesto &l = doc.lineas.at(i);
        if (l.esPartida())
            m_filas.insert(i,
                           {num.codigo(i), l.descripcion, l.unidad, quantities::tieneEett(l.eett)});
    }
    m_mostradas = std::move(mostradas);
    endResetModel();
}

void ModeloEett::fijarMostradas(QList<qsizetype> mostradas)
{
    // A model reset makes attached views drop their current cell and selection, so an unchanged
    // list must not cause one.
    if (mostradas == m_mostradas)
        return;
    beginResetModel();
    m_mostradas = std::move(mostradas);
    endResetModel();
}

int ModeloEett::rowCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : int(m_mostradas.size());
}

int ModeloEett::columnCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : 4;
}

QVariant ModeloEett::data(const QModelIndex &indice, int rol) const
{
    if (!indice.isValid() || indice.row() >= m_mostradas.size())
        return {};
    // An index in m_mostradas that has no cached item yields empty cells instead of a default
    // entry.
    const auto it = m_filas.constFind(m_mostradas.at(indice.row()));
    if (it == m_filas.cend())
        return {};
    const Fila &f = *it;
    const int col = indice.column();
    switch (rol) {
    case Qt::DisplayRole:
        if (col == 0)
            return f.codigo;
        if (col == 1)
            return f.descripcion.isEmpty() ? u"(sin nombre)"_s : f.descripcion;
        if (col == 2)
            return f.unidad;
        return {};
    case Qt::ToolTipRole:
        if (col == 1)
            return f.descripcion;
        if (col == kColEett)
            return u"Editar EETT"_s;
        return {};
    case Qt::FontRole:
        if (col == 0)
            return m_chica;
        if (col == 1)
            return m_media;
        return {};
    case Qt::ForegroundRole:
        if (col == 0)
            return coloresActuales().textoSuave;
        return {};
    // Answered for every column, since the last column has no display text and its state is
    // available only through this role.
    case RolTieneEett:
        return f.tieneEett;
    default:
        return {};
    }
}

QVariant ModeloEett::headerData(int seccion, Qt::Orientation o, int rol) const
{
    if (o != Qt::Horizontal)
        return {};
    if (rol == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (rol != Qt::DisplayRole)
        return {};
    static const QStringList titulos{u"Código"_s, u"Partida"_s, u"Unid"_s, u"EETT"_s};
    return titulos.value(seccion);
}

} // namespace zarvo::ui
