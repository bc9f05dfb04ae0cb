// Análisis de precio unitario: cálculo, lectura y escritura, normalización de fuentes
// externas y traspaso del precio a las partidas.

#include "core/apu/analisis.h"
#include "core/budget/precios_apu.h"
#include "core/budget/presupuesto.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

using namespace zarvo::apu;
using namespace zarvo::budget;
using namespace Qt::Literals::StringLiterals;

namespace {

// Text that does not parse, or whose root is not an object, gives an empty object and no error, so
// a typo in a literal shows up as missing values in the checks.
QJsonObject objeto(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Reads through desdeJson, which does not convert text to numbers; the tests of lenient input call
// normalizarApu instead.
AnalisisPrecioUnitario analisis(const char *json)
{
    return AnalisisPrecioUnitario::desdeJson(objeto(json));
}

ItemApu fila(double cantidad, double precio)
{
    ItemApu i = crearItemApu();
    i.cantidad = cantidad;
    i.precioUnitario = precio;
    return i;
}

// Matches the shape of a generated id: exactly eight characters, digits or lowercase letters.
bool esId(const QString &id)
{
    static const QRegularExpression re(u"^[0-9a-z]{8}$"_s);
    return re.match(id).hasMatch();
}

} // namespace

// Two readers are contrasted here. desdeJson keeps unknown keys and turns a missing or mistyped
// percentage into 0, while normalizarApu converts numeric text, drops unknown keys, creates
// missing ids and falls back to 45 %. Each slot ending in _data feeds its rows to the slot of the
// same name without that ending.
class TstApu : public QObject
{
    Q_OBJECT

private slots:
    void nuevos();
    void calculo_data();
    void calculo();
    void tieneApuSegunFilas();
    void jsonIdaYVuelta();
    void jsonMalTipado();
    void normalizar_data();
    void normalizar();
    void normalizarFilas();
    void recalcularPrecios();
    void recalcularSoloVacios();
};

void TstApu::nuevos()
{
    const AnalisisPrecioUnitario a = crearApuVacio();
    QCOMPARE(a.leyesSocialesPct, 45.0);
    QVERIFY(a.vacio());
    // Two rows made in succession must differ in id, while their numbers and texts start out at
    // zero and empty.
    const ItemApu i = crearItemApu(), j = crearItemApu();
    QVERIFY(esId(i.id));
    QVERIFY(i.id != j.id);
    QCOMPARE(i.cantidad, 0.0);
    QCOMPARE(i.precioUnitario, 0.0);
    QVERIFY(i.descripcion.isEmpty() && i.unidad.isEmpty());
}

// moBase is labour before the social charges and leyes is the amount those charges add. The group
// totals keep their decimals; precio is the sum rounded to a whole peso.
void TstApu::calculo_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<double>("materiales");
    QTest::addColumn<double>("equipos");
    QTest::addColumn<double>("moBase");
    QTest::addColumn<double>("leyes");
    QTest::addColumn<double>("varios");
    QTest::addColumn<double>("precio");

    QTest::newRow("vacío") << QByteArray(R"({"leyesSocialesPct": 45})") << 0.0 << 0.0 << 0.0 << 0.0
                           << 0.0 << 0.0;
    // 1.03 × 98000 = 100940 of materials, 0.15 × 6000 = 900 of equipment and 0.45 × 42000 = 18900
    // of labour; 45 % of that labour is 8505, and the four add up to 129245.
    QTest::newRow("hormigón G25") << QByteArray(
        R"({"materiales": [{"cantidad": 1.03, "precioUnitario": 98000}],
              "equipos": [{"cantidad": 0.15, "precioUnitario": 6000}],
              "manoObra": [{"cantidad": 0.45, "precioUnitario": 42000}],
              "leyesSocialesPct": 45})")
                                  << 100940.0 << 900.0 << 18900.0 << 8505.0 << 0.0 << 129245.0;
    // 997,5 + 30 + 261 = 1288,5: la mitad sube al peso siguiente.
    QTest::newRow("acero A630 medio peso")
        << QByteArray(R"({"materiales": [{"cantidad": 1.05, "precioUnitario": 950},
                                         {"cantidad": 0.02, "precioUnitario": 1500}],
              "manoObra": [{"cantidad": 0.004, "precioUnitario": 45000}],
              "leyesSocialesPct": 45})")
        << 1027.5 << 0.0 << 180.0 << 81.0 << 0.0 << 1289.0;
    QTest::newRow("leyes 0") << QByteArray(
        R"({"manoObra": [{"cantidad": 2, "precioUnitario": 1000}],
                          "leyesSocialesPct": 0})")
                             << 0.0 << 0.0 << 2000.0 << 0.0 << 0.0 << 2000.0;
    // Reading with desdeJson does not supply the 45 % that crearApuVacio sets, so labour stays at
    // its base amount.
    QTest::newRow("leyes ausentes valen 0")
        << QByteArray(R"({"manoObra": [{"cantidad": 1, "precioUnitario": 1000}]})") << 0.0 << 0.0
        << 1000.0 << 0.0 << 0.0 << 1000.0;
    // 3 × 0 + 0 × 700 + 1 × 5 = 5: a missing factor reads as 0 and cancels its own row without
    // affecting the others.
    QTest::newRow("cantidad o precio faltante aporta 0")
        << QByteArray(R"({"materiales": [{"cantidad": 3}, {"precioUnitario": 700},
                                         {"cantidad": 1, "precioUnitario": 5}],
                          "leyesSocialesPct": 45})")
        << 5.0 << 0.0 << 0.0 << 0.0 << 0.0 << 5.0;
    // 234.5 has an exact binary form, so this row tests the rounding rule itself and not a
    // representation error.
    QTest::newRow("234,5 sube") << QByteArray(
        R"({"varios": [{"descripcion": "", "cantidad": 1, "precioUnitario": 234.5}]})")
                                << 0.0 << 0.0 << 0.0 << 0.0 << 234.5 << 235.0;
    // The varios total stays at 234.49 while the price drops to 234, which shows that rounding
    // happens on the final sum and not per group.
    QTest::newRow("234,49 baja") << QByteArray(
        R"({"varios": [{"cantidad": 1, "precioUnitario": 234.49}]})")
                                 << 0.0 << 0.0 << 0.0 << 0.0 << 234.49 << 234.0;
}

void TstApu::calculo()
{
    QFETCH(QByteArray, json);
    const AnalisisPrecioUnitario a
        = AnalisisPrecioUnitario::desdeJson(QJsonDocument::fromJson(json).object());
    // Kept to confirm at the end that calculating leaves the analysis as it was.
    const AnalisisPrecioUnitario copia = a;
    const ResultadoApu r = calcularApu(a);
    QTEST(r.materiales, "materiales");
    QTEST(r.equipos, "equipos");
    QTEST(r.moBase, "moBase");
    QTEST(r.leyes, "leyes");
    // Labour has no column of its own because it must equal the base plus the charges in each row.
    QCOMPARE(r.manoObra, r.moBase + r.leyes);
    QTEST(r.varios, "varios");
    QTEST(r.precioUnitario, "precio");
    QCOMPARE(a, copia);
}

// Having an analysis depends on the presence of rows, not on their amounts: an absent optional and
// an analysis without rows both answer no.
void TstApu::tieneApuSegunFilas()
{
    QVERIFY(!tieneApu(std::optional<AnalisisPrecioUnitario>()));
    std::optional<AnalisisPrecioUnitario> a = crearApuVacio();
    QVERIFY(!tieneApu(a));
    a->varios.append(fila(0, 0)); // una fila en blanco también cuenta
    QVERIFY(tieneApu(a));
    QCOMPARE(totalItemApu(fila(0.333, 1000)), 333.0);
}

// "proveedor" in a row and "versionFutura" at the top level are keys the types do not model.
// Comparing the written object with the original proves that both survive, so saving does not lose
// data this code does not understand.
void TstApu::jsonIdaYVuelta()
{
    const QJsonObject original = objeto(R"({
        "materiales": [{"id": "m1", "descripcion": "Cemento", "unidad": "saco",
                        "cantidad": 0.5, "precioUnitario": 5200, "proveedor": "x"}],
        "equipos": [], "manoObra": [{"id": "o1", "descripcion": "Albañil", "unidad": "HH",
                                     "cantidad": 1.25, "precioUnitario": 4526}],
        "varios": [], "leyesSocialesPct": 42.5, "versionFutura": {"k": 1}})");
    const AnalisisPrecioUnitario a = AnalisisPrecioUnitario::desdeJson(original);
    QCOMPARE(a.materiales.size(), 1);
    QCOMPARE(a.manoObra.at(0).precioUnitario, 4526.0);
    QCOMPARE(a.aJson(), original);

    // Dentro de una línea del presupuesto el análisis viaja tipado y vuelve igual.
    QJsonObject linea = objeto(R"({"id": "l1", "tipo": "partida", "descripcion": "P",
                                   "unidad": "m2", "cantidad": 1, "precioUnitario": 2})");
    linea.insert("apu"_L1, original);
    const LineaPresupuesto l = LineaPresupuesto::desdeJson(linea);
    QVERIFY(l.apu);
    QCOMPARE(*l.apu, a);
    QCOMPARE(l.aJson(), linea);
    // An "apu" that is not an object leaves the line without an analysis instead of with an empty
    // one.
    QVERIFY(!LineaPresupuesto::desdeJson(objeto(R"({"apu": [1]})")).apu);
}

// Wrong types are tolerated piece by piece. A group that is not a list becomes empty; in equipos,
// 3 and "x" are discarded while the object stays, with its text quantity read as 0 and its numeric
// id as empty. The percentage "45" is text, so it also reads as 0.
void TstApu::jsonMalTipado()
{
    const AnalisisPrecioUnitario a = analisis(R"({
        "materiales": {"no": "lista"}, "equipos": [3, "x", {"cantidad": "2", "id": 5}],
        "leyesSocialesPct": "45"})");
    QVERIFY(a.materiales.isEmpty());
    QCOMPARE(a.equipos.size(), 1);
    QCOMPARE(a.equipos.at(0).cantidad, 0.0);
    QVERIFY(a.equipos.at(0).id.isEmpty());
    QCOMPARE(a.leyesSocialesPct, 0.0);
    // Al escribir, los cuatro grupos quedan presentes.
    const QJsonObject escrito = a.aJson();
    // This includes materiales, which came in as an object and must go out as a list.
    for (GrupoApu g : kGruposApu)
        QVERIFY(escrito.value(claveGrupo(g)).isArray());
}

void TstApu::normalizar_data()
{
    QTest::addColumn<QByteArray>("leyes");
    QTest::addColumn<double>("esperado");
    // Un 0 % escrito es un dato (un subcontrato no lleva leyes), no un faltante.
    QTest::newRow("0") << QByteArray("0") << 0.0;
    QTest::newRow("texto 0") << QByteArray(R"("0")") << 0.0;
    // Empty text counts as missing and takes the default, unlike the text "0" above, which is a
    // real value.
    QTest::newRow("texto vacío") << QByteArray(R"("")") << 45.0;
    QTest::newRow("texto no numérico") << QByteArray(R"("mucho")") << 45.0;
    QTest::newRow("null") << QByteArray("null") << 45.0;
    QTest::newRow("texto 30") << QByteArray(R"("30")") << 30.0;
    QTest::newRow("número 37.5") << QByteArray("37.5") << 37.5;
}

void TstApu::normalizar()
{
    QFETCH(QByteArray, leyes);
    // The column is pasted in as raw JSON, so its quotes matter: 30 inside quotes arrives as text
    // and 37.5 without them as a number.
    const QByteArray json = R"({"leyesSocialesPct": )" + leyes + "}";
    const auto a = normalizarApu(QJsonDocument::fromJson(json).object());
    QVERIFY(a);
    QTEST(a->leyesSocialesPct, "esperado");
    QVERIFY(a->vacio());
}

// Input that is not an object gives no analysis at all, whereas an object with faulty rows gives
// one with those fields repaired.
void TstApu::normalizarFilas()
{
    QVERIFY(!normalizarApu(QJsonValue()));
    QVERIFY(!normalizarApu(QJsonValue(u"texto"_s)));

    // The first row mixes the cases: "1.5" is converted, "abc" becomes 0, the existing id is kept
    // and "sobra" is dropped. The second has no id and must receive a generated one. The labour
    // row checks that a null description becomes empty text.
    const auto a = normalizarApu(objeto(R"({
        "materiales": [{"id": "keep0001", "descripcion": "Arena", "unidad": "m3",
                        "cantidad": "1.5", "precioUnitario": "abc", "sobra": 1},
                       {"cantidad": 2, "precioUnitario": 10}],
        "manoObra": [{"descripcion": null, "precioUnitario": true}]})"));
    QVERIFY(a);
    QCOMPARE(a->materiales.size(), 2);
    const ItemApu &m0 = a->materiales.at(0);
    QCOMPARE(m0.id, u"keep0001"_s);
    QCOMPARE(m0.cantidad, 1.5);
    QCOMPARE(m0.precioUnitario, 0.0);
    QVERIFY(m0.extra.isEmpty());
    QVERIFY(esId(a->materiales.at(1).id));
    QVERIFY(a->manoObra.at(0).descripcion.isEmpty());
    QVERIFY(a->equipos.isEmpty() && a->varios.isEmpty());
    QCOMPARE(a->leyesSocialesPct, 45.0);
}

// The three partidas start with distinct prices so that an unwanted overwrite would show. The one
// whose analysis has rows is repriced and counted; the one with an empty analysis and the one with
// none keep 777 and 555.
void TstApu::recalcularPrecios()
{
    Presupuesto doc;
    LineaPresupuesto titulo = nuevaLinea(TipoLinea::Titulo);
    LineaPresupuesto conApu = nuevaLinea(TipoLinea::Partida);
    conApu.precioUnitario = 1;
    conApu.apu = crearApuVacio();
    // 2 × 100.25 = 200.5 of materials; the labour of 1000 below becomes 1450 with the 45 % set by
    // crearApuVacio.
    conApu.apu->materiales = {fila(2, 100.25)};
    conApu.apu->manoObra = {fila(1, 1000)};
    LineaPresupuesto vacio = nuevaLinea(TipoLinea::Partida);
    vacio.precioUnitario = 777;
    vacio.apu = crearApuVacio();
    LineaPresupuesto sinApu = nuevaLinea(TipoLinea::Partida);
    sinApu.precioUnitario = 555;
    doc.lineas = {titulo, conApu, vacio, sinApu};

    QCOMPARE(zarvo::budget::recalcularPreciosApu(doc), 1);
    QCOMPARE(doc.lineas.at(1).precioUnitario, 1651.0); // 200,5 + 1450 = 1650,5
    QCOMPARE(doc.lineas.at(2).precioUnitario, 777.0);
    QCOMPARE(doc.lineas.at(3).precioUnitario, 555.0);
    QCOMPARE(zarvo::budget::mensajeRecalculo(1), u"1 precio(s) recalculado(s) desde APU ✓"_s);
}

// With no analysis that has rows, the count is 0 and the whole document must stay equal, including
// the price of 900 typed by hand.
void TstApu::recalcularSoloVacios()
{
    Presupuesto doc;
    LineaPresupuesto l = nuevaLinea(TipoLinea::Partida);
    l.precioUnitario = 900;
    l.apu = crearApuVacio();
    doc.lineas = {l};
    const Presupuesto antes = doc;
    QCOMPARE(zarvo::budget::recalcularPreciosApu(doc), 0);
    QCOMPARE(doc, antes);
    QCOMPARE(zarvo::budget::mensajeRecalculo(0), u"No hay partidas con APU"_s);
}

// These tests need no application object or event loop. The moc include that follows is required
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_APPLESS_MAIN(TstApu)
#include "tst_apu.moc"
