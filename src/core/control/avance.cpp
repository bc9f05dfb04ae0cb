/*
 * Measures the progress of a work against its programme at a cut-off date, weighting each item by
 * its amount. The document-wide queries begin with preparar, which works out amounts, date windows
 * and percentages per item into a Prep; resumir condenses it into totals, and the curve, chapters,
 * deadline, simulation and critical items are built from those. Overloads without a ControlObra
 * take the document's own after normalizarControl, while those that receive one use it as given.
 * analizarAvance shares one Prep among all its results.
 */
#include "core/control/avance.h"

#include "core/budget/totales.h"
#include "core/control/avance_interno.h"

#include <tuple>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::control {

namespace detalle {

// Each end falls back on its own: an item with only a start date keeps it and takes the general
// finish. An end stays kNada when neither the item nor the work has that date.
std::pair<qint64, qint64> ventanaMs(const ControlObra &c, const QString &id, LectorFechas &lector,
                                    qint64 iniGeneral, qint64 finGeneral)
{
    const auto it = c.prog.constFind(id);
    qint64 ini = kNada, fin = kNada;
    if (it != c.prog.constEnd()) {
        ini = lector.leer(it->inicio);
        fin = lector.leer(it->termino);
    }
    return {ini != kNada ? ini : iniGeneral, fin != kNada ? fin : finGeneral};
}

double ejecutado(const ControlObra &c, const QString &id)
{
    // An item with no recorded progress, or with a negative one, counts as zero.
    return std::max(0.0, c.avance.value(id, 0.0));
}

PartidaPrep prepararPartida(const LineaPresupuesto &l, qsizetype i, const ControlObra &c,
                            LectorFechas &lector, qint64 iniGeneral, qint64 finGeneral,
                            qint64 corte)
{
    PartidaPrep pp;
    // Position in doc.lineas, not in p.partidas; they differ once a non-item line has been
    // skipped, and analizarAvance uses it to get back to the line.
    pp.linea = i;
    std::tie(pp.ini, pp.fin) = ventanaMs(c, l.id, lector, iniGeneral, finGeneral);
    const double ejec = ejecutado(c, l.id);
    pp.montoTotal = l.cantidad * l.precioUnitario;
    // The amount is not capped at the total: 12 units done out of 10 at a price of 100 give 1200
    // against 1000. Only the percentage goes through acotar01.
    pp.montoEjec = l.precioUnitario * ejec;
    pp.pctReal = l.cantidad > 0 ? acotar01(ejec / l.cantidad) * 100 : 0;
    pp.pctProg = pctProgMs(pp.ini, pp.fin, double(corte));
    return pp;
}

Prep preparar(const Presupuesto &doc, const ControlObra &control, const QDateTime &corte)
{
    Prep p;
    // Only a pointer is kept, so the document must outlive the Prep and must not change while it
    // is in use.
    p.doc = &doc;
    p.control = control;
    p.corte = corte.toMSecsSinceEpoch();
    p.corteFecha = corte;
    LectorFechas lector;
    const qint64 iniGeneral = lector.leer(p.control.fechaInicio);
    const qint64 finGeneral = lector.leer(p.control.fechaTerminoProg);
    // The project range starts from the general dates and can only widen: with a general finish of
    // 30 March, an item ending on 10 April moves it to 10 April, and one ending on 20 March leaves
    // it alone.
    p.iniProy = iniGeneral;
    p.finProy = finGeneral;
    p.partidas.reserve(doc.lineas.size());
    for (qsizetype i = 0; i < doc.lineas.size(); ++i) {
        const LineaPresupuesto &l = doc.lineas.at(i);
        if (!l.esPartida())
            continue;
        // The general dates are passed, not the range being widened; otherwise an undated item
        // would get a different window depending on its position in the list.
        const PartidaPrep pp
            = prepararPartida(l, i, p.control, lector, iniGeneral, finGeneral, p.corte);
        // kNada marks an absent date, so it is ruled out on both sides before any comparison.
        if (pp.ini != kNada && (p.iniProy == kNada || pp.ini < p.iniProy))
            p.iniProy = pp.ini;
        if (pp.fin != kNada && (p.finProy == kNada || pp.fin > p.finProy))
            p.finProy = pp.fin;
        p.partidas.append(pp);
    }
    return p;
}

} // namespace detalle

using namespace detalle;

namespace {

ResumenAvance resumir(const Prep &p)
{
    ResumenAvance r;
    double programado = 0;
    for (const PartidaPrep &pp : p.partidas) {
        r.cd += pp.montoTotal;
        r.montoEjec += pp.montoEjec;
        // Weighted by amount: items of 300 at 50 % and 100 at 100 % add 150 + 100 = 250 out of
        // 400, that is 62.5 %.
        programado += pp.montoTotal * pp.pctProg / 100;
    }
    // Without a positive total there is nothing to divide by, and both percentages keep their
    // initial values.
    if (r.cd > 0) {
        r.realPct = acotar01(r.montoEjec / r.cd) * 100;
        r.progPct = acotar01(programado / r.cd) * 100;
    }
    // Negative means that the work is behind its programme.
    r.desviacion = r.realPct - r.progPct;
    r.saldo = r.cd - r.montoEjec;
    r.tieneFechas = p.iniProy != kNada && p.finProy != kNada && p.finProy > p.iniProy;
    if (r.tieneFechas)
        r.plazo = diasEntreMs(double(p.iniProy), double(p.finProy));
    // Elapsed days need only a start date, so they are filled in even when there is no finish. A
    // cut-off before the start counts as 0, and one past the finish is not capped: with a term of
    // 30 days and 40 elapsed, restante is 0.
    if (p.iniProy != kNada)
        r.transcurrido = std::max<qint64>(0, diasEntreMs(double(p.iniProy), double(p.corte)));
    if (r.tieneFechas) {
        r.transcurridoFrac = r.plazo > 0 ? acotar01(double(r.transcurrido) / double(r.plazo)) : 0;
        r.restante = std::max<qint64>(0, r.plazo - r.transcurrido);
    }
    r.corte = p.corteFecha;
    return r;
}

AvancePartida avanceDe(const LineaPresupuesto &l, const ControlObra &c, const PartidaPrep &pp,
                       Instantes &instantes)
{
    AvancePartida a;
    a.id = l.id;
    a.total = l.cantidad;
    a.ejec = ejecutado(c, l.id);
    a.pctReal = pp.pctReal;
    a.pctProg = pp.pctProg;
    a.montoTotal = pp.montoTotal;
    a.montoEjec = pp.montoEjec;
    a.ini = instantes.de(pp.ini);
    a.fin = instantes.de(pp.fin);
    return a;
}

QList<AvanceCapitulo> capitulos(const Prep &p, const budget::ResultadoNumeracion &num)
{
    QList<AvanceCapitulo> grupos;
    qsizetype k = 0; // índice en p.partidas, que sigue el orden de las líneas
    const auto &lineas = p.doc->lineas;
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        const LineaPresupuesto &l = lineas.at(i);
        // A title opens a chapter even if no item follows it, so empty chapters are also returned.
        if (l.tipo == budget::TipoLinea::Titulo) {
            grupos.append(
                {l.id, num.codigo(i), l.descripcion.isEmpty() ? u"Capítulo"_s : l.descripcion});
        } else if (l.esPartida()) {
            // Items ahead of the first title go to a placeholder chapter, which can only be
            // created once, at the front of the list.
            if (grupos.isEmpty())
                grupos.append({u"__s"_s, u"—"_s, u"Sin capítulo"_s});
            // This pairing holds because preparar walked the same lines in the same order and
            // added one entry per item. Changing the filter in only one of the two places would
            // assign amounts to the wrong chapter.
            const PartidaPrep &pp = p.partidas.at(k++);
            AvanceCapitulo &g = grupos.last();
            g.montoTotal += pp.montoTotal;
            g.montoEjec += pp.montoEjec;
            g.montoProg += pp.montoTotal * pp.pctProg / 100;
        }
    }
    for (AvanceCapitulo &g : grupos) {
        if (g.montoTotal != 0) {
            g.pctReal = acotar01(g.montoEjec / g.montoTotal) * 100;
            g.pctProg = acotar01(g.montoProg / g.montoTotal) * 100;
        }
        g.desviacion = g.pctReal - g.pctProg;
    }
    return grupos;
}

CurvaS curva(const Prep &p, const ResumenAvance &s, int muestras)
{
    CurvaS c;
    c.realPct = s.realPct;
    c.progPct = s.progPct;
    // Without a valid range the curve comes back with no points, though the real and programmed
    // percentages are already set. Past this line largo is positive, so dividing by it is valid.
    if (p.iniProy == kNada || p.finProy == kNada || p.finProy <= p.iniProy)
        return c;
    // This counts intervals, not points: 4 gives five points, at 0, 0.25, 0.5, 0.75 and 1. Zero or
    // negative requests become one interval, which keeps the divisions by r valid.
    const int r = std::max(1, muestras);
    const double ini = double(p.iniProy), largo = double(p.finProy - p.iniProy);
    // With a zero total the divisor becomes 1 to avoid dividing by zero.
    const double divisor = s.cd != 0 ? s.cd : 1;
    c.puntos.reserve(r + 1);
    for (int k = 0; k <= r; ++k) {
        const double muestra = std::trunc(ini + largo * k / r);
        double monto = 0;
        // The programme is evaluated again for each item at each sample, so the cost grows with
        // items times points.
        for (const PartidaPrep &pp : p.partidas)
            monto += pp.montoTotal * pctProgMs(pp.ini, pp.fin, muestra) / 100;
        c.puntos.append({double(k) / r, acotar01(monto / divisor) * 100});
    }
    c.corteFrac = acotar01((double(p.corte) - ini) / largo);
    c.tieneRango = true;
    return c;
}

} // namespace

QString aTexto(EstadoAvance e)
{
    return kTextosEstadoAvance.texto(e);
}

AvancePartida avancePartida(const LineaPresupuesto &partida, const ControlObra &control,
                            const QDateTime &corte)
{
    LectorFechas lector;
    const qint64 iniGeneral = lector.leer(control.fechaInicio);
    const qint64 finGeneral = lector.leer(control.fechaTerminoProg);
    Instantes instantes;
    // The 0 stands in for the line index, which avanceDe does not read; it takes the line itself
    // as an argument.
    return avanceDe(partida, control,
                    prepararPartida(partida, 0, control, lector, iniGeneral, finGeneral,
                                    corte.toMSecsSinceEpoch()),
                    instantes);
}

ResumenAvance resumenAvance(const Presupuesto &doc, const QDateTime &corte)
{
    return resumir(preparar(doc, normalizarControl(doc), corte));
}

QList<AvanceCapitulo> avancePorCapitulo(const Presupuesto &doc, const QDateTime &corte)
{
    return capitulos(preparar(doc, normalizarControl(doc), corte), budget::numerarLineas(doc));
}

CurvaS curvaS(const Presupuesto &doc, const QDateTime &corte, int muestras)
{
    const Prep p = preparar(doc, normalizarControl(doc), corte);
    return curva(p, resumir(p), muestras);
}

EstadoPlazo estadoPlazo(const Presupuesto &doc, const QDateTime &corte)
{
    return estadoPlazo(doc, normalizarControl(doc), corte);
}

EstadoPlazo estadoPlazo(const Presupuesto &doc, const ControlObra &control, const QDateTime &corte)
{
    // The control passed in replaces the document's own, which lets a caller evaluate another one
    // without touching the document.
    const Prep p = preparar(doc, control, corte);
    return plazo(p, resumir(p));
}

std::optional<SimulacionTermino> simularTermino(const Presupuesto &doc, const QDateTime &corte,
                                                int escenarios)
{
    const Prep p = preparar(doc, normalizarControl(doc), corte);
    return simular(p, resumir(p), escenarios);
}

QList<PartidaCritica> partidasCriticas(const Presupuesto &doc, const QDateTime &corte, int maximo)
{
    return criticas(preparar(doc, normalizarControl(doc), corte), budget::numerarLineas(doc),
                    maximo);
}

QList<Recomendacion> recomendaciones(const Presupuesto &doc, const QDateTime &corte)
{
    const Prep p = preparar(doc, normalizarControl(doc), corte);
    // The limit of 4 matches the one analizarAvance uses for its recommendations, so both routes
    // work from the same number of critical items.
    return recomendar(plazo(p, resumir(p)), criticas(p, budget::numerarLineas(doc), 4));
}

AnalisisAvance analizarAvance(const Presupuesto &doc, const QDateTime &corte,
                              const OpcionesAvance &opciones)
{
    return analizarAvance(doc, normalizarControl(doc), corte, opciones);
}

AnalisisAvance analizarAvance(const Presupuesto &doc, const ControlObra &control,
                              const QDateTime &corte, const OpcionesAvance &opciones)
{
    const Prep p = preparar(doc, control, corte);
    // Numbered once here because both the chapters and the critical items need the codes.
    const budget::ResultadoNumeracion num = budget::numerarLineas(doc);
    AnalisisAvance a;
    a.corte = corte;
    a.resumen = resumir(p);
    a.partidas.reserve(p.partidas.size());
    Instantes instantes;
    for (const PartidaPrep &pp : p.partidas)
        a.partidas.append(avanceDe(doc.lineas.at(pp.linea), p.control, pp, instantes));
    a.capitulos = capitulos(p, num);
    a.curvaS = curva(p, a.resumen, opciones.muestras);
    a.estadoPlazo = plazo(p, a.resumen);
    // Skipped on request; a.simulacion then keeps its initial value.
    if (opciones.simular)
        a.simulacion = simular(p, a.resumen, opciones.escenarios);
    a.criticas = criticas(p, num, opciones.maxCriticas);
    // Las recomendaciones siempre nombran hasta cuatro partidas críticas.
    a.recomendaciones
        = recomendar(a.estadoPlazo, opciones.maxCriticas == 4 ? a.criticas : criticas(p, num, 4));
    return a;
}

} // namespace zarvo::control
