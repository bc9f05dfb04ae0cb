/*
 * Reads typed fields out of JSON objects and strips leading U+FEFF marks from texts and keys. The
 * readers test the stored type and do not convert, except numeroOpcional, which also parses text.
 * The cleaning of objects and of values call each other, so it reaches every nesting level.
 */
#include "core/comun/json_lectura.h"

#include <QJsonArray>
#include <QJsonValue>

#include <cmath>

namespace zarvo::json {

void leerTexto(const QJsonObject &o, QLatin1StringView clave, QString &destino)
{
    // A missing key yields an Undefined value, which fails the type test just as a wrong type
    // does, so destino keeps what the caller put there.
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
    // The object arrives by value, so removing keys leaves the caller's object untouched.
    for (const auto &k : propias)
        o.remove(k);
    return o;
}

QString sinMarcasIniciales(QString s)
{
    qsizetype n = 0;
    while (n < s.size() && s.at(n) == QChar(0xFEFF))
        ++n;
    if (n > 0)
        s.remove(0, n);
    return s;
}

namespace {

QJsonValue valorSinMarcas(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::String:
        return sinMarcasIniciales(v.toString());
    case QJsonValue::Object:
        return sinMarcasIniciales(v.toObject());
    case QJsonValue::Array: {
        QJsonArray r;
        for (const QJsonValue &e : v.toArray())
            r.append(valorSinMarcas(e));
        return r;
    }
    default:
        return v;
    }
}

} // namespace

QJsonObject sinMarcasIniciales(const QJsonObject &o)
{
    QJsonObject r;
    // Marked keys wait for a second pass, so that clean keys are all in place first and win any
    // clash. The iterators stay valid because o is not modified meanwhile.
    QList<QJsonObject::const_iterator> conMarca;
    for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
        // key() ya puede venir sin la primera marca; la clave guardada la conserva.
        if (!o.contains(it.key()) || o.value(it.key()) != it.value()
            || it.key().startsWith(QChar(0xFEFF)))
            conMarca.append(it);
        else
            r.insert(it.key(), valorSinMarcas(it.value()));
    }
    for (const auto &it : conMarca) {
        const QString k = sinMarcasIniciales(it.key());
        // If several marked keys clean to the same name, the first one in iteration order stays.
        if (!r.contains(k))
            r.insert(k, valorSinMarcas(it.value()));
    }
    return r;
}

std::optional<double> numeroOpcional(const QJsonValue &v)
{
    double x = 0;
    if (v.isDouble()) {
        x = v.toDouble();
    } else if (v.isString()) {
        bool ok = false;
        // The conversion follows the C locale whatever the system's is: "12.5" is read and "12,5"
        // is rejected.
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
