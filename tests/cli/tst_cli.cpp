// zarvo-cli: ejemplo, calcular y códigos de salida ante entradas inválidas.

#include "tests/comun/prueba_comun.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

using namespace Qt::Literals::StringLiterals;

using zarvo::pruebas::correrCli;
using zarvo::pruebas::SalidaCli;

// Runs the real zarvo-cli executable and checks what a script would rely on: its JSON, its help,
// its error text and its exit codes. Code 0 is success, 1 an output that could not be written and
// 2 input or arguments that were refused. Most tests go through correrCli; the one for a full disk
// starts the process itself because it has to redirect standard output. Input files are written to
// a temporary folder that lives as long as the test object.
class TstCli : public QObject
{
    Q_OBJECT
private slots:
    void ejemploYCalcular();
    void entradaInvalida_data();
    void entradaInvalida();
    void ayuda();
    void ayudaDeCadaComando_data();
    void ayudaDeCadaComando();
    void ahoraConLaMismaRegla_data();
    void ahoraConLaMismaRegla();
    void arranqueSinGui();
    void salidaQueNoSeEscribe_data();
    void salidaQueNoSeEscribe();
    void calcularDocumentoHostil_data();
    void calcularDocumentoHostil();

private:
    zarvo::pruebas::DatosTemporales m_datos;
};

void TstCli::ejemploYCalcular()
{
    const SalidaCli ejemplo = correrCli({u"ejemplo"_s});
    QCOMPARE(ejemplo.codigo, 0);
    const QJsonObject doc = QJsonDocument::fromJson(ejemplo.out).object();
    QCOMPARE(doc.value("nombre"_L1).toString(), u"Proyecto Tadeo Munir"_s);

    const QString archivo = m_datos.archivo(u"ejemplo.json"_s);
    QFile f(archivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(ejemplo.out);
    // Closed here so the whole document is on disk when calcular opens it.
    f.close();

    const SalidaCli calc = correrCli({u"calcular"_s, archivo});
    QCOMPARE(calc.codigo, 0);
    const QJsonObject r = QJsonDocument::fromJson(calc.out).object();
    const QJsonObject totales = r.value("totales"_L1).toObject();
    QCOMPARE(totales.value("cd"_L1).toDouble(), 94725500.0);
    // 94725500 x 1.35 = 127879425, and the total is 1.19 times that amount, 152176515.75. The
    // decimals are kept in the number.
    QCOMPARE(totales.value("total"_L1).toDouble(), 152176515.75);
    QCOMPARE(r.value("factorIntegrado"_L1).toDouble(), 1.35);
    // The text version is rounded, so 152176515.75 appears as 516 at the end, with dots between
    // thousands.
    QCOMPARE(r.value("textos"_L1).toObject().value("total"_L1).toString(), u"$152.176.516"_s);
    const QJsonArray lineas = doc.value("lineas"_L1).toArray();
    const QJsonObject codigos = r.value("codigos"_L1).toObject();
    // Codes are keyed by line id, so equal sizes also mean that no two lines share an id.
    QCOMPARE(codigos.size(), lineas.size());
    // Index 12 is the thirteenth line; its id is taken from the document because the result has no
    // line order of its own.
    QCOMPARE(codigos.value(lineas.at(12).toObject().value("id"_L1).toString()).toString(),
             u"3.2.1"_s);
    const QJsonObject subtotales = r.value("subtotales"_L1).toObject();
    QCOMPARE(subtotales.size(), 5); // solo encabezados
    QCOMPARE(subtotales.value(lineas.at(8).toObject().value("id"_L1).toString()).toDouble(),
             42175000.0);
}

// An argument that starts with "@" stands for a file in the temporary folder and is replaced by
// its path before the run. The other arguments are passed as written.
void TstCli::entradaInvalida_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("contenido"); // se escribe en "entrada.json" si no es nulo
    QTest::newRow("archivo inexistente")
        << QStringList{u"calcular"_s, u"@/no-existe.json"_s} << QByteArray();
    QTest::newRow("no es json") << QStringList{u"calcular"_s, u"@entrada.json"_s}
                                << QByteArray("{esto no");
    QTest::newRow("no es objeto") << QStringList{u"calcular"_s, u"@entrada.json"_s}
                                  << QByteArray("[1, 2]");
    QTest::newRow("sin archivo") << QStringList{u"calcular"_s} << QByteArray();
    QTest::newRow("comando desconocido") << QStringList{u"volar"_s} << QByteArray();
    QTest::newRow("opción desconocida")
        << QStringList{u"calcular"_s, u"@entrada.json"_s, u"--rapido"_s} << QByteArray("{}");
    QTest::newRow("posicional de más") << QStringList{u"ejemplo"_s, u"otro"_s} << QByteArray();
    // --mano-obra is a plain switch, so giving it a value must be refused and not ignored.
    QTest::newRow("opción que no lleva valor")
        << QStringList{u"recursos"_s, u"--mano-obra=si"_s} << QByteArray();
    QTest::newRow("opción general desconocida") << QStringList{u"--rapido"_s} << QByteArray();
}

void TstCli::entradaInvalida()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, contenido);
    // Null and empty differ here: a row with QByteArray() writes nothing. A file left by an
    // earlier row may still be there, so a row that uses @entrada.json must bring its own content.
    if (!contenido.isNull()) {
        QFile f(m_datos.archivo(u"entrada.json"_s));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file is closed at the end of this block, before the command reads it.
        f.write(contenido);
    }
    for (QString &a : args)
        if (a.startsWith(u'@'))
            a = m_datos.archivo(a.mid(1));
    const SalidaCli s = correrCli(args);
    QCOMPARE(s.codigo, 2);
    QVERIFY(s.out.isEmpty()); // nada se escribe en la salida
    const QString err = QString::fromUtf8(s.err).trimmed();
    QVERIFY(!err.isEmpty());
    QVERIFY2(!err.contains(u'\n'), qPrintable(err)); // un solo renglón
}

// These documents are odd but readable, so the command must accept them, correct what it needs to
// and say so in its notes. The last column is a fragment expected in the first note.
void TstCli::calcularDocumentoHostil_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("lineas");
    QTest::addColumn<QString>("nota");
    QTest::newRow("ids repetidos") << u"ids_iguales.json"_s << 13 << u"id vacío o repetido"_s;
    QTest::newRow("números enormes") << u"numeros_enormes.json"_s << 13 << u"Se acotó"_s;
}

void TstCli::calcularDocumentoHostil()
{
    QFETCH(QString, fixture);
    QFETCH(int, lineas);
    QFETCH(QString, nota);
    // ZARVO_FIXTURES has to be a string literal, since it is joined to the folder name at compile
    // time.
    const SalidaCli s
        = correrCli({u"calcular"_s, QStringLiteral(ZARVO_FIXTURES "/documentos/") + fixture});
    QCOMPARE(s.codigo, 0);
    const QJsonObject r = QJsonDocument::fromJson(s.out).object();
    // The object is keyed by id, so repeated ids would overwrite each other and give fewer than 13
    // entries.
    QCOMPARE(r.value("codigos"_L1).toObject().size(), lineas); // un código por línea
    const QJsonValue total = r.value("totales"_L1).toObject().value("total"_L1);
    // JSON has no infinity or NaN and Qt writes them as null, so an overflowing sum would show up
    // here.
    QVERIFY(total.isDouble()); // nunca null
    QVERIFY(total.toDouble() > 0);
    QVERIFY(r.value("textos"_L1).toObject().value("total"_L1).toString() != u"$0"_s);
    const QJsonArray notas = r.value("notas"_L1).toArray();
    QVERIFY(!notas.isEmpty());
    // Only the first note is compared, so a new kind of note placed before it would break this
    // check.
    QVERIFY2(notas.first().toString().contains(nota), qPrintable(notas.first().toString()));
}

void TstCli::ayuda()
{
    const SalidaCli s = correrCli({u"--help"_s});
    QCOMPARE(s.codigo, 0);
    QVERIFY(s.out.contains("Uso: zarvo-cli"));
    QVERIFY(s.out.contains("calcular ARCHIVO.json"));
}

// The rows cover the ways of asking for help: --help, -h and "ayuda COMANDO". Some also name a
// file that is not created, because help must win over reading the input.
void TstCli::ayudaDeCadaComando_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("uso");
    QTest::addColumn<QByteArray>("opcion"); // una opción propia del comando, si la tiene
    QTest::newRow("calcular") << QStringList{u"calcular"_s, u"--help"_s}
                              << QByteArray("Uso: zarvo-cli calcular ARCHIVO.json") << QByteArray();
    QTest::newRow("exportar") << QStringList{u"exportar"_s, u"-h"_s}
                              << QByteArray("Uso: zarvo-cli exportar ARCHIVO.json")
                              << QByteArray("--fecha <TEXTO>");
    QTest::newRow("importar con otros argumentos")
        << QStringList{u"importar"_s, u"no-existe.xlsx"_s, u"--help"_s}
        << QByteArray("Uso: zarvo-cli importar") << QByteArray("--fila-encabezado <N>");
    QTest::newRow("recursos") << QStringList{u"recursos"_s, u"--help"_s}
                              << QByteArray("Uso: zarvo-cli recursos") << QByteArray("--mano-obra");
    QTest::newRow("cubicar") << QStringList{u"cubicar"_s, u"-h"_s}
                             << QByteArray("Uso: zarvo-cli cubicar ARCHIVO.json")
                             << QByteArray("--enviar <ID>");
    QTest::newRow("eett") << QStringList{u"eett"_s, u"-h"_s}
                          << QByteArray("Uso: zarvo-cli eett ARCHIVO.json")
                          << QByteArray("--buscar <TEXTO>");
    // Los de control, calidad y documentos, con --ahora y -o, también.
    for (const char *c : {"avance", "pagos", "liquidacion", "cartera", "calidad",
                          "calidad-plantilla", "documento", "leer-planilla"})
        QTest::newRow(c) << QStringList{QString::fromLatin1(c), u"--help"_s}
                         << (QByteArray("Uso: zarvo-cli ") + c) << QByteArray();
    QTest::newRow("avance -h con archivo") << QStringList{u"avance"_s, u"no-existe.json"_s, u"-h"_s}
                                           << QByteArray("Uso: zarvo-cli avance") << QByteArray();
    QTest::newRow("ayuda COMANDO") << QStringList{u"ayuda"_s, u"guardar"_s}
                                   << QByteArray("Uso: zarvo-cli guardar") << QByteArray();
}

// Cada comando explica su uso en español y termina bien, sin hacer su trabajo.
void TstCli::ayudaDeCadaComando()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, uso);
    QFETCH(QByteArray, opcion);
    const SalidaCli s = correrCli(args);
    QCOMPARE(s.codigo, 0);
    // The usage line must come first, so nothing may be printed before it.
    QVERIFY2(s.out.startsWith(uso), s.out.constData());
    QVERIFY2(s.out.contains("Opciones:") && s.out.contains("-h, --help"), s.out.constData());
    // "Usage" and "Options" are the headings of Qt's own command-line parser; finding them would
    // mean its English help got through.
    QVERIFY2(!s.out.contains("Usage") && !s.out.contains("Options"), s.out.constData());
    if (!opcion.isEmpty())
        QVERIFY2(s.out.contains(opcion), s.out.constData());
    QVERIFY2(!s.err.contains("Use zarvo-cli"), s.err.constData()); // sin error de uso
}

// --ahora se lee igual en todos los comandos: el día solo es su medianoche local, con hora
// es ese instante (con o sin segundos), y lo que no es fecha se rechaza con el
// mismo mensaje.
void TstCli::ahoraConLaMismaRegla_data()
{
    QTest::addColumn<QString>("comando");
    for (const char *c : {"pagos", "calidad", "avance"})
        QTest::newRow(c) << QString::fromLatin1(c);
}

void TstCli::ahoraConLaMismaRegla()
{
    QFETCH(QString, comando);
    // One document is reused for all the calls, so differences in output can only come from the
    // command and its --ahora value.
    const QByteArray doc = correrCli({u"ejemplo"_s}).out;
    const auto correr = [&](const QString &ahora) {
        return zarvo::pruebas::correrCli({comando, u"-"_s, u"--ahora"_s, ahora}, 30000, {}, doc);
    };
    const SalidaCli dia = correr(u"2026-03-15"_s);
    QCOMPARE(dia.codigo, 0);
    // The whole output is compared byte by byte with the one for the plain day, so any trace of
    // the way the date was written would fail.
    for (const QString &igual : {u"2026-03-15T00:00"_s, u"2026-03-15T00:00:00.000"_s})
        QCOMPARE(correr(igual).out, dia.out);
    QCOMPARE(correr(u"2026-03-15T10:00"_s).codigo, 0);
    // The format is right but the day does not exist, so checking the shape of the text is not
    // enough.
    const SalidaCli malo = correr(u"2026-02-30"_s);
    QCOMPARE(malo.codigo, 2);
    // The full message is fixed, with its line break, and has to be identical for the three
    // commands in the table.
    QCOMPARE(malo.err,
             "--ahora no es una fecha válida: «2026-02-30» (use yyyy-MM-dd o ISO 8601).\n");
}

// Con la salida en un disco lleno (/dev/full) el comando no termina como si hubiera escrito:
// código 1 y el motivo en la salida de error.
void TstCli::salidaQueNoSeEscribe_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("ejemplo") << QStringList{u"ejemplo"_s};
    QTest::newRow("versión") << QStringList{u"--version"_s};
    QTest::newRow("ayuda de un comando") << QStringList{u"calcular"_s, u"--help"_s};
}

void TstCli::salidaQueNoSeEscribe()
{
    QFETCH(QStringList, args);
    if (!QFileInfo::exists(u"/dev/full"_s))
        QSKIP("Este sistema no tiene /dev/full.");
    // QProcess is used directly because standard output must go to the device; correrCli collects
    // it instead.
    QProcess p;
    p.setStandardOutputFile(u"/dev/full"_s);
    p.start(zarvo::pruebas::rutaEjecutable(u"cli/zarvo-cli"_s), args);
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    // Code 1 separates a failed write from the 2 used for wrong arguments.
    QCOMPARE(p.exitCode(), 1);
    QVERIFY(QString::fromUtf8(p.readAllStandardError())
                .startsWith(u"No se pudo escribir la salida del comando"_s));
}

// Los comandos que no dibujan arrancan sin Qt Gui (ni sus fuentes y bibliotecas gráficas):
// el cargador dinámico no llega a abrirla. Los que dibujan la cargan en otro ejecutable.
void TstCli::arranqueSinGui()
{
    // With this variable the dynamic loader of glibc lists on standard error the libraries it
    // looks for, and child processes inherit it. No check is made until it is removed, since a
    // failing one would return early and leave it set for the tests that follow.
    qputenv("LD_DEBUG", "libs");
    const SalidaCli ejemplo = correrCli({u"ejemplo"_s});
    const SalidaCli ayudaExportar = correrCli({u"exportar"_s, u"--help"_s});
    qunsetenv("LD_DEBUG");
    QCOMPARE(ejemplo.codigo, 0);
    // Confirms that the loader really reported something; without this, the absence of libQt6Gui
    // below would prove nothing.
    QVERIFY2(ejemplo.err.contains("libQt6Core.so"), "LD_DEBUG no informó las bibliotecas");
    QVERIFY(!ejemplo.err.contains("libQt6Gui.so"));
    QCOMPARE(ayudaExportar.codigo, 0);
    // The opposite case: exportar belongs to the commands that draw, and Gui is loaded even when
    // only its help is requested.
    QVERIFY(ayudaExportar.err.contains("libQt6Gui.so"));
}

// Creates a QCoreApplication and no graphical one, so the tests run without a display.
QTEST_GUILESS_MAIN(TstCli)
#include "tst_cli.moc"
