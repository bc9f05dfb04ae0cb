#pragma once
// Contrato y pagos: órdenes de cambio, la cadena de estados de pago (cada período paga el
// aumento del valor acumulado a precio de venta), el resumen financiero, la curva
// financiera y el físico contra lo certificado por capítulo. Montos sin redondear.

#include "core/control/avance.h"
#include "core/control/control_obra.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace zarvo::budget {
struct Presupuesto;
}

namespace zarvo::control {

struct CalculoEstadoPago
{
    EstadoPago ep;
    double ventaAcum = 0;
    double ventaAnterior = 0;
    double ventaBase = 0;
    double ventaOC = 0;
    double bruto = 0;
    double retencion = 0;
    double amortiza = 0;
    double subtotal = 0;
    double iva = 0;
    double neto = 0;
    double acumPct = 0; // del contrato vigente
};

struct ResumenFinanciero
{
    double total = 0; // contrato vigente
    double contratoBase = 0;
    double montoOC = 0;
    double certificadoAcum = 0;
    double certificadoPct = 0;
    double brutoUltimo = 0;
    double retencionAcum = 0;
    double netoAcum = 0;
    double porCertificar = 0;
    int nEPs = 0;
    int ultimoNumero = 0;
    QString ultimoFecha;
};

struct PuntoCertificado
{
    double frac = 0;
    double monto = 0;
    int numero = 0;
};

struct CurvaFinanciera
{
    QList<PuntoCurva> prog;
    QList<PuntoCertificado> real;
    double total = 0;
    double corteFrac = 0;
    bool tieneRango = false;
};

// Lo que la cadena toma del presupuesto: cambia solo cuando cambian sus líneas, así una vista
// que edita los estados lo calcula una vez al cargar y no en cada tecla.
struct BaseContrato
{
    double factor = 1;       // factorIntegrado
    double contratoBase = 0; // neto del presupuesto
};

struct ComparativoCapitulo
{
    QString id;
    QString codigo;
    QString nombre;
    double contrato = 0;
    double fisico = 0;
    double certificado = 0;
    double pctFisico = 0;
    double pctCert = 0;
    double brecha = 0; // positivo: ejecutado y aún no certificado
};

// Por número ascendente; los números repetidos conservan el orden guardado.
QList<EstadoPago> estadosPagoOrdenados(const ControlObra &control);
QList<OrdenCambio> ordenesDeCambio(const budget::Presupuesto &doc);
QList<OrdenCambio> ocAprobadas(const budget::Presupuesto &doc);
QList<OrdenCambio> ocAprobadas(const ControlObra &control);
double montoOCAprobadas(const budget::Presupuesto &doc);
double montoOCAprobadas(const ControlObra &control);
double contratoBase(const budget::Presupuesto &doc); // neto del presupuesto
double contratoVigente(const budget::Presupuesto &doc);
// Σ cantidad × precio unitario × factor sobre las partidas del documento.
double ventaPartidasAcum(const budget::Presupuesto &doc, const MapaCantidades &cantidades,
                         double factor);
// Σ monto × % ÷ 100 sobre las órdenes aprobadas.
double ventaCambiosAcum(const budget::Presupuesto &doc, const MapaCantidades &porcentajes);

BaseContrato baseContrato(const budget::Presupuesto &doc);

QList<CalculoEstadoPago> calcularEstadosPago(const budget::Presupuesto &doc);
// Con el control ya leído (la vista de pagos edita el registro tipado).
QList<CalculoEstadoPago> calcularEstadosPago(const budget::Presupuesto &doc,
                                             const ControlObra &control);
// Además con la base ya calculada: lo único que se recorre son las cantidades de cada estado.
QList<CalculoEstadoPago> calcularEstadosPago(const budget::Presupuesto &doc,
                                             const ControlObra &control, const BaseContrato &base);
std::optional<CalculoEstadoPago> calculoEstadoPago(const budget::Presupuesto &doc,
                                                   const QString &id);
MapaCantidades acumAnterior(const budget::Presupuesto &doc, const QString &id);
MapaCantidades ocAcumAnterior(const budget::Presupuesto &doc, const QString &id);
MapaCantidades acumUltimoEstadoPago(const budget::Presupuesto &doc);

// Registros nuevos, todavía sin guardar; `ahora` da la fecha de hoy.
EstadoPago nuevoEstadoPago(const budget::Presupuesto &doc, const QDateTime &ahora);
OrdenCambio nuevaOrdenCambio(const budget::Presupuesto &doc, const QDateTime &ahora);
// Agregan el registro nuevo al control del documento (creando las listas que falten).
EstadoPago agregarEstadoPago(budget::Presupuesto &doc, const QDateTime &ahora);
OrdenCambio agregarOrdenCambio(budget::Presupuesto &doc, const QDateTime &ahora);

ResumenFinanciero resumenFinanciero(const budget::Presupuesto &doc);
ResumenFinanciero resumenFinanciero(const budget::Presupuesto &doc, const ControlObra &control);
// Desde una cadena ya calculada con esa misma base y ese control.
ResumenFinanciero resumenFinanciero(const ControlObra &control, const BaseContrato &base,
                                    const QList<CalculoEstadoPago> &cadena);
CurvaFinanciera curvaFinanciera(const budget::Presupuesto &doc, const QDateTime &corte);
// Con la curva programada y la ventana del proyecto ya leídas (no dependen de los estados de
// pago) y la cadena ya calculada; `vigente` es el contrato vigente.
CurvaFinanciera curvaFinanciera(const CurvaS &programada, const Ventana &proyecto,
                                const QList<CalculoEstadoPago> &cadena, double vigente);
QList<ComparativoCapitulo> comparativoFisicoFinanciero(const budget::Presupuesto &doc,
                                                       const QDateTime &corte);
QList<ComparativoCapitulo> comparativoFisicoFinanciero(const budget::Presupuesto &doc,
                                                       const ControlObra &control);

// JSON de los resultados (pagos_json.cpp), con las claves de sus campos.
QJsonObject aJson(const CalculoEstadoPago &c);
QJsonObject aJson(const ResumenFinanciero &r);
QJsonObject aJson(const PuntoCertificado &p);
QJsonObject aJson(const CurvaFinanciera &c);
QJsonObject aJson(const ComparativoCapitulo &c);

} // namespace zarvo::control
