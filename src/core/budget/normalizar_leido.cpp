// Correcciones de un documento recién leído que ningún archivo ajeno puede saltarse: cada
// línea con un id propio (el editor y el cálculo identifican las líneas por él) y cada
// número dentro de una magnitud donde los totales siguen siendo finitos.

#include "core/budget/presupuesto.h"
#include "core/comun/formato.h"
#include "core/comun/ids.h"

#include <QSet>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::budget {

// NaN needs its own case because std::clamp would return it unchanged, as its comparisons with the
// limits are false. Infinities end at the limit of their sign.
double acotarMagnitud(double x)
{
    if (std::isnan(x))
        return 0;
    return std::clamp(x, -kMagnitudMaxima, kMagnitudMaxima);
}

namespace {

// Counts lines from 1 for the reader: index 2 gives «la línea 3», followed by up to 60 characters
// of the description if it has any.
QString nombreLinea(const LineaPresupuesto &l, qsizetype i)
{
    const QString d = l.descripcion.simplified();
    return d.isEmpty() ? u"la línea %1"_s.arg(i + 1)
                       : u"la línea %1 («%2»)"_s.arg(i + 1).arg(d.left(60));
}

// Acota `x` y anota el cambio; `que` nombra el número ("la cantidad de la línea 3").
void acotar(double &x, const QString &que, AvisosLectura *avisos)
{
    const double acotado = acotarMagnitud(x);
    // NaN differs from its bounded value 0, so it does not leave here and gets replaced and
    // reported.
    if (acotado == x)
        return;
    if (avisos)
        avisos->append(u"Se acotó %1 a %2: el valor leído (%3) no es una cifra posible."_s.arg(
            que, comun::formatearNumero(acotado), QString::number(x, 'g', 6)));
    x = acotado;
}

} // namespace

// Changes `doc` in place, ids first and then magnitudes. The corrections are made even when
// `avisos` is null; only the messages are lost.
void normalizarLeido(Presupuesto &doc, AvisosLectura *avisos)
{
    QSet<QString> usados;
    usados.reserve(doc.lineas.size());
    int renombradas = 0;
    // The existing ids are gathered before any is generated, so a new one cannot match an id that
    // appears further down.
    for (const auto &l : std::as_const(doc.lineas))
        if (!l.id.isEmpty())
            usados.insert(l.id);
    QSet<QString> vistos;
    vistos.reserve(doc.lineas.size());
    for (qsizetype i = 0; i < doc.lineas.size(); ++i) {
        const LineaPresupuesto &l = doc.lineas.at(i);
        // The first line with an id keeps it and later ones get another: from "a", "b", "a" and an
        // empty id, the third and fourth are renamed.
        const bool repetido = !l.id.isEmpty() && vistos.contains(l.id);
        if (!l.id.isEmpty() && !repetido) {
            vistos.insert(l.id);
            continue;
        }
        QString nuevo;
        do
            nuevo = comun::generarId();
        while (usados.contains(nuevo));
        // The new id joins `usados` so that a later line cannot be given it as well.
        usados.insert(nuevo);
        vistos.insert(nuevo);
        doc.lineas[i].id = nuevo;
        ++renombradas;
    }
    if (renombradas > 0 && avisos)
        avisos->append(
            renombradas == 1
                ? u"Una línea tenía un id vacío o repetido y recibió uno nuevo."_s
                : u"%1 líneas tenían un id vacío o repetido y recibieron uno nuevo."_s.arg(
                    renombradas));

    // Solo se toca (y se separa de la copia compartida) lo que está fuera de rango.
    const auto fuera = [](double x) {
        return acotarMagnitud(x) != x;
    };
    for (qsizetype i = 0; i < doc.lineas.size(); ++i) {
        const LineaPresupuesto &l = doc.lineas.at(i);
        if (fuera(l.cantidad))
            acotar(doc.lineas[i].cantidad, u"la cantidad de "_s + nombreLinea(l, i), avisos);
        if (fuera(l.precioUnitario))
            acotar(doc.lineas[i].precioUnitario, u"el precio de "_s + nombreLinea(l, i), avisos);
        if (!l.apu)
            continue;
        for (apu::GrupoApu g : apu::kGruposApu) {
            const auto &filas = l.apu->grupo(g);
            for (qsizetype f = 0; f < filas.size(); ++f) {
                const apu::ItemApu &it = filas.at(f);
                if (!fuera(it.cantidad) && !fuera(it.precioUnitario))
                    continue;
                apu::ItemApu &dest = doc.lineas[i].apu->grupo(g)[f];
                const QString fila = u" de «%1» en el análisis de "_s.arg(it.descripcion.left(60))
                                     + nombreLinea(l, i);
                // The row gets here if either number is out of range; acotar() leaves the other as
                // it is, without a message.
                acotar(dest.cantidad, u"la cantidad"_s + fila, avisos);
                acotar(dest.precioUnitario, u"el precio"_s + fila, avisos);
            }
        }
        if (fuera(l.apu->leyesSocialesPct))
            acotar(doc.lineas[i].apu->leyesSocialesPct,
                   u"las leyes sociales del análisis de "_s + nombreLinea(l, i), avisos);
    }
    for (qsizetype i = 0; i < doc.ggItems.size(); ++i) {
        const GastoGeneral &g = doc.ggItems.at(i);
        if (fuera(g.cantidad))
            acotar(doc.ggItems[i].cantidad, u"la cantidad del gasto general «%1»"_s.arg(g.nombre),
                   avisos);
        if (fuera(g.precio))
            acotar(doc.ggItems[i].precio, u"el precio del gasto general «%1»"_s.arg(g.nombre),
                   avisos);
    }
    // These belong to the document itself and not to a list, so there is no shared copy to detach
    // and acotar() can be called without testing first.
    acotar(doc.ggPct, u"el porcentaje de gastos generales"_s, avisos);
    acotar(doc.utilidadPct, u"el porcentaje de utilidad"_s, avisos);
    acotar(doc.ivaPct, u"el porcentaje de IVA"_s, avisos);
}

} // namespace zarvo::budget
