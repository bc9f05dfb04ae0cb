#pragma once
// Reconocimiento de un itemizado dentro de las filas de una planilla: la fila de encabezado,
// qué columna trae cada campo y qué fila es título, subtítulo o partida.

#include "core/budget/importacion/hojas.h"
#include "core/budget/presupuesto.h"

#include <QJsonObject>

#include <functional>

namespace zarvo::budget {

// Columna (desde 0) de cada campo; -1 cuando el campo no tiene columna.
struct MapeoColumnas
{
    int codigo = -1;
    int descripcion = -1;
    int unidad = -1;
    int cantidad = -1;
    int precio = -1;
    int total = -1;

    QJsonObject aJson() const;
    bool operator==(const MapeoColumnas &) const = default;
};

// Los campos en el orden de la tabla de palabras clave y del panel de mapeo.
enum class CampoImportacion { Codigo, Descripcion, Unidad, Cantidad, Precio, Total };
inline constexpr CampoImportacion kCamposImportacion[]
    = {CampoImportacion::Codigo,   CampoImportacion::Descripcion, CampoImportacion::Unidad,
       CampoImportacion::Cantidad, CampoImportacion::Precio,      CampoImportacion::Total};

int &columnaDe(MapeoColumnas &m, CampoImportacion campo);
int columnaDe(const MapeoColumnas &m, CampoImportacion campo);
// Rótulo del campo en el panel de mapeo ("Partida / descripción"…).
QString rotuloCampo(CampoImportacion campo);
// Palabras clave del campo, ya plegadas, en orden.
const QStringList &clavesEncabezado(CampoImportacion campo);

struct DeteccionEncabezado
{
    int fila = -1; // índice en las filas de la hoja, -1 si no se reconoció ninguna
    MapeoColumnas mapeo;
};

// El valor de la celda como texto, tal como se vería escrito (nulo da vacío).
QString textoCelda(const Celda &valor);
// Texto de la celda en minúsculas, sin tildes (NFD sin U+0300–U+036F) y recortado.
QString plegarCelda(const Celda &valor);
// Número de una celda; los textos admiten "1.234,56", "12,5" o "$ 1.500".
double leerNumeroCelda(const Celda &valor);
// Columnas de una fila de encabezado según las palabras clave de cada campo.
MapeoColumnas mapearEncabezado(const Fila &encabezado);
DeteccionEncabezado detectarEncabezado(const QList<Fila> &filas);
// Líneas del presupuesto de las filas que siguen al encabezado.
QList<LineaPresupuesto> filasALineas(const QList<Fila> &filas, int filaEncabezado,
                                     const MapeoColumnas &mapeo);
// Lo mismo desde una hoja leída: cada línea guarda además en `origen` la hoja y el número de
// fila de la planilla de donde salió ({"hoja", "fila"}), para devolverle después los precios.
QList<LineaPresupuesto> filasALineas(const Hoja &hoja, int filaEncabezado,
                                     const MapeoColumnas &mapeo);
// Lo mismo, entregando cada línea a `usar` apenas se arma, sin juntarlas en una lista.
void recorrerLineas(const Hoja &hoja, int filaEncabezado, const MapeoColumnas &mapeo,
                    const std::function<void(const LineaPresupuesto &)> &usar);
// Lo que el documento recuerda de la importación (`planillaOrigen`): nombre del archivo, hoja,
// fila de encabezado en la planilla (desde 1) y columnas de cada campo (desde 0, -1 sin columna).
QJsonObject planillaOrigen(const QString &archivo, const Hoja &hoja, int filaEncabezado,
                           const MapeoColumnas &mapeo);
// La hoja y la fila de donde salió una línea importada; nada si no salió de una planilla.
struct OrigenLinea
{
    QString hoja;
    qint64 fila = 0;
};
std::optional<OrigenLinea> origenDe(const LineaPresupuesto &l);
// Letras de una columna: 0 → "A", 25 → "Z", 26 → "AA".
QString letraColumna(int indice);

} // namespace zarvo::budget
