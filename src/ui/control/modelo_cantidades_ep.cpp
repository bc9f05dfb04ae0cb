/*
 * Feeds a table with the certified quantities of one payment statement, where a single column
 * accepts input. cargar turns the document and two quantity maps into rows, and data formats those
 * rows on request. An entry in AcAct goes through setData, which bounds the number, replaces the
 * row with a recomputed one, announces the altered cells and then calls m_alEditar. The document
 * is not written to here, so the owner must set that callback if edits are to be kept.
 */
#include "ui/control/modelo_cantidades_ep.h"

#include "core/budget/numero_campo.h"
#include "core/budget/presupuesto.h"
#include "core/comun/formato.h"
#include "ui/theme/tema.h"

#include <QFont>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

ModeloCantidadesEp::ModeloCantidadesEp(QObject *parent)
    : QAbstractTableModel(parent)
{}

void ModeloCantidadesEp::cargar(const budget::Presupuesto &doc, double k,
                                const control::MapaCantidades &actual,
                                const control::MapaCantidades &anterior)
{
    beginResetModel();
    // partidasCertificadas takes the earlier map before the current one, the reverse of this
    // method's own parameters. Both have the same type, so a swap would compile and exchange the
    // two accumulated columns.
    m_filas = control::partidasCertificadas(doc, k, anterior, actual);
    endResetModel();
}

int ModeloCantidadesEp::rowCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : int(m_filas.size());
}

int ModeloCantidadesEp::columnCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : NColumnas;
}

QVariant ModeloCantidadesEp::data(const QModelIndex &i, int rol) const
{
    if (!i.isValid() || i.row() >= m_filas.size())
        return {};
    const Fila &f = m_filas[i.row()];
    const auto guion = [](double x) {
        // Zero becomes a dash in the earlier and period columns, whereas AcAct leaves a zero
        // blank, both on display and in its editor text.
        return x == 0 ? u"—"_s : comun::fmtCantidad(x);
    };
    if (rol == Qt::DisplayRole) {
        switch (i.column()) {
        case Cod:
            return f.codigo;
        case Partida:
            return f.descripcion.isEmpty() ? u"(sin nombre)"_s : f.descripcion;
        case Unid:
            return f.unidad;
        case Contrac:
            return comun::fmtCantidad(f.cantidad);
        case PvUnit:
            return comun::formatearMonto(f.pv);
        case AcAnt:
            return guion(f.anterior);
        case AcAct:
            return f.actual == 0 ? QString() : comun::fmtCantidad(f.actual);
        case Periodo:
            return guion(f.periodo);
        case Monto:
            return comun::formatearMonto(f.monto);
        }
    }
    if (rol == RolValor && i.column() == AcAct)
        return f.actual;
    if (rol == Qt::EditRole && i.column() == AcAct)
        return f.actual == 0 ? QString() : comun::fmtCantidad(f.actual);
    if (rol == Qt::TextAlignmentRole)
        return int((i.column() >= Contrac ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (rol == Qt::ForegroundRole
        && (i.column() == Cod || i.column() == Unid || i.column() == PvUnit))
        return coloresActuales().textoSuave;
    if (rol == Qt::FontRole && i.column() == Monto) {
        QFont negrita;
        negrita.setBold(true);
        return negrita;
    }
    return {};
}

QVariant ModeloCantidadesEp::headerData(int seccion, Qt::Orientation o, int rol) const
{
    static const QStringList titulos{u"Cód."_s,       u"Partida"_s,   u"Unid"_s,
                                     u"Contrac."_s,   u"P.V. unit"_s, u"Ac. ant."_s,
                                     u"Ac. actual"_s, u"Período"_s,   u"Monto período"_s};
    if (o != Qt::Horizontal || seccion < 0 || seccion >= NColumnas)
        return {};
    if (rol == Qt::DisplayRole)
        return titulos[seccion];
    if (rol == Qt::TextAlignmentRole)
        return int((seccion >= Contrac ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags ModeloCantidadesEp::flags(const QModelIndex &i) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(i);
    if (i.isValid() && i.column() == AcAct)
        f |= Qt::ItemIsEditable;
    return f;
}

bool ModeloCantidadesEp::setData(const QModelIndex &i, const QVariant &valor, int rol)
{
    if (!i.isValid() || i.column() != AcAct || rol != Qt::EditRole || i.row() >= m_filas.size())
        return false;
    // Lectura a la chilena; lo que no es número guarda 0; nunca negativo.
    double x = valor.typeId() == QMetaType::Double ? valor.toDouble()
                                                   : budget::leerNumeroEsCl(valor.toString());
    // NaN and infinity become 0 before the lower bound is applied: NaN and -3 both end as 0, while
    // 12.5 stays 12.5.
    if (!std::isfinite(x))
        x = 0;
    x = std::max(0.0, x);
    Fila &f = m_filas[i.row()];
    // An unchanged amount counts as accepted but causes no repaint and no callback; typing -3 on a
    // row already at 0 ends here.
    if (f.actual == x)
        return true;
    f = control::conAcumulado(f, x);
    // The range runs on to Monto so that the period and its amount are repainted along with the
    // edited cell.
    emit dataChanged(index(i.row(), AcAct), index(i.row(), Monto));
    if (m_alEditar)
        m_alEditar(f.id, x);
    return true;
}

} // namespace zarvo::ui
