/*
 * Settles the work at its end: starting from the financial summary and the closing record, it
 * works out what is left to certify, the retention to return, the fine and the advance still owed,
 * and from them the final total. filasLiquidacion and textoAtraso only turn that finished result
 * into rows and wording, so amounts are not computed again there. The steps in liquidacionFinal
 * run in order, since the fine needs the days of delay and the net needs all the partial amounts.
 */
#include "core/control/cierre.h"

#include "core/budget/presupuesto.h"
#include "core/comun/fechas.h"
#include "core/control/control_obra.h"
#include "core/control/pagos.h"

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::control {

LiquidacionFinal liquidacionFinal(const budget::Presupuesto &doc)
{
    return liquidacionFinal(doc, normalizarControl(doc));
}

LiquidacionFinal liquidacionFinal(const budget::Presupuesto &doc, const ControlObra &c)
{
    const CierreObra k = leerCierre(c);
    const ResumenFinanciero f = resumenFinanciero(doc, c);
    LiquidacionFinal l;
    l.contrato = f.total;
    l.contratoBase = f.contratoBase;
    l.montoOC = f.montoOC;
    l.certificado = f.certificadoAcum;
    l.certificadoPct = f.certificadoPct;
    l.retencionAcum = f.retencionAcum;
    // Certifying more than the contract leaves a balance of 0, so the excess is not charged back
    // here.
    l.saldoPorCertificar = std::max(0.0, l.contrato - l.certificado);

    if (c.anticipoPct && *c.anticipoPct != 0)
        l.anticipoTotal = l.contrato * *c.anticipoPct / 100;
    double amortizado = 0;
    for (const EstadoPago &ep : c.estadosPago)
        amortizado += ep.amortizaAnticipo;
    // Amortizations of all the payment states are added up, whatever their order. If they exceed
    // the advance, nothing is pending and the difference is not credited.
    l.anticipoPendiente = std::max(0.0, l.anticipoTotal - amortizado);

    l.fechaTerminoProg = c.fechaTerminoProg;
    // Sin fecha de recepción vale el término real anotado en obra.
    l.fechaRecepcion
        = !k.fechaRecepcion.isEmpty() ? k.fechaRecepcion : c.fechaTerminoReal.value_or(QString());
    const auto programado = comun::leerFecha(c.fechaTerminoProg);
    auto recepcion = comun::leerFecha(k.fechaRecepcion);
    if (!recepcion && c.fechaTerminoReal)
        recepcion = comun::leerFecha(*c.fechaTerminoReal);
    // Both dates must be readable; otherwise the delay stays at 0 and so does the fine. Reception
    // before the programmed end also gives 0. The explicit qint64 is needed because the literal 0
    // is an int and std::max wants one type.
    if (programado && recepcion)
        l.diasAtraso = std::max<qint64>(0, comun::diasEntre(*programado, *recepcion));
    l.multa = k.aplicaMulta ? double(l.diasAtraso) * k.multaDiaria : 0;

    // With a balance of 1000, retention 500, fine 200 and pending advance 300, the net is 1000; at
    // 19 % the IVA is 190, taken from the balance, and the total is 1190.
    l.netoFinal = l.saldoPorCertificar + l.retencionAcum - l.multa - l.anticipoPendiente;
    // El IVA grava solo el saldo por certificar.
    l.iva = l.saldoPorCertificar * doc.ivaPct / 100;
    l.totalFinal = l.netoFinal + l.iva;
    return l;
}

QList<FilaLiquidacion> filasLiquidacion(const LiquidacionFinal &l, double ivaPct)
{
    using enum ConceptoLiquidacion;
    QList<FilaLiquidacion> filas;
    // The test looks at the amount, so a montoOC of 0 gives the single contract row.
    if (l.montoOC != 0) {
        filas.append({ContratoBase, {u"Contrato base (neto)"_s, l.contratoBase}});
        // The row carries the absolute value and leaves the direction to Signo: -500 becomes 500
        // with Resta. Passing the signed amount would state the subtraction twice.
        filas.append({Modificaciones,
                      {u"Modificaciones (OC aprobadas)"_s, std::abs(l.montoOC),
                       l.montoOC >= 0 ? Signo::Suma : Signo::Resta}});
        filas.append({ContratoVigente, {u"Contrato vigente (neto)"_s, l.contrato}});
    } else {
        filas.append({MontoContrato, {u"Monto del contrato (neto)"_s, l.contrato}});
    }
    filas.append({Certificado, {u"Certificado acumulado"_s, l.certificado}});
    filas.append({Saldo, {u"Saldo de obra por certificar"_s, l.saldoPorCertificar}});
    filas.append({Retencion, {u"Devolución de retención"_s, l.retencionAcum, Signo::Suma}});
    filas.append({Multa, {u"Multa por atraso"_s, l.multa, Signo::Resta}});
    filas.append({Anticipo, {u"Anticipo por amortizar"_s, l.anticipoPendiente, Signo::Resta}});
    filas.append({NetoFinal, {u"Neto final"_s, l.netoFinal}});
    filas.append({Iva, {u"IVA (%1%)"_s.arg(pctEtiqueta(ivaPct)), l.iva}});
    filas.append({TotalFinal, {u"Total final a pagar"_s, l.totalFinal}});
    return filas;
}

QString textoAtraso(const LiquidacionFinal &l)
{
    if (l.diasAtraso <= 0)
        return u"Sin atraso respecto al término programado."_s;
    // Both values go in one arg call, so a percent mark inside the stored date text is not taken
    // for a placeholder.
    return u"Respecto al término programado (%1): %2 días de atraso."_s.arg(
        l.fechaTerminoProg.isEmpty() ? u"—"_s : l.fechaTerminoProg, QString::number(l.diasAtraso));
}

} // namespace zarvo::control
