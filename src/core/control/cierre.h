#pragma once
// Liquidación final de la obra: saldo por certificar, retención a devolver, multa por
// atraso, anticipo pendiente e IVA sobre el saldo. Montos sin redondear.

#include "core/control/filas_montos.h"

#include <QJsonObject>
#include <QList>
#include <QString>

namespace zarvo::budget {
struct Presupuesto;
}

namespace zarvo::control {

struct ControlObra;

struct LiquidacionFinal
{
    double contrato = 0; // contrato vigente, neto
    double contratoBase = 0;
    double montoOC = 0;
    double certificado = 0;
    double certificadoPct = 0;
    double saldoPorCertificar = 0;
    double retencionAcum = 0;
    double anticipoTotal = 0;
    double anticipoPendiente = 0;
    qint64 diasAtraso = 0;
    double multa = 0;
    double netoFinal = 0; // puede ser negativo
    double iva = 0;
    double totalFinal = 0;
    QString fechaTerminoProg; // tal como está guardada
    QString fechaRecepcion;   // la de recepción, o el término real, o vacía
};

LiquidacionFinal liquidacionFinal(const budget::Presupuesto &doc);
// Con el control ya leído (la vista de cierre edita el registro tipado).
LiquidacionFinal liquidacionFinal(const budget::Presupuesto &doc, const ControlObra &control);

// "Respecto al término programado (2025-04-30): 12 días de atraso." o "Sin atraso respecto
// al término programado."
QString textoAtraso(const LiquidacionFinal &l);

// Filas del cuadro de la liquidación, las que muestran el acta y la vista de cierre. Con
// órdenes de cambio aprobadas, el contrato base, las modificaciones (con su signo) y el
// vigente; sin ellas, solo el monto del contrato. La última, el total final.
enum class ConceptoLiquidacion {
    ContratoBase,
    Modificaciones,
    ContratoVigente,
    MontoContrato,
    Certificado,
    Saldo,
    Retencion,
    Multa,
    Anticipo,
    NetoFinal,
    Iva,
    TotalFinal
};
struct FilaLiquidacion
{
    ConceptoLiquidacion concepto;
    FilaMonto fila;
};
QList<FilaLiquidacion> filasLiquidacion(const LiquidacionFinal &l, double ivaPct);

// JSON de la liquidación (cierre_json.cpp), con las claves de sus campos.
QJsonObject aJson(const LiquidacionFinal &l);

} // namespace zarvo::control
