// Conversión JSON del control de obra. Lo ausente o mal tipado toma su valor por defecto;
// las claves desconocidas van a `extra` y se escriben de vuelta.

#include "core/budget/presupuesto.h"
#include "core/comun/campos_json.h"
#include "core/control/control_obra.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::control {

namespace {

using json::campo;

// One table serves both directions, aTexto and estadoOrdenDesde, as well as the "estado" field of
// an order, so the stored words cannot differ between reading and writing.
constexpr auto kEstadosOrden
    = json::textosEnum<EstadoOrden>({{EstadoOrden::Pendiente, "pendiente"_L1},
                                     {EstadoOrden::Aprobada, "aprobada"_L1},
                                     {EstadoOrden::Rechazada, "rechazada"_L1}});
constexpr auto kTiposRecepcion = json::textosEnum<TipoRecepcion>(
    {{TipoRecepcion::Provisional, "provisional"_L1}, {TipoRecepcion::Definitiva, "definitiva"_L1}});

// Un número que no es finito no se puede usar: cuenta como ausente.
constexpr json::Numero kFinito{json::LecturaNumero::Finita};
// Las cantidades por id: las entradas que no son números se omiten.
constexpr auto kMapaNumeros = json::mapa<json::Numero>();

// Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3; a plain cast would turn 2.7 into 2.
int redondear(double x)
{
    return int(std::llround(x));
}

using Pp = ProgramaPartida;
// The three numbers are optional in the struct and read with kFinito, so an unusable number leaves
// the member empty instead of looking like a real 0.
constexpr auto kCamposPrograma = json::campos<Pp>(
    campo("dias", &Pp::dias, kFinito), campo("inicio", &Pp::inicio),
    campo("rendimiento", &Pp::rendimiento, kFinito), campo("termino", &Pp::termino),
    campo("trabajadores", &Pp::trabajadores, kFinito));

using Ep = EstadoPago;
// ocAcum is optional and acum is not: a state with no order percentages can be told apart from one
// with an empty map, while for item quantities there is no such difference.
constexpr auto kCamposPago = json::campos<Ep>(
    campo("acum", &Ep::acum, kMapaNumeros), campo("amortizaAnticipo", &Ep::amortizaAnticipo),
    campo("fecha", &Ep::fecha), campo("glosa", &Ep::glosa), campo("id", &Ep::id),
    campo("numero", &Ep::numero, json::Entero{redondear}),
    campo("ocAcum", &Ep::ocAcum, kMapaNumeros), campo("retencionPct", &Ep::retencionPct));

using Oc = OrdenCambio;
constexpr auto kCamposOrden
    = json::campos<Oc>(campo("descripcion", &Oc::descripcion),
                       campo("estado", &Oc::estado, json::enumerado(kEstadosOrden)),
                       campo("fecha", &Oc::fecha), campo("id", &Oc::id), campo("monto", &Oc::monto),
                       campo("numero", &Oc::numero, json::Entero{redondear}));

using Ci = CierreObra;
constexpr auto kCamposCierre = json::campos<Ci>(
    campo("aplicaMulta", &Ci::aplicaMulta), campo("fechaRecepcion", &Ci::fechaRecepcion),
    campo("multaDiaria", &Ci::multaDiaria), campo("observaciones", &Ci::observaciones),
    campo("tipo", &Ci::tipo, json::enumerado(kTiposRecepcion)));

using Co = ControlObra;
// Nests the tables for payments, orders, closing and programme, which is why they must be defined
// above. The partial writers below ask this table for their keys, so renaming a key here changes
// full and partial writes together, and documents stored with the old key would no longer match
// it.
constexpr auto kCamposControl = json::campos<Co>(
    campo("anticipoPct", &Co::anticipoPct, kFinito), campo("avance", &Co::avance, kMapaNumeros),
    campo("cierre", &Co::cierre, json::registro(kCamposCierre)),
    campo("estadosPago", &Co::estadosPago, json::lista(kCamposPago)),
    campo("fechaCorte", &Co::fechaCorte), campo("fechaInicio", &Co::fechaInicio),
    campo("fechaTerminoProg", &Co::fechaTerminoProg),
    campo("fechaTerminoReal", &Co::fechaTerminoReal), campo("jornadaHoras", &Co::jornadaHoras),
    campo("ordenesCambio", &Co::ordenesCambio, json::lista(kCamposOrden)),
    campo("prog", &Co::prog, json::mapa(json::registro(kCamposPrograma))));

} // namespace

QString aTexto(EstadoOrden e)
{
    return kEstadosOrden.texto(e);
}

EstadoOrden estadoOrdenDesde(const QString &t)
{
    return kEstadosOrden.desde(t);
}

QString aTexto(TipoRecepcion t)
{
    return kTiposRecepcion.texto(t);
}

// Ties each type to its field table. The desdeJson and aJson used below have no handwritten body,
// so a new field is added in the struct and in its table.
ZARVO_JSON_CON_TABLA(ProgramaPartida, kCamposPrograma)

ZARVO_JSON_CON_TABLA(EstadoPago, kCamposPago)

ZARVO_JSON_CON_TABLA(OrdenCambio, kCamposOrden)

ZARVO_JSON_CON_TABLA(CierreObra, kCamposCierre)

ZARVO_JSON_CON_TABLA(ControlObra, kCamposControl)

ControlObra controlPorDefecto()
{
    // The defaults are the member initializers of the struct, such as a jornadaHoras of 8 and
    // empty optionals.
    return {};
}

ControlObra normalizarControl(const budget::Presupuesto &doc)
{
    // Parses the whole record and returns a separate value; edits to it reach the document only
    // through one of the guardar functions.
    return doc.control ? ControlObra::desdeJson(*doc.control) : controlPorDefecto();
}

void guardarControl(budget::Presupuesto &doc, const ControlObra &control)
{
    // Replaces everything stored. Unknown keys survive because they travel in extra, so the record
    // passed in should come from normalizarControl and not be built from scratch.
    doc.control = control.aJson();
}

void guardarEstadoPago(budget::Presupuesto &doc, const EstadoPago &ep)
{
    if (doc.control) {
        constexpr auto kEstados = kCamposControl.claveDe(&ControlObra::estadosPago);
        constexpr auto kId = kCamposPago.claveDe(&EstadoPago::id);
        // toArray returns a copy, so the changed list has to be inserted back. A missing or
        // mistyped value gives an empty array, which skips the loop and leads to the full write
        // below.
        QJsonArray lista = doc.control->value(kEstados).toArray();
        // Compares ids in the raw JSON and converts just the matching state. The first match ends
        // the search, so a later state with a repeated id stays as it was.
        for (qsizetype i = 0; i < lista.size(); ++i)
            if (lista.at(i).toObject().value(kId).toString() == ep.id) {
                lista.replace(i, ep.aJson());
                doc.control->insert(kEstados, lista);
                return;
            }
    }
    // Reached when there is no control or the id was not found. A new state goes at the end of the
    // list; it is not sorted by numero here.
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
        // The closing object is replaced whole, so its unknown keys are kept only if they are in
        // cierre.extra. The rest of the control is not parsed or rewritten.
        doc.control->insert(kCamposControl.claveDe(&ControlObra::cierre), cierre.aJson());
        return;
    }
    ControlObra c = controlPorDefecto();
    c.cierre = cierre;
    guardarControl(doc, c);
}

void guardarOrdenesCambio(budget::Presupuesto &doc, const QList<OrdenCambio> &ordenes)
{
    if (doc.control) {
        doc.control->insert(kCamposControl.claveDe(&ControlObra::ordenesCambio),
                            json::lista(kCamposOrden).aJson(ordenes));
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
    constexpr auto kProg = kCamposControl.claveDe(&ControlObra::prog);
    constexpr auto kAvance = kCamposControl.claveDe(&ControlObra::avance);
    QJsonObject prog = doc.control->value(kProg).toObject();
    // The document mirrors the given record: an entry that is gone from control.prog is removed
    // here too, otherwise a cleared programme would come back on the next read.
    if (const auto it = control.prog.constFind(idPartida); it != control.prog.constEnd())
        prog.insert(idPartida, it->aJson());
    else
        prog.remove(idPartida);
    doc.control->insert(kProg, prog);
    // Progress follows the same rule as the programme. A stored 0 is kept as an entry, whereas an
    // absent id deletes the key.
    QJsonObject avance = doc.control->value(kAvance).toObject();
    if (const auto it = control.avance.constFind(idPartida); it != control.avance.constEnd())
        avance.insert(idPartida, *it);
    else
        avance.remove(idPartida);
    doc.control->insert(kAvance, avance);
}

void guardarCamposControl(budget::Presupuesto &doc, const ControlObra &control)
{
    if (!doc.control) {
        guardarControl(doc, control);
        return;
    }
    // The braced list needs a single pointer type, so it groups the plain QString members; the
    // optional real end date and the numeric working day are updated separately below.
    for (auto miembro :
         {&ControlObra::fechaInicio, &ControlObra::fechaTerminoProg, &ControlObra::fechaCorte})
        kCamposControl.actualizar(*doc.control, control, miembro);
    kCamposControl.actualizar(*doc.control, control, &ControlObra::fechaTerminoReal);
    kCamposControl.actualizar(*doc.control, control, &ControlObra::jornadaHoras);
}

CierreObra cierrePorDefecto()
{
    return {};
}

CierreObra leerCierre(const ControlObra &control)
{
    // Returns a default closing without storing it, so reading does not create a closing in the
    // record.
    return control.cierre.value_or(cierrePorDefecto());
}

} // namespace zarvo::control
