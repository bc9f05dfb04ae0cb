#pragma once
// Catálogo central de partidas modelo: dirección configurable, descarga sin bloquear la
// interfaz y lectura de la respuesta JSON.
//
// Ajustes: "quelt_catalogo_url" (dirección completa) o, si falta, la base del servicio
// ("kv_api_base", con la base incorporada como valor por defecto) seguida de
// "/api/zarvo/biblioteca".

#include "core/apu/catalogos.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <expected>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace zarvo::comun {
class AlmacenAjustes;
}

namespace zarvo::ui {

inline constexpr auto kClaveCatalogoUrl = "quelt_catalogo_url";
inline constexpr auto kClaveApiBase = "kv_api_base";
inline constexpr auto kApiBasePorDefecto = "https://servicios.corvana.cl";
inline constexpr auto kRutaCatalogo = "/api/zarvo/biblioteca";

// Base del servicio sin "/" final.
QString baseServicio(comun::AlmacenAjustes &almacen);
QString urlCatalogoCentral(comun::AlmacenAjustes &almacen);

// Partidas de un cuerpo JSON: el arreglo mismo o su "partidas". Sin valor si el cuerpo no
// es JSON (una página HTML de error, por ejemplo).
std::optional<QList<apu::PartidaEntrante>> leerCatalogoCentral(const QByteArray &cuerpo);

struct LimitesDescarga
{
    int msMaximo = 20'000;           // plazo total de la descarga
    qint64 bytesMaximo = 32LL << 20; // un cuerpo mayor se corta
};

using ResultadoDescarga = std::expected<QList<apu::PartidaEntrante>, QString>;

// GET con "Accept: application/json". `alTerminar` se llama una sola vez en el hilo de la
// interfaz: con las partidas, o con un error técnico (estado HTTP, red, plazo, tamaño,
// cuerpo que no es JSON). Devuelve la respuesta en curso, que se puede abortar.
QNetworkReply *descargarCatalogoCentral(QNetworkAccessManager &red, const QUrl &url,
                                        std::function<void(const ResultadoDescarga &)> alTerminar,
                                        const LimitesDescarga &limites = {});

} // namespace zarvo::ui
