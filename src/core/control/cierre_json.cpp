// JSON de la liquidación final.

#include "core/control/cierre.h"

using namespace Qt::Literals::StringLiterals;

namespace zarvo::control {

QJsonObject aJson(const LiquidacionFinal &l)
{
    // None of the fields is optional, so each key is present in every result: amounts without a
    // value go out as 0 and missing dates as empty strings. Amounts are not rounded, and a new
    // field of the struct needs its own entry here to appear.
    return {{"contrato"_L1, l.contrato},
            {"contratoBase"_L1, l.contratoBase},
            {"montoOC"_L1, l.montoOC},
            {"certificado"_L1, l.certificado},
            {"certificadoPct"_L1, l.certificadoPct},
            {"saldoPorCertificar"_L1, l.saldoPorCertificar},
            {"retencionAcum"_L1, l.retencionAcum},
            {"anticipoTotal"_L1, l.anticipoTotal},
            {"anticipoPendiente"_L1, l.anticipoPendiente},
            {"diasAtraso"_L1, l.diasAtraso},
            {"multa"_L1, l.multa},
            {"netoFinal"_L1, l.netoFinal},
            {"iva"_L1, l.iva},
            {"totalFinal"_L1, l.totalFinal},
            {"fechaTerminoProg"_L1, l.fechaTerminoProg},
            {"fechaRecepcion"_L1, l.fechaRecepcion}};
}

} // namespace zarvo::control
