// zarvo-cli calidad y calidad-plantilla: lo que se calcula desde fuera del programa.

#include "tests/comun/prueba_comun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace zarvo::pruebas;

// Checks the quality commands from outside, chaining three of them: the example project is saved,
// a template is applied to it, and the indicators are computed from the result. Both dates are
// passed with --ahora, so the expected ages and months do not depend on the day the test runs. A
// second test feeds wrong arguments and expects code 2 with a message.
class TstCliCalidad : public QObject
{
    Q_OBJECT
private slots:
    void plantillaEIndicadores();
    void entradaInvalida_data();
    void entradaInvalida();
};

void TstCliCalidad::plantillaEIndicadores()
{
    QTemporaryDir dir;
    const SalidaCli ejemplo = correrCli({u"ejemplo"_s});
    QCOMPARE(ejemplo.codigo, 0);
    const QString entrada = dir.filePath(u"p.json"_s);
    const QString salida = dir.filePath(u"q.json"_s);
    QFile f(entrada);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(ejemplo.out);
    // The next command is another process, so the content has to be on disk before it starts.
    f.close();

    const SalidaCli pl = correrCli({u"calidad-plantilla"_s, u"sanitarias"_s, entrada, u"-o"_s,
                                    salida, u"--ahora"_s, u"2026-03-15T10:00"_s});
    QCOMPARE(pl.codigo, 0);
    const SalidaCli c = correrCli({u"calidad"_s, salida, u"--ahora"_s, u"2026-04-20T10:00"_s});
    QCOMPARE(c.codigo, 0);
    const QJsonObject o = QJsonDocument::fromJson(c.out).object();
    // From 15 March to 20 April there are 16 + 20 = 36 days, the gap between the two --ahora
    // values.
    QCOMPARE(o["indicadores"_L1]["antiguedadNC"_L1].toInt(), 36);
    QCOMPARE(o["indicadores"_L1]["pacPct"_L1].toInt(), 100);
    QCOMPARE(o["revisarPac"_L1]["ok"_L1].toBool(), true);
    QCOMPARE(o["tendencia"_L1].toArray().size(), 6);
    // Index 4 of six is the last but one, which is March when the current month is April.
    QCOMPARE(o["tendencia"_L1][4]["label"_L1].toString(), u"mar"_s);
    QCOMPARE(o["tendencia"_L1][4]["detectadas"_L1].toInt(), 1);
    QCOMPARE(o["riesgos"_L1][0]["codigo"_L1].toString(), u"R-01"_s);
    QCOMPARE(o["riesgos"_L1][0]["nivel"_L1].toString(), u"alto"_s);
    QCOMPARE(o["protocolos"_L1][0]["resultado"_L1].toString(), u"observado"_s);
    QCOMPARE(o["objetivos"_L1].toArray().size(), 2);
}

// None of the rows creates the files it names; the test only needs the command to refuse.
void TstCliCalidad::entradaInvalida_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("sin archivo") << QStringList{u"calidad"_s};
    QTest::newRow("ahora inválido")
        << QStringList{u"calidad"_s, u"x.json"_s, u"--ahora"_s, u"mañana"_s};
    QTest::newRow("no existe") << QStringList{u"calidad"_s, u"/no/existe.json"_s};
    QTest::newRow("tipo desconocido")
        << QStringList{u"calidad-plantilla"_s, u"naval"_s, u"x.json"_s, u"-o"_s, u"y.json"_s};
    QTest::newRow("sin salida") << QStringList{u"calidad-plantilla"_s, u"civiles"_s, u"x.json"_s};
}

void TstCliCalidad::entradaInvalida()
{
    QFETCH(QStringList, args);
    const SalidaCli r = correrCli(args);
    QCOMPARE(r.codigo, 2);
    // Trimmed, so a lone line break does not count as an explanation.
    QVERIFY(!r.err.trimmed().isEmpty());
}

QTEST_GUILESS_MAIN(TstCliCalidad)
#include "tst_cli_calidad.moc"
