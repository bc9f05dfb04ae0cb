// Conversión JSON del análisis de precio unitario: la lectura del documento (`desdeJson`,
// que conserva las claves desconocidas) y la normalización de análisis que llegan de una
// biblioteca (`normalizarApu`, que convierte textos en números y completa lo que falta).

#include "apu/analisis.h"
#include "budget/presupuesto.h"
#include "comun/json_lectura.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::apu {

namespace {

constexpr QLatin1StringView kClavesItem[]
    = {"id"_L1, "descripcion"_L1, "unidad"_L1, "cantidad"_L1, "precioUnitario"_L1};
constexpr QLatin1StringView kLeyes = "leyesSocialesPct"_L1;

double numeroEstricto(const QJsonValue &v)
{
    return v.isDouble() ? v.toDouble() : 0.0;
}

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

ItemApu ItemApu::desdeJson(const QJsonObject &o)
{
    ItemApu i;
    i.id = o.value("id"_L1).toString();
    i.descripcion = o.value("descripcion"_L1).toString();
    i.unidad = o.value("unidad"_L1).toString();
    i.cantidad = numeroEstricto(o.value("cantidad"_L1));
    i.precioUnitario = numeroEstricto(o.value("precioUnitario"_L1));
    // Solo se copia el resto cuando trae claves que no son de la fila (caso raro).
    const auto conocidas
        = std::ranges::count_if(kClavesItem, [&](auto k) { return o.contains(k); });
    if (o.size() > conocidas)
        i.extra = json::sinClaves(
            o, {"id"_L1, "descripcion"_L1, "unidad"_L1, "cantidad"_L1, "precioUnitario"_L1});
    return i;
}

QJsonObject ItemApu::aJson() const
{
    QJsonObject o = extra;
    o.insert("id"_L1, id);
    o.insert("descripcion"_L1, descripcion);
    o.insert("unidad"_L1, unidad);
    o.insert("cantidad"_L1, cantidad);
    o.insert("precioUnitario"_L1, precioUnitario);
    return o;
}

AnalisisPrecioUnitario AnalisisPrecioUnitario::desdeJson(const QJsonObject &o)
{
    AnalisisPrecioUnitario a;
    for (GrupoApu g : kGruposApu) {
        const QJsonArray filas = o.value(claveGrupo(g)).toArray();
        auto &destino = a.grupo(g);
        destino.reserve(filas.size());
        for (const QJsonValue &f : filas)
            if (f.isObject())
                destino.append(ItemApu::desdeJson(f.toObject()));
    }
    a.leyesSocialesPct = numeroEstricto(o.value(kLeyes));
    a.extra
        = json::sinClaves(o, {"materiales"_L1, "equipos"_L1, "manoObra"_L1, "varios"_L1, kLeyes});
    return a;
}

QJsonObject AnalisisPrecioUnitario::aJson() const
{
    QJsonObject o = extra;
    for (GrupoApu g : kGruposApu) {
        QJsonArray filas;
        for (const auto &i : grupo(g))
            filas.append(i.aJson());
        o.insert(claveGrupo(g), filas);
    }
    o.insert(kLeyes, leyesSocialesPct);
    return o;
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
            i.id = textoTolerante(fo.value("id"_L1));
            if (i.id.isEmpty())
                i.id = budget::generarId();
            i.descripcion = textoTolerante(fo.value("descripcion"_L1));
            i.unidad = textoTolerante(fo.value("unidad"_L1));
            i.cantidad = numeroTolerante(fo.value("cantidad"_L1));
            i.precioUnitario = numeroTolerante(fo.value("precioUnitario"_L1));
            destino.append(i);
        }
    }
    // Solo un dato ausente o ilegible toma el 45 %: un 0 % escrito se respeta (un subcontrato
    // no lleva leyes sociales).
    a.leyesSocialesPct = json::numeroOpcional(o.value(kLeyes)).value_or(kLeyesSocialesPorDefecto);
    return a;
}

} // namespace zarvo::apu
