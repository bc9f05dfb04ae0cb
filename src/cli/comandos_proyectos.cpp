// Comandos del almacén de proyectos: listar los proyectos y guardar un documento como
// proyecto nuevo. Usan el mismo almacén que el programa, en la carpeta de datos.

#include "budget/presupuesto.h"
#include "comandos.h"
#include "host/comandos_host.h"
#include "store/almacen_proyectos.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::cli {

namespace {

// Un fallo del almacén (no de la entrada) termina con código 1.
int fallarAlmacen(const QString &error)
{
    fallar(u"No se pudo abrir la base de datos de proyectos: "_s + error);
    return 1;
}

} // namespace

int comandoProyectos(const QStringList &args)
{
    if (!args.isEmpty())
        return fallar(u"Uso: zarvo-cli proyectos"_s);
    auto &almacen = store::AlmacenProyectos::instancia();
    if (const auto a = almacen.abrir().result(); !a)
        return fallarAlmacen(a.error());
    const auto lista = almacen.listarProyectos().result();
    if (!lista) {
        fallar(u"No se pudo listar los proyectos: "_s + lista.error());
        return 1;
    }
    QJsonArray filas;
    for (const auto &f : *lista)
        filas.append(f.aJson());
    escribirSalida(QJsonDocument(filas).toJson(QJsonDocument::Indented));
    return 0;
}

int comandoGuardar(const QStringList &args)
{
    if (args.size() != 1)
        return fallar(u"Uso: zarvo-cli guardar ARCHIVO.json (o - para la entrada estándar)"_s);
    QByteArray texto;
    if (args.first() == u"-") {
        QFile entrada;
        if (!entrada.open(stdin, QIODevice::ReadOnly))
            return fallar(u"No se pudo leer la entrada estándar: "_s + entrada.errorString());
        texto = entrada.readAll();
    } else {
        const auto leido = host::read_text_file(QFileInfo(args.first()).absoluteFilePath());
        if (!leido)
            return fallar(u"No se pudo leer el archivo %1: %2"_s.arg(args.first(), leido.error()));
        texto = leido->toUtf8();
    }
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(texto, &error);
    if (error.error != QJsonParseError::NoError)
        return fallar(u"La entrada no es JSON válido: %1"_s.arg(error.errorString()));
    if (!json.isObject())
        return fallar(u"La entrada no contiene un presupuesto (se esperaba un objeto JSON)."_s);

    auto &almacen = store::AlmacenProyectos::instancia();
    if (const auto a = almacen.abrir().result(); !a)
        return fallarAlmacen(a.error());
    const auto id = almacen.crearProyecto(budget::Presupuesto::desdeJson(json.object())).result();
    if (!id) {
        fallar(u"No se pudo guardar el proyecto: "_s + id.error());
        return 1;
    }
    escribirSalida(id->toUtf8() + '\n');
    return 0;
}

} // namespace zarvo::cli
