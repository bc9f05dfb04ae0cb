// Conversión JSON de las cubicaciones. Al leer, cada clave ausente o de otro tipo toma su
// valor por defecto (un diámetro ausente sigue ausente); las claves desconocidas se guardan
// en `extra` y se escriben de vuelta.

#include "core/comun/json_lectura.h"
#include "core/quantities/cubicacion.h"

#include <QJsonArray>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::quantities {

ElementoCubicacion ElementoCubicacion::desdeJson(const QJsonObject &o)
{
    ElementoCubicacion e;
    // The member starts at 12 mm, so without this reset an element saved without a diameter would
    // come back as a 12 mm bar and gain mass.
    e.diametro.reset();
    json::leerTexto(o, "id"_L1, e.id);
    json::leerTexto(o, "descripcion"_L1, e.descripcion);
    json::leerNumero(o, "L"_L1, e.L);
    json::leerNumero(o, "A"_L1, e.A);
    json::leerNumero(o, "H"_L1, e.H);
    json::leerNumero(o, "N"_L1, e.N);
    json::leerNumero(o, "vano"_L1, e.vano);
    if (const QJsonValue d = o.value("diametro"_L1); d.isDouble())
        e.diametro = d.toDouble();
    // Each key read above must also be listed here. If "diametro" were missing from the list, its
    // old value would stay in extra and be written again after the diameter was cleared.
    e.extra = json::sinClaves(
        o, {"id"_L1, "descripcion"_L1, "L"_L1, "A"_L1, "H"_L1, "N"_L1, "vano"_L1, "diametro"_L1});
    return e;
}

QJsonObject ElementoCubicacion::aJson() const
{
    // Starting from extra and inserting the known fields afterwards makes the current members win
    // over any key of the same name.
    QJsonObject o = extra;
    o.insert("id"_L1, id);
    o.insert("descripcion"_L1, descripcion);
    o.insert("L"_L1, L);
    o.insert("A"_L1, A);
    o.insert("H"_L1, H);
    o.insert("N"_L1, N);
    o.insert("vano"_L1, vano);
    // An absent diameter omits the key, which desdeJson reads back as absent.
    if (diametro)
        o.insert("diametro"_L1, *diametro);
    return o;
}

Cubicacion Cubicacion::desdeJson(const QJsonObject &o)
{
    Cubicacion c;
    json::leerTexto(o, "id"_L1, c.id);
    // The type is kept as text instead of an enumerator, so saving preserves an unknown type even
    // though it is calculated as generic.
    json::leerTexto(o, "tipo"_L1, c.tipo);
    json::leerTexto(o, "nombre"_L1, c.nombre);
    c.partidaId = json::textoOpcional(o, "partidaId"_L1);
    // A missing or non-array "elementos" gives an empty list, and entries that are not objects are
    // skipped.
    for (const QJsonValue &v : o.value("elementos"_L1).toArray())
        if (v.isObject())
            c.elementos.append(ElementoCubicacion::desdeJson(v.toObject()));
    json::leerNumero(o, "perdidaPct"_L1, c.perdidaPct);
    // Taken as a whole, so parameters that no formula uses survive a read and write.
    c.params = o.value("params"_L1).toObject();
    json::leerTexto(o, "unidad"_L1, c.unidad);
    json::leerTexto(o, "unidadEntrada"_L1, c.unidadEntrada);
    c.extra = json::sinClaves(o, {"id"_L1, "tipo"_L1, "nombre"_L1, "partidaId"_L1, "elementos"_L1,
                                  "perdidaPct"_L1, "params"_L1, "unidad"_L1, "unidadEntrada"_L1});
    return c;
}

QJsonObject Cubicacion::aJson() const
{
    QJsonObject o = extra;
    o.insert("id"_L1, id);
    o.insert("tipo"_L1, tipo);
    o.insert("nombre"_L1, nombre);
    // Unlike the diameter, a missing link is written as an explicit null and the key is always
    // present.
    o.insert("partidaId"_L1, partidaId ? QJsonValue(*partidaId) : QJsonValue(QJsonValue::Null));
    QJsonArray el;
    for (const ElementoCubicacion &e : elementos)
        el.append(e.aJson());
    o.insert("elementos"_L1, el);
    o.insert("perdidaPct"_L1, perdidaPct);
    o.insert("params"_L1, params);
    o.insert("unidad"_L1, unidad);
    o.insert("unidadEntrada"_L1, unidadEntrada);
    return o;
}

} // namespace zarvo::quantities
