#pragma once
// Documento de presupuesto: la línea, los antecedentes del proyecto, el ítem de gastos
// generales y el documento completo. Son tipos de valor: copiar es barato (datos
// compartidos implícitamente) y editar una copia nunca toca el original.

#include "core/apu/analisis.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zarvo::json {
class EscritorJson;
}

namespace zarvo::comun {
class AlmacenAjustes;
}

namespace zarvo::config {
struct ConfigEmpresa;
}

namespace zarvo::budget {

enum class TipoLinea { Titulo, Subtitulo, Partida };
enum class UbicacionVars { Itemizado, Analisis };
enum class Operatoria { Separadas, Integradas };
enum class EstiloNumeracion { Arabico, Romano, Alfabeto };
enum class GgModo { Porcentaje, Detallado };

QString aTexto(TipoLinea v);
QString aTexto(UbicacionVars v);
QString aTexto(Operatoria v);
QString aTexto(EstiloNumeracion v);
QString aTexto(GgModo v);
// Conversión desde el texto guardado; un texto desconocido da el valor por defecto.
TipoLinea tipoLineaDesde(const QString &texto, TipoLinea porDefecto = TipoLinea::Partida);
UbicacionVars ubicacionVarsDesde(const QString &texto);
Operatoria operatoriaDesde(const QString &texto);
EstiloNumeracion estiloNumeracionDesde(const QString &texto);
GgModo ggModoDesde(const QString &texto);

// Orden de los niveles para "Aumentar nivel" y "Disminuir nivel".
inline constexpr TipoLinea kNivelesLinea[]
    = {TipoLinea::Titulo, TipoLinea::Subtitulo, TipoLinea::Partida};

struct LineaPresupuesto
{
    QString id;
    TipoLinea tipo = TipoLinea::Partida;
    QString descripcion;
    QString unidad;
    double cantidad = 0;
    double precioUnitario = 0;
    std::optional<QString> codigoManual;
    std::optional<QString> observacion;
    std::optional<apu::AnalisisPrecioUnitario> apu; // solo partidas
    std::optional<QJsonObject> eett;                // especificación técnica
    QJsonObject extra;                              // claves desconocidas, devueltas tal cual

    bool esPartida() const { return tipo == TipoLinea::Partida; }
    bool esEncabezado() const { return tipo != TipoLinea::Partida; }

    static LineaPresupuesto desdeJson(const QJsonObject &o);
    QJsonObject aJson() const;
    bool operator==(const LineaPresupuesto &) const = default;
};

struct Antecedentes
{
    QString licitacion;
    QString propietario;
    QString direccion;
    QString comuna;
    QString ciudad;
    QString fechaApertura; // yyyy-MM-dd o vacío
    double plazoDias = 0;
    QString nContrato;
    double unidadesEjecutar = 0;
    double hhPorDia = 0;
    bool omitirFecha = false;
    QJsonObject extra;

    static Antecedentes desdeJson(const QJsonObject &o);
    QJsonObject aJson() const;
    bool operator==(const Antecedentes &) const = default;
};

struct GastoGeneral
{
    QString id;
    QString tipo = QStringLiteral("DIRECTO"); // "DIRECTO" o "INDIRECTO", informativo
    QString familia;
    QString nombre;
    QString unidad;
    double cantidad = 0;
    double precio = 0;
    std::optional<bool> user; // entradas del catálogo propio del usuario
    QJsonObject extra;

    static GastoGeneral desdeJson(const QJsonObject &o);
    QJsonObject aJson() const;
    bool operator==(const GastoGeneral &) const = default;
};

struct Presupuesto
{
    QString nombre = QStringLiteral("Nuevo presupuesto");
    QString archivo;
    UbicacionVars ubicacionVars = UbicacionVars::Itemizado;
    Operatoria operatoria = Operatoria::Separadas;
    EstiloNumeracion numeracion = EstiloNumeracion::Arabico;
    int numInicial = 1;
    std::optional<bool> numCeros;
    GgModo ggModo = GgModo::Porcentaje;
    QList<GastoGeneral> ggItems;
    double ggPct = 15;
    double utilidadPct = 20;
    double ivaPct = 19;
    Antecedentes antecedentes;
    QList<LineaPresupuesto> lineas;
    // Registros de módulos: ausentes hasta que su módulo los escribe por primera vez.
    std::optional<QJsonArray> cubicaciones;
    std::optional<QJsonObject> control;
    std::optional<QJsonObject> calidad;
    std::optional<QJsonObject> colab;
    QJsonObject extra;

    static Presupuesto desdeJson(const QJsonObject &o);
    QJsonObject aJson() const;
    bool operator==(const Presupuesto &) const = default;
};

// Mayor magnitud de una cantidad o un precio: con ella todo total sigue siendo finito y
// cabe en un texto de pesos. Lo que se ingresa o se lee fuera de ±1e12 se acota.
inline constexpr double kMagnitudMaxima = 1e12;
double acotarMagnitud(double x);

// Lo que la lectura tuvo que corregir para que el documento sea usable: ids vacíos o
// repetidos que recibieron uno nuevo y números acotados. Textos para el usuario.
using AvisosLectura = QStringList;

// Corrige un documento recién leído (ids de línea únicos y no vacíos, números dentro de
// ±kMagnitudMaxima). La primera línea con un id lo conserva.
void normalizarLeido(Presupuesto &doc, AvisosLectura *avisos = nullptr);

// Lectura y escritura del documento como texto JSON. Un texto que no es JSON o no es un
// objeto da nullopt; `error` dice entonces por qué.
std::optional<Presupuesto> presupuestoDesdeTexto(const QByteArray &json,
                                                 AvisosLectura *avisos = nullptr,
                                                 QString *error = nullptr);
// Lo mismo sobre un tramo de un búfer más grande, sin copiarlo: `legibles` es cuánto se puede
// leer desde json.data() (ver json::rapido::Documento).
std::optional<Presupuesto> presupuestoDesdeTexto(QByteArrayView json, qsizetype legibles,
                                                 AvisosLectura *avisos = nullptr,
                                                 QString *error = nullptr);
QByteArray presupuestoATexto(const Presupuesto &doc, bool compacto = true);
// Lo mismo, escrito sobre la memoria de `bufer` (ver json::EscritorJson).
QByteArray presupuestoATexto(const Presupuesto &doc, bool compacto, QByteArray bufer);
// Una línea como objeto JSON dentro de un texto que se está escribiendo (el mismo texto que
// LineaPresupuesto::aJson, sin armar el objeto).
void escribirLineaJson(json::EscritorJson &e, const LineaPresupuesto &linea);

LineaPresupuesto nuevaLinea(TipoLinea tipo);
Antecedentes antecedentesVacios();
// Documento nuevo con los porcentajes de la configuración de la empresa.
Presupuesto nuevoPresupuesto(const config::ConfigEmpresa &empresa);
// Proyecto de ejemplo del primer inicio.
Presupuesto presupuestoEjemplo();
// Presupuesto de la clave antigua "quelt_presupuesto_v2"; nada si falta o no es JSON.
std::optional<Presupuesto> leerPresupuestoLegado(comun::AlmacenAjustes *almacen = nullptr);

} // namespace zarvo::budget
