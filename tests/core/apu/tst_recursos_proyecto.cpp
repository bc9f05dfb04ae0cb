// Recursos del proyecto, unificación de precios e insumos consolidados: los casos que
// distinguen las dos claves de agrupación (plegada sin recortar / minúsculas recortada).

#include "core/budget/recursos_proyecto.h"
#include "tests/comun/analisis_prueba.h"

#include <QTest>

using namespace zarvo::apu;
using namespace zarvo::budget;
using namespace Qt::Literals::StringLiterals;
using zarvo::pruebas::itemApu;
using zarvo::pruebas::partidaConApu;

namespace {

// Wraps the given lines in a budget whose other fields stay at their defaults, so results depend
// on the lines alone.
Presupuesto documento(QList<LineaPresupuesto> lineas)
{
    Presupuesto d;
    d.lineas = std::move(lineas);
    return d;
}

} // namespace

// Covers three operations over the analyses of a budget: recursosDelProyecto lists the distinct
// resources, unificarPrecio writes one price into the matching rows, and consolidarInsumos adds up
// quantities and costs. The tests share no state; each builds its own document in memory.
class TstRecursosProyecto : public QObject
{
    Q_OBJECT

private slots:
    void cementoConDosPrecios();
    void clavesDistintasConEspacioFinal();
    void mismoRecursoDosVecesEnUnAnalisis();
    void ordenYFilasOmitidas();
    void unificarSoloTocaLoQueCoincide();
    void consolidado_data();
    void consolidado();
    void consolidadoPliegaSoloMayusculas();
};

void TstRecursosProyecto::cementoConDosPrecios()
{
    Presupuesto doc = documento({
        partidaConApu(
            u"a"_s, 1,
            {itemApu(u"Arena"_s, u"m3"_s, 1, 9000), itemApu(u"Cemento"_s, u"saco"_s, 2, 5200)}),
        partidaConApu(u"b"_s, 1, {itemApu(u"cemento"_s, u"Saco"_s, 1, 5400)}),
        partidaConApu(u"c"_s, 1, {itemApu(u"Cemento"_s, u"saco"_s, 3, 5400)}),
    });
    // Una partida sin análisis no cuenta, aunque tenga precio.
    LineaPresupuesto suelta;
    suelta.id = u"d"_s;
    suelta.precioUnitario = 777;
    doc.lineas.append(suelta);

    // The list is a separate value, so c below remains valid and keeps its old minimum while
    // unificarPrecio changes the document.
    const auto lista = recursosDelProyecto(doc);
    QCOMPARE(lista.size(), 2);
    const RecursoDelProyecto &c = lista.first(); // el que difiere va antes que "Arena"
    // Name and unit are shown as first written in the document, not in their folded form.
    QCOMPARE(c.nombre, u"Cemento"_s);
    QCOMPARE(c.unidad, u"saco"_s);
    QCOMPARE(c.usos, 3);
    QCOMPARE(c.apus, 3);
    QCOMPARE(c.min, 5200.0);
    QCOMPARE(c.max, 5400.0);
    QVERIFY(c.difiere);
    QVERIFY(!lista.at(1).difiere);
    QCOMPARE(contarConDiferencias(lista), 1);

    // "Todos al mínimo": las tres filas a 5200 y los precios de las tres partidas recalculados.
    QCOMPARE(unificarPrecio(doc, c.nombre, c.unidad, c.min), 3);
    QCOMPARE(doc.lineas.at(0).apu->materiales.at(1).precioUnitario, 5200.0);
    QCOMPARE(doc.lineas.at(1).apu->materiales.at(0).precioUnitario, 5200.0);
    QCOMPARE(doc.lineas.at(2).apu->materiales.at(0).precioUnitario, 5200.0);
    // The item price is rebuilt from its analysis: 1 × 9000 + 2 × 5200 = 19400. The sand row takes
    // part in the sum but keeps its price.
    QCOMPARE(doc.lineas.at(0).precioUnitario, 9000.0 + 2 * 5200);
    QCOMPARE(doc.lineas.at(1).precioUnitario, 5200.0);
    QCOMPARE(doc.lineas.at(2).precioUnitario, 3 * 5200.0);
    // With no analysis there is nothing to recalculate from, so the typed price stays.
    QCOMPARE(doc.lineas.at(3).precioUnitario, 777.0);
    QCOMPARE(contarConDiferencias(recursosDelProyecto(doc)), 0);
}

void TstRecursosProyecto::clavesDistintasConEspacioFinal()
{
    const Presupuesto doc = documento({
        partidaConApu(u"a"_s, 2,
                      {itemApu(u"Yeso"_s, u"kg"_s, 1, 100), itemApu(u"Yeso "_s, u"kg"_s, 3, 100)}),
    });
    // La lista del proyecto no recorta: dos entradas.
    QCOMPARE(recursosDelProyecto(doc).size(), 2);
    // Los insumos consolidados recortan la descripción: una entrada con todo sumado.
    const ResumenInsumos r = consolidarInsumos(doc);
    QCOMPARE(r.materiales.size(), 1);
    QCOMPARE(r.materiales.first().descripcion, u"Yeso"_s);
    // Row quantities are multiplied by the quantity of the item: (1 + 3) × 2 = 8, and 8 × 100
    // gives the cost of 800.
    QCOMPARE(r.materiales.first().cantidad, 8.0);
    QCOMPARE(r.materiales.first().costo, 800.0);
}

void TstRecursosProyecto::mismoRecursoDosVecesEnUnAnalisis()
{
    const Presupuesto doc = documento({
        partidaConApu(u"a"_s, 1, {itemApu(u"Clavos"_s, u"kg"_s, 1, 1500)}, {}),
    });
    Presupuesto d = doc;
    // Placed in another section of the same analysis and in capitals: grouping works across
    // sections and ignores case.
    d.lineas[0].apu->varios.append(itemApu(u"CLAVOS"_s, u"KG"_s, 1, 1700));
    const auto lista = recursosDelProyecto(d);
    QCOMPARE(lista.size(), 1);
    // Uses count rows and apus counts distinct analyses, so two rows in one analysis give 2 and 1.
    // Two prices within that single analysis already count as a difference.
    QCOMPARE(lista.first().usos, 2);
    QCOMPARE(lista.first().apus, 1);
    QVERIFY(lista.first().difiere);
}

void TstRecursosProyecto::ordenYFilasOmitidas()
{
    // Prices match within each resource, so the rule that puts differing ones first plays no part.
    // Uses are 1 for "Uno", 2 for "Dos", 2 for "Tres" and 1 for "Cuatro".
    const Presupuesto doc = documento({
        partidaConApu(u"a"_s, 1,
                      {itemApu(u"Uno"_s, u"u"_s, 1, 1), itemApu(u"  "_s, u"u"_s, 1, 50),
                       itemApu(u"Dos"_s, u"u"_s, 1, 1)}),
        partidaConApu(u"b"_s, 1,
                      {itemApu(u"Dos"_s, u"u"_s, 1, 1), itemApu(u"Tres"_s, u"u"_s, 1, 1)}),
        partidaConApu(u"c"_s, 1,
                      {itemApu(u"Tres"_s, u"u"_s, 1, 1), itemApu(u"Cuatro"_s, u"u"_s, 1, 1)}),
    });
    QStringList nombres;
    for (const auto &r : recursosDelProyecto(doc))
        nombres.append(r.nombre);
    // Más usados primero; a igualdad, en orden de aparición. La fila en blanco no cuenta.
    QCOMPARE(nombres, (QStringList{u"Dos"_s, u"Tres"_s, u"Uno"_s, u"Cuatro"_s}));
}

void TstRecursosProyecto::unificarSoloTocaLoQueCoincide()
{
    Presupuesto doc = documento({
        partidaConApu(u"a"_s, 1, {itemApu(u"Fragüe blanco"_s, u"Kg"_s, 1, 900)}),
        partidaConApu(u"b"_s, 1,
                      {itemApu(u"Frague blanco"_s, u"kg "_s, 1, 800)}), // unidad distinta
        partidaConApu(u"c"_s, 1, {itemApu(u"Pintura"_s, u"gal"_s, 1, 100)}),
    });
    // The analysis would give 100, so an unwanted recalculation would show up as a change from 55.
    doc.lineas[2].precioUnitario = 55; // sin coincidencia: su precio no se recalcula
    const Presupuesto antes = doc;
    // The name matches although accent and case differ, because the key is folded. One row
    // changes.
    QCOMPARE(unificarPrecio(doc, u"frague BLANCO"_s, u"kg"_s, 1234.56), 1);
    // El precio de la fila se guarda sin redondear; el de la partida, en pesos enteros.
    QCOMPARE(doc.lineas.at(0).apu->materiales.first().precioUnitario, 1234.56);
    QCOMPARE(doc.lineas.at(0).precioUnitario, 1235.0);
    QCOMPARE(doc.lineas.at(1), antes.lineas.at(1));
    QCOMPARE(doc.lineas.at(2), antes.lineas.at(2));
    // With no match it returns 0, the sign that nothing was changed.
    QCOMPARE(unificarPrecio(doc, u"Nada"_s, u"u"_s, 1), 0);
}

void TstRecursosProyecto::consolidado_data()
{
    QTest::addColumn<QList<LineaPresupuesto>>("lineas");
    QTest::addColumn<double>("moBase");
    QTest::addColumn<double>("leyes");
    QTest::addColumn<double>("leyesPct");

    // 10 × 0.5 × 40000 = 200000 of base labour, and 45 % of that is 90000.
    QTest::newRow("una partida al 45 %")
        << QList{partidaConApu(u"a"_s, 10, {}, {itemApu(u"Jornal"_s, u"HD"_s, 0.5, 40000)}, 45)}
        << 200000.0 << 90000.0 << 45.0;
    // Charges are added up item by item, 45000 + 90000 = 135000, and the percentage is taken from
    // the totals: 135000 / 400000 = 33.75 %. A plain average of the two rates would give 37.5 %.
    QTest::newRow("promedio ponderado 45 % y 30 %")
        << QList{partidaConApu(u"a"_s, 1, {}, {itemApu(u"Jornal"_s, u"HD"_s, 1, 100000)}, 45),
                 partidaConApu(u"b"_s, 3, {}, {itemApu(u"Jornal"_s, u"HD"_s, 1, 100000)}, 30)}
        << 400000.0 << 135000.0 << 33.75;
    // With quantity 0 the base is 0 as well, and the percentage must come out as 0 instead of a
    // division by zero.
    QTest::newRow("cantidad cero no aporta")
        << QList{partidaConApu(u"a"_s, 0, {itemApu(u"Arena"_s, u"m3"_s, 1, 9000)},
                               {itemApu(u"Jornal"_s, u"HD"_s, 1, 100)})}
        << 0.0 << 0.0 << 0.0;
    QTest::newRow("sin análisis") << QList<LineaPresupuesto>{} << 0.0 << 0.0 << 0.0;
}

void TstRecursosProyecto::consolidado()
{
    QFETCH(QList<LineaPresupuesto>, lineas);
    QFETCH(double, moBase);
    QFETCH(double, leyes);
    QFETCH(double, leyesPct);
    const Presupuesto doc = documento(lineas);
    const ResumenInsumos r = consolidarInsumos(doc);
    QCOMPARE(r.totMOBase, moBase);
    QCOMPARE(r.totLeyes, leyes);
    QCOMPARE(r.leyesPct, leyesPct);
    // The total includes the social charges as an amount of their own, on top of base labour.
    QCOMPARE(r.total, r.totMateriales + r.totEquipos + moBase + leyes + r.totVarios);
}

void TstRecursosProyecto::consolidadoPliegaSoloMayusculas()
{
    const Presupuesto doc = documento({
        partidaConApu(u"a"_s, 10,
                      {itemApu(u"Fragüe"_s, u"kg"_s, 1, 10), itemApu(u"Frague"_s, u"kg"_s, 1, 10),
                       itemApu(u"FRAGUE "_s, u"KG"_s, 1, 10), itemApu({}, u"gl"_s, 1, 5),
                       itemApu(u"Arena"_s, u"m3"_s, 2, 9000)},
                      {itemApu(u"Jornal"_s, u"HD"_s, 0.5, 40000)}),
        partidaConApu(u"b"_s, 0, {itemApu(u"Yeso"_s, u"kg"_s, 1, 100)}),
    });
    // La partida de cantidad 0 igual aparece en la lista del proyecto.
    QCOMPARE(recursosDelProyecto(doc).size(), 5);

    const ResumenInsumos r = consolidarInsumos(doc);
    QStringList desc;
    for (const auto &i : r.materiales)
        desc.append(i.descripcion + u'|' + i.unidad);
    // Ordenado por costo; "Frague" y "FRAGUE " se juntan (minúsculas y recorte), "Fragüe" no.
    QCOMPARE(desc,
             (QStringList{u"Arena|m3"_s, u"Frague|kg"_s, u"Fragüe|kg"_s, u"—|gl"_s, u"Yeso|kg"_s}));
    // Two rows of 1 joined under "Frague", times the item quantity of 10.
    QCOMPARE(r.materiales.at(1).cantidad, 20.0);
    QCOMPARE(r.materiales.last().costo, 0.0);
    QCOMPARE(r.manoObra.size(), 1);
    // 10 × 0.5 = 5 days, and 5 × 40000 gives the 200000 below, before social charges.
    QCOMPARE(r.manoObra.first().cantidad, 5.0);
    QCOMPARE(r.manoObra.first().costo, 200000.0);
    // In list order: "Arena" 10 × 2 × 9000, "Frague" 20 × 10, "Fragüe" 10 × 10 and the dash row 10
    // × 5.
    QCOMPARE(r.totMateriales, 180000.0 + 200 + 100 + 50);
}

QTEST_APPLESS_MAIN(TstRecursosProyecto)
#include "tst_recursos_proyecto.moc"
