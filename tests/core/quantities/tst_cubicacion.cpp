// Cubicaciones: fórmulas de cada tipo, unidades de entrada, pérdida, materiales derivados,
// la cantidad que se envía a la partida y la lectura JSON normalizada.

#include "core/apu/analisis.h"
#include "core/budget/presupuesto.h"
#include "core/quantities/cubicacion.h"
#include "core/quantities/envios.h"
#include "tests/comun/prueba_comun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <cmath>

using namespace zarvo;
using namespace zarvo::quantities;
using namespace Qt::Literals::StringLiterals;

namespace {

// Elemento {L, A, H, N, vano, diámetro}.
struct Medidas
{
    // Trailing values can be left out of a row: {10, 0, 2} means N 1, no opening and diameter 12.
    double L = 0, A = 0, H = 0, N = 1, vano = 0, diametro = 12;
};

Cubicacion cubicacion(TipoCubicacion tipo, const QList<Medidas> &medidas,
                      const QString &unidadEntrada = u"m"_s)
{
    Cubicacion c = crearCubicacion(tipo);
    c.unidadEntrada = unidadEntrada;
    // The created object already comes with one element. Clearing it leaves the given rows as the
    // sole contents, while the default loss and parameters of the type are kept.
    c.elementos.clear();
    for (const Medidas &m : medidas) {
        ElementoCubicacion e = crearElementoCubicacion();
        e.L = m.L;
        e.A = m.A;
        e.H = m.H;
        e.N = m.N;
        e.vano = m.vano;
        e.diametro = m.diametro;
        c.elementos.append(e);
    }
    return c;
}

double derivado(const ResultadoCubicacion &r, const QString &nombre)
{
    for (const MaterialDerivado &m : r.derivados)
        if (m.nombre == nombre)
            return m.cantidad;
    // NaN stands for a missing material. It fails the comparisons below, even those against 0, so
    // a material that vanished isn't mistaken for one with quantity zero.
    return std::nan("");
}

bool cerca(double a, double b)
{
    // The tolerance is relative for large values and never below 1e-9: for 1200 it allows 1.2e-6,
    // for 0.5 it allows 1e-9. NaN makes the comparison false.
    return std::abs(a - b) < 1e-9 * std::max(1.0, std::abs(b));
}

} // namespace

// Lets the test table hold whole objects in a column and fetch them again; it has to stay outside
// the anonymous namespace.
Q_DECLARE_METATYPE(Cubicacion)

class TstCubicacion : public QObject
{
    Q_OBJECT
private slots:
    void crearConLosValoresPorDefecto();
    void calcular_data();
    void calcular();
    void derivadosDelHormigon();
    void derivadosDeLosDemasTipos();
    void cantidadEnviadaYDiferencia_data();
    void cantidadEnviadaYDiferencia();
    void lecturaNormalizada();
    void enviarCantidades();
    void cargarDerivadosAlApu();
    void lineaDeComandos();
};

void TstCubicacion::crearConLosValoresPorDefecto()
{
    const Cubicacion h = crearCubicacion(TipoCubicacion::Hormigon);
    QCOMPARE(h.nombre, u"Cubicación Hormigón"_s);
    QCOMPARE(h.tipo, u"hormigon"_s);
    QCOMPARE(h.id.size(), 8);
    QVERIFY(!h.partidaId);
    QCOMPARE(h.elementos.size(), 1);
    QCOMPARE(h.elementos[0].N, 1.0);
    // The diameter is optional: creation sets it to 12, whereas reading leaves it unset when the
    // JSON has none.
    QCOMPARE(h.elementos[0].diametro, std::optional<double>(12));
    QCOMPARE(h.perdidaPct, 3.0);
    QCOMPARE(h.params.value("grado"_L1).toString(), u"H-25"_s);
    QCOMPARE(h.unidad, u"m³"_s);
    QCOMPARE(crearCubicacion(TipoCubicacion::Enfierradura).perdidaPct, 5.0);
    const Cubicacion g = crearCubicacion(TipoCubicacion::Generica);
    // The generic type takes its unit from the parameters, and an empty text falls back to the
    // default just as before one is set.
    QCOMPARE(unidadCubicacion(g), u"un"_s);
    Cubicacion g2 = g;
    g2.params.insert("unidad"_L1, u"gl"_s);
    QCOMPARE(unidadCubicacion(g2), u"gl"_s);
    g2.params.insert("unidad"_L1, QString());
    QCOMPARE(unidadCubicacion(g2), u"un"_s);
}

void TstCubicacion::calcular_data()
{
    QTest::addColumn<Cubicacion>("c");
    QTest::addColumn<double>("subtotal");
    QTest::addColumn<double>("total");
    using T = TipoCubicacion;
    // 10 × 0.5 × 0.6 × 2 = 6, and the 3 % loss that creation sets brings it to 6.18. The next rows
    // give the same piece in other units and must reach the same figures.
    QTest::newRow("hormigón 10×0,5×0,6, N 2")
        << cubicacion(T::Hormigon, {{10, 0.5, 0.6, 2}}) << 6.0 << 6.18;
    QTest::newRow("el mismo en centímetros")
        << cubicacion(T::Hormigon, {{1000, 50, 60, 2}}, u"cm"_s) << 6.0 << 6.18;
    QTest::newRow("el mismo en milímetros")
        << cubicacion(T::Hormigon, {{10000, 500, 600, 2}}, u"mm"_s) << 6.0 << 6.18;
    QTest::newRow("unidad de entrada desconocida: metros")
        << cubicacion(T::Hormigon, {{10, 0.5, 0.6, 2}}, u"pulgadas"_s) << 6.0 << 6.18;
    // 12 × 10 = 120 m at 1.578 kg per metre is 189.36. Reinforcement has a 5 % loss, hence
    // 198.828.
    QTest::newRow("enfierradura 12 m, 10 barras, Ø16")
        << cubicacion(T::Enfierradura, {{12, 0, 0, 10, 0, 16}}) << 189.36 << 198.828;
    // Diameter 14 has no weight in the table, and the result is 0 rather than a guess from the
    // neighbouring sizes.
    QTest::newRow("enfierradura con diámetro fuera de la tabla")
        << cubicacion(T::Enfierradura, {{12, 0, 0, 10, 0, 14}}) << 0.0 << 0.0;
    // The opening is an area, so it is converted by 10,000 and not by 100: 5 × 2 = 10 m² less 2 m²
    // leaves 8.
    QTest::newRow("albañilería con vano de 20.000 cm²")
        << cubicacion(T::Albanileria, {{500, 0, 200, 1, 20000}}, u"cm"_s) << 8.0 << 8.24;
    // The first wall would be 4 − 10 = −6 and is held at 0 on its own. If the limit applied just
    // to the sum, the second wall's 6 would be cancelled out.
    QTest::newRow("vanos mayores que el muro: 0")
        << cubicacion(T::Albanileria, {{2, 0, 2, 1, 10}, {3, 0, 2, 1, 0}}) << 6.0 << 6.18;
    QTest::newRow("N 0 cuenta como 1") << cubicacion(T::Pintura, {{4, 0, 2.5, 0}}) << 10.0 << 10.3;
    QTest::newRow("instalación") << cubicacion(T::Instalacion, {{12.5, 0, 0, 2}}) << 25.0 << 25.75;
    // This formula ignores the other measures and adds the counts: 4 plus a 0 that counts as 1
    // makes 5.
    Cubicacion n = cubicacion(T::Generica, {{7, 7, 7, 4}, {7, 7, 7, 0}});
    n.params.insert("formula"_L1, u"N"_s);
    QTest::newRow("genérica N: N 4 y N 0") << n << 5.0 << 5.15;
    // The third measure, 9, is left out: 2 × 3 × 2 = 12.
    Cubicacion laxn = cubicacion(T::Generica, {{2, 3, 9, 2}});
    laxn.params.insert("formula"_L1, u"LxAxN"_s);
    QTest::newRow("genérica A×B×N°") << laxn << 12.0 << 12.36;
    Cubicacion rara = cubicacion(T::Generica, {{2, 3, 4, 1}});
    rara.params.insert("formula"_L1, u"otra"_s);
    QTest::newRow("genérica con fórmula desconocida: A×B×C×N°") << rara << 24.0 << 24.72;
    // Changing the type text afterwards keeps the 3 % loss set at creation, so 24 becomes 24.72.
    Cubicacion desconocido = cubicacion(T::Hormigon, {{2, 3, 4, 1}});
    desconocido.tipo = u"excavacion"_s;
    QTest::newRow("tipo desconocido se calcula como genérica") << desconocido << 24.0 << 24.72;
    Cubicacion sinPerdida = cubicacion(T::Hormigon, {{1, 1, 1, 1}});
    sinPerdida.perdidaPct = 0;
    QTest::newRow("sin pérdida") << sinPerdida << 1.0 << 1.0;
    // The product overflows a double to infinity; one absurd entry must not spread infinity into
    // the total or the materials.
    QTest::newRow("desmesurado: no finito cuenta como 0")
        << cubicacion(T::Hormigon, {{1e200, 1e200, 1e200, 1}}) << 0.0 << 0.0;
}

void TstCubicacion::calcular()
{
    QFETCH(Cubicacion, c);
    QFETCH(double, subtotal);
    QFETCH(double, total);
    const ResultadoCubicacion r = calcularCubicacion(c);
    // The message prints 17 significant digits, enough to tell apart two doubles that would look
    // equal with fewer.
    QVERIFY2(cerca(r.subtotal, subtotal), qPrintable(QString::number(r.subtotal, 'g', 17)));
    QVERIFY2(cerca(r.total, total), qPrintable(QString::number(r.total, 'g', 17)));
    // Matters most for the overflowing row, where the materials are derived from the same
    // measures.
    for (const MaterialDerivado &m : r.derivados)
        QVERIFY(std::isfinite(m.cantidad));
}

void TstCubicacion::derivadosDelHormigon()
{
    Cubicacion c = cubicacion(TipoCubicacion::Hormigon, {{10, 0.5, 0.6, 2}});
    ResultadoCubicacion r = calcularCubicacion(c);
    QStringList nombres;
    for (const MaterialDerivado &m : r.derivados)
        nombres << m.nombre + u' ' + m.unidad;
    // Names, units and order are all fixed; the APU loading test expects its rows in this same
    // sequence.
    QCOMPARE(nombres, (QStringList{u"Cemento saco"_s, u"Arena m³"_s, u"Grava m³"_s, u"Agua L"_s,
                                   u"Moldaje m²"_s, u"Enfierradura kg"_s}));
    // Materials start from the total with loss: 6.18 m³ × 7.5 sacks = 46.35, and 6.18 × 80 kg of
    // steel = 494.4.
    QVERIFY(cerca(derivado(r, u"Cemento"_s), 46.35));
    QVERIFY(cerca(derivado(r, u"Agua"_s), 6.18 * 185));
    // Formwork comes from the measures and not from the volume: 2 × 10 × 0.6 × 2 = 24 m².
    QVERIFY(cerca(derivado(r, u"Moldaje"_s), 24)); // sin pérdida
    QVERIFY(cerca(derivado(r, u"Enfierradura"_s), 494.4));
    // En centímetros el moldaje se mide en metros igual.
    QVERIFY(cerca(derivado(calcularCubicacion(
                               cubicacion(TipoCubicacion::Hormigon, {{1000, 50, 60, 2}}, u"cm"_s)),
                           u"Moldaje"_s),
                  24));
    // Otro grado cambia la dosificación; uno desconocido usa H-25; sin acero, 0 kg.
    c.params.insert("grado"_L1, u"H-30"_s);
    QVERIFY(cerca(derivado(calcularCubicacion(c), u"Cemento"_s), 6.18 * 8));
    c.params.insert("grado"_L1, u"H-99"_s);
    c.params.remove("kgAceroM3"_L1);
    r = calcularCubicacion(c);
    QVERIFY(cerca(derivado(r, u"Cemento"_s), 46.35));
    // The steel row is still there with 0 kg; had it been left out, the helper would return NaN
    // and this would fail.
    QCOMPARE(derivado(r, u"Enfierradura"_s), 0.0);
}

void TstCubicacion::derivadosDeLosDemasTipos()
{
    using T = TipoCubicacion;
    Cubicacion muro = cubicacion(T::Albanileria, {{10, 0, 2}});
    // With no loss the 20 m² of wall show the plain rates: 60 bricks and 0.025 m³ of mortar per
    // m². The block variant below uses 12.5 units per m².
    muro.perdidaPct = 0;
    QVERIFY(cerca(derivado(calcularCubicacion(muro), u"Ladrillo fiscal"_s), 1200));
    QVERIFY(cerca(derivado(calcularCubicacion(muro), u"Mortero"_s), 0.5));
    muro.params.insert("tipo"_L1, u"bloque"_s);
    QVERIFY(cerca(derivado(calcularCubicacion(muro), u"Bloque 14×19×39"_s), 250));

    Cubicacion pintura = cubicacion(T::Pintura, {{6, 0, 2}});
    pintura.perdidaPct = 0;
    // 12 m² by 2 coats at 12 m² per unit gives 2; the coats and the yield come from the parameters
    // set at creation.
    QVERIFY(cerca(derivado(calcularCubicacion(pintura), u"Pintura"_s), 12 * 2 / 12.0));
    pintura.params.insert("rendimiento"_L1, 0); // divide por 1
    pintura.params.insert("manos"_L1, 0);       // cuenta como 1
    QVERIFY(cerca(derivado(calcularCubicacion(pintura), u"Pintura"_s), 12));

    Cubicacion barras = cubicacion(T::Enfierradura, {{12, 0, 0, 10, 0, 16}});
    // Here the material is the total itself, with the 5 % loss already included.
    QVERIFY(cerca(derivado(calcularCubicacion(barras), u"Acero"_s), 198.828));
    Cubicacion tubo = cubicacion(T::Instalacion, {{10, 0, 0, 1}});
    tubo.perdidaPct = 0;
    // 10 m of installation give 3 fittings, 0.3 per metre.
    QVERIFY(cerca(derivado(calcularCubicacion(tubo), u"Fittings"_s), 3));
    QVERIFY(calcularCubicacion(cubicacion(T::Generica, {{1, 1, 1}})).derivados.isEmpty());
}

void TstCubicacion::cantidadEnviadaYDiferencia_data()
{
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("enviada");
    QTest::addColumn<double>("cantidadPartida");
    QTest::addColumn<bool>("difiere");
    // The quantity sent has two decimals, and the third decimal 5 goes up.
    QTest::newRow("12,345 sube") << 12.345 << 12.35 << 12.35 << false;
    QTest::newRow("12,344 baja") << 12.344 << 12.34 << 12.34 << false;
    // The comparison uses the rounded quantity, so the 0.0049 lost in rounding is no difference.
    // Against 12.35, in the next row, the gap is a whole cent and does count.
    QTest::newRow("12,3449 contra 12,34") << 12.3449 << 12.34 << 12.34 << false;
    QTest::newRow("12,3449 contra 12,35") << 12.3449 << 12.34 << 12.35 << true;
    QTest::newRow("cero") << 0.0 << 0.0 << 0.0 << false;
}

void TstCubicacion::cantidadEnviadaYDiferencia()
{
    QFETCH(double, total);
    QFETCH(double, enviada);
    QFETCH(double, cantidadPartida);
    QFETCH(bool, difiere);
    QCOMPARE(cantidadEnviada(total), enviada);

    // Una genérica de fórmula "A×N°" con un elemento de largo `total` da ese total.
    Cubicacion c = cubicacion(TipoCubicacion::Generica, {{total, 0, 0, 1}});
    c.params.insert("formula"_L1, u"LxN"_s);
    // Without this the 3 % loss would be added and the total would no longer be the number in the
    // row.
    c.perdidaPct = 0;
    budget::Presupuesto doc;
    budget::LineaPresupuesto p = budget::nuevaLinea(budget::TipoLinea::Partida);
    p.cantidad = cantidadPartida;
    doc.lineas = {p};
    QVERIFY(!difiereDePartida(c, doc)); // sin vínculo nunca difiere
    c.partidaId = p.id;
    QCOMPARE(difiereDePartida(c, doc), difiere);
    c.partidaId = u"borrada"_s;
    QVERIFY(!difiereDePartida(c, doc)); // la partida ya no existe
}

void TstCubicacion::lecturaNormalizada()
{
    const QJsonObject o = QJsonDocument::fromJson(R"({
        "id": "abc", "tipo": "excavacion", "nombre": "Zanjas", "partidaId": null,
        "params": {"formula": "LxN"}, "unidad": "ml", "otraClave": [1, 2],
        "elementos": [{"id": "e1", "L": 3, "N": 2, "color": "rojo"}, "no es objeto"]
    })")
                              .object();
    // Reading doesn't borrow the defaults of creation: an absent loss is 0 and an absent diameter
    // stays absent, where a new object would have a loss set and diameter 12.
    const Cubicacion c = Cubicacion::desdeJson(o);
    QCOMPARE(c.tipo, u"excavacion"_s); // el texto se conserva
    // The original text and the type used for calculating are separate, so an unknown type can be
    // calculated as generic and still be written back unchanged.
    QCOMPARE(c.tipoCalculo(), TipoCubicacion::Generica);
    QCOMPARE(c.perdidaPct, 0.0);       // ausente: 0
    QCOMPARE(c.unidadEntrada, u"m"_s); // ausente: metros
    QVERIFY(!c.partidaId);
    // The array entry that isn't an object is dropped instead of becoming an empty element.
    QCOMPARE(c.elementos.size(), 1);
    QVERIFY(!c.elementos[0].diametro); // ausente sigue ausente
    QCOMPARE(c.elementos[0].A, 0.0);
    // LxN with 3 and 2 gives 6, with no loss added.
    QCOMPARE(calcularCubicacion(c).total, 6.0);

    // Lo desconocido vuelve tal cual; el diámetro ausente no aparece al escribir.
    const QJsonObject escrito = c.aJson();
    QCOMPARE(escrito.value("otraClave"_L1).toArray(), (QJsonArray{1, 2}));
    const QJsonObject el = escrito.value("elementos"_L1).toArray().at(0).toObject();
    QCOMPARE(el.value("color"_L1).toString(), u"rojo"_s);
    QVERIFY(!el.contains("diametro"_L1));
    QCOMPARE(Cubicacion::desdeJson(escrito), c);

    // En el documento: sin la clave no hay cubicaciones; se crea con el primer cambio.
    budget::Presupuesto doc;
    QVERIFY(cubicacionesDe(doc).isEmpty());
    // Asking for the list must not create the key, or merely looking at a document would alter it.
    QVERIFY(!doc.cubicaciones);
    fijarCubicaciones(doc, {c, crearCubicacion(TipoCubicacion::Pintura)});
    QCOMPARE(cubicacionesDe(doc).size(), 2);
    QCOMPARE(cubicacionesDe(doc).at(0), c);
}

namespace {

// Documento con una partida, un título y las cubicaciones dadas.
budget::Presupuesto documentoCon(const QList<Cubicacion> &cubicaciones)
{
    budget::Presupuesto doc;
    budget::LineaPresupuesto t = budget::nuevaLinea(budget::TipoLinea::Titulo);
    budget::LineaPresupuesto p = budget::nuevaLinea(budget::TipoLinea::Partida);
    // Fixed ids replace the generated ones so that the tests can link to these lines by name.
    t.id = u"titulo"_s;
    p.id = u"partida"_s;
    p.cantidad = 1;
    // The order matters to the tests below: they read the title at index 0 and the partida at
    // index 1.
    doc.lineas = {t, p};
    fijarCubicaciones(doc, cubicaciones);
    return doc;
}

Cubicacion vinculada(const QString &partidaId, double largo)
{
    Cubicacion c = cubicacion(TipoCubicacion::Instalacion, {{largo, 0, 0, 1}});
    // With one piece and no loss the total is exactly the length given.
    c.perdidaPct = 0;
    c.partidaId = partidaId;
    return c;
}

} // namespace

void TstCubicacion::enviarCantidades()
{
    // Sin vínculos no cambia nada.
    const budget::Presupuesto sinVinculo
        = documentoCon({cubicacion(TipoCubicacion::Hormigon, {{1, 1, 1}})});
    ResultadoEnvio r = enviarTodas(sinVinculo);
    QCOMPARE(r.mensaje, u"No hay cubicaciones vinculadas"_s);
    // Finding nothing to send is neither a success nor a change, and the message says why.
    QVERIFY(!r.exito && !r.cambio);

    // Un vínculo a una partida borrada y otro a un título no cuentan ni cambian nada; solo
    // la partida recibe su cantidad (12,345 → 12,35).
    const Cubicacion valida = vinculada(u"partida"_s, 12.345);
    const Cubicacion borrada = vinculada(u"no-existe"_s, 3);
    const Cubicacion aTitulo = vinculada(u"titulo"_s, 4);
    // The broken link goes first on purpose: it must be skipped without stopping the valid one
    // after it.
    const budget::Presupuesto doc = documentoCon({borrada, valida, aTitulo});
    r = enviarTodas(doc);
    QCOMPARE(r.mensaje, u"1 cantidad(es) enviada(s) al itemizado ✓"_s);
    QVERIFY(r.exito && r.cambio);
    QCOMPARE(r.documento.lineas[1].cantidad, 12.35);
    QCOMPARE(r.documento.lineas[0].cantidad, doc.lineas[0].cantidad);
    r = enviarTodas(documentoCon({borrada, aTitulo}));
    QVERIFY(!r.exito && !r.cambio);

    // Una sola: a una partida que ya no existe no hay aviso de éxito.
    r = enviarCantidad(doc, borrada.id);
    QVERIFY(!r.exito && !r.cambio);
    QCOMPARE(r.mensaje, u"La partida vinculada ya no existe"_s);
    // A title exists in the document but can't take a quantity, so it is refused like a deleted
    // partida.
    r = enviarCantidad(doc, aTitulo.id);
    QVERIFY(!r.exito && !r.cambio);
    r = enviarCantidad(doc, valida.id);
    QCOMPARE(r.mensaje, u"Cantidad enviada a la partida ✓"_s);
    // The result carries its own copy of the document; the original, declared const, still has
    // quantity 1.
    QCOMPARE(r.documento.lineas[1].cantidad, 12.35);
    // Enviar otra vez lo mismo no es un cambio.
    QVERIFY(!enviarCantidad(r.documento, valida.id).cambio);
}

void TstCubicacion::cargarDerivadosAlApu()
{
    Cubicacion c = cubicacion(TipoCubicacion::Hormigon, {{10, 0.5, 0.6, 2}});
    c.partidaId = u"partida"_s;
    budget::Presupuesto doc = documentoCon({c});
    doc.lineas[1].precioUnitario = 95000; // precio escrito a mano, sin análisis
    // There is a price and no analysis behind it, so loading the materials would overwrite a
    // figure typed by hand.
    QVERIFY(cargaReemplazaPrecio(doc, c.id));

    ResultadoEnvio r = cargarDerivadosApu(doc, c.id);
    QCOMPARE(r.mensaje, u"Cantidad + derivados cargados al APU ✓"_s);
    // This reference points into the result, which is assigned again further down; it must not be
    // used after that.
    const budget::LineaPresupuesto &p = r.documento.lineas[1];
    QCOMPARE(p.cantidad, 6.18);
    QVERIFY(p.apu);
    QList<QPair<QString, double>> filas;
    for (const apu::ItemApu &i : p.apu->materiales) {
        filas.append({i.descripcion, i.cantidad});
        QCOMPARE(i.precioUnitario, 0.0);
        QVERIFY(!i.id.isEmpty());
    }
    // The rows are per unit of the partida: each material divided by 6.18 and rounded to three
    // decimals. Formwork is 24 / 6.18 = 3.8835, stored as 3.883, and cement 46.35 / 6.18 = 7.5.
    const QList<QPair<QString, double>> esperadas{{u"Cemento"_s, 7.5},   {u"Arena"_s, 0.5},
                                                  {u"Grava"_s, 0.9},     {u"Agua"_s, 185},
                                                  {u"Moldaje"_s, 3.883}, {u"Enfierradura"_s, 80}};
    QCOMPARE(filas, esperadas);
    // The new materials have price 0 and there are no other rows, so the 95000 gives way to 0.
    // From then on an analysis exists and there is no hand-typed price left to warn about.
    QCOMPARE(p.precioUnitario, 0.0); // el de sus otras filas: ninguna
    QVERIFY(!cargaReemplazaPrecio(r.documento, c.id));

    // Otra vez: las seis filas se agregan de nuevo; el precio sigue al de las demás filas.
    budget::Presupuesto conManoObra = r.documento;
    apu::ItemApu jornal = apu::crearItemApu();
    jornal.cantidad = 1;
    jornal.precioUnitario = 10000;
    // 1 × 10000 in another group of the analysis. After loading again there are twelve materials,
    // all at price 0, so the unit price is just this row.
    conManoObra.lineas[1].apu->varios.append(jornal);
    r = cargarDerivadosApu(conManoObra, c.id);
    QCOMPARE(r.documento.lineas[1].apu->materiales.size(), 12);
    QCOMPARE(r.documento.lineas[1].precioUnitario, 10000.0);

    // Sin cantidad o sin partida, nada.
    Cubicacion vacia = crearCubicacion(TipoCubicacion::Pintura);
    vacia.partidaId = u"partida"_s;
    QVERIFY(!cargarDerivadosApu(documentoCon({vacia}), vacia.id).cambio);
    c.partidaId = u"titulo"_s;
    QVERIFY(!cargarDerivadosApu(documentoCon({c}), c.id).cambio);
}

// zarvo-cli cubicar: el cálculo como JSON y el envío a la partida escrito en otro archivo.
void TstCubicacion::lineaDeComandos()
{
    pruebas::DatosTemporales datos;
    Cubicacion c = cubicacion(TipoCubicacion::Hormigon, {{10, 0.5, 0.6, 2}});
    c.partidaId = u"partida"_s;
    const QString entrada = datos.archivo(u"obra.json"_s);
    QFile f(entrada);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(budget::presupuestoATexto(documentoCon({c}), false));
    // Closing writes the buffered bytes to disk; the command run next reads this file by its path.
    f.close();

    pruebas::SalidaCli s = pruebas::correrCli({u"cubicar"_s, entrada});
    QCOMPARE(s.codigo, 0);
    const QJsonObject o = QJsonDocument::fromJson(s.out)
                              .object()
                              .value("cubicaciones"_L1)
                              .toArray()
                              .at(0)
                              .toObject();
    QCOMPARE(o.value("id"_L1).toString(), c.id);
    QCOMPARE(o.value("unidad"_L1).toString(), u"m³"_s);
    // The partial of the element is before loss, 6.0; the loss appears in the total, 6.18.
    QCOMPARE(o.value("elementos"_L1).toArray().at(0).toObject().value("parcial"_L1).toDouble(),
             6.0);
    QVERIFY(cerca(o.value("total"_L1).toDouble(), 6.18));
    QCOMPARE(o.value("totalEnviado"_L1).toDouble(), 6.18);
    const QJsonObject cemento = o.value("derivados"_L1).toArray().at(0).toObject();
    QCOMPARE(cemento.value("nombre"_L1).toString(), u"Cemento"_s);
    QVERIFY(cerca(cemento.value("cantidad"_L1).toDouble(), 46.35));
    QCOMPARE(o.value("partidaId"_L1).toString(), u"partida"_s);
    // The partida still has quantity 1 against 6.18. After sending, the file written by the
    // command is read again and the difference must be gone.
    QCOMPARE(o.value("difiereDePartida"_L1).toBool(), true);

    const QString salida = datos.archivo(u"enviado.json"_s);
    s = pruebas::correrCli({u"cubicar"_s, entrada, u"--enviar"_s, c.id, u"-o"_s, salida});
    QCOMPARE(s.codigo, 0);
    QCOMPARE(
        QJsonDocument::fromJson(s.out).object(),
        (QJsonObject{{"mensaje"_L1, u"Cantidad enviada a la partida ✓"_s}, {"cambio"_L1, true}}));
    s = pruebas::correrCli({u"cubicar"_s, salida});
    QCOMPARE(QJsonDocument::fromJson(s.out)
                 .object()
                 .value("cubicaciones"_L1)
                 .toArray()
                 .at(0)
                 .toObject()
                 .value("difiereDePartida"_L1)
                 .toBool(),
             false);

    // Entrada inválida: código 2 y un mensaje en español.
    for (const QStringList &malos :
         {QStringList{u"cubicar"_s, entrada, u"--enviar"_s, c.id},
          QStringList{u"cubicar"_s, entrada, u"--enviar"_s, u"nada"_s, u"-o"_s, salida},
          QStringList{u"cubicar"_s, entrada, u"--enviar-todas"_s, u"--derivados"_s, c.id, u"-o"_s,
                      salida},
          QStringList{u"cubicar"_s, datos.archivo(u"no-existe.json"_s)}}) {
        // The four cases are sending without an output file, an unknown id, two sending modes at
        // once and an input file that doesn't exist. The error text has to come on the error
        // output, and the failing arguments are printed if the check fails.
        s = pruebas::correrCli(malos);
        QVERIFY2(s.codigo == 2 && !s.err.isEmpty(), qPrintable(malos.join(u' ')));
    }
}

// Creates a QCoreApplication for the run, with no graphical interface.
QTEST_GUILESS_MAIN(TstCubicacion)
#include "tst_cubicacion.moc"
