/*
 * Computes what a works contract has certified, paid and still owes, from the budget lines and the
 * control record stored with them. The core is cadena, which walks the payment states in order of
 * number and carries each cumulative sale into the next one; the summary and the financial curve
 * are built from its result. Overloads that take only the document read the control and the
 * contract base themselves, while the others accept data already read, so both routes end in the
 * same private helpers. The functions that add a record are the ones that write back to the
 * document.
 */
#include "core/control/pagos.h"

#include "core/budget/numeracion.h"
#include "core/budget/presupuesto.h"
#include "core/budget/totales.h"
#include "core/comun/fechas.h"
#include "core/comun/ids.h"

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::control {

using budget::LineaPresupuesto;
using budget::Presupuesto;

namespace {

double acotar01(double x)
{
    return std::max(0.0, std::min(1.0, x));
}

// Un porcentaje de retención fuera de 0…100 no tiene sentido (retener más que el bruto o
// pagar de más): se acota.
double retencionValida(double pct)
{
    return std::clamp(pct, 0.0, 100.0);
}

// An absent list of orders counts as an empty one, so callers need no check of the optional.
QList<OrdenCambio> aprobadasDe(const ControlObra &c)
{
    QList<OrdenCambio> lista;
    for (const OrdenCambio &o : c.ordenesCambio.value_or(QList<OrdenCambio>{}))
        if (o.estado == EstadoOrden::Aprobada)
            lista.append(o);
    return lista;
}

double sumaMontos(const QList<OrdenCambio> &ordenes)
{
    double s = 0;
    for (const OrdenCambio &o : ordenes)
        s += o.monto;
    return s;
}

// Walks the document's lines and not the map, so quantities stored under an id that is no longer a
// partida add nothing, and a partida without a quantity counts as 0. The factor is applied once to
// the whole sum.
double ventaPartidas(const Presupuesto &doc, const MapaCantidades &cantidades, double factor)
{
    double s = 0;
    if (!cantidades.isEmpty())
        for (const LineaPresupuesto &l : doc.lineas)
            if (l.esPartida())
                s += cantidades.value(l.id, 0.0) * l.precioUnitario;
    return s * factor;
}

// Percentages are cumulative per order: an order of 2000 at 25 contributes 500. An approved order
// missing from the map contributes 0, and percentages of orders outside the list are ignored.
double ventaCambios(const QList<OrdenCambio> &aprobadas, const MapaCantidades &porcentajes)
{
    double s = 0;
    for (const OrdenCambio &o : aprobadas)
        s += o.monto * porcentajes.value(o.id, 0.0) / 100;
    return s;
}

// La cadena de estados de pago con los datos del documento ya leídos.
QList<CalculoEstadoPago> cadena(const Presupuesto &doc, const ControlObra &c,
                                const BaseContrato &base)
{
    const double k = base.factor;
    const QList<OrdenCambio> aprobadas = aprobadasDe(c);
    // Uses the orders approved now, whatever the date of each state, so approving another order
    // also changes acumPct of the earlier states.
    const double vigente = base.contratoBase + sumaMontos(aprobadas);
    QList<CalculoEstadoPago> lista;
    const QList<EstadoPago> ordenados = estadosPagoOrdenados(c);
    lista.reserve(ordenados.size());
    // The first state is measured from 0, so its gross is its whole cumulative sale.
    double anterior = 0;
    for (const EstadoPago &ep : ordenados) {
        CalculoEstadoPago r;
        r.ep = ep;
        r.ventaBase = ventaPartidas(doc, ep.acum, k);
        r.ventaOC = ep.ocAcum ? ventaCambios(aprobadas, *ep.ocAcum) : 0;
        r.ventaAcum = r.ventaBase + r.ventaOC;
        r.ventaAnterior = anterior;
        // Cumulative sales of 1000, 800 and 900 give gross amounts of 1000, 0 and 100: a drop is
        // not charged back, but it lowers the starting point of the next period.
        r.bruto = std::max(0.0, r.ventaAcum - anterior);
        r.retencion = r.bruto * retencionValida(ep.retencionPct) / 100;
        r.amortiza = ep.amortizaAnticipo;
        // With a gross of 400, 5 % retention and an amortization of 100, the subtotal is 400 - 20
        // - 100 = 280. Tax is taken on that subtotal, so at 19 % it is 53.2 and the net is 333.2.
        r.subtotal = r.bruto - r.retencion - r.amortiza;
        r.iva = r.subtotal * doc.ivaPct / 100;
        r.neto = r.subtotal + r.iva;
        // The guard avoids dividing by a contract of 0, which an empty budget would give.
        r.acumPct = vigente > 0 ? r.ventaAcum / vigente * 100 : 0;
        // El siguiente se mide desde este valor aunque el bruto haya quedado en 0.
        anterior = r.ventaAcum;
        lista.append(r);
    }
    return lista;
}

// Estado anterior en orden de número al de ese id; nada para el primero o un id ajeno.
std::optional<EstadoPago> anteriorA(const Presupuesto &doc, const QString &id)
{
    // Neighbours are looked up in the sorted list, because the saved order may differ from the
    // order of the numbers.
    const QList<EstadoPago> ordenados = estadosPagoOrdenados(normalizarControl(doc));
    for (qsizetype i = 0; i < ordenados.size(); ++i)
        if (ordenados.at(i).id == id)
            return i > 0 ? std::optional(ordenados.at(i - 1)) : std::nullopt;
    return std::nullopt;
}

// Antes de agregar, el control guardado toma sus valores por defecto con ambas listas.
ControlObra controlParaEditar(ControlObra c)
{
    // agregarOrdenCambio appends through this optional, so it must hold a list by then.
    if (!c.ordenesCambio)
        c.ordenesCambio = QList<OrdenCambio>{};
    return c;
}

// Builds the record without storing it. Later states start from the cumulative values of the
// highest-numbered one, so a state added and left unedited has a gross of 0 as long as prices and
// approved orders stay the same.
EstadoPago nuevoEstado(const ControlObra &c, const QDateTime &ahora)
{
    const QList<EstadoPago> ordenados = estadosPagoOrdenados(c);
    EstadoPago ep;
    ep.id = comun::generarId();
    ep.fecha = comun::hoyISO(ahora);
    if (ordenados.isEmpty()) {
        // El primero parte del avance registrado en obra.
        ep.numero = 1;
        ep.acum = c.avance;
        ep.ocAcum = MapaCantidades{};
        ep.retencionPct = 5;
    } else {
        const EstadoPago &ultimo = ordenados.last();
        // Sorted order makes this the highest number plus one: states 1, 5 and 3 lead to 6.
        ep.numero = ultimo.numero + 1;
        ep.acum = ultimo.acum;
        ep.ocAcum = ultimo.ocAcum.value_or(MapaCantidades{});
        ep.retencionPct = ultimo.retencionPct;
    }
    // The amortization is subtracted from a single period in cadena and is not cumulative;
    // inheriting it would deduct it again.
    ep.amortizaAnticipo = 0;
    return ep;
}

OrdenCambio nuevaOrden(const ControlObra &c, const QDateTime &ahora)
{
    const QList<OrdenCambio> ordenes = c.ordenesCambio.value_or(QList<OrdenCambio>{});
    OrdenCambio o;
    o.id = comun::generarId();
    // La última guardada, no la de número mayor.
    o.numero = ordenes.isEmpty() ? 1 : ordenes.last().numero + 1;
    o.fecha = comun::hoyISO(ahora);
    return o;
}

} // namespace

QList<EstadoPago> estadosPagoOrdenados(const ControlObra &control)
{
    // Sorts a copy, so the order kept in the control record is left alone.
    QList<EstadoPago> lista = control.estadosPago;
    std::stable_sort(lista.begin(), lista.end(),
                     [](const EstadoPago &a, const EstadoPago &b) { return a.numero < b.numero; });
    return lista;
}

QList<OrdenCambio> ordenesDeCambio(const Presupuesto &doc)
{
    return normalizarControl(doc).ordenesCambio.value_or(QList<OrdenCambio>{});
}

QList<OrdenCambio> ocAprobadas(const Presupuesto &doc)
{
    return aprobadasDe(normalizarControl(doc));
}

QList<OrdenCambio> ocAprobadas(const ControlObra &control)
{
    return aprobadasDe(control);
}

double montoOCAprobadas(const Presupuesto &doc)
{
    return sumaMontos(ocAprobadas(doc));
}

double montoOCAprobadas(const ControlObra &control)
{
    return sumaMontos(aprobadasDe(control));
}

// Change orders are left out here; contratoVigente adds the approved ones.
double contratoBase(const Presupuesto &doc)
{
    return budget::calcularTotales(doc).neto;
}

double contratoVigente(const Presupuesto &doc)
{
    return contratoBase(doc) + montoOCAprobadas(doc);
}

double ventaPartidasAcum(const Presupuesto &doc, const MapaCantidades &cantidades, double factor)
{
    return ventaPartidas(doc, cantidades, factor);
}

double ventaCambiosAcum(const Presupuesto &doc, const MapaCantidades &porcentajes)
{
    return ventaCambios(ocAprobadas(doc), porcentajes);
}

// Takes the factor and the net from a single calculation of totals, so the two match and the
// budget is totalled once. Recompute it after any change to the budget lines, since cadena uses
// whatever base it is given.
BaseContrato baseContrato(const Presupuesto &doc)
{
    const budget::TotalesPresupuesto t = budget::calcularTotales(doc);
    return {budget::factorIntegrado(t), t.neto};
}

QList<CalculoEstadoPago> calcularEstadosPago(const Presupuesto &doc)
{
    return cadena(doc, normalizarControl(doc), baseContrato(doc));
}

QList<CalculoEstadoPago> calcularEstadosPago(const Presupuesto &doc, const ControlObra &control)
{
    return cadena(doc, control, baseContrato(doc));
}

QList<CalculoEstadoPago> calcularEstadosPago(const Presupuesto &doc, const ControlObra &control,
                                             const BaseContrato &base)
{
    return cadena(doc, control, base);
}

// Computes the whole chain even for one state, because its gross depends on the cumulative sale of
// the state before it. An unknown id returns nothing.
std::optional<CalculoEstadoPago> calculoEstadoPago(const Presupuesto &doc, const QString &id)
{
    for (const CalculoEstadoPago &c : calcularEstadosPago(doc))
        if (c.ep.id == id)
            return c;
    return std::nullopt;
}

// An empty map stands both for the first state and for an unknown id, so the result alone cannot
// tell them apart.
MapaCantidades acumAnterior(const Presupuesto &doc, const QString &id)
{
    const auto ep = anteriorA(doc, id);
    return ep ? ep->acum : MapaCantidades{};
}

// A previous state saved without order percentages also gives an empty map.
MapaCantidades ocAcumAnterior(const Presupuesto &doc, const QString &id)
{
    const auto ep = anteriorA(doc, id);
    return ep ? ep->ocAcum.value_or(MapaCantidades{}) : MapaCantidades{};
}

MapaCantidades acumUltimoEstadoPago(const Presupuesto &doc)
{
    const QList<EstadoPago> ordenados = estadosPagoOrdenados(normalizarControl(doc));
    return ordenados.isEmpty() ? MapaCantidades{} : ordenados.last().acum;
}

EstadoPago nuevoEstadoPago(const Presupuesto &doc, const QDateTime &ahora)
{
    return nuevoEstado(normalizarControl(doc), ahora);
}

OrdenCambio nuevaOrdenCambio(const Presupuesto &doc, const QDateTime &ahora)
{
    return nuevaOrden(normalizarControl(doc), ahora);
}

// Reads the control, appends to that copy and writes it back; without guardarControl the document
// would not change. The new state goes at the end of the saved list, and readers that need the
// order of numbers sort it themselves.
EstadoPago agregarEstadoPago(Presupuesto &doc, const QDateTime &ahora)
{
    ControlObra c = controlParaEditar(normalizarControl(doc));
    const EstadoPago ep = nuevoEstado(c, ahora);
    c.estadosPago.append(ep);
    guardarControl(doc, c);
    return ep;
}

OrdenCambio agregarOrdenCambio(Presupuesto &doc, const QDateTime &ahora)
{
    ControlObra c = controlParaEditar(normalizarControl(doc));
    const OrdenCambio o = nuevaOrden(c, ahora);
    // The arrow is valid because controlParaEditar has just filled the optional.
    c.ordenesCambio->append(o);
    guardarControl(doc, c);
    return o;
}

ResumenFinanciero resumenFinanciero(const Presupuesto &doc)
{
    return resumenFinanciero(doc, normalizarControl(doc));
}

ResumenFinanciero resumenFinanciero(const Presupuesto &doc, const ControlObra &c)
{
    const BaseContrato base = baseContrato(doc);
    return resumenFinanciero(c, base, cadena(doc, c, base));
}

// The list must come from cadena with the same control and base, or the contract total and the
// certified amounts would describe different situations.
ResumenFinanciero resumenFinanciero(const ControlObra &c, const BaseContrato &base,
                                    const QList<CalculoEstadoPago> &lista)
{
    ResumenFinanciero r;
    r.contratoBase = base.contratoBase;
    r.montoOC = sumaMontos(aprobadasDe(c));
    r.total = r.contratoBase + r.montoOC;
    for (const CalculoEstadoPago &e : lista) {
        // Retention and net belong to each period and are added up, whereas the certified amount
        // below is already cumulative and is taken from the last state.
        r.retencionAcum += e.retencion;
        r.netoAcum += e.neto;
    }
    // The chain is sorted by number, so the last entry is the highest-numbered state; with no
    // states these fields keep their defaults.
    if (!lista.isEmpty()) {
        const CalculoEstadoPago &u = lista.last();
        r.certificadoAcum = u.ventaAcum;
        r.brutoUltimo = u.bruto;
        r.ultimoNumero = u.ep.numero;
        r.ultimoFecha = u.ep.fecha;
    }
    r.certificadoPct = r.total > 0 ? r.certificadoAcum / r.total * 100 : 0;
    // If more than the contract is certified, the remainder stops at 0 while certificadoPct goes
    // above 100.
    r.porCertificar = std::max(0.0, r.total - r.certificadoAcum);
    r.nEPs = int(lista.size());
    return r;
}

// Reads the control and the base once and shares them between the chain, the project window and
// the current contract.
CurvaFinanciera curvaFinanciera(const Presupuesto &doc, const QDateTime &corte)
{
    const ControlObra c = normalizarControl(doc);
    const BaseContrato base = baseContrato(doc);
    return curvaFinanciera(curvaS(doc, corte), ventanaProyecto(doc, c), cadena(doc, c, base),
                           base.contratoBase + sumaMontos(aprobadasDe(c)));
}

CurvaFinanciera curvaFinanciera(const CurvaS &s, const Ventana &v,
                                const QList<CalculoEstadoPago> &lista, double vigente)
{
    CurvaFinanciera f;
    f.prog = s.puntos;
    f.corteFrac = s.corteFrac;
    f.tieneRango = s.tieneRango;
    f.total = vigente;
    const bool conFechas = v.ini && v.fin && *v.fin > *v.ini;
    for (qsizetype i = 0; i < lista.size(); ++i) {
        const CalculoEstadoPago &e = lista.at(i);
        // Stays 0 when the date of the state cannot be read; dates outside the project window are
        // clamped to its edges.
        double frac = 0;
        if (conFechas) {
            if (const auto fecha = comun::leerFecha(e.ep.fecha))
                frac = acotar01(double(v.ini->msecsTo(*fecha)) / double(v.ini->msecsTo(*v.fin)));
        } else {
            // Without a usable window the points are spread evenly: three states fall at 0, 0.5
            // and 1. A single state goes to 1, which also avoids dividing by 0.
            frac = lista.size() == 1 ? 1 : double(i) / double(lista.size() - 1);
        }
        f.real.append({frac, e.ventaAcum, e.ep.numero});
    }
    return f;
}

QList<ComparativoCapitulo> comparativoFisicoFinanciero(const Presupuesto &doc, const QDateTime &)
{
    return comparativoFisicoFinanciero(doc, normalizarControl(doc));
}

QList<ComparativoCapitulo> comparativoFisicoFinanciero(const Presupuesto &doc, const ControlObra &c)
{
    const double k = budget::factorIntegrado(doc);
    const QList<EstadoPago> ordenados = estadosPagoOrdenados(c);
    // Quantities in a state are cumulative, so the last one alone holds everything certified.
    // Order percentages are not part of this comparison.
    const MapaCantidades certificado
        = ordenados.isEmpty() ? MapaCantidades{} : ordenados.last().acum;
    const budget::ResultadoNumeracion num = budget::numerarLineas(doc);
    QList<ComparativoCapitulo> grupos;
    // Grouping depends on line order: a title opens a group and the partidas after it belong to
    // that group until the next title.
    for (qsizetype i = 0; i < doc.lineas.size(); ++i) {
        const LineaPresupuesto &l = doc.lineas.at(i);
        if (l.tipo == budget::TipoLinea::Titulo) {
            grupos.append(
                {l.id, num.codigo(i), l.descripcion.isEmpty() ? u"Capítulo"_s : l.descripcion});
        } else if (l.esPartida()) {
            // Partidas placed before the first title need a group of their own; without it
            // grupos.last() would be called on an empty list.
            if (grupos.isEmpty())
                grupos.append({u"__s"_s, u"—"_s, u"Sin capítulo"_s});
            // The same sale price multiplies contract, executed and certified amounts, so the
            // three are comparable.
            const double pv = l.precioUnitario * k;
            ComparativoCapitulo &g = grupos.last();
            g.contrato += l.cantidad * pv;
            g.fisico += std::max(0.0, c.avance.value(l.id, 0.0)) * pv;
            g.certificado += certificado.value(l.id, 0.0) * pv;
        }
    }
    for (ComparativoCapitulo &g : grupos) {
        // A chapter with 0 contract keeps both percentages at 0. Otherwise, 60 executed and 45
        // certified out of 100 leave a gap of 15 points.
        if (g.contrato > 0) {
            g.pctFisico = g.fisico / g.contrato * 100;
            g.pctCert = g.certificado / g.contrato * 100;
        }
        g.brecha = g.pctFisico - g.pctCert;
    }
    return grupos;
}

} // namespace zarvo::control
