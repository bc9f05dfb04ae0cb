#pragma once

// Lectura normalizada de registros JSON: una clave ausente o de otro tipo deja el destino
// con su valor por defecto, y las claves desconocidas se conservan aparte.

#include <QJsonObject>
#include <QLatin1StringView>
#include <QString>

#include <initializer_list>
#include <optional>

namespace zarvo::json {

void leerTexto(const QJsonObject &o, QLatin1StringView clave, QString &destino);
void leerNumero(const QJsonObject &o, QLatin1StringView clave, double &destino);
void leerBooleano(const QJsonObject &o, QLatin1StringView clave, bool &destino);

std::optional<QString> textoOpcional(const QJsonObject &o, QLatin1StringView clave);
std::optional<QJsonObject> objetoOpcional(const QJsonObject &o, QLatin1StringView clave);

// Copia de `o` sin las claves que el registro conoce: lo que queda va a su `extra`.
QJsonObject sinClaves(QJsonObject o, std::initializer_list<QLatin1StringView> propias);

} // namespace zarvo::json
