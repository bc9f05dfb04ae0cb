#pragma once
// Programa y avance de la obra a una fecha de corte: ventanas por partida, porcentajes
// programado y real ponderados por monto, capítulos, curva S, SPI y su estado, término
// proyectado (directo y por simulación), partidas que más atrasan y recomendaciones.
// Funciones puras: el corte lo entrega quien llama y ningún cálculo lee el reloj.

#include "core/comun/textos_enum.h"
#include "core/control/control_obra.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <limits>
#include <optional>

namespace zarvo::budget {
struct LineaPresupuesto;
struct Presupuesto;
} // namespace zarvo::budget

namespace zarvo::control {

inline constexpr double kInfinito = std::numeric_limits<double>::infinity();

struct Ventana
{
    std::optional<QDateTime> ini;
    std::optional<QDateTime> fin;
};

struct AvancePartida
{
    QString id;
    double total = 0; // cantidad del contrato
    double ejec = 0;  // cantidad ejecutada
    double pctReal = 0;
    double pctProg = 0;
    double montoTotal = 0;
    double montoEjec = 0; // sin tope: ejecutar de más sube el monto
    std::optional<QDateTime> ini;
    std::optional<QDateTime> fin;
};

struct AvanceCapitulo
{
    QString id;
    QString codigo;
    QString nombre;
    double montoTotal = 0;
    double montoEjec = 0;
    double montoProg = 0;
    double pctReal = 0;
    double pctProg = 0;
    double desviacion = 0;
};

struct ResumenAvance
{
    double cd = 0;
    double montoEjec = 0;
    double saldo = 0;
    double realPct = 0;
    double progPct = 0;
    double desviacion = 0;
    qint64 plazo = 0;
    qint64 transcurrido = 0;
    qint64 restante = 0;
    double transcurridoFrac = 0;
    QDateTime corte;
    bool tieneFechas = false;
};

struct PuntoCurva
{
    double frac = 0;
    double pct = 0;
};

struct CurvaS
{
    QList<PuntoCurva> puntos;
    double corteFrac = 0;
    double realPct = 0;
    double progPct = 0;
    bool tieneRango = false;
};

enum class EstadoAvance { SinDatos, Adelantado, EnPlazo, Leve, Atraso };
// Texto guardado ("en-plazo") y el que ve el usuario en la cartera ("en plazo").
inline constexpr auto kTextosEstadoAvance = json::textosEnum<EstadoAvance>(
    {{EstadoAvance::SinDatos, QLatin1StringView("sin-datos"), u"sin control"},
     {EstadoAvance::Adelantado, QLatin1StringView("adelantado"), u"adelantado"},
     {EstadoAvance::EnPlazo, QLatin1StringView("en-plazo"), u"en plazo"},
     {EstadoAvance::Leve, QLatin1StringView("leve"), u"leve atraso"},
     {EstadoAvance::Atraso, QLatin1StringView("atraso"), u"atrasado"}});
QString aTexto(EstadoAvance e);

struct EstadoPlazo
{
    double spi = 0;
    double velReal = 0;                // % por día
    double ritmoRequerido = kInfinito; // % por día; infinito si no quedan días
    double factor = kInfinito;         // ritmoRequerido ÷ velReal
    std::optional<QDateTime> finProg;
    std::optional<QDateTime> fechaProyectada;
    qint64 atrasoDias = 0; // positivo: atraso; negativo: holgura
    qint64 diasRestantesProg = 0;
    EstadoAvance estado = EstadoAvance::SinDatos;
    double realPct = 0;
    double progPct = 0;
};

struct SimulacionTermino
{
    double probCumplir = 0;
    QDateTime p10;
    QDateTime p50;
    QDateTime p90;
    QDateTime finProg;
    int n = 0;
};

struct PartidaCritica
{
    QString id;
    QString codigo;
    QString nombre;
    double desvPts = 0;
    double arrastre = 0; // monto negativo
};

struct Recomendacion
{
    QString titulo;
    QString detalle;
};

// Fechas del programa.
// El corte guardado (medianoche local) o, sin él, `ahora` con su hora.
QDateTime fechaDeCorte(const ControlObra &control, const QDateTime &ahora);
// Último día de una ventana de `dias` días corridos; vacío sin inicio o con dias ≤ 0.
QString terminoDesdeDias(const QString &inicio, double dias);
Ventana ventanaPartida(const ControlObra &control, const budget::LineaPresupuesto &partida);
qint64 diasPartida(const ControlObra &control, const budget::LineaPresupuesto &partida);
double pctProgramado(const std::optional<QDateTime> &ini, const std::optional<QDateTime> &fin,
                     const QDateTime &d);
Ventana ventanaProyecto(const budget::Presupuesto &doc, const ControlObra &control);

// Rendimiento de cuadrilla desde la mano de obra del análisis.
double hhPorUnidad(const budget::LineaPresupuesto &partida, double horasDia = 8);
double rendimientoDiario(const budget::LineaPresupuesto &partida, double trabajadores = 1,
                         double horasDia = 8);
qint64 diasSugeridos(const budget::LineaPresupuesto &partida, const ControlObra &control);

// Avance al corte.
AvancePartida avancePartida(const budget::LineaPresupuesto &partida, const ControlObra &control,
                            const QDateTime &corte);
ResumenAvance resumenAvance(const budget::Presupuesto &doc, const QDateTime &corte);
QList<AvanceCapitulo> avancePorCapitulo(const budget::Presupuesto &doc, const QDateTime &corte);
CurvaS curvaS(const budget::Presupuesto &doc, const QDateTime &corte, int muestras = 24);
EstadoPlazo estadoPlazo(const budget::Presupuesto &doc, const QDateTime &corte);
EstadoPlazo estadoPlazo(const budget::Presupuesto &doc, const ControlObra &control,
                        const QDateTime &corte);
std::optional<SimulacionTermino> simularTermino(const budget::Presupuesto &doc,
                                                const QDateTime &corte, int escenarios = 3000);
QList<PartidaCritica> partidasCriticas(const budget::Presupuesto &doc, const QDateTime &corte,
                                       int maximo = 4);
QList<Recomendacion> recomendaciones(const budget::Presupuesto &doc, const QDateTime &corte);

// Todo el análisis a un corte, leyendo cada ventana una sola vez: lo que muestran la vista
// de control y los informes.
struct OpcionesAvance
{
    int muestras = 24;
    int escenarios = 3000;
    int maxCriticas = 4;
    bool simular = true;
};

struct AnalisisAvance
{
    QDateTime corte;
    ResumenAvance resumen;
    QList<AvancePartida> partidas; // en el orden del documento
    QList<AvanceCapitulo> capitulos;
    CurvaS curvaS;
    EstadoPlazo estadoPlazo;
    std::optional<SimulacionTermino> simulacion;
    QList<PartidaCritica> criticas;
    QList<Recomendacion> recomendaciones;
};

AnalisisAvance analizarAvance(const budget::Presupuesto &doc, const QDateTime &corte,
                              const OpcionesAvance &opciones = {});
// Con el control ya leído: una vista que edita el registro tipado no lo vuelve a leer del
// JSON en cada cambio.
AnalisisAvance analizarAvance(const budget::Presupuesto &doc, const ControlObra &control,
                              const QDateTime &corte, const OpcionesAvance &opciones = {});

// JSON de los resultados (avance_json.cpp), con las claves de sus campos.
// Un número, o null cuando es infinito (JSON no tiene infinitos).
QJsonValue numeroJson(double x);
// Instante ISO 8601 con su desfase local ("2025-03-07T00:00:00.000-03:00"), o null.
QJsonValue instanteJson(const std::optional<QDateTime> &t);
QJsonObject aJson(const ResumenAvance &r);
QJsonObject aJson(const AvancePartida &a);
QJsonObject aJson(const AvanceCapitulo &c);
QJsonArray aJson(const QList<PuntoCurva> &puntos);
QJsonObject aJson(const CurvaS &c);
QJsonObject aJson(const EstadoPlazo &e);
QJsonValue aJson(const std::optional<SimulacionTermino> &s);
QJsonObject aJson(const PartidaCritica &c);
QJsonObject aJson(const Recomendacion &r);
QJsonObject aJson(const AnalisisAvance &a);
// Una lista de resultados, cada uno con su aJson.
template<typename T>
QJsonArray listaJson(const QList<T> &elementos)
{
    QJsonArray a;
    for (const T &e : elementos)
        a.append(aJson(e));
    return a;
}

// Generador mulberry32 (semilla de 32 bits, números en [0, 1)); la simulación lo siembra
// con el hash FNV-1a de sus propias entradas para que repetir el cálculo dé lo mismo.
class Mulberry32
{
public:
    explicit Mulberry32(quint32 semilla)
        : m_estado(semilla)
    {}
    double siguiente();

private:
    quint32 m_estado;
};

// FNV-1a de 32 bits sobre las unidades UTF-16 del texto.
quint32 fnv1a(QStringView texto);

} // namespace zarvo::control
