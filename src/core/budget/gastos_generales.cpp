/*
 * Offers typical overhead costs to pick from, joining a fixed table built into the program with
 * the list the user keeps in the settings store. Searches go through the user's entries first and
 * then the built-in ones, and the user's list is read from the store again on each call, while the
 * built-in list is built once. Adding an entry rewrites the whole stored list with the new one in
 * front. A chosen entry becomes a project item through gastoParaProyecto, and the remaining
 * functions apply the dialog's result to a budget and work out the amount and its share of direct
 * cost. A null store pointer means the application's shared settings.
 */
#include "core/budget/gastos_generales.h"

#include "core/apu/catalogos.h"
#include "core/budget/totales.h"
#include "core/comun/almacen_ajustes.h"
#include "core/comun/formato.h"
#include "core/comun/ids.h"

#include <QJsonArray>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::budget {

namespace {

// One row of the built-in table, holding plain pointers to literals so that the whole table can be
// a compile-time constant; catalogoGastosGenerales turns the rows into GastoGeneral.
struct EntradaIncorporada
{
    bool directo;
    const char16_t *familia;
    const char16_t *nombre;
    const char16_t *unidad;
    double precio;
};

// Family names are shared constants so that rows of one family carry exactly the same text.
constexpr char16_t kBeneficios[] = u"Beneficios personal de obra";
constexpr char16_t kEquipos[] = u"Equipos y herramientas para la obra";
constexpr char16_t kLetreros[] = u"Equipamiento, letreros y señaletica";
constexpr char16_t kPersonal[] = u"Personal desempeño general de obra";
constexpr char16_t kAdministrativo[] = u"Costo administrativo de obra";
constexpr char16_t kBoletas[] = u"Boletas, pólizas, costos financieros";
constexpr char16_t kEnsayes[] = u"Ensayes, transportes y otros gastos";
constexpr char16_t kDirectivos[] = u"Directivos de obra";
constexpr char16_t kMateriales[] = u"Materiales y equipos de uso común en obra";
constexpr char16_t kCreditos[] = u"Créditos, boletas y pólizas";
constexpr char16_t kOficina[] = u"Gastos administrativos Of. central";
constexpr char16_t kAsesorias[] = u"Asesorias legales, tributarias, financieras, etc.";
constexpr char16_t kStaff[] = u"Personal administrativo y profesional";

// Row order matters: ids are numbered by position, so inserting, removing or moving a row changes
// the id of the rows after it. New rows keep existing ids only at the end.
constexpr EntradaIncorporada kCatalogo[] = {
    {true, kBeneficios, u"Alimentación", u"Mes", 120000},
    {true, kEquipos, u"Andamios", u"DIA", 500},
    {true, kEquipos, u"Arriendo de equipos", u"GL", 50000},
    {true, kLetreros, u"Baños Quimicos", u"Mes", 58000},
    {true, kPersonal, u"Bodeguero", u"Mes", 430000},
    {true, kBeneficios, u"Buses de acercamiento", u"Mes", 800000},
    {true, kPersonal, u"Carpintero volante", u"Mes", 450000},
    {true, kAdministrativo, u"Consumo oficina obras", u"Mes", 30000},
    {true, kBoletas, u"Costo boleta garantía de oferta", u"GL", 85000},
    {true, kBoletas, u"Costo boleta garantía por anticipo", u"GL", 85000},
    {true, kBoletas, u"Costo boleta garantía por correcta ejecución de obra", u"GL", 185000},
    {true, kBoletas, u"Costo boleta garantía por el contrato", u"GL", 125000},
    {true, kBoletas, u"Costo financiero", u"GL", 100000},
    {true, kBoletas, u"Costo Poliza de seguro de Accidentes Personales", u"C/U", 15000},
    {true, kBoletas, u"Costo poliza de seguros de Responsabilidad Civil", u"C/U", 225000},
    {true, kEquipos, u"Elementos de seguridad", u"Mes", 30000},
    {true, kEnsayes, u"Ensaye de materiales", u"GL", 100000},
    {true, kDirectivos, u"Experto en prevencion de riesgos", u"Mes", 280000},
    {true, kEquipos, u"Herramientas menores", u"GL", 50000},
    {true, kLetreros, u"Instalacion de faenas", u"GL", 150000},
    {true, kDirectivos, u"Jefe de Obras", u"Mes", 850000},
    {true, kPersonal, u"Jornalero volante", u"Mes", 300000},
    {true, kLetreros, u"Letrero de obras", u"C/U", 195000},
    {true, kPersonal, u"Nochero", u"Mes", 350000},
    {true, kBeneficios, u"Pension supervisor", u"Mes", 75000},
    {true, kBeneficios, u"Pensión trabajadores", u"Mes", 180000},
    {true, kDirectivos, u"Profesional administrador", u"Mes", 1200000},
    {true, kDirectivos, u"Profesional residente", u"Mes", 1000000},
    {true, kBoletas, u"Seguros", u"C/U", 150000},
    {true, kLetreros, u"Señalética de obra", u"GL", 25000},
    {true, kDirectivos, u"Supervisor", u"Mes", 850000},
    {true, kMateriales, u"Tablones", u"C/U", 3500},
    {true, kMateriales, u"Tambores", u"C/U", 4500},
    {true, kBeneficios, u"Test de salud", u"C/U", 10000},
    {true, kEnsayes, u"Transporte", u"C/U", 15000},
    {true, kEnsayes, u"Varios", u"GL", 50000},
    {true, kAdministrativo, u"Viajes de supervision", u"C/U", 10000},
    {false, kCreditos, u"Amortizacion vehículos gerencia", u"Mes", 100000},
    {false, kOficina, u"Articulos de escritorio", u"Mes", 40000},
    {false, kAsesorias, u"Asesorías Financieras", u"Mes", 50000},
    {false, kAsesorias, u"Asesorías legales y juridícas", u"Mes", 100000},
    {false, kAsesorias, u"Asesorías tributarias y contables", u"Mes", 80000},
    {false, kOficina, u"Consumo Oficina central (telefonos, agua, luz, etc)", u"Mes", 100000},
    {false, kCreditos, u"Créditos y compromiso varios corto plazo", u"Mes", 100000},
    {false, kOficina, u"Mantención de instalaciones", u"Mes", 80000},
    {false, kCreditos, u"Obligaciones largo plazo", u"Mes", 100000},
    {false, kStaff, u"Sueldos y remuneraciones administración", u"Mes", 100000},
    {false, kStaff, u"Sueldos y remuneraciones Staff profesional", u"Mes", 350000},
};

comun::AlmacenAjustes &almacenDe(comun::AlmacenAjustes *almacen)
{
    // The shared settings are looked up only when no store was passed, which lets a caller work on
    // a store of its own.
    return almacen ? *almacen : comun::ajustes();
}

// Las entradas del catálogo no llevan cantidad.
QJsonObject entradaAJson(const GastoGeneral &g)
{
    QJsonObject o = g.aJson();
    o.remove("cantidad"_L1);
    return o;
}

} // namespace

const QList<GastoGeneral> &catalogoGastosGenerales()
{
    static const QList<GastoGeneral> catalogo = [] {
        QList<GastoGeneral> lista;
        lista.reserve(std::size(kCatalogo));
        // The counter is raised before use and padded to two digits, so ids run from ggbase01 to
        // ggbase48. The fixed length of 8 characters holds up to 99 rows.
        int n = 0;
        for (const EntradaIncorporada &e : kCatalogo) {
            GastoGeneral g;
            // Ids fijos de 8 caracteres: la misma entrada se reconoce entre sesiones.
            g.id = u"ggbase%1"_s.arg(++n, 2, 10, QChar(u'0'));
            g.tipo = e.directo ? u"DIRECTO"_s : u"INDIRECTO"_s;
            g.familia = QString::fromUtf16(e.familia);
            g.nombre = QString::fromUtf16(e.nombre);
            g.unidad = QString::fromUtf16(e.unidad);
            g.precio = e.precio;
            lista.append(g);
        }
        return lista;
    }();
    return catalogo;
}

QList<GastoGeneral> leerGastosUsuario(comun::AlmacenAjustes *almacen)
{
    QList<GastoGeneral> lista;
    const auto valor = almacenDe(almacen).leerJson(QString(kClaveGastosUsuario));
    // A missing key and a value that isn't an array both count as no entries.
    if (!valor || !valor->isArray())
        return lista;
    // Elements that aren't objects are skipped, so one odd element doesn't hide the rest of the
    // list.
    for (const QJsonValue &v : valor->toArray())
        if (v.isObject())
            lista.append(GastoGeneral::desdeJson(v.toObject()));
    return lista;
}

qsizetype tamanoCatalogoGastos(comun::AlmacenAjustes *almacen)
{
    return catalogoGastosGenerales().size() + leerGastosUsuario(almacen).size();
}

BusquedaGastos buscarGastosGenerales(const QString &consulta, qsizetype maximo,
                                     comun::AlmacenAjustes *almacen)
{
    // The query is folded once here, with the same rule applied to names and families below, so
    // "senaletica" finds "Señalética de obra".
    const QString q = apu::normalizarTexto(consulta.trimmed());
    BusquedaGastos r;
    auto revisar = [&](const GastoGeneral &g) {
        if (!q.isEmpty() && !apu::normalizarTexto(g.nombre).contains(q)
            && !apu::normalizarTexto(g.familia).contains(q))
            return;
        // Counted before the limit is checked, so the total keeps growing once the list is full.
        // An empty query with maximo 10 and no user entries returns 10 entries and a total of 48.
        ++r.total;
        if (r.entradas.size() < maximo)
            r.entradas.append(g);
    };
    // User entries go first, so they take the available places before the built-in ones when the
    // limit is low.
    for (const GastoGeneral &g : leerGastosUsuario(almacen))
        revisar(g);
    for (const GastoGeneral &g : catalogoGastosGenerales())
        revisar(g);
    return r;
}

GastoGeneral agregarGastoUsuario(const GastoGeneral &entrada, comun::AlmacenAjustes *almacen)
{
    // Built from a blank item and not copied from entrada, so its id, quantity and extra keys
    // don't carry over.
    GastoGeneral g;
    g.id = comun::generarId();
    // Trimming only decides whether the type is blank; a type with text is kept as given. The
    // family below works the same way, with "Varios" as its default.
    g.tipo = entrada.tipo.trimmed().isEmpty() ? u"DIRECTO"_s : entrada.tipo;
    g.familia = entrada.familia.trimmed().isEmpty() ? u"Varios"_s : entrada.familia;
    g.nombre = entrada.nombre.trimmed();
    g.unidad = entrada.unidad.trimmed();
    // The finite check keeps NaN and infinities out of the stored JSON; they become 0.
    g.precio = std::isfinite(entrada.precio) ? comun::redondearDecimales(entrada.precio, 0) : 0;
    g.user = true;

    // The new entry opens the array and the earlier ones follow in their order, which keeps the
    // newest first. The stored list must be read before the write below, because that write
    // replaces it whole.
    QJsonArray lista{entradaAJson(g)};
    for (const GastoGeneral &previo : leerGastosUsuario(almacen))
        lista.append(entradaAJson(previo));
    almacenDe(almacen).escribirJson(QString(kClaveGastosUsuario), lista);
    return g;
}

GastoGeneral gastoParaProyecto(const GastoGeneral &entrada)
{
    GastoGeneral g = entrada;
    // A fresh id lets the same catalogue entry be added to a project more than once without two
    // items sharing an id.
    g.id = comun::generarId();
    g.cantidad = 1;
    // The mark of a user entry and any extra keys belong to the catalogue, so the project item
    // drops them.
    g.user.reset();
    g.extra = {};
    return g;
}

Presupuesto aplicarGastosGenerales(Presupuesto doc, const AjusteGastosGenerales &ajuste)
{
    // doc is the function's own copy: the caller's budget stays as it was, and fields other than
    // these three pass through unchanged.
    doc.ggModo = ajuste.ggModo;
    doc.ggPct = ajuste.ggPct;
    doc.ggItems = ajuste.ggItems;
    return doc;
}

double montoGastosGenerales(GgModo modo, double cd, double pct, const QList<GastoGeneral> &items)
{
    // The detailed mode ignores cd and pct, and otherwise the list is ignored. With cd 2000000 and
    // pct 12 the percentage gives 240000. That product isn't rounded here.
    return modo == GgModo::Detallado ? sumaGastosDetallados(items) : cd * pct / 100;
}

double participacionEnCd(double monto, double cd)
{
    // The zero check avoids a division by zero. An amount of 100000 over a cd of 3000000 is 3.333
    // percent, returned as 3.3.
    return cd == 0 ? 0 : comun::redondearDecimales(monto / cd * 100, 1);
}

} // namespace zarvo::budget
