// Comando «actualizacion verificar»: comprueba la firma Minisign de un paquete con la misma
// verificación que usa el programa antes de instalar una actualización.

#include "cli/comandos.h"
#include "core/update/firma_minisign.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::cli {

namespace {

// An empty result means the error is already on stderr, so the caller just returns 2. `quien`
// includes its article ("la clave") because it is placed straight into the Spanish sentence.
std::optional<QByteArray> leerPequeno(const QString &ruta, const QString &quien)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        fallar(u"No se pudo leer %1 %2: %3"_s.arg(quien, ruta, f.errorString()));
        return std::nullopt;
    }
    // Una firma o una clave ocupan unos cientos de bytes.
    if (f.size() > 64 * 1024) {
        // The size is checked before readAll, so a large file given by mistake is not loaded;
        // exactly 65536 bytes still passes.
        fallar(u"%1 %2 es demasiado grande para ser de Minisign."_s.arg(quien, ruta));
        return std::nullopt;
    }
    return f.readAll();
}

} // namespace

// Once the arguments are accepted, 0 means a valid signature, 1 one that fails or cannot be
// parsed, and 2 an unreadable key or signature file or a malformed key.
int comandoActualizacion(const QStringList &args)
{
    QCommandLineParser p;
    p.addPositionalArgument(u"verificar"_s, u"Subcomando: verificar."_s);
    p.addPositionalArgument(u"ARCHIVO"_s, u"El paquete a verificar."_s);
    p.addOption({u"firma"_s, u"Archivo de firma (.minisig)"_s, u"ARCHIVO.minisig"_s});
    p.addOption({u"clave"_s, u"Clave pública de Minisign (.pub)"_s, u"CLAVE.pub"_s});
    // The subcommand counts as a positional, hence two. After --help `fin` holds 0 and is still
    // engaged, so the command stops there too.
    if (const auto fin = analizarArgumentos(p, "actualizacion", args, 2, 2))
        return *fin;
    const QStringList pos = p.positionalArguments();
    if (pos.first() != u"verificar"_s)
        return fallar(u"Subcomando desconocido: «%1». Use zarvo-cli actualizacion verificar."_s.arg(
            pos.first()));
    if (!p.isSet(u"firma"_s) || !p.isSet(u"clave"_s))
        return fallar(u"Faltan --firma y --clave. Use zarvo-cli actualizacion --help."_s);
    const QString archivo = pos.at(1);
    if (!QFileInfo(archivo).isFile())
        return fallar(u"No existe el archivo %1."_s.arg(archivo));
    const auto textoClave = leerPequeno(p.value(u"clave"_s), u"la clave"_s);
    if (!textoClave)
        return 2;
    const auto textoFirma = leerPequeno(p.value(u"firma"_s), u"la firma"_s);
    if (!textoFirma)
        return 2;
    // A malformed key is an input error and ends with 2 and no JSON, unlike a malformed signature,
    // which is reported in the JSON below.
    const auto clave = update::leerClavePublica(*textoClave);
    if (!clave)
        return fallar(clave.error());

    update::ResultadoVerificacion r;
    if (const auto firma = update::leerFirma(*textoFirma))
        r = update::verificarArchivo(archivo, *clave, *firma);
    else
        r.motivo = firma.error(); // una firma dañada o truncada no es válida: sale con 1
    QJsonObject o{{"valida"_L1, r.valida},
                  {"algoritmo"_L1, r.algoritmo},
                  {"idClave"_L1, r.idClave},
                  {"comentarioConfiable"_L1, r.comentarioConfiable}};
    // The reason is added only on failure, so a reader of the JSON should rely on "valida" and not
    // expect "motivo" to be there.
    if (!r.valida)
        o.insert("motivo"_L1, r.motivo);
    escribirSalida(jsonBonito(o));
    return r.valida ? 0 : 1;
}

} // namespace zarvo::cli
