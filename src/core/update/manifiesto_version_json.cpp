// Lectura del manifiesto de versiones publicado junto a cada paquete.

#include "core/update/manifiesto_version.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::update {

// Parses the manifest and stops at the first field that breaks a rule, so callers get either a
// complete structure or a message. Missing notes simply become empty text.
std::expected<ManifiestoVersion, QString> leerManifiesto(const QByteArray &json)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::unexpected(u"El manifiesto no es un objeto JSON."_s);
    const QJsonObject o = doc.object();
    ManifiestoVersion m;
    m.version = o.value("version"_L1).toString();
    // Comparing the version with itself yields a value only if it parses, so the accepted format
    // is exactly the one the later comparison understands.
    if (!compararVersiones(m.version, m.version))
        return std::unexpected(u"El manifiesto no trae un número de versión válido."_s);
    m.notes = o.value("notes"_L1).toString();
    // The date may be absent, but once present it must parse; a null or a number becomes empty
    // text and fails.
    if (o.contains("pub_date"_L1)) {
        m.pubDate = o.value("pub_date"_L1).toString();
        if (!QDateTime::fromString(m.pubDate, Qt::ISODateWithMs).isValid())
            return std::unexpected(u"La fecha de publicación del manifiesto no es válida."_s);
    }
    const QJsonValue plataformas = o.value("platforms"_L1);
    if (!plataformas.isObject())
        return std::unexpected(u"El manifiesto no trae plataformas."_s);
    const QJsonObject po = plataformas.toObject();
    for (auto it = po.begin(); it != po.end(); ++it) {
        // A malformed entry is stored with empty fields; actualizacionDisponible rejects it only
        // if that platform is requested.
        const QJsonObject e = it.value().toObject();
        m.platforms.insert(it.key(),
                           {e.value("url"_L1).toString(), e.value("signature"_L1).toString()});
    }
    return m;
}

} // namespace zarvo::update
