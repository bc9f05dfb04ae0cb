// Conversión JSON de las entradas de los catálogos: recursos y partidas modelo (las del usuario
// se guardan en los ajustes) y las partidas que llegan de fuera.

#include "core/apu/analisis_campos.h"
#include "core/apu/catalogos.h"
#include "core/apu/catalogos_incorporados.h"
#include "core/comun/campos_json.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::apu {

namespace {

using json::campo;

// Un precio de recurso se guarda en pesos enteros.
constexpr json::Numero kPesos{json::LecturaNumero::Estricta, detalle::pesosEnteros};

using Rc = RecursoCatalogo;
constexpr auto kCamposRecurso = json::campos<Rc>(
    campo("edited", &Rc::edited).soloSi([](const Rc &r) { return r.edited; }),
    campo("familia", &Rc::familia),
    campo("id", &Rc::id).soloSi([](const Rc &r) { return !r.id.isEmpty(); }),
    campo("nombre", &Rc::nombre), campo("precio", &Rc::precio, kPesos),
    campo("tipo", &Rc::tipo).soloSi([](const Rc &r) { return !r.tipo.isEmpty(); }),
    campo("unidad", &Rc::unidad),
    campo("user", &Rc::user).soloSi([](const Rc &r) { return r.user; }));

// Código de una partida del catálogo: un número finito, redondeado.
qint64 codigoDesde(double x)
{
    return static_cast<qint64>(std::llround(x));
}
constexpr json::EnteroDe<qint64> kCodigo{codigoDesde};

using Pm = PartidaModelo;
constexpr auto kCamposPartida = json::campos<Pm>(
    campo("apu", &Pm::apu, json::registro(kCamposAnalisis)),
    campo("codigo", &Pm::codigo, kCodigo).nuloSiFalta(),
    campo("id", &Pm::id).soloSi([](const Pm &p) { return !p.id.isEmpty(); }),
    campo("nombre", &Pm::nombre), campo("precio", &Pm::precio), campo("unidad", &Pm::unidad),
    campo("user", &Pm::user).soloSi([](const Pm &p) { return p.user; }));

} // namespace

RecursoCatalogo RecursoCatalogo::desdeJson(const QJsonObject &o)
{
    RecursoCatalogo r = kCamposRecurso.leer(o);
    if (r.familia.isEmpty())
        r.familia = familiaSinClasificar();
    return r;
}

QJsonObject RecursoCatalogo::aJson() const
{
    return kCamposRecurso.aJson(*this);
}

ZARVO_JSON_CON_TABLA(PartidaModelo, kCamposPartida)

namespace detalle {

QJsonObject edicionAJson(const PartidaModelo &p)
{
    return kCamposPartida.aJsonSolo(p, &Pm::precio, &Pm::apu, &Pm::nombre, &Pm::unidad);
}

PartidaModelo conEdicion(PartidaModelo p, const QJsonObject &edicion)
{
    kCamposPartida.leerSobre(edicion, p, &Pm::precio, &Pm::apu, &Pm::nombre, &Pm::unidad);
    return p;
}

} // namespace detalle

// Una partida de fuera no guarda claves ajenas: trae un precio que puede venir como texto y
// un análisis que se normaliza al importarla.
PartidaEntrante PartidaEntrante::desdeJson(const QJsonObject &o)
{
    PartidaEntrante e;
    e.codigo = kCodigo.convertir(o.value(kCamposPartida.claveDe(&Pm::codigo)));
    e.nombre = o.value(kCamposPartida.claveDe(&Pm::nombre)).toString();
    e.unidad = o.value(kCamposPartida.claveDe(&Pm::unidad)).toString();
    const QJsonValue precio = o.value(kCamposPartida.claveDe(&Pm::precio));
    e.precio = precio.isString() ? precio.toString().trimmed().toDouble() : precio.toDouble();
    e.apu = o.value(kCamposPartida.claveDe(&Pm::apu));
    return e;
}

} // namespace zarvo::apu
