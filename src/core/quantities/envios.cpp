/*
 * Carries the total of a cubicación, and in one case its derived materials, into the budget line
 * it is linked to. A send first finds the cubicación by id, then the linked line, and writes only
 * into the copy of the document held in the result, so the caller's document stays untouched.
 * Refusals go through sinCambio, which hands back the input document with the reason and both
 * flags false.
 */
#include "core/quantities/envios.h"

#include "core/apu/analisis.h"
#include "core/comun/formato.h"
#include "core/quantities/cubicacion.h"

using namespace Qt::Literals::StringLiterals;

namespace zarvo::quantities {

namespace {

// Returns the match by value, so it does not depend on how long the list from cubicacionesDe
// lives.
std::optional<Cubicacion> buscar(const budget::Presupuesto &doc, const QString &id)
{
    for (const Cubicacion &c : cubicacionesDe(doc))
        if (c.id == id)
            return c;
    return std::nullopt;
}

// The search ends at the first line with that id: if it is not a partida the answer is -1, without
// looking further.
qsizetype indicePartida(const budget::Presupuesto &doc, const std::optional<QString> &id)
{
    if (!id)
        return -1;
    for (qsizetype i = 0; i < doc.lineas.size(); ++i)
        if (doc.lineas.at(i).id == *id)
            return doc.lineas.at(i).esPartida() ? i : -1;
    return -1;
}

ResultadoEnvio sinCambio(const budget::Presupuesto &doc, const QString &mensaje)
{
    return {doc, mensaje, false, false};
}

} // namespace

qsizetype partidaVinculada(const budget::Presupuesto &doc, const QString &cubicacionId)
{
    const auto c = buscar(doc, cubicacionId);
    return c ? indicePartida(doc, c->partidaId) : -1;
}

ResultadoEnvio enviarCantidad(const budget::Presupuesto &doc, const QString &cubicacionId)
{
    const auto c = buscar(doc, cubicacionId);
    if (!c || !c->partidaId)
        return sinCambio(doc, u"La cubicación no está vinculada a una partida"_s);
    const qsizetype i = indicePartida(doc, c->partidaId);
    if (i < 0)
        return sinCambio(doc, u"La partida vinculada ya no existe"_s);
    ResultadoEnvio r{doc, u"Cantidad enviada a la partida ✓"_s, true, false};
    r.documento.lineas[i].cantidad = cantidadEnviada(calcularCubicacion(*c).total);
    // Success and change are separate: resending a quantity the line already holds gives exito
    // true and cambio false.
    r.cambio = r.documento.lineas.at(i).cantidad != doc.lineas.at(i).cantidad;
    return r;
}

ResultadoEnvio enviarTodas(const budget::Presupuesto &doc)
{
    ResultadoEnvio r{doc, {}, false, false};
    int vinculadas = 0;
    int enviadas = 0;
    for (const Cubicacion &c : cubicacionesDe(doc)) {
        if (!c.partidaId)
            continue;
        ++vinculadas;
        // Earlier passes only alter quantities, so positions in the copy still match those in doc.
        // When two cubicaciones share a partida, the later one in the list wins and both are
        // counted.
        const qsizetype i = indicePartida(r.documento, c.partidaId);
        if (i < 0)
            continue; // la partida ya no existe: no se cuenta
        r.documento.lineas[i].cantidad = cantidadEnviada(calcularCubicacion(c).total);
        ++enviadas;
    }
    if (vinculadas == 0)
        return sinCambio(doc, u"No hay cubicaciones vinculadas"_s);
    if (enviadas == 0)
        return sinCambio(doc, u"Las partidas vinculadas ya no existen"_s);
    r.mensaje = QString::number(enviadas) + u" cantidad(es) enviada(s) al itemizado ✓"_s;
    r.exito = true;
    r.cambio = r.documento.lineas != doc.lineas;
    return r;
}

ResultadoEnvio cargarDerivadosApu(const budget::Presupuesto &doc, const QString &cubicacionId)
{
    const auto c = buscar(doc, cubicacionId);
    if (!c || !c->partidaId)
        return sinCambio(doc, u"La cubicación no está vinculada a una partida"_s);
    const ResultadoCubicacion res = calcularCubicacion(*c);
    // Written as a negation so that NaN is refused along with zero and negatives; the total is a
    // divisor further down.
    if (!(res.total > 0))
        return sinCambio(doc, u"La cubicación no tiene cantidad"_s);
    const qsizetype i = indicePartida(doc, c->partidaId);
    if (i < 0)
        return sinCambio(doc, u"La partida vinculada ya no existe"_s);
    ResultadoEnvio r{doc, u"Cantidad + derivados cargados al APU ✓"_s, true, true};
    budget::LineaPresupuesto &p = r.documento.lineas[i];
    p.cantidad = cantidadEnviada(res.total);
    // An existing analysis is kept and extended; only a partida without one starts from an empty
    // one.
    if (!p.apu)
        p.apu = apu::crearApuVacio();
    for (const MaterialDerivado &m : res.derivados) {
        if (!(m.cantidad > 0))
            continue;
        apu::ItemApu item = apu::crearItemApu();
        item.descripcion = m.nombre;
        item.unidad = m.unidad;
        // The analysis holds material per unit of the partida: 10 derived over a total of 30 gives
        // 0.333. The divisor is the raw total, not p.cantidad, which has passed through
        // cantidadEnviada.
        item.cantidad = comun::redondearDecimales(m.cantidad / res.total, 3);
        item.precioUnitario = 0;
        p.apu->materiales.append(item);
    }
    // Must come after the loop, so that the price is computed with the new materials in place.
    p.precioUnitario = apu::calcularApu(*p.apu).precioUnitario;
    return r;
}

bool cargaReemplazaPrecio(const budget::Presupuesto &doc, const QString &cubicacionId)
{
    const qsizetype i = partidaVinculada(doc, cubicacionId);
    if (i < 0)
        return false;
    const budget::LineaPresupuesto &p = doc.lineas.at(i);
    return !apu::tieneApu(p.apu) && p.precioUnitario != 0;
}

} // namespace zarvo::quantities
