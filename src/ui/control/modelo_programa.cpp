/*
 * Shows the budget as a schedule: titles, subtitles and work items in document order, with dates,
 * days, crew, output and progress. cargar builds one light row per budget line, which points back
 * to the line and, for a work item, to its progress entry; data resolves these on each request.
 * Edits are not stored here: setData passes the raw text to m_alEditar. After the figures change,
 * filaCambiada repaints one row and cifrasCambiadas the whole table, but added or removed lines
 * need a new cargar.
 */
#include "ui/control/modelo_programa.h"

#include "core/budget/numero_campo.h"
#include "core/comun/formato.h"
#include "ui/theme/tema.h"
#include "ui/widgets/ayuda_plana.h"

#include <QColor>
#include <QFont>
#include <QLocale>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {

const QColor kRojo(0xC2, 0x41, 0x2F);
const QColor kVerde(0x2E, 0x8B, 0x57);

QString corto(double x)
{
    // Gives the fewest digits that still read back as the same number, so 2 shows as 2 and 7.5 as
    // 7.5.
    return QString::number(x, 'g', QLocale::FloatingPointShortest);
}

QString pct0(double x)
{
    // Rounds halves away from zero before formatting, so 2.5 gives 3%.
    return QString::number(std::round(x), 'f', 0) + u'%';
}

} // namespace

ModeloPrograma::ModeloPrograma(QObject *parent)
    : QAbstractTableModel(parent)
{}

const QStringList &ModeloPrograma::claves()
{
    // One key per column, in the same order as the header titles; moving a column means moving its
    // entry in both lists.
    static const QStringList c{u"codigo"_s, u"partida"_s,   u"unidad"_s, u"cantidad"_s,
                               u"inicio"_s, u"termino"_s,   u"dias"_s,   u"trab"_s,
                               u"rend"_s,   u"ejecutada"_s, u"prog"_s,   u"real"_s};
    return c;
}

void ModeloPrograma::cargar(const budget::Presupuesto &doc, const control::ControlObra *control,
                            const QList<control::AvancePartida> *avances)
{
    beginResetModel();
    m_doc = doc;
    // Both pointers are kept and read later by data and flags, so the objects must outlive their
    // use here or be replaced through another cargar. Either may be null, in which case work item
    // rows show no data.
    m_control = control;
    m_avances = avances;
    m_filas.clear();
    const budget::ResultadoNumeracion num = budget::numerarLineas(doc);
    int avance = 0;
    for (qsizetype i = 0; i < doc.lineas.size(); ++i) {
        const budget::LineaPresupuesto &l = doc.lineas[i];
        Fila f;
        f.linea = i;
        f.codigo = num.codigo(i);
        switch (l.tipo) {
        case budget::TipoLinea::Titulo:
            f.tipo = TipoFila::Titulo;
            break;
        case budget::TipoLinea::Subtitulo:
            f.tipo = TipoFila::Subtitulo;
            break;
        case budget::TipoLinea::Partida:
            f.tipo = TipoFila::Partida;
            f.avance = avance++;
            break;
        }
        m_filas.append(f);
    }
    // A document without lines still gets one default row, so the table is not left without rows.
    if (m_filas.isEmpty())
        m_filas.append(Fila{});
    endResetModel();
}

void ModeloPrograma::filaCambiada(int fila, int columnaEditada)
{
    if (fila < 0 || fila >= m_filas.size())
        return;
    // With no edited column in the range, the whole stretch from Inicio to Real is announced.
    // Otherwise the edited cell is left out, so that an open field there is not told to reload
    // while someone is typing. Editing Dias announces Inicio to Termino and then Trab to Real.
    if (columnaEditada < Inicio || columnaEditada > Real) {
        emit dataChanged(index(fila, Inicio), index(fila, Real));
        return;
    }
    if (columnaEditada > Inicio)
        emit dataChanged(index(fila, Inicio), index(fila, columnaEditada - 1));
    if (columnaEditada < Real)
        emit dataChanged(index(fila, columnaEditada + 1), index(fila, Real));
}

void ModeloPrograma::cifrasCambiadas()
{
    // Announces changed values without a reset, so selection and open fields are not dropped. It
    // relies on the rows being the same as at the last cargar.
    if (!m_filas.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_filas.size()) - 1, NColumnas - 1));
}

ModeloPrograma::TipoFila ModeloPrograma::tipoFila(int fila) const
{
    // An out-of-range row counts as Vacio, which lets aplicarSugerencia reject it without a bounds
    // check of its own.
    return fila >= 0 && fila < m_filas.size() ? m_filas[fila].tipo : TipoFila::Vacio;
}

QString ModeloPrograma::idFila(int fila) const
{
    // A negative line marks a row with no budget line behind it; it yields an empty id instead of
    // an invalid lookup.
    if (fila < 0 || fila >= m_filas.size() || m_filas[fila].linea < 0)
        return QString();
    return linea(m_filas[fila]).id;
}

int ModeloPrograma::filaDe(const QString &idPartida) const
{
    // Linear search that skips titles and subtitles, even if one has the id sought; -1 means no
    // work item matches.
    for (int i = 0; i < m_filas.size(); ++i)
        if (m_filas[i].tipo == TipoFila::Partida && linea(m_filas[i]).id == idPartida)
            return i;
    return -1;
}

void ModeloPrograma::aplicarSugerencia(int fila)
{
    if (tipoFila(fila) != TipoFila::Partida || !m_control)
        return;
    const qint64 s = control::diasSugeridos(linea(m_filas[fila]), *m_control);
    if (s <= 0)
        return;
    // Takes the same route as a typed value, so the callback receives the suggestion as plain text
    // for the Dias column.
    setData(index(fila, Dias), QString::number(s));
    // Solo esta celda: si su campo está abierto pasa a mostrar los días aplicados (si no, al
    // cerrarlo volvería a escribir lo que tenía).
    emit dataChanged(index(fila, Dias), index(fila, Dias));
}

int ModeloPrograma::rowCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : int(m_filas.size());
}

int ModeloPrograma::columnCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : NColumnas;
}

bool ModeloPrograma::tieneManoObra(const Fila &f) const
{
    // Reads m_control without a null check; data and flags both test the pointer before reaching
    // this.
    return control::hhPorUnidad(linea(f), m_control->jornadaHoras) > 0;
}

QVariant ModeloPrograma::data(const QModelIndex &i, int rol) const
{
    if (!i.isValid() || i.row() >= m_filas.size())
        return {};
    const Fila &f = m_filas[i.row()];
    // Answered before any other check, so the row type is available even when there are no
    // progress figures.
    if (rol == RolTipoFila)
        return int(f.tipo);
    switch (f.tipo) {
    case TipoFila::Vacio:
        if (rol == Qt::DisplayRole && i.column() == 0)
            return u"El proyecto no tiene partidas. Agrégalas en el itemizado."_s;
        if (rol == Qt::ForegroundRole)
            return coloresActuales().textoSuave;
        return {};
    case TipoFila::Titulo:
    case TipoFila::Subtitulo: {
        const budget::LineaPresupuesto &l = linea(f);
        if (rol == Qt::DisplayRole && i.column() == 0) {
            // An unnamed title falls back to a generic word, while an unnamed subtitle shows just
            // its code.
            const QString nombre = l.descripcion.isEmpty() && f.tipo == TipoFila::Titulo
                                       ? u"Capítulo"_s
                                       : l.descripcion;
            return QString(f.codigo + u"  "_s + nombre);
        }
        if (rol == Qt::FontRole && f.tipo == TipoFila::Titulo) {
            QFont negrita;
            negrita.setWeight(QFont::DemiBold);
            return negrita;
        }
        return {};
    }
    case TipoFila::Partida:
        break;
    }
    // A work item row stays blank until there is a control record and a progress entry for it;
    // datoPartida dereferences both without checking again.
    if (!m_control || !m_avances || f.avance >= m_avances->size())
        return {};
    return datoPartida(f, i.column(), rol);
}

QVariant ModeloPrograma::datoPartida(const Fila &f, int columna, int rol) const
{
    const budget::LineaPresupuesto &l = linea(f);
    const control::ControlObra &c = *m_control;
    const control::AvancePartida &a = (*m_avances)[f.avance];
    const auto entrada = c.prog.constFind(l.id);
    // Null when the item has no schedule entry yet, which is a normal state; each use below tests
    // it first.
    const control::ProgramaPartida *p = entrada == c.prog.constEnd() ? nullptr : &*entrada;
    const bool texto = rol == Qt::DisplayRole || rol == Qt::EditRole;

    switch (columna) {
    case Codigo:
        if (texto)
            return f.codigo;
        if (rol == Qt::ForegroundRole)
            return coloresActuales().textoSuave;
        break;
    case Partida:
        if (texto)
            return l.descripcion.isEmpty() ? u"(sin nombre)"_s : l.descripcion;
        if (rol == Qt::ToolTipRole && !l.descripcion.isEmpty())
            return ayudaPlana(l.descripcion);
        break;
    case Unidad:
        if (texto)
            return l.unidad;
        break;
    case Cantidad:
        if (texto)
            return comun::fmtCantidad(l.cantidad);
        break;
    case Inicio:
        if (texto)
            return p ? p->inicio : QString();
        break;
    case Termino:
        if (texto)
            return p ? p->termino : QString();
        break;
    case Dias: {
        const qint64 d = control::diasPartida(c, l);
        const qint64 s = control::diasSugeridos(l, c);
        // Both figures must be positive to disagree. With 5 days set and 7 suggested the cell
        // turns red and bold and gains a tooltip; with no days set it stays plain, though
        // RolSugerencia still reports 7.
        const bool discrepa = s > 0 && d > 0 && d != s;
        if (texto)
            return d > 0 ? QString::number(d) : QString();
        if (rol == RolMarcador)
            return u"0"_s;
        if (rol == RolSugerencia)
            return int(s);
        if (rol == RolDiscrepa)
            return discrepa;
        if (rol == Qt::ForegroundRole && discrepa)
            return kRojo;
        if (rol == Qt::FontRole && discrepa) {
            QFont negrita;
            negrita.setWeight(QFont::DemiBold);
            return negrita;
        }
        if (rol == Qt::ToolTipRole && discrepa)
            return ayudaPlana(u"El rendimiento sugiere %1 día(s) para %2 %3"_s.arg(s).arg(
                comun::fmtCantidad(l.cantidad), l.unidad));
        break;
    }
    case Trab: {
        const bool conMano = tieneManoObra(f);
        // A crew that was never entered reads as 1, and without labour the cell is blank.
        if (texto)
            return conMano ? corto(p && p->trabajadores ? *p->trabajadores : 1) : QString();
        if (rol == RolMarcador)
            return conMano ? u"1"_s : u"—"_s;
        if (rol == Qt::ToolTipRole)
            return conMano ? u"Nº de trabajadores asignados (cuadrilla). Más trabajadores → "
                             "menos días."_s
                           : u"Sin mano de obra en el APU de esta partida"_s;
        break;
    }
    case Rend: {
        const double h = c.jornadaHoras;
        const double hh = control::hhPorUnidad(l, h);
        if (hh > 0) {
            // At least one worker is assumed, so a stored crew of 0 is calculated as 1.
            const double w = std::max(1.0, p && p->trabajadores ? *p->trabajadores : 1);
            const double r = control::rendimientoDiario(l, w, h);
            if (texto)
                return QString::number(r, 'f', 1);
            // The tooltip spells out the sum: 2 workers × 8 h ÷ 0.50 HH per unit gives 32.0 a day.
            // Passing the texts in a single arg call keeps a percent sign inside the unit from
            // being taken for a placeholder.
            if (rol == Qt::ToolTipRole)
                return ayudaPlana(u"Calculado: %1 trab. × %2 h ÷ %3 HH/%4 = %5 %4/día"_s.arg(
                    corto(w), corto(h), QString::number(hh, 'f', 2), l.unidad,
                    QString::number(r, 'f', 1)));
            break;
        }
        // Without labour there is nothing to calculate from, so the output typed by the user is
        // shown, or blank if there is none.
        if (texto)
            return p && p->rendimiento ? budget::textoCampoNumero(*p->rendimiento) : QString();
        if (rol == RolMarcador)
            return u"—"_s;
        if (rol == Qt::ToolTipRole)
            return u"Rendimiento diario (cantidad de la partida por día). Sugiere los días = "
                   "cantidad ÷ rendimiento."_s;
        break;
    }
    case Ejecutada:
        if (texto)
            return budget::textoCampoNumero(c.avance.value(l.id));
        if (rol == RolMarcador)
            return u"0"_s;
        break;
    case Prog:
        if (texto)
            return pct0(a.pctProg);
        if (rol == Qt::ForegroundRole)
            return coloresActuales().textoSuave;
        break;
    case Real:
        if (texto)
            return pct0(a.pctReal);
        if (rol == Qt::ForegroundRole) {
            // Compares unrounded values: 39.9 real against 40 planned is red although both cells
            // read 40%. Being late is tested first, so green needs 100 or more with no lag behind
            // the plan.
            if (a.pctReal - a.pctProg < -0.05)
                return kRojo;
            if (a.pctReal >= 100)
                return kVerde;
        }
        if (rol == Qt::FontRole) {
            QFont negrita;
            negrita.setWeight(QFont::DemiBold);
            return negrita;
        }
        break;
    }
    // The cases above break for roles they do not answer, so alignment for every column is settled
    // here. Numbers go right; the two dates go left although they lie among the numeric columns.
    if (rol == Qt::TextAlignmentRole)
        return int((columna >= Cantidad && columna != Inicio && columna != Termino ? Qt::AlignRight
                                                                                   : Qt::AlignLeft)
                   | Qt::AlignVCenter);
    return {};
}

QVariant ModeloPrograma::headerData(int seccion, Qt::Orientation o, int rol) const
{
    static const QStringList titulos{u"Código"_s,    u"Partida"_s,   u"Unid"_s,  u"Cantidad"_s,
                                     u"Inicio"_s,    u"Término"_s,   u"Días"_s,  u"Trab."_s,
                                     u"Rend./día"_s, u"Ejecutada"_s, u"Prog."_s, u"Real"_s};
    if (o != Qt::Horizontal || seccion < 0 || seccion >= NColumnas)
        return {};
    if (rol == Qt::DisplayRole)
        return titulos[seccion];
    if (rol == Qt::TextAlignmentRole)
        return int((seccion >= Cantidad && seccion != Inicio && seccion != Termino ? Qt::AlignRight
                                                                                   : Qt::AlignLeft)
                   | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags ModeloPrograma::flags(const QModelIndex &i) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(i);
    if (!i.isValid() || i.row() >= m_filas.size())
        return f;
    const Fila &fila = m_filas[i.row()];
    if (fila.tipo != TipoFila::Partida || !m_control)
        return f;
    switch (i.column()) {
    case Inicio:
    case Termino:
    case Dias:
    case Ejecutada:
        return f | Qt::ItemIsEditable;
    case Trab:
        // Trab and Rend are complementary: with labour the crew is editable and the output
        // calculated, without it the output is typed and Trab is disabled.
        return tieneManoObra(fila) ? f | Qt::ItemIsEditable : f & ~Qt::ItemIsEnabled;
    case Rend:
        return tieneManoObra(fila) ? f : f | Qt::ItemIsEditable;
    default:
        return f;
    }
}

bool ModeloPrograma::setData(const QModelIndex &i, const QVariant &valor, int rol)
{
    // flags already covers invalid indexes, rows that are not work items, a null control and the
    // labour rule, so an edit sent from code meets the same limits as one made in the view.
    if (rol != Qt::EditRole || !(flags(i) & Qt::ItemIsEditable))
        return false;
    // Quien edita compara el control antes y después: lo que no cambia nada no se guarda.
    if (m_alEditar)
        m_alEditar(idFila(i.row()), Columna(i.column()), valor.toString());
    return true;
}

} // namespace zarvo::ui
