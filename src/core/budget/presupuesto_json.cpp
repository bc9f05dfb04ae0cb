// Conversión JSON del documento de presupuesto. Al leer, cada clave ausente o de otro tipo
// toma su valor por defecto; las claves desconocidas se guardan en `extra` y se escriben
// de vuelta, para que un documento no pierda datos al pasar por esta versión.

#include "core/apu/analisis_rapido.h"
#include "core/budget/presupuesto.h"
#include "core/comun/escritor_json.h"
#include "core/comun/json_lectura.h"
#include "core/comun/lector_json.h"

#include <QJsonDocument>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::budget {

namespace {

template<typename E>
struct ParTexto
{
    E valor;
    QLatin1StringView texto;
};

constexpr ParTexto<TipoLinea> kTiposLinea[] = {{TipoLinea::Titulo, "titulo"_L1},
                                               {TipoLinea::Subtitulo, "subtitulo"_L1},
                                               {TipoLinea::Partida, "partida"_L1}};
constexpr ParTexto<UbicacionVars> kUbicaciones[]
    = {{UbicacionVars::Itemizado, "itemizado"_L1}, {UbicacionVars::Analisis, "analisis"_L1}};
constexpr ParTexto<Operatoria> kOperatorias[]
    = {{Operatoria::Separadas, "separadas"_L1}, {Operatoria::Integradas, "integradas"_L1}};
constexpr ParTexto<EstiloNumeracion> kEstilos[] = {{EstiloNumeracion::Arabico, "arabico"_L1},
                                                   {EstiloNumeracion::Romano, "romano"_L1},
                                                   {EstiloNumeracion::Alfabeto, "alfabeto"_L1}};
constexpr ParTexto<GgModo> kGgModos[]
    = {{GgModo::Porcentaje, "porcentaje"_L1}, {GgModo::Detallado, "detallado"_L1}};

template<typename E, size_t N>
QString textoDe(const ParTexto<E> (&tabla)[N], E v)
{
    for (const auto &p : tabla)
        if (p.valor == v)
            return QString(p.texto);
    return QString(tabla[0].texto);
}

template<typename E, size_t N>
E valorDe(const ParTexto<E> (&tabla)[N], const QString &t, E porDefecto)
{
    for (const auto &p : tabla)
        if (t == p.texto)
            return p.valor;
    return porDefecto;
}

} // namespace

QString aTexto(TipoLinea v)
{
    return textoDe(kTiposLinea, v);
}
QString aTexto(UbicacionVars v)
{
    return textoDe(kUbicaciones, v);
}
QString aTexto(Operatoria v)
{
    return textoDe(kOperatorias, v);
}
QString aTexto(EstiloNumeracion v)
{
    return textoDe(kEstilos, v);
}
QString aTexto(GgModo v)
{
    return textoDe(kGgModos, v);
}

TipoLinea tipoLineaDesde(const QString &t, TipoLinea porDefecto)
{
    return valorDe(kTiposLinea, t, porDefecto);
}
UbicacionVars ubicacionVarsDesde(const QString &t)
{
    return valorDe(kUbicaciones, t, UbicacionVars::Itemizado);
}
Operatoria operatoriaDesde(const QString &t)
{
    return valorDe(kOperatorias, t, Operatoria::Separadas);
}
EstiloNumeracion estiloNumeracionDesde(const QString &t)
{
    return valorDe(kEstilos, t, EstiloNumeracion::Arabico);
}
GgModo ggModoDesde(const QString &t)
{
    return valorDe(kGgModos, t, GgModo::Porcentaje);
}

LineaPresupuesto LineaPresupuesto::desdeJson(const QJsonObject &o)
{
    LineaPresupuesto l;
    json::leerTexto(o, "id"_L1, l.id);
    l.tipo = tipoLineaDesde(o.value("tipo"_L1).toString());
    json::leerTexto(o, "descripcion"_L1, l.descripcion);
    json::leerTexto(o, "unidad"_L1, l.unidad);
    json::leerNumero(o, "cantidad"_L1, l.cantidad);
    json::leerNumero(o, "precioUnitario"_L1, l.precioUnitario);
    l.codigoManual = json::textoOpcional(o, "codigoManual"_L1);
    l.observacion = json::textoOpcional(o, "observacion"_L1);
    if (const QJsonValue a = o.value("apu"_L1); a.isObject())
        l.apu = apu::AnalisisPrecioUnitario::desdeJson(a.toObject());
    l.eett = json::objetoOpcional(o, "eett"_L1);
    // Solo se copia el resto cuando hay claves que no son de la línea (caso raro).
    static constexpr QLatin1StringView kPropias[]
        = {"id"_L1,           "tipo"_L1,        "descripcion"_L1,
           "unidad"_L1,       "cantidad"_L1,    "precioUnitario"_L1,
           "codigoManual"_L1, "observacion"_L1, "apu"_L1,
           "eett"_L1};
    qsizetype conocidas = 0;
    for (const auto &k : kPropias)
        conocidas += o.contains(k) ? 1 : 0;
    if (o.size() > conocidas) {
        l.extra = o;
        for (const auto &k : kPropias)
            l.extra.remove(k);
    }
    return l;
}

QJsonObject LineaPresupuesto::aJson() const
{
    QJsonObject o = extra;
    o.insert("id"_L1, id);
    o.insert("tipo"_L1, aTexto(tipo));
    o.insert("descripcion"_L1, descripcion);
    o.insert("unidad"_L1, unidad);
    o.insert("cantidad"_L1, cantidad);
    o.insert("precioUnitario"_L1, precioUnitario);
    if (codigoManual)
        o.insert("codigoManual"_L1, *codigoManual);
    if (observacion && !observacion->trimmed().isEmpty())
        o.insert("observacion"_L1, *observacion);
    if (apu)
        o.insert("apu"_L1, apu->aJson());
    if (eett)
        o.insert("eett"_L1, *eett);
    return o;
}

Antecedentes Antecedentes::desdeJson(const QJsonObject &o)
{
    Antecedentes a;
    json::leerTexto(o, "licitacion"_L1, a.licitacion);
    json::leerTexto(o, "propietario"_L1, a.propietario);
    json::leerTexto(o, "direccion"_L1, a.direccion);
    json::leerTexto(o, "comuna"_L1, a.comuna);
    json::leerTexto(o, "ciudad"_L1, a.ciudad);
    json::leerTexto(o, "fechaApertura"_L1, a.fechaApertura);
    json::leerNumero(o, "plazoDias"_L1, a.plazoDias);
    json::leerTexto(o, "nContrato"_L1, a.nContrato);
    json::leerNumero(o, "unidadesEjecutar"_L1, a.unidadesEjecutar);
    json::leerNumero(o, "hhPorDia"_L1, a.hhPorDia);
    json::leerBooleano(o, "omitirFecha"_L1, a.omitirFecha);
    a.extra = json::sinClaves(o, {"licitacion"_L1, "propietario"_L1, "direccion"_L1, "comuna"_L1,
                                  "ciudad"_L1, "fechaApertura"_L1, "plazoDias"_L1, "nContrato"_L1,
                                  "unidadesEjecutar"_L1, "hhPorDia"_L1, "omitirFecha"_L1});
    return a;
}

QJsonObject Antecedentes::aJson() const
{
    QJsonObject o = extra;
    o.insert("licitacion"_L1, licitacion);
    o.insert("propietario"_L1, propietario);
    o.insert("direccion"_L1, direccion);
    o.insert("comuna"_L1, comuna);
    o.insert("ciudad"_L1, ciudad);
    o.insert("fechaApertura"_L1, fechaApertura);
    o.insert("plazoDias"_L1, plazoDias);
    o.insert("nContrato"_L1, nContrato);
    o.insert("unidadesEjecutar"_L1, unidadesEjecutar);
    o.insert("hhPorDia"_L1, hhPorDia);
    o.insert("omitirFecha"_L1, omitirFecha);
    return o;
}

GastoGeneral GastoGeneral::desdeJson(const QJsonObject &o)
{
    GastoGeneral g;
    json::leerTexto(o, "id"_L1, g.id);
    json::leerTexto(o, "tipo"_L1, g.tipo);
    json::leerTexto(o, "familia"_L1, g.familia);
    json::leerTexto(o, "nombre"_L1, g.nombre);
    json::leerTexto(o, "unidad"_L1, g.unidad);
    json::leerNumero(o, "cantidad"_L1, g.cantidad);
    json::leerNumero(o, "precio"_L1, g.precio);
    if (o.value("user"_L1).isBool())
        g.user = o.value("user"_L1).toBool();
    g.extra = json::sinClaves(o, {"id"_L1, "tipo"_L1, "familia"_L1, "nombre"_L1, "unidad"_L1,
                                  "cantidad"_L1, "precio"_L1, "user"_L1});
    return g;
}

QJsonObject GastoGeneral::aJson() const
{
    QJsonObject o = extra;
    o.insert("id"_L1, id);
    o.insert("tipo"_L1, tipo);
    o.insert("familia"_L1, familia);
    o.insert("nombre"_L1, nombre);
    o.insert("unidad"_L1, unidad);
    o.insert("cantidad"_L1, cantidad);
    o.insert("precio"_L1, precio);
    if (user)
        o.insert("user"_L1, *user);
    return o;
}

namespace {

Presupuesto leerDocumento(const QJsonObject &o)
{
    Presupuesto p;
    json::leerTexto(o, "nombre"_L1, p.nombre);
    json::leerTexto(o, "archivo"_L1, p.archivo);
    p.ubicacionVars = ubicacionVarsDesde(o.value("ubicacionVars"_L1).toString());
    p.operatoria = operatoriaDesde(o.value("operatoria"_L1).toString());
    p.numeracion = estiloNumeracionDesde(o.value("numeracion"_L1).toString());
    const QJsonValue ni = o.value("numInicial"_L1);
    if (ni.isDouble() && std::isfinite(ni.toDouble()))
        p.numInicial = static_cast<int>(std::clamp(std::round(ni.toDouble()), -1e6, 1e6));
    if (o.value("numCeros"_L1).isBool())
        p.numCeros = o.value("numCeros"_L1).toBool();
    p.ggModo = ggModoDesde(o.value("ggModo"_L1).toString());
    const QJsonArray items = o.value("ggItems"_L1).toArray();
    p.ggItems.reserve(items.size());
    for (const QJsonValue &v : items)
        if (v.isObject())
            p.ggItems.append(GastoGeneral::desdeJson(v.toObject()));
    json::leerNumero(o, "ggPct"_L1, p.ggPct);
    json::leerNumero(o, "utilidadPct"_L1, p.utilidadPct);
    json::leerNumero(o, "ivaPct"_L1, p.ivaPct);
    if (o.value("antecedentes"_L1).isObject())
        p.antecedentes = Antecedentes::desdeJson(o.value("antecedentes"_L1).toObject());
    const QJsonArray lineas = o.value("lineas"_L1).toArray();
    p.lineas.reserve(lineas.size());
    for (const QJsonValue &v : lineas)
        if (v.isObject())
            p.lineas.append(LineaPresupuesto::desdeJson(v.toObject()));
    if (o.value("cubicaciones"_L1).isArray())
        p.cubicaciones = o.value("cubicaciones"_L1).toArray();
    p.control = json::objetoOpcional(o, "control"_L1);
    p.calidad = json::objetoOpcional(o, "calidad"_L1);
    p.colab = json::objetoOpcional(o, "colab"_L1);
    p.extra = json::sinClaves(o, {"nombre"_L1, "archivo"_L1, "ubicacionVars"_L1, "operatoria"_L1,
                                  "numeracion"_L1, "numInicial"_L1, "numCeros"_L1, "ggModo"_L1,
                                  "ggItems"_L1, "ggPct"_L1, "utilidadPct"_L1, "ivaPct"_L1,
                                  "antecedentes"_L1, "lineas"_L1, "cubicaciones"_L1, "control"_L1,
                                  "calidad"_L1, "colab"_L1});
    return p;
}

} // namespace

Presupuesto Presupuesto::desdeJson(const QJsonObject &o)
{
    Presupuesto p = leerDocumento(o);
    normalizarLeido(p);
    return p;
}

QJsonObject Presupuesto::aJson() const
{
    QJsonObject o = extra;
    o.insert("nombre"_L1, nombre);
    o.insert("archivo"_L1, archivo);
    o.insert("ubicacionVars"_L1, aTexto(ubicacionVars));
    o.insert("operatoria"_L1, aTexto(operatoria));
    o.insert("numeracion"_L1, aTexto(numeracion));
    o.insert("numInicial"_L1, numInicial);
    if (numCeros)
        o.insert("numCeros"_L1, *numCeros);
    o.insert("ggModo"_L1, aTexto(ggModo));
    QJsonArray items;
    for (const auto &g : ggItems)
        items.append(g.aJson());
    o.insert("ggItems"_L1, items);
    o.insert("ggPct"_L1, ggPct);
    o.insert("utilidadPct"_L1, utilidadPct);
    o.insert("ivaPct"_L1, ivaPct);
    o.insert("antecedentes"_L1, antecedentes.aJson());
    QJsonArray ls;
    for (const auto &l : lineas)
        ls.append(l.aJson());
    o.insert("lineas"_L1, ls);
    if (cubicaciones)
        o.insert("cubicaciones"_L1, *cubicaciones);
    if (control)
        o.insert("control"_L1, *control);
    if (calidad)
        o.insert("calidad"_L1, *calidad);
    if (colab)
        o.insert("colab"_L1, *colab);
    return o;
}

// Lectura y escritura directas entre el texto y los registros, con las mismas reglas que
// desdeJson/aJson pero sin el árbol de QJsonObject: es lo que pasa en cada apertura y en
// cada guardado de un documento que puede tener decenas de miles de filas.
namespace {

namespace r = json::rapido;

bool es(std::string_view k, const char *clave)
{
    return k == std::string_view(clave);
}

template<typename E, size_t N>
E enumDesde(const ParTexto<E> (&tabla)[N], r::od::value v, E porDefecto)
{
    return valorDe(tabla, r::texto(v), porDefecto);
}

LineaPresupuesto leerLinea(r::od::object o)
{
    LineaPresupuesto l;
    for (auto campo : o) {
        r::od::field f = std::move(campo);
        const std::string_view k = f.unescaped_key();
        r::od::value v = f.value();
        if (es(k, "cantidad"))
            l.cantidad = r::numero(v);
        else if (es(k, "precioUnitario"))
            l.precioUnitario = r::numero(v);
        else if (es(k, "descripcion"))
            l.descripcion = r::texto(v);
        else if (es(k, "unidad"))
            l.unidad = r::texto(v);
        else if (es(k, "id"))
            l.id = r::texto(v);
        else if (es(k, "tipo"))
            l.tipo = enumDesde(kTiposLinea, v, TipoLinea::Partida);
        else if (es(k, "apu")) {
            if (r::tipo(v) == r::od::json_type::object)
                l.apu = apu::leerAnalisis(v.get_object());
            else {
                (void)r::valor(v);
                l.apu.reset();
            }
        } else if (es(k, "codigoManual"))
            l.codigoManual = r::textoOpcional(v);
        else if (es(k, "observacion"))
            l.observacion = r::textoOpcional(v);
        else if (es(k, "eett"))
            l.eett = r::objetoOpcional(v);
        else
            l.extra.insert(r::aQString(k), r::valor(v));
    }
    return l;
}

Antecedentes leerAntecedentes(r::od::object o)
{
    Antecedentes a;
    for (auto campo : o) {
        r::od::field f = std::move(campo);
        const std::string_view k = f.unescaped_key();
        r::od::value v = f.value();
        if (es(k, "licitacion"))
            a.licitacion = r::texto(v);
        else if (es(k, "propietario"))
            a.propietario = r::texto(v);
        else if (es(k, "direccion"))
            a.direccion = r::texto(v);
        else if (es(k, "comuna"))
            a.comuna = r::texto(v);
        else if (es(k, "ciudad"))
            a.ciudad = r::texto(v);
        else if (es(k, "fechaApertura"))
            a.fechaApertura = r::texto(v);
        else if (es(k, "plazoDias"))
            a.plazoDias = r::numero(v);
        else if (es(k, "nContrato"))
            a.nContrato = r::texto(v);
        else if (es(k, "unidadesEjecutar"))
            a.unidadesEjecutar = r::numero(v);
        else if (es(k, "hhPorDia"))
            a.hhPorDia = r::numero(v);
        else if (es(k, "omitirFecha"))
            a.omitirFecha = r::booleano(v);
        else
            a.extra.insert(r::aQString(k), r::valor(v));
    }
    return a;
}

GastoGeneral leerGasto(r::od::object o)
{
    GastoGeneral g;
    const GastoGeneral def;
    for (auto campo : o) {
        r::od::field f = std::move(campo);
        const std::string_view k = f.unescaped_key();
        r::od::value v = f.value();
        if (es(k, "id"))
            g.id = r::texto(v);
        else if (es(k, "tipo"))
            g.tipo = r::texto(v, def.tipo);
        else if (es(k, "familia"))
            g.familia = r::texto(v);
        else if (es(k, "nombre"))
            g.nombre = r::texto(v);
        else if (es(k, "unidad"))
            g.unidad = r::texto(v);
        else if (es(k, "cantidad"))
            g.cantidad = r::numero(v);
        else if (es(k, "precio"))
            g.precio = r::numero(v);
        else if (es(k, "user"))
            g.user = r::booleanoOpcional(v);
        else
            g.extra.insert(r::aQString(k), r::valor(v));
    }
    return g;
}

Presupuesto leerPresupuesto(r::od::object o)
{
    Presupuesto p;
    const Presupuesto def;
    for (auto campo : o) {
        r::od::field f = std::move(campo);
        const std::string_view k = f.unescaped_key();
        r::od::value v = f.value();
        if (es(k, "lineas")) {
            p.lineas.clear();
            r::porCadaObjeto(v, [&](r::od::object l) { p.lineas.append(leerLinea(l)); });
        } else if (es(k, "nombre"))
            p.nombre = r::texto(v, def.nombre);
        else if (es(k, "archivo"))
            p.archivo = r::texto(v);
        else if (es(k, "ubicacionVars"))
            p.ubicacionVars = enumDesde(kUbicaciones, v, UbicacionVars::Itemizado);
        else if (es(k, "operatoria"))
            p.operatoria = enumDesde(kOperatorias, v, Operatoria::Separadas);
        else if (es(k, "numeracion"))
            p.numeracion = enumDesde(kEstilos, v, EstiloNumeracion::Arabico);
        else if (es(k, "numInicial")) {
            const double x = r::numero(v, qQNaN());
            p.numInicial = std::isfinite(x) ? static_cast<int>(std::clamp(std::round(x), -1e6, 1e6))
                                            : def.numInicial;
        } else if (es(k, "numCeros"))
            p.numCeros = r::booleanoOpcional(v);
        else if (es(k, "ggModo"))
            p.ggModo = enumDesde(kGgModos, v, GgModo::Porcentaje);
        else if (es(k, "ggItems")) {
            p.ggItems.clear();
            r::porCadaObjeto(v, [&](r::od::object g) { p.ggItems.append(leerGasto(g)); });
        } else if (es(k, "ggPct"))
            p.ggPct = r::numero(v, def.ggPct);
        else if (es(k, "utilidadPct"))
            p.utilidadPct = r::numero(v, def.utilidadPct);
        else if (es(k, "ivaPct"))
            p.ivaPct = r::numero(v, def.ivaPct);
        else if (es(k, "antecedentes")) {
            if (r::tipo(v) == r::od::json_type::object)
                p.antecedentes = leerAntecedentes(v.get_object());
            else {
                (void)r::valor(v);
                p.antecedentes = {};
            }
        } else if (es(k, "cubicaciones"))
            p.cubicaciones = r::arregloOpcional(v);
        else if (es(k, "control"))
            p.control = r::objetoOpcional(v);
        else if (es(k, "calidad"))
            p.calidad = r::objetoOpcional(v);
        else if (es(k, "colab"))
            p.colab = r::objetoOpcional(v);
        else
            p.extra.insert(r::aQString(k), r::valor(v));
    }
    return p;
}

void escribirLinea(json::EscritorJson &e, const LineaPresupuesto &l)
{
    json::ObjetoOrdenado o(e, l.extra);
    if (l.apu) {
        o.clave("apu"_L1);
        apu::escribirJson(e, *l.apu);
    }
    o.clave("cantidad"_L1).numero(l.cantidad);
    if (l.codigoManual)
        o.clave("codigoManual"_L1).texto(*l.codigoManual);
    o.clave("descripcion"_L1).texto(l.descripcion);
    if (l.eett)
        o.clave("eett"_L1).objeto(*l.eett);
    o.clave("id"_L1).texto(l.id);
    if (l.observacion && !l.observacion->trimmed().isEmpty())
        o.clave("observacion"_L1).texto(*l.observacion);
    o.clave("precioUnitario"_L1).numero(l.precioUnitario);
    o.clave("tipo"_L1).texto(textoDe(kTiposLinea, l.tipo));
    o.clave("unidad"_L1).texto(l.unidad);
    o.cerrar();
}

void escribirAntecedentes(json::EscritorJson &e, const Antecedentes &a)
{
    json::ObjetoOrdenado o(e, a.extra);
    o.clave("ciudad"_L1).texto(a.ciudad);
    o.clave("comuna"_L1).texto(a.comuna);
    o.clave("direccion"_L1).texto(a.direccion);
    o.clave("fechaApertura"_L1).texto(a.fechaApertura);
    o.clave("hhPorDia"_L1).numero(a.hhPorDia);
    o.clave("licitacion"_L1).texto(a.licitacion);
    o.clave("nContrato"_L1).texto(a.nContrato);
    o.clave("omitirFecha"_L1).booleano(a.omitirFecha);
    o.clave("plazoDias"_L1).numero(a.plazoDias);
    o.clave("propietario"_L1).texto(a.propietario);
    o.clave("unidadesEjecutar"_L1).numero(a.unidadesEjecutar);
    o.cerrar();
}

void escribirGasto(json::EscritorJson &e, const GastoGeneral &g)
{
    json::ObjetoOrdenado o(e, g.extra);
    o.clave("cantidad"_L1).numero(g.cantidad);
    o.clave("familia"_L1).texto(g.familia);
    o.clave("id"_L1).texto(g.id);
    o.clave("nombre"_L1).texto(g.nombre);
    o.clave("precio"_L1).numero(g.precio);
    o.clave("tipo"_L1).texto(g.tipo);
    o.clave("unidad"_L1).texto(g.unidad);
    if (g.user)
        o.clave("user"_L1).booleano(*g.user);
    o.cerrar();
}

void escribirPresupuesto(json::EscritorJson &e, const Presupuesto &p)
{
    json::ObjetoOrdenado o(e, p.extra);
    o.clave("antecedentes"_L1);
    escribirAntecedentes(e, p.antecedentes);
    o.clave("archivo"_L1).texto(p.archivo);
    if (p.calidad)
        o.clave("calidad"_L1).objeto(*p.calidad);
    if (p.colab)
        o.clave("colab"_L1).objeto(*p.colab);
    if (p.control)
        o.clave("control"_L1).objeto(*p.control);
    if (p.cubicaciones)
        o.clave("cubicaciones"_L1).arreglo(*p.cubicaciones);
    o.clave("ggItems"_L1).abrirArreglo();
    for (const GastoGeneral &g : p.ggItems)
        escribirGasto(e, g);
    e.cerrarArreglo();
    o.clave("ggModo"_L1).texto(textoDe(kGgModos, p.ggModo));
    o.clave("ggPct"_L1).numero(p.ggPct);
    o.clave("ivaPct"_L1).numero(p.ivaPct);
    o.clave("lineas"_L1).abrirArreglo();
    for (const LineaPresupuesto &l : p.lineas)
        escribirLinea(e, l);
    e.cerrarArreglo();
    o.clave("nombre"_L1).texto(p.nombre);
    if (p.numCeros)
        o.clave("numCeros"_L1).booleano(*p.numCeros);
    o.clave("numInicial"_L1).entero(p.numInicial);
    o.clave("numeracion"_L1).texto(textoDe(kEstilos, p.numeracion));
    o.clave("operatoria"_L1).texto(textoDe(kOperatorias, p.operatoria));
    o.clave("ubicacionVars"_L1).texto(textoDe(kUbicaciones, p.ubicacionVars));
    o.clave("utilidadPct"_L1).numero(p.utilidadPct);
    o.cerrar();
}

} // namespace

std::optional<Presupuesto> presupuestoDesdeTexto(const QByteArray &json, AvisosLectura *avisos,
                                                 QString *error)
{
    return presupuestoDesdeTexto(QByteArrayView(json), json.capacity(), avisos, error);
}

std::optional<Presupuesto> presupuestoDesdeTexto(QByteArrayView texto, qsizetype legibles,
                                                 AvisosLectura *avisos, QString *error)
{
    std::optional<Presupuesto> p;
    try {
        json::rapido::Documento doc(texto, legibles);
        p = leerPresupuesto(doc.raiz());
        doc.terminar();
    } catch (const simdjson::simdjson_error &) {
        p.reset();
    }
    if (!p) {
        // Lo que la lectura rápida no acepta (una marca de orden de bytes al comienzo, un
        // sustituto suelto escapado, "1." en un número) pasa por el lector completo, que
        // decide igual que siempre.
        const QByteArray json = QByteArray::fromRawData(texto.data(), texto.size());
        QJsonParseError e{};
        const QJsonDocument doc = QJsonDocument::fromJson(json, &e);
        if (e.error != QJsonParseError::NoError || !doc.isObject()) {
            if (error)
                *error = e.error != QJsonParseError::NoError
                             ? u"no es JSON válido (%1, posición %2)"_s.arg(e.errorString())
                                   .arg(e.offset)
                             : u"no contiene un presupuesto (se esperaba un objeto JSON)"_s;
            return std::nullopt;
        }
        p = leerDocumento(json::sinMarcasIniciales(doc.object()));
    }
    normalizarLeido(*p, avisos);
    return p;
}

QByteArray presupuestoATexto(const Presupuesto &doc, bool compacto)
{
    // Reserva aproximada: unos 1.100 bytes por línea con análisis.
    json::EscritorJson e(compacto, 1024 + doc.lineas.size() * (compacto ? 1200 : 2800));
    escribirPresupuesto(e, doc);
    return e.terminar();
}

QByteArray presupuestoATexto(const Presupuesto &doc, bool compacto, QByteArray bufer)
{
    json::EscritorJson e(compacto, std::move(bufer));
    escribirPresupuesto(e, doc);
    return e.terminar();
}

void escribirLineaJson(json::EscritorJson &e, const LineaPresupuesto &linea)
{
    escribirLinea(e, linea);
}

} // namespace zarvo::budget
