// Conversión JSON del registro de calidad y tablas de sus textos enumerados. Cada fila de cada
// lista conserva sus claves desconocidas, igual que el registro y el plan.

#include "core/comun/campos_json.h"
#include "core/quality/calidad.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonValue>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::quality {

namespace {

using json::campo;
using json::enumerado;
using json::lista;

// Each row ties an enum value to its stored text, its visible label and, in this table alone, a
// description. The same table serves aTexto(), etiqueta(), estadoPacDesde(),
// descripcionEstadoPac() and the "estado" field of both the plan and its history entries. Changing
// a stored text ("entrega") would leave saved documents with a value that no row matches; changing
// a label does not touch them.
constexpr auto kEstadosPac = json::textosEnum<EstadoPac>(
    {{EstadoPac::Borrador, "borrador"_L1, u"Borrador", u"En preparación (aún no se entrega)."},
     {EstadoPac::Entrega, "entrega"_L1, u"En entrega / revisión",
      u"Entregado a la ITO / mandante para aprobación."},
     {EstadoPac::Aprobado, "aprobado"_L1, u"Aprobado", u"Aprobado — listo para usar en obra."},
     {EstadoPac::Obra, "obra"_L1, u"Vigente en obra", u"En uso en terreno como versión vigente."}});
// The last argument names P as the value for an unknown text, in step with the default of
// PuntoControl::tipo. It has to be given here because P is not the first row.
constexpr auto kTiposPunto = json::textosEnum<TipoPunto>({{TipoPunto::R, "R"_L1, u"R · Registro"},
                                                          {TipoPunto::P, "P"_L1, u"P · Inspección"},
                                                          {TipoPunto::H, "H"_L1, u"H · Retención"}},
                                                         TipoPunto::P);
constexpr auto kResultados
    = json::textosEnum<ResultadoItem>({{ResultadoItem::Pendiente, "pendiente"_L1, u"Pendiente"},
                                       {ResultadoItem::Aprobado, "aprobado"_L1, u"Aprobado"},
                                       {ResultadoItem::Rechazado, "rechazado"_L1, u"Rechazado"},
                                       {ResultadoItem::Observado, "observado"_L1, u"Observado"}});
constexpr auto kEstadosNc
    = json::textosEnum<EstadoNc>({{EstadoNc::Abierta, "abierta"_L1, u"Abierta"},
                                  {EstadoNc::EnProceso, "en-proceso"_L1, u"En proceso"},
                                  {EstadoNc::Cerrada, "cerrada"_L1, u"Cerrada"}});
constexpr auto kTiposRiesgo
    = json::textosEnum<TipoRiesgo>({{TipoRiesgo::Riesgo, "riesgo"_L1, u"Riesgo"},
                                    {TipoRiesgo::Oportunidad, "oportunidad"_L1, u"Oportunidad"}});
constexpr auto kAcciones
    = json::textosEnum<AccionRiesgo>({{AccionRiesgo::Mitigar, "mitigar"_L1, u"Mitigar"},
                                      {AccionRiesgo::Eliminar, "eliminar"_L1, u"Eliminar"},
                                      {AccionRiesgo::Transferir, "transferir"_L1, u"Transferir"},
                                      {AccionRiesgo::Aceptar, "aceptar"_L1, u"Aceptar"},
                                      {AccionRiesgo::Explotar, "explotar"_L1, u"Explotar"}});
constexpr auto kEstadosRiesgo = json::textosEnum<EstadoRiesgo>(
    {{EstadoRiesgo::Abierto, "abierto"_L1, u"Abierto"},
     {EstadoRiesgo::Tratamiento, "tratamiento"_L1, u"En tratamiento"},
     {EstadoRiesgo::Cerrado, "cerrado"_L1, u"Cerrado"}});
constexpr auto kEstadosObjetivo = json::textosEnum<EstadoObjetivo>(
    {{EstadoObjetivo::EnCurso, "en-curso"_L1, u"En curso"},
     {EstadoObjetivo::Cumplido, "cumplido"_L1, u"Cumplido"},
     {EstadoObjetivo::NoCumplido, "no-cumplido"_L1, u"No cumplido"}});
// No field table refers to this one and there is no reading function for it: a level is computed
// from probability and impact, so only its texts are needed.
constexpr auto kNiveles
    = json::textosEnum<NivelRiesgo>({{NivelRiesgo::Bajo, "bajo"_L1, u"Bajo"},
                                     {NivelRiesgo::Medio, "medio"_L1, u"Medio"},
                                     {NivelRiesgo::Alto, "alto"_L1, u"Alto"},
                                     {NivelRiesgo::Critico, "critico"_L1, u"Crítico"}});

// Números de la escala o de la meta: uno no finito se lee como ausente.
constexpr json::Numero kFinito{json::LecturaNumero::Finita};

// Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3. The NC table uses it so that a
// "numero" stored as 12.6 is read as 13.
int redondear(double x)
{
    return int(std::lround(x));
}

using No = Norma;
// Each field table pairs a JSON key with the member that holds it, and the row type of a list is
// described by its own table. In all of them the keys run in character-code order, so a new field
// has its place by key and not by its position in the struct.
constexpr auto kCamposNorma = json::campos<No>(campo("codigo", &No::codigo), campo("id", &No::id),
                                               campo("titulo", &No::titulo));

using Rc = ResponsableCalidad;
constexpr auto kCamposResponsable
    = json::campos<Rc>(campo("cargo", &Rc::cargo), campo("id", &Rc::id),
                       campo("nombre", &Rc::nombre), campo("rol", &Rc::rol));

using Co = CargoOrganigrama;
constexpr auto kCamposCargo = json::campos<Co>(
    campo("cargo", &Co::cargo), campo("dependeDe", &Co::dependeDe),
    campo("funciones", &Co::funciones), campo("id", &Co::id), campo("nombre", &Co::nombre));

using Cm = Comunicacion;
constexpr auto kCamposComunicacion = json::campos<Cm>(
    campo("emisor", &Cm::emisor), campo("frecuencia", &Cm::frecuencia), campo("id", &Cm::id),
    campo("medio", &Cm::medio), campo("receptor", &Cm::receptor), campo("tema", &Cm::tema));

using Dc = DocumentoControlado;
constexpr auto kCamposDocumento = json::campos<Dc>(
    campo("codigo", &Dc::codigo), campo("control", &Dc::control), campo("id", &Dc::id),
    campo("nombre", &Dc::nombre), campo("version", &Dc::version));

using Eh = EntradaHistorial;
constexpr auto kCamposEntrada = json::campos<Eh>(
    campo("autor", &Eh::autor), campo("estado", &Eh::estado, enumerado(kEstadosPac)),
    campo("fecha", &Eh::fecha), campo("id", &Eh::id), campo("nota", &Eh::nota),
    campo("version", &Eh::version));

using Pa = PlanAseguramiento;
// The list fields take the row tables declared above, which is why those come first. The state of
// the plan and that of each history entry go through the same kEstadosPac, so both accept exactly
// the same texts.
constexpr auto kCamposPac = json::campos<Pa>(
    campo("alcance", &Pa::alcance), campo("aprobadoPor", &Pa::aprobadoPor),
    campo("auditorias", &Pa::auditorias),
    campo("comunicaciones", &Pa::comunicaciones, lista(kCamposComunicacion)),
    campo("documentos", &Pa::documentos, lista(kCamposDocumento)),
    campo("estado", &Pa::estado, enumerado(kEstadosPac)),
    campo("fechaAprobacion", &Pa::fechaAprobacion),
    campo("historial", &Pa::historial, lista(kCamposEntrada)),
    campo("normas", &Pa::normas, lista(kCamposNorma)), campo("objetivo", &Pa::objetivo),
    campo("organigrama", &Pa::organigrama, lista(kCamposCargo)), campo("politica", &Pa::politica),
    campo("responsables", &Pa::responsables, lista(kCamposResponsable)),
    campo("version", &Pa::version));

// La partida asociada se escribe siempre: null cuando no hay.
using Pc = PuntoControl;
constexpr auto kCamposPunto = json::campos<Pc>(
    campo("actividad", &Pc::actividad), campo("caracteristica", &Pc::caracteristica),
    campo("frecuencia", &Pc::frecuencia), campo("id", &Pc::id), campo("norma", &Pc::norma),
    campo("partidaId", &Pc::partidaId).nuloSiFalta(), campo("registro", &Pc::registro),
    campo("responsable", &Pc::responsable), campo("tipo", &Pc::tipo, enumerado(kTiposPunto)),
    campo("tolerancia", &Pc::tolerancia));

using Ip = ItemProtocolo;
constexpr auto kCamposItem = json::campos<Ip>(
    campo("criterio", &Ip::criterio), campo("descripcion", &Ip::descripcion), campo("id", &Ip::id),
    campo("obs", &Ip::obs), campo("resultado", &Ip::resultado, enumerado(kResultados)));

using Pr = Protocolo;
// The items are nested rows with their own table, so each one keeps its own result. The protocol
// stores no overall result; resultadoProtocolo() takes the protocol and gives one.
constexpr auto kCamposProtocolo = json::campos<Pr>(
    campo("codigo", &Pr::codigo), campo("fecha", &Pr::fecha), campo("id", &Pr::id),
    campo("items", &Pr::items, lista(kCamposItem)), campo("ito", &Pr::ito),
    campo("observaciones", &Pr::observaciones), campo("partidaId", &Pr::partidaId).nuloSiFalta(),
    campo("responsable", &Pr::responsable), campo("titulo", &Pr::titulo),
    campo("ubicacion", &Pr::ubicacion));

using Pm = Procedimiento;
constexpr auto kCamposProcedimiento
    = json::campos<Pm>(campo("alcance", &Pm::alcance), campo("codigo", &Pm::codigo),
                       campo("controles", &Pm::controles), campo("desarrollo", &Pm::desarrollo),
                       campo("id", &Pm::id), campo("objetivo", &Pm::objetivo),
                       campo("registros", &Pm::registros), campo("titulo", &Pm::titulo));

using Ev = Evidencia;
constexpr auto kCamposEvidencia = json::campos<Ev>(
    campo("fechaFoto", &Ev::fechaFoto), campo("fechaHallazgo", &Ev::fechaHallazgo),
    campo("id", &Ev::id), campo("img", &Ev::img), campo("nombre", &Ev::nombre),
    campo("nota", &Ev::nota));

using Nc = NoConformidad;
// "evidencias" is the heavy field, since each of its rows carries a whole photo as text.
// ncsReutilizando() looks up this key and writes this table with the photos left out, so a field
// added here is also covered there.
constexpr auto kCamposNc = json::campos<Nc>(
    campo("accion", &Nc::accion), campo("causa", &Nc::causa),
    campo("descripcion", &Nc::descripcion), campo("estado", &Nc::estado, enumerado(kEstadosNc)),
    campo("evidencias", &Nc::evidencias, lista(kCamposEvidencia)), campo("fecha", &Nc::fecha),
    campo("fechaCierre", &Nc::fechaCierre), campo("id", &Nc::id),
    campo("numero", &Nc::numero, json::Entero{redondear}), campo("origen", &Nc::origen),
    campo("partidaId", &Nc::partidaId).nuloSiFalta(), campo("responsable", &Nc::responsable));

using Ri = Riesgo;
// The four scale values stay as doubles and are not rounded on reading; nivelRiesgo() does that
// when it computes the level. A probability or impact that is not finite falls back to 3, and a
// residual one to 2. "probResidual" precedes "probabilidad" because an uppercase R sorts before a
// lowercase a.
constexpr auto kCamposRiesgo = json::campos<Ri>(
    campo("accion", &Ri::accion, enumerado(kAcciones)), campo("codigo", &Ri::codigo),
    campo("controles", &Ri::controles), campo("descripcion", &Ri::descripcion),
    campo("estado", &Ri::estado, enumerado(kEstadosRiesgo)), campo("id", &Ri::id),
    campo("impacto", &Ri::impacto, kFinito),
    campo("impactoResidual", &Ri::impactoResidual, kFinito),
    campo("partidaId", &Ri::partidaId).nuloSiFalta(), campo("plazo", &Ri::plazo),
    campo("probResidual", &Ri::probResidual, kFinito),
    campo("probabilidad", &Ri::probabilidad, kFinito), campo("proceso", &Ri::proceso),
    campo("responsable", &Ri::responsable), campo("tipo", &Ri::tipo, enumerado(kTiposRiesgo)));

using Ob = ObjetivoCalidad;
// With kFinito, a target that is not finite is left at 100 and a current value at 0, the defaults
// of the struct.
constexpr auto kCamposObjetivo = json::campos<Ob>(
    campo("actual", &Ob::actual, kFinito),
    campo("estado", &Ob::estado, enumerado(kEstadosObjetivo)), campo("id", &Ob::id),
    campo("indicador", &Ob::indicador), campo("meta", &Ob::meta, kFinito),
    campo("objetivo", &Ob::objetivo), campo("plazo", &Ob::plazo),
    campo("responsable", &Ob::responsable), campo("unidad", &Ob::unidad));

using Rg = RegistroCalidad;
// The plan is a single nested record and the other six sections are lists. aJsonReutilizando()
// walks this same table, so a section added here is handled there too, provided it is a QList;
// another kind of type would need its own way of being compared in that function.
constexpr auto kCamposRegistro
    = json::campos<Rg>(campo("noConformidades", &Rg::noConformidades, lista(kCamposNc)),
                       campo("objetivos", &Rg::objetivos, lista(kCamposObjetivo)),
                       campo("pac", &Rg::pac, json::registro(kCamposPac)),
                       campo("pcdc", &Rg::pcdc, lista(kCamposPunto)),
                       campo("procedimientos", &Rg::procedimientos, lista(kCamposProcedimiento)),
                       campo("protocolos", &Rg::protocolos, lista(kCamposProtocolo)),
                       campo("riesgos", &Rg::riesgos, lista(kCamposRiesgo)));

} // namespace

// The overloads are chosen by enum type, and each one only consults its table. That keeps the text
// given here equal to the one the JSON fields use.
QString aTexto(EstadoPac v)
{
    return kEstadosPac.texto(v);
}
QString aTexto(TipoPunto v)
{
    return kTiposPunto.texto(v);
}
QString aTexto(ResultadoItem v)
{
    return kResultados.texto(v);
}
QString aTexto(EstadoNc v)
{
    return kEstadosNc.texto(v);
}
QString aTexto(TipoRiesgo v)
{
    return kTiposRiesgo.texto(v);
}
QString aTexto(AccionRiesgo v)
{
    return kAcciones.texto(v);
}
QString aTexto(EstadoRiesgo v)
{
    return kEstadosRiesgo.texto(v);
}
QString aTexto(EstadoObjetivo v)
{
    return kEstadosObjetivo.texto(v);
}
QString aTexto(NivelRiesgo v)
{
    return kNiveles.texto(v);
}
QString etiqueta(EstadoPac v)
{
    return kEstadosPac.etiqueta(v);
}
QString etiqueta(TipoPunto v)
{
    return kTiposPunto.etiqueta(v);
}
QString etiqueta(ResultadoItem v)
{
    return kResultados.etiqueta(v);
}
QString etiqueta(EstadoNc v)
{
    return kEstadosNc.etiqueta(v);
}
QString etiqueta(TipoRiesgo v)
{
    return kTiposRiesgo.etiqueta(v);
}
QString etiqueta(AccionRiesgo v)
{
    return kAcciones.etiqueta(v);
}
QString etiqueta(EstadoRiesgo v)
{
    return kEstadosRiesgo.etiqueta(v);
}
QString etiqueta(EstadoObjetivo v)
{
    return kEstadosObjetivo.etiqueta(v);
}
QString etiqueta(NivelRiesgo v)
{
    return kNiveles.etiqueta(v);
}

// These functions undo aTexto(), not etiqueta(): "en-proceso" gives EstadoNc::EnProceso, while the
// visible "En proceso" is not a stored text.
EstadoPac estadoPacDesde(const QString &t)
{
    return kEstadosPac.desde(t);
}
TipoPunto tipoPuntoDesde(const QString &t)
{
    return kTiposPunto.desde(t);
}
ResultadoItem resultadoItemDesde(const QString &t)
{
    return kResultados.desde(t);
}
EstadoNc estadoNcDesde(const QString &t)
{
    return kEstadosNc.desde(t);
}
TipoRiesgo tipoRiesgoDesde(const QString &t)
{
    return kTiposRiesgo.desde(t);
}
AccionRiesgo accionRiesgoDesde(const QString &t)
{
    return kAcciones.desde(t);
}
EstadoRiesgo estadoRiesgoDesde(const QString &t)
{
    return kEstadosRiesgo.desde(t);
}
EstadoObjetivo estadoObjetivoDesde(const QString &t)
{
    return kEstadosObjetivo.desde(t);
}

// The switch has no default branch, so a compiler with switch warnings on can point out a state
// added to the enum without a color.
QString colorEstadoPac(EstadoPac v)
{
    switch (v) {
    case EstadoPac::Borrador:
        return u"#8A8A8A"_s;
    case EstadoPac::Entrega:
        return u"#C9A227"_s;
    case EstadoPac::Aprobado:
        return u"#2E8B57"_s;
    case EstadoPac::Obra:
        return u"#0A8FB0"_s;
    }
    // Reached only when v holds a number outside the four states; it then gets the same gray as
    // Borrador.
    return u"#8A8A8A"_s;
}

QString descripcionEstadoPac(EstadoPac v)
{
    return kEstadosPac.descripcion(v);
}

QString etiquetaProbabilidad(int valor)
{
    static const QStringList k{u"Muy improbable"_s, u"Poco probable"_s, u"Posible"_s, u"Probable"_s,
                               u"Casi seguro"_s};
    // The scale starts at 1 and the list at 0, so 1 reads k[0] and 5 reads k[4]. The range is
    // checked first because indexing a QList out of bounds is not allowed.
    return valor >= 1 && valor <= 5 ? k[valor - 1] : QString();
}

QString etiquetaImpacto(int valor)
{
    static const QStringList k{u"Insignificante"_s, u"Menor"_s, u"Moderado"_s, u"Mayor"_s,
                               u"Grave / crítico"_s};
    // Same shift as in etiquetaProbabilidad(): an impact of 3 reads k[2], "Moderado", while 0 or 6
    // gives an empty text.
    return valor >= 1 && valor <= 5 ? k[valor - 1] : QString();
}

// Supplies the conversions declared in RegistroCalidad from its table, so there is no handwritten
// reading or writing to keep in step with the fields.
ZARVO_JSON_CON_TABLA(RegistroCalidad, kCamposRegistro)

namespace {

// Las NC de `nuevo`; las fotos de cada una cuya lista de evidencias no cambió se toman ya
// escritas de `previas` (el arreglo escrito de las NC de `anterior`).
QJsonArray ncsReutilizando(const QList<NoConformidad> &nuevas,
                           const QList<NoConformidad> &anteriores, const QJsonArray &previas)
{
    // The key is taken from the table instead of being repeated as text, so renaming it there
    // cannot leave this function looking for the old one.
    static constexpr auto kEvidencias = kCamposNc.claveDe(&NoConformidad::evidencias);
    // Maps each id to its position in `anteriores`, which is also its position in `previas`. If
    // `anteriores` is a, b, c and a was removed, b is now first in `nuevas` but still finds its
    // photos at previas.at(1). With a repeated id the last position wins.
    QHash<QString, qsizetype> indice;
    for (qsizetype i = 0; i < anteriores.size(); ++i)
        indice.insert(anteriores.at(i).id, i);
    QJsonArray a;
    for (const NoConformidad &n : nuevas) {
        const auto it = indice.constFind(n.id);
        // The size check covers a `previas` that is empty or shorter than the list. isSharedWith()
        // compares storage, not contents, so it costs the same with one photo or a hundred. It
        // proves equality because a QList separates from its copies before being modified. Equal
        // lists held in separate storage count as changed, which only means writing the photos
        // again.
        if (it != indice.cend() && *it < previas.size()
            && n.evidencias.isSharedWith(anteriores.at(*it).evidencias)) {
            // Clearing the photos in a copy leaves `n` intact and makes the next conversion cheap.
            // The empty array it writes is then replaced by the one already written, so the rest
            // of the NC, unknown keys included, is always current.
            NoConformidad sinFotos = n;
            sinFotos.evidencias.clear();
            QJsonObject o = kCamposNc.aJson(sinFotos);
            o.insert(kEvidencias, previas.at(*it).toObject().value(kEvidencias));
            a.append(o);
        } else {
            a.append(kCamposNc.aJson(n));
        }
    }
    return a;
}

} // namespace

QJsonObject aJsonReutilizando(const RegistroCalidad &nuevo, const RegistroCalidad &anterior,
                              const QJsonObject &jsonAnterior)
{
    // Starting from the unknown keys lets the known sections, inserted afterwards, prevail if a
    // key is in both.
    QJsonObject o = nuevo.extra;
    // Una sección que sigue compartida con la anterior (o igual, el plan) no cambió: su JSON
    // sirve tal cual.
    kCamposRegistro.porCada([&](const auto &c) {
        // c.miembro points to a different member type for each field, so this lambda is compiled
        // once per type. That is why the choices below that depend on the type use if constexpr.
        const auto &seccion = nuevo.*c.miembro;
        const auto &previa = anterior.*c.miembro;
        using M = std::decay_t<decltype(seccion)>;
        // The plan is a struct without isSharedWith(), so it is compared by value; it holds texts
        // and short rows, no photos. Lists are compared by storage, which avoids going through the
        // photos.
        bool igual = false;
        if constexpr (std::is_same_v<M, PlanAseguramiento>)
            igual = seccion == previa;
        else
            igual = seccion.isSharedWith(previa);
        // Without the key in jsonAnterior there is nothing to reuse, so even an unchanged section
        // is written. Editing a risk rewrites "riesgos" and takes "noConformidades" whole; editing
        // the description of an NC goes through ncsReutilizando(), which still reuses the photos
        // of every NC whose list stayed shared.
        if (igual && jsonAnterior.contains(c.clave))
            o.insert(c.clave, jsonAnterior.value(c.clave));
        else if constexpr (std::is_same_v<M, QList<NoConformidad>>)
            o.insert(c.clave,
                     ncsReutilizando(seccion, previa, jsonAnterior.value(c.clave).toArray()));
        else
            c.insertar(o, nuevo);
    });
    return o;
}

} // namespace zarvo::quality
