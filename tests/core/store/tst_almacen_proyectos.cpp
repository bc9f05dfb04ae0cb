// Almacén de proyectos sobre un archivo SQLite real: esquema, las seis operaciones, filas
// dañadas, fallo de apertura, orden de las sentencias y muerte abrupta mientras se guarda.

#include "core/budget/presupuesto.h"
#include "core/budget/totales.h"
#include "core/store/almacen_proyectos.h"
#include "tests/comun/prueba_comun.h"
#include "tests/core/store/sqlite_directo.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

#include <cstdio>

using namespace zarvo;
using namespace Qt::Literals::StringLiterals;
using store::AlmacenProyectos;

namespace {

// Documento reconocible por su número: nombre "v<k>", una cantidad k y un relleno que hace
// que cada guardado ocupe varias páginas de la base.
// El ejemplo con ids fijos, para comparar documentos entre llamadas y entre procesos.
const budget::Presupuesto &ejemploFijo()
{
    // Built once per process, on the first call, so every later comparison uses the same document.
    static const budget::Presupuesto doc = [] {
        budget::Presupuesto d = budget::presupuestoEjemplo();
        for (qsizetype i = 0; i < d.lineas.size(); ++i)
            d.lineas[i].id = u"lin%1"_s.arg(i, 5, 10, QChar(u'0'));
        for (qsizetype i = 0; i < d.ggItems.size(); ++i)
            d.ggItems[i].id = u"gg%1"_s.arg(i, 6, 10, QChar(u'0'));
        return d;
    }();
    return doc;
}

budget::Presupuesto documentoNumero(qint64 k)
{
    budget::Presupuesto doc = ejemploFijo();
    doc.nombre = u"v"_s + QString::number(k);
    // Needs a sample with at least two lines.
    doc.lineas[1].cantidad = double(k);
    // The filler letter repeats every 26 numbers: 1 and 27 both give b. Such documents still
    // differ in name and quantity, so they never compare equal.
    doc.extra.insert("relleno"_L1, QString(24000, QChar(u'a' + int(k % 26))));
    return doc;
}

// Modo hijo: guarda en bucle sobre los proyectos 1..3 y anuncia cada guardado terminado.
int hijoGuardar(const QString &carpeta, qint64 k)
{
    AlmacenProyectos almacen(carpeta);
    for (;; ++k) {
        // Waits for each save before going on, so at most one is in progress when the process is
        // killed. The project follows from the number: 3 goes to project 1, 4 to project 2, 5 to
        // project 3. The parent uses the same formula to work out what each project should hold.
        const auto r
            = almacen.guardarProyecto(QString::number(1 + k % 3), documentoNumero(k)).result();
        // Leaving with a code is a normal exit, which the parent tells apart from a kill and
        // reports as a failure.
        if (!r)
            return 3;
        // Printed only after the save has finished, so a number that the parent reads stands for a
        // save that must survive.
        std::printf("%lld\n", static_cast<long long>(k));
        // Output to a pipe is buffered; without the flush, the kill would discard numbers of saves
        // that did finish.
        std::fflush(stdout);
    }
}

// Blocks the calling thread until the result is ready, without running the event loop. Callbacks
// tied to a context object in this thread are not delivered meanwhile.
template<typename T>
T esperar(QFuture<T> f)
{
    return f.result();
}

} // namespace

// Most cases use two routes to the same file: the store under test, and a direct SQLite connection
// that prepares awkward states or reads what was really written. The same executable also serves
// as the child process of the kill test, which is why main is written by hand.
class TstAlmacenProyectos : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void creaCarpetaArchivoYTabla();
    void guardarListarCargar();
    void guardarExistenteSubeAlPrincipio();
    void ordenNoDependeDelReloj();
    void basesAnterioresSiguenFuncionando();
    void duplicar();
    void eliminarNoReutilizaIds();
    void registroPasaAlArchivoPrincipal();
    void filaDanada_data();
    void filaDanada();
    void falloAlAbrir_data();
    void falloAlAbrir();
    void ordenYUltimoGuardadoGana();
    void sobreviveAMuerteAbrupta();

private:
    // Two levels below the temporary folder, neither of which exists at first, so the store has to
    // create the whole path.
    QString carpeta() const { return m_dir->path() + u"/config/zarvo"_s; }
    QString archivo() const { return carpeta() + u"/quelt-zarvo.db"_s; }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TstAlmacenProyectos::init()
{
    // Runs before each case and each data row. Replacing the pointer also deletes the previous
    // folder, so every case starts without a database and its ids begin at 1.
    m_dir = std::make_unique<QTemporaryDir>();
}

void TstAlmacenProyectos::creaCarpetaArchivoYTabla()
{
    QVERIFY(!QFileInfo::exists(carpeta()));
    {
        // The inner block destroys the store before the file is inspected through another
        // connection.
        AlmacenProyectos almacen(carpeta());
        QCOMPARE(almacen.rutaArchivo(), archivo());
        ZARVO_VERIFICAR_OK(esperar(almacen.abrir()));
    }
    QVERIFY(QFileInfo(archivo()).isFile());
    SqliteDirecto bd(archivo());
    // SQLite keeps the text of the CREATE statement, and adding a column later appends to that
    // text, which is why guardado follows the line break. The comparison is literal: even a change
    // of spacing in the schema fails here.
    QCOMPARE(bd.valor(u"SELECT sql FROM sqlite_master WHERE name = 'proyectos'"_s),
             uR"(CREATE TABLE proyectos (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    nombre TEXT,
    archivo TEXT,
    total REAL DEFAULT 0,
    datos TEXT,
    creado TEXT DEFAULT (datetime('now','localtime')),
    modificado TEXT DEFAULT (datetime('now','localtime'))
, guardado INTEGER DEFAULT 0))"_s);
    // Ni índices ni otras tablas (sqlite_sequence es la interna de AUTOINCREMENT).
    QCOMPARE(bd.columna(u"SELECT name FROM sqlite_master ORDER BY name"_s),
             QStringList({u"proyectos"_s, u"sqlite_sequence"_s}));
    // WAL mode is recorded in the file itself, so a connection that never asked for it still
    // reports it.
    QCOMPARE(bd.valor(u"PRAGMA journal_mode"_s), u"wal"_s);
}

void TstAlmacenProyectos::guardarListarCargar()
{
    AlmacenProyectos almacen(carpeta());
    budget::Presupuesto ejemplo = ejemploFijo();
    auto guardado = almacen.crearProyecto(ejemplo);
    ejemplo.nombre = u"cambiado después de pedir el guardado"_s; // el almacén tiene su copia
    const auto id = esperar(guardado);
    ZARVO_VERIFICAR_OK(id);
    QCOMPARE(*id, u"1"_s);

    const auto lista = esperar(almacen.listarProyectos());
    ZARVO_VERIFICAR_OK(lista);
    QCOMPARE(lista->size(), 1);
    const store::FilaProyecto &fila = lista->first();
    QCOMPARE(fila.id, u"1"_s);
    QCOMPARE(fila.nombre, u"Proyecto Tadeo Munir"_s);
    QCOMPARE(fila.archivo, ejemploFijo().archivo);
    QCOMPARE(fila.total, 152176515.75); // sin redondear
    // Fixed-width fields from year to second make text order equal to time order.
    QVERIFY2(QRegularExpression(u"^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"_s)
                 .match(fila.modificado)
                 .hasMatch(),
             qPrintable(fila.modificado));

    const auto cargado = esperar(almacen.cargarProyecto(u"1"_s));
    ZARVO_VERIFICAR_OK(cargado);
    // There are two layers: the outer one says whether the read worked, the inner one whether the
    // project exists. Hence the double asterisk to reach the document.
    QVERIFY(cargado->has_value());
    QVERIFY(**cargado == ejemploFijo());
    // El documento queda como texto (otro lector de la base lo espera así), no como BLOB.
    QCOMPARE(SqliteDirecto(archivo()).valor(u"SELECT typeof(datos) FROM proyectos WHERE id = 1"_s),
             u"text"_s);
    // An unknown number, a text that is not a number and an empty id all mean that there is no
    // such project, which is a successful answer without a document, not an error.
    for (const QString &ausente : {u"2"_s, u"abc"_s, QString()}) {
        const auto nada = esperar(almacen.cargarProyecto(ausente));
        ZARVO_VERIFICAR_OK(nada);
        QVERIFY(!nada->has_value());
    }
    // Guardar sobre un id sin fila no cambia nada y devuelve el mismo id.
    const auto sinFila = esperar(almacen.guardarProyecto(u"77"_s, documentoNumero(5)));
    ZARVO_VERIFICAR_OK(sinFila);
    QCOMPARE(*sinFila, u"77"_s);
    // Still one row: saving under an unknown id must not insert it.
    QCOMPARE(esperar(almacen.listarProyectos())->size(), 1);
}

void TstAlmacenProyectos::guardarExistenteSubeAlPrincipio()
{
    AlmacenProyectos almacen(carpeta());
    QCOMPARE(*esperar(almacen.crearProyecto(documentoNumero(1))), u"1"_s);
    QCOMPARE(*esperar(almacen.crearProyecto(documentoNumero(2))), u"2"_s);
    {
        // Fechas distintas en el pasado, para no depender del segundo en que corre la prueba.
        SqliteDirecto bd(archivo());
        // Both updates travel in one call. Project 1 also gets an old creation date, so the last
        // check can tell whether saving rewrites it.
        QVERIFY(
            bd.ejecutar(u"UPDATE proyectos SET modificado = '2020-01-01 10:00:00', "
                        "creado = '2020-01-01 10:00:00' WHERE id = 1;"
                        "UPDATE proyectos SET modificado = '2021-01-01 10:00:00' WHERE id = 2"_s));
    }
    auto ids = [&] {
        QStringList r;
        const auto lista = esperar(almacen.listarProyectos());
        for (const auto &f : *lista)
            r << f.id;
        return r;
    };
    QCOMPARE(ids(), QStringList({u"2"_s, u"1"_s}));

    const budget::Presupuesto nuevo = documentoNumero(40);
    QCOMPARE(*esperar(almacen.guardarProyecto(u"1"_s, nuevo)), u"1"_s);
    // Saving project 1 again moves it above project 2, which was first until now.
    QCOMPARE(ids(), QStringList({u"1"_s, u"2"_s}));
    const auto fila = esperar(almacen.listarProyectos())->first();
    QCOMPARE(fila.nombre, u"v40"_s);
    // The total column must follow the new document, not keep the value from when the project was
    // created.
    QCOMPARE(fila.total, budget::calcularTotales(nuevo).total);
    QVERIFY(**esperar(almacen.cargarProyecto(u"1"_s)) == nuevo);
    SqliteDirecto bd(archivo());
    QCOMPARE(bd.valor(u"SELECT creado FROM proyectos WHERE id = 1"_s), u"2020-01-01 10:00:00"_s);
}

void TstAlmacenProyectos::ordenNoDependeDelReloj()
{
    AlmacenProyectos almacen(carpeta());
    for (int k = 1; k <= 3; ++k)
        ZARVO_VERIFICAR_OK(esperar(almacen.crearProyecto(documentoNumero(k))));
    auto ids = [&] {
        QStringList r;
        const auto lista = esperar(almacen.listarProyectos());
        for (const auto &f : *lista)
            r << f.id;
        return r;
    };
    // Stays open beside the store. Its busy timeout makes its writes wait for a lock held by the
    // store for up to five seconds, instead of failing at once.
    SqliteDirecto bd(archivo());
    // Todo en el mismo segundo: manda el último guardado, no el id ni la fecha.
    QVERIFY(bd.ejecutar(u"UPDATE proyectos SET modificado = '2026-03-01 10:00:00'"_s));
    ZARVO_VERIFICAR_OK(esperar(almacen.guardarProyecto(u"1"_s, documentoNumero(10))));
    QVERIFY(bd.ejecutar(u"UPDATE proyectos SET modificado = '2026-03-01 10:00:00'"_s));
    // Project 1 was saved last, then 3 was created after 2. Sorting by id downwards would give 3,
    // 2, 1 instead.
    QCOMPARE(ids(), QStringList({u"1"_s, u"3"_s, u"2"_s}));
    // Cambio de hora de abril: el guardado posterior queda con una hora local anterior.
    QVERIFY(bd.ejecutar(u"UPDATE proyectos SET modificado = '2026-04-04 23:50:00' WHERE id = 1"_s));
    ZARVO_VERIFICAR_OK(esperar(almacen.guardarProyecto(u"2"_s, documentoNumero(20))));
    QVERIFY(bd.ejecutar(u"UPDATE proyectos SET modificado = '2026-04-04 23:10:00' WHERE id = 2"_s));
    // Project 2 shows 23:10 and project 1 shows 23:50, yet 2 was saved later and comes first.
    // Sorting by date would give 1, 2, 3.
    QCOMPARE(ids(), QStringList({u"2"_s, u"1"_s, u"3"_s}));
}

void TstAlmacenProyectos::basesAnterioresSiguenFuncionando()
{
    // Una base escrita antes de la columna de orden, con sus filas.
    QDir().mkpath(carpeta());
    {
        // SqliteDirecto opens without the flag that creates files, so the file must exist
        // beforehand. A plain sqlite3_open leaves an empty one, which is a valid database without
        // tables.
        sqlite3 *crudo = nullptr;
        QCOMPARE(sqlite3_open(archivo().toUtf8().constData(), &crudo), SQLITE_OK);
        sqlite3_close(crudo);
        SqliteDirecto bd(archivo());
        QVERIFY(bd.ejecutar(uR"(CREATE TABLE proyectos (
    id INTEGER PRIMARY KEY AUTOINCREMENT, nombre TEXT, archivo TEXT, total REAL DEFAULT 0,
    datos TEXT, creado TEXT DEFAULT (datetime('now','localtime')),
    modificado TEXT DEFAULT (datetime('now','localtime')));
INSERT INTO proyectos (nombre, datos, modificado) VALUES ('viejo', '{}', '2020-01-01 10:00:00');
INSERT INTO proyectos (nombre, datos, modificado) VALUES ('medio', '{}', '2021-01-01 10:00:00');)"_s));
    }
    AlmacenProyectos almacen(carpeta());
    auto nombres = [&] {
        QStringList r;
        const auto lista = esperar(almacen.listarProyectos());
        // On an error the list stays empty, so the comparison fails with a clear message instead
        // of reading a result that is not there.
        if (lista)
            for (const auto &f : *lista)
                r << f.nombre;
        return r;
    };
    // Neither row has a save order yet, so the date decides: 2021 comes before 2020.
    QCOMPARE(nombres(), QStringList({u"medio"_s, u"viejo"_s}));
    ZARVO_VERIFICAR_OK(esperar(almacen.guardarProyecto(u"1"_s, documentoNumero(7))));
    // A save made now goes above a row that has only its old date.
    QCOMPARE(nombres(), QStringList({u"v7"_s, u"medio"_s}));
    QVERIFY(**esperar(almacen.cargarProyecto(u"1"_s)) == documentoNumero(7));
}

void TstAlmacenProyectos::duplicar()
{
    AlmacenProyectos almacen(carpeta());
    const QString id = *esperar(almacen.crearProyecto(ejemploFijo()));
    const auto copia = esperar(almacen.duplicarProyecto(id));
    ZARVO_VERIFICAR_OK(copia);
    QVERIFY(copia->has_value());
    QCOMPARE(**copia, u"2"_s);

    // The copy may differ from the original in the name alone; the ids of its lines stay the same.
    budget::Presupuesto esperado = ejemploFijo();
    esperado.nombre = u"Proyecto Tadeo Munir (copia)"_s;
    QVERIFY(**esperar(almacen.cargarProyecto(**copia)) == esperado);
    QVERIFY(**esperar(almacen.cargarProyecto(id)) == ejemploFijo());
    const auto lista = esperar(almacen.listarProyectos());
    for (const auto &f : *lista)
        QCOMPARE(f.total, 152176515.75);

    // Duplicating a project that does not exist succeeds without an id, in the same way as loading
    // one.
    const auto nada = esperar(almacen.duplicarProyecto(u"99"_s));
    ZARVO_VERIFICAR_OK(nada);
    QVERIFY(!nada->has_value());
}

void TstAlmacenProyectos::eliminarNoReutilizaIds()
{
    AlmacenProyectos almacen(carpeta());
    QCOMPARE(*esperar(almacen.crearProyecto(documentoNumero(1))), u"1"_s);
    QCOMPARE(*esperar(almacen.crearProyecto(documentoNumero(2))), u"2"_s);
    ZARVO_VERIFICAR_OK(esperar(almacen.eliminarProyecto(u"2"_s)));
    ZARVO_VERIFICAR_OK(esperar(almacen.eliminarProyecto(u"2"_s))); // ya no existe: no es error
    QVERIFY(!esperar(almacen.cargarProyecto(u"2"_s))->has_value());
    // The deleted project had the highest id, the one case where SQLite would hand out 2 again if
    // the key were not AUTOINCREMENT.
    QCOMPARE(*esperar(almacen.crearProyecto(documentoNumero(3))), u"3"_s);
    QCOMPARE(esperar(almacen.listarProyectos())->size(), 2);
}

// Tras cada escritura confirmada, el almacén pasa el registro (WAL) al archivo principal en una
// tarea propia: sin mirar el registro, el archivo principal ya tiene lo último guardado.
void TstAlmacenProyectos::registroPasaAlArchivoPrincipal()
{
    AlmacenProyectos almacen(carpeta());
    const QString uno = *esperar(almacen.crearProyecto(documentoNumero(1)));
    const QString dos = *esperar(almacen.crearProyecto(documentoNumero(2)));
    ZARVO_VERIFICAR_OK(esperar(almacen.guardarProyecto(uno, documentoNumero(7))));
    ZARVO_VERIFICAR_OK(esperar(almacen.eliminarProyecto(dos)));
    // The result of a write can arrive before the task that moves the log has run, so without this
    // wait the main file might still lack the last change.
    almacen.esperarPendientes();
    auto principal = SqliteDirecto::soloArchivoPrincipal(almacen.rutaArchivo());
    // One row covers the three kinds of write: the creations, the save that renamed the first
    // project to v7 and the deletion of the second.
    QCOMPARE(principal.columna(u"SELECT nombre FROM proyectos ORDER BY id"_s),
             QStringList{u"v7"_s});
    // Y lo guardado sigue leyéndose igual por el almacén.
    QCOMPARE(esperar(almacen.cargarProyecto(uno))->value().nombre, u"v7"_s);
}

void TstAlmacenProyectos::filaDanada_data()
{
    QTest::addColumn<QString>("datos"); // expresión SQL del valor de `datos`
    // A string and an object cut off halfway, as a truncated document would be.
    QTest::newRow("texto que no es JSON") << u"'{\"nombre\": \"corta'"_s;
    QTest::newRow("JSON que no es objeto") << u"'[1, 2, 3]'"_s;
    QTest::newRow("vacío") << u"''"_s;
    QTest::newRow("nulo") << u"NULL"_s;
}

void TstAlmacenProyectos::filaDanada()
{
    QFETCH(QString, datos);
    AlmacenProyectos almacen(carpeta());
    const QString sano = *esperar(almacen.crearProyecto(documentoNumero(1)));
    {
        SqliteDirecto bd(archivo());
        // The value goes in as an SQL expression, not as quoted text, so that one of the rows can
        // be a real NULL.
        QVERIFY(
            bd.ejecutar(u"INSERT INTO proyectos (nombre, datos) VALUES ('roto', %1)"_s.arg(datos)));
    }
    // The second insertion into a new table, so its id is 2.
    const QString roto = u"2"_s;
    const auto r = esperar(almacen.cargarProyecto(roto));
    // A damaged row must be an error and not an empty result, which would look the same as a
    // project that does not exist.
    QVERIFY(!r.has_value());
    QVERIFY(!r.error().isEmpty());
    // La fila dañada no toca a las demás ni a la lista.
    QVERIFY(**esperar(almacen.cargarProyecto(sano)) == documentoNumero(1));
    // The damaged project still counts in the list, so listing must not depend on its document
    // being readable.
    QCOMPARE(esperar(almacen.listarProyectos())->size(), 2);
    QVERIFY(!esperar(almacen.duplicarProyecto(roto)).has_value());
}

void TstAlmacenProyectos::falloAlAbrir_data()
{
    QTest::addColumn<bool>("esCarpeta");
    QTest::newRow("archivo que no es una base") << false;
    QTest::newRow("carpeta en lugar del archivo") << true;
}

void TstAlmacenProyectos::falloAlAbrir()
{
    QFETCH(bool, esCarpeta);
    QVERIFY(QDir().mkpath(carpeta()));
    QByteArray basura;
    if (esCarpeta) {
        // Creates a folder at the exact path where the database file should be.
        QVERIFY(QDir().mkpath(archivo()));
    } else {
        basura = QByteArray(8192, '\x5a');
        // Puts other text where SQLite expects the signature at the start of the file.
        basura.prepend("no soy una base de datos\n");
        QFile f(archivo());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(basura);
    }

    AlmacenProyectos almacen(carpeta());
    const auto apertura = esperar(almacen.abrir());
    QVERIFY(!apertura.has_value());
    // Kept to compare with the answer of every operation below, including loading, which must not
    // report the project as merely missing.
    const QString error = apertura.error();
    QVERIFY(!error.isEmpty());
    // Cada operación devuelve el mismo error recordado.
    QCOMPARE(esperar(almacen.listarProyectos()).error(), error);
    QCOMPARE(esperar(almacen.cargarProyecto(u"1"_s)).error(), error);
    QCOMPARE(esperar(almacen.crearProyecto(documentoNumero(1))).error(), error);
    QCOMPARE(esperar(almacen.guardarProyecto(u"1"_s, documentoNumero(1))).error(), error);
    QCOMPARE(esperar(almacen.eliminarProyecto(u"1"_s)).error(), error);
    QCOMPARE(esperar(almacen.duplicarProyecto(u"1"_s)).error(), error);
    // Nada se borra ni se recrea encima.
    if (!esCarpeta) {
        QFile f(archivo());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Compared byte by byte: someone may still want to recover the contents of a file that
        // could not be opened.
        QCOMPARE(f.readAll(), basura);
    }
    // The failed opening must not leave a log beside the file either.
    QVERIFY(!QFileInfo::exists(archivo() + u"-wal"_s));
}

void TstAlmacenProyectos::ordenYUltimoGuardadoGana()
{
    AlmacenProyectos almacen(carpeta());
    const QString p = *esperar(almacen.crearProyecto(documentoNumero(1)));
    const QString q = *esperar(almacen.crearProyecto(documentoNumero(2)));

    // Dos vistas guardan el mismo proyecto casi a la vez, y otra guarda otro proyecto.
    QObject contexto;
    QList<int> orden;
    QList<QThread *> hilos;
    auto anotar = [&](int n) {
        // The number is captured by value because the parameter of anotar is gone by the time the
        // callback runs; the two lists outlive it and are captured by reference. The generic
        // parameter accepts the results of both saving and loading.
        return [&, n](const auto &) {
            orden << n;
            hilos << QThread::currentThread();
        };
    };
    // The four requests are made without waiting in between, so they pile up in the store. The
    // context object makes each callback run in its own thread, the main one.
    almacen.guardarProyecto(p, documentoNumero(10)).then(&contexto, anotar(1));
    almacen.guardarProyecto(q, documentoNumero(20)).then(&contexto, anotar(2));
    almacen.guardarProyecto(p, documentoNumero(11)).then(&contexto, anotar(3));
    almacen.cargarProyecto(p).then(&contexto, anotar(4));
    // Keeps the event loop running while it waits, which the callbacks need in order to be
    // delivered; blocking on a future here would hold them back.
    QTRY_COMPARE(orden.size(), 4);
    // Results arrive in the order of the requests, even when they concern different projects.
    QCOMPARE(orden, QList<int>({1, 2, 3, 4}));
    for (QThread *h : hilos)
        QCOMPARE(h, QCoreApplication::instance()->thread());

    // Of the two saves of this project, 10 and then 11, the later request must be the one that
    // stays.
    QVERIFY(**esperar(almacen.cargarProyecto(p)) == documentoNumero(11));
    QVERIFY(**esperar(almacen.cargarProyecto(q)) == documentoNumero(20));
    QCOMPARE(esperar(almacen.listarProyectos())->size(), 2);
}

// Kills a process that is saving, two hundred times over the same database. After each kill,
// finished saves must still be there, the unfinished one must be whole or absent, and the columns
// must agree with the document.
void TstAlmacenProyectos::sobreviveAMuerteAbrupta()
{
#ifndef Q_OS_UNIX
    QSKIP("SIGKILL solo existe en sistemas Unix");
#endif
    // Tres proyectos con los documentos 0, 1 y 2; el hijo guarda k en el proyecto 1 + k % 3.
    QHash<int, qint64> valor; // por proyecto (0..2), el número que guarda ahora
    {
        // The inner block closes this store before the first child opens the same folder.
        AlmacenProyectos almacen(carpeta());
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(*esperar(almacen.crearProyecto(documentoNumero(i))), QString::number(i + 1));
            valor[i] = i;
        }
    }
    // The seed appears in the failure messages and repeats the sequence of delays, though not the
    // exact instant at which each kill lands.
    const quint32 semilla = QRandomGenerator::global()->generate();
    QRandomGenerator azar(semilla);
    qint64 siguiente = 3;
    int conGuardados = 0, enCursoLlegaron = 0, guardados = 0;
    for (int vuelta = 0; vuelta < 200; ++vuelta) {
        const QString ctx = u"vuelta %1, semilla %2"_s.arg(vuelta).arg(semilla);
        QProcess hijo;
        // Runs this same executable with three arguments, which main recognises as the child mode.
        hijo.start(QCoreApplication::applicationFilePath(),
                   {u"--hijo-guardar"_s, carpeta(), QString::number(siguiente)});
        QVERIFY2(hijo.waitForStarted(), qPrintable(ctx));
        // Waits from 5 to 159 ms, so the kill may land while the database is opening, between
        // saves or in the middle of one.
        QThread::msleep(azar.bounded(5, 160));
        hijo.kill(); // SIGKILL
        QVERIFY2(hijo.waitForFinished(10000), qPrintable(ctx));
        // A child that stopped by itself, for instance because a save failed, ends normally and is
        // caught here.
        QCOMPARE(hijo.exitStatus(), QProcess::CrashExit);

        // Último guardado anunciado como terminado.
        qint64 ultimo = siguiente - 1;
        const QList<QByteArray> lineas = hijo.readAllStandardOutput().split('\n');
        // The output ends in a line break, so the last piece is empty and is skipped. If nothing
        // was announced, ultimo stays at siguiente - 1 and the round counts no saves.
        for (const QByteArray &l : lineas)
            if (!l.isEmpty())
                ultimo = l.toLongLong();
        guardados += int(ultimo - siguiente + 1);
        conGuardados += ultimo >= siguiente;

        QCOMPARE(SqliteDirecto(archivo()).valor(u"PRAGMA integrity_check"_s), u"ok"_s);
        // A new store in each round has to open the database just as the killed process left it.
        AlmacenProyectos almacen(carpeta());
        for (int i = 0; i < 3; ++i) {
            // Lo anunciado sobrevive; el guardado en curso puede haber llegado o no.
            qint64 anunciado = valor[i];
            // With siguiente 3 and ultimo 7, project 1 received 3 and 6, project 2 received 4 and
            // 7, and project 3 received 5. A project without saves in this round keeps its earlier
            // number.
            for (qint64 k = siguiente; k <= ultimo; ++k)
                if (k % 3 == i)
                    anunciado = k;
            // Following the same example, 8 was in progress and belongs to project 3, which may
            // hold 5 or 8; the other two allow a single value.
            const qint64 enCurso = (ultimo + 1) % 3 == i ? ultimo + 1 : anunciado;
            const auto doc = esperar(almacen.cargarProyecto(QString::number(i + 1)));
            QVERIFY2(doc && doc->has_value(), qPrintable(ctx));
            const qint64 k = (*doc)->nombre.mid(1).toLongLong();
            QVERIFY2(k == anunciado || k == enCurso,
                     qPrintable(ctx
                                + u": proyecto %1 tiene v%2, se esperaba v%3 o v%4"_s.arg(i + 1)
                                      .arg(k)
                                      .arg(anunciado)
                                      .arg(enCurso)));
            // The number comes from the name alone, so the whole document is compared to rule out
            // a mixture of two saves.
            QVERIFY2(**doc == documentoNumero(k), qPrintable(ctx));
            enCursoLlegaron += k != anunciado;
            // Records what was really found, which may be the save in progress, as the starting
            // point for the next round.
            valor[i] = k;
        }
        // La fila es coherente: columnas y documento del mismo guardado.
        const auto lista = esperar(almacen.listarProyectos());
        for (const auto &f : *lista) {
            const qint64 k = f.nombre.mid(1).toLongLong();
            // The name and total columns must belong to the same save, so the total is worked out
            // again from the number in the name.
            QCOMPARE(f.total, budget::calcularTotales(documentoNumero(k)).total);
        }
        // Skips the number that was in progress, since it may or may not have been written: after
        // 7 the next child starts at 9, and no number is tried twice.
        siguiente = ultimo + 2;
    }
    // Information only: a run in which few saves landed still passes, and these counts show how
    // much it really exercised.
    qInfo("200 muertes: %d con guardados anunciados (%d en total), %d guardados en curso llegaron",
          conGuardados, guardados, enCursoLlegaron);
}

int main(int argc, char *argv[])
{
    // Checked before Qt Test sees the arguments, which it would not recognise. The child creates
    // no application object, because it only waits on futures and needs no event loop.
    if (argc == 4 && qstrcmp(argv[1], "--hijo-guardar") == 0)
        return hijoGuardar(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toLongLong());
    QCoreApplication app(argc, argv);
    TstAlmacenProyectos prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_almacen_proyectos.moc"
