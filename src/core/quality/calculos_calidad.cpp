/*
 * Derives results from a project's quality record: gaps in the plan, numbering of new entries,
 * protocol results, risk levels, indicators and monthly trends. normalizarCalidad turns the JSON
 * held by the budget into a RegistroCalidad; the other functions read that record or change it in
 * place, and nothing here writes it back to the budget. Changes of plan state end in
 * registrarHistorial, which logs them. indicadoresCalidad builds on conteosCalidad, which in turn
 * classifies protocols with resultadoProtocolo. The current time is passed in by the caller, so
 * dates and ages depend on that argument.
 */
#include "core/quality/calculos_calidad.h"

#include "core/comun/fechas.h"
#include "core/comun/ids.h"
#include "core/comun/textos_enum.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::quality {

namespace {

bool enBlanco(const QString &t)
{
    return t.trimmed().isEmpty();
}

// Porcentaje entero con los medios hacia arriba; 0 cuando no hay población.
int porcentaje(qsizetype parte, qsizetype total)
{
    if (total <= 0)
        return 0;
    // 1 of 8 is 12.5 and gives 13.
    return int(std::floor(double(parte) * 100.0 / double(total) + 0.5));
}

// Rounds halves up, so 2.5 gives 3, and turns negative or non-finite input into 0. Without the
// lower limit, two negative factors would multiply into a positive risk in nivelRiesgo.
int enteroNoNegativo(double x)
{
    if (!std::isfinite(x))
        return 0;
    return std::max(0, int(std::floor(x + 0.5)));
}

QString fechaHoy(const QDateTime &ahora)
{
    return comun::hoyISO(ahora);
}

} // namespace

RegistroCalidad calidadPorDefecto()
{
    return {};
}

PlanAseguramiento pacPorDefecto()
{
    return {};
}

RegistroCalidad normalizarCalidad(const budget::Presupuesto &doc)
{
    if (!doc.calidad)
        return calidadPorDefecto();
    return RegistroCalidad::desdeJson(*doc.calidad);
}

// Seven sections are required here. Communications and documents are not among them, though pacPct
// counts them, so a plan can pass this check and still show 78 percent (7 of 9).
RevisionPac revisarPac(const RegistroCalidad &r)
{
    const PlanAseguramiento &p = r.pac;
    RevisionPac rev;
    if (enBlanco(p.objetivo))
        rev.faltan << u"Objetivo"_s;
    if (enBlanco(p.alcance))
        rev.faltan << u"Alcance"_s;
    if (enBlanco(p.politica))
        rev.faltan << u"Política de calidad"_s;
    if (p.normas.isEmpty())
        rev.faltan << u"Normas aplicables"_s;
    if (p.responsables.isEmpty())
        rev.faltan << u"Responsables"_s;
    if (p.organigrama.isEmpty())
        rev.faltan << u"Organigrama"_s;
    if (enBlanco(p.auditorias))
        rev.faltan << u"Plan de auditorías"_s;
    rev.ok = rev.faltan.isEmpty();
    return rev;
}

// The entry copies pac.version as it stands, so callers must set the new version before calling.
// Entries are prepended, which keeps the newest first.
void registrarHistorial(PlanAseguramiento &pac, EstadoPac estado, const QString &nota,
                        const QString &autor, const QDateTime &ahora)
{
    EntradaHistorial e;
    e.id = comun::generarId();
    e.version = pac.version;
    e.fecha = fechaHoy(ahora);
    e.estado = estado;
    e.nota = nota;
    e.autor = autor.isEmpty() ? u"—"_s : autor;
    pac.historial.prepend(e);
}

void cambiarEstadoPac(RegistroCalidad &r, EstadoPac estado, const QString &autor,
                      const OpcionesEstadoPac &op, const QDateTime &ahora)
{
    PlanAseguramiento &p = r.pac;
    p.estado = estado;
    if (estado == EstadoPac::Aprobado) {
        // An empty name keeps the approver already recorded, while the approval date is replaced
        // on each approval. Other states leave both fields untouched.
        if (!op.aprobadoPor.isEmpty())
            p.aprobadoPor = op.aprobadoPor;
        p.fechaAprobacion = fechaHoy(ahora);
    }
    // The state's label is used only when no note was given; a note given as empty text stays
    // empty.
    registrarHistorial(p, estado, op.nota ? *op.nota : etiqueta(estado), autor, ahora);
}

void nuevaVersionPac(RegistroCalidad &r, const QString &autor, const QString &motivo,
                     const QDateTime &ahora)
{
    PlanAseguramiento &p = r.pac;
    // The version goes up first so that the history entry and the default note carry the new
    // number. The approval belonged to the previous version and is cleared with it.
    p.version = siguienteVersion(p.version);
    p.estado = EstadoPac::Borrador;
    p.aprobadoPor.clear();
    p.fechaAprobacion.clear();
    registrarHistorial(p, EstadoPac::Borrador,
                       motivo.isEmpty() ? u"Nueva versión "_s + p.version : motivo, autor, ahora);
}

void reiniciarPac(RegistroCalidad &r, const QString &autor, const QDateTime &ahora)
{
    PlanAseguramiento &p = r.pac;
    p.version = u"01"_s;
    p.estado = EstadoPac::Borrador;
    p.aprobadoPor.clear();
    p.fechaAprobacion.clear();
    // Clearing comes before logging, so the history is left with just the restart entry.
    p.historial.clear();
    registrarHistorial(p, EstadoPac::Borrador, u"Proceso reiniciado"_s, autor, ahora);
}

// Only the leading digits count, and the result has at least two: "02" gives "03", "1.5" gives
// "02", "99" gives "100", and text without a leading digit gives "01".
QString siguienteVersion(const QString &version)
{
    qsizetype fin = 0;
    // isDigit also accepts digits of other scripts; the limit of 128 leaves only 0 to 9.
    while (fin < version.size() && version[fin].isDigit() && version[fin].unicode() < 128)
        ++fin;
    // Un número absurdamente largo no debe desbordar: se queda en lo que cabe.
    const qint64 n = fin > 0
                         ? std::min<qint64>(version.left(std::min<qsizetype>(fin, 15)).toLongLong(),
                                            Q_INT64_C(999999999999998))
                         : 0;
    return u"%1"_s.arg(n + 1, 2, 10, QChar(u'0'));
}

Norma nuevaNorma()
{
    return {comun::generarId(), {}, {}, {}};
}

ResponsableCalidad nuevoResponsable()
{
    return {comun::generarId(), {}, {}, {}, {}};
}

CargoOrganigrama nuevoCargo()
{
    return {comun::generarId(), {}, {}, {}, {}, {}};
}

Comunicacion nuevaComunicacion()
{
    return {comun::generarId(), {}, {}, {}, {}, {}, {}};
}

DocumentoControlado nuevoDocumento()
{
    DocumentoControlado d;
    d.id = comun::generarId();
    return d;
}

PuntoControl nuevoPuntoControl(const std::optional<QString> &partidaId)
{
    PuntoControl p;
    p.id = comun::generarId();
    p.partidaId = partidaId;
    return p;
}

ItemProtocolo nuevoItemProtocolo()
{
    ItemProtocolo i;
    i.id = comun::generarId();
    return i;
}

Protocolo nuevoProtocolo(const QDateTime &ahora)
{
    Protocolo p;
    p.id = comun::generarId();
    p.fecha = fechaHoy(ahora);
    p.items = {nuevoItemProtocolo()};
    return p;
}

Procedimiento nuevoProcedimiento()
{
    Procedimiento p;
    p.id = comun::generarId();
    return p;
}

// Takes the highest number in use plus one, so gaps left by deletions are not refilled: 1, 2 and 5
// give 6. The new entry is not added to the record; the caller must add it before asking for
// another, or both get the same number.
NoConformidad nuevaNoConformidad(const RegistroCalidad &r, const QDateTime &ahora)
{
    int mayor = 0;
    for (const NoConformidad &n : r.noConformidades)
        mayor = std::max(mayor, n.numero);
    NoConformidad n;
    n.id = comun::generarId();
    n.numero = mayor + 1;
    n.fecha = fechaHoy(ahora);
    return n;
}

Riesgo nuevoRiesgo(const RegistroCalidad &r, const std::optional<QString> &partidaId)
{
    // El siguiente al mayor número usado: contar los riesgos repetiría un código tras borrar uno.
    static const QRegularExpression numero(u"(\\d+)\\s*$"_s);
    int mayor = 0;
    for (const Riesgo &x : r.riesgos) {
        // Only the digits at the end of the code count: "R-07" gives 7, and so "R-08" if it is the
        // highest. Codes that do not end in a number are ignored.
        const auto m = numero.match(x.codigo);
        // Nine digits at most keep the value, and the plus one below, within an int.
        if (m.hasMatch())
            mayor = std::max(mayor, m.captured(1).left(9).toInt());
    }
    Riesgo n;
    n.id = comun::generarId();
    n.codigo = u"R-%1"_s.arg(mayor + 1, 2, 10, QChar(u'0'));
    n.partidaId = partidaId;
    return n;
}

ObjetivoCalidad nuevoObjetivo()
{
    ObjetivoCalidad o;
    o.id = comun::generarId();
    return o;
}

// The value is the product of both factors after rounding, and each threshold belongs to the
// higher level: 3 by 5 is 15 and critical, 2 by 5 is 10 and high, 1 by 5 is 5 and medium.
NivelCalculado nivelRiesgo(double probabilidad, double impacto)
{
    NivelCalculado n;
    n.valor = enteroNoNegativo(probabilidad) * enteroNoNegativo(impacto);
    if (n.valor >= 15)
        n.nivel = NivelRiesgo::Critico, n.color = u"#C2412F"_s;
    else if (n.valor >= 10)
        n.nivel = NivelRiesgo::Alto, n.color = u"#E08A2B"_s;
    else if (n.valor >= 5)
        n.nivel = NivelRiesgo::Medio, n.color = u"#C9A227"_s;
    else
        n.nivel = NivelRiesgo::Bajo, n.color = u"#2E8B57"_s;
    n.label = etiqueta(n.nivel);
    return n;
}

NivelCalculado nivelResidual(const Riesgo &r)
{
    return nivelRiesgo(r.probResidual, r.impactoResidual);
}

ResultadoItem resultadoProtocolo(const Protocolo &p)
{
    // This test has to come first: all_of is true for an empty list, so a protocol without items
    // would come out as approved.
    if (p.items.isEmpty())
        return ResultadoItem::Pendiente;
    const auto hay = [&](ResultadoItem x) {
        return std::ranges::any_of(p.items,
                                   [x](const ItemProtocolo &i) { return i.resultado == x; });
    };
    // The order sets the priority: one rejected item decides the result even if others are
    // observed, and one observed item outweighs those approved or pending. Approval needs every
    // item approved, so approved mixed with pending stays pending.
    if (hay(ResultadoItem::Rechazado))
        return ResultadoItem::Rechazado;
    if (hay(ResultadoItem::Observado))
        return ResultadoItem::Observado;
    if (std::ranges::all_of(
            p.items, [](const ItemProtocolo &i) { return i.resultado == ResultadoItem::Aprobado; }))
        return ResultadoItem::Aprobado;
    return ResultadoItem::Pendiente;
}

ConteosCalidad conteosCalidad(const RegistroCalidad &r)
{
    ConteosCalidad c;
    c.normas = int(r.pac.normas.size());
    c.responsables = int(r.pac.responsables.size());
    c.controles = int(r.pcdc.size());
    c.procedimientos = int(r.procedimientos.size());
    c.protocolos = int(r.protocolos.size());
    for (const Protocolo &p : r.protocolos) {
        switch (resultadoProtocolo(p)) {
        case ResultadoItem::Aprobado:
            ++c.protAprobados;
            break;
        case ResultadoItem::Pendiente:
            ++c.protPendientes;
            break;
        case ResultadoItem::Rechazado:
            ++c.protRechazados;
            break;
        case ResultadoItem::Observado:
            ++c.protObservados;
            break;
        }
    }
    c.ncTotal = int(r.noConformidades.size());
    // Any state other than closed counts as open, so both counters add up to ncTotal.
    for (const NoConformidad &n : r.noConformidades)
        (n.estado == EstadoNc::Cerrada ? c.ncCerradas : c.ncAbiertas) += 1;
    return c;
}

IndicadoresCalidad indicadoresCalidad(const RegistroCalidad &r, const QDateTime &ahora)
{
    const ConteosCalidad c = conteosCalidad(r);
    IndicadoresCalidad k;
    // The base is all protocols, pending ones included: 3 approved of 4 gives 75 even if the
    // fourth has no result yet.
    k.indiceAceptacion = porcentaje(c.protAprobados, c.protocolos);
    k.ncCerradasPct = porcentaje(c.ncCerradas, c.ncTotal);
    k.ncAbiertas = c.ncAbiertas;

    qint64 sumaDias = 0;
    for (const NoConformidad &n : r.noConformidades) {
        if (n.estado == EstadoNc::Cerrada)
            continue;
        // A date in the future adds 0 days instead of lowering the sum. An unreadable date adds
        // nothing, but its entry still counts in the average below.
        if (const auto f = comun::leerFecha(n.fecha))
            sumaDias += std::max<qint64>(0, comun::diasEntre(*f, ahora));
    }
    // Mean age in days of the open ones: 10 and 5 days give 7.5 and so 8. The test avoids dividing
    // by zero when none is open.
    k.antiguedadNC
        = c.ncAbiertas > 0 ? int(std::floor(double(sumaDias) / double(c.ncAbiertas) + 0.5)) : 0;

    // A control point counts as fulfilled when its registro field has some text.
    const auto evidenciados = std::ranges::count_if(
        r.pcdc, [](const PuntoControl &p) { return !enBlanco(p.registro); });
    k.cumplimientoPCDC = porcentaje(evidenciados, r.pcdc.size());

    for (const Riesgo &x : r.riesgos) {
        if (x.estado == EstadoRiesgo::Cerrado)
            continue;
        ++k.riesgosAbiertos;
        // From 10 upwards takes in both the high and the critical level of nivelRiesgo, so this
        // count covers the two.
        if (nivelRiesgo(x.probabilidad, x.impacto).valor >= 10)
            ++k.riesgosCriticos;
    }

    const PlanAseguramiento &p = r.pac;
    // Each filled section adds 1. The 9 passed to porcentaje is the number of terms in this sum,
    // and both must change together.
    const int llenos = !enBlanco(p.objetivo) + !enBlanco(p.alcance) + !enBlanco(p.politica)
                       + !enBlanco(p.auditorias) + !p.normas.isEmpty() + !p.responsables.isEmpty()
                       + !p.organigrama.isEmpty() + !p.comunicaciones.isEmpty()
                       + !p.documentos.isEmpty();
    k.pacPct = porcentaje(llenos, 9);

    k.objetivosTotal = int(r.objetivos.size());
    // What counts is the state set on the objective, not its progress from cumplimientoObjetivo.
    k.objetivosCumplidos = int(std::ranges::count_if(r.objetivos, [](const ObjetivoCalidad &o) {
        return o.estado == EstadoObjetivo::Cumplido;
    }));
    k.cumplimientoObjetivos = porcentaje(k.objetivosCumplidos, k.objetivosTotal);
    return k;
}

QList<MesTendencia> tendenciaNC(const RegistroCalidad &r, const QDateTime &ahora, int meses)
{
    QList<MesTendencia> lista;
    if (meses <= 0)
        return lista;
    const QDate hoy = ahora.date();
    // Starting from day 1 keeps addMonths from adjusting the day in shorter months. With 3 months
    // and a date in January 2024, the list runs from November 2023 to January 2024, oldest first.
    const QDate primero = QDate(hoy.year(), hoy.month(), 1).addMonths(-(meses - 1));
    for (int i = 0; i < meses; ++i) {
        const QDate m = primero.addMonths(i);
        lista.append({m.toString(u"yyyy-MM"_s), comun::mesAbreviado(m.month()), 0, 0});
    }
    // Gives the position of a date's month in the list, or -1 if the date is invalid or outside
    // the range. With a first month of November 2023, January 2024 gives 12 + (1 - 11) = 2.
    const auto indice = [&](const QString &texto) -> qsizetype {
        const QDate f = comun::fechaDesdeTexto(texto);
        if (!f.isValid())
            return -1;
        const qsizetype i
            = qsizetype(f.year() - primero.year()) * 12 + (f.month() - primero.month());
        return i >= 0 && i < meses ? i : -1;
    };
    for (const NoConformidad &n : r.noConformidades) {
        if (const qsizetype i = indice(n.fecha); i >= 0)
            ++lista[i].detectadas;
        // The closing is counted in its own month, so one entry can add to two different months. A
        // closing date is ignored unless the state is closed.
        if (n.estado == EstadoNc::Cerrada)
            if (const qsizetype i = indice(n.fechaCierre); i >= 0)
                ++lista[i].cerradas;
    }
    return lista;
}

QString aTexto(Semaforo s)
{
    static constexpr auto kSemaforos = json::textosEnum<Semaforo>(
        {{Semaforo::Ok, "ok"_L1}, {Semaforo::Warn, "warn"_L1}, {Semaforo::Bad, "bad"_L1}},
        Semaforo::Bad);
    return kSemaforos.texto(s);
}

// Limits are inclusive and the better colour is tested first. Normally higher is better: 75 with
// limits 90 and 70 gives Warn. With inverso lower is better, so umbralOk must be the smaller
// limit: 7 with limits 5 and 10 gives Warn.
Semaforo semaforo(double valor, double umbralOk, double umbralWarn, bool inverso)
{
    if (inverso)
        return valor <= umbralOk     ? Semaforo::Ok
               : valor <= umbralWarn ? Semaforo::Warn
                                     : Semaforo::Bad;
    return valor >= umbralOk ? Semaforo::Ok : valor >= umbralWarn ? Semaforo::Warn : Semaforo::Bad;
}

// The result is not capped at 100: 120 against a target of 100 gives 120. A target that is not
// above 0 gives 0, which also avoids dividing by zero.
int cumplimientoObjetivo(const ObjetivoCalidad &o)
{
    if (!(o.meta > 0) || !std::isfinite(o.actual))
        return 0;
    return int(std::floor(o.actual / o.meta * 100.0 + 0.5));
}

} // namespace zarvo::quality
