/*
 * Builds the certificate of one payment state by finding it in the computed chain and measuring
 * its accumulated quantities against those of the state just before it. Quantities arrive as maps
 * keyed by id, and the amount of the period is the difference between two accumulated values,
 * floored at zero. The functions that build the rows take those maps as arguments and do not read
 * the control record; certificadoEstadoPago picks the maps and joins the results.
 */
#include "core/control/certificado.h"

#include "core/budget/numeracion.h"
#include "core/budget/presupuesto.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::control {

QList<FilaMonto> cadenaMontos(const CalculoEstadoPago &c, double ivaPct)
{
    return {{u"Bruto del período"_s, c.bruto},
            {u"Retención (%1%)"_s.arg(pctEtiqueta(c.ep.retencionPct)), c.retencion, Signo::Resta},
            {u"Amortización anticipo"_s, c.amortiza, Signo::Resta},
            {u"Subtotal"_s, c.subtotal},
            {u"IVA (%1%)"_s.arg(pctEtiqueta(ivaPct)), c.iva},
            {u"Neto a pagar"_s, c.neto}};
}

PartidaCertificada conAcumulado(PartidaCertificada p, double actual)
{
    p.actual = actual;
    // Needs anterior and pv already set in p. An accumulated value below the previous one gives an
    // empty period: anterior 10 and actual 8 leave periodo and monto at 0, while actual still
    // shows 8.
    p.periodo = std::max(0.0, actual - p.anterior);
    p.monto = p.periodo * p.pv;
    return p;
}

QList<PartidaCertificada> partidasCertificadas(const budget::Presupuesto &doc, double factor,
                                               const MapaCantidades &anterior,
                                               const MapaCantidades &actual)
{
    const budget::ResultadoNumeracion num = budget::numerarLineas(doc);
    QList<PartidaCertificada> lista;
    // Loops by index because num.codigo takes the position in doc.lineas, so the skipped lines
    // that are not items must be counted too.
    for (qsizetype i = 0; i < doc.lineas.size(); ++i) {
        const budget::LineaPresupuesto &l = doc.lineas.at(i);
        if (!l.esPartida())
            continue;
        PartidaCertificada p{l.id, num.codigo(i), l.descripcion, l.unidad, l.cantidad};
        p.pv = l.precioUnitario * factor;
        // An id missing from the map reads as 0, so an item not certified before starts from zero.
        p.anterior = anterior.value(l.id);
        lista.append(conAcumulado(p, actual.value(l.id)));
    }
    return lista;
}

QList<OrdenCertificada> ordenesCertificadas(const QList<OrdenCambio> &aprobadas,
                                            const MapaCantidades &anterior,
                                            const MapaCantidades &actual)
{
    QList<OrdenCertificada> lista;
    lista.reserve(aprobadas.size());
    for (const OrdenCambio &o : aprobadas) {
        const double previo = anterior.value(o.id), ahora = actual.value(o.id);
        // The floor applies to the percentage and not to the amount, so negative orders still
        // subtract: from 25 to 40 %, an order of 2000 gives 300 and one of -2000 gives -300.
        lista.append({o, previo, ahora, o.monto * std::max(0.0, ahora - previo) / 100});
    }
    return lista;
}

std::optional<CertificadoEstadoPago> certificadoEstadoPago(const budget::Presupuesto &doc,
                                                           const QString &idEstadoPago)
{
    return certificadoEstadoPago(doc, normalizarControl(doc), idEstadoPago);
}

std::optional<CertificadoEstadoPago> certificadoEstadoPago(const budget::Presupuesto &doc,
                                                           const ControlObra &control,
                                                           const QString &idEstadoPago)
{
    const BaseContrato base = baseContrato(doc);
    // The whole chain is computed although one state is wanted, because the previous state is read
    // from it. For the first one an empty EstadoPago stands in, so its period equals everything
    // accumulated.
    const QList<CalculoEstadoPago> cadena = calcularEstadosPago(doc, control, base);
    for (qsizetype i = 0; i < cadena.size(); ++i) {
        const EstadoPago &ep = cadena.at(i).ep;
        if (ep.id != idEstadoPago)
            continue;
        // El anterior en la cadena, que va en orden de número.
        const EstadoPago previo = i > 0 ? cadena.at(i - 1).ep : EstadoPago{};
        CertificadoEstadoPago c;
        c.calculo = cadena.at(i);
        c.contratoVigente = base.contratoBase + montoOCAprobadas(control);
        c.partidas = partidasCertificadas(doc, base.factor, previo.acum, ep.acum);
        // A state without ocAcum counts as an empty map, which puts each approved order at 0 %
        // instead of dropping it from the list.
        c.ordenes
            = ordenesCertificadas(ocAprobadas(control), previo.ocAcum.value_or(MapaCantidades{}),
                                  ep.ocAcum.value_or(MapaCantidades{}));
        c.cadena = cadenaMontos(c.calculo, doc.ivaPct);
        return c;
    }
    return std::nullopt;
}

} // namespace zarvo::control
