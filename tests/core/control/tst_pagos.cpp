// Contrato, estados de pago, órdenes de cambio y liquidación final.

#include "core/budget/totales.h"
#include "core/control/certificado.h"
#include "core/control/cierre.h"
#include "core/control/pagos.h"
#include "tests/core/control/documentos_control.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace zarvo;
using namespace zarvo::control;
using zarvo::pruebas::documento;
using zarvo::pruebas::encabezado;
using zarvo::pruebas::partida;

namespace {

const QDateTime kAhora(QDate(2025, 6, 10), QTime(9, 0));

// Contrato de $10.000.000 neto (100 × $100.000, sin gastos generales ni utilidad).
budget::Presupuesto contrato(const QByteArray &control)
{
    // With 100 units in a single item, a quantity is also a percentage of the contract: 30
    // certified units are 30 %, or 3,000,000. The expected amounts below use this equivalence.
    return documento({partida(u"p"_s, 100, 100000)}, control);
}

} // namespace

class TstPagos : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before the test functions, so the conversions between dates and local
    // time made in them use one fixed zone whatever the machine is set to.
    void initTestCase() { qputenv("TZ", "America/Santiago"); }
    void sinEstados();
    void escribirSoloUnaParte();
    void nuevosEstadosCopianAlAnterior();
    void cadenaConBajaDeAcumulado();
    void amortizacionMayorQueElBruto();
    void retencionAcotada_data();
    void retencionAcotada();
    void ordenesDeCambio();
    void nuevaOrdenSigueALaUltimaGuardada();
    void factorDeVenta();
    void mismosNumerosConservanOrden();
    void curvaFinanciera();
    void comparativo();
    void certificado_data();
    void certificado();
    void certificadoDeEstadoAjeno();
    void liquidacion_data();
    void liquidacion();
    void filasDeLiquidacion_data();
    void filasDeLiquidacion();
    void textoDeAtraso();
};

void TstPagos::sinEstados()
{
    const auto doc = contrato(R"({"fechaInicio":"2025-03-03","fechaTerminoProg":"2025-04-02"})");
    const ResumenFinanciero r = resumenFinanciero(doc);
    QCOMPARE(r.certificadoAcum, 0.0);
    // Without payment states the whole contract is still to be certified, and the last-state
    // fields keep their empty values.
    QCOMPARE(r.porCertificar, 10'000'000.0);
    QCOMPARE(r.nEPs, 0);
    QCOMPARE(r.ultimoFecha, QString());
    // The control:: prefix is required: inside the class, the test slot of the same name hides the
    // free function.
    QVERIFY(control::curvaFinanciera(doc, kAhora).real.isEmpty());
    QVERIFY(acumUltimoEstadoPago(doc).isEmpty());
}

void TstPagos::nuevosEstadosCopianAlAnterior()
{
    auto doc = contrato(R"({"avance":{"p":30,"borrada":4}})");
    // Adds the state to the document and also returns it. The first one has no predecessor, so it
    // takes its accumulated quantities from the recorded progress and its retention from the 5 %
    // default.
    const EstadoPago primero = agregarEstadoPago(doc, kAhora);
    QCOMPARE(primero.numero, 1);
    QCOMPARE(primero.acum, normalizarControl(doc).avance);
    QCOMPARE(primero.retencionPct, 5.0);
    QCOMPARE(primero.fecha, u"2025-06-10"_s);
    QCOMPARE(primero.id.size(), 8);
    // El usuario cambia la retención y las cantidades del primero.
    ControlObra c = normalizarControl(doc);
    c.estadosPago[0].retencionPct = 7;
    c.estadosPago[0].acum[u"p"_s] = 45;
    // The edits were made on a copy. They must be stored before the next call, which builds the
    // second state from what the document holds.
    guardarControl(doc, c);
    const EstadoPago segundo = agregarEstadoPago(doc, kAhora);
    QCOMPARE(segundo.numero, 2);
    // Inherited from the edited first state: 7 % and not the default 5, and 45 units rather than
    // the 30 recorded as progress. The amortisation of the advance is not carried forward and
    // starts at 0.
    QCOMPARE(segundo.retencionPct, 7.0);
    QCOMPARE(segundo.acum.value(u"p"_s), 45.0);
    QCOMPARE(segundo.amortizaAnticipo, 0.0);
    QCOMPARE(normalizarControl(doc).estadosPago.size(), 2);
    QVERIFY(normalizarControl(doc).ordenesCambio); // la lista queda creada al editar
    // The previous quantities come from the state before the given id. The first state and an
    // unknown id both give an empty map, so an empty result does not tell them apart.
    QCOMPARE(acumAnterior(doc, segundo.id).value(u"p"_s), 45.0);
    QVERIFY(acumAnterior(doc, primero.id).isEmpty());
    QVERIFY(acumAnterior(doc, u"nadie"_s).isEmpty());
}

void TstPagos::cadenaConBajaDeAcumulado()
{
    // El 2 acumula menos que el 1: no paga nada, y el 3 se mide desde el valor del 2.
    const auto doc = contrato(R"({"estadosPago":[
        {"id":"e3","numero":3,"acum":{"p":50},"retencionPct":5},
        {"id":"e1","numero":1,"acum":{"p":40},"retencionPct":5},
        {"id":"e2","numero":2,"acum":{"p":30},"retencionPct":5}]})");
    // The states are stored as 3, 1, 2 and come out by number. The order matters because each
    // gross amount is measured against the state before it.
    const auto cadena = calcularEstadosPago(doc);
    QCOMPARE(cadena.size(), 3);
    QCOMPARE(cadena[0].ep.id, u"e1"_s);
    QCOMPARE(cadena[0].bruto, 4'000'000.0);
    QCOMPARE(cadena[0].retencion, 200'000.0);
    // VAT applies after the retention: 4,000,000 − 200,000 = 3,800,000, and 19 % of that is added
    // to reach the net.
    QCOMPARE(cadena[0].iva, 3'800'000.0 * 0.19);
    QCOMPARE(cadena[0].neto, 3'800'000.0 * 1.19);
    // 3,000,000 − 4,000,000 would be negative; the gross is held at 0, and retention and VAT
    // follow it.
    QCOMPARE(cadena[1].bruto, 0.0);
    QCOMPARE(cadena[1].retencion, 0.0);
    QCOMPARE(cadena[1].iva, 0.0);
    // The drop still lowers the baseline: the third state pays 5,000,000 − 3,000,000 = 2,000,000,
    // not the 1,000,000 above the first.
    QCOMPARE(cadena[2].ventaAnterior, 3'000'000.0);
    QCOMPARE(cadena[2].bruto, 2'000'000.0);
    QCOMPARE(cadena[2].acumPct, 50.0);
    const ResumenFinanciero r = resumenFinanciero(doc);
    // The certified total is the last accumulated value, while the retention is added up state by
    // state: 200,000 + 0 + 100,000. It is therefore 5 % of the 6,000,000 paid in gross amounts,
    // not of the 5,000,000 certified.
    QCOMPARE(r.certificadoAcum, 5'000'000.0);
    QCOMPARE(r.retencionAcum, 300'000.0);
    QCOMPARE(r.ultimoNumero, 3);
    QCOMPARE(r.brutoUltimo, 2'000'000.0);
    // Only the gross is held at 0; the accumulated sale keeps its real, lower value.
    QCOMPARE(calculoEstadoPago(doc, u"e2"_s)->ventaAcum, 3'000'000.0);
    QVERIFY(!calculoEstadoPago(doc, u"nadie"_s));
}

void TstPagos::amortizacionMayorQueElBruto()
{
    const auto doc = contrato(
        R"({"estadosPago":[{"id":"e1","numero":1,"acum":{"p":1},"retencionPct":0,"amortizaAnticipo":300000}]})");
    const auto e = calcularEstadosPago(doc).first();
    // The gross is held at 0 but the subtotal is not: 100,000 − 300,000 = −200,000, and the
    // negative sign carries through VAT (−38,000) to the net (−238,000).
    QCOMPARE(e.subtotal, -200'000.0);
    QCOMPARE(e.iva, -38'000.0);
    QCOMPARE(e.neto, -238'000.0);
}

void TstPagos::retencionAcotada_data()
{
    QTest::addColumn<QByteArray>("retencion");
    QTest::addColumn<double>("esperada");
    // The gross is 10 × 100,000 = 1,000,000. A rate of 150 is cut to 100 and retains all of it, −5
    // is raised to 0, and a value that is not a number counts as 0.
    QTest::newRow("sobre 100") << QByteArray("150") << 1'000'000.0;
    QTest::newRow("negativa") << QByteArray("-5") << 0.0;
    QTest::newRow("texto") << QByteArray("\"diez\"") << 0.0;
    QTest::newRow("normal") << QByteArray("10") << 100'000.0;
}

void TstPagos::retencionAcotada()
{
    // The bytes are pasted into the JSON as they are, which is why the text case brings its own
    // quotes.
    QFETCH(QByteArray, retencion);
    QFETCH(double, esperada);
    const auto doc
        = contrato(R"({"estadosPago":[{"id":"e","numero":1,"acum":{"p":10},"retencionPct":)"
                   + retencion + "}]}");
    QCOMPARE(calcularEstadosPago(doc).first().retencion, esperada);
}

void TstPagos::ordenesDeCambio()
{
    // Solo las aprobadas cuentan, aunque las otras tengan porcentaje certificado.
    const auto doc = contrato(R"({"ordenesCambio":[
        {"id":"a","numero":1,"monto":1000000,"estado":"aprobada"},
        {"id":"r","numero":2,"monto":5000000,"estado":"rechazada"},
        {"id":"n","numero":3,"monto":-3000000,"estado":"aprobada"},
        {"id":"x","numero":4,"monto":700000,"estado":"pendiente"}],
      "estadosPago":[{"id":"e","numero":1,"acum":{"p":10},"ocAcum":{"a":50,"r":100,"x":100}}]})");
    QCOMPARE(ocAprobadas(doc).size(), 2);
    // Only orders a and n are approved: 1,000,000 − 3,000,000. A negative order lowers the current
    // contract, here from 10,000,000 to 8,000,000.
    QCOMPARE(montoOCAprobadas(doc), -2'000'000.0);
    QCOMPARE(contratoVigente(doc), 8'000'000.0);
    const auto e = calcularEstadosPago(doc).first();
    // ocAcum holds percentages, whereas acum holds quantities. Order a adds 50 % of 1,000,000; n
    // is approved but has no entry and adds nothing; the 100 % of r and x is ignored.
    QCOMPARE(e.ventaOC, 500'000.0);
    QCOMPARE(e.ventaAcum, 1'500'000.0);
    // The percentage is taken over the current contract, not the base one: 1,500,000 of 8,000,000
    // is 18.75 %.
    QCOMPARE(e.acumPct, 1'500'000.0 / 8'000'000 * 100);
    QCOMPARE(resumenFinanciero(doc).montoOC, -2'000'000.0);
    QCOMPARE(ocAcumAnterior(doc, u"e"_s), MapaCantidades{});
}

void TstPagos::nuevaOrdenSigueALaUltimaGuardada()
{
    auto doc = contrato(R"({"ordenesCambio":[{"id":"a","numero":7},{"id":"b","numero":3}]})");
    const OrdenCambio o = agregarOrdenCambio(doc, kAhora);
    // Numbering continues from the last order in the list, number 3, and not from the highest,
    // number 7.
    QCOMPARE(o.numero, 4);
    // A new order starts pending with amount 0, so adding it leaves the current contract unchanged
    // until it is approved.
    QCOMPARE(o.estado, EstadoOrden::Pendiente);
    QCOMPARE(o.monto, 0.0);
    QCOMPARE(o.fecha, u"2025-06-10"_s);
    QCOMPARE(normalizarControl(doc).ordenesCambio->last().id, o.id);
    // With no stored orders the numbering starts at 1.
    QCOMPARE(nuevaOrdenCambio(contrato({}), kAhora).numero, 1);
}

void TstPagos::factorDeVenta()
{
    // Con gastos generales y utilidad, se certifica a precio de venta.
    const auto doc
        = documento({partida(u"p"_s, 10, 1000)},
                    R"({"estadosPago":[{"id":"e","numero":1,"acum":{"p":10}}]})", 15, 20);
    const double k = budget::factorIntegrado(doc);
    // Only a lower bound is set here: 15 % and 20 % give more than 1.3 whether they are added or
    // compounded. The next comparison takes the factor from the same function instead of repeating
    // its formula.
    QVERIFY(k > 1.3);
    QCOMPARE(calcularEstadosPago(doc).first().ventaAcum, 10'000 * k);
    // All 10 units are certified and the contract is also valued at sale price, so the factor
    // cancels out and the result is exactly 100 %.
    QCOMPARE(resumenFinanciero(doc).certificadoPct, 100.0);
    // Costo directo 0: factor 1 y nada certificado.
    const auto vacio = documento({partida(u"p"_s, 0, 1000)},
                                 R"({"estadosPago":[{"id":"e","numero":1,"acum":{"p":10}}]})");
    // Both the factor and the percentage would divide by zero here. The fallbacks are 1 and 0,
    // which keeps the results finite.
    QCOMPARE(budget::factorIntegrado(vacio), 1.0);
    QCOMPARE(resumenFinanciero(vacio).certificadoPct, 0.0);
}

void TstPagos::mismosNumerosConservanOrden()
{
    const auto doc = contrato(R"({"estadosPago":[{"id":"b","numero":2},{"id":"a","numero":1},
                                                  {"id":"c","numero":2}]})");
    QStringList ids;
    for (const auto &e : calcularEstadosPago(doc))
        ids.append(e.ep.id);
    // States b and c share number 2 and keep their stored order, while a moves to the front. An
    // unstable sort could swap them and change which one is measured against the other.
    QCOMPARE(ids, QStringList({u"a"_s, u"b"_s, u"c"_s}));
}

void TstPagos::curvaFinanciera()
{
    // One date halfway through the term (15 of 30 days), one unreadable and one after the end, to
    // reach the three ways of placing a state on the time axis.
    const QByteArray estados
        = R"("estadosPago":[{"id":"a","numero":1,"fecha":"2025-03-18","acum":{"p":10}},
                                                 {"id":"b","numero":2,"fecha":"mañana","acum":{"p":30}},
                                                 {"id":"c","numero":3,"fecha":"2025-05-01","acum":{"p":40}}])";
    const auto conFechas = contrato(
        "{\"fechaInicio\":\"2025-03-03\",\"fechaTerminoProg\":\"2025-04-02\"," + estados + "}");
    const CurvaFinanciera f = control::curvaFinanciera(conFechas, kAhora);
    QVERIFY(f.tieneRango);
    // The programmed curve has 25 points, that is 24 intervals, whatever the number of states.
    QCOMPARE(f.prog.size(), 25);
    QCOMPARE(f.real.size(), 3);
    QCOMPARE(f.real[0].frac, 0.5);
    QCOMPARE(f.real[1].frac, 0.0); // fecha ilegible
    // 1 May is past the programmed end, so the fraction stops at 1 instead of running off the
    // chart.
    QCOMPARE(f.real[2].frac, 1.0);
    QCOMPARE(f.real[2].monto, 4'000'000.0);
    QCOMPARE(f.total, 10'000'000.0);
    // Sin plazo, los estados se reparten parejos.
    const CurvaFinanciera sin = control::curvaFinanciera(contrato("{" + estados + "}"), kAhora);
    // Here the fractions come from the position in the list, with no use of the dates: the second
    // of three states lands at 0.5 and the third at 1.
    QCOMPARE(sin.real[1].frac, 0.5);
    QCOMPARE(sin.real[2].frac, 1.0);
}

void TstPagos::comparativo()
{
    const auto doc
        = documento({partida(u"s"_s, 10, 100), encabezado(u"t"_s, u"titulo"_s, u"Obra"_s),
                     partida(u"a"_s, 10, 100)},
                    R"({"avance":{"s":10,"a":8},"estadosPago":[
                                   {"id":"e1","numero":1,"acum":{"a":9}},{"id":"e2","numero":2,"acum":{"a":5,"s":12}}]})");
    const auto caps = comparativoFisicoFinanciero(doc, kAhora);
    QCOMPARE(caps.size(), 2);
    // Item s comes before the first title, so it is grouped under a chapter name made up for such
    // items.
    QCOMPARE(caps[0].nombre, u"Sin capítulo"_s);
    // 12 certified units out of 10 give 120 %. The gap is physical minus certified, 100 − 120 =
    // −20, so a negative gap means more certified than built.
    QCOMPARE(caps[0].pctCert, 120.0); // sin tope
    QCOMPARE(caps[0].brecha, -20.0);
    QCOMPARE(caps[1].pctFisico, 80.0);
    // Physical progress is 8 of 10. The last state certifies 5 even though the first had 9, so the
    // gap is 80 − 50 = 30.
    QCOMPARE(caps[1].pctCert, 50.0); // el último estado, no el mayor acumulado
    QCOMPARE(caps[1].brecha, 30.0);
}

// El certificado del segundo estado ("e2"): cantidades y órdenes del período medidas desde el
// primero, y la cadena de montos con su signo.
void TstPagos::certificado_data()
{
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<double>("periodo"); // de la partida "p", a $100.000
    // Money of the approved orders in this period, in stored order. In the change order case, a
    // goes from 20 % to 50 % of 1,000,000 (300,000) and n from 0 to 100 % of −200,000. The item
    // does not move, so the gross is 100,000; less 5 % that leaves 95,000, and VAT of 18,050
    // brings it to 113,050.
    QTest::addColumn<QList<double>>("montosOrdenes");
    QTest::addColumn<QList<double>>(
        "cadena"); // bruto, retención, amortización, subtotal, IVA, neto
    QTest::addColumn<QString>("retencion");
    QTest::addColumn<double>("vigente");

    // The period is 50 − 30 = 20 units, or 2,000,000. Retention takes 12.5 % (250,000) and the
    // advance 200,000, leaving 1,550,000; VAT of 294,500 gives 1,844,500. The decimal rate also
    // checks the label.
    QTest::newRow("retención y anticipo")
        << QByteArray(R"({"estadosPago":[
            {"id":"e1","numero":1,"acum":{"p":30},"retencionPct":5},
            {"id":"e2","numero":2,"acum":{"p":50},"retencionPct":12.5,"amortizaAnticipo":200000}]})")
        << 20.0 << QList<double>{}
        << QList<double>{2'000'000, 250'000, 200'000, 1'550'000, 294'500, 1'844'500}
        << u"Retención (12.5%)"_s << 10'000'000.0;
    // La orden pendiente no se certifica; la negativa resta en el período.
    QTest::newRow("órdenes de cambio") << QByteArray(R"({"ordenesCambio":[
            {"id":"a","numero":1,"monto":1000000,"estado":"aprobada"},
            {"id":"x","numero":2,"monto":500000,"estado":"pendiente"},
            {"id":"n","numero":3,"monto":-200000,"estado":"aprobada"}],
          "estadosPago":[
            {"id":"e2","numero":2,"acum":{"p":30},"ocAcum":{"a":50,"n":100,"x":100},"retencionPct":5},
            {"id":"e1","numero":1,"acum":{"p":30},"ocAcum":{"a":20}}]})")
                                       << 0.0 << QList<double>{300'000, -200'000}
                                       << QList<double>{100'000, 5'000, 0, 95'000, 18'050, 113'050}
                                       << u"Retención (5%)"_s << 10'800'000.0;
    // Both the item (50 to 40) and the order (60 % to 40 %) go down. Each period is held at 0
    // instead of turning negative, and the order keeps its row with amount 0.
    QTest::newRow("acumulado que baja")
        << QByteArray(R"({"ordenesCambio":[
            {"id":"a","numero":1,"monto":1000000,"estado":"aprobada"}],
          "estadosPago":[
            {"id":"e1","numero":1,"acum":{"p":50},"ocAcum":{"a":60}},
            {"id":"e2","numero":2,"acum":{"p":40},"ocAcum":{"a":40}}]})")
        << 0.0 << QList<double>{0} << QList<double>{0, 0, 0, 0, 0, 0} << u"Retención (0%)"_s
        << 11'000'000.0;
}

void TstPagos::certificado()
{
    // This local variable hides the namespace of the same name for the rest of the function, so
    // the calls below rely on the using directive and cannot be written with control::.
    QFETCH(QByteArray, control);
    QFETCH(double, periodo);
    QFETCH(QList<double>, montosOrdenes);
    QFETCH(QList<double>, cadena);
    QFETCH(QString, retencion);
    QFETCH(double, vigente);
    const auto doc = contrato(control);
    const auto c = certificadoEstadoPago(doc, u"e2"_s);
    QVERIFY(c);
    QCOMPARE(c->calculo.ep.id, u"e2"_s);
    QCOMPARE(c->contratoVigente, vigente);
    QCOMPARE(c->partidas.size(), 1);
    const PartidaCertificada &p = c->partidas.first();
    QCOMPARE(p.pv, 100'000.0);
    QCOMPARE(p.periodo, periodo);
    QCOMPARE(p.monto, periodo * 100'000);
    QList<double> ordenes;
    for (const OrdenCertificada &o : c->ordenes)
        ordenes.append(o.monto);
    QCOMPARE(ordenes, montosOrdenes);
    QList<double> montos;
    for (const FilaMonto &f : c->cadena)
        montos.append(f.monto);
    QCOMPARE(montos, cadena);
    // The chain has fixed positions: 1 is the retention and 4 the VAT. Inserting a row in between
    // shifts these checks and the signs below.
    QCOMPARE(c->cadena.at(1).etiqueta, retencion);
    QCOMPARE(c->cadena.at(4).etiqueta, u"IVA (19%)"_s);
    // Retention and amortisation are stored as positive amounts and marked as subtractions; a
    // reader that adds the amounts without looking at the sign gets a wrong total.
    const QList<Signo> signos{Signo::Ninguno, Signo::Resta,   Signo::Resta,
                              Signo::Ninguno, Signo::Ninguno, Signo::Ninguno};
    for (qsizetype i = 0; i < signos.size(); ++i)
        QCOMPARE(c->cadena.at(i).signo, signos.at(i));
    // Otro acumulado en la fila recalcula el período sin tocar lo anterior.
    const PartidaCertificada otra = conAcumulado(p, p.anterior + 7);
    QCOMPARE(otra.periodo, 7.0);
    QCOMPARE(otra.monto, 700'000.0);
}

void TstPagos::certificadoDeEstadoAjeno()
{
    const auto doc
        = contrato(R"({"estadosPago":[{"id":"e1","numero":1,"acum":{"p":30},"retencionPct":5}]})");
    // An unknown id gives an empty result, so callers must test it before dereferencing.
    QVERIFY(!certificadoEstadoPago(doc, u"nadie"_s));
    // El primero se mide desde cero.
    const auto c = certificadoEstadoPago(doc, u"e1"_s);
    QVERIFY(c);
    QCOMPARE(c->partidas.first().anterior, 0.0);
    QCOMPARE(c->partidas.first().monto, 3'000'000.0);
}

void TstPagos::liquidacion_data()
{
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<qint64>("diasAtraso");
    QTest::addColumn<double>("multa");
    QTest::addColumn<double>("saldo");
    QTest::addColumn<double>("anticipoPendiente");
    QTest::addColumn<double>("totalFinal");
    QTest::addColumn<QString>("recepcion");

    // Certifies 6,000,000 of 10,000,000, which leaves a balance of 4,000,000, a retention to
    // return of 300,000 and VAT on the balance of 760,000. The 500,000 amortised has no effect
    // where no advance percentage is set: the pending advance stays at 0 and does not become
    // negative.
    const QByteArray ep60
        = R"("estadosPago":[{"id":"e","numero":1,"acum":{"p":60},"retencionPct":5,"amortizaAnticipo":500000}])";
    // From 30 April to 12 May there are 12 days, at 150,000 each: 1,800,000. The final total is
    // 3,260,000.
    QTest::newRow("multa de 12 días") << QByteArray(
        R"({"fechaTerminoProg":"2025-04-30","cierre":{"fechaRecepcion":"2025-05-12","aplicaMulta":true,"multaDiaria":150000},)"
        + ep60 + "}") << qint64(12) << 1'800'000.0
                                      << 4'000'000.0 << 0.0
                                      << 4'000'000.0 + 300'000 - 1'800'000 + 760'000
                                      << u"2025-05-12"_s;
    // Clearing the flag removes the fine but not the delay, which is still reported as 12 days.
    QTest::newRow("multa desmarcada") << QByteArray(
        R"({"fechaTerminoProg":"2025-04-30","cierre":{"fechaRecepcion":"2025-05-12","aplicaMulta":false,"multaDiaria":150000},)"
        + ep60 + "}") << qint64(12) << 0.0
                                      << 4'000'000.0 << 0.0 << 4'000'000.0 + 300'000 + 760'000
                                      << u"2025-05-12"_s;
    // Without a reception date the real finish date is used for both the delay and the reported
    // reception: 3 days × 1000.
    QTest::newRow("término real sin recepción") << QByteArray(
        R"({"fechaTerminoProg":"2025-04-30","fechaTerminoReal":"2025-05-03","cierre":{"aplicaMulta":true,"multaDiaria":1000},)"
        + ep60 + "}") << qint64(3) << 3000.0 << 4'000'000.0
                                                << 0.0 << 4'000'000.0 + 300'000 - 3000 + 760'000
                                                << u"2025-05-03"_s;
    // Ten days early counts as 0 days of delay, not −10, so an early finish does not turn the fine
    // into a bonus.
    QTest::newRow("recepción anticipada") << QByteArray(
        R"({"fechaTerminoProg":"2025-04-30","cierre":{"fechaRecepcion":"2025-04-20","aplicaMulta":true,"multaDiaria":1000},)"
        + ep60 + "}") << qint64(0) << 0.0 << 4'000'000.0
                                          << 0.0 << 4'000'000.0 + 300'000 + 760'000
                                          << u"2025-04-20"_s;
    // The advance is 10 % of 10,000,000; half is already amortised, so the other 500,000 is
    // deducted. With no dates at all, the delay is 0 and the reception is empty.
    QTest::newRow("anticipo 10 % con 500.000 amortizados")
        << QByteArray(R"({"anticipoPct":10,)" + ep60 + "}") << qint64(0) << 0.0 << 4'000'000.0
        << 500'000.0 << 4'000'000.0 + 300'000 - 500'000 + 760'000 << QString();
    // The total may be negative: 500,000 of retention is returned against 600,000 of advance still
    // pending, giving −100,000. The fine is switched on, but without dates there are no days to
    // charge.
    QTest::newRow("todo certificado")
        << QByteArray(R"({"anticipoPct":10,"cierre":{"aplicaMulta":true,"multaDiaria":5},
                          "estadosPago":[{"id":"e","numero":1,"acum":{"p":100},"retencionPct":5,"amortizaAnticipo":400000}]})")
        << qint64(0) << 0.0 << 0.0 << 600'000.0 << 500'000.0 - 600'000 << QString();
    // 12,000,000 certified on a 10,000,000 contract leaves a balance of 0, not −2,000,000, so no
    // refund appears in the total.
    QTest::newRow("certificado sobre el contrato")
        << QByteArray(
               R"({"estadosPago":[{"id":"e","numero":1,"acum":{"p":120},"retencionPct":0}]})")
        << qint64(0) << 0.0 << 0.0 << 0.0 << 0.0 << QString();
}

void TstPagos::liquidacion()
{
    QFETCH(QByteArray, control);
    QFETCH(qint64, diasAtraso);
    QFETCH(double, multa);
    QFETCH(double, saldo);
    QFETCH(double, anticipoPendiente);
    QFETCH(double, totalFinal);
    QFETCH(QString, recepcion);
    const LiquidacionFinal l = liquidacionFinal(contrato(control));
    QCOMPARE(l.contrato, 10'000'000.0);
    QCOMPARE(l.diasAtraso, diasAtraso);
    QCOMPARE(l.multa, multa);
    QCOMPARE(l.saldoPorCertificar, saldo);
    // VAT falls on the balance alone; the returned retention, the fine and the pending advance do
    // not change it.
    QCOMPARE(l.iva, saldo * 0.19);
    QCOMPARE(l.anticipoPendiente, anticipoPendiente);
    QCOMPARE(l.totalFinal, totalFinal);
    QCOMPARE(l.fechaRecepcion, recepcion);
    // The total advance is checked only in the rows with something pending, since the others set
    // no advance percentage.
    if (anticipoPendiente > 0)
        QCOMPARE(l.anticipoTotal, 1'000'000.0);
}

// Las filas del cuadro de la liquidación: con órdenes aprobadas el contrato se desglosa, y
// la multa resta aunque sea 0.
void TstPagos::filasDeLiquidacion_data()
{
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<QStringList>("etiquetas");
    QTest::addColumn<QList<double>>("conSigno");

    const QByteArray ep60
        = R"("estadosPago":[{"id":"e","numero":1,"acum":{"p":60},"retencionPct":5}])";
    // The eight rows that follow the contract in every case. Only the head of the table varies:
    // one line, or three when there are approved orders.
    const QStringList simples{u"Certificado acumulado"_s,
                              u"Saldo de obra por certificar"_s,
                              u"Devolución de retención"_s,
                              u"Multa por atraso"_s,
                              u"Anticipo por amortizar"_s,
                              u"Neto final"_s,
                              u"IVA (19%)"_s,
                              u"Total final a pagar"_s};
    // The net is 4,000,000 + 300,000, and VAT of 760,000 brings it to 5,060,000. The −0.0 entries
    // mirror a subtraction of zero; they compare equal to 0.0, so they do not verify the sign.
    QTest::newRow("sin multa ni órdenes")
        << QByteArray("{" + ep60 + "}") << QStringList{u"Monto del contrato (neto)"_s} + simples
        << QList<double>{10'000'000, 6'000'000, 4'000'000, 300'000,  -0.0,
                         -0.0,       4'300'000, 760'000,   5'060'000};
    // Two days at 1000 lower the net to 4,298,000, but VAT stays at 760,000 because the fine is
    // outside its base.
    QTest::newRow("con multa") << QByteArray(
        R"({"fechaTerminoProg":"2025-04-30","cierre":{"fechaRecepcion":"2025-05-02","aplicaMulta":true,"multaDiaria":1000},)"
        + ep60 + "}") << QStringList{u"Monto del contrato (neto)"_s} + simples
                               << QList<double>{10'000'000, 6'000'000, 4'000'000, 300'000,  -2000,
                                                -0.0,       4'298'000, 760'000,   5'058'000};
    // The order lowers the contract to 9,000,000, so the balance becomes 3,000,000 and its VAT
    // 570,000. Net 3,300,000 plus VAT makes 3,870,000.
    QTest::newRow("orden negativa")
        << QByteArray(
               R"({"ordenesCambio":[{"id":"n","numero":1,"monto":-1000000,"estado":"aprobada"}],)"
               + ep60 + "}")
        << QStringList{u"Contrato base (neto)"_s, u"Modificaciones (OC aprobadas)"_s,
                       u"Contrato vigente (neto)"_s}
               + simples
        << QList<double>{10'000'000, -1'000'000, 9'000'000, 6'000'000, 3'000'000, 300'000,
                         -0.0,       -0.0,       3'300'000, 570'000,   3'870'000};
}

void TstPagos::filasDeLiquidacion()
{
    QFETCH(QByteArray, control);
    QFETCH(QStringList, etiquetas);
    QFETCH(QList<double>, conSigno);
    // The second argument is the VAT rate, which appears in the label "IVA (19%)".
    const QList<FilaLiquidacion> filas = filasLiquidacion(liquidacionFinal(contrato(control)), 19);
    QStringList e;
    QList<double> montos;
    for (const FilaLiquidacion &f : filas) {
        e.append(f.fila.etiqueta);
        montos.append(f.fila.conSigno());
        // Amounts are kept without sign, even for the negative change order; conSigno() is what
        // joins the amount and its direction.
        QVERIFY(f.fila.monto >= 0);
    }
    QCOMPARE(e, etiquetas);
    QCOMPARE(montos, conSigno);
    QCOMPARE(filas.last().concepto, ConceptoLiquidacion::TotalFinal);
}

void TstPagos::textoDeAtraso()
{
    LiquidacionFinal l;
    // A default object has zero days of delay, and that alone selects this sentence; the
    // programmed date is quoted only when there is a delay.
    QCOMPARE(textoAtraso(l), u"Sin atraso respecto al término programado."_s);
    l.diasAtraso = 12;
    l.fechaTerminoProg = u"2025-04-30"_s;
    QCOMPARE(textoAtraso(l), u"Respecto al término programado (2025-04-30): 12 días de atraso."_s);
}

// Escribir un estado o el cierre por separado deja el documento igual que escribir el control
// entero, y sin control guardado lo crea.
void TstPagos::escribirSoloUnaParte()
{
    // claveFutura stands for a key this program does not know. A partial write must keep it, or
    // saving would lose data stored by something else.
    budget::Presupuesto doc = documento({partida(u"a"_s, 10, 1000)},
                                        R"({"fechaInicio":"2025-03-03","claveFutura":1,
            "estadosPago":[{"id":"e1","numero":1,"acum":{"a":2}},
                           {"id":"e2","numero":2,"acum":{"a":6}}]})");
    // One edited copy feeds both routes: three partial writes into parcial and a single full write
    // into entero, each starting from the same untouched document.
    ControlObra c = normalizarControl(doc);
    c.estadosPago[0].acum.insert(u"a"_s, 3);
    c.cierre = cierrePorDefecto();
    c.cierre->multaDiaria = 150000;
    OrdenCambio oc;
    oc.id = u"o1"_s;
    oc.numero = 1;
    oc.monto = -2500;
    oc.estado = EstadoOrden::Aprobada;
    c.ordenesCambio = QList<OrdenCambio>{oc};
    budget::Presupuesto parcial = doc;
    guardarEstadoPago(parcial, c.estadosPago[0]);
    guardarCierre(parcial, *c.cierre);
    guardarOrdenesCambio(parcial, *c.ordenesCambio);
    budget::Presupuesto entero = doc;
    guardarControl(entero, c);
    // Compared after normalising, so differences in how the JSON is laid out do not count, only
    // what is read from it.
    QCOMPARE(normalizarControl(parcial), normalizarControl(entero));
    QCOMPARE(parcial.control->value("claveFutura"_L1).toInt(), 1);
    // The first state was raised from 2 to 3 units, so the second pays 6 − 3 = 3 units at 1000. It
    // would be 4000 if the partial write had not reached the document.
    QCOMPARE(calcularEstadosPago(parcial)[1].bruto, 3000.0);

    // A document without control data: the partial write has to create it before storing the
    // closing data.
    budget::Presupuesto vacio = documento({partida(u"a"_s, 10, 1000)});
    guardarCierre(vacio, *c.cierre);
    QVERIFY(vacio.control);
    QCOMPARE(leerCierre(normalizarControl(vacio)).multaDiaria, 150000.0);
    budget::Presupuesto sinControl = documento({partida(u"a"_s, 10, 1000)});
    guardarOrdenesCambio(sinControl, *c.ordenesCambio);
    // 10 × 1000 − 2500: the approved order counts at once, even though the control data was
    // created by this very write.
    QCOMPARE(contratoVigente(sinControl), 7500.0);
}

// No application object is created for these tests. One that needs an event loop would require a
// different main macro.
QTEST_APPLESS_MAIN(TstPagos)
#include "tst_pagos.moc"
