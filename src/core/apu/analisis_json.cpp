// Conversión JSON del análisis de precio unitario: la lectura del documento (`desdeJson`,
// que conserva las claves desconocidas) y la normalización de análisis que llegan de una
// biblioteca (`normalizarApu`, que convierte textos en números y completa lo que falta).

#include "core/apu/analisis.h"
#include "core/apu/analisis_campos.h"
#include "core/comun/campos_json_rapido.h"
#include "core/comun/escritor_json.h"
#include "core/comun/ids.h"
#include "core/comun/json_lectura.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::apu {

namespace {

constexpr QLatin1StringView kLeyes
    = kCamposAnalisis.claveDe(&AnalisisPrecioUnitario::leyesSocialesPct);

// Conversión tolerante de una fuente externa: números tal cual, textos numéricos
// convertidos, verdadero como 1 y todo lo demás 0.
double numeroTolerante(const QJsonValue &v)
{
    if (v.isBool())
        return v.toBool() ? 1 : 0;
    return json::numeroOpcional(v).value_or(0);
}

QString textoTolerante(const QJsonValue &v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    return {};
}

} // namespace

ZARVO_JSON_CON_TABLA(ItemApu, kCamposItemApu)

ZARVO_JSON_CON_TABLA(AnalisisPrecioUnitario, kCamposAnalisis)

void escribirJson(json::EscritorJson &e, const ItemApu &i)
{
    kCamposItemApu.escribir(e, i);
}

void escribirJson(json::EscritorJson &e, const AnalisisPrecioUnitario &a)
{
    kCamposAnalisis.escribir(e, a);
}

std::optional<AnalisisPrecioUnitario> analisisDesdeTexto(const QByteArray &json)
{
    try {
        json::rapido::Documento doc(json);
        AnalisisPrecioUnitario a = json::rapido::leer(kCamposAnalisis, doc.raiz());
        doc.terminar();
        return a;
    } catch (const simdjson::simdjson_error &) {
    }
    // Lo que la lectura rápida no acepta (una marca de orden de bytes, un sustituto suelto
    // escapado) pasa por el lector completo, que decide.
    const QJsonDocument d = QJsonDocument::fromJson(json);
    if (!d.isObject())
        return std::nullopt;
    return AnalisisPrecioUnitario::desdeJson(json::sinMarcasIniciales(d.object()));
}

QByteArray analisisATexto(const AnalisisPrecioUnitario &a, bool compacto)
{
    json::EscritorJson e(compacto);
    escribirJson(e, a);
    return e.terminar();
}

std::optional<AnalisisPrecioUnitario> normalizarApu(const QJsonValue &v)
{
    if (!v.isObject())
        return std::nullopt;
    const QJsonObject o = v.toObject();
    AnalisisPrecioUnitario a;
    for (GrupoApu g : kGruposApu) {
        const QJsonArray filas = o.value(claveGrupo(g)).toArray();
        auto &destino = a.grupo(g);
        for (const QJsonValue &f : filas) {
            if (!f.isObject())
                continue;
            const QJsonObject fo = f.toObject();
            ItemApu i;
            kCamposItemApu.porCada([&](const auto &c) {
                auto &m = i.*c.miembro;
                if constexpr (std::is_same_v<std::decay_t<decltype(m)>, QString>)
                    m = textoTolerante(fo.value(c.clave));
                else
                    m = numeroTolerante(fo.value(c.clave));
            });
            if (i.id.isEmpty())
                i.id = comun::generarId();
            destino.append(i);
        }
    }
    // Solo un dato ausente o ilegible toma el 45 %: un 0 % escrito se respeta (un subcontrato
    // no lleva leyes sociales).
    a.leyesSocialesPct = json::numeroOpcional(o.value(kLeyes)).value_or(kLeyesSocialesPorDefecto);
    return a;
}

} // namespace zarvo::apu
