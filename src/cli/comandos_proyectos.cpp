// Comandos del almacén de proyectos: listar los proyectos y guardar un documento como
// proyecto nuevo. Usan el mismo almacén que el programa, en la carpeta de datos.

#include "cli/comandos.h"
#include "core/budget/presupuesto.h"
#include "core/host/comandos_host.h"
#include "core/store/almacen_proyectos.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::cli {

namespace {

// Un fallo del almacén (no de la entrada) termina con código 1. El almacén ya explica el
// fallo en español, con el detalle técnico al final.
int fallarAlmacen(const QString &error)
{
    fallar(error);
    return 1;
}

} // namespace

int comandoProyectos(const QStringList &args)
{
    QCommandLineParser p;
    if (const auto fin = analizarArgumentos(p, "proyectos", args, 0, 0))
        return *fin;
    auto &almacen = store::AlmacenProyectos::instancia();
    if (const auto a = almacen.abrir().result(); !a)
        return fallarAlmacen(a.error());
    const auto lista = almacen.listarProyectos().result();
    if (!lista)
        return fallarAlmacen(lista.error());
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
    const QString archivo = p.positionalArguments().constFirst();
    QByteArray texto;
    if (archivo == u"-") {
        QFile entrada;
        if (!entrada.open(stdin, QIODevice::ReadOnly))
            return fallar(u"No se pudo leer la entrada estándar: "_s + entrada.errorString());
        texto = entrada.readAll();
    } else {
        const auto leido = host::read_text_file(QFileInfo(archivo).absoluteFilePath());
        if (!leido)
            return fallar(u"No se pudo leer el archivo %1. %2"_s.arg(
                archivo, host::explicarError(leido.error())));
        texto = leido->toUtf8();
    }
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(texto, &error);
    if (error.error != QJsonParseError::NoError)
        return fallar(mensajeJsonInvalido(u"La entrada"_s, error));
    if (!json.isObject())
        return fallar(u"La entrada no contiene un presupuesto (se esperaba un objeto JSON)."_s);

    auto &almacen = store::AlmacenProyectos::instancia();
    if (const auto a = almacen.abrir().result(); !a)
        return fallarAlmacen(a.error());
    const auto id = almacen.crearProyecto(budget::Presupuesto::desdeJson(json.object())).result();
    if (!id)
        return fallarAlmacen(id.error());
    escribirSalida(id->toUtf8() + '\n');
    return 0;
}

} // namespace zarvo::cli
