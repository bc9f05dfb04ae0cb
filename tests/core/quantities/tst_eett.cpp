// Especificaciones técnicas: cuándo una partida tiene EETT, la lectura que conserva lo
// desconocido, la búsqueda sin acentos y los comandos eett y exportar.

#include "core/budget/presupuesto.h"
#include "core/quantities/eett.h"
#include "tests/comun/obra_cubicada.h"
#include "tests/comun/prueba_comun.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace zarvo;
using namespace zarvo::quantities;

// Checks technical specifications (EETT) from the plain functions up to the command line. The
// in-memory cases cover the presence test, the JSON round trip, writing by line id and the search
// index, mostly against the sample work from obraCubicada. The command-line cases save that work
// to a temporary file, run a command on it through correrCli and check the exit code and what was
// written. Each slot builds its own document and files, so the order of the cases does not matter.
class TstEett : public QObject
{
    Q_OBJECT
private slots:
    void tieneEett_data();
    void tieneEett();
    void lecturaConservaLoDesconocido();
    void fijarSoloEnPartidas();
    void busquedaSinAcentos_data();
    void busquedaSinAcentos();
    void lineaDeComandos();
    void exportarDesdeLaLineaDeComandos_data();
    void exportarDesdeLaLineaDeComandos();
};

void TstEett::tieneEett_data()
{
    QTest::addColumn<QString>("json"); // vacío: sin registro
    QTest::addColumn<bool>("tiene");
    // A null string means that there is no record at all; the next row is a record that exists but
    // holds nothing. Both must give false.
    QTest::newRow("sin registro") << QString() << false;
    QTest::newRow("registro vacío") << u"{}"_s << false;
    // Spaces, line breaks and tabs count as blank, so testing the four texts with isEmpty alone
    // would fail this row.
    QTest::newRow("cuatro textos en blanco")
        << uR"({"descripcion":"  ","materiales":"\n","ejecucion":"","calidad":"\t"})"_s << false;
    QTest::newRow("solo calidad") << uR"({"calidad":"Ensayo"})"_s << true;
    // A number under a known key is not a text, and the key being present is not enough.
    QTest::newRow("texto que no es texto") << uR"({"descripcion": 5})"_s << false;
    QTest::newRow("solo claves ajenas") << uR"({"generalidades":"g"})"_s << false;
}

void TstEett::tieneEett()
{
    QFETCH(QString, json);
    QFETCH(bool, tiene);
    std::optional<QJsonObject> o;
    if (!json.isEmpty())
        o = QJsonDocument::fromJson(json.toUtf8()).object();
    // The namespace is required: inside this class the plain name finds the slot itself, which
    // hides the function under test.
    QCOMPARE(quantities::tieneEett(o), tiene);
}

void TstEett::lecturaConservaLoDesconocido()
{
    const QJsonObject o
        = QJsonDocument::fromJson(R"({"materiales":"Acero","generalidades":"g","lista":["a"]})")
              .object();
    const EspecificacionTecnica e = EspecificacionTecnica::desdeJson(o);
    QCOMPARE(e.materiales, u"Acero"_s);
    QCOMPARE(e.descripcion, QString());
    // Keys without a field of their own must come back with their JSON kind intact, here a string
    // and an array; otherwise reading and writing a work would lose data.
    const QJsonObject escrito = e.aJson();
    QCOMPARE(escrito.value("generalidades"_L1).toString(), u"g"_s);
    QCOMPARE(escrito.value("lista"_L1).toArray(), QJsonArray{u"a"_s});
    // Los cuatro textos se escriben siempre, también vacíos.
    QCOMPARE(escrito.value("calidad"_L1).toString(), QString());
    // A missing key would also read as an empty string, so only contains proves that the key was
    // written.
    QVERIFY(escrito.contains("calidad"_L1));
}

void TstEett::fijarSoloEnPartidas()
{
    budget::Presupuesto doc = pruebas::obraCubicada();
    EspecificacionTecnica e;
    e.descripcion = u"Todo"_s;
    QVERIFY(!fijarEett(doc, u"t-og"_s, e)); // un título nunca lleva EETT
    QVERIFY(!fijarEett(doc, u"no-existe"_s, e));
    QVERIFY(!doc.lineas.at(0).eett);
    QVERIFY(fijarEett(doc, u"p-fe"_s, e));
    // Relies on the sample keeping p-fe at index 2.
    QVERIFY(quantities::tieneEett(doc.lineas.at(2).eett));
}

void TstEett::busquedaSinAcentos_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("ids");
    // A query of only spaces does not filter: it gives every item in document order, without the
    // titles.
    QTest::newRow("vacía: todas las partidas")
        << u"  "_s << QStringList{u"p-horm"_s, u"p-fe"_s, u"p-muro"_s, u"p-pint"_s};
    QTest::newRow("hormigon") << u"hormigon"_s << QStringList{u"p-horm"_s};
    QTest::newRow("LÁTEX con acento") << u"LÁTEX"_s << QStringList{u"p-pint"_s};
    QTest::newRow("títulos fuera") << u"obra gruesa"_s << QStringList{};
}

void TstEett::busquedaSinAcentos()
{
    QFETCH(QString, texto);
    QFETCH(QStringList, ids);
    const budget::Presupuesto doc = pruebas::obraCubicada();
    QStringList encontrados;
    // The search returns positions in doc.lineas; turning them into ids makes a failure readable
    // and also checks the order.
    for (qsizetype i : IndiceBusquedaEett(doc).buscar(texto))
        encontrados.append(doc.lineas.at(i).id);
    QCOMPARE(encontrados, ids);
}

void TstEett::lineaDeComandos()
{
    pruebas::DatosTemporales datos;
    const QString entrada = datos.archivo(u"obra.json"_s);
    QFile f(entrada);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(budget::presupuestoATexto(pruebas::obraCubicada(), false));
    // Closing flushes the text to disk before the command reads it.
    f.close();

    pruebas::SalidaCli s = pruebas::correrCli({u"eett"_s, entrada});
    QCOMPARE(s.codigo, 0);
    QJsonObject o = QJsonDocument::fromJson(s.out).object();
    QCOMPARE(o.value("conEett"_L1).toInt(), 1);
    QCOMPARE(o.value("partidas"_L1).toInt(), 4);
    QCOMPARE(o.value("filas"_L1).toArray().size(), 4);
    // The whole object is compared, so a missing, extra or renamed key in the row fails too.
    QCOMPARE(o.value("filas"_L1).toArray().at(3).toObject(),
             (QJsonObject{{"id"_L1, u"p-pint"_s},
                          {"codigo"_L1, u"2.1"_s},
                          {"descripcion"_L1, u"Pintura látex interior"_s},
                          {"unidad"_L1, u"m2"_s},
                          {"tieneEett"_L1, true}}));

    s = pruebas::correrCli({u"eett"_s, entrada, u"--buscar"_s, u"HORMIGON"_s});
    o = QJsonDocument::fromJson(s.out).object();
    QCOMPARE(o.value("partidas"_L1).toInt(), 4); // los totales no dependen de la búsqueda
    QCOMPARE(o.value("filas"_L1).toArray().size(), 1);
    QCOMPARE(o.value("filas"_L1).toArray().at(0).toObject().value("codigo"_L1).toString(),
             u"1.1"_s);

    // No input file, a file that does not exist, and an option without its value: each must exit
    // with 2 and explain itself on the error output.
    for (const QStringList &malos :
         {QStringList{u"eett"_s}, QStringList{u"eett"_s, datos.archivo(u"no-existe.json"_s)},
          QStringList{u"eett"_s, entrada, u"--buscar"_s}}) {
        s = pruebas::correrCli(malos);
        QVERIFY2(s.codigo == 2 && !s.err.isEmpty(), qPrintable(malos.join(u' ')));
    }
}

void TstEett::exportarDesdeLaLineaDeComandos_data()
{
    QTest::addColumn<QString>("reporte");
    QTest::addColumn<QString>("formato");
    QTest::addColumn<QByteArray>("inicio");
    // Only the opening bytes are checked: the PDF signature, or PK, the start of the ZIP container
    // that Excel workbooks use.
    QTest::newRow("cubicación pdf") << u"cubicacion"_s << u"pdf"_s << QByteArray("%PDF");
    QTest::newRow("cubicación excel") << u"cubicacion"_s << u"excel"_s << QByteArray("PK");
    QTest::newRow("eett pdf") << u"eett"_s << u"pdf"_s << QByteArray("%PDF");
    QTest::newRow("eett excel") << u"eett"_s << u"excel"_s << QByteArray("PK");
}

void TstEett::exportarDesdeLaLineaDeComandos()
{
    QFETCH(QString, reporte);
    QFETCH(QString, formato);
    QFETCH(QByteArray, inicio);
    pruebas::DatosTemporales datos;
    const QString entrada = datos.archivo(u"obra.json"_s);
    QFile f(entrada);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(budget::presupuestoATexto(pruebas::obraCubicada(), false));
    f.close();
    // The name has no extension, so the format can only come from --formato.
    const QString salida = datos.archivo(u"doc"_s);
    const pruebas::SalidaCli s = pruebas::correrCli(
        {u"exportar"_s, entrada, u"--reporte"_s, reporte, u"--formato"_s, formato, u"-o"_s, salida},
        60000);
    QVERIFY2(s.codigo == 0, s.err.constData());
    QFile doc(salida);
    QVERIFY(doc.open(QIODevice::ReadOnly));
    // Four bytes cover the longer signature; startsWith lets the two-byte one match as well.
    QVERIFY(doc.read(4).startsWith(inicio));
}

QTEST_GUILESS_MAIN(TstEett)
#include "tst_eett.moc"
