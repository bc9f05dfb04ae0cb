// Comando «cubicar»: el cálculo de las cubicaciones de un presupuesto, y el envío de sus
// resultados a las partidas.

#include "cli/comandos.h"
#include "cli/entrada.h"
#include "core/quantities/cubicacion.h"
#include "core/quantities/envios.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::cli {

namespace {

// Joins the stored measurement with its computed results. The document is needed only for the last
// key, which compares the measurement with its linked item.
QJsonObject cubicacionAJson(const quantities::Cubicacion &c, const budget::Presupuesto &doc)
{
    const quantities::ResultadoCubicacion r = quantities::calcularCubicacion(c);
    // Elements are stored in the input unit, so each one is scaled by this factor before its
    // partial is computed; skipping that would leave the partials in a different unit.
    const double f = quantities::factorUnidadEntrada(c);
    QJsonArray elementos;
    for (const quantities::ElementoCubicacion &e : c.elementos)
        elementos.append(QJsonObject{
            {"id"_L1, e.id},
            {"parcial"_L1, quantities::parcialElemento(c, quantities::escalarElemento(e, f))}});
    QJsonArray derivados;
    for (const quantities::MaterialDerivado &m : r.derivados)
        derivados.append(QJsonObject{
            {"nombre"_L1, m.nombre}, {"unidad"_L1, m.unidad}, {"cantidad"_L1, m.cantidad}});
    QJsonObject o;
    o.insert("id"_L1, c.id);
    o.insert("nombre"_L1, c.nombre);
    o.insert("tipo"_L1, c.tipo);
    o.insert("unidad"_L1, quantities::unidadCubicacion(c));
    o.insert("unidadEntrada"_L1, c.unidadEntrada);
    o.insert("perdidaPct"_L1, c.perdidaPct);
    o.insert("elementos"_L1, elementos);
    o.insert("subtotal"_L1, r.subtotal);
    o.insert("total"_L1, r.total);
    // The quantity to send is derived from total by cantidadEnviada and given under its own key,
    // so a reader can compare both.
    o.insert("totalEnviado"_L1, quantities::cantidadEnviada(r.total));
    o.insert("derivados"_L1, derivados);
    // A measurement without a link gives null here, since a default QJsonValue is null.
    o.insert("partidaId"_L1, c.partidaId ? QJsonValue(*c.partidaId) : QJsonValue());
    o.insert("difiereDePartida"_L1, quantities::difiereDePartida(c, doc));
    return o;
}

} // namespace

// With no action it only reports and writes no file. With one action it writes the resulting
// document to SALIDA and prints the outcome.
int comandoCubicar(const QStringList &args)
{
    const QString uso
        = u"cubicar ARCHIVO.json [--enviar ID | --enviar-todas | --derivados ID -o SALIDA.json]"_s;
    QCommandLineParser p;
    agregarArchivo(p);
    p.addOption({u"enviar"_s, u"Envía la cantidad de esa cubicación a su partida"_s, u"ID"_s});
    p.addOption({u"enviar-todas"_s, u"Envía la cantidad de cada cubicación vinculada"_s});
    p.addOption({u"derivados"_s,
                 u"Carga cantidad y materiales derivados al análisis de la partida"_s, u"ID"_s});
    p.addOption(
        {{u"o"_s, u"salida"_s}, u"Archivo donde escribir el documento cambiado"_s, u"SALIDA"_s});
    if (const auto fin = analizarArgumentos(p, "cubicar", args, 1, 1))
        return *fin;
    // Each option counts once however often it is repeated: "--enviar A --enviar-todas" adds up to
    // 2 and is refused, while "--enviar A --enviar B" counts 1 and uses B, the last value.
    const int acciones = int(p.isSet(u"enviar"_s)) + int(p.isSet(u"enviar-todas"_s))
                         + int(p.isSet(u"derivados"_s));
    if (acciones > 1)
        return fallar(u"Use solo una de --enviar, --enviar-todas y --derivados.\nUso: zarvo-cli "_s
                      + uso);
    // An action and -o must come together; with -o alone the test is false != true, which stops
    // the command.
    if ((acciones == 1) != p.isSet(u"o"_s))
        return fallar(u"--enviar, --enviar-todas y --derivados necesitan -o SALIDA.json (y -o "
                      "solo sirve con ellas).\nUso: zarvo-cli "_s
                      + uso);
    const auto doc = leerPresupuesto(p.positionalArguments().constFirst(), Redaccion::Registros);
    if (!doc)
        return 2;

    if (acciones == 0) {
        QJsonArray lista;
        for (const quantities::Cubicacion &c : quantities::cubicacionesDe(*doc))
            lista.append(cubicacionAJson(c, *doc));
        escribirSalida(jsonBonito({{"cubicaciones"_L1, lista}}));
        return 0;
    }

    quantities::ResultadoEnvio r;
    if (p.isSet(u"enviar-todas"_s)) {
        r = quantities::enviarTodas(*doc);
    } else {
        // Exactly one action is set here and it is not --enviar-todas, so when --enviar is absent
        // the id must come from --derivados.
        const QString id = p.value(p.isSet(u"enviar"_s) ? u"enviar"_s : u"derivados"_s);
        bool existe = false;
        for (const quantities::Cubicacion &c : quantities::cubicacionesDe(*doc))
            existe = existe || c.id == id;
        // An unknown id is reported before any operation runs, so no output file is written for
        // it.
        if (!existe)
            return fallar(u"No hay una cubicación con id «%1»."_s.arg(id));
        r = p.isSet(u"enviar"_s) ? quantities::enviarCantidad(*doc, id)
                                 : quantities::cargarDerivadosApu(*doc, id);
    }
    // The changed document is the one in r, not doc. It is written before r.exito is looked at, so
    // SALIDA is produced even when the command then returns 1.
    if (!escribirArchivo(p.value(u"o"_s), budget::presupuestoATexto(r.documento, false)))
        return 1;
    escribirSalida(jsonBonito({{"mensaje"_L1, r.mensaje}, {"cambio"_L1, r.cambio}}));
    // Una operación que no se pudo hacer (partida borrada, sin vínculo) no es un éxito.
    return r.exito ? 0 : 1;
}

} // namespace zarvo::cli
