// Comando certificado: el PDF de un estado de pago, el mismo que muestra la vista de pagos.

#include "cli/comandos.h"
#include "cli/entrada.h"
#include "core/comun/fechas.h"
#include "core/control/pagos.h"
#include "documents/documentos_control.h"

using namespace Qt::Literals::StringLiterals;

namespace zarvo::cli {

// Turns the number given in --ep into the id of a payment state, which is what the certificate
// builder asks for, then writes the file and prints its path. A missing or wrong number is
// reported before the budget is read.
int comandoCertificado(const QStringList &args)
{
    const QString uso = u"Uso: zarvo-cli certificado ARCHIVO.json --ep N [--ahora ISO] "
                        "[-o SALIDA]"_s;
    QCommandLineParser p;
    const QCommandLineOption opcionEp(u"ep"_s, u"Número del estado de pago."_s, u"N"_s);
    const QCommandLineOption ahoraEmision = opcionAhora(u"Da la fecha de emisión."_s);
    const QCommandLineOption opcionSalida(
        {u"o"_s, u"salida"_s}, u"Archivo a escribir (por omisión el nombre del certificado)."_s,
        u"SALIDA"_s);
    p.addOptions({opcionEp, ahoraEmision, opcionSalida});
    agregarArchivo(p);
    if (const auto fin = analizarArgumentos(p, "certificado", args, 1, 1))
        return *fin;
    bool ok = false;
    const int numero = p.value(opcionEp).toInt(&ok);
    // toInt leaves ok false for text such as "12a" and for a number that doesn't fit an int, so
    // these end with the same message as a missing option.
    if (!p.isSet(opcionEp) || !ok)
        return fallar(uso + u" Falta --ep con el número del estado de pago."_s);
    const auto ahora = leerAhora(p);
    if (!ahora)
        return 2;
    const auto doc = leerPresupuesto(p.positionalArguments().constFirst(), Redaccion::Registros);
    if (!doc)
        return 2;

    // Con números repetidos vale el primero de la cadena, como se listan en la vista.
    QString id;
    for (const control::EstadoPago &ep :
         control::estadosPagoOrdenados(control::normalizarControl(*doc)))
        if (ep.numero == numero) {
            id = ep.id;
            break;
        }
    // id is still empty here when no payment state has the number.
    if (id.isEmpty())
        return fallar(u"El proyecto no tiene el estado de pago N° %1."_s.arg(numero));

    // The date is taken after converting to local time. With --ahora 2026-03-15T23:30-03:00 on a
    // machine set to UTC, the instant is 02:30 of the next day and the certificate carries March
    // 16.
    const QString fecha = comun::formatearFecha(ahora->toLocalTime().date());
    const auto archivo = documents::certificadoEstadoPago(*doc, id, fecha);
    // An empty result is treated like no result, so no zero-byte file is left behind.
    if (!archivo || archivo->bytes.isEmpty())
        return fallarTrabajo(u"No se pudo escribir el certificado."_s);
    const QString salida = p.value(opcionSalida);
    const QString destino = salida.isEmpty() ? archivo->nombre : salida;
    if (!escribirArchivo(destino, archivo->bytes, true))
        return 1;
    // Printed only after the file was written, so a script can take the path from the output. It
    // is the path as given, not made absolute.
    escribirSalida(destino.toUtf8() + '\n');
    return 0;
}

} // namespace zarvo::cli
