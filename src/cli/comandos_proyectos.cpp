// Comandos del almacén de proyectos: listar los proyectos y guardar un documento como
// proyecto nuevo. Usan el mismo almacén que el programa, en la carpeta de datos.

#include "cli/comandos.h"
#include "cli/entrada.h"
#include "core/store/almacen_proyectos.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::Literals::StringLiterals;

// Un fallo del almacén (no de la entrada) termina con código 1: el almacén ya lo explica en
// español, con el detalle técnico al final.

namespace zarvo::cli {

int comandoProyectos(const QStringList &args)
{
    QCommandLineParser p;
    if (const auto fin = analizarArgumentos(p, "proyectos", args, 0, 0))
        return *fin;
    auto &almacen = store::AlmacenProyectos::instancia();
    if (const auto a = almacen.abrir().result(); !a)
        return fallarTrabajo(a.error());
    const auto lista = almacen.listarProyectos().result();
    if (!lista)
        return fallarTrabajo(lista.error());
    QJsonArray filas;
    for (const auto &f : *lista)
        filas.append(f.aJson());
    escribirSalida(QJsonDocument(filas).toJson(QJsonDocument::Indented));
    return 0;
}

int comandoGuardar(const QStringList &args)
{
    QCommandLineParser p;
    p.addPositionalArgument(u"ARCHIVO"_s, u"Presupuesto en JSON, o - para la entrada estándar."_s,
                            u"ARCHIVO.json|-"_s);
    if (const auto fin = analizarArgumentos(p, "guardar", args, 1, 1))
        return *fin;
    const auto doc = leerPresupuesto(p.positionalArguments().constFirst(), Redaccion::Guardar);
    if (!doc)
        return 2;
    auto &almacen = store::AlmacenProyectos::instancia();
    if (const auto a = almacen.abrir().result(); !a)
        return fallarTrabajo(a.error());
    const auto id = almacen.crearProyecto(*doc).result();
    if (!id)
        return fallarTrabajo(id.error());
    escribirSalida(id->toUtf8() + '\n');
    return 0;
}

} // namespace zarvo::cli
