// zarvo-cli avance, pagos, liquidacion y cartera: salida JSON reproducible con --ahora.

#include "tests/comun/prueba_comun.h"
#include "tests/core/control/documentos_control.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;
using namespace zarvo;
using zarvo::pruebas::documento;
using zarvo::pruebas::partida;

namespace {

// Serialises the document to JSON text and hands it to the child process, which is what the "-" in
// the argument lists reads in place of a file. Cases without "-" still receive it.
pruebas::SalidaCli correr(const QStringList &args, const budget::Presupuesto &doc)
{
    return pruebas::correrCli(args, 30000, {}, budget::presupuestoATexto(doc));
}

// Output that is not a JSON object yields an empty object, so a broken run shows up as a failed
// key or value comparison instead of a crash.
QJsonObject objeto(const pruebas::SalidaCli &s)
{
    return QJsonDocument::fromJson(s.out).object();
}

// Item a is worth 100 × 1000 = 100,000 and b 10 × 500 = 5,000, so the contract is 105,000.
// Progress is 40 × 1000 + 10 × 500 = 45,000. The term runs 30 days, which puts 18 March exactly
// halfway. The expected figures below rest on these amounts.
budget::Presupuesto obra()
{
    return documento({partida(u"a"_s, 100, 1000), partida(u"b"_s, 10, 500)},
                     R"({"fechaInicio":"2025-03-03","fechaTerminoProg":"2025-04-02",
                         "avance":{"a":40,"b":10}})");
}

} // namespace

class TstCliControl : public QObject
{
    Q_OBJECT
private slots:
    void avance();
    void avanceSinDiasTranscurridos();
    void pagos();
    void nuevoEstadoYOrden();
    void liquidacion();
    void cartera();
    void entradaInvalida_data();
    void entradaInvalida();
};

void TstCliControl::avance()
{
    // Six samples are six intervals, hence the seven points expected in the curve. The scenario
    // count comes back as n in the simulation.
    const auto s = correr({u"avance"_s, u"-"_s, u"--ahora"_s, u"2025-03-18T10:30:00"_s,
                           u"--muestras"_s, u"6"_s, u"--escenarios"_s, u"500"_s},
                          obra());
    QCOMPARE(s.codigo, 0);
    const QJsonObject o = objeto(s);
    // QJsonObject returns its keys sorted, so the list must be alphabetical. It is an exact match:
    // adding or dropping a top-level key in the output breaks this check.
    QCOMPARE(o.keys(),
             QStringList({u"capitulos"_s, u"corte"_s, u"criticas"_s, u"curvaS"_s, u"estadoPlazo"_s,
                          u"partidas"_s, u"recomendaciones"_s, u"resumen"_s, u"simulacion"_s}));
    // Sin fecha de corte guardada, el corte es --ahora con su hora.
    QCOMPARE(o["corte"_L1].toString(), u"2025-03-18T10:30:00.000-03:00"_s);
    QCOMPARE(o["curvaS"_L1]["puntos"_L1].toArray().size(), 7);
    QCOMPARE(o["simulacion"_L1]["n"_L1].toInt(), 500);
    QCOMPARE(o["partidas"_L1].toArray().size(), 2);
    // Weighted by money, not by item: 45,000 of 105,000 is about 42.86 %, although b is complete
    // and a is at 40 %.
    QCOMPARE(o["resumen"_L1]["realPct"_L1].toDouble(), 45000.0 / 105000 * 100);
    QCOMPARE(o["estadoPlazo"_L1]["finProg"_L1].toString(), u"2025-04-02T00:00:00.000-03:00"_s);
    // La misma entrada da exactamente la misma salida.
    QCOMPARE(correr({u"avance"_s, u"-"_s, u"--ahora"_s, u"2025-03-18T10:30:00"_s, u"--muestras"_s,
                     u"6"_s, u"--escenarios"_s, u"500"_s},
                    obra())
                 .out,
             s.out);
}

void TstCliControl::avanceSinDiasTranscurridos()
{
    // Sin días transcurridos la velocidad es 0: el factor es infinito y sale como null.
    const auto s = correr({u"avance"_s, u"-"_s, u"--ahora"_s, u"2025-03-03"_s}, obra());
    QCOMPARE(s.codigo, 0);
    const QJsonObject e = objeto(s)["estadoPlazo"_L1].toObject();
    // A missing key would give an undefined value, for which isNull() is false. These checks
    // therefore demand that the key is present and holds null.
    QVERIFY(e["factor"_L1].isNull());
    QVERIFY(e["fechaProyectada"_L1].isNull());
    QVERIFY(objeto(s)["simulacion"_L1].isNull());
}

void TstCliControl::pagos()
{
    auto doc = obra();
    // Inserting through control-> needs a document that already has control data, which obra()
    // provides.
    doc.control->insert("estadosPago"_L1, QJsonDocument::fromJson(R"([
        {"id":"e1","numero":1,"fecha":"2025-03-10","acum":{"a":20},"retencionPct":5},
        {"id":"e2","numero":2,"fecha":"2025-03-17","acum":{"a":40,"b":10},"retencionPct":5}])")
                                              .array());
    const auto s = correr({u"pagos"_s, u"-"_s, u"--ahora"_s, u"2025-03-18"_s}, doc);
    QCOMPARE(s.codigo, 0);
    const QJsonObject o = objeto(s);
    QCOMPARE(o.keys(), QStringList({u"comparativo"_s, u"contratoBase"_s, u"contratoVigente"_s,
                                    u"curvaFinanciera"_s, u"estados"_s, u"factorIntegrado"_s,
                                    u"montoOCAprobadas"_s, u"resumen"_s}));
    QCOMPARE(o["contratoVigente"_L1].toDouble(), 105'000.0);
    const QJsonArray estados = o["estados"_L1].toArray();
    QCOMPARE(estados.size(), 2);
    // The first state is worth 20 × 1000 = 20,000 and the second accumulates 40,000 + 5,000 =
    // 45,000, so the second pays the difference, 25,000.
    QCOMPARE(estados[1]["ventaAnterior"_L1].toDouble(), 20'000.0);
    QCOMPARE(estados[1]["bruto"_L1].toDouble(), 25'000.0);
    QCOMPARE(o["resumen"_L1]["nEPs"_L1].toInt(), 2);
    QCOMPARE(o["curvaFinanciera"_L1]["real"_L1].toArray().size(), 2);
}

void TstCliControl::nuevoEstadoYOrden()
{
    pruebas::DatosTemporales datos;
    const QString salida = datos.archivo(u"con-ep.json"_s);
    // With -o the changed document goes to the file while standard output carries the JSON with
    // the message, so both have to be checked.
    const auto s = correr({u"pagos"_s, u"-"_s, u"--nuevo-ep"_s, u"--ahora"_s,
                           u"2025-03-18T09:00:00"_s, u"-o"_s, salida},
                          obra());
    QCOMPARE(s.codigo, 0);
    QCOMPARE(objeto(s)["mensaje"_L1].toString(), u"Estado de pago N° 1 creado ✓"_s);
    QFile f(salida);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const auto doc = budget::presupuestoDesdeTexto(f.readAll());
    QVERIFY(doc);
    const QJsonObject ep = (*doc->control)["estadosPago"_L1][0].toObject();
    // The new state takes the day of --ahora without its time, the current progress as its
    // accumulated quantities (a = 40) and a 5 % retention.
    QCOMPARE(ep["fecha"_L1].toString(), u"2025-03-18"_s);
    QCOMPARE(ep["acum"_L1]["a"_L1].toDouble(), 40.0);
    QCOMPARE(ep["retencionPct"_L1].toDouble(), 5.0);

    // Starts from the document just read back and overwrites the same file. No --ahora is given,
    // so only the order number is compared, not its date.
    const auto oc = correr({u"pagos"_s, u"-"_s, u"--nueva-oc"_s, u"-o"_s, salida}, *doc);
    QCOMPARE(oc.codigo, 0);
    QCOMPARE(objeto(oc)["mensaje"_L1].toString(), u"Orden de cambio N° 1 creada ✓"_s);
}

void TstCliControl::liquidacion()
{
    auto doc = obra();
    // With no reception date in the closing data, the real finish date takes its place: 14 April
    // is 12 days after 2 April. The 1 May of --ahora plays no part in the delay.
    doc.control->insert("fechaTerminoReal"_L1, u"2025-04-14"_s);
    doc.control->insert("cierre"_L1,
                        QJsonObject{{"aplicaMulta"_L1, true}, {"multaDiaria"_L1, 1000}});
    const auto s = correr({u"liquidacion"_s, u"-"_s, u"--ahora"_s, u"2025-05-01"_s}, doc);
    QCOMPARE(s.codigo, 0);
    const QJsonObject o = objeto(s);
    QCOMPARE(o["atraso"_L1].toString(),
             u"Respecto al término programado (2025-04-02): 12 días de atraso."_s);
    const QJsonObject l = o["liquidacion"_L1].toObject();
    QCOMPARE(l["multa"_L1].toDouble(), 12'000.0);
    QCOMPARE(l["fechaRecepcion"_L1].toString(), u"2025-04-14"_s);
    QCOMPARE(l["saldoPorCertificar"_L1].toDouble(), 105'000.0);
    // Nothing has been certified, so the balance is the whole 105,000. The fine of 12 × 1000 is
    // subtracted, but VAT is still taken on the full balance: 105,000 − 12,000 + 19,950 = 112,950.
    QCOMPARE(l["totalFinal"_L1].toDouble(), 105'000.0 - 12'000 + 105'000 * 0.19);
}

void TstCliControl::cartera()
{
    pruebas::DatosTemporales datos;
    // This has to run before the two saves: the runs share one store, and the same command returns
    // two rows further down.
    const auto vacia = pruebas::correrCli({u"cartera"_s, u"--ahora"_s, u"2025-03-18"_s});
    QCOMPARE(vacia.codigo, 0);
    QCOMPARE(objeto(vacia)["filas"_L1].toArray().size(), 0);
    auto sinControl = documento({partida(u"x"_s, 1, 10)});
    sinControl.nombre = u"Bodega"_s;
    QCOMPARE(correr({u"guardar"_s, u"-"_s}, sinControl).codigo, 0);
    QCOMPARE(correr({u"guardar"_s, u"-"_s}, obra()).codigo, 0);
    const auto s = pruebas::correrCli({u"cartera"_s, u"--ahora"_s, u"2025-03-18"_s});
    QCOMPARE(s.codigo, 0);
    const QJsonObject o = objeto(s);
    QCOMPARE(o.keys(), QStringList({u"filas"_s, u"omitidos"_s, u"totales"_s}));
    const QJsonArray filas = o["filas"_L1].toArray();
    QCOMPARE(filas.size(), 2);
    // Rows go by total, highest first, so the 105,000 project precedes the 10 one, which was saved
    // earlier.
    QCOMPARE(filas[0]["meta"_L1]["nombre"_L1].toString(), u"Obra de prueba"_s);
    // About 42.86 % done against 50 % programmed on 18 March. The project without control data
    // shows a dash and is not counted among the delays.
    QCOMPARE(filas[0]["textos"_L1]["estado"_L1].toString(), u"atrasado"_s);
    QCOMPARE(filas[1]["textos"_L1]["avance"_L1].toString(), u"—"_s);
    QCOMPARE(o["totales"_L1]["textoAtrasos"_L1].toString(), u"1 con atraso"_s);
    QCOMPARE(o["omitidos"_L1].toArray().size(), 0);
}

void TstCliControl::entradaInvalida_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("sin archivo") << QStringList{u"avance"_s};
    // Well formed, but 30 February does not exist; the date has to be rejected, not rolled over to
    // March.
    QTest::newRow("ahora inválido")
        << QStringList{u"avance"_s, u"-"_s, u"--ahora"_s, u"2025-02-30"_s};
    QTest::newRow("cero escenarios") << QStringList{u"avance"_s, u"-"_s, u"--escenarios"_s, u"0"_s};
    QTest::newRow("opción desconocida") << QStringList{u"avance"_s, u"-"_s, u"--rapido"_s};
    QTest::newRow("archivo inexistente") << QStringList{u"avance"_s, u"/no/existe.json"_s};
    // An output file is given here so that the clash between the two options is what fails, not
    // the missing -o tested in the next row.
    QTest::newRow("ep y oc a la vez")
        << QStringList{u"pagos"_s, u"-"_s, u"--nuevo-ep"_s, u"--nueva-oc"_s, u"-o"_s, u"x.json"_s};
    QTest::newRow("ep sin salida") << QStringList{u"pagos"_s, u"-"_s, u"--nuevo-ep"_s};
    QTest::newRow("liquidación sin archivo") << QStringList{u"liquidacion"_s};
    QTest::newRow("cartera con archivo") << QStringList{u"cartera"_s, u"a.json"_s};
}

void TstCliControl::entradaInvalida()
{
    QFETCH(QStringList, args);
    const auto s = correr(args, obra());
    // Every row must end with code 2, nothing on standard output, so that a consumer does not take
    // an error for JSON, and some explanation on standard error.
    QCOMPARE(s.codigo, 2);
    QVERIFY(s.out.isEmpty());
    QVERIFY(!s.err.trimmed().isEmpty());
}

QTEST_GUILESS_MAIN(TstCliControl)
#include "tst_cli_control.moc"
