#include "budget/historial.h"

#include <QHash>

namespace zarvo::budget {

HistorialEdicion::HistorialEdicion(Presupuesto inicial)
    : m_actual(std::move(inicial))
{
}

HistorialEdicion::Instantanea HistorialEdicion::capturar(const Presupuesto &doc) const
{
    Instantanea inst;
    inst.cabecera = doc;
    inst.cabecera.lineas.clear();
    const qsizetype n = doc.lineas.size();
    inst.lineas.reserve(n);

    // Las líneas iguales a las de la instantánea más reciente reusan su objeto. Primero se
    // compara posición por posición (una edición de celda); si hay desplazamientos
    // (inserciones, borrados) se busca por id.
    const Instantanea *previa = m_pasado.empty() ? nullptr : &m_pasado.back();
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
                if (it != porId.constEnd() && **it == l)
                    reuso = *it;
            }
        }
        inst.lineas.append(reuso ? reuso : QSharedPointer<const LineaPresupuesto>::create(l));
    }
    return inst;
}

Presupuesto HistorialEdicion::restaurar(const Instantanea &inst)
{
    Presupuesto doc = inst.cabecera;
    doc.lineas.reserve(inst.lineas.size());
    for (const auto &l : inst.lineas)
        doc.lineas.append(*l);
    return doc;
}

void HistorialEdicion::aplicar(Presupuesto nuevo)
{
    m_pasado.push_back(capturar(m_actual));
    while (m_pasado.size() > size_t(kMaximoPasado))
        m_pasado.pop_front();
    m_futuro.clear();
    m_actual = std::move(nuevo);
}

bool HistorialEdicion::deshacer()
{
    if (m_pasado.empty())
        return false;
    m_futuro.push_back(capturar(m_actual));
    m_actual = restaurar(m_pasado.back());
    m_pasado.pop_back();
    return true;
}

bool HistorialEdicion::rehacer()
{
    if (m_futuro.empty())
        return false;
    m_pasado.push_back(capturar(m_actual));
    while (m_pasado.size() > size_t(kMaximoPasado))
        m_pasado.pop_front();
    m_actual = restaurar(m_futuro.back());
    m_futuro.pop_back();
    return true;
}

void HistorialEdicion::reiniciar(Presupuesto documento)
{
    m_pasado.clear();
    m_futuro.clear();
    m_actual = std::move(documento);
}

} // namespace zarvo::budget
