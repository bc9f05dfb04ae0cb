/*
 * Works out which lines are shown, which ones match a search, the sample numbering text and a
 * percentage change of prices or quantities. Only ajustarValores modifies the document; the rest
 * compute from their arguments.
 */
#include "core/budget/vista_presupuesto.h"

#include "core/apu/catalogos.h"
#include "core/comun/formato.h"

namespace zarvo::budget {

QList<qsizetype> lineasVisibles(const QList<LineaPresupuesto> &lineas,
                                const QSet<QString> &contraidos)
{
    QList<qsizetype> visibles;
    visibles.reserve(lineas.size());
    // State of the last title and subtitle passed. With a collapsed title at 0, a subtitle at 1,
    // an item at 2 and an open title at 3, the result is 0 and 3.
    bool capContraido = false, subContraido = false;
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        const LineaPresupuesto &l = lineas.at(i);
        switch (l.tipo) {
        case TipoLinea::Titulo:
            visibles.append(i);
            // A new title ends the previous subtitle; without this reset, items directly under the
            // title would stay hidden.
            subContraido = false;
            capContraido = !contraidos.isEmpty() && contraidos.contains(l.id);
            break;
        case TipoLinea::Subtitulo:
            if (capContraido)
                break;
            visibles.append(i);
            subContraido = !contraidos.isEmpty() && contraidos.contains(l.id);
            break;
        case TipoLinea::Partida:
            if (!capContraido && !subContraido)
                visibles.append(i);
            break;
        }
    }
    return visibles;
}

QString normalizarBusqueda(const QString &texto)
{
    return apu::normalizarTexto(texto.trimmed());
}

bool coincideBusqueda(const LineaPresupuesto &l, QStringView codigo, const QString &busqueda)
{
    // Needed because every string contains the empty one, so all lines would match.
    if (busqueda.isEmpty())
        return false;
    // Se pliega igual que la búsqueda de la biblioteca: "hormigon" encuentra "Hormigón".
    return apu::normalizarTexto(l.descripcion).contains(busqueda)
           || apu::normalizarTexto(codigo).contains(busqueda);
}

// inicio and ceros affect only Arabic numbering. Starting at 5, the sample uses 5, then 6, then 5
// with 1, and 5 with 1 and 1.
QString vistaPreviaNumeracion(EstiloNumeracion estilo, int inicio, bool ceros)
{
    switch (estilo) {
    case EstiloNumeracion::Romano:
        return QStringLiteral("I · II · III · III.1");
    case EstiloNumeracion::Alfabeto:
        return QStringLiteral("A · B · C · C.1");
    case EstiloNumeracion::Arabico:
        break;
    }
    const QString s = rellenarCero(inicio, ceros);
    const QString uno = rellenarCero(1, ceros);
    return s + u" · " + rellenarCero(inicio + 1, ceros) + u" · " + s + u'.' + uno + u" · " + s
           + u'.' + uno + u'.' + uno;
}

// Raising and then lowering by the same percentage does not restore the value: 100 plus 10 % is
// 110, and minus 10 % is 99.
void ajustarValores(Presupuesto &doc, bool aumentar, double pct, DatoAjuste dato, bool redondear)
{
    const double f = aumentar ? 1 + pct / 100 : 1 - pct / 100;
    for (LineaPresupuesto &l : doc.lineas) {
        if (!l.esPartida())
            continue;
        // A reference into the line, so the product and the rounding are written straight to the
        // chosen field.
        double &v = dato == DatoAjuste::Precios ? l.precioUnitario : l.cantidad;
        v *= f;
        if (redondear)
            v = comun::redondearPeso(v);
    }
}

} // namespace zarvo::budget
