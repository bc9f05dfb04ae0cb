// zarvo-cli exportar: escribe el mismo documento que el programa, con su nombre por defecto,
// y rechaza tipos y formatos desconocidos con código 2.

#include "tests/comun/prueba_comun.h"
#include "tests/documents/lectores.h"

#include <QJsonArray>

using namespace Qt::Literals::StringLiterals;

namespace {

// Outcome of one command line run, with both streams decoded from UTF-8 so the tests can compare
// accented text as QString.
struct Salida
{
    // Starts at -1 so that a result nobody filled in cannot pass for 0, 1 or 2, the exit codes the
    // tests expect.
    int codigo = -1;
    QString out;
    QString err;
};

// The run takes place in carpeta, which is why a test that gives no output path can look for the
// generated file there.
Salida correr(const QStringList &args, const QString &carpeta)
{
    const auto s = zarvo::pruebas::correrCli(args, 60000, carpeta);
    return {s.codigo, QString::fromUtf8(s.out), QString::fromUtf8(s.err)};
}

// A file that cannot be opened yields empty bytes, so a missing export shows up as a failed
// content check in the calling test and not here.
QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TstExportar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pdfConNombrePorDefecto();
    void excelConSalida();
    void errores_data();
    void errores();
    void fechaNoEsRuta();
    void discoLlenoConservaAnterior();

private:
    // One temporary folder and one input document serve the whole class. Qt Test runs
    // initTestCase() before the other slots, so m_json is set by the time they use it.
    zarvo::pruebas::DatosTemporales m_datos;
    QString m_json;
};

void TstExportar::initTestCase()
{
    // The input comes from the program itself: what the ejemplo command prints is saved as the
    // document the other tests export.
    const Salida ejemplo = correr({u"ejemplo"_s}, m_datos.ruta());
    QCOMPARE(ejemplo.codigo, 0);
    m_json = m_datos.archivo(u"ejemplo.json"_s);
    QFile f(m_json);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The bytes may still sit in the QFile buffer here. The destructor of f flushes and closes it
    // on return, before a later test starts a process that reads it.
    f.write(ejemplo.out.toUtf8());
}

void TstExportar::pdfConNombrePorDefecto()
{
    // No -o is given, so the program has to build the file name from the project, the report and
    // the date, and write it into the folder of the run.
    const Salida s = correr({u"exportar"_s, m_json, u"--reporte"_s, u"itemizado"_s, u"--formato"_s,
                             u"pdf"_s, u"--fecha"_s, u"05-01-2026"_s},
                            m_datos.ruta());
    QCOMPARE(s.codigo, 0);
    const QString nombre = u"Proyecto Tadeo Munir - Itemizado - 05-01-2026.pdf"_s;
    QCOMPARE(s.out.trimmed(), nombre);
    const QString texto = zarvo::pruebas::textoPdf(leer(m_datos.archivo(nombre)));
    QVERIFY(texto.contains(u"Página 1 de 1"_s));
    // The gap between label and amount depends on how the text is laid out when extracted, hence
    // the flexible space. The dollar sign and the dots are escaped to match literally.
    QVERIFY(texto.contains(QRegularExpression(u"Total general\\s+\\$152\\.176\\.516"_s)));
}

void TstExportar::excelConSalida()
{
    const QString salida = m_datos.archivo(u"apt.xlsx"_s);
    const Salida s = correr({u"exportar"_s, m_json, u"--reporte"_s, u"apt"_s, u"--formato"_s,
                             u"excel"_s, u"-o"_s, salida},
                            m_datos.ruta());
    QCOMPARE(s.codigo, 0);
    const QJsonObject libro = zarvo::pruebas::leerXlsx(leer(salida));
    QCOMPARE(libro.value("hojas"_L1).toArray(), QJsonArray{u"APT"_s});
    // A fixed cell ties down the row layout too: one row more or less above the totals would move
    // the label away from B17.
    QCOMPARE(libro.value("celdas"_L1).toObject().value(u"B17"_s).toObject().value("v"_L1),
             QJsonValue(u"TOTALES"_s));
}

// The arguments of a row go after "exportar" and the input path, so a row lists just the options
// that matter for its error.
void TstExportar::errores_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("tipo desconocido")
        << QStringList{u"--reporte"_s, u"presupuesto"_s, u"--formato"_s, u"pdf"_s} << 2
        << u"Reporte desconocido: «presupuesto». Tipos: itemizado, apt, apu"_s;
    QTest::newRow("formato desconocido")
        << QStringList{u"--reporte"_s, u"apt"_s, u"--formato"_s, u"docx"_s} << 2
        << u"Formato desconocido: «docx». Use pdf o excel."_s;
    QTest::newRow("falta el formato")
        << QStringList{u"--reporte"_s, u"apt"_s} << 2 << u"Uso: zarvo-cli exportar"_s;
    QTest::newRow("opción sin valor")
        << QStringList{u"--reporte"_s} << 2 << u"Falta el valor de «--reporte»."_s;
}

void TstExportar::errores()
{
    QFETCH(QStringList, args);
    QFETCH(int, codigo);
    QFETCH(QString, mensaje);
    // The folder is named after the data row, so no row sees the files of another and the
    // emptiness check below is meaningful. The tag is read as UTF-8 because one of them has an
    // accent.
    const QString carpeta = m_datos.archivo(QString::fromUtf8(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(carpeta));
    const Salida s = correr(QStringList{u"exportar"_s, m_json} + args, carpeta);
    QCOMPARE(s.codigo, codigo);
    // A partial match is enough, since the usage row gives just the beginning of its message.
    QVERIFY2(s.err.contains(mensaje), qPrintable(s.err));
    QVERIFY(QDir(carpeta).isEmpty()); // nada escrito
}

// --fecha entra en el nombre del archivo: se limpia como el nombre y nunca lleva a otra
// carpeta.
void TstExportar::fechaNoEsRuta()
{
    // Two levels deep on purpose: from fecha/a/b, the "../.." in the date would climb to fecha,
    // which is still inside the test folder and is inspected at the end.
    const QString carpeta = m_datos.archivo(u"fecha/a/b"_s);
    QVERIFY(QDir().mkpath(carpeta));
    const Salida s = correr({u"exportar"_s, m_json, u"--reporte"_s, u"itemizado"_s, u"--formato"_s,
                             u"pdf"_s, u"--fecha"_s, u"../../x"_s},
                            carpeta);
    QCOMPARE(s.codigo, 0);
    // The slashes turn into underscores and the dots stay, so "../../x" becomes ".._.._x" and is
    // an ordinary part of one file name.
    QCOMPARE(s.out.trimmed(), u"Proyecto Tadeo Munir - Itemizado - .._.._x.pdf"_s);
    QCOMPARE(QDir(carpeta).entryList(QDir::Files), QStringList{s.out.trimmed()});
    QVERIFY(QDir(m_datos.archivo(u"fecha"_s)).entryList(QDir::Files).isEmpty());
}

// Con el disco lleno, exportar falla con código 1: el PDF que ya estaba queda intacto y un
// nombre nuevo no deja archivo ni restos. En un tmpfs pequeño si se puede montar uno; si no,
// escribiendo en /dev/full por el mismo camino.
void TstExportar::discoLlenoConservaAnterior()
{
    const QStringList opciones{u"--reporte"_s, u"itemizado"_s, u"--formato"_s, u"pdf"_s};
    // The listing is taken before the export to detect a temporary file left beside the target.
    // QDir::System is needed for device nodes to appear in it.
    const QStringList antesDev = QDir(u"/dev"_s).entryList(QDir::AllEntries | QDir::System);
    const Salida lleno = correr(
        QStringList{u"exportar"_s, m_json, u"-o"_s, u"/dev/full"_s} + opciones, m_datos.ruta());
    QCOMPARE(lleno.codigo, 1);
    // 28 is ENOSPC on Linux, so the failure must come from the lack of space and not from a path
    // or permission problem.
    QVERIFY2(lleno.err.contains(u"(error 28)"_s), qPrintable(lleno.err));
    QCOMPARE(QDir(u"/dev"_s).entryList(QDir::AllEntries | QDir::System), antesDev);

    const QString montaje = m_datos.archivo(u"tmpfs"_s);
    QVERIFY(QDir().mkpath(montaje));
    // After the shift, "$@" holds the export options. The second export uses another date so that
    // an overwrite would change the bytes and cmp would notice. dd writes until the space runs
    // out, and ls -A also reveals hidden leftovers.
    const QString guion = uR"(
        D="$1"; JSON="$2"; COPIA="$3"; shift 3
        mount -t tmpfs -o size=512k tmpfs "$D" || exit 90
        "$ZARVO_CLI" exportar "$JSON" "$@" -o "$D/informe.pdf" >/dev/null || exit 91
        cp "$D/informe.pdf" "$COPIA"
        dd if=/dev/zero of="$D/relleno" bs=1k 2>/dev/null
        "$ZARVO_CLI" exportar "$JSON" "$@" --fecha otra -o "$D/informe.pdf"; echo "sobre=$?"
        "$ZARVO_CLI" exportar "$JSON" "$@" -o "$D/nuevo.pdf"; echo "nuevo=$?"
        cmp -s "$D/informe.pdf" "$COPIA" && echo intacto
        ls -A "$D" | tr '
' ' '
    )"_s;
    const auto r = zarvo::pruebas::correrAislado(
        guion, QStringList{montaje, m_json, m_datos.archivo(u"copia.pdf"_s)} + opciones);
    // The /dev/full checks have already passed at this point, so skipping loses just the part
    // about the earlier file.
    if (!r)
        QSKIP("el sistema no deja montar un tmpfs de prueba; se probó /dev/full");
    const QString out = QString::fromUtf8(r->out);
    QCOMPARE(r->codigo, 0);
    // The order of the lines is that of the script: both exports return 1, the earlier PDF equals
    // its copy, and the folder holds nothing but that PDF and the filler.
    QVERIFY2(out.contains(u"sobre=1\nnuevo=1\nintacto\ninforme.pdf relleno "_s),
             qPrintable(out + QString::fromUtf8(r->err)));
    QVERIFY2(r->err.contains("No space left on device (error 28)"), r->err.constData());
}

QTEST_MAIN(TstExportar)
#include "tst_exportar.moc"
