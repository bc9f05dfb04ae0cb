// Comando «pagos»: el contrato, la cadena de estados de pago, el resumen financiero, la curva
// financiera y el comparativo por capítulo como JSON; o agrega un estado de pago o una orden
// de cambio y escribe el documento.

#include "cli/comandos.h"
#include "cli/entrada.h"
#include "core/control/avance.h"
#include "core/control/pagos.h"

using namespace Qt::Literals::StringLiterals;

namespace zarvo::cli {

// Works in one of two ways on a budget document. With --nuevo-ep or --nueva-oc it adds one record,
// writes the changed document to the -o file and prints only a message. Without them it changes
// nothing and prints the contract figures, the payment chain, the summary, the curve and the
// comparison. The options are checked against each other before the document is read, and the
// instant from --ahora dates a new record or feeds the cut-off date of the report.
int comandoPagos(const QStringList &args)
{
    QCommandLineParser p;
    agregarArchivo(p);
    p.addOption(opcionAhora(u"Instante del corte y fecha de un registro nuevo."_s));
    p.addOption({u"nuevo-ep"_s, u"Agrega un estado de pago nuevo."_s});
    p.addOption({u"nueva-oc"_s, u"Agrega una orden de cambio nueva."_s});
    p.addOption(
        {{u"o"_s, u"salida"_s}, u"Archivo donde escribir el documento cambiado."_s, u"SALIDA"_s});
    if (const auto fin = analizarArgumentos(p, "pagos", args, 1, 1))
        return *fin;
    const auto ahora = leerAhora(p);
    if (!ahora)
        return 2;
    const QString uso
        = u"\nUso: zarvo-cli pagos ARCHIVO.json [--ahora ISO] [--nuevo-ep | --nueva-oc -o "
          "SALIDA.json]"_s;
    const bool nuevoEp = p.isSet(u"nuevo-ep"_s), nuevaOc = p.isSet(u"nueva-oc"_s);
    if (nuevoEp && nuevaOc)
        return fallar(u"Use --nuevo-ep o --nueva-oc, no ambos."_s + uso);
    // Comparing the two booleans rejects both mismatches at once: a new record without -o (true,
    // false) and -o without a new record (false, true).
    if ((nuevoEp || nuevaOc) != p.isSet(u"o"_s))
        return fallar(u"--nuevo-ep y --nueva-oc necesitan -o SALIDA.json (y -o solo sirve con "
                      "ellos)."_s
                      + uso);
    auto doc = leerPresupuesto(p.positionalArguments().constFirst(), Redaccion::Control);
    if (!doc)
        return 2;

    if (nuevoEp || nuevaOc) {
        // Adding the record happens while the message is built: only the chosen branch runs, and
        // it changes *doc. It therefore has to come before the document is turned into text below,
        // and the message is printed only once the file has been written.
        const QString mensaje = nuevoEp ? u"Estado de pago N° %1 creado ✓"_s.arg(
                                    control::agregarEstadoPago(*doc, *ahora).numero)
                                        : u"Orden de cambio N° %1 creada ✓"_s.arg(
                                            control::agregarOrdenCambio(*doc, *ahora).numero);
        if (!escribirArchivo(p.value(u"o"_s), budget::presupuestoATexto(*doc, false)))
            return 1;
        escribirSalida(jsonBonito({{"mensaje"_L1, mensaje}}));
        return 0;
    }

    // El control se lee una vez y la cadena se calcula una vez: el resto sale de ellos.
    const control::ControlObra c = control::normalizarControl(*doc);
    const QDateTime corte = control::fechaDeCorte(c, *ahora);
    const control::BaseContrato base = control::baseContrato(*doc);
    const QList<control::CalculoEstadoPago> cadena = control::calcularEstadosPago(*doc, c, base);
    // The order matters from here on: the summary needs the chain, and the curve needs the chain
    // and the summary's total. That same total is printed as contratoVigente, so the curve and the
    // report share one contract figure.
    const control::ResumenFinanciero resumen = control::resumenFinanciero(c, base, cadena);
    const control::CurvaFinanciera curva = control::curvaFinanciera(
        control::curvaS(*doc, corte), control::ventanaProyecto(*doc, c), cadena, resumen.total);
    escribirSalida(jsonBonito(
        {{"factorIntegrado"_L1, base.factor},
         {"contratoBase"_L1, base.contratoBase},
         {"montoOCAprobadas"_L1, resumen.montoOC},
         {"contratoVigente"_L1, resumen.total},
         {"estados"_L1, control::listaJson(cadena)},
         {"resumen"_L1, control::aJson(resumen)},
         {"curvaFinanciera"_L1, control::aJson(curva)},
         {"comparativo"_L1, control::listaJson(control::comparativoFisicoFinanciero(*doc, c))}}));
    return 0;
}

} // namespace zarvo::cli
