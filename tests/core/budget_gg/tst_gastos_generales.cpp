// Gastos generales: catálogo incorporado, catálogo del usuario, búsqueda y su efecto en
// los totales (también a través de zarvo-cli calcular).

#include "core/budget/gastos_generales.h"
#include "core/budget/totales.h"
#include "core/comun/almacen_ajustes.h"
#include "tests/comun/prueba_comun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>

#include <limits>
#include <memory>

using namespace zarvo::budget;
using namespace Qt::Literals::StringLiterals;

namespace {

// Covers general expenses from the catalogue to the budget totals. The catalogue tests read the
// built-in list and the user's own entries, which are kept as JSON in a settings store; searching
// combines both. The totals tests turn catalogue entries into project items, apply them to a
// document and recalculate, and the last one repeats the calculation through the command line
// program. Every test gets a new store, so no user entry passes from one to the next. The counts
// and prices expected here are tied to the 48 built-in entries.
GastoGeneral entradaLlamada(const QString &nombre)
{
    for (const GastoGeneral &g : catalogoGastosGenerales())
        if (g.nombre == nombre)
            return g;
    // qFatal() ends the program, so no return is needed after the loop, and a mistyped name stops
    // the whole run instead of giving an empty entry.
    qFatal("entrada no encontrada");
}

} // namespace

class TstGastosGenerales : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void catalogoIncorporado_data();
    void catalogoIncorporado();
    void catalogoCompleto();
    void busqueda_data();
    void busqueda();
    void busquedaLimitadaCuentaTodo();
    void agregarGastoUsuarioNormaliza();
    void usuarioPrimeroEnBusqueda();
    void catalogoUsuarioIlegible_data();
    void catalogoUsuarioIlegible();
    void detalladoSoloReemplazaGg();
    void detalladoConCdCero();
    void ajusteConservaPorcentaje();
    void cliCalcularDetallado();

private:
    // Must outlive m_almacen, which works on a file whose path comes from here. Members are
    // destroyed in reverse order, so declaring it first keeps that true even without cleanup().
    std::unique_ptr<zarvo::pruebas::DatosTemporales> m_datos;
    std::unique_ptr<zarvo::comun::AlmacenAjustes> m_almacen;
};

// Runs before every test and every data row, so the user catalogue starts empty each time. The
// order matters: the path for the store comes from m_datos.
void TstGastosGenerales::init()
{
    m_datos = std::make_unique<zarvo::pruebas::DatosTemporales>();
    m_almacen = std::make_unique<zarvo::comun::AlmacenAjustes>(m_datos->archivo(u"a.ini"_s));
}

// Also runs when a test fails. The store is released before the data its file belongs to.
void TstGastosGenerales::cleanup()
{
    m_almacen.reset();
    m_datos.reset();
}

// Samples entries by position, including both ends and the boundary between types: 36 is the last
// direct one and 37 the first indirect one. Reordering the catalogue makes these rows fail even if
// no figure changes.
void TstGastosGenerales::catalogoIncorporado_data()
{
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("familia");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("unidad");
    QTest::addColumn<double>("precio");

    QTest::newRow("primera") << 0 << u"DIRECTO"_s << u"Beneficios personal de obra"_s
                             << u"Alimentación"_s << u"Mes"_s << 120000.0;
    QTest::newRow("andamios por día")
        << 1 << u"DIRECTO"_s << u"Equipos y herramientas para la obra"_s << u"Andamios"_s
        << u"DIA"_s << 500.0;
    QTest::newRow("póliza C/U") << 13 << u"DIRECTO"_s << u"Boletas, pólizas, costos financieros"_s
                                << u"Costo Poliza de seguro de Accidentes Personales"_s << u"C/U"_s
                                << 15000.0;
    QTest::newRow("jefe de obras") << 20 << u"DIRECTO"_s << u"Directivos de obra"_s
                                   << u"Jefe de Obras"_s << u"Mes"_s << 850000.0;
    QTest::newRow("última directa") << 36 << u"DIRECTO"_s << u"Costo administrativo de obra"_s
                                    << u"Viajes de supervision"_s << u"C/U"_s << 10000.0;
    QTest::newRow("primera indirecta")
        << 37 << u"INDIRECTO"_s << u"Créditos, boletas y pólizas"_s
        << u"Amortizacion vehículos gerencia"_s << u"Mes"_s << 100000.0;
    QTest::newRow("oficina central")
        << 42 << u"INDIRECTO"_s << u"Gastos administrativos Of. central"_s
        << u"Consumo Oficina central (telefonos, agua, luz, etc)"_s << u"Mes"_s << 100000.0;
    QTest::newRow("última") << 47 << u"INDIRECTO"_s << u"Personal administrativo y profesional"_s
                            << u"Sueldos y remuneraciones Staff profesional"_s << u"Mes"_s
                            << 350000.0;
}

void TstGastosGenerales::catalogoIncorporado()
{
    QFETCH(int, indice);
    const GastoGeneral &g = catalogoGastosGenerales().at(indice);
    // QTEST compares with the named column of the current row, so the expected values need no
    // QFETCH.
    QTEST(g.tipo, "tipo");
    QTEST(g.familia, "familia");
    QTEST(g.nombre, "nombre");
    QTEST(g.unidad, "unidad");
    QTEST(g.precio, "precio");
}

void TstGastosGenerales::catalogoCompleto()
{
    const QList<GastoGeneral> &cat = catalogoGastosGenerales();
    QCOMPARE(cat.size(), 48);
    int directos = 0;
    double suma = 0;
    QSet<QString> ids;
    for (const GastoGeneral &g : cat) {
        // The comparison adds 1 or 0, which gives 37 direct entries and leaves 11 indirect ones.
        directos += g.tipo == u"DIRECTO"_s;
        suma += g.precio;
        QCOMPARE(g.id.size(), 8);
        ids.insert(g.id);
        // Built-in entries leave the optional unset; only those added by the user carry it as
        // true.
        QVERIFY(!g.user.has_value());
    }
    QCOMPARE(directos, 37);
    // A set drops duplicates, so 48 here means that no id is repeated.
    QCOMPARE(ids.size(), 48);
    // La suma de precios delata cualquier cifra mal copiada.
    QCOMPARE(suma, 9836500.0);
    QCOMPARE(tamanoCatalogoGastos(m_almacen.get()), 48);
}

void TstGastosGenerales::busqueda_data()
{
    QTest::addColumn<QString>("consulta");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("primero");

    // An empty query, or one with only spaces, returns the whole catalogue instead of nothing.
    QTest::newRow("vacía") << u""_s << 48 << u"Alimentación"_s;
    QTest::newRow("solo espacios") << u"   "_s << 48 << u"Alimentación"_s;
    // Sin tilde encuentra las familias con "pólizas" plegadas.
    QTest::newRow("poliza") << u"poliza"_s << 11 << u"Costo boleta garantía de oferta"_s;
    QTest::newRow("mayúsculas y tilde")
        << u"  PÓLIZA "_s << 11 << u"Costo boleta garantía de oferta"_s;
    QTest::newRow("por nombre") << u"jefe de obras"_s << 1 << u"Jefe de Obras"_s;
    QTest::newRow("por familia") << u"asesorias"_s << 3 << u"Asesorías Financieras"_s;
    // The name of the first result does not contain the query, so this row also depends on matches
    // outside the name.
    QTest::newRow("ñ") << u"señal"_s << 4 << u"Baños Quimicos"_s;
    QTest::newRow("sin coincidencias") << u"grúa torre"_s << 0 << QString();
}

void TstGastosGenerales::busqueda()
{
    QFETCH(QString, consulta);
    QFETCH(int, total);
    QFETCH(QString, primero);
    // The limit of 200 is above the catalogue size, so nothing is cut and the list length must
    // equal the total.
    const BusquedaGastos r = buscarGastosGenerales(consulta, 200, m_almacen.get());
    QCOMPARE(r.total, total);
    QCOMPARE(r.entradas.size(), total);
    // With no results there is no first entry to read.
    if (total > 0)
        QCOMPARE(r.entradas.first().nombre, primero);
}

// The limit shortens the returned list but not the total, so a caller can say that 5 of 48 are
// shown.
void TstGastosGenerales::busquedaLimitadaCuentaTodo()
{
    const BusquedaGastos r = buscarGastosGenerales(QString(), 5, m_almacen.get());
    QCOMPARE(r.entradas.size(), 5);
    QCOMPARE(r.total, 48);
    QCOMPARE(r.entradas.at(4).nombre, u"Bodeguero"_s);
}

void TstGastosGenerales::agregarGastoUsuarioNormaliza()
{
    GastoGeneral e;
    // Leaves type and family without a value to see the defaults, "DIRECTO" and "Varios". Name and
    // unit carry spaces that must be trimmed, and 12345.5 must round to 12346.
    e.tipo.clear();
    e.nombre = u"  Grúa horquilla "_s;
    e.unidad = u" DIA "_s;
    e.precio = 12345.5;
    e.cantidad = 3;
    const GastoGeneral g = agregarGastoUsuario(e, m_almacen.get());
    QCOMPARE(g.id.size(), 8);
    QCOMPARE(g.tipo, u"DIRECTO"_s);
    QCOMPARE(g.familia, u"Varios"_s);
    QCOMPARE(g.nombre, u"Grúa horquilla"_s);
    QCOMPARE(g.unidad, u"DIA"_s);
    QCOMPARE(g.precio, 12346.0);
    QCOMPARE(g.user, std::optional<bool>(true));

    // Lo guardado es una entrada de catálogo: con "user" y sin cantidad.
    const auto guardado = m_almacen->leerJson(u"quelt_gg_user"_s);
    QVERIFY(guardado && guardado->isArray());
    const QJsonObject o = guardado->toArray().at(0).toObject();
    QCOMPARE(o.value("precio"_L1).toDouble(), 12346.0);
    QCOMPARE(o.value("user"_L1).toBool(), true);
    QVERIFY(!o.contains("cantidad"_L1));

    e.nombre = u"Otro"_s;
    e.tipo = u"INDIRECTO"_s;
    e.familia = u"Propios"_s;
    // A price that is not a number is stored as 0, so it cannot spread through later sums.
    e.precio = std::numeric_limits<double>::quiet_NaN();
    const GastoGeneral g2 = agregarGastoUsuario(e, m_almacen.get());
    QCOMPARE(g2.precio, 0.0);
    QCOMPARE(g2.tipo, u"INDIRECTO"_s);
    QCOMPARE(g2.familia, u"Propios"_s);
    const QList<GastoGeneral> usuario = leerGastosUsuario(m_almacen.get());
    QCOMPARE(usuario.size(), 2);
    // The newest entry goes first, so "Otro", added second, is at index 0. Together with the 48
    // built-in ones the catalogue has 50.
    QCOMPARE(usuario.at(0).nombre, u"Otro"_s);
    QCOMPARE(usuario.at(1).nombre, u"Grúa horquilla"_s);
    QCOMPARE(tamanoCatalogoGastos(m_almacen.get()), 50);
}

void TstGastosGenerales::usuarioPrimeroEnBusqueda()
{
    GastoGeneral e;
    e.nombre = u"Arriendo de contenedor"_s;
    e.precio = 90000;
    agregarGastoUsuario(e, m_almacen.get());
    const BusquedaGastos r = buscarGastosGenerales(u"arriendo"_s, 200, m_almacen.get());
    // One entry of the user's and one built-in match; the user's comes first.
    QCOMPARE(r.total, 2);
    QCOMPARE(r.entradas.at(0).nombre, u"Arriendo de contenedor"_s);
    QCOMPARE(r.entradas.at(1).nombre, u"Arriendo de equipos"_s);
    // La familia por defecto también se busca: la entrada propia, "Varios" y "Créditos y
    // compromiso varios corto plazo".
    QCOMPARE(buscarGastosGenerales(u"varios"_s, 200, m_almacen.get()).total, 3);
}

// Three ways of not being a list: broken JSON, an object and a plain string. The last two are
// valid JSON, so parsing without errors is not enough.
void TstGastosGenerales::catalogoUsuarioIlegible_data()
{
    QTest::addColumn<QString>("guardado");
    QTest::newRow("no es JSON") << u"[{roto"_s;
    QTest::newRow("objeto") << u"{\"nombre\":\"x\"}"_s;
    QTest::newRow("texto") << u"\"hola\""_s;
}

void TstGastosGenerales::catalogoUsuarioIlegible()
{
    QFETCH(QString, guardado);
    // Writes the raw text, skipping the function that would produce a valid list.
    m_almacen->escribir(u"quelt_gg_user"_s, guardado);
    QVERIFY(leerGastosUsuario(m_almacen.get()).isEmpty());
    QCOMPARE(buscarGastosGenerales(QString(), 200, m_almacen.get()).total, 48);
    GastoGeneral e;
    e.nombre = u"Nuevo"_s;
    // Adding over unreadable content starts a new list, so exactly one entry is left and the
    // catalogue can be used again.
    agregarGastoUsuario(e, m_almacen.get());
    QCOMPARE(leerGastosUsuario(m_almacen.get()).size(), 1);
}

void TstGastosGenerales::detalladoSoloReemplazaGg()
{
    const Presupuesto base = presupuestoEjemplo();
    const TotalesPresupuesto antes = calcularTotales(base);

    AjusteGastosGenerales ajuste{GgModo::Detallado, base.ggPct, {}};
    const GastoGeneral jefe = entradaLlamada(u"Jefe de Obras"_s);
    // Each conversion gives quantity 1 and an id of its own, so the same catalogue entry can
    // appear twice in a project and each item can be edited separately.
    ajuste.ggItems = {gastoParaProyecto(jefe), gastoParaProyecto(jefe)};
    QCOMPARE(ajuste.ggItems.at(0).cantidad, 1.0);
    QVERIFY(ajuste.ggItems.at(0).id != ajuste.ggItems.at(1).id);
    ajuste.ggItems[1].cantidad = 6;

    const Presupuesto doc = aplicarGastosGenerales(base, ajuste);
    const TotalesPresupuesto t = calcularTotales(doc);
    // 850 000 × 1 + 850 000 × 6 = 5 950 000.
    QCOMPARE(t.gg, 5950000.0);
    QCOMPARE(t.cd, antes.cd);
    QCOMPARE(t.ut, antes.ut); // la utilidad sigue sobre el costo directo
    QCOMPARE(t.neto, t.cd + t.gg + t.ut);
    QCOMPARE(t.iva, t.neto * 0.19);
    // The 15 % passed here has no effect: in detailed mode the amount comes from the items alone.
    QCOMPARE(montoGastosGenerales(GgModo::Detallado, t.cd, 15, doc.ggItems), t.gg);
    QCOMPARE(porcentajeGgMostrado(doc, t), 6.3); // 5 950 000 / 94 725 500
    QCOMPARE(participacionEnCd(t.gg, t.cd), 6.3);
}

// Dividing by a direct cost of 0 would give infinity or NaN, so the percentage is defined as 0 in
// that case, while the amount itself still counts in full.
void TstGastosGenerales::detalladoConCdCero()
{
    Presupuesto doc;
    doc.ggModo = GgModo::Detallado;
    TotalesPresupuesto t = calcularTotales(doc);
    QCOMPARE(t.gg, 0.0);
    QCOMPARE(porcentajeGgMostrado(doc, t), 0.0);

    // Con gastos pero sin costo directo la participación también es 0, no infinita.
    doc.ggItems = {gastoParaProyecto(entradaLlamada(u"Supervisor"_s))};
    t = calcularTotales(doc);
    QCOMPARE(t.gg, 850000.0);
    QCOMPARE(porcentajeGgMostrado(doc, t), 0.0);
    QCOMPARE(participacionEnCd(t.gg, t.cd), 0.0);
}

// Each mode uses only its own data but keeps the other's, so switching back and forth loses
// nothing. With 12.5 % stored, detailed mode gives 350 000 from the single item; back in
// percentage mode the result is 12.5 % of the direct cost and the item is still in the list.
void TstGastosGenerales::ajusteConservaPorcentaje()
{
    Presupuesto doc = presupuestoEjemplo();
    const GastoGeneral item = gastoParaProyecto(entradaLlamada(u"Nochero"_s));
    doc = aplicarGastosGenerales(doc, {GgModo::Detallado, 12.5, {item}});
    QCOMPARE(calcularTotales(doc).gg, 350000.0);

    // El porcentaje y la lista viajan en el documento y vuelven intactos.
    const auto releido = presupuestoDesdeTexto(presupuestoATexto(doc));
    // Stops the test here if the text could not be read back, before the optional is dereferenced
    // below.
    QVERIFY(releido);
    QCOMPARE(releido->ggPct, 12.5);
    QCOMPARE(releido->ggItems, doc.ggItems);

    doc = aplicarGastosGenerales(*releido, {GgModo::Porcentaje, releido->ggPct, releido->ggItems});
    const TotalesPresupuesto t = calcularTotales(doc);
    QCOMPARE(t.gg, t.cd * 0.125);
    QCOMPARE(doc.ggItems.size(), 1);
}

// Calculates the same document in a separate process, from the saved file to the printed JSON. It
// needs the zarvo-cli executable to be built beforehand.
void TstGastosGenerales::cliCalcularDetallado()
{
    Presupuesto doc = presupuestoEjemplo();
    doc.ggModo = GgModo::Detallado;
    GastoGeneral a = gastoParaProyecto(entradaLlamada(u"Profesional residente"_s));
    a.cantidad = 4;
    GastoGeneral b = gastoParaProyecto(entradaLlamada(u"Letrero de obras"_s));
    // A fractional quantity checks that items are not limited to whole units.
    b.cantidad = 0.5;
    doc.ggItems = {a, b};
    const QString ruta = m_datos->archivo(u"detallado.json"_s);
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(presupuestoATexto(doc));
    // Closing writes out what is still buffered; otherwise the other process could read an
    // incomplete file.
    f.close();

    QProcess p;
    p.start(zarvo::pruebas::rutaEjecutable(u"cli/zarvo-cli"_s), {u"calcular"_s, ruta});
    // Blocks without an event loop, which this program does not run. It returns false if the
    // process did not start or takes longer than 30 seconds, so the exit code is only read from a
    // finished run.
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), 0);
    const QJsonObject totales = QJsonDocument::fromJson(p.readAllStandardOutput())
                                    .object()
                                    .value("totales"_L1)
                                    .toObject();
    QCOMPARE(totales.value("gg"_L1).toDouble(), 4097500.0);
    // 20 % of the direct cost of 94 725 500. It does not grow with the general expenses, so the
    // net amount is the plain sum of the three: 117 768 100.
    QCOMPARE(totales.value("ut"_L1).toDouble(), 18945100.0);
    QCOMPARE(totales.value("neto"_L1).toDouble(), 94725500.0 + 4097500.0 + 18945100.0);
}

// Creates no application object, so tests added here cannot depend on one or on a running event
// loop.
QTEST_APPLESS_MAIN(TstGastosGenerales)
#include "tst_gastos_generales.moc"
