// zarvo-cli proyectos y guardar: usan el almacén real en la carpeta de ZARVO_DATOS.

#include "core/budget/presupuesto.h"
#include "tests/comun/prueba_comun.h"
#include "tests/core/store/sqlite_directo.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;

namespace {

using Salida = zarvo::pruebas::SalidaCli;

// Siempre con stdin cerrado, aunque la entrada venga vacía.
Salida correr(const QStringList &args, const QByteArray &entrada = {})
{
    // Every test here except sinEscritura starts the program through this helper; that one runs it
    // from a shell script instead.
    return zarvo::pruebas::correrCli(args, 30000, {}, entrada);
}

} // namespace

// The tests share no state: each one creates its own DatosTemporales, so ids start again at 1.
// Across them the exit codes follow one scheme: 0 when the command worked, 2 when arguments or
// input are wrong, 1 when the store itself fails.
class TstCliProyectos : public QObject
{
    Q_OBJECT
private slots:
    void guardarYListar();
    void entradaInvalida_data();
    void entradaInvalida();
    void baseIlegible();
    void sinEscritura_data();
    void sinEscritura();
};

void TstCliProyectos::guardarYListar()
{
    zarvo::pruebas::DatosTemporales datos;
    // With nothing saved the list is still a JSON array; trimmed() only drops the outer
    // whitespace, so the inner line break is part of what is compared.
    QCOMPARE(correr({u"proyectos"_s}).out.trimmed(), QByteArray("[\n]"));

    const QString archivo = datos.archivo(u"ejemplo.json"_s);
    QFile f(archivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(zarvo::budget::presupuestoATexto(zarvo::budget::presupuestoEjemplo()));
    // Closing flushes QFile's buffer, so the separate process started next reads the complete
    // document.
    f.close();
    const Salida primero = correr({u"guardar"_s, archivo});
    QCOMPARE(primero.codigo, 0);
    QCOMPARE(primero.out, QByteArray("1\n"));
    // The dash makes guardar read the document from stdin, and an object with just these two
    // fields is enough to be saved.
    const Salida segundo
        = correr({u"guardar"_s, u"-"_s}, R"({"nombre": "Desde la entrada", "archivo": "E-1"})");
    QCOMPARE(segundo.codigo, 0);
    QCOMPARE(segundo.out, QByteArray("2\n"));

    // El 1 queda como el guardado más reciente (el orden lo da el contador de guardados).
    SqliteDirecto(datos.archivo(u"quelt-zarvo.db"_s))
        .ejecutar(u"UPDATE proyectos SET modificado = '2020-05-05 08:00:00', guardado = 0 "
                  "WHERE id = 2"_s);
    // Project 2 was saved last, but the UPDATE set its counter to 0, so project 1 must now come
    // first. The fixed date also gives the check on modificado below a known value.
    const Salida lista = correr({u"proyectos"_s});
    QCOMPARE(lista.codigo, 0);
    const QJsonArray filas = QJsonDocument::fromJson(lista.out).array();
    QCOMPARE(filas.size(), 2);
    const QJsonObject a = filas.at(0).toObject();
    QCOMPARE(a.value("id"_L1).toInteger(), 1);
    QCOMPARE(a.value("nombre"_L1).toString(), u"Proyecto Tadeo Munir"_s);
    QCOMPARE(a.value("total"_L1).toDouble(), 152176515.75);
    // QJsonObject::keys() returns the names sorted, so the expected list is alphabetical; a
    // missing or an additional field fails the comparison.
    QCOMPARE(a.keys(),
             QStringList({u"archivo"_s, u"id"_s, u"modificado"_s, u"nombre"_s, u"total"_s}));
    const QJsonObject b = filas.at(1).toObject();
    QCOMPARE(b.value("id"_L1).toInteger(), 2);
    QCOMPARE(b.value("archivo"_L1).toString(), u"E-1"_s);
    QCOMPARE(b.value("modificado"_L1).toString(), u"2020-05-05 08:00:00"_s);
}

void TstCliProyectos::entradaInvalida_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("entrada");
    QTest::newRow("sin archivo") << QStringList{u"guardar"_s} << QByteArray();
    QTest::newRow("archivo inexistente")
        << QStringList{u"guardar"_s, u"/no/existe.json"_s} << QByteArray();
    // This text fails to parse, while the next row is valid JSON whose root is an array instead of
    // an object.
    QTest::newRow("no es JSON") << QStringList{u"guardar"_s, u"-"_s} << QByteArray("{roto");
    QTest::newRow("no es objeto") << QStringList{u"guardar"_s, u"-"_s} << QByteArray("[1]");
    QTest::newRow("argumento de más") << QStringList{u"proyectos"_s, u"x"_s} << QByteArray();
}

void TstCliProyectos::entradaInvalida()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, entrada);
    zarvo::pruebas::DatosTemporales datos;
    const Salida s = correr(args, entrada);
    QCOMPARE(s.codigo, 2);
    QVERIFY(!s.err.isEmpty());
    QVERIFY(s.out.isEmpty());
    // A refused call must not leave a database file behind, not even an empty one.
    QVERIFY(!QFileInfo::exists(datos.archivo(u"quelt-zarvo.db"_s)));
}

void TstCliProyectos::baseIlegible()
{
    zarvo::pruebas::DatosTemporales datos;
    QFile f(datos.archivo(u"quelt-zarvo.db"_s));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // These bytes lack the header of an SQLite file, which SQLite reports as result code 26, the
    // number expected in the detail below.
    f.write(QByteArray(4096, 'x'));
    f.close();
    for (const QStringList &args :
         {QStringList{u"proyectos"_s}, QStringList{u"guardar"_s, u"-"_s}}) {
        // guardar needs a readable object on stdin here; otherwise it would stop at the input with
        // code 2 and never show the damaged database.
        const Salida s = correr(args, "{}");
        QCOMPARE(s.codigo, 1);
        QVERIFY2(s.err.startsWith("El archivo de la base de proyectos está dañado"), s.err);
        QVERIFY2(s.err.contains("(Detalle: file is not a database (26))"), s.err);
    }
    // The damaged file must keep its size, so neither command may replace it with a new database.
    // Only the length is compared, not the bytes.
    QCOMPARE(QFileInfo(f).size(), 4096);
}

void TstCliProyectos::sinEscritura_data()
{
    QTest::addColumn<QString>("preparar"); // deja la carpeta de datos $D sin poder escribir
    QTest::addColumn<QString>("mensaje");
    // A 2 MB file system is mounted first, so the first save lands in it; dd then writes zeros
    // until no space is left. dd ends with an error by design, and the final true keeps that from
    // counting as a failed preparation.
    QTest::newRow("disco lleno")
        << u"mount -t tmpfs -o size=2m tmpfs \"$D\" && export ZARVO_DATOS=\"$D\" && "
           "\"$ZARVO_CLI\" guardar \"$DOC\" >/dev/null && "
           "{ dd if=/dev/zero of=\"$D/relleno\" bs=1k 2>/dev/null; true; }"_s
        << u"No hay espacio en el disco para guardar el proyecto"_s;
    // The first save happens while the folder is still writable. The folder is then mounted onto
    // itself and remounted read-only, so later writes are refused by the mount and not by file
    // permissions.
    QTest::newRow("solo lectura")
        << u"export ZARVO_DATOS=\"$D\" && \"$ZARVO_CLI\" guardar \"$DOC\" >/dev/null && "
           "mount --bind \"$D\" \"$D\" && mount -o remount,bind,ro \"$D\""_s
        << u"La base de proyectos es de solo lectura"_s;
}

// Sin poder escribir en la base, guardar falla con código 1 y dice por qué en español, con el
// detalle técnico después; la lista de proyectos sigue funcionando y el proyecto guardado
// antes sigue ahí.
void TstCliProyectos::sinEscritura()
{
    QFETCH(QString, preparar);
    QFETCH(QString, mensaje);
    zarvo::pruebas::DatosTemporales datos;
    const QString carpeta = datos.archivo(u"datos"_s);
    QVERIFY(QDir().mkpath(carpeta));
    const QString doc = datos.archivo(u"ejemplo.json"_s);
    QFile f(doc);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(zarvo::budget::presupuestoATexto(zarvo::budget::presupuestoEjemplo()));
    f.close();
    // $1 and $2 are the folder and the document given to correrAislado. If a step of preparar
    // fails, the script leaves with 90 before testing anything. The list goes to "$D.lista",
    // beside the folder, because the folder no longer accepts writes; its stderr is merged there,
    // which keeps it out of the stderr checked at the end.
    const QString guion = u"D=\"$1\"; DOC=\"$2\"\n"_s + preparar + uR"( || exit 90
        export ZARVO_DATOS="$D"
        "$ZARVO_CLI" guardar "$DOC" >/dev/null; echo "guardar=$?"
        "$ZARVO_CLI" proyectos >"$D.lista" 2>&1; echo "proyectos=$?"
        cat "$D.lista"
    )"_s;
    const auto r = zarvo::pruebas::correrAislado(guion, {carpeta, doc});
    if (!r)
        QSKIP("el sistema no deja montar una carpeta de prueba");
    // This is the code of the script, whose last command is cat; the results of guardar and
    // proyectos are read from the two echoed lines.
    QCOMPARE(r->codigo, 0);
    const QByteArray out = r->out;
    QVERIFY2(out.startsWith("guardar=1\nproyectos=0\n"), QByteArray(out + r->err).constData());
    // Skips the two status lines: the JSON starts at the first bracket.
    const QJsonArray lista = QJsonDocument::fromJson(out.mid(out.indexOf('['))).array();
    // One entry, the project saved by preparar: the failed save added none.
    QCOMPARE(lista.size(), 1);
    QCOMPARE(lista.first().toObject().value("nombre"_L1).toString(), u"Proyecto Tadeo Munir"_s);
    const QString err = QString::fromUtf8(r->err).trimmed();
    QVERIFY2(err.startsWith(mensaje), qPrintable(err));
    QVERIFY2(err.contains(u"(Detalle: "_s) && !err.contains(u'\n'), qPrintable(err));
}

QTEST_APPLESS_MAIN(TstCliProyectos)
#include "tst_cli_proyectos.moc"
