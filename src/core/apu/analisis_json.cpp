// Conversión JSON del análisis de precio unitario: la lectura del documento (`desdeJson`,
// que conserva las claves desconocidas) y la normalización de análisis que llegan de una
// biblioteca (`normalizarApu`, que convierte textos en números y completa lo que falta).

#include "core/apu/analisis.h"
#include "core/apu/analisis_rapido.h"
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

// Lectura y escritura directas entre el texto y el registro: las mismas reglas que
// desdeJson/aJson, sin pasar por QJsonObject (un documento grande tiene decenas de miles de
// filas de análisis).

ItemApu leerItemApu(json::rapido::od::object o)
{
    namespace r = json::rapido;
    ItemApu i;
    for (auto campo : o) {
        r::od::field f = std::move(campo);
        const std::string_view k = f.unescaped_key();
        r::od::value v = f.value();
        if (k == "cantidad")
            i.cantidad = r::numero(v);
        else if (k == "precioUnitario")
            i.precioUnitario = r::numero(v);
        else if (k == "descripcion")
            i.descripcion = r::texto(v);
        else if (k == "unidad")
            i.unidad = r::texto(v);
        else if (k == "id")
            i.id = r::texto(v);
        else
            i.extra.insert(r::aQString(k), r::valor(v));
    }
    return i;
}

AnalisisPrecioUnitario leerAnalisis(json::rapido::od::object o)
{
    namespace r = json::rapido;
    AnalisisPrecioUnitario a;
    a.leyesSocialesPct = 0; // ausente vale 0, como en el cálculo
    for (auto campo : o) {
        r::od::field f = std::move(campo);
        const std::string_view k = f.unescaped_key();
        r::od::value v = f.value();
        if (k == "leyesSocialesPct") {
            a.leyesSocialesPct = r::numero(v);
            continue;
        }
        bool esGrupo = false;
        for (GrupoApu g : kGruposApu) {
            const QLatin1StringView clave = claveGrupo(g);
            if (k != std::string_view(clave.data(), size_t(clave.size())))
                continue;
            QList<ItemApu> &destino = a.grupo(g);
            destino.clear(); // una clave repetida: gana la última
            r::porCadaObjeto(v, [&](r::od::object fila) { destino.append(leerItemApu(fila)); });
            esGrupo = true;
            break;
        }
        if (!esGrupo)
            a.extra.insert(r::aQString(k), r::valor(v));
    }
    return a;
}

void escribirJson(json::EscritorJson &e, const ItemApu &i)
{
    json::ObjetoOrdenado o(e, i.extra);
    o.clave("cantidad"_L1).numero(i.cantidad);
    o.clave("descripcion"_L1).texto(i.descripcion);
    o.clave("id"_L1).texto(i.id);
    o.clave("precioUnitario"_L1).numero(i.precioUnitario);
    o.clave("unidad"_L1).texto(i.unidad);
    o.cerrar();
}

void escribirJson(json::EscritorJson &e, const AnalisisPrecioUnitario &a)
{
    json::ObjetoOrdenado o(e, a.extra);
    const auto grupo = [&](GrupoApu g) {
        o.clave(claveGrupo(g));
        e.abrirArreglo();
        for (const ItemApu &i : a.grupo(g))
            escribirJson(e, i);
        e.cerrarArreglo();
    };
    grupo(GrupoApu::Equipos);
    o.clave(kLeyes).numero(a.leyesSocialesPct);
    grupo(GrupoApu::ManoObra);
    grupo(GrupoApu::Materiales);
    grupo(GrupoApu::Varios);
    o.cerrar();
}

std::optional<AnalisisPrecioUnitario> analisisDesdeTexto(const QByteArray &json)
{
    try {
        json::rapido::Documento doc(json);
        AnalisisPrecioUnitario a = leerAnalisis(doc.raiz());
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
            i.id = textoTolerante(fo.value("id"_L1));
            if (i.id.isEmpty())
                i.id = comun::generarId();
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
