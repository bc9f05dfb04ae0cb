/*
 * Moves the document between an undo stack and a redo stack by turning each step into its inverse.
 * A new edit pushes what it replaces onto the past and empties the future. Undo and redo pop a
 * step from one stack, hand it to volverA and push the inverse it returns onto the other.
 * Whole-document steps share unchanged lines with the newest whole snapshot still in the past.
 */
#include "core/budget/historial.h"

#include <QHash>

namespace zarvo::budget {

HistorialEdicion::HistorialEdicion(Presupuesto inicial)
    : m_actual(std::move(inicial))
{}

HistorialEdicion::Paso HistorialEdicion::capturar(const Presupuesto &doc) const
{
    Paso paso;
    Instantanea &inst = paso.completo;
    inst.cabecera = doc;
    // The lines are kept apart as shared pointers, so the header copy drops them here and
    // restaurar puts them back.
    inst.cabecera.lineas.clear();
    const qsizetype n = doc.lineas.size();
    inst.lineas.reserve(n);

    // Las líneas iguales a las de la instantánea completa más reciente reusan su objeto.
    // Primero se compara posición por posición; si hay desplazamientos (inserciones,
    // borrados) se busca por id.
    const Instantanea *previa = nullptr;
    // Single-line steps carry an empty snapshot, so they are passed over until a step with a
    // negative indice turns up.
    for (auto it = m_pasado.rbegin(); it != m_pasado.rend() && !previa; ++it)
        if (it->indice < 0)
            previa = &it->completo;
    QHash<QString, QSharedPointer<const LineaPresupuesto>> porId;
    bool indicePreparado = false;
    for (qsizetype i = 0; i < n; ++i) {
        const LineaPresupuesto &l = doc.lineas.at(i);
        QSharedPointer<const LineaPresupuesto> reuso;
        if (previa) {
            if (i < previa->lineas.size() && *previa->lineas.at(i) == l) {
                reuso = previa->lineas.at(i);
            } else {
                if (!indicePreparado) {
                    porId.reserve(previa->lineas.size());
                    for (const auto &p : previa->lineas)
                        porId.insert(p->id, p);
                    indicePreparado = true;
                }
                const auto it = porId.constFind(l.id);
                // The id alone is not enough: if the content changed, sharing the old object would
                // store an outdated line.
                if (it != porId.constEnd() && **it == l)
                    reuso = *it;
            }
        }
        inst.lineas.append(reuso ? reuso : QSharedPointer<const LineaPresupuesto>::create(l));
    }
    return paso;
}

Presupuesto HistorialEdicion::restaurar(const Instantanea &inst)
{
    Presupuesto doc = inst.cabecera;
    doc.lineas.reserve(inst.lineas.size());
    for (const auto &l : inst.lineas)
        doc.lineas.append(*l);
    return doc;
}

void HistorialEdicion::recortarPasado()
{
    while (m_pasado.size() > size_t(kMaximoPasado))
        m_pasado.pop_front();
}

void HistorialEdicion::aplicar(Presupuesto nuevo)
{
    // Must run before m_actual is overwritten below, as it saves the state that undo brings back.
    m_pasado.push_back(capturar(m_actual));
    recortarPasado();
    m_futuro.clear();
    m_actual = std::move(nuevo);
    m_ultimaLinea = -1;
}

void HistorialEdicion::aplicarLinea(qsizetype indice, LineaPresupuesto nueva)
{
    Q_ASSERT(indice >= 0 && indice < m_actual.lineas.size());
    Paso paso;
    paso.indice = indice;
    paso.linea = std::exchange(m_actual.lineas[indice], std::move(nueva));
    m_pasado.push_back(std::move(paso));
    recortarPasado();
    m_futuro.clear();
    m_ultimaLinea = indice;
}

HistorialEdicion::Paso HistorialEdicion::volverA(Paso p)
{
    // The index still fits because steps are replayed in strict stack order, so the document has
    // the same structure as when the line was edited.
    if (p.indice >= 0) {
        // Se intercambia la línea: el paso inverso guarda la que estaba.
        std::swap(m_actual.lineas[p.indice], p.linea);
        m_ultimaLinea = p.indice;
        return p;
    }
    Paso inverso = capturar(m_actual);
    m_actual = restaurar(p.completo);
    m_ultimaLinea = -1;
    return inverso;
}

bool HistorialEdicion::deshacer()
{
    if (m_pasado.empty())
        return false;
    Paso p = std::move(m_pasado.back());
    m_pasado.pop_back();
    m_futuro.push_back(volverA(std::move(p)));
    return true;
}

bool HistorialEdicion::rehacer()
{
    if (m_futuro.empty())
        return false;
    Paso p = std::move(m_futuro.back());
    m_futuro.pop_back();
    m_pasado.push_back(volverA(std::move(p)));
    recortarPasado();
    return true;
}

void HistorialEdicion::reiniciar(Presupuesto documento)
{
    m_pasado.clear();
    m_futuro.clear();
    m_actual = std::move(documento);
    m_ultimaLinea = -1;
}

} // namespace zarvo::budget
