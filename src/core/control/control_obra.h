#pragma once
// Registro de control de obra que viaja dentro del documento bajo `control`: programa por
// partida, cantidades ejecutadas al corte, estados de pago, órdenes de cambio y el cierre.
// Son tipos de valor; leer normaliza y las claves desconocidas se conservan en `extra`.

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace zarvo::budget {
struct Presupuesto;
}

namespace zarvo::control {

// Cantidades o porcentajes por id (de partida o de orden de cambio).
using MapaCantidades = QHash<QString, double>;

struct ProgramaPartida
{
    QString inicio;  // yyyy-MM-dd o vacío
    QString termino; // último día de la ventana
    std::optional<double> dias;
    std::optional<double> rendimiento;  // unidades por día
    std::optional<double> trabajadores; // cuadrilla; ausente vale 1
    QJsonObject extra;

    static ProgramaPartida desdeJson(const QJsonObject &o);
    QJsonObject aJson() const;
    bool operator==(const ProgramaPartida &) const = default;
};

struct EstadoPago
{
    QString id;
    int numero = 0;
    QString fecha;
    MapaCantidades acum;                  // cantidad certificada acumulada por partida
    std::optional<MapaCantidades> ocAcum; // % acumulado por orden de cambio aprobada
    double retencionPct = 0;
    double amortizaAnticipo = 0;
    std::optional<QString> glosa;
    QJsonObject extra;

    static EstadoPago desdeJson(const QJsonObject &o);
    QJsonObject aJson() const;
    bool operator==(const EstadoPago &) const = default;
};

enum class EstadoOrden { Pendiente, Aprobada, Rechazada };
QString aTexto(EstadoOrden e);
EstadoOrden estadoOrdenDesde(const QString &texto); // desconocido: pendiente

struct OrdenCambio
{
    QString id;
    int numero = 0;
    QString fecha;
    QString descripcion;
    double monto = 0; // neto; negativo para disminuciones de obra
    EstadoOrden estado = EstadoOrden::Pendiente;
    QJsonObject extra;

    static OrdenCambio desdeJson(const QJsonObject &o);
    QJsonObject aJson() const;
    bool operator==(const OrdenCambio &) const = default;
};

enum class TipoRecepcion { Provisional, Definitiva };
QString aTexto(TipoRecepcion t);

struct CierreObra
{
    TipoRecepcion tipo = TipoRecepcion::Provisional;
    QString fechaRecepcion;
    bool aplicaMulta = false;
    double multaDiaria = 0;
    QString observaciones;
    QJsonObject extra;

    static CierreObra desdeJson(const QJsonObject &o);
    QJsonObject aJson() const;
    bool operator==(const CierreObra &) const = default;
};

struct ControlObra
{
    QString fechaInicio;
    QString fechaTerminoProg;
    std::optional<QString> fechaTerminoReal;
    QString fechaCorte;
    MapaCantidades avance;                // ejecutado al corte por partida
    QHash<QString, ProgramaPartida> prog; // incluye entradas de partidas borradas
    double jornadaHoras = 8;
    QList<EstadoPago> estadosPago;
    std::optional<QList<OrdenCambio>> ordenesCambio;
    std::optional<CierreObra> cierre;
    std::optional<double> anticipoPct;
    QJsonObject extra;

    static ControlObra desdeJson(const QJsonObject &o);
    QJsonObject aJson() const;
    bool operator==(const ControlObra &) const = default;
};

ControlObra controlPorDefecto();
// El control del documento con sus valores por defecto (un documento sin `control` da el
// registro por defecto).
ControlObra normalizarControl(const budget::Presupuesto &doc);
// Escribe el registro en el documento (el primer cambio crea `control`).
void guardarControl(budget::Presupuesto &doc, const ControlObra &control);
// Escriben solo una parte del control guardado (un estado de pago por su id, el cierre) sin
// volver a escribir el resto, que con miles de partidas por estado cuesta en cada tecla. Sin
// `control` en el documento, o sin ese estado, escriben el registro entero.
void guardarEstadoPago(budget::Presupuesto &doc, const EstadoPago &ep);
void guardarCierre(budget::Presupuesto &doc, const CierreObra &cierre);
void guardarOrdenesCambio(budget::Presupuesto &doc, const QList<OrdenCambio> &ordenes);
// Lo mismo para la pantalla de programa: la entrada de `prog` y el avance de una partida, o
// los campos sueltos (fechas generales, corte y jornada), tomados de `control`. El documento
// ya debe guardar el registro completo (escrito una vez con guardarControl); sin `control`
// escriben el registro entero.
void guardarPartidaControl(budget::Presupuesto &doc, const ControlObra &control,
                           const QString &idPartida);
void guardarCamposControl(budget::Presupuesto &doc, const ControlObra &control);

CierreObra cierrePorDefecto();
CierreObra leerCierre(const ControlObra &control);

} // namespace zarvo::control
