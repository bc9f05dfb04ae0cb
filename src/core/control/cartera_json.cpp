// JSON de la cartera: totales con sus textos de tejas, filas con los textos del tablero y
// los proyectos omitidos.

#include "core/control/cartera.h"

using namespace Qt::Literals::StringLiterals;

namespace zarvo::control {

// Figures and texts come from the same t, so the two halves of the object cannot disagree. A
// change to how a text reads belongs in the text functions, not here.
QJsonObject aJson(const TotalesCartera &t)
{
    return {{"proyectos"_L1, t.proyectos},
            {"conAtraso"_L1, t.conAtraso},
            {"conControl"_L1, t.conControl},
            {"montoPresupuestado"_L1, t.montoPresupuestado},
            {"certificado"_L1, t.certificado},
            {"contratosNetos"_L1, t.contratosNetos},
            {"avanceMedio"_L1, t.avanceMedio},
            {"textoAtrasos"_L1, textoAtrasos(t)},
            {"textoCertificado"_L1, textoCertificadoCartera(t)},
            {"textoAvanceMedio"_L1, pctTexto(t.avanceMedio)}};
}

QJsonObject aJson(const ResumenProyecto &f)
{
    // The texts are built once and nested under "textos" because "spi" and "estado" are also outer
    // keys: outside they hold the value and the text of the enum, inside the wording for the
    // board. Merging both levels would make those keys collide.
    const TextosFila x = textosFila(f);
    return {{"meta"_L1, f.meta.aJson()},
            {"tieneControl"_L1, f.tieneControl},
            {"realPct"_L1, f.realPct},
            {"progPct"_L1, f.progPct},
            {"desviacion"_L1, f.desviacion},
            {"spi"_L1, numeroJson(f.spi)},
            {"estado"_L1, aTexto(f.estado)},
            {"certAcum"_L1, f.certAcum},
            {"certPct"_L1, f.certPct},
            {"contratoNeto"_L1, f.contratoNeto},
            {"textos"_L1, QJsonObject{{"avance"_L1, x.avance},
                                      {"programado"_L1, x.programado},
                                      {"spi"_L1, x.spi},
                                      {"estado"_L1, x.estado},
                                      {"certificado"_L1, x.certificado}}}};
}

QJsonObject aJson(const ProyectoOmitido &o)
{
    return {{"id"_L1, o.id}, {"nombre"_L1, o.nombre}, {"error"_L1, o.error}};
}

// Omitted projects keep a list of their own because ProyectoOmitido is written with just id,
// nombre and error, with no figures to fill a row.
QJsonObject aJson(const ResultadoCartera &r)
{
    return {{"totales"_L1, aJson(r.totales)},
            {"filas"_L1, listaJson(r.filas)},
            {"omitidos"_L1, listaJson(r.omitidos)}};
}

} // namespace zarvo::control
