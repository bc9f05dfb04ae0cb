// JSON de la cadena de estados de pago, el resumen financiero, la curva financiera y el
// comparativo por capítulo.

#include "core/control/pagos.h"

using namespace Qt::Literals::StringLiterals;

namespace zarvo::control {

// Lifts id, number and date out of the nested state to sit beside the amounts. The quantities per
// partida, the order percentages and the retention rate are not written, so the state cannot be
// rebuilt from this object.
QJsonObject aJson(const CalculoEstadoPago &c)
{
    return {{"id"_L1, c.ep.id},
            {"numero"_L1, c.ep.numero},
            {"fecha"_L1, c.ep.fecha},
            {"ventaAcum"_L1, c.ventaAcum},
            {"ventaAnterior"_L1, c.ventaAnterior},
            {"ventaBase"_L1, c.ventaBase},
            {"ventaOC"_L1, c.ventaOC},
            {"bruto"_L1, c.bruto},
            {"retencion"_L1, c.retencion},
            {"amortiza"_L1, c.amortiza},
            {"subtotal"_L1, c.subtotal},
            {"iva"_L1, c.iva},
            {"neto"_L1, c.neto},
            {"acumPct"_L1, c.acumPct}};
}

// For a summary built without states, nEPs and ultimoNumero are 0 and ultimoFecha is an empty
// string.
QJsonObject aJson(const ResumenFinanciero &r)
{
    return {{"total"_L1, r.total},
            {"contratoBase"_L1, r.contratoBase},
            {"montoOC"_L1, r.montoOC},
            {"certificadoAcum"_L1, r.certificadoAcum},
            {"certificadoPct"_L1, r.certificadoPct},
            {"brutoUltimo"_L1, r.brutoUltimo},
            {"retencionAcum"_L1, r.retencionAcum},
            {"netoAcum"_L1, r.netoAcum},
            {"porCertificar"_L1, r.porCertificar},
            {"nEPs"_L1, r.nEPs},
            {"ultimoNumero"_L1, r.ultimoNumero},
            {"ultimoFecha"_L1, r.ultimoFecha}};
}

// In the points made by curvaFinanciera, monto is the cumulative sale and not the gross of the
// period.
QJsonObject aJson(const PuntoCertificado &p)
{
    return {{"frac"_L1, p.frac}, {"monto"_L1, p.monto}, {"numero"_L1, p.numero}};
}

// The total is the current contract, so a certified point's monto divided by it gives the share
// certified.
QJsonObject aJson(const CurvaFinanciera &c)
{
    return {{"prog"_L1, aJson(c.prog)},
            {"real"_L1, listaJson(c.real)},
            {"total"_L1, c.total},
            {"corteFrac"_L1, c.corteFrac},
            {"tieneRango"_L1, c.tieneRango}};
}

// The amounts are in money, while brecha is in percentage points. The id is normally that of the
// title line, but "__s" for partidas that precede any title.
QJsonObject aJson(const ComparativoCapitulo &c)
{
    return {{"id"_L1, c.id},
            {"codigo"_L1, c.codigo},
            {"nombre"_L1, c.nombre},
            {"contrato"_L1, c.contrato},
            {"fisico"_L1, c.fisico},
            {"certificado"_L1, c.certificado},
            {"pctFisico"_L1, c.pctFisico},
            {"pctCert"_L1, c.pctCert},
            {"brecha"_L1, c.brecha}};
}

} // namespace zarvo::control
