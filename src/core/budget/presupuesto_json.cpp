// Conversión JSON del documento de presupuesto. Al leer, cada clave ausente o de otro tipo
// toma su valor por defecto; las claves desconocidas se guardan en `extra` y se escriben
// de vuelta, para que un documento no pierda datos al pasar por esta versión.

#include "core/apu/analisis_campos.h"
#include "core/budget/presupuesto.h"
#include "core/comun/campos_json_rapido.h"
#include "core/comun/escritor_json.h"
#include "core/comun/json_lectura.h"

#include <QJsonDocument>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::budget {

namespace {

using json::campo;

// This table names its fallback explicitly because Partida is not the first entry; an unknown type
// read from a file therefore becomes an item, matching the default in LineaPresupuesto.
constexpr auto kTiposLinea = json::textosEnum<TipoLinea>({{TipoLinea::Titulo, "titulo"_L1},
                                                          {TipoLinea::Subtitulo, "subtitulo"_L1},
                                                          {TipoLinea::Partida, "partida"_L1}},
                                                         TipoLinea::Partida);
constexpr auto kUbicaciones = json::textosEnum<UbicacionVars>(
    {{UbicacionVars::Itemizado, "itemizado"_L1}, {UbicacionVars::Analisis, "analisis"_L1}});
constexpr auto kOperatorias = json::textosEnum<Operatoria>(
    {{Operatoria::Separadas, "separadas"_L1}, {Operatoria::Integradas, "integradas"_L1}});
constexpr auto kEstilos
    = json::textosEnum<EstiloNumeracion>({{EstiloNumeracion::Arabico, "arabico"_L1},
                                          {EstiloNumeracion::Romano, "romano"_L1},
                                          {EstiloNumeracion::Alfabeto, "alfabeto"_L1}});
constexpr auto kGgModos = json::textosEnum<GgModo>(
    {{GgModo::Porcentaje, "porcentaje"_L1}, {GgModo::Detallado, "detallado"_L1}});

using L = LineaPresupuesto;
// One table serves reading, building a QJsonObject and writing text directly. Keys are listed
// alphabetically, the order QJsonObject also keeps, so both ways of writing can give the same
// text; insert a new field in its sorted place.
constexpr auto kCamposLinea = json::campos<L>(
    campo("apu", &L::apu, json::registro(apu::kCamposAnalisis)), campo("cantidad", &L::cantidad),
    campo("codigoManual", &L::codigoManual), campo("descripcion", &L::descripcion),
    campo("eett", &L::eett), campo("id", &L::id),
    // Una observación en blanco no se guarda.
    campo("observacion", &L::observacion).soloSi([](const L &l) {
        // The predicate dereferences the optional, so it may only run on a line that has an
        // observation. A value of three spaces trims to nothing and is left out.
        return !l.observacion->trimmed().isEmpty();
    }),
    campo("precioUnitario", &L::precioUnitario),
    campo("tipo", &L::tipo, json::enumerado(kTiposLinea)), campo("unidad", &L::unidad));

using A = Antecedentes;
constexpr auto kCamposAntecedentes = json::campos<A>(
    campo("ciudad", &A::ciudad), campo("comuna", &A::comuna), campo("direccion", &A::direccion),
    campo("fechaApertura", &A::fechaApertura), campo("hhPorDia", &A::hhPorDia),
    campo("licitacion", &A::licitacion), campo("nContrato", &A::nContrato),
    campo("omitirFecha", &A::omitirFecha), campo("plazoDias", &A::plazoDias),
    campo("propietario", &A::propietario), campo("unidadesEjecutar", &A::unidadesEjecutar));

using G = GastoGeneral;
constexpr auto kCamposGasto = json::campos<G>(
    campo("cantidad", &G::cantidad), campo("familia", &G::familia), campo("id", &G::id),
    campo("nombre", &G::nombre), campo("precio", &G::precio), campo("tipo", &G::tipo),
    campo("unidad", &G::unidad), campo("user", &G::user));

// El número inicial se redondea y se acota: con él se numera todo el itemizado.
int numeroInicial(double x)
{
    // Clamping comes before the cast because converting a double outside the range of int is
    // undefined behaviour. 2.5 rounds to 3, -2.5 to -3, and 5e9 ends as 1000000.
    return static_cast<int>(std::clamp(std::round(x), -1e6, 1e6));
}

using P = Presupuesto;
// The nested tables for project data, expenses and lines are used here by name, so they must stay
// declared above this one.
constexpr auto kCamposPresupuesto = json::campos<P>(
    campo("antecedentes", &P::antecedentes, json::registro(kCamposAntecedentes)),
    campo("archivo", &P::archivo), campo("calidad", &P::calidad), campo("colab", &P::colab),
    campo("control", &P::control), campo("cubicaciones", &P::cubicaciones),
    campo("ggItems", &P::ggItems, json::lista(kCamposGasto)),
    campo("ggModo", &P::ggModo, json::enumerado(kGgModos)), campo("ggPct", &P::ggPct),
    campo("ivaPct", &P::ivaPct), campo("lineas", &P::lineas, json::lista(kCamposLinea)),
    campo("nombre", &P::nombre), campo("numCeros", &P::numCeros),
    campo("numInicial", &P::numInicial, json::Entero{numeroInicial}),
    campo("numeracion", &P::numeracion, json::enumerado(kEstilos)),
    campo("operatoria", &P::operatoria, json::enumerado(kOperatorias)),
    campo("ubicacionVars", &P::ubicacionVars, json::enumerado(kUbicaciones)),
    campo("utilidadPct", &P::utilidadPct));

} // namespace

// These overloads and the readers after them use the same tables as the document, so changing a
// text in a table changes both directions at once and old files stop matching it.
QString aTexto(TipoLinea v)
{
    return kTiposLinea.texto(v);
}
QString aTexto(UbicacionVars v)
{
    return kUbicaciones.texto(v);
}
QString aTexto(Operatoria v)
{
    return kOperatorias.texto(v);
}
QString aTexto(EstiloNumeracion v)
{
    return kEstilos.texto(v);
}
QString aTexto(GgModo v)
{
    return kGgModos.texto(v);
}

TipoLinea tipoLineaDesde(const QString &t, TipoLinea porDefecto)
{
    // The caller's default replaces the one stored in the table, which lets a caller pick
    // something other than Partida for unknown text.
    return kTiposLinea.desde(t, porDefecto);
}
UbicacionVars ubicacionVarsDesde(const QString &t)
{
    return kUbicaciones.desde(t);
}
Operatoria operatoriaDesde(const QString &t)
{
    return kOperatorias.desde(t);
}
EstiloNumeracion estiloNumeracionDesde(const QString &t)
{
    return kEstilos.desde(t);
}
GgModo ggModoDesde(const QString &t)
{
    return kGgModos.desde(t);
}

ZARVO_JSON_CON_TABLA(LineaPresupuesto, kCamposLinea)

ZARVO_JSON_CON_TABLA(Antecedentes, kCamposAntecedentes)

ZARVO_JSON_CON_TABLA(GastoGeneral, kCamposGasto)

Presupuesto Presupuesto::desdeJson(const QJsonObject &o)
{
    // No list is passed to normalizarLeido, so on this path ids and numbers are corrected without
    // any notice to the caller.
    Presupuesto p = kCamposPresupuesto.leer(o);
    normalizarLeido(p);
    return p;
}

QJsonObject Presupuesto::aJson() const
{
    return kCamposPresupuesto.aJson(*this);
}

std::optional<Presupuesto> presupuestoDesdeTexto(const QByteArray &json, AvisosLectura *avisos,
                                                 QString *error)
{
    // simdjson may read some bytes past the end of its input, so the parser is told the capacity
    // of the buffer and not just the length of the text.
    return presupuestoDesdeTexto(QByteArrayView(json), json.capacity(), avisos, error);
}

std::optional<Presupuesto> presupuestoDesdeTexto(QByteArrayView texto, qsizetype legibles,
                                                 AvisosLectura *avisos, QString *error)
{
    std::optional<Presupuesto> p;
    try {
        json::rapido::Documento doc(texto, legibles);
        p = json::rapido::leer(kCamposPresupuesto, doc.raiz());
        doc.terminar();
    } catch (const simdjson::simdjson_error &) {
        // An exception from terminar would find p already filled. Emptying it discards that result
        // and sends the text to the fallback below.
        p.reset();
    }
    if (!p) {
        // Lo que la lectura rápida no acepta (una marca de orden de bytes al comienzo, un
        // sustituto suelto escapado, "1." en un número) pasa por el lector completo, que
        // decide igual que siempre.
        const QByteArray json = QByteArray::fromRawData(texto.data(), texto.size());
        QJsonParseError e{};
        const QJsonDocument doc = QJsonDocument::fromJson(json, &e);
        // Valid JSON can still be the wrong shape: "[1,2]" parses without error but is not an
        // object, so it gets the second message, while a lone "{" gets the parser's reason and
        // position. The error text is only written on failure.
        if (e.error != QJsonParseError::NoError || !doc.isObject()) {
            if (error)
                *error = e.error != QJsonParseError::NoError
                             ? u"no es JSON válido (%1, posición %2)"_s.arg(e.errorString())
                                   .arg(e.offset)
                             : u"no contiene un presupuesto (se esperaba un objeto JSON)"_s;
            return std::nullopt;
        }
        p = kCamposPresupuesto.leer(json::sinMarcasIniciales(doc.object()));
    }
    // Both readers meet here, so ids and magnitudes are corrected in the same way whichever one
    // accepted the text. A null avisos is allowed and only drops the notices.
    normalizarLeido(*p, avisos);
    return p;
}

// The reserve grows with the number of lines: 100 lines ask for 1024 + 100 × 1200 = 121024 bytes
// when compact and 281024 when indented. It is an estimate, not a limit on the document.
QByteArray presupuestoATexto(const Presupuesto &doc, bool compacto)
{
    // Reserva aproximada: unos 1.100 bytes por línea con análisis.
    json::EscritorJson e(compacto, 1024 + doc.lineas.size() * (compacto ? 1200 : 2800));
    kCamposPresupuesto.escribir(e, doc);
    return e.terminar();
}

QByteArray presupuestoATexto(const Presupuesto &doc, bool compacto, QByteArray bufer)
{
    // The buffer arrives by value, so the caller must move its array in for the memory to be
    // reused; if it keeps a copy, the data is shared and Qt detaches it on writing.
    json::EscritorJson e(compacto, std::move(bufer));
    kCamposPresupuesto.escribir(e, doc);
    return e.terminar();
}

void escribirLineaJson(json::EscritorJson &e, const LineaPresupuesto &linea)
{
    // Using the table that also serves the lines of a whole document keeps a line written alone
    // identical to the same line inside one.
    kCamposLinea.escribir(e, linea);
}

} // namespace zarvo::budget
