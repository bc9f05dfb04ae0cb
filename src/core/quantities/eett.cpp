/*
 * Gives access by identifier to the text sections of a technical specification and ties
 * specifications to the partidas of a budget. The specification is stored as JSON in its line:
 * fijarEett replaces it and tieneEett tells whether it has any text. IndiceBusquedaEett normalizes
 * the descriptions once and then answers searches from that copy. It keeps line positions, so it
 * must be built again after lines are added, removed, moved or renamed.
 */
#include "core/quantities/eett.h"

#include "core/apu/catalogos.h"
#include "core/budget/presupuesto.h"
#include "core/comun/textos_enum.h"

using namespace Qt::Literals::StringLiterals;

namespace zarvo::quantities {

namespace {

// A single row per field supplies its key, label and help text to the three functions below.
constexpr auto kTextosCampo = json::textosEnum<CampoEett>(
    {{CampoEett::Descripcion, "descripcion"_L1, u"Descripción y alcance",
      u"Qué comprende la partida y sus límites constructivos."},
     {CampoEett::Materiales, "materiales"_L1, u"Materiales",
      u"Materiales, marcas/calidades y especificaciones."},
     {CampoEett::Ejecucion, "ejecucion"_L1, u"Criterios de ejecución",
      u"Procedimiento, secuencia y condiciones de ejecución."},
     {CampoEett::Calidad, "calidad"_L1, u"Controles de calidad",
      u"Ensayos, tolerancias y verificaciones de aceptación."}});

} // namespace

QString claveCampoEett(CampoEett c)
{
    return kTextosCampo.texto(c);
}

QString etiquetaCampoEett(CampoEett c)
{
    return kTextosCampo.etiqueta(c);
}

QString ayudaCampoEett(CampoEett c)
{
    return kTextosCampo.descripcion(c);
}

const QString &EspecificacionTecnica::campo(CampoEett c) const
{
    switch (c) {
    case CampoEett::Descripcion:
        return descripcion;
    case CampoEett::Materiales:
        return materiales;
    case CampoEett::Ejecucion:
        return ejecucion;
    case CampoEett::Calidad:
        break;
    }
    // Calidad is returned outside the switch so that every path yields a valid reference.
    return calidad;
}

QString &EspecificacionTecnica::campo(CampoEett c)
{
    // Reuses the const overload; removing const is valid because this overload runs only on a
    // non-const object.
    return const_cast<QString &>(std::as_const(*this).campo(c));
}

EspecificacionTecnica crearEettVacia()
{
    return {};
}

// Sections holding only whitespace count as empty.
bool tieneEett(const std::optional<EspecificacionTecnica> &e)
{
    if (!e)
        return false;
    for (CampoEett c : kCamposEett)
        if (!e->campo(c).trimmed().isEmpty())
            return true;
    return false;
}

bool tieneEett(const std::optional<QJsonObject> &eett)
{
    return eett && tieneEett(EspecificacionTecnica::desdeJson(*eett));
}

// The first line with the id decides; -1 means either that no line has it or that the line is not
// a partida.
qsizetype indicePartida(const budget::Presupuesto &doc, const QString &idLinea)
{
    for (qsizetype i = 0; i < doc.lineas.size(); ++i)
        if (doc.lineas.at(i).id == idLinea)
            return doc.lineas.at(i).esPartida() ? i : -1;
    return -1;
}

// Replaces the previous specification entirely, without merging; when it returns false the
// document is untouched.
bool fijarEett(budget::Presupuesto &doc, const QString &idLinea, const EspecificacionTecnica &e)
{
    const qsizetype i = indicePartida(doc, idLinea);
    if (i < 0)
        return false;
    doc.lineas[i].eett = e.aJson();
    return true;
}

IndiceBusquedaEett::IndiceBusquedaEett(const budget::Presupuesto &doc)
{
    for (qsizetype i = 0; i < doc.lineas.size(); ++i) {
        const budget::LineaPresupuesto &l = doc.lineas.at(i);
        if (!l.esPartida())
            continue;
        // Both lists grow together: entry k of m_plegadas is the text of the line at m_indices[k].
        // With a non-partida line followed by two partidas, m_indices is {1, 2}.
        m_indices.append(i);
        m_plegadas.append(apu::normalizarTexto(l.descripcion));
    }
}

QList<qsizetype> IndiceBusquedaEett::buscar(const QString &texto) const
{
    // The query goes through the same normalization as the descriptions, otherwise the two could
    // not be compared. An empty query returns all partidas.
    const QString consulta = apu::normalizarTexto(texto.trimmed());
    if (consulta.isEmpty())
        return m_indices;
    QList<qsizetype> r;
    for (qsizetype k = 0; k < m_indices.size(); ++k)
        if (m_plegadas.at(k).contains(consulta))
            r.append(m_indices.at(k));
    return r;
}

} // namespace zarvo::quantities
