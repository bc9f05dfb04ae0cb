// zarvo-cli sobre los recursos del proyecto: lista con rango de precios, insumos
// consolidados, unificación escrita a otro archivo, y los documentos de análisis.

#include "core/budget/presupuesto.h"
#include "tests/comun/analisis_prueba.h"
#include "tests/comun/prueba_comun.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;
using namespace zarvo;
using pruebas::itemApu;
using pruebas::partidaConApu;

namespace {

// Drives the resource commands of zarvo-cli on one small budget and checks their JSON, exit codes
// and written files. The setup saves that budget to m_json; the tests only read it and write their
// results under other names, so they do not depend on each other's output. Parsing goes through
// this helper, which yields an empty object for anything that is not a JSON object, so a broken
// output shows up as a failed comparison.
QJsonObject objetoJson(const QByteArray &b)
{
    return QJsonDocument::fromJson(b).object();
}

} // namespace

class TstCliApu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void recursosEInsumos();
    void unificar();
    void erroresDeUnificar_data();
    void erroresDeUnificar();
    void documentos();

private:
    // Temporary folder shared by the tests. Some runs also receive its path, so that file names
    // given without a folder, or chosen by the command, end up here.
    pruebas::DatosTemporales m_datos;
    QString m_json;
};

void TstCliApu::initTestCase()
{
    budget::Presupuesto doc;
    // The slash is deliberate: documentos expects it to become an underscore in the file name.
    doc.nombre = u"Obra 1/2"_s;
    // Quantities are 10, 1 and 1. Cement costs 5200 in the first line and 5400 in the other two,
    // and the second line writes its name and unit with different capitals, so grouping must
    // ignore case.
    doc.lineas = {partidaConApu(u"a"_s, 10, {itemApu(u"Cemento"_s, u"saco"_s, 1, 5200)},
                                {itemApu(u"Jornal"_s, u"HD"_s, 0.5, 40000)}),
                  partidaConApu(u"b"_s, 1, {itemApu(u"cemento"_s, u"Saco"_s, 1, 5400)}),
                  partidaConApu(u"c"_s, 1, {itemApu(u"Cemento"_s, u"saco"_s, 1, 5400)})};
    m_json = m_datos.archivo(u"obra.json"_s);
    QFile f(m_json);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(budget::presupuestoATexto(doc));
}

void TstCliApu::recursosEInsumos()
{
    const auto r = pruebas::correrCli({u"recursos-proyecto"_s, m_json});
    QCOMPARE(r.codigo, 0);
    const QJsonObject o = objetoJson(r.out);
    // Only cement has more than one price; the labour item appears once and cannot differ.
    QCOMPARE(o.value("conDiferencias"_L1).toInt(), 1);
    const QJsonObject c = o.value("entradas"_L1).toArray().first().toObject();
    QCOMPARE(c.value("nombre"_L1).toString(), u"Cemento"_s);
    QCOMPARE(c.value("usos"_L1).toInt(), 3);
    QCOMPARE(c.value("apus"_L1).toInt(), 3);
    QCOMPARE(c.value("min"_L1).toDouble(), 5200.0);
    QCOMPARE(c.value("max"_L1).toDouble(), 5400.0);
    QVERIFY(c.value("difiere"_L1).toBool());

    const auto i = pruebas::correrCli({u"insumos"_s, m_json});
    QCOMPARE(i.codigo, 0);
    const QJsonObject s = objetoJson(i.out);
    // 10 units x 0.5 HD x 40000 = 200000.
    QCOMPARE(s.value("totMOBase"_L1).toDouble(), 200000.0);
    // 45 % of the 200000 of base labour.
    QCOMPARE(s.value("totLeyes"_L1).toDouble(), 90000.0);
    QCOMPARE(s.value("leyesPct"_L1).toDouble(), 45.0);
    // Cement is 10 x 5200 = 52000 plus 2 x 5400 = 10800; labour with its charges is 200000 + 90000
    // = 290000.
    QCOMPARE(s.value("costoDirecto"_L1).toDouble(), 52000.0 + 10800 + 290000);
    const QJsonArray mo = s.value("manoObra"_L1).toArray();
    QCOMPARE(mo.size(), 1);
    QCOMPARE(mo.first().toObject().value("cantidad"_L1).toDouble(), 5.0);
}

void TstCliApu::unificar()
{
    const QString salida = m_datos.archivo(u"unificado.json"_s);
    const auto u = pruebas::correrCli({u"unificar"_s, m_json, u"--todos-min"_s, u"-o"_s, salida});
    QCOMPARE(u.codigo, 0);
    const QJsonArray hechos = objetoJson(u.out).value("unificados"_L1).toArray();
    QCOMPARE(hechos.size(), 1);
    // Counts all three cement rows, including the one that already had the minimum price of 5200.
    QCOMPARE(hechos.first().toObject().value("filas"_L1).toInt(), 3);
    // The written file is read back through the CLI: after unifying, no resource may have
    // differing prices.
    QCOMPARE(objetoJson(pruebas::correrCli({u"recursos-proyecto"_s, salida}).out)
                 .value("conDiferencias"_L1)
                 .toInt(),
             0);

    // Un precio dado, sin distinguir mayúsculas ni acentos, se guarda sin redondear.
    const auto p
        = pruebas::correrCli({u"unificar"_s, m_json, u"--nombre"_s, u"CEMENTO"_s, u"--unidad"_s,
                              u"saco"_s, u"--precio"_s, u"5300.5"_s, u"-o"_s, salida});
    QCOMPARE(p.codigo, 0);
    QFile f(salida);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const auto doc = budget::presupuestoDesdeTexto(f.readAll());
    QVERIFY(doc);
    // Index 1 is the line that had "cemento" at 5400, so this shows that the name given as
    // "CEMENTO" reached it.
    QCOMPARE(doc->lineas.at(1).apu->materiales.first().precioUnitario, 5300.5);
    // The resource keeps its decimals, but the unit price of the line is rounded to a whole
    // number: 5300.5 becomes 5301.
    QCOMPARE(doc->lineas.at(1).precioUnitario, 5301.0);
}

// Each row is added after "unificar" and the budget path. Apart from the row that leaves out -o,
// they all name x.json as output, so the test can look for a file that must not appear.
void TstCliApu::erroresDeUnificar_data()
{
    QTest::addColumn<QStringList>("extra");
    QTest::newRow("sin modo") << QStringList{u"-o"_s, u"x.json"_s};
    QTest::newRow("dos modos") << QStringList{u"--todos-min"_s, u"--todos-max"_s, u"-o"_s,
                                              u"x.json"_s};
    QTest::newRow("sin salida") << QStringList{u"--todos-max"_s};
    QTest::newRow("precio sin nombre") << QStringList{u"--precio"_s, u"10"_s, u"-o"_s, u"x.json"_s};
    QTest::newRow("precio ilegible")
        << QStringList{u"--nombre"_s, u"Cemento"_s, u"--precio"_s, u"diez"_s, u"-o"_s, u"x.json"_s};
    QTest::newRow("precio negativo")
        << QStringList{u"--nombre"_s, u"Cemento"_s, u"--precio"_s, u"-5"_s, u"-o"_s, u"x.json"_s};
}

void TstCliApu::erroresDeUnificar()
{
    QFETCH(QStringList, extra);
    const auto r
        = pruebas::correrCli(QStringList{u"unificar"_s, m_json} + extra, 30000, m_datos.ruta());
    QCOMPARE(r.codigo, 2);
    QVERIFY(!r.err.isEmpty());
    // A rejected command must stop before creating its output.
    QVERIFY(!QFile::exists(m_datos.archivo(u"x.json"_s)));
}

void TstCliApu::documentos()
{
    // Without -o the command builds the name itself from the report, the project name and --fecha,
    // and saves it in the folder passed as the last argument.
    const auto ins
        = pruebas::correrCli({u"documento"_s, u"insumos"_s, m_json, u"--fecha"_s, u"05-01-2026"_s},
                             60000, m_datos.ruta());
    QCOMPARE(ins.codigo, 0);
    QCOMPARE(objetoJson(ins.out).value("archivo"_L1).toString(),
             u"Insumos - Obra 1_2 - 05-01-2026.pdf"_s);
    QVERIFY(QFile::exists(m_datos.archivo(u"Insumos - Obra 1_2 - 05-01-2026.pdf"_s)));

    const QString mo = m_datos.archivo(u"mo.pdf"_s);
    const auto m = pruebas::correrCli({u"documento"_s, u"mano-obra"_s, m_json, u"-o"_s, mo}, 60000);
    QCOMPARE(m.codigo, 0);
    QCOMPARE(objetoJson(m.out).value("paginas"_L1).toInt(), 1);

    const QString apu = m_datos.archivo(u"apu.xlsx"_s);
    const auto e = pruebas::correrCli(
        {u"exportar"_s, m_json, u"--reporte"_s, u"apu"_s, u"--formato"_s, u"excel"_s, u"-o"_s, apu},
        60000);
    QCOMPARE(e.codigo, 0);
    QVERIFY(QFile(apu).size() > 0);
}

// No application object is created, so tests added here cannot count on one, for example to run an
// event loop.
QTEST_APPLESS_MAIN(TstCliApu)
#include "tst_cli_apu.moc"
