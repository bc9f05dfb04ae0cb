#pragma once
// Especificaciones técnicas (EETT) de una partida: cuatro textos libres que dicen qué
// comprende, con qué materiales, cómo se ejecuta y cómo se controla. Viven en la clave "eett"
// de la línea de partida; títulos y subtítulos nunca la llevan.

#include <QJsonObject>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace zarvo::budget {
struct Presupuesto;
}

namespace zarvo::quantities {

enum class CampoEett { Descripcion, Materiales, Ejecucion, Calidad };

inline constexpr CampoEett kCamposEett[]
    = {CampoEett::Descripcion, CampoEett::Materiales, CampoEett::Ejecucion, CampoEett::Calidad};

QString claveCampoEett(CampoEett c);    // "descripcion", "materiales", …
QString etiquetaCampoEett(CampoEett c); // "Descripción y alcance", …
QString ayudaCampoEett(CampoEett c);    // la ayuda bajo la etiqueta y en el campo vacío

struct EspecificacionTecnica
{
    QString descripcion;
    QString materiales;
    QString ejecucion;
    QString calidad;
    QJsonObject extra; // claves que no son de los cuatro textos

    const QString &campo(CampoEett c) const;
    QString &campo(CampoEett c);

    static EspecificacionTecnica desdeJson(const QJsonObject &o);
    QJsonObject aJson() const;
    bool operator==(const EspecificacionTecnica &) const = default;
};

EspecificacionTecnica crearEettVacia();
// Verdadero si hay registro y sus cuatro textos juntos no quedan vacíos tras recortarlos.
bool tieneEett(const std::optional<EspecificacionTecnica> &e);
bool tieneEett(const std::optional<QJsonObject> &eett);

// Índice de la partida con ese id, o -1 (un título con ese id no cuenta).
qsizetype indicePartida(const budget::Presupuesto &doc, const QString &idLinea);
// El documento con la EETT de esa partida reemplazada; sin cambios si el id no es una partida.
bool fijarEett(budget::Presupuesto &doc, const QString &idLinea, const EspecificacionTecnica &e);

// Filtro de la vista: las partidas (índices en `lineas`, en orden) cuya descripción, plegada
// sin mayúsculas ni acentos, contiene la búsqueda plegada y recortada. Las descripciones se
// pliegan una vez al armar el índice; cada tecla solo compara.
class IndiceBusquedaEett
{
public:
    explicit IndiceBusquedaEett(const budget::Presupuesto &doc);
    QList<qsizetype> buscar(const QString &texto) const;
    qsizetype partidas() const { return m_indices.size(); }

private:
    QList<qsizetype> m_indices;
    QStringList m_plegadas;
};

} // namespace zarvo::quantities
