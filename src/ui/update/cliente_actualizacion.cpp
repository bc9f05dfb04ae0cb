/*
 * Looks for a newer version in the configured publication points and downloads its package,
 * checking the Minisign signature as the bytes arrive. A search walks the endpoints one at a time
 * through probarEndpoint; its result is what the caller later passes to descargar. Both work on
 * Qt's event loop and answer through callbacks, which can also run before the call returns when
 * the input is rejected early. In a download, the network handlers share their state through
 * shared pointers, and the first reason stored in `falla` decides the outcome.
 */
#include "ui/update/cliente_actualizacion.h"

#include "core/host/aplicacion.h"
#include "core/update/firma_minisign.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryDir>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {

// Clave pública de las versiones publicadas (la privada la guarda quien publica, nunca aquí).
constexpr auto kClavePublica
    = "dW50cnVzdGVkIGNvbW1lbnQ6IG1pbmlzaWduIHB1YmxpYyBrZXkgOTk4MkMxMTYxNTExQzlCQgpSV1M3eVJFVkZz"
      "R0NtYXQvaDRJWW1acXRpMGV1THNwRFptTCtJQlJWRDlFdFRrRmNKVmFZVkZrbwo=";

// Two time limits apply to a request. The one set here cuts a transfer that stays silent for
// `silencioMs`; the timers in the callers limit the total time, because a server that sends a byte
// now and then would keep renewing this one. The redirect policy refuses to go from https to http,
// which direccionPermitida cannot check because it sees just the first address.
QNetworkRequest pedido(const QUrl &url, int silencioMs)
{
    QNetworkRequest r(url);
    r.setTransferTimeout(silencioMs);
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                   QNetworkRequest::NoLessSafeRedirectPolicy);
    r.setHeader(QNetworkRequest::UserAgentHeader,
                u"%1/%2"_s.arg(host::nombrePaquete(), host::versionAplicacion()));
    return r;
}

// Gives 0 when no HTTP response arrived, for example after a failed connection, because the
// attribute is then empty.
int estadoHttp(QNetworkReply *r)
{
    return r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// Nombre del archivo del paquete: el último tramo de la dirección, sin rutas.
QString nombrePaquete(const QUrl &url)
{
    // path() leaves out the query, so ".../v2/app.msi?x=1" gives "app.msi". A path ending in "/"
    // has no file name and takes the fixed one below. The result also matters after the download:
    // the signature must name this same file.
    const QString n = QFileInfo(url.path()).fileName();
    if (n.isEmpty() || n == u"."_s || n == u".."_s)
        return u"actualizacion.bin"_s;
    return n;
}

} // namespace

ConfigActualizacion configuracionPrograma()
{
    ConfigActualizacion c;
    // The order counts: the second address is asked when the first one fails.
    c.endpoints = {
        QUrl(u"https://datos.corvana.cl/storage/v1/object/public/instaladores/latest.json"_s),
        QUrl(u"https://www.corvana.cl/updates/zarvo/latest.json"_s),
    };
    c.clavePublica = QByteArray(kClavePublica);
    c.versionActual = host::versionAplicacion();
    return c;
}

ClienteActualizacion::ClienteActualizacion(ConfigActualizacion config, QObject *parent)
    : QObject(parent)
    , m_config(std::move(config))
    , m_red(new QNetworkAccessManager(this))
{}

// Defined here because the header just declares QTemporaryDir, and unique_ptr needs the full type
// to destroy it. Destroying the client also removes the download folder, unless its automatic
// removal was turned off.
ClienteActualizacion::~ClienteActualizacion() = default;

// Applied to the endpoints and to the package address that a manifest brings. Requiring a host
// rules out relative addresses and local paths; plain http passes just when soloHttps is off.
bool ClienteActualizacion::direccionPermitida(const QUrl &url) const
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    return url.scheme() == u"https"_s || (!m_config.soloHttps && url.scheme() == u"http"_s);
}

void ClienteActualizacion::buscar(AlBuscar alTerminar)
{
    probarEndpoint(0, std::move(alTerminar));
}

// Tries endpoint `i` and, if it fails, calls itself with the next. The callback is moved along the
// chain, so it is called at most once. With two endpoints, reaching i = 2 ends the search with no
// update.
void ClienteActualizacion::probarEndpoint(qsizetype i, AlBuscar alTerminar)
{
    if (i >= m_config.endpoints.size()) {
        alTerminar(std::nullopt);
        return;
    }
    const QUrl url = m_config.endpoints.at(i);
    if (!direccionPermitida(url)) {
        probarEndpoint(i + 1, std::move(alTerminar));
        return;
    }
    QNetworkReply *r = m_red->get(pedido(url, m_config.silencioMaximoMs));
    auto cuerpo = std::make_shared<QByteArray>();
    auto demasiado = std::make_shared<bool>(false);
    // Un cuerpo que nunca termina o que no cabe se corta: ese punto falló.
    auto *plazo = new QTimer(r);
    // The timer is a child of the reply and goes away with it. With the default limits, this 20 s
    // deadline arrives before the 30 s silence limit of the request.
    plazo->setSingleShot(true);
    connect(plazo, &QTimer::timeout, r, &QNetworkReply::abort);
    plazo->start(m_config.plazoManifiestoMs);
    connect(r, &QNetworkReply::readyRead, r, [this, r, cuerpo, demasiado] {
        cuerpo->append(r->readAll());
        if (cuerpo->size() > m_config.maximoManifiesto) {
            *demasiado = true;
            // abort() makes the reply emit finished, so the handler below still runs and moves on
            // to the next endpoint.
            r->abort();
        }
    });
    connect(r, &QNetworkReply::finished, this,
            [this, r, i, cuerpo, demasiado, alTerminar = std::move(alTerminar)]() mutable {
                // deleteLater, not delete: the reply is still emitting this signal.
                r->deleteLater();
                const int estado = estadoHttp(r);
                if (r->error() == QNetworkReply::NoError && !*demasiado) {
                    // 204: publicado que no hay nada nuevo; no es una falla.
                    if (estado == 204) {
                        alTerminar(std::nullopt);
                        return;
                    }
                    if (estado == 200) {
                        cuerpo->append(r->readAll());
                        const auto m = update::leerManifiesto(*cuerpo);
                        if (m) {
                            const auto disp = update::actualizacionDisponible(
                                *m, m_config.versionActual, m_config.objetivo);
                            // There are two levels here. An empty outer result means that the
                            // manifest could not be used, and the search continues with the next
                            // endpoint. An empty inner one means that there is nothing newer,
                            // which is a final answer. An update whose package address is not
                            // allowed also ends the search, as no update.
                            if (disp) {
                                if (*disp && !direccionPermitida(QUrl((**disp).paquete.url)))
                                    alTerminar(std::nullopt);
                                else
                                    alTerminar(*disp);
                                return;
                            }
                        }
                    }
                }
                // Reached after a network error, an oversized body, a status other than 200 or
                // 204, or a manifest that could not be used.
                probarEndpoint(i + 1, std::move(alTerminar));
            });
}

// Checks everything that needs no network first (address, key, signature, folder, file), then
// starts the request. The result is the path of the verified file or the reason for the failure.
void ClienteActualizacion::descargar(const update::InfoActualizacion &info, AlProgreso progreso,
                                     AlDescargar alTerminar)
{
    const QUrl url(info.paquete.url);
    if (!direccionPermitida(url)) {
        alTerminar(std::unexpected(u"Dirección de descarga no permitida."_s));
        return;
    }
    const auto clave = update::leerClavePublica(m_config.clavePublica);
    const auto firma = update::leerFirma(info.paquete.signature.toLatin1());
    if (!clave || !firma) {
        alTerminar(std::unexpected(!clave ? clave.error() : firma.error()));
        return;
    }
    // Carpeta privada (solo el usuario la lee y escribe): nadie puede cambiar el archivo
    // entre la verificación y la instalación.
    m_carpeta = std::make_unique<QTemporaryDir>();
    // Replacing m_carpeta destroys the previous QTemporaryDir and its folder, so a path delivered
    // by an earlier download stops being valid when a new one starts.
    if (!m_carpeta->isValid()) {
        alTerminar(std::unexpected(m_carpeta->errorString()));
        return;
    }
    const QString nombre = nombrePaquete(url);
    auto archivo = std::make_shared<QFile>(m_carpeta->filePath(nombre));
    if (!archivo->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        alTerminar(std::unexpected(archivo->errorString()));
        return;
    }
    auto verificador = std::make_shared<update::VerificadorMinisign>(*clave, *firma);
    auto avance = std::make_shared<update::ProgresoDescarga>();
    auto falla = std::make_shared<QString>();
    auto iniciado = std::make_shared<bool>(false);

    QNetworkReply *r = m_red->get(pedido(url, m_config.silencioMaximoMs));
    auto *plazo = new QTimer(r);
    plazo->setSingleShot(true);
    // The reason is stored before aborting because abort() emits finished, and that handler fills
    // in the generic network error just when `falla` is still empty.
    connect(plazo, &QTimer::timeout, r, [r, falla] {
        *falla = u"La descarga tardó demasiado."_s;
        r->abort();
    });
    plazo->start(m_config.plazoPaqueteMs);

    // Checks the response once, on the first data or at the end if none came. Both handlers hold a
    // copy of this lambda, but `iniciado` is shared, so the second copy knows that the first one
    // ran. Later calls return true even after a failure, so callers must look at `falla` first.
    auto iniciar = [this, r, avance, iniciado, falla, progreso] {
        if (*iniciado)
            return true;
        *iniciado = true;
        const int estado = estadoHttp(r);
        if (estado != 200) {
            *falla = u"El servidor respondió %1."_s.arg(estado);
            // Con un estado de error la respuesta ya viene marcada como fallida.
            if (r->error() == QNetworkReply::NoError)
                r->abort();
            return false;
        }
        // An announced size over the limit stops the download before anything is written. Without
        // that header the size is unknown, and the running count in readyRead applies the limit.
        const QVariant largo = r->header(QNetworkRequest::ContentLengthHeader);
        if (largo.isValid() && largo.toLongLong() > m_config.maximoPaquete) {
            *falla = u"El paquete es demasiado grande."_s;
            r->abort();
            return false;
        }
        avance->iniciado(largo.isValid() ? std::optional<qint64>(largo.toLongLong())
                                         : std::nullopt);
        progreso(avance->porcentaje());
        return true;
    };
    connect(r, &QNetworkReply::readyRead, r,
            [this, r, archivo, verificador, avance, falla, iniciar, progreso] {
                // After a failure, data that still arrives is neither written nor verified.
                if (!falla->isEmpty() || !iniciar())
                    return;
                const QByteArray b = r->readAll();
                // Checked before writing: with 1073741820 bytes received and the default limit of
                // 1073741824, a block of 10 is rejected whole.
                if (avance->recibido() + b.size() > m_config.maximoPaquete) {
                    *falla = u"El paquete es demasiado grande."_s;
                    r->abort();
                    return;
                }
                if (archivo->write(b) != b.size()) {
                    *falla = archivo->errorString();
                    r->abort();
                    return;
                }
                // Se verifica lo mismo que se escribe, mientras llega.
                verificador->agregar(b);
                // The callback runs when the percentage changes, not for each block received.
                const int antes = avance->porcentaje();
                avance->avance(b.size());
                if (avance->porcentaje() != antes)
                    progreso(avance->porcentaje());
            });
    // The context is the client: if it is destroyed first, alTerminar is not called.
    connect(r, &QNetworkReply::finished, this,
            [this, r, archivo, verificador, avance, falla, iniciar, progreso, nombre,
             alTerminar = std::move(alTerminar)] {
                r->deleteLater();
                if (falla->isEmpty() && r->error() != QNetworkReply::NoError)
                    *falla = r->errorString();
                if (falla->isEmpty() && iniciar()) {
                    // Bytes that were still waiting must go to both the file and the verifier, or
                    // the signature would be checked against an incomplete package.
                    const QByteArray resto = r->readAll();
                    if (archivo->write(resto) != resto.size())
                        *falla = archivo->errorString();
                    verificador->agregar(resto);
                }
                // Buffered data can still fail to reach the disk, so the flush is checked before
                // the signature is accepted.
                if (falla->isEmpty() && !archivo->flush())
                    *falla = archivo->errorString();
                archivo->close();
                if (falla->isEmpty()) {
                    const update::ResultadoVerificacion v = verificador->terminar();
                    if (!v.valida)
                        *falla = v.motivo;
                    // El manifiesto no va firmado: el comentario confiable de la firma debe
                    // nombrar este archivo, o alguien pudo servir otro paquete bien firmado.
                    else if (update::campoComentario(v.comentarioConfiable, u"file"_s) != nombre)
                        *falla = u"La firma no es de este archivo."_s;
                }
                // A package that failed a check is not left on disk.
                if (!falla->isEmpty()) {
                    QFile::remove(archivo->fileName());
                    alTerminar(std::unexpected(*falla));
                    return;
                }
                // The final 100 is reported after the signature has been accepted and just before
                // the path is delivered.
                avance->terminado();
                progreso(100);
                alTerminar(archivo->fileName());
            });
}

} // namespace zarvo::ui
