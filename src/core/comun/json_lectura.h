#pragma once

// Lectura normalizada de registros JSON: una clave ausente o de otro tipo deja el destino
// con su valor por defecto, y las claves desconocidas se conservan aparte.

#include <QJsonObject>
#include <QJsonValue>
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

// Número de una fuente externa: un número finito o un texto numérico ("1500", " 12.5 ");
// nada si falta o no se puede leer (así un 0 escrito se distingue de un dato ausente).
std::optional<double> numeroOpcional(const QJsonValue &v);

// Copia de `o` sin las claves que el registro conoce: lo que queda va a su `extra`.
QJsonObject sinClaves(QJsonObject o, std::initializer_list<QLatin1StringView> propias);

// `s` sin los U+FEFF del comienzo. QString::fromUtf8 y QJsonDocument se comen solo el
// primero, y no siempre (una clave la pierde al recorrerla, pero sigue ordenada con él):
// al leer se quitan todos, así una lectura da lo mismo que la siguiente.
QString sinMarcasIniciales(QString s);
// Copia profunda de `o` con cada clave y cada texto sin U+FEFF al comienzo. Si una clave
// limpia choca con otra que ya era así, gana la que ya era así (como en la lectura rápida,
// donde solo la clave exacta se reconoce).
QJsonObject sinMarcasIniciales(const QJsonObject &o);

} // namespace zarvo::json
