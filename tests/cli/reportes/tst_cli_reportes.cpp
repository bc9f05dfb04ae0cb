// zarvo-cli reportes: las tarjetas del centro de reportes con su disponibilidad.

#include "tests/comun/prueba_comun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace zarvo;
using namespace Qt::Literals::StringLiterals;

// Feeds the example project to the report listing and checks the cards it returns: how many, in
// what order, and whether their fields agree with each other. The same command is then run without
// input and with text that is not JSON, and both must end with code 2.
class TstCliReportes : public QObject
{
    Q_OBJECT

private slots:
    void tarjetas()
    {
        const auto ej = pruebas::correrCli({u"ejemplo"_s});
        QCOMPARE(ej.codigo, 0);
        // "-" makes the command read the project from standard input, so no temporary file is
        // needed.
        const auto s = pruebas::correrCli({u"reportes"_s, u"-"_s}, 30000, {}, ej.out);
        QCOMPARE(s.codigo, 0);
        const QJsonObject o = QJsonDocument::fromJson(s.out).object();
        QCOMPARE(o.value("secciones"_L1).toArray().size(), 4);
        const QJsonArray t = o.value("tarjetas"_L1).toArray();
        // Once tipos estándar, dos de recursos y seis de calidad.
        QCOMPARE(t.size(), 19);
        QStringList ids;
        for (const QJsonValue &x : t) {
            const QJsonObject c = x.toObject();
            ids << c.value("id"_L1).toString();
            // Lo que no se puede construir dice por qué.
            QCOMPARE(c.contains("motivo"_L1), !c.value("disponible"_L1).toBool());
            // A card offers Excel exactly when its type is not null. The key must be present with
            // an explicit null, because a missing one reads as undefined, which isNull does not
            // accept.
            QCOMPARE(c.value("excel"_L1).toBool(), !c.value("tipo"_L1).isNull());
        }
        // The order of the cards is part of the result, so adding one at either end changes these
        // checks.
        QCOMPARE(ids.first(), u"mensual"_s);
        QCOMPARE(ids.last(), u"objetivos"_s);
        for (const QJsonValue &x : t)
            if (x.toObject().value("id"_L1) == "itemizado"_L1
                || x.toObject().value("id"_L1) == "pac"_L1)
                QVERIFY(x.toObject().value("disponible"_L1).toBool());
    }

    void entradaInvalida()
    {
        QCOMPARE(pruebas::correrCli({u"reportes"_s}).codigo, 2);
        QCOMPARE(
            pruebas::correrCli({u"reportes"_s, u"-"_s}, 30000, {}, QByteArray("no es json")).codigo,
            2);
    }
};

QTEST_GUILESS_MAIN(TstCliReportes)
#include "tst_cli_reportes.moc"
