// Comando «nube»: intercambio de proyectos por una carpeta compartida. Con dos carpetas de
// datos (ZARVO_DATOS) y una carpeta compartida se simulan dos computadores.

#include "cli/comandos.h"
#include "core/collab/intercambio.h"
#include "core/comun/almacen_ajustes.h"
#include "core/store/almacen_proyectos.h"

#include <QDateTime>
#include <QDir>
#include <QJsonArray>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::cli {

namespace {

// Runs one subcommand per call: the first argument picks it and the second is its folder, project
// id or code. compartir and sincronizar first fetch the stored project through cargar and hand it
// to the exchange object; the other three go to that object directly. One instant, the clock or
// --ahora-ms, is settled before dispatch and passed to each operation that needs the time. Results
// are printed as JSON, and an unknown subcommand falls through to the usage text.
const QString kUsoNube
    = u"nube carpeta RUTA | nube compartir ID | nube unirse CODIGO | nube sincronizar ID "
      "[--ahora-ms N] | nube miembros CODIGO [--ahora-ms N]"_s;

collab::Intercambio intercambio()
{
    return collab::Intercambio(comun::ajustes(), store::AlmacenProyectos::instancia());
}

// Opens the store before asking for the project. Each failure returns nothing and leaves its text
// in error, which is untouched on success.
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
    // The result has two layers: the outer one tells whether the load worked, the inner one
    // whether the project exists. An unknown id is a load that worked with nothing inside, so it
    // needs its own message.
    if (!*r) {
        error = u"No hay un proyecto con id «%1» (vea zarvo-cli proyectos)."_s.arg(id);
        return std::nullopt;
    }
    return **r;
}

} // namespace

int comandoNube(const QStringList &args)
{
    QCommandLineParser p;
    p.addPositionalArgument(u"SUBCOMANDO"_s,
                            u"carpeta, compartir, unirse, sincronizar o miembros."_s);
    p.addPositionalArgument(u"ARGUMENTO"_s,
                            u"La ruta de la carpeta, el id del proyecto o el código."_s);
    p.addOption({u"ahora-ms"_s,
                 u"Instante actual en milisegundos desde 1970 (UTC); por omisión, el reloj."_s,
                 u"N"_s});
    if (const auto fin = analizarArgumentos(p, "nube", args, 2, 2))
        return *fin;
    const QStringList pos = p.positionalArguments();
    const QString sub = pos.at(0), arg = pos.at(1);
    qint64 ahora = QDateTime::currentMSecsSinceEpoch();
    if (p.isSet(u"ahora-ms"_s)) {
        bool ok = false;
        // ok turns false for text that is not a whole number or does not fit in 64 bits. Zero is
        // accepted, -1 is not.
        ahora = p.value(u"ahora-ms"_s).toLongLong(&ok);
        if (!ok || ahora < 0)
            return fallar(u"--ahora-ms debe ser un número de milisegundos desde 1970 (UTC)."_s);
    }
    collab::Intercambio nube = intercambio();
    if (sub == u"carpeta") {
        // A blank argument stays an empty path, because QDir would turn an empty string into the
        // current directory. Other paths are made absolute so that the stored value does not
        // depend on where the command was run.
        const QString ruta = arg.trimmed().isEmpty() ? QString() : QDir(arg).absolutePath();
        nube.fijarCarpeta(ruta);
        // Reading the setting back and comparing it is how a failed save is noticed here.
        if (nube.carpetaCompartida() != ruta)
            return fallarTrabajo(u"No se pudo guardar la carpeta compartida en los ajustes."_s);
        escribirSalida(jsonBonito({{"carpeta"_L1, ruta}}));
        return 0;
    }
    if (sub == u"miembros") {
        // A code that can't be normalised stops here, so the dereference in the loop below has a
        // value.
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
        // The result is printed as it comes and the exit code is 0 whatever it says, so a caller
        // has to read the JSON to learn the outcome.
        escribirSalida(jsonBonito(r.aJson()));
        return 0;
    }
    return fallar(u"Subcomando desconocido: «%1».\nUso: zarvo-cli "_s.arg(sub) + kUsoNube);
}

} // namespace zarvo::cli
