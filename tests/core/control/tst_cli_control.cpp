// zarvo-cli avance, pagos, liquidacion y cartera: salida JSON reproducible con --ahora.

#include "comun/prueba_comun.h"
#include "documentos_control.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;
using namespace zarvo;
using zarvo::pruebas::documento;
using zarvo::pruebas::partida;

namespace {

pruebas::SalidaCli correr(const QStringList &args, const budget::Presupuesto &doc)
{
    return pruebas::correrCli(args, 30000, {}, budget::presupuestoATexto(doc));
}

QJsonObject objeto(const pruebas::SalidaCli &s) { return QJsonDocument::fromJson(s.out).object(); }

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
    void entradaInvalida_data();
    void entradaInvalida();
};

void TstCliControl::avance()
{
    const auto s = correr({u"avance"_s, u"-"_s, u"--ahora"_s, u"2025-03-18T10:30:00"_s,
                           u"--muestras"_s, u"6"_s, u"--escenarios"_s, u"500"_s},
                          obra());
    QCOMPARE(s.codigo, 0);
    const QJsonObject o = objeto(s);
    QCOMPARE(o.keys(), QStringList({u"capitulos"_s, u"corte"_s, u"criticas"_s, u"curvaS"_s,
                                    u"estadoPlazo"_s, u"partidas"_s, u"recomendaciones"_s,
                                    u"resumen"_s, u"simulacion"_s}));
    // Sin fecha de corte guardada, el corte es --ahora con su hora.
    QCOMPARE(o["corte"_L1].toString(), u"2025-03-18T10:30:00.000-03:00"_s);
    QCOMPARE(o["curvaS"_L1]["puntos"_L1].toArray().size(), 7);
    QCOMPARE(o["simulacion"_L1]["n"_L1].toInt(), 500);
    QCOMPARE(o["partidas"_L1].toArray().size(), 2);
    QCOMPARE(o["resumen"_L1]["realPct"_L1].toDouble(), 45000.0 / 105000 * 100);
    QCOMPARE(o["estadoPlazo"_L1]["finProg"_L1].toString(), u"2025-04-02T00:00:00.000-03:00"_s);
    // La misma entrada da exactamente la misma salida.
    QCOMPARE(correr({u"avance"_s, u"-"_s, u"--ahora"_s, u"2025-03-18T10:30:00"_s,
                     u"--muestras"_s, u"6"_s, u"--escenarios"_s, u"500"_s},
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
    QVERIFY(e["factor"_L1].isNull());
    QVERIFY(e["fechaProyectada"_L1].isNull());
    QVERIFY(objeto(s)["simulacion"_L1].isNull());
}

void TstCliControl::entradaInvalida_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("sin archivo") << QStringList{u"avance"_s};
    QTest::newRow("ahora inválido") << QStringList{u"avance"_s, u"-"_s, u"--ahora"_s, u"2025-02-30"_s};
    QTest::newRow("cero escenarios")
        << QStringList{u"avance"_s, u"-"_s, u"--escenarios"_s, u"0"_s};
    QTest::newRow("opción desconocida") << QStringList{u"avance"_s, u"-"_s, u"--rapido"_s};
    QTest::newRow("archivo inexistente") << QStringList{u"avance"_s, u"/no/existe.json"_s};
}

void TstCliControl::entradaInvalida()
{
    QFETCH(QStringList, args);
    const auto s = correr(args, obra());
    QCOMPARE(s.codigo, 2);
    QVERIFY(s.out.isEmpty());
    QVERIFY(!s.err.trimmed().isEmpty());
}

QTEST_GUILESS_MAIN(TstCliControl)
#include "tst_cli_control.moc"
