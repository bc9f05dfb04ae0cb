// Comandos «nube» (intercambio por carpeta compartida) y «responsabilidades». Con dos
// carpetas de datos (ZARVO_DATOS) y una carpeta compartida se simulan dos computadores.

#include "cli/comandos.h"
#include "cli/comandos_calidad_comun.h"
#include "core/collab/intercambio.h"
#include "core/collab/responsabilidades.h"
#include "core/comun/almacen_ajustes.h"
#include "core/store/almacen_proyectos.h"

#include <QDateTime>
#include <QDir>
#include <QJsonArray>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::cli {

namespace {

const QString kUsoNube
    = u"nube carpeta RUTA | nube compartir ID | nube unirse CODIGO | nube sincronizar ID "
      "[--ahora-ms N] | nube miembros CODIGO [--ahora-ms N]"_s;

int fallarTrabajo(const QString &mensaje)
{
    fallar(mensaje);
    return 1;
}

collab::Intercambio intercambio()
{
    return collab::Intercambio(comun::ajustes(), store::AlmacenProyectos::instancia());
}

std::optional<budget::Presupuesto> cargar(const QString &id, QString &error)
{
    auto &almacen = store::AlmacenProyectos::instancia();
    if (const auto a = almacen.abrir().result(); !a) {
        error = a.error();
        return std::nullopt;
    }
    const auto r = almacen.cargarProyecto(id).result();
    if (!r) {
        error = r.error();
        return std::nullopt;
    }
    if (!*r) {
        error = u"No hay un proyecto con id «%1» (vea zarvo-cli proyectos)."_s.arg(id);
        return std::nullopt;
    }
    return **r;
}

} // namespace

int comandoNube(const QStringList &args)
{
    if (const auto fin = ayudaSiSePide(args, "nube"))
        return *fin;
    const auto a = separarArgs(args, {u"--ahora-ms"_s}, kUsoNube);
    if (!a)
        return 2;
    const QStringList &pos = a->posicionales;
    if (pos.size() != 2)
        return fallar(u"Uso: zarvo-cli "_s + kUsoNube);
    const QString sub = pos.at(0), arg = pos.at(1);
    qint64 ahora = QDateTime::currentMSecsSinceEpoch();
    if (a->opciones.contains(u"--ahora-ms"_s)) {
        bool ok = false;
        ahora = a->opciones.value(u"--ahora-ms"_s).toLongLong(&ok);
        if (!ok || ahora < 0)
            return fallar(u"--ahora-ms debe ser un número de milisegundos desde 1970 (UTC)."_s);
    }
    collab::Intercambio nube = intercambio();
    if (sub == u"carpeta") {
        const QString ruta = arg.trimmed().isEmpty() ? QString() : QDir(arg).absolutePath();
        nube.fijarCarpeta(ruta);
        if (nube.carpetaCompartida() != ruta)
            return fallarTrabajo(u"No se pudo guardar la carpeta compartida en los ajustes."_s);
        escribirSalida(jsonBonito({{"carpeta"_L1, ruta}}));
        return 0;
    }
    if (sub == u"miembros") {
        if (!collab::normalizarCodigo(arg))
            return fallar(collab::msgCodigoNoEncontrado());
        QJsonArray m;
        for (const auto &x : nube.leerMiembros(*collab::normalizarCodigo(arg), ahora))
            m.append(x.aJson());
        escribirSalida(jsonBonito({{"miembros"_L1, m}}));
        return 0;
    }
    if (sub == u"unirse") {
        const auto r = nube.unirseConCodigo(arg, ahora);
        if (!r.ok)
            return fallarTrabajo(r.error);
        escribirSalida(
            jsonBonito({{"estado"_L1, u"ok"_s}, {"id"_L1, r.id}, {"nombre"_L1, r.nombre}}));
        return 0;
    }
    if (sub == u"compartir" || sub == u"sincronizar") {
        QString error;
        const auto doc = cargar(arg, error);
        if (!doc)
            return fallarTrabajo(error);
        if (sub == u"compartir") {
            const auto r = nube.compartirProyecto(arg, *doc, ahora);
            if (!r.ok)
                return fallarTrabajo(r.error);
            escribirSalida(jsonBonito({{"estado"_L1, u"ok"_s}, {"codigo"_L1, r.codigo}}));
            return 0;
        }
        // El documento "actual" es el guardado: la vista lo guardó antes de sincronizar.
        const collab::ResultadoSync r = nube.sincronizar(arg, *doc, ahora);
        escribirSalida(jsonBonito(r.aJson()));
        return 0;
    }
    return fallar(u"Subcomando desconocido: «%1».\nUso: zarvo-cli "_s.arg(sub) + kUsoNube);
}

int comandoResponsabilidades(const QStringList &args)
{
    QCommandLineParser p;
    p.addPositionalArgument(u"ARCHIVO"_s, u"Presupuesto en JSON (o - para la entrada estándar)."_s,
                            u"ARCHIVO.json"_s);
    if (const auto fin = analizarArgumentos(p, "responsabilidades", args, 1, 1))
        return *fin;
    const auto doc = leerPresupuestoCli(p.positionalArguments().constFirst());
    if (!doc)
        return 2;
    const auto procesos = collab::listarProcesos(*doc);
    const auto colab = collab::Colab::desdeDocumento(*doc);
    QJsonArray lista;
    for (const auto &x : procesos) {
        const collab::Asignacion asig = colab.asignacion(x.key);
        lista.append(
            QJsonObject{{"key"_L1, x.key},
                        {"modulo"_L1, x.modulo},
                        {"nombre"_L1, x.nombre},
                        {"responsableId"_L1,
                         asig.responsableId ? QJsonValue(*asig.responsableId) : QJsonValue()},
                        {"responsableNombre"_L1, asig.responsableNombre},
                        {"estado"_L1, asig.estado},
                        {"nota"_L1, asig.nota}});
    }
    const auto r = collab::resumenResponsabilidades(procesos, colab);
    QJsonArray bitacora;
    for (const auto &e : colab.bitacora)
        bitacora.append(e.aJson());
    escribirSalida(jsonBonito({{"procesos"_L1, lista},
                               {"resumen"_L1, QJsonObject{{"total"_L1, r.total},
                                                          {"asignados"_L1, r.asignados},
                                                          {"pendientes"_L1, r.pendientes},
                                                          {"aprobados"_L1, r.aprobados}}},
                               {"bitacora"_L1, bitacora}}));
    return 0;
}

} // namespace zarvo::cli
