/*
 * Presents the session's budget lines as a flat table in which collapsed parts leave out rows. The
 * document, its edits and the selection stay in the session; this code holds only derived caches:
 * numbering, totals, search hits, visible rows and striping. Some caches are indexed by document
 * line and others by visible row, so each access must first settle which index it has. Edits go
 * out through setData to the session and come back through its change signal, which rebuilds the
 * caches and then notifies the views.
 */
#include "ui/budget/modelo_itemizado.h"

#include "core/budget/numero_campo.h"
#include "core/budget/vista_presupuesto.h"
#include "core/comun/formato.h"

using namespace zarvo::budget;

namespace zarvo::ui {

ModeloItemizado::ModeloItemizado(SesionEditor *sesion, QObject *parent)
    : QAbstractTableModel(parent)
    , m_sesion(sesion)
{
    // This connection is how views learn about edits, since setData emits nothing itself.
    connect(sesion, &SesionEditor::documentoCambiado, this, &ModeloItemizado::documentoCambiado);
    connect(sesion, &SesionEditor::seleccionCambiada, this, [this] {
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, NumColumnas - 1), {RolMarcada});
    });
    // The caches are filled here because the session may already hold a document, for which no
    // change signal will arrive.
    recalcular();
    recalcularVisibles();
}

QString ModeloItemizado::clave(Columna c)
{
    switch (c) {
    case ColCodigo:
        return QStringLiteral("codigo");
    case ColDescripcion:
        return QStringLiteral("descripcion");
    case ColUnidad:
        return QStringLiteral("unidad");
    case ColCantidad:
        return QStringLiteral("cantidad");
    case ColPrecio:
        return QStringLiteral("precio");
    case ColTotal:
        return QStringLiteral("total");
    default:
        return {};
    }
}

void ModeloItemizado::recalcular()
{
    const Presupuesto &doc = m_sesion->documento();
    // Order matters: the factor is derived from the totals, and the search at the end reads the
    // codes from the fresh numbering.
    m_numeracion = numerarLineas(doc);
    m_totales = calcularTotales(doc);
    m_factor = factorIntegrado(m_totales);
    m_modoAnalisis = esModoAnalisis(doc);
    recalcularBusqueda();
}

void ModeloItemizado::recalcularBusqueda()
{
    const auto &ls = m_sesion->documento().lineas;
    m_coincide.resize(ls.size());
    m_coincidencias = 0;
    for (qsizetype i = 0; i < ls.size(); ++i) {
        // Runs over document lines, including those hidden by a collapse, so m_coincidencias can
        // exceed the number of matching rows on screen. The displayed code is matched too, hence
        // the need for current numbering.
        m_coincide[i] = coincideBusqueda(ls.at(i), m_numeracion.vistaCodigo(i), m_busqueda);
        m_coincidencias += m_coincide[i] ? 1 : 0;
    }
}

void ModeloItemizado::recalcularVisibles()
{
    const auto &ls = m_sesion->documento().lineas;
    m_visibles = lineasVisibles(ls, m_contraidos);
    // Lines that get no row keep -1, which filaDeLinea passes on as "not visible".
    m_filaDeLinea.fill(-1, ls.size());
    m_cebra.resize(m_visibles.size());
    int partidas = 0;
    for (int f = 0; f < m_visibles.size(); ++f) {
        const qsizetype i = m_visibles.at(f);
        m_filaDeLinea[i] = f;
        const bool partida = ls.at(i).esPartida();
        // Striping counts only partidas, so titles neither take a stripe nor shift the
        // alternation. For title, partida, partida, title, partida the values are false, false,
        // true, false, false.
        m_cebra[f] = partida && (partidas % 2 == 1);
        if (partida)
            ++partidas;
    }
}

void ModeloItemizado::documentoCambiado()
{
    const auto &ls = m_sesion->documento().lineas;
    // Si solo cambiaron valores (misma cantidad de líneas, mismos ids en su lugar), basta
    // con avisar que cambiaron los datos: las celdas en edición conservan su cursor.
    // El cambio de una sola celda no mueve nada: ni siquiera hace falta comprobarlo.
    if (m_sesion->lineaDelUltimoCambio() >= 0 && ls.size() == m_lineasAntes) {
        // The visible rows and m_lineasAntes can stay as they are, because this branch requires an
        // unchanged line count. Totals, numbering and matches are still recomputed, and the whole
        // table is announced since one value can alter totals in other rows.
        recalcular();
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, NumColumnas - 1));
        return;
    }
    bool mismaEstructura = ls.size() == m_lineasAntes && m_filaDeLinea.size() == ls.size();
    if (mismaEstructura) {
        for (int f = 0; f < m_visibles.size(); ++f) {
            const qsizetype i = m_visibles.at(f);
            if (i >= ls.size()) {
                mismaEstructura = false;
                break;
            }
        }
    }
    // Un cambio de tipo (nivel) o un movimiento cambia qué se ve: se rehace todo.
    if (mismaEstructura) {
        // Compares line indexes, not contents: if the visible list comes out equal, every row
        // still points to the same position and a data notice is enough. Otherwise rows appeared,
        // vanished or shifted, and the views need a reset.
        const QList<qsizetype> nuevas = lineasVisibles(ls, m_contraidos);
        mismaEstructura = nuevas == m_visibles;
    }
    if (mismaEstructura) {
        recalcular();
        // Needed even though the visible list is equal, because striping depends on each line's
        // type.
        recalcularVisibles();
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, NumColumnas - 1));
    } else {
        // Must come before the caches change, since rowCount answers from m_visibles and views may
        // still ask until the reset has begun.
        beginResetModel();
        // Drops collapsed ids whose line no longer exists, so the set does not grow with deleted
        // lines. It has to run before recalcularVisibles, which reads the set.
        m_contraidos.removeIf([&](const QString &id) {
            for (const auto &l : ls)
                if (l.id == id)
                    return false;
            return true;
        });
        recalcular();
        recalcularVisibles();
        endResetModel();
    }
    m_lineasAntes = int(ls.size());
}

int ModeloItemizado::rowCount(const QModelIndex &padre) const
{
    // A valid parent is a cell, and cells in a flat table have no children, so the answer is 0.
    return padre.isValid() ? 0 : int(m_visibles.size());
}

int ModeloItemizado::columnCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : NumColumnas;
}

qsizetype ModeloItemizado::lineaDeFila(int fila) const
{
    return fila >= 0 && fila < m_visibles.size() ? m_visibles.at(fila) : -1;
}

int ModeloItemizado::filaDeLinea(qsizetype linea) const
{
    return linea >= 0 && linea < m_filaDeLinea.size() ? m_filaDeLinea.at(linea) : -1;
}

int ModeloItemizado::filaDeId(const QString &id) const
{
    return filaDeLinea(m_sesion->indiceDe(id));
}

const LineaPresupuesto &ModeloItemizado::linea(int fila) const
{
    // The row must be in range; callers with a doubtful row should go through lineaDeFila, which
    // returns -1. The reference points into the session's document, so do not keep it across an
    // edit.
    return m_sesion->documento().lineas.at(m_visibles.at(fila));
}

QVariant ModeloItemizado::data(const QModelIndex &indice, int rol) const
{
    if (!indice.isValid() || indice.row() >= m_visibles.size())
        return {};
    const qsizetype i = m_visibles.at(indice.row());
    const LineaPresupuesto &l = m_sesion->documento().lineas.at(i);
    const int col = indice.column();
    const bool partida = l.esPartida();

    switch (rol) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (col) {
        case ColCodigo:
            // Editing starts from the manual code exactly as typed, or from the automatic one when
            // the manual code is missing or blank. The blank test also guards the dereference of
            // the optional.
            if (rol == Qt::EditRole)
                return l.codigoManual.value_or(QString()).trimmed().isEmpty()
                           ? m_numeracion.codigo(i)
                           : *l.codigoManual;
            return m_numeracion.codigo(i);
        case ColDescripcion:
            return l.descripcion;
        case ColUnidad:
            return partida ? QVariant(l.unidad) : QVariant();
        // Fuera de edición, con separador de miles como en el resto del programa; el editor
        // de la celda trabaja con el número crudo (RolValorNumero).
        case ColCantidad:
            if (!partida)
                return {};
            if (rol == Qt::EditRole)
                return textoCampoNumero(l.cantidad);
            return l.cantidad == 0 ? QString() : comun::fmtCantidad(l.cantidad);
        case ColPrecio:
            if (!partida)
                return {};
            // Tested before the edit role, so in analysis mode both roles give the integrated sale
            // price; flags keeps the cell read-only then. With a factor of 1.25, a unit price of
            // 1000 shows as 1250.
            if (m_modoAnalisis)
                return comun::formatearMonto(comun::redondearPeso(l.precioUnitario * m_factor));
            if (rol == Qt::EditRole)
                return textoCampoNumero(l.precioUnitario);
            // Los centavos escritos se muestran: redondear al peso escondería lo guardado.
            return l.precioUnitario == 0 ? QString()
                                         : u'$' + comun::formatearNumero(l.precioUnitario, 0, 2);
        case ColTotal: {
            // A partida contributes its own amount, while any other line shows the subtotal kept
            // by the numbering. The factor is applied to the unrounded base and rounding comes
            // last.
            const double base = partida ? importeLinea(l) : m_numeracion.subtotal(i);
            return comun::formatearMonto(m_modoAnalisis ? comun::redondearPeso(base * m_factor)
                                                        : base);
        }
        default:
            return {};
        }
    case Qt::TextAlignmentRole:
        if (col == ColCantidad || col == ColPrecio || col == ColTotal)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ToolTipRole:
        if (col == ColCodigo)
            return QStringLiteral(
                "Código (edítalo a mano; déjalo vacío para volver al automático)");
        if (col == ColPrecio && partida && m_modoAnalisis)
            return QString(
                QStringLiteral("Precio de venta (GG + utilidad integrados). Costo directo: ")
                + comun::formatearMonto(l.precioUnitario));
        return {};
    case RolTipo:
        return int(l.tipo);
    case RolId:
        return l.id;
    case RolCodigoManual:
        return !l.codigoManual.value_or(QString()).trimmed().isEmpty();
    case RolContraido:
        return m_contraidos.contains(l.id);
    case RolCebra:
        return m_cebra.value(indice.row());
    case RolMarcada:
        return m_sesion->seleccion().marcada(l.id);
    case RolCoincide:
        return m_coincide.value(i);
    case RolObservacion:
        return l.observacion.value_or(QString());
    case RolValorNumero:
        // Raw number without the analysis factor; every column other than quantity yields the unit
        // price.
        return col == ColCantidad ? l.cantidad : l.precioUnitario;
    case RolEditable:
        // Delegates to flags so that painting and editing follow one rule.
        return bool(flags(indice) & Qt::ItemIsEditable);
    default:
        return {};
    }
}

QVariant ModeloItemizado::headerData(int seccion, Qt::Orientation o, int rol) const
{
    if (o != Qt::Horizontal)
        return {};
    if (rol == Qt::DisplayRole) {
        // Titles are picked by column number, so their order must match the Columna enum. The
        // right alignment below likewise relies on quantity, price and total being consecutive.
        static const char16_t *kTitulos[]
            = {u"Código", u"Partida", u"Unidad", u"Cantidad", u"P. Unitario", u"Total", u""};
        return seccion >= 0 && seccion < NumColumnas ? QString::fromUtf16(kTitulos[seccion])
                                                     : QString();
    }
    if (rol == Qt::TextAlignmentRole)
        return int((seccion >= ColCantidad && seccion <= ColTotal ? Qt::AlignRight : Qt::AlignLeft)
                   | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags ModeloItemizado::flags(const QModelIndex &indice) const
{
    if (!indice.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled;
    const LineaPresupuesto &l = linea(indice.row());
    switch (indice.column()) {
    case ColCodigo:
    case ColDescripcion:
        f |= Qt::ItemIsEditable;
        break;
    case ColUnidad:
    case ColCantidad:
        if (l.esPartida())
            f |= Qt::ItemIsEditable;
        break;
    case ColPrecio:
        // In analysis mode the cell shows a price with the factor built in, so writing it back
        // would replace the direct cost with the sale price.
        if (l.esPartida() && !m_modoAnalisis)
            f |= Qt::ItemIsEditable;
        break;
    default:
        break;
    }
    return f;
}

bool ModeloItemizado::setData(const QModelIndex &indice, const QVariant &valor, int rol)
{
    if (!indice.isValid() || rol != Qt::EditRole)
        return false;
    // Copied rather than referenced, because the edit changes the very document the line lives in.
    const QString id = linea(indice.row()).id;
    switch (indice.column()) {
    case ColCodigo:
        return m_sesion->editarCampo(id, CampoLinea::Codigo, valor.toString());
    case ColDescripcion:
        return m_sesion->editarCampo(id, CampoLinea::Descripcion, valor.toString());
    case ColUnidad:
        return m_sesion->editarCampo(id, CampoLinea::Unidad, valor.toString());
    case ColCantidad:
        return m_sesion->editarNumero(id, CampoLinea::Cantidad, valor.toDouble());
    case ColPrecio:
        return m_sesion->editarNumero(id, CampoLinea::Precio, valor.toDouble());
    default:
        return false;
    }
}

void ModeloItemizado::alternarContraido(const QString &id)
{
    beginResetModel();
    // remove reports whether the id was present, so one call both expands a collapsed line and
    // detects that an expanded one must be added.
    if (!m_contraidos.remove(id))
        m_contraidos.insert(id);
    recalcularVisibles();
    endResetModel();
}

int ModeloItemizado::siguienteCoincidencia(int desde) const
{
    const int n = int(m_visibles.size());
    for (int k = 1; k <= n; ++k) {
        // Starts after the given row and wraps around, trying that row last, so a lone match is
        // found again. With 5 rows, starting from 4 tries 0, 1, 2, 3, 4; a negative start begins
        // at row 0. With no rows the loop never runs, which avoids a modulo by zero.
        const int f = ((desde < 0 ? -1 : desde) + k) % n;
        if (m_coincide.value(m_visibles.at(f)))
            return f;
    }
    return -1;
}

void ModeloItemizado::fijarBusqueda(const QString &texto)
{
    const QString n = normalizarBusqueda(texto);
    // Compared after normalizing, so typing that leaves the normalized text unchanged triggers
    // neither a new scan nor a repaint. Searching only flags rows through RolCoincide; it never
    // hides them, so no reset is needed.
    if (n == m_busqueda)
        return;
    m_busqueda = n;
    recalcularBusqueda();
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, NumColumnas - 1), {RolCoincide});
}

} // namespace zarvo::ui
