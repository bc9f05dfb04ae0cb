#include "comun/json_lectura.h"

#include <QJsonValue>

#include <cmath>

namespace zarvo::json {

void leerTexto(const QJsonObject &o, QLatin1StringView clave, QString &destino)
{
    const QJsonValue v = o.value(clave);
    if (v.isString())
        destino = v.toString();
}

void leerNumero(const QJsonObject &o, QLatin1StringView clave, double &destino)
{
    const QJsonValue v = o.value(clave);
    if (v.isDouble())
        destino = v.toDouble();
}

void leerBooleano(const QJsonObject &o, QLatin1StringView clave, bool &destino)
{
    const QJsonValue v = o.value(clave);
    if (v.isBool())
        destino = v.toBool();
}

std::optional<QString> textoOpcional(const QJsonObject &o, QLatin1StringView clave)
{
    const QJsonValue v = o.value(clave);
    if (v.isString())
        return v.toString();
    return std::nullopt;
}

std::optional<QJsonObject> objetoOpcional(const QJsonObject &o, QLatin1StringView clave)
{
    const QJsonValue v = o.value(clave);
    if (v.isObject())
        return v.toObject();
    return std::nullopt;
}

QJsonObject sinClaves(QJsonObject o, std::initializer_list<QLatin1StringView> propias)
{
    for (const auto &k : propias)
        o.remove(k);
    return o;
}

std::optional<double> numeroOpcional(const QJsonValue &v)
{
    double x = 0;
    if (v.isDouble()) {
        x = v.toDouble();
    } else if (v.isString()) {
        bool ok = false;
        x = v.toString().trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (!std::isfinite(x))
        return std::nullopt;
    return x;
}

} // namespace zarvo::json
