/*
 * Exposes the elements of a measurement as an editable table while leaving the adoption of edits
 * to its owner. setData() and borrarFila() change a copy and emit it through edicionPedida; m_c
 * moves on only when the owner calls actualizar(). That call recomputes the affected partials and
 * notifies the views, which closes the loop. The column layout is derived once from the
 * calculation type, so a measurement of another type needs a new model.
 */
#include "ui/quantities/modelo_elementos.h"

#include "core/budget/numero_campo.h"
#include "core/comun/formato.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

using namespace zarvo::quantities;

ModeloElementos::ModeloElementos(const Cubicacion &c, QObject *parent)
    : QAbstractTableModel(parent)
    , m_c(c)
    , m_columnas(columnasTipo(c.tipoCalculo()))
{
    calcularParciales();
}

void ModeloElementos::calcularParciales()
{
    const double f = factorUnidadEntrada(m_c);
    m_parciales.resize(m_c.elementos.size());
    // The argument order matters: std::max(0.0, NaN) returns its first argument, so a NaN partial
    // becomes 0 just like a negative one. Positive infinity passes through and is handled when the
    // cell is displayed.
    for (qsizetype r = 0; r < m_c.elementos.size(); ++r)
        m_parciales[r]
            = std::max(0.0, parcialElemento(m_c, escalarElemento(m_c.elementos.at(r), f)));
}

void ModeloElementos::actualizar(const Cubicacion &c)
{
    if (c.elementos.size() != m_c.elementos.size()) {
        // Otras filas: quien arma la tabla la vuelve a armar; aquí solo se sigue al día.
        beginResetModel();
        m_c = c;
        calcularParciales();
        endResetModel();
        return;
    }
    // Lo que no es de las filas (unidad de entrada, parámetros) puede cambiar todos los
    // parciales; si no, solo los de las filas tocadas.
    Cubicacion sinFilas = c;
    // Giving the new measurement the old rows leaves only the differences outside the rows, so one
    // comparison tells whether a shared input changed.
    sinFilas.elementos = m_c.elementos;
    const bool todo = !(sinFilas == m_c);
    // m_c must hold the new values before the loop, because the factor and the partials are
    // computed from it; the old rows stay in antes for comparison.
    const Cubicacion antes = std::exchange(m_c, c);
    const double f = factorUnidadEntrada(m_c);
    for (qsizetype r = 0; r < m_c.elementos.size(); ++r) {
        const ElementoCubicacion &e = m_c.elementos.at(r);
        const bool fila = !(e == antes.elementos.at(r));
        if (!todo && !fila)
            continue;
        const double p = std::max(0.0, parcialElemento(m_c, escalarElemento(e, f)));
        // After a shared change, an untouched row whose partial comes out the same needs no
        // notification.
        if (!fila && p == m_parciales.at(r))
            continue;
        m_parciales[r] = p;
        // Una celda sola: las demás de la fila las muestra su editor mientras se escribe.
        const int desde = fila ? 0 : columnaParcial();
        emit dataChanged(index(int(r), desde), index(int(r), columnaParcial()));
    }
}

ModeloElementos::TipoCelda ModeloElementos::tipoCelda(int columna) const
{
    if (columna <= 0)
        return TipoCelda::Descripcion;
    // Input columns start at 1, after the description, hence the -1 here and in the other lookups.
    // With 3 inputs, columns 1 to 3 map to entries 0 to 2, column 4 is the partial and column 5
    // the delete button.
    if (columna <= m_columnas.size())
        return m_columnas.at(columna - 1).campo == CampoElemento::Diametro ? TipoCelda::Diametro
                                                                           : TipoCelda::Numero;
    return columna == columnaParcial() ? TipoCelda::Parcial : TipoCelda::Borrar;
}

int ModeloElementos::rowCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : int(m_c.elementos.size());
}

int ModeloElementos::columnCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : columnaBorrar() + 1;
}

QVariant ModeloElementos::data(const QModelIndex &indice, int rol) const
{
    if (!indice.isValid() || indice.row() >= m_c.elementos.size())
        return {};
    const ElementoCubicacion &e = m_c.elementos.at(indice.row());
    const TipoCelda tipo = tipoCelda(indice.column());
    if (rol == Qt::TextAlignmentRole)
        return int((tipo == TipoCelda::Descripcion ? Qt::AlignLeft : Qt::AlignRight)
                   | Qt::AlignVCenter);
    if (rol == Qt::ToolTipRole && tipo == TipoCelda::Borrar)
        return u"Eliminar elemento"_s;
    const bool mostrar = rol == Qt::DisplayRole;
    if (!mostrar && rol != Qt::EditRole && rol != RolValor)
        return {};
    switch (tipo) {
    case TipoCelda::Descripcion:
        return rol == RolValor ? QVariant() : QVariant(e.descripcion);
    case TipoCelda::Numero: {
        const double v = valorCampo(e, m_columnas.at(indice.column() - 1).campo);
        // Como en el campo: nada para 0, coma decimal.
        return mostrar ? QVariant(budget::textoCampoNumero(v)) : QVariant(v);
    }
    case TipoCelda::Diametro:
        // A missing diameter stays distinct from 0: display gets an empty string and the value
        // roles an invalid QVariant, which the combo box editor turns into no choice.
        if (!e.diametro)
            return mostrar ? QVariant(QString()) : QVariant();
        return mostrar ? QVariant(QString::number(*e.diametro)) : QVariant(*e.diametro);
    case TipoCelda::Parcial: {
        const double p = m_parciales.value(indice.row());
        // Only the displayed text replaces an infinite partial with 0; the value roles return the
        // stored number.
        return mostrar ? QVariant(comun::formatearNumero(std::isfinite(p) ? p : 0, 0, 2))
                       : QVariant(p);
    }
    case TipoCelda::Borrar:
        return {};
    }
    return {};
}

QVariant ModeloElementos::headerData(int seccion, Qt::Orientation o, int rol) const
{
    if (o != Qt::Horizontal)
        return {};
    const TipoCelda tipo = tipoCelda(seccion);
    if (rol == Qt::TextAlignmentRole)
        return int((tipo == TipoCelda::Descripcion ? Qt::AlignLeft : Qt::AlignRight)
                   | Qt::AlignVCenter);
    if (rol != Qt::DisplayRole)
        return {};
    switch (tipo) {
    case TipoCelda::Descripcion:
        return u"Elemento"_s;
    case TipoCelda::Numero:
    case TipoCelda::Diametro:
        return m_columnas.at(seccion - 1).label;
    case TipoCelda::Parcial:
        return u"Parcial"_s;
    case TipoCelda::Borrar:
        return QString();
    }
    return {};
}

Qt::ItemFlags ModeloElementos::flags(const QModelIndex &indice) const
{
    if (!indice.isValid())
        return Qt::NoItemFlags;
    // El parcial no se elige (Tab lo salta); la papelera sí recibe el clic.
    const TipoCelda tipo = tipoCelda(indice.column());
    if (tipo == TipoCelda::Parcial)
        return Qt::NoItemFlags;
    // Enabled is enough for the view to report clicks; without the editable flag no editor opens
    // here.
    if (tipo == TipoCelda::Borrar)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

// A true result means that the edit was requested, not that m_c holds it. The new value can be
// read back only once the owner has passed the measurement to actualizar().
bool ModeloElementos::setData(const QModelIndex &indice, const QVariant &valor, int rol)
{
    if (!indice.isValid() || rol != Qt::EditRole || indice.row() >= m_c.elementos.size())
        return false;
    Cubicacion c = m_c;
    ElementoCubicacion &e = c.elementos[indice.row()];
    switch (tipoCelda(indice.column())) {
    case TipoCelda::Descripcion:
        e.descripcion = valor.toString();
        break;
    case TipoCelda::Numero: {
        // Lo que no es número (o no es finito) se guarda como 0.
        const double x = valor.toDouble();
        fijarCampo(e, m_columnas.at(indice.column() - 1).campo, std::isfinite(x) ? x : 0);
        break;
    }
    case TipoCelda::Diametro:
        e.diametro = valor.toDouble();
        break;
    case TipoCelda::Parcial:
    case TipoCelda::Borrar:
        return false;
    }
    // An edit that changes nothing emits no request, so an editor repeating its value does not
    // start another update round.
    if (c == m_c)
        return false;
    emit edicionPedida(c);
    return true;
}

// The row does not disappear here. The owner returns a measurement with one row fewer, and
// actualizar() answers the different count with a model reset.
void ModeloElementos::borrarFila(int fila)
{
    if (fila < 0 || fila >= m_c.elementos.size())
        return;
    Cubicacion c = m_c;
    c.elementos.removeAt(fila);
    emit edicionPedida(c);
}

} // namespace zarvo::ui
