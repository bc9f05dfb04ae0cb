/*
 * Looks across the analyses of all items in a budget to list the resources they use, give one
 * resource a single price, and total the supplies needed. The list and the price change identify a
 * resource with claveRecurso, so what one groups the other can update. The consolidation uses its
 * own, stricter key and keeps the four groups apart. Each pass walks the lines in document order,
 * which also settles ties when sorting.
 */
#include "core/budget/recursos_proyecto.h"

#include "core/apu/catalogos.h"

#include <QHash>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::budget {

// Las filas de los análisis son del módulo de APU.
using namespace apu;

namespace {

// The functions below dereference l.apu right after this check. A heading is rejected even if it
// carries an analysis.
bool tieneAnalisis(const budget::LineaPresupuesto &l)
{
    return l.esPartida() && l.apu.has_value();
}

} // namespace

QList<RecursoDelProyecto> recursosDelProyecto(const budget::Presupuesto &doc)
{
    struct Grupo
    {
        RecursoDelProyecto r;
        qsizetype ultimaPartida = -1; // las partidas se recorren en orden: basta la última
    };
    QList<Grupo> grupos;
    QHash<QString, qsizetype> indice;
    // Los mismos textos se repiten en miles de filas: el par tal como está escrito lleva al
    // grupo sin volver a plegar.
    QHash<std::pair<QString, QString>, qsizetype> escritos;
    for (qsizetype p = 0; p < doc.lineas.size(); ++p) {
        const auto &l = doc.lineas.at(p);
        if (!tieneAnalisis(l))
            continue;
        for (GrupoApu g : kGruposApu)
            for (const ItemApu &i : l.apu->grupo(g)) {
                // Rows without a description cannot be told apart as resources, so they are left
                // out here; consolidarInsumos does count them.
                if (i.descripcion.trimmed().isEmpty())
                    continue;
                auto e = escritos.constFind({i.descripcion, i.unidad});
                if (e == escritos.cend()) {
                    const QString clave = claveRecurso(i.descripcion, i.unidad);
                    auto it = indice.constFind(clave);
                    if (it == indice.cend()) {
                        it = indice.insert(clave, grupos.size());
                        Grupo nuevo;
                        nuevo.r.nombre = i.descripcion;
                        nuevo.r.unidad = i.unidad;
                        // Both limits start at the first price seen, since starting at 0 would
                        // leave a false minimum of 0.
                        nuevo.r.min = nuevo.r.max = i.precioUnitario;
                        grupos.append(std::move(nuevo));
                    }
                    // The spelling is remembered even when its group already existed, so later
                    // rows written the same way skip claveRecurso.
                    e = escritos.insert({i.descripcion, i.unidad}, *it);
                }
                Grupo &gr = grupos[*e];
                gr.r.min = std::min(gr.r.min, i.precioUnitario);
                gr.r.max = std::max(gr.r.max, i.precioUnitario);
                ++gr.r.usos;
                // A resource that appears twice in one analysis adds 2 to usos but 1 to apus.
                if (gr.ultimaPartida != p) {
                    gr.ultimaPartida = p;
                    ++gr.r.apus;
                }
            }
    }
    for (Grupo &g : grupos)
        g.r.difiere = g.r.max != g.r.min;
    // El orden de aparición desempata: un ordenamiento estable basta.
    std::stable_sort(grupos.begin(), grupos.end(), [](const Grupo &a, const Grupo &b) {
        // Resources with differing prices come first, and within each half the most used lead.
        if (a.r.difiere != b.r.difiere)
            return a.r.difiere;
        return a.r.usos > b.r.usos;
    });
    QList<RecursoDelProyecto> r;
    r.reserve(grupos.size());
    for (const Grupo &g : grupos)
        r.append(g.r);
    return r;
}

qsizetype contarConDiferencias(const QList<RecursoDelProyecto> &lista)
{
    return std::count_if(lista.cbegin(), lista.cend(),
                         [](const RecursoDelProyecto &r) { return r.difiere; });
}

int unificarPrecio(budget::Presupuesto &doc, const QString &nombre, const QString &unidad,
                   double precio)
{
    // The key matches the one used for grouping, so the new price reaches each row merged into the
    // listed resource, whatever its spelling.
    const QString clave = claveRecurso(nombre, unidad);
    int cambiadas = 0;
    for (auto &l : doc.lineas) {
        if (!tieneAnalisis(l))
            continue;
        bool tocada = false;
        for (GrupoApu g : kGruposApu) {
            // Se revisa sobre la lista constante para no desprender la copia compartida de
            // los análisis que no cambian.
            const QList<ItemApu> &filas = std::as_const(*l.apu).grupo(g);
            for (qsizetype k = 0; k < filas.size(); ++k) {
                if (claveRecurso(filas.at(k).descripcion, filas.at(k).unidad) != clave)
                    continue;
                l.apu->grupo(g)[k].precioUnitario = precio;
                tocada = true;
                // Counts rows, not items, and includes rows that already had this price.
                ++cambiadas;
            }
        }
        // The line keeps its own copy of the unit price, which would go stale if it were not
        // recalculated after its rows change.
        if (tocada)
            l.precioUnitario = calcularApu(*l.apu).precioUnitario;
    }
    return cambiadas;
}

ResumenInsumos consolidarInsumos(const budget::Presupuesto &doc)
{
    struct Tabla
    {
        QList<InsumoConsolidado> filas;
        QHash<QString, qsizetype> indice;
        QHash<std::pair<QString, QString>, qsizetype> escritos; // par tal como está escrito
    };
    Tabla tablas[4];
    ResumenInsumos r;
    for (const auto &l : doc.lineas) {
        if (!tieneAnalisis(l))
            continue;
        const double q = l.cantidad;
        for (GrupoApu g : kGruposApu) {
            // The group's enum value is the array index, so the four groups must stay numbered 0
            // to 3.
            Tabla &t = tablas[int(g)];
            for (const ItemApu &i : l.apu->grupo(g)) {
                auto es = t.escritos.constFind({i.descripcion, i.unidad});
                if (es == t.escritos.cend()) {
                    // Esta clave solo pasa a minúsculas: no pliega acentos ni recorta la unidad.
                    const QString desc
                        = i.descripcion.trimmed().isEmpty() ? u"—"_s : i.descripcion.trimmed();
                    // "Cemento" in "KG" and "cemento" in "kg" share a row, which shows the first
                    // spelling found. Blank descriptions gather under the dash, separated by unit.
                    const QString clave = desc.toLower() + u'|' + i.unidad.toLower();
                    auto it = t.indice.constFind(clave);
                    if (it == t.indice.cend()) {
                        it = t.indice.insert(clave, t.filas.size());
                        t.filas.append({desc, i.unidad, 0, 0});
                    }
                    es = t.escritos.insert({i.descripcion, i.unidad}, *it);
                }
                // The reference is taken after any append, because growing the list could move its
                // rows.
                InsumoConsolidado &e = t.filas[*es];
                const double cantidad = q * i.cantidad;
                e.cantidad += cantidad;
                e.costo += cantidad * i.precioUnitario;
            }
        }
        double base = 0;
        for (const ItemApu &i : l.apu->manoObra)
            base += q * i.cantidad * i.precioUnitario;
        // Social charges are added per line because each analysis has its own percentage. With 10
        // units, 0.5 of labour each at 20000, the base is 100000, and 30 % adds 30000.
        r.totLeyes += base * l.apu->leyesSocialesPct / 100;
    }

    // Takes the rows by value to sort its own copy, and returns the group's total through the
    // reference. Rows of equal cost keep their order of appearance.
    auto ordenar = [](QList<InsumoConsolidado> filas, double &total) {
        std::stable_sort(filas.begin(), filas.end(),
                         [](const auto &a, const auto &b) { return a.costo > b.costo; });
        total = 0;
        for (const auto &f : filas)
            total += f.costo;
        return filas;
    };
    r.materiales = ordenar(tablas[int(GrupoApu::Materiales)].filas, r.totMateriales);
    r.equipos = ordenar(tablas[int(GrupoApu::Equipos)].filas, r.totEquipos);
    r.manoObra = ordenar(tablas[int(GrupoApu::ManoObra)].filas, r.totMOBase);
    r.varios = ordenar(tablas[int(GrupoApu::Varios)].filas, r.totVarios);
    // This is a weighted rate: bases of 100000 at 30 % and 300000 at 50 % give 180000 / 400000, or
    // 45 %. It needs totMOBase, so it must follow the sorting calls; a zero base gives 0 instead
    // of a division by zero.
    r.leyesPct = r.totMOBase != 0 ? r.totLeyes / r.totMOBase * 100 : 0;
    r.total = r.totMateriales + r.totEquipos + r.totMOBase + r.totLeyes + r.totVarios;
    return r;
}

} // namespace zarvo::budget
