#pragma once
// Liquidación final de la obra: saldo por certificar, retención a devolver, multa por
// atraso, anticipo pendiente e IVA sobre el saldo. Montos sin redondear.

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

} // namespace zarvo::control
