/*
 * Works out the address of the central catalogue from the settings, downloads it without blocking
 * and turns its JSON into entries ready to import. A full address wins; otherwise a fixed path is
 * appended to the service base. During a download, the signal handlers share one state object
 * holding the body so far, the reason for a cut and a flag for having reported. Timeout, excess
 * size and normal completion meet in the finished handler, which parses the body and reports the
 * result.
 */
#include "ui/apu/catalogo_central.h"

#include "core/comun/almacen_ajustes.h"
#include "core/comun/json_lectura.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <cmath>
#include <memory>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {

// Un ajuste de texto puede estar guardado como texto JSON o tal cual.
QString leerTexto(comun::AlmacenAjustes &almacen, const QString &clave)
{
    if (const auto json = almacen.leerJson(clave)) {
        // A stored JSON value that is not a string, such as a number, counts as empty, so the
        // callers fall back to their defaults instead of using its raw text.
        if (json->isString())
            return json->toString().trimmed();
        return {};
    }
    return almacen.leer(clave).value_or(QString()).trimmed();
}

QString textoDe(const QJsonValue &v)
{
    return v.isString() ? v.toString().trimmed() : QString();
}

} // namespace

QString baseServicio(comun::AlmacenAjustes &almacen)
{
    QString base = leerTexto(almacen, QLatin1StringView(kClaveApiBase));
    if (base.isEmpty())
        base = QLatin1StringView(kApiBasePorDefecto);
    // kRutaCatalogo starts with "/", so trailing slashes are removed here to avoid doubling them
    // when the two are joined. A base ending in "//" loses both.
    while (base.endsWith(u'/'))
        base.chop(1);
    return base;
}

QString urlCatalogoCentral(comun::AlmacenAjustes &almacen)
{
    const QString url = leerTexto(almacen, QLatin1StringView(kClaveCatalogoUrl));
    return url.isEmpty() ? baseServicio(almacen) + QLatin1StringView(kRutaCatalogo) : url;
}

std::optional<QList<apu::PartidaEntrante>> leerCatalogoCentral(const QByteArray &cuerpo)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(cuerpo, &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    // An object without a "partidas" array gives an empty list, not nullopt: valid JSON with no
    // entries is a success, and only a parse error leaves the result without a value.
    const QJsonArray filas
        = doc.isArray() ? doc.array() : doc.object().value("partidas"_L1).toArray();
    QList<apu::PartidaEntrante> partidas;
    for (const QJsonValue &v : filas) {
        const QJsonObject o = v.toObject();
        apu::PartidaEntrante e;
        e.nombre = textoDe(o.value("nombre"_L1));
        if (e.nombre.isEmpty())
            e.nombre = textoDe(o.value("descripcion"_L1));
        // A row needs a name from either key. Elements that are not objects become empty objects
        // and are dropped here too.
        if (e.nombre.isEmpty())
            continue;
        // El servicio puede mandar los números como texto ("1500").
        if (const auto codigo = json::numeroOpcional(o.value("codigo"_L1));
            codigo && std::abs(*codigo) < 9e15)
            e.codigo = qRound64(*codigo);
        // The 9e15 bound above stays under 2^53 (about 9.007e15), where a double still holds
        // integers exactly, and keeps qRound64 within range. A code beyond it is left unset, but
        // the row is kept.
        e.unidad = textoDe(o.value("unidad"_L1));
        // The choice depends on the key being present, not on its value: with "precio" present,
        // "precioUnitario" is not consulted even if "precio" is unreadable, and the price becomes
        // 0.
        const QJsonValue precio
            = o.contains("precio"_L1) ? o.value("precio"_L1) : o.value("precioUnitario"_L1);
        e.precio = json::numeroOpcional(precio).value_or(0);
        e.apu = o.value("apu"_L1);
        partidas.append(e);
    }
    return partidas;
}

QNetworkReply *descargarCatalogoCentral(QNetworkAccessManager &red, const QUrl &url,
                                        std::function<void(const ResultadoDescarga &)> alTerminar,
                                        const LimitesDescarga &limites)
{
    QNetworkRequest pedido(url);
    pedido.setRawHeader("Accept", "application/json");
    QNetworkReply *respuesta = red.get(pedido);

    // Un solo aviso por descarga, venga del plazo, del tamaño o del final normal.
    struct Estado
    {
        bool avisado = false;
        QString motivoCorte;
        QByteArray cuerpo;
    };
    // Shared ownership keeps the state alive for as long as a handler holds it, since this
    // function returns long before the download ends. The handlers copy limites for the same
    // reason: it may refer to a temporary default argument.
    auto estado = std::make_shared<Estado>();
    auto avisar = [estado, alTerminar](const ResultadoDescarga &r) {
        if (estado->avisado)
            return;
        estado->avisado = true;
        if (alTerminar)
            alTerminar(r);
    };
    auto cortar = [estado, respuesta](const QString &motivo) {
        // The reason must be stored before abort(), because abort() emits finished and that
        // handler reads it to tell a cut from a network error. The first reason stays if another
        // limit trips later.
        if (estado->motivoCorte.isEmpty())
            estado->motivoCorte = motivo;
        respuesta->abort();
    };

    // As a child of the reply, the timer dies with it. It is started once and not restarted when
    // data arrives, so it limits the whole download rather than the silence between blocks.
    auto *plazo = new QTimer(respuesta);
    plazo->setSingleShot(true);
    QObject::connect(plazo, &QTimer::timeout, respuesta,
                     [cortar] { cortar(u"sin respuesta a tiempo"_s); });
    plazo->start(limites.msMaximo);

    // El cuerpo se junta a medida que llega: uno desmesurado se corta apenas pasa el tope,
    // sin esperar a que termine (un servidor puede no terminar nunca).
    QObject::connect(respuesta, &QNetworkReply::readyRead, respuesta,
                     [respuesta, estado, cortar, limites] {
                         estado->cuerpo += respuesta->readAll();
                         if (estado->cuerpo.size() > limites.bytesMaximo)
                             cortar(u"respuesta demasiado grande"_s);
                     });
    QObject::connect(respuesta, &QNetworkReply::metaDataChanged, respuesta,
                     [respuesta, cortar, limites] {
                         // Without a Content-Length header this is 0 and the check passes, leaving
                         // the byte count in readyRead to enforce the limit. With the default of
                         // 33,554,432 bytes, an announced size of exactly that is accepted and one
                         // byte more is cut.
                         const qint64 anunciado
                             = respuesta->header(QNetworkRequest::ContentLengthHeader).toLongLong();
                         if (anunciado > limites.bytesMaximo)
                             cortar(u"respuesta demasiado grande"_s);
                     });

    QObject::connect(
        respuesta, &QNetworkReply::finished, respuesta, [respuesta, estado, avisar, limites] {
            respuesta->deleteLater();
            if (!estado->motivoCorte.isEmpty())
                return avisar(std::unexpected(estado->motivoCorte));
            // With no HTTP response, as after a connection failure or an abort by the caller, the
            // attribute is missing and codigo is 0, so it falls into this error branch.
            const int codigo
                = respuesta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (codigo < 200 || codigo > 299 || respuesta->error() != QNetworkReply::NoError)
                return avisar(std::unexpected(
                    u"estado HTTP %1: %2"_s.arg(codigo).arg(respuesta->errorString())));
            // Picks up bytes not yet delivered through readyRead; the size is checked again below
            // because they may push the body over the limit.
            estado->cuerpo += respuesta->readAll();
            const QByteArray cuerpo = std::exchange(estado->cuerpo, {});
            if (cuerpo.size() > limites.bytesMaximo)
                return avisar(std::unexpected(u"respuesta demasiado grande"_s));
            const auto partidas = leerCatalogoCentral(cuerpo);
            if (!partidas)
                return avisar(std::unexpected(u"la respuesta no es JSON"_s));
            avisar(*partidas);
        });
    return respuesta;
}

} // namespace zarvo::ui
