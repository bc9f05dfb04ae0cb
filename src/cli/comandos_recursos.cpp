// Comandos de los recursos del proyecto: la lista con rango de precios, los insumos
// consolidados y la unificación de un precio en todos los análisis.

#include "cli/comandos.h"
#include "cli/entrada.h"
#include "core/apu/catalogos.h"
#include "core/budget/recursos_proyecto.h"

#include <QJsonArray>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::cli {

namespace {

// Three commands over the resources of a budget, all loading it through this helper. Two only
// report: one lists each resource with its price range, the other the consolidated supplies by
// group with their totals. The third changes prices: it checks its options, gathers a list of
// requests, applies them to the document in memory and writes the result to the -o file. The
// helper reads the first positional argument, so it may be called only after the arguments have
// been checked.
std::optional<budget::Presupuesto> leerArchivo(QCommandLineParser &p)
{
    return leerPresupuesto(p.positionalArguments().constFirst(), Redaccion::Registros);
}

// Gives the four supply groups the same row shape. An empty group comes out as an empty array, so
// its key is still present in the output.
QJsonArray insumosJson(const QList<budget::InsumoConsolidado> &lista)
{
    QJsonArray r;
    for (const auto &i : lista)
        r.append(QJsonObject{{"descripcion"_L1, i.descripcion},
                             {"unidad"_L1, i.unidad},
                             {"cantidad"_L1, i.cantidad},
                             {"costo"_L1, i.costo}});
    return r;
}

} // namespace

int comandoRecursosProyecto(const QStringList &args)
{
    QCommandLineParser p;
    agregarArchivo(p);
    if (const auto fin = analizarArgumentos(p, "recursos-proyecto", args, 1, 1))
        return *fin;
    const auto doc = leerArchivo(p);
    if (!doc)
        return 2;
    const auto lista = budget::recursosDelProyecto(*doc);
    QJsonArray entradas;
    for (const auto &r : lista)
        entradas.append(QJsonObject{{"nombre"_L1, r.nombre},
                                    {"unidad"_L1, r.unidad},
                                    {"usos"_L1, r.usos},
                                    {"apus"_L1, r.apus},
                                    {"min"_L1, r.min},
                                    {"max"_L1, r.max},
                                    {"difiere"_L1, r.difiere}});
    // The count is taken from the same list that fills entradas, so both describe the same reading
    // of the document.
    escribirSalida(
        jsonBonito({{"entradas"_L1, entradas},
                    {"conDiferencias"_L1, double(budget::contarConDiferencias(lista))}}));
    return 0;
}

int comandoInsumos(const QStringList &args)
{
    QCommandLineParser p;
    agregarArchivo(p);
    if (const auto fin = analizarArgumentos(p, "insumos", args, 1, 1))
        return *fin;
    const auto doc = leerArchivo(p);
    if (!doc)
        return 2;
    const budget::ResumenInsumos r = budget::consolidarInsumos(*doc);
    escribirSalida(jsonBonito({{"materiales"_L1, insumosJson(r.materiales)},
                               {"equipos"_L1, insumosJson(r.equipos)},
                               {"manoObra"_L1, insumosJson(r.manoObra)},
                               {"varios"_L1, insumosJson(r.varios)},
                               {"totMateriales"_L1, r.totMateriales},
                               {"totEquipos"_L1, r.totEquipos},
                               {"totMOBase"_L1, r.totMOBase},
                               {"totLeyes"_L1, r.totLeyes},
                               {"totVarios"_L1, r.totVarios},
                               {"leyesPct"_L1, r.leyesPct},
                               {"costoDirecto"_L1, r.total}}));
    return 0;
}

// The options are checked in full before the document is read, and the file is written once, after
// the last request. A failure before that point leaves no output file from this command.
int comandoUnificar(const QStringList &args)
{
    QCommandLineParser p;
    const QCommandLineOption nombre(
        u"nombre"_s, u"Nombre del recurso (sin distinguir mayúsculas ni acentos)."_s, u"N"_s);
    const QCommandLineOption unidad(u"unidad"_s, u"Unidad del recurso."_s, u"U"_s);
    const QCommandLineOption precio(
        u"precio"_s, u"Precio que toma en todos los análisis (punto decimal)."_s, u"P"_s);
    const QCommandLineOption todosMin(u"todos-min"_s,
                                      u"Cada recurso con precios distintos toma su mínimo."_s);
    const QCommandLineOption todosMax(u"todos-max"_s,
                                      u"Cada recurso con precios distintos toma su máximo."_s);
    const QCommandLineOption salida(u"o"_s, u"Archivo donde escribir el presupuesto unificado."_s,
                                    u"SALIDA.json"_s);
    p.addOptions({nombre, unidad, precio, todosMin, todosMax, salida});
    agregarArchivo(p);
    if (const auto fin = analizarArgumentos(p, "unificar", args, 1, 1))
        return *fin;
    const int modos = int(p.isSet(precio)) + int(p.isSet(todosMin)) + int(p.isSet(todosMax));
    if (modos != 1)
        return fallar(u"Indica uno de --precio P, --todos-min o --todos-max."_s);
    if (!p.isSet(salida) || p.value(salida).isEmpty())
        return fallar(
            u"Falta -o SALIDA.json: el presupuesto unificado se escribe en otro archivo."_s);
    if (p.isSet(precio) && p.value(nombre).trimmed().isEmpty())
        return fallar(u"--precio necesita --nombre (y --unidad si el recurso la tiene)."_s);
    double valor = 0;
    if (p.isSet(precio)) {
        bool ok = false;
        valor = p.value(precio).toDouble(&ok);
        if (!ok || !std::isfinite(valor) || valor < 0)
            return fallar(
                u"El precio «%1» no es un número válido (usa punto decimal, sin signo)."_s.arg(
                    p.value(precio)));
    }
    auto doc = leerArchivo(p);
    if (!doc)
        return 2;

    // Con --todos-min o --todos-max: cada recurso con diferencias (o solo el nombrado).
    struct Pedido
    {
        QString nombre, unidad;
        double precio;
    };
    // The list is completed before the first price changes, so each minimum and maximum comes from
    // the document as it was read and not from one already partly unified.
    QList<Pedido> pedidos;
    if (p.isSet(precio)) {
        // The name and unit go on as typed, with no check here that the budget has such a
        // resource.
        pedidos.append({p.value(nombre), p.value(unidad), valor});
    } else {
        // An empty key means no filter, so --unidad without --nombre has no effect in this branch.
        // With a name, the unit is passed into the key too, and both sides of the comparison below
        // are built by claveRecurso so that they follow the same rules.
        const QString clave
            = p.isSet(nombre) ? apu::claveRecurso(p.value(nombre), p.value(unidad)) : QString();
        for (const auto &r : budget::recursosDelProyecto(*doc))
            if (r.difiere && (clave.isEmpty() || apu::claveRecurso(r.nombre, r.unidad) == clave))
                pedidos.append({r.nombre, r.unidad, p.isSet(todosMax) ? r.max : r.min});
    }
    QJsonArray unificados;
    for (const Pedido &u : pedidos) {
        // Each call changes *doc in place, and the number it returns is reported as filas for that
        // resource.
        const int filas = budget::unificarPrecio(*doc, u.nombre, u.unidad, u.precio);
        unificados.append(QJsonObject{{"nombre"_L1, u.nombre},
                                      {"unidad"_L1, u.unidad},
                                      {"precio"_L1, u.precio},
                                      {"filas"_L1, filas}});
    }
    const QString destino = p.value(salida);
    // Written before the report is printed, so a failed write ends with code 1 and no JSON that
    // claims the prices were unified.
    if (!escribirArchivo(destino, budget::presupuestoATexto(*doc, false)))
        return 1;
    escribirSalida(jsonBonito({{"archivo"_L1, destino}, {"unificados"_L1, unificados}}));
    return 0;
}

} // namespace zarvo::cli
