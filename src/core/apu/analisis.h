#pragma once
// Análisis de precio unitario (APU) de una partida: cuatro grupos fijos de recursos
// (materiales, equipos, mano de obra y varios) y las leyes sociales sobre la mano de obra.
// Es un tipo de valor que viaja dentro de su línea o de su partida modelo.

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace zarvo::budget {
struct Presupuesto;
}
namespace zarvo::json {
class EscritorJson;
}

namespace zarvo::apu {

struct ItemApu
{
    QString id;
    QString descripcion;
    QString unidad;
    double cantidad = 0;       // consumo por unidad de partida
    double precioUnitario = 0; // precio de una unidad del recurso, costo directo
    QJsonObject extra;         // claves desconocidas, devueltas tal cual

    static ItemApu desdeJson(const QJsonObject &o);
    QJsonObject aJson() const;
    bool operator==(const ItemApu &) const = default;
};

// Los grupos se recorren siempre en este orden.
enum class GrupoApu { Materiales, Equipos, ManoObra, Varios };
inline constexpr GrupoApu kGruposApu[]
    = {GrupoApu::Materiales, GrupoApu::Equipos, GrupoApu::ManoObra, GrupoApu::Varios};

// Clave JSON del grupo ("materiales", "equipos", "manoObra", "varios").
QLatin1StringView claveGrupo(GrupoApu g);
// "I · Materiales", ... (secciones del editor).
QString tituloSeccion(GrupoApu g);
// "A · Materiales", ... (tarjetas de resumen del editor).
QString tituloTarjeta(GrupoApu g);
// "Materiales", "Equipos y transportes", ... (documentos).
QString etiquetaDocumento(GrupoApu g);

inline constexpr double kLeyesSocialesPorDefecto = 45;

struct AnalisisPrecioUnitario
{
    QList<ItemApu> materiales;
    QList<ItemApu> equipos;
    QList<ItemApu> manoObra; // el único grupo con leyes sociales
    QList<ItemApu> varios;
    double leyesSocialesPct = kLeyesSocialesPorDefecto;
    QJsonObject extra;

    const QList<ItemApu> &grupo(GrupoApu g) const;
    QList<ItemApu> &grupo(GrupoApu g);
    bool vacio() const;

    // Lectura de un documento: lo ausente o mal tipado toma su valor neutro (un porcentaje
    // ausente vale 0, como en el cálculo); las filas sin `id` lo conservan vacío para que
    // leer dos veces el mismo texto dé registros iguales.
    static AnalisisPrecioUnitario desdeJson(const QJsonObject &o);
    QJsonObject aJson() const;
    bool operator==(const AnalisisPrecioUnitario &) const = default;
};

// Texto JSON de un análisis suelto, con las mismas reglas que dentro del documento. Un texto
// que no es JSON o no es un objeto da nullopt.
std::optional<AnalisisPrecioUnitario> analisisDesdeTexto(const QByteArray &json);
QByteArray analisisATexto(const AnalisisPrecioUnitario &a, bool compacto = true);
// Escritura directa al texto (el documento escribe así cada análisis).
void escribirJson(json::EscritorJson &e, const ItemApu &i);
void escribirJson(json::EscritorJson &e, const AnalisisPrecioUnitario &a);

struct ResultadoApu
{
    double materiales = 0;
    double equipos = 0;
    double moBase = 0; // mano de obra sin leyes sociales
    double leyes = 0;
    double manoObra = 0; // con leyes sociales
    double varios = 0;
    double precioUnitario = 0; // en pesos enteros, mitades hacia arriba
};

AnalisisPrecioUnitario crearApuVacio();
ItemApu crearItemApu();
bool tieneApu(const AnalisisPrecioUnitario &a);
bool tieneApu(const std::optional<AnalisisPrecioUnitario> &a);
inline double totalItemApu(const ItemApu &i)
{
    return i.cantidad * i.precioUnitario;
}
ResultadoApu calcularApu(const AnalisisPrecioUnitario &a);

// Análisis que llega de una fuente de biblioteca (planilla, catálogo central, semilla):
// nada si el valor no es un objeto; si no, un registro nuevo con números convertidos,
// `id` nuevos donde falten y 45 % de leyes sociales cuando el valor es 0 o no es número.
std::optional<AnalisisPrecioUnitario> normalizarApu(const QJsonValue &v);

} // namespace zarvo::apu
