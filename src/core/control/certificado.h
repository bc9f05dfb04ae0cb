#pragma once
// Certificado de un estado de pago: las cantidades del período por partida, las órdenes de
// cambio certificadas y la cadena de montos hasta el neto a pagar. Lo dibujan el PDF del
// certificado y el editor de la vista de pagos; las cifras se calculan solo aquí. Montos sin
// redondear.

#include "core/control/control_obra.h"
#include "core/control/filas_montos.h"
#include "core/control/pagos.h"

#include <QList>
#include <QString>

#include <optional>

namespace zarvo::budget {
struct LineaPresupuesto;
struct Presupuesto;
} // namespace zarvo::budget

namespace zarvo::control {

struct PartidaCertificada
{
    QString id;
    QString codigo;
    QString descripcion;
    QString unidad;
    double cantidad = 0; // contratada
    double pv = 0;       // precio de venta unitario: precio unitario × factor
    double anterior = 0; // acumulado del estado anterior
    double actual = 0;   // acumulado de este estado
    double periodo = 0;  // actual − anterior, nunca negativo
    double monto = 0;    // período × pv
};

struct OrdenCertificada
{
    OrdenCambio orden;
    double pctAnterior = 0; // % acumulado del estado anterior
    double pctActual = 0;
    // Del período: monto de la orden × (actual − anterior) ÷ 100, con la diferencia nunca
    // negativa (una orden de monto negativo resta).
    double monto = 0;
};

struct CertificadoEstadoPago
{
    CalculoEstadoPago calculo; // bruto, retención, amortización, subtotal, IVA y neto
    double contratoVigente = 0;
    QList<PartidaCertificada> partidas; // en el orden del documento
    QList<OrdenCertificada> ordenes;    // todas las aprobadas, en su orden
    QList<FilaMonto> cadena;            // ver cadenaMontos
};

// La cadena de montos del estado: bruto del período, retención, amortización del anticipo,
// subtotal, IVA y el neto a pagar (la última fila, el total).
QList<FilaMonto> cadenaMontos(const CalculoEstadoPago &calculo, double ivaPct);

// La partida con otro acumulado actual: el período y su monto se recalculan.
PartidaCertificada conAcumulado(PartidaCertificada partida, double actual);
// Las partidas del documento con sus acumulados; `factor` lleva el precio a precio de venta.
QList<PartidaCertificada> partidasCertificadas(const budget::Presupuesto &doc, double factor,
                                               const MapaCantidades &anterior,
                                               const MapaCantidades &actual);
// Las órdenes aprobadas con sus porcentajes acumulados.
QList<OrdenCertificada> ordenesCertificadas(const QList<OrdenCambio> &aprobadas,
                                            const MapaCantidades &anterior,
                                            const MapaCantidades &actual);

// El certificado del estado de ese id; nada si no está en la cadena.
std::optional<CertificadoEstadoPago> certificadoEstadoPago(const budget::Presupuesto &doc,
                                                           const QString &idEstadoPago);
// Con el control ya leído.
std::optional<CertificadoEstadoPago> certificadoEstadoPago(const budget::Presupuesto &doc,
                                                           const ControlObra &control,
                                                           const QString &idEstadoPago);

} // namespace zarvo::control
