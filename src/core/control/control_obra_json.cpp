// Conversión JSON del control de obra. Lo ausente o mal tipado toma su valor por defecto;
// las claves desconocidas van a `extra` y se escriben de vuelta.

#include "core/budget/presupuesto.h"
#include "core/comun/json_lectura.h"
#include "core/control/control_obra.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::control {

namespace {

std::optional<double> numeroOpcional(const QJsonObject &o, QLatin1StringView clave)
{
    const QJsonValue v = o.value(clave);
    if (v.isDouble() && std::isfinite(v.toDouble()))
        return v.toDouble();
    return std::nullopt;
}

int enteroDe(const QJsonObject &o, QLatin1StringView clave)
{
    const auto n = numeroOpcional(o, clave);
    return n ? int(std::llround(*n)) : 0;
}

// Un mapa de números; las entradas que no son números no se pueden usar y se omiten.
MapaCantidades leerMapa(const QJsonValue &v)
{
    MapaCantidades m;
    if (!v.isObject())
        return m;
    const QJsonObject o = v.toObject();
    m.reserve(o.size());
    for (auto it = o.begin(); it != o.end(); ++it)
        if (it->isDouble())
            m.insert(it.key(), it->toDouble());
    return m;
}

// Claves del hash en orden: QJsonObject guarda sus claves ordenadas y cada inserción fuera de
// orden desplaza todo lo que le sigue (con 5.000 partidas por estado de pago, cuadrático).
template<typename H>
QList<typename H::const_iterator> enOrden(const H &h)
{
    QList<typename H::const_iterator> r;
    r.reserve(h.size());
    for (auto it = h.cbegin(); it != h.cend(); ++it)
        r.append(it);
    std::sort(r.begin(), r.end(), [](const auto &a, const auto &b) { return a.key() < b.key(); });
    return r;
}

QJsonObject mapaAJson(const MapaCantidades &m)
{
    QJsonObject o;
    for (const auto &it : enOrden(m))
        o.insert(it.key(), it.value());
    return o;
}

template<typename T>
QList<T> leerLista(const QJsonValue &v)
{
    QList<T> lista;
    const QJsonArray a = v.toArray();
    lista.reserve(a.size());
    for (const QJsonValue &e : a)
        if (e.isObject())
            lista.append(T::desdeJson(e.toObject()));
    return lista;
}

template<typename T>
QJsonArray listaAJson(const QList<T> &lista)
{
    QJsonArray a;
    for (const T &e : lista)
        a.append(e.aJson());
    return a;
}

} // namespace

QString aTexto(EstadoOrden e)
{
    switch (e) {
    case EstadoOrden::Aprobada:
        return u"aprobada"_s;
    case EstadoOrden::Rechazada:
        return u"rechazada"_s;
    case EstadoOrden::Pendiente:
        break;
    }
    return u"pendiente"_s;
}

EstadoOrden estadoOrdenDesde(const QString &t)
{
    if (t == u"aprobada")
        return EstadoOrden::Aprobada;
    if (t == u"rechazada")
        return EstadoOrden::Rechazada;
    return EstadoOrden::Pendiente;
}

QString aTexto(TipoRecepcion t)
{
    return t == TipoRecepcion::Definitiva ? u"definitiva"_s : u"provisional"_s;
}

ProgramaPartida ProgramaPartida::desdeJson(const QJsonObject &o)
{
    ProgramaPartida p;
    json::leerTexto(o, "inicio"_L1, p.inicio);
    json::leerTexto(o, "termino"_L1, p.termino);
    p.dias = numeroOpcional(o, "dias"_L1);
    p.rendimiento = numeroOpcional(o, "rendimiento"_L1);
    p.trabajadores = numeroOpcional(o, "trabajadores"_L1);
    p.extra = json::sinClaves(
        o, {"inicio"_L1, "termino"_L1, "dias"_L1, "rendimiento"_L1, "trabajadores"_L1});
    return p;
}

QJsonObject ProgramaPartida::aJson() const
{
    QJsonObject o = extra;
    o.insert("inicio"_L1, inicio);
    o.insert("termino"_L1, termino);
    if (dias)
        o.insert("dias"_L1, *dias);
    if (rendimiento)
        o.insert("rendimiento"_L1, *rendimiento);
    if (trabajadores)
        o.insert("trabajadores"_L1, *trabajadores);
    return o;
}

EstadoPago EstadoPago::desdeJson(const QJsonObject &o)
{
    EstadoPago e;
    json::leerTexto(o, "id"_L1, e.id);
    e.numero = enteroDe(o, "numero"_L1);
    json::leerTexto(o, "fecha"_L1, e.fecha);
    e.acum = leerMapa(o.value("acum"_L1));
    if (o.value("ocAcum"_L1).isObject())
        e.ocAcum = leerMapa(o.value("ocAcum"_L1));
    json::leerNumero(o, "retencionPct"_L1, e.retencionPct);
    json::leerNumero(o, "amortizaAnticipo"_L1, e.amortizaAnticipo);
    e.glosa = json::textoOpcional(o, "glosa"_L1);
    e.extra = json::sinClaves(o, {"id"_L1, "numero"_L1, "fecha"_L1, "acum"_L1, "ocAcum"_L1,
                                  "retencionPct"_L1, "amortizaAnticipo"_L1, "glosa"_L1});
    return e;
}

QJsonObject EstadoPago::aJson() const
{
    QJsonObject o = extra;
    o.insert("id"_L1, id);
    o.insert("numero"_L1, numero);
    o.insert("fecha"_L1, fecha);
    o.insert("acum"_L1, mapaAJson(acum));
    if (ocAcum)
        o.insert("ocAcum"_L1, mapaAJson(*ocAcum));
    o.insert("retencionPct"_L1, retencionPct);
    o.insert("amortizaAnticipo"_L1, amortizaAnticipo);
    if (glosa)
        o.insert("glosa"_L1, *glosa);
    return o;
}

OrdenCambio OrdenCambio::desdeJson(const QJsonObject &o)
{
    OrdenCambio c;
    json::leerTexto(o, "id"_L1, c.id);
    c.numero = enteroDe(o, "numero"_L1);
    json::leerTexto(o, "fecha"_L1, c.fecha);
    json::leerTexto(o, "descripcion"_L1, c.descripcion);
    json::leerNumero(o, "monto"_L1, c.monto);
    c.estado = estadoOrdenDesde(o.value("estado"_L1).toString());
    c.extra = json::sinClaves(
        o, {"id"_L1, "numero"_L1, "fecha"_L1, "descripcion"_L1, "monto"_L1, "estado"_L1});
    return c;
}

QJsonObject OrdenCambio::aJson() const
{
    QJsonObject o = extra;
    o.insert("id"_L1, id);
    o.insert("numero"_L1, numero);
    o.insert("fecha"_L1, fecha);
    o.insert("descripcion"_L1, descripcion);
    o.insert("monto"_L1, monto);
    o.insert("estado"_L1, aTexto(estado));
    return o;
}

CierreObra CierreObra::desdeJson(const QJsonObject &o)
{
    CierreObra c;
    c.tipo = o.value("tipo"_L1).toString() == u"definitiva" ? TipoRecepcion::Definitiva
                                                            : TipoRecepcion::Provisional;
    json::leerTexto(o, "fechaRecepcion"_L1, c.fechaRecepcion);
    json::leerBooleano(o, "aplicaMulta"_L1, c.aplicaMulta);
    json::leerNumero(o, "multaDiaria"_L1, c.multaDiaria);
    json::leerTexto(o, "observaciones"_L1, c.observaciones);
    c.extra = json::sinClaves(o, {"tipo"_L1, "fechaRecepcion"_L1, "aplicaMulta"_L1,
                                  "multaDiaria"_L1, "observaciones"_L1});
    return c;
}

QJsonObject CierreObra::aJson() const
{
    QJsonObject o = extra;
    o.insert("tipo"_L1, aTexto(tipo));
    o.insert("fechaRecepcion"_L1, fechaRecepcion);
    o.insert("aplicaMulta"_L1, aplicaMulta);
    o.insert("multaDiaria"_L1, multaDiaria);
    o.insert("observaciones"_L1, observaciones);
    return o;
}

ControlObra ControlObra::desdeJson(const QJsonObject &o)
{
    ControlObra c;
    json::leerTexto(o, "fechaInicio"_L1, c.fechaInicio);
    json::leerTexto(o, "fechaTerminoProg"_L1, c.fechaTerminoProg);
    c.fechaTerminoReal = json::textoOpcional(o, "fechaTerminoReal"_L1);
    json::leerTexto(o, "fechaCorte"_L1, c.fechaCorte);
    c.avance = leerMapa(o.value("avance"_L1));
    const QJsonObject prog = o.value("prog"_L1).toObject();
    c.prog.reserve(prog.size());
    for (auto it = prog.begin(); it != prog.end(); ++it)
        if (it->isObject())
            c.prog.insert(it.key(), ProgramaPartida::desdeJson(it->toObject()));
    json::leerNumero(o, "jornadaHoras"_L1, c.jornadaHoras);
    c.estadosPago = leerLista<EstadoPago>(o.value("estadosPago"_L1));
    if (o.value("ordenesCambio"_L1).isArray())
        c.ordenesCambio = leerLista<OrdenCambio>(o.value("ordenesCambio"_L1));
    if (const auto cierre = json::objetoOpcional(o, "cierre"_L1))
        c.cierre = CierreObra::desdeJson(*cierre);
    c.anticipoPct = numeroOpcional(o, "anticipoPct"_L1);
    c.extra
        = json::sinClaves(o, {"fechaInicio"_L1, "fechaTerminoProg"_L1, "fechaTerminoReal"_L1,
                              "fechaCorte"_L1, "avance"_L1, "prog"_L1, "jornadaHoras"_L1,
                              "estadosPago"_L1, "ordenesCambio"_L1, "cierre"_L1, "anticipoPct"_L1});
    return c;
}

QJsonObject ControlObra::aJson() const
{
    QJsonObject o = extra;
    o.insert("fechaInicio"_L1, fechaInicio);
    o.insert("fechaTerminoProg"_L1, fechaTerminoProg);
    if (fechaTerminoReal)
        o.insert("fechaTerminoReal"_L1, *fechaTerminoReal);
    o.insert("fechaCorte"_L1, fechaCorte);
    o.insert("avance"_L1, mapaAJson(avance));
    QJsonObject p;
    for (const auto &it : enOrden(prog))
        p.insert(it.key(), it->aJson());
    o.insert("prog"_L1, p);
    o.insert("jornadaHoras"_L1, jornadaHoras);
    o.insert("estadosPago"_L1, listaAJson(estadosPago));
    if (ordenesCambio)
        o.insert("ordenesCambio"_L1, listaAJson(*ordenesCambio));
    if (cierre)
        o.insert("cierre"_L1, cierre->aJson());
    if (anticipoPct)
        o.insert("anticipoPct"_L1, *anticipoPct);
    return o;
}

ControlObra controlPorDefecto()
{
    return {};
}

ControlObra normalizarControl(const budget::Presupuesto &doc)
{
    return doc.control ? ControlObra::desdeJson(*doc.control) : controlPorDefecto();
}

void guardarControl(budget::Presupuesto &doc, const ControlObra &control)
{
    doc.control = control.aJson();
}

void guardarEstadoPago(budget::Presupuesto &doc, const EstadoPago &ep)
{
    if (doc.control) {
        QJsonArray lista = doc.control->value("estadosPago"_L1).toArray();
        for (qsizetype i = 0; i < lista.size(); ++i)
            if (lista.at(i).toObject().value("id"_L1).toString() == ep.id) {
                lista.replace(i, ep.aJson());
                doc.control->insert("estadosPago"_L1, lista);
                return;
            }
    }
    ControlObra c = normalizarControl(doc);
    auto it = std::find_if(c.estadosPago.begin(), c.estadosPago.end(),
                           [&](const EstadoPago &e) { return e.id == ep.id; });
    if (it != c.estadosPago.end())
        *it = ep;
    else
        c.estadosPago.append(ep);
    guardarControl(doc, c);
}

void guardarCierre(budget::Presupuesto &doc, const CierreObra &cierre)
{
    if (doc.control) {
        doc.control->insert("cierre"_L1, cierre.aJson());
        return;
    }
    ControlObra c = controlPorDefecto();
    c.cierre = cierre;
    guardarControl(doc, c);
}

void guardarOrdenesCambio(budget::Presupuesto &doc, const QList<OrdenCambio> &ordenes)
{
    if (doc.control) {
        doc.control->insert("ordenesCambio"_L1, listaAJson(ordenes));
        return;
    }
    ControlObra c = controlPorDefecto();
    c.ordenesCambio = ordenes;
    guardarControl(doc, c);
}

void guardarPartidaControl(budget::Presupuesto &doc, const ControlObra &control,
                           const QString &idPartida)
{
    if (!doc.control) {
        guardarControl(doc, control);
        return;
    }
    QJsonObject prog = doc.control->value("prog"_L1).toObject();
    if (const auto it = control.prog.constFind(idPartida); it != control.prog.constEnd())
        prog.insert(idPartida, it->aJson());
    else
        prog.remove(idPartida);
    doc.control->insert("prog"_L1, prog);
    QJsonObject avance = doc.control->value("avance"_L1).toObject();
    if (const auto it = control.avance.constFind(idPartida); it != control.avance.constEnd())
        avance.insert(idPartida, *it);
    else
        avance.remove(idPartida);
    doc.control->insert("avance"_L1, avance);
}

void guardarCamposControl(budget::Presupuesto &doc, const ControlObra &control)
{
    if (!doc.control) {
        guardarControl(doc, control);
        return;
    }
    QJsonObject &o = *doc.control;
    o.insert("fechaInicio"_L1, control.fechaInicio);
    o.insert("fechaTerminoProg"_L1, control.fechaTerminoProg);
    if (control.fechaTerminoReal)
        o.insert("fechaTerminoReal"_L1, *control.fechaTerminoReal);
    else
        o.remove("fechaTerminoReal"_L1);
    o.insert("fechaCorte"_L1, control.fechaCorte);
    o.insert("jornadaHoras"_L1, control.jornadaHoras);
}

CierreObra cierrePorDefecto()
{
    return {};
}

CierreObra leerCierre(const ControlObra &control)
{
    return control.cierre.value_or(cierrePorDefecto());
}

} // namespace zarvo::control
