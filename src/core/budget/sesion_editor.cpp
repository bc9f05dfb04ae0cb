/*
 * Runs the editing commands over a history-backed document and a selection made of line ids. A
 * command resolves an id to an index with indiceDe, edits a copy of the document or of one line,
 * hands the copy to m_historial and emits documentoCambiado; selection changes go through
 * fijarSeleccion. Since the selection holds ids, it still points at the right lines after they
 * move. The line clipboard is static, so sessions share it.
 */
#include "core/budget/sesion_editor.h"

#include "core/apu/analisis.h"
#include "core/budget/precios_apu.h"
#include "core/comun/ids.h"

namespace zarvo::budget {

namespace {

// The suffix is a UTF-16 literal, so the accents and the tick in the messages reach QString
// without a conversion from the source encoding.
QString conCuenta(qsizetype n, const char16_t *sufijo)
{
    return QString::number(n) + QString::fromUtf16(sufijo);
}

const QString kSinLinea = QStringLiteral("Selecciona una línea primero");

} // namespace

// Everything but the id is kept. Lines are looked up by id and the selection stores ids, so a copy
// with the old id would be mistaken for its original.
LineaPresupuesto copiarConIdNuevo(const LineaPresupuesto &l)
{
    LineaPresupuesto c = l;
    c.id = comun::generarId();
    return c;
}

SesionEditor::SesionEditor(QObject *parent)
    : QObject(parent)
{}

// A function-local static: created on first use and returned by reference, so copiar replaces its
// content in place. It is not part of the document, so undo does not affect it.
QList<LineaPresupuesto> &SesionEditor::portapapeles()
{
    static QList<LineaPresupuesto> lineas;
    return lineas;
}

// The selection is emptied before either signal goes out, so no listener sees ids of the previous
// document next to the new one.
void SesionEditor::cargar(const Presupuesto &doc)
{
    m_historial.reiniciar(doc);
    m_seleccion = {};
    emit seleccionCambiada();
    emit documentoCambiado();
}

// The signal is emitted and the copy handed to the history even if cambio altered nothing. Callers
// that may end up with no change must check before calling.
void SesionEditor::aplicarCambio(const std::function<void(Presupuesto &)> &cambio)
{
    Presupuesto copia = m_historial.actual();
    cambio(copia);
    m_historial.aplicar(std::move(copia));
    emit documentoCambiado();
}

// indice must be a valid position, as it is not checked here. Changes of type, order or number of
// lines belong in aplicarCambio.
void SesionEditor::aplicarCambioLinea(qsizetype indice,
                                      const std::function<void(LineaPresupuesto &)> &cambio)
{
    LineaPresupuesto l = documento().lineas.at(indice);
    cambio(l);
    // Q_ASSERT is normally active only in debug builds, so callers have to respect this rule
    // themselves.
    Q_ASSERT(l.id == documento().lineas.at(indice).id
             && l.tipo == documento().lineas.at(indice).tipo);
    m_historial.aplicarLinea(indice, std::move(l));
    emit documentoCambiado();
}

// The selection is left as it was, so it may name lines that no longer exist after the step;
// indiceDe then gives -1 for them.
bool SesionEditor::deshacer()
{
    if (!m_historial.deshacer())
        return false;
    emit documentoCambiado();
    return true;
}

bool SesionEditor::rehacer()
{
    if (!m_historial.rehacer())
        return false;
    emit documentoCambiado();
    return true;
}

// A linear search; an empty id stands for "no line" and gives -1, like an unknown one. Indices are
// valid only until the next structural change.
qsizetype SesionEditor::indiceDe(const QString &id) const
{
    if (id.isEmpty())
        return -1;
    const auto &ls = documento().lineas;
    for (qsizetype i = 0; i < ls.size(); ++i)
        if (ls.at(i).id == id)
            return i;
    return -1;
}

void SesionEditor::fijarSeleccion(SeleccionLineas s)
{
    m_seleccion = std::move(s);
    emit seleccionCambiada();
}

// Ctrl toggles one line, Shift selects a range from the current line, and a plain click leaves
// just the clicked one. Shift without a valid current line acts as a plain click.
void SesionEditor::pulsarFila(const QString &id, bool ctrl, bool shift)
{
    SeleccionLineas s = m_seleccion;
    if (ctrl) {
        // remove returns false when the id was not in the set, and that is the case where it has
        // to be added.
        if (!s.ids.remove(id))
            s.ids.insert(id);
        s.actual = id;
    } else if (shift && indiceDe(s.actual) >= 0) {
        qsizetype a = indiceDe(s.actual), b = indiceDe(id);
        if (b < 0)
            return;
        if (a > b)
            std::swap(a, b);
        s.ids.clear();
        for (qsizetype i = a; i <= b; ++i)
            s.ids.insert(documento().lineas.at(i).id);
    } else {
        s.actual = id;
        s.ids = {id};
    }
    fijarSeleccion(std::move(s));
}

// Looks at ids and not at marcada: a line that is only the current one also becomes the single
// selected line.
void SesionEditor::pulsarFilaDerecho(const QString &id)
{
    if (m_seleccion.ids.contains(id))
        return;
    fijarSeleccion({id, {id}});
}

// Moves only the current line; the set of selected ids stays the same.
void SesionEditor::fijarActual(const QString &id)
{
    SeleccionLineas s = m_seleccion;
    s.actual = id;
    fijarSeleccion(std::move(s));
}

void SesionEditor::seleccionarTodo()
{
    SeleccionLineas s = m_seleccion;
    s.ids.clear();
    for (const auto &l : documento().lineas)
        s.ids.insert(l.id);
    fijarSeleccion(std::move(s));
}

// Empties the set but keeps the current line, so commands that act on it still have a target.
void SesionEditor::limpiarSeleccion()
{
    SeleccionLineas s = m_seleccion;
    s.ids.clear();
    fijarSeleccion(std::move(s));
}

// With a selection, id is ignored; without one, only that line is copied. The lines come out in
// document order, whatever order they were clicked in. If nothing matches, the earlier clipboard
// content is kept.
QString SesionEditor::copiar(const QString &id)
{
    QList<LineaPresupuesto> copia;
    for (const auto &l : documento().lineas)
        if (m_seleccion.ids.isEmpty() ? l.id == id : m_seleccion.ids.contains(l.id))
            copia.append(l);
    if (copia.isEmpty())
        return QStringLiteral("Nada que copiar");
    portapapeles() = copia;
    return conCuenta(copia.size(), u" línea(s) copiada(s) ✓");
}

// Inserts after despuesDe, else after the current line, else at the end. New ids are made on each
// paste, so the same clipboard can be pasted repeatedly.
QString SesionEditor::pegar(const QString &despuesDe)
{
    const QList<LineaPresupuesto> origen = portapapeles();
    if (origen.isEmpty())
        return QStringLiteral("Portapapeles vacío");
    QList<LineaPresupuesto> nuevas;
    SeleccionLineas s;
    for (const auto &l : origen) {
        nuevas.append(copiarConIdNuevo(l));
        s.ids.insert(nuevas.last().id);
    }
    s.actual = nuevas.last().id;
    qsizetype pos = indiceDe(despuesDe);
    if (pos < 0)
        pos = indiceDe(m_seleccion.actual);
    aplicarCambio([&](Presupuesto &d) {
        // With pos 3 and two lines, en is 4 and they land at 4 and 5, in their copied order.
        const qsizetype en = pos < 0 ? d.lineas.size() : pos + 1;
        for (qsizetype k = 0; k < nuevas.size(); ++k)
            d.lineas.insert(en + k, nuevas.at(k));
    });
    // Selected after the insertion, because these ids do not exist in the document before it.
    fijarSeleccion(std::move(s));
    return conCuenta(nuevas.size(), u" línea(s) pegada(s) ✓");
}

QString SesionEditor::duplicarLinea(const QString &id)
{
    const qsizetype i = indiceDe(id);
    if (i < 0)
        return kSinLinea;
    const LineaPresupuesto copia = copiarConIdNuevo(documento().lineas.at(i));
    aplicarCambio([&](Presupuesto &d) { d.lineas.insert(i + 1, copia); });
    fijarActual(copia.id);
    return QStringLiteral("Línea duplicada ✓");
}

// Each copy goes right after its original: A, B, C with A and C selected becomes A, A', B, C, C'.
// The originals stay selected.
QString SesionEditor::duplicarSeleccion()
{
    const qsizetype n = m_seleccion.ids.size();
    aplicarCambio([&](Presupuesto &d) {
        QList<LineaPresupuesto> nuevas;
        nuevas.reserve(d.lineas.size() + n);
        for (const auto &l : std::as_const(d.lineas)) {
            nuevas.append(l);
            if (m_seleccion.ids.contains(l.id))
                nuevas.append(copiarConIdNuevo(l));
        }
        d.lineas = std::move(nuevas);
    });
    return conCuenta(n, u" línea(s) duplicada(s) ✓");
}

QString SesionEditor::duplicarDesdeCinta()
{
    if (m_seleccion.multiple())
        return duplicarSeleccion();
    if (indiceDe(m_seleccion.actual) >= 0)
        return duplicarLinea(m_seleccion.actual);
    return kSinLinea;
}

void SesionEditor::eliminarLinea(const QString &id)
{
    const qsizetype i = indiceDe(id);
    if (i < 0)
        return;
    aplicarCambio([&](Presupuesto &d) { d.lineas.removeAt(i); });
    // The selection is touched, and its signal emitted, only if the removed line was part of it.
    if (m_seleccion.marcada(id)) {
        SeleccionLineas s = m_seleccion;
        s.ids.remove(id);
        if (s.actual == id)
            s.actual.clear();
        fijarSeleccion(std::move(s));
    }
}

QString SesionEditor::eliminarSeleccion()
{
    // Copied because the count is still needed after the selection has been emptied.
    const QSet<QString> ids = m_seleccion.ids;
    aplicarCambio([&](Presupuesto &d) {
        d.lineas.removeIf([&](const LineaPresupuesto &l) { return ids.contains(l.id); });
    });
    fijarSeleccion({});
    return conCuenta(ids.size(), u" línea(s) eliminada(s) ✓");
}

void SesionEditor::insertarEncabezado(TipoLinea tipo)
{
    insertarLineas({nuevaLinea(tipo)});
}

// Unlike pegar, it keeps the ids the lines bring, so the caller must supply unique ones.
void SesionEditor::insertarLineas(const QList<LineaPresupuesto> &lineas)
{
    if (lineas.isEmpty())
        return;
    const qsizetype pos = indiceDe(m_seleccion.actual);
    aplicarCambio([&](Presupuesto &d) {
        const qsizetype en = pos < 0 ? d.lineas.size() : pos + 1;
        for (qsizetype k = 0; k < lineas.size(); ++k)
            d.lineas.insert(en + k, lineas.at(k));
    });
    fijarActual(lineas.last().id);
}

// Swaps with the line delta positions away. At the edges, such as index 0 with delta -1, nothing
// changes and no message is returned.
QString SesionEditor::moverActual(int delta)
{
    const qsizetype i = indiceDe(m_seleccion.actual);
    if (i < 0)
        return kSinLinea;
    const qsizetype j = i + delta;
    if (j < 0 || j >= documento().lineas.size())
        return {};
    aplicarCambio([&](Presupuesto &d) { d.lineas.swapItemsAt(i, j); });
    return {};
}

QString SesionEditor::cambiarNivelActual(int delta)
{
    const qsizetype i = indiceDe(m_seleccion.actual);
    if (i < 0)
        return kSinLinea;
    const int nivel = int(documento().lineas.at(i).tipo);
    // Level 2 with delta 1 gives 3, clamped back to 2; being equal to the old level, it leaves no
    // undo step. A type change may not go through aplicarCambioLinea.
    const int nuevo = std::clamp(nivel + delta, 0, 2);
    if (nuevo != nivel)
        aplicarCambio([&](Presupuesto &d) { d.lineas[i].tipo = kNivelesLinea[nuevo]; });
    return {};
}

void SesionEditor::restablecerCodigo(const QString &id)
{
    const qsizetype i = indiceDe(id);
    if (i < 0 || !documento().lineas.at(i).codigoManual)
        return;
    aplicarCambio([&](Presupuesto &d) { d.lineas[i].codigoManual = QString(); });
}

bool SesionEditor::editarCampo(const QString &id, CampoLinea campo, const QString &texto)
{
    const qsizetype i = indiceDe(id);
    if (i < 0)
        return false;
    const LineaPresupuesto &l = documento().lineas.at(i);
    switch (campo) {
    case CampoLinea::Codigo:
        // has_value tells an empty manual code from none at all: writing an empty text on a line
        // without one counts as a change.
        if (l.codigoManual.value_or(QString()) == texto && l.codigoManual.has_value())
            return false;
        aplicarCambioLinea(i, [&](LineaPresupuesto &l) { l.codigoManual = texto; });
        return true;
    case CampoLinea::Descripcion:
        if (l.descripcion == texto)
            return false;
        aplicarCambioLinea(i, [&](LineaPresupuesto &l) { l.descripcion = texto; });
        return true;
    case CampoLinea::Unidad:
        if (l.unidad == texto)
            return false;
        aplicarCambioLinea(i, [&](LineaPresupuesto &l) { l.unidad = texto; });
        return true;
    // Numeric fields are edited with editarNumero.
    case CampoLinea::Cantidad:
    case CampoLinea::Precio:
        return false;
    }
    return false;
}

bool SesionEditor::editarNumero(const QString &id, CampoLinea campo, double valor)
{
    // Bounded before the comparison, so retyping an excessive number that was already stored at
    // the limit is not a change.
    valor = acotarMagnitud(valor); // ningún total puede dejar de ser finito
    const qsizetype i = indiceDe(id);
    if (i < 0)
        return false;
    const LineaPresupuesto &l = documento().lineas.at(i);
    if (campo == CampoLinea::Cantidad && l.cantidad != valor) {
        aplicarCambioLinea(i, [&](LineaPresupuesto &l) { l.cantidad = valor; });
        return true;
    }
    if (campo == CampoLinea::Precio && l.precioUnitario != valor) {
        aplicarCambioLinea(i, [&](LineaPresupuesto &l) { l.precioUnitario = valor; });
        return true;
    }
    return false;
}

} // namespace zarvo::budget

namespace zarvo::budget {

// Works on its own copy instead of calling aplicarCambio, so that a recalculation that changes
// nothing adds no undo step.
QString SesionEditor::recalcularApu()
{
    Presupuesto copia = documento();
    const int n = budget::recalcularPreciosApu(copia);
    if (n > 0) {
        m_historial.aplicar(std::move(copia));
        emit documentoCambiado();
    }
    return budget::mensajeRecalculo(n);
}

} // namespace zarvo::budget
