/*
 * Turns measured elements into a quantity with losses and a list of materials. calcularCubicacion
 * scales the elements to metres, adds up what parcialElemento gives for each, applies the loss
 * percentage and passes the total to derivados, which multiplies it by the constants in the
 * tables. Non-finite results become 0 along the way. The measurements are stored as JSON inside
 * the budget document, so cubicacionesDe returns copies and a change reaches the document only
 * through fijarCubicaciones.
 */
#include "core/quantities/cubicacion.h"

#include "core/budget/presupuesto.h"
#include "core/comun/ids.h"

#include <QJsonArray>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::quantities {

namespace {

struct DatosTipo
{
    TipoCubicacion tipo;
    QLatin1StringView clave;
    const char *nombre; // UTF-8
    const char *unidad; // UTF-8
};

constexpr DatosTipo kTipos[] = {
    {TipoCubicacion::Hormigon, "hormigon"_L1, "Hormigón", "m³"},
    {TipoCubicacion::Enfierradura, "enfierradura"_L1, "Enfierradura", "kg"},
    {TipoCubicacion::Albanileria, "albanileria"_L1, "Albañilería", "m²"},
    {TipoCubicacion::Pintura, "pintura"_L1, "Pintura", "m²"},
    {TipoCubicacion::Instalacion, "instalacion"_L1, "Instalaciones", "ml"},
    {TipoCubicacion::Generica, "generica"_L1, "Genérica", "un"},
};

// The fallback is the generic row, taken by position: moving or inserting rows in kTipos must keep
// it at index 5.
const DatosTipo &datos(TipoCubicacion t)
{
    for (const DatosTipo &d : kTipos)
        if (d.tipo == t)
            return d;
    return kTipos[5];
}

// Dosificación por m³ de hormigón; un grado desconocido usa H-25.
struct Dosificacion
{
    QLatin1StringView grado;
    double cemento, arena, grava, agua;
};
constexpr Dosificacion kDosificaciones[] = {
    {"H-5"_L1, 5, 0.55, 0.85, 175},  {"H-10"_L1, 6, 0.52, 0.88, 178},
    {"H-15"_L1, 6.5, 0.5, 0.9, 180}, {"H-20"_L1, 7, 0.5, 0.9, 180},
    {"H-25"_L1, 7.5, 0.5, 0.9, 185}, {"H-30"_L1, 8, 0.48, 0.92, 188},
};

// Unidades de albañilería por m² de muro; una unidad desconocida usa el ladrillo fiscal.
struct UnidadMuro
{
    QLatin1StringView clave;
    const char *nombre; // UTF-8
    double porM2, morteroM3;
};
constexpr UnidadMuro kUnidadesMuro[] = {
    {"fiscal"_L1, "Ladrillo fiscal", 60, 0.025},
    {"princesa"_L1, "Ladrillo princesa", 70, 0.02},
    {"bloque"_L1, "Bloque 14×19×39", 12.5, 0.012},
};

struct Barra
{
    double diametro, kgPorMetro;
};
constexpr Barra kBarras[] = {{6, 0.222}, {8, 0.395},  {10, 0.617}, {12, 0.888}, {16, 1.578},
                             {18, 2},    {22, 2.984}, {25, 3.853}, {28, 4.834}, {32, 6.313}};

// Number of repetitions. A count of 0 or a non-finite one becomes 1, so a row without a count is
// still measured once; a negative count passes through unchanged.
double n(const ElementoCubicacion &e)
{
    return e.N == 0 || !std::isfinite(e.N) ? 1 : e.N;
}

// Un resultado no finito (entradas desmesuradas) cuenta como 0: el JSON no lo guarda.
double finito(double x)
{
    return std::isfinite(x) ? x : 0;
}

// Only a JSON number is accepted; text, null or a missing key all give siFalta.
double parametro(const Cubicacion &c, QLatin1StringView clave, double siFalta)
{
    const QJsonValue v = c.params.value(clave);
    return v.isDouble() ? v.toDouble() : siFalta;
}

// total already includes the loss, and elementos must already be in metres. Example: 10.3 m³ of
// H-25 with 80 kg of steel per m³ give 77.25 sacks of cement and 824 kg of steel.
QList<MaterialDerivado> derivados(const Cubicacion &c, double total,
                                  const QList<ElementoCubicacion> &elementos)
{
    auto m = [](const char *nombre, const char *unidad, double cantidad) {
        return MaterialDerivado{QString::fromUtf8(nombre), QString::fromUtf8(unidad),
                                finito(cantidad)};
    };
    switch (c.tipoCalculo()) {
    case TipoCubicacion::Hormigon: {
        const QString grado = c.params.value("grado"_L1).toString();
        // Starts at H-25 (index 4), which stays if no grade matches, so the order of the table
        // matters here.
        Dosificacion d = kDosificaciones[4];
        for (const Dosificacion &x : kDosificaciones)
            if (grado == x.grado)
                d = x;
        double moldaje = 0; // dos caras, en metros, sin pérdida
        // Formwork comes from the elements, not from the total: a wall 4 m long and 3 m high,
        // counted once, needs 2 × 4 × 3 = 24 m².
        for (const ElementoCubicacion &e : elementos)
            moldaje += 2 * e.L * e.H * n(e);
        return {m("Cemento", "saco", total * d.cemento),
                m("Arena", "m³", total * d.arena),
                m("Grava", "m³", total * d.grava),
                m("Agua", "L", total * d.agua),
                m("Moldaje", "m²", moldaje),
                m("Enfierradura", "kg", total * parametro(c, "kgAceroM3"_L1, 0))};
    }
    case TipoCubicacion::Enfierradura:
        return {m("Acero", "kg", total)};
    case TipoCubicacion::Albanileria: {
        const QString tipo = c.params.value("tipo"_L1).toString();
        UnidadMuro u = kUnidadesMuro[0];
        for (const UnidadMuro &x : kUnidadesMuro)
            if (tipo == x.clave)
                u = x;
        // For 10 m² of the "fiscal" unit this gives 600 pieces and 0.25 m³ of mortar.
        return {m(u.nombre, "un", total * u.porM2), m("Mortero", "m³", total * u.morteroM3)};
    }
    case TipoCubicacion::Pintura: {
        double manos = parametro(c, "manos"_L1, 0);
        double rendimiento = parametro(c, "rendimiento"_L1, 0);
        // A missing or zero value becomes 1, which also avoids dividing by zero. Example: 120 m²
        // with 2 coats and 12 m²/L need 120 × 2 / 12 = 20 L.
        manos = manos == 0 ? 1 : manos;
        rendimiento = rendimiento == 0 ? 1 : rendimiento;
        return {m("Pintura", "L", total * manos / rendimiento)};
    }
    case TipoCubicacion::Instalacion:
        return {m("Fittings", "un", total * parametro(c, "fittingPorMl"_L1, 0))};
    case TipoCubicacion::Generica:
        break;
    }
    return {};
}

} // namespace

QString claveTipo(TipoCubicacion t)
{
    return QString(datos(t).clave);
}

// The comparison is exact, so a key that differs only in case also ends up as generic.
TipoCubicacion tipoDesdeClave(const QString &clave)
{
    for (const DatosTipo &d : kTipos)
        if (clave == d.clave)
            return d.tipo;
    return TipoCubicacion::Generica;
}

QString nombreTipo(TipoCubicacion t)
{
    return QString::fromUtf8(datos(t).nombre);
}

QString unidadTipo(TipoCubicacion t)
{
    return QString::fromUtf8(datos(t).unidad);
}

ElementoCubicacion crearElementoCubicacion()
{
    ElementoCubicacion e;
    e.id = comun::generarId();
    return e;
}

// Starts with one blank element and no linked partida. The default params use the same keys that
// derivados and parcialElemento read, and the loss is 5 % for reinforcement and 3 % for the rest.
Cubicacion crearCubicacion(TipoCubicacion tipo)
{
    Cubicacion c;
    c.id = comun::generarId();
    c.tipo = claveTipo(tipo);
    c.nombre = u"Cubicación "_s + nombreTipo(tipo);
    c.elementos = {crearElementoCubicacion()};
    c.perdidaPct = tipo == TipoCubicacion::Enfierradura ? 5 : 3;
    switch (tipo) {
    case TipoCubicacion::Hormigon:
        c.params = {{"grado"_L1, u"H-25"_s}, {"kgAceroM3"_L1, 80}};
        break;
    case TipoCubicacion::Albanileria:
        c.params = {{"tipo"_L1, u"fiscal"_s}};
        break;
    case TipoCubicacion::Pintura:
        c.params = {{"manos"_L1, 2}, {"rendimiento"_L1, 12}};
        break;
    case TipoCubicacion::Instalacion:
        c.params = {{"fittingPorMl"_L1, 0.3}};
        break;
    case TipoCubicacion::Generica:
        c.params = {{"formula"_L1, u"LxAxHxN"_s}, {"unidad"_L1, u"un"_s}};
        break;
    case TipoCubicacion::Enfierradura:
        break;
    }
    c.unidad = unidadTipo(tipo);
    c.unidadEntrada = u"m"_s;
    return c;
}

// Outside the generic type the unit follows from the type, and the stored c.unidad is not
// consulted.
QString unidadCubicacion(const Cubicacion &c)
{
    if (c.tipoCalculo() != TipoCubicacion::Generica)
        return unidadTipo(c.tipoCalculo());
    const QString u = c.params.value("unidad"_L1).toString();
    return u.isEmpty() ? u"un"_s : u;
}

// Any unit other than cm or mm, including an unknown text, counts as metres.
double factorUnidadEntrada(const Cubicacion &c)
{
    if (c.unidadEntrada == "cm"_L1)
        return 0.01;
    if (c.unidadEntrada == "mm"_L1)
        return 0.001;
    return 1;
}

ElementoCubicacion escalarElemento(const ElementoCubicacion &e, double factor)
{
    if (factor == 1)
        return e;
    ElementoCubicacion r = e;
    r.L *= factor;
    r.A *= factor;
    r.H *= factor;
    // The opening is an area, so the factor applies twice: 20000 cm² × 0.01 × 0.01 = 2 m². N and
    // the diameter are left alone, as one is a count and the other is always in mm.
    r.vano *= factor * factor;
    return r;
}

double masaBarra(double diametroMm)
{
    // Exact comparison of doubles works because the table holds whole numbers; there is no
    // interpolation, so 12.5 gives 0.
    for (const Barra &b : kBarras)
        if (b.diametro == diametroMm)
            return b.kgPorMetro;
    return 0;
}

double parcialElemento(const Cubicacion &c, const ElementoCubicacion &e)
{
    switch (c.tipoCalculo()) {
    case TipoCubicacion::Hormigon:
        return e.L * e.A * e.H * n(e);
    case TipoCubicacion::Enfierradura:
        // Six metres, 10 bars of 12 mm: 6 × 10 × 0.888 = 53.28 kg. An absent diameter gives 0.
        return e.L * n(e) * (e.diametro ? masaBarra(*e.diametro) : 0);
    case TipoCubicacion::Albanileria:
    case TipoCubicacion::Pintura:
        // The opening is subtracted from each repetition, before multiplying: 5 × 2.5 m with 2 m²
        // of openings, three times, is 10.5 × 3 = 31.5 m². Openings larger than the wall leave 0,
        // not a negative area.
        return std::max(0.0, e.L * e.H - e.vano) * n(e);
    case TipoCubicacion::Instalacion:
        return e.L * n(e);
    case TipoCubicacion::Generica:
        break;
    }
    // An absent or unknown formula falls through to the full product at the end.
    const QString formula = c.params.value("formula"_L1).toString();
    if (formula == "LxAxN"_L1)
        return e.L * e.A * n(e);
    if (formula == "LxN"_L1)
        return e.L * n(e);
    if (formula == "N"_L1)
        return n(e);
    return e.L * e.A * e.H * n(e);
}

ResultadoCubicacion calcularCubicacion(const Cubicacion &c)
{
    // En metros (lo común) se calcula sobre los elementos guardados, sin copiarlos.
    const double f = factorUnidadEntrada(c);
    QList<ElementoCubicacion> escalados;
    if (f != 1) {
        escalados.reserve(c.elementos.size());
        for (const ElementoCubicacion &e : c.elementos)
            escalados.append(escalarElemento(e, f));
    }
    const QList<ElementoCubicacion> &elementos = f == 1 ? c.elementos : escalados;
    ResultadoCubicacion r;
    for (const ElementoCubicacion &e : std::as_const(elementos)) {
        const double p = parcialElemento(c, e);
        // A negative or non-finite partial adds nothing, so one bad row does not spoil or reduce
        // the sum of the others.
        r.subtotal += std::isfinite(p) && p > 0 ? p : 0;
    }
    r.subtotal = finito(r.subtotal);
    // The loss is added on top of the subtotal: 200 with 3 % gives 206. A non-finite percentage
    // counts as 0.
    r.total = finito(r.subtotal * (1 + (std::isfinite(c.perdidaPct) ? c.perdidaPct : 0) / 100));
    r.derivados = derivados(c, r.total, elementos);
    return r;
}

double cantidadEnviada(double total)
{
    if (!std::isfinite(total))
        return 0;
    // El margen absorbe la representación binaria: 12,345 se guarda como 12,34499…
    const double r = std::floor(total * 100 + 0.5 + 1e-9) / 100;
    // A finite but huge total can still overflow when multiplied by 100.
    return std::isfinite(r) ? r : 0;
}

// Compares against the rounded quantity that would be sent, not the raw total, so decimals lost in
// rounding do not count as a difference. A link to a missing line gives false.
bool difiereDePartida(const Cubicacion &c, const budget::Presupuesto &doc)
{
    if (!c.partidaId)
        return false;
    // Como los envíos: el vínculo solo se resuelve a una línea de partida.
    for (const budget::LineaPresupuesto &l : doc.lineas)
        if (l.id == *c.partidaId)
            return l.esPartida()
                   && std::abs(l.cantidad - cantidadEnviada(calcularCubicacion(c).total)) > 0.005;
    return false;
}

QList<Cubicacion> cubicacionesDe(const budget::Presupuesto &doc)
{
    QList<Cubicacion> r;
    if (!doc.cubicaciones)
        return r;
    r.reserve(doc.cubicaciones->size());
    for (const QJsonValue &v : *doc.cubicaciones)
        if (v.isObject())
            r.append(Cubicacion::desdeJson(v.toObject()));
    return r;
}

// Replaces the whole array, so the caller must pass the complete list. An empty list stores an
// empty array; it does not remove the key.
void fijarCubicaciones(budget::Presupuesto &doc, const QList<Cubicacion> &cubicaciones)
{
    QJsonArray a;
    for (const Cubicacion &c : cubicaciones)
        a.append(c.aJson());
    doc.cubicaciones = a; // la clave se crea con el primer cambio
}

} // namespace zarvo::quantities
