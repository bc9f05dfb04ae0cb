// Tablero: resumen por proyecto, totales de la cartera, textos de filas y tejas, y la carga
// desde el almacén con un proyecto ilegible.

#include "core/control/cartera.h"
#include "tests/comun/prueba_comun.h"
#include "tests/core/control/documentos_control.h"
#include "tests/core/store/sqlite_directo.h"

#include <QFile>
#include <QMutex>
#include <QSet>
#include <QTest>
#include <QThreadPool>

using namespace Qt::Literals::StringLiterals;
using namespace zarvo;
using namespace zarvo::control;
using zarvo::pruebas::documento;
using zarvo::pruebas::partida;

namespace {

const QDateTime kAhora(QDate(2025, 3, 18), QTime(0, 0));

store::FilaProyecto fila(const QString &id, double total)
{
    return {id, u"Proyecto "_s + id, u"F-"_s + id, total, u"2025-03-01 10:00:00"_s};
}

// Obra de $100.000 neto, con 30 días de plazo desde el 3 de marzo y `ejec` de 100 ejecutado.
budget::Presupuesto conControl(double ejec, const QByteArray &extra = {})
{
    return documento({partida(u"p"_s, 100, 1000)},
                     R"({"fechaInicio":"2025-03-03","fechaTerminoProg":"2025-04-02","avance":{"p":)"
                         + QByteArray::number(ejec) + "}" + extra + "}");
}

} // namespace

class TstCartera : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qputenv("TZ", "America/Santiago"); }
    void pctTexto_data();
    void pctTexto();
    void proyectoSinControl();
    void fechasSinAvance();
    void totales();
    void soloSinControl();
    void cargaConProyectoIlegible();
    void cargaSinEsperasConUnSoloHilo();
    void baseEnUtf16SeLeeIgual();
};

void TstCartera::pctTexto_data()
{
    QTest::addColumn<double>("pct");
    QTest::addColumn<QString>("texto");
    QTest::newRow("mitad hacia arriba") << 45.25 << u"45.3%"_s;
    QTest::newRow("entero") << 45.0 << u"45%"_s;
    QTest::newRow("cero") << 0.0 << u"0%"_s;
    QTest::newRow("casi cero negativo") << -0.04 << u"0%"_s;
    QTest::newRow("cien") << 99.96 << u"100%"_s;
}

void TstCartera::pctTexto()
{
    QFETCH(double, pct);
    QFETCH(QString, texto);
    QCOMPARE(control::pctTexto(pct), texto);
}

void TstCartera::proyectoSinControl()
{
    const ResumenProyecto r
        = resumirProyecto(fila(u"1"_s, 5e6), documento({partida(u"p"_s, 1, 10)}), kAhora);
    QVERIFY(!r.tieneControl);
    const TextosFila t = textosFila(r);
    QCOMPARE(t.avance, u"—"_s);
    QCOMPARE(t.programado, u"—"_s);
    QCOMPARE(t.spi, u"—"_s);
    QCOMPARE(t.estado, u"sin control"_s);
    QCOMPARE(t.certificado, u"—"_s);
    QCOMPARE(t.nombre, u"Proyecto 1"_s);
}

void TstCartera::fechasSinAvance()
{
    // Con fechas pero sin programa comenzado ni avance: "sin control", pero cuenta con control.
    const auto doc = documento({partida(u"p"_s, 1, 10)},
                               R"({"fechaInicio":"2025-04-01","fechaTerminoProg":"2025-05-01"})");
    const ResumenProyecto r = resumirProyecto(fila(u"1"_s, 10), doc, kAhora);
    QVERIFY(r.tieneControl);
    QCOMPARE(r.estado, EstadoAvance::SinDatos);
    QCOMPARE(textosFila(r).avance, u"0%"_s);
    QCOMPARE(textosFila(r).spi, u"—"_s);
}

void TstCartera::totales()
{
    // Al 18 de marzo va programado el 50 %: 44 ejecutado es atraso, 47 leve, 60 adelantado.
    const ResumenProyecto atrasado = resumirProyecto(fila(u"a"_s, 200), conControl(44), kAhora);
    const ResumenProyecto leve = resumirProyecto(fila(u"b"_s, 100), conControl(47), kAhora);
    const ResumenProyecto certificado = resumirProyecto(
        fila(u"c"_s, 119'000),
        conControl(60, R"(,"estadosPago":[{"id":"e","numero":1,"acum":{"p":100}}])"), kAhora);
    const ResumenProyecto sinControl = resumirProyecto(fila(u"d"_s, 200), documento({}), kAhora);
    QCOMPARE(atrasado.estado, EstadoAvance::Atraso);
    QCOMPARE(leve.estado, EstadoAvance::Leve);
    QCOMPARE(certificado.estado, EstadoAvance::Adelantado);
    QVERIFY(textosFila(atrasado).avanceAtrasado);
    QCOMPARE(textosFila(leve).spi, u"0.94"_s);
    QCOMPARE(textosFila(certificado).certificado, u"100%"_s);

    const QList<ResumenProyecto> todos{atrasado, leve, certificado, sinControl};
    const TotalesCartera t = totalesCartera(todos);
    QCOMPARE(t.proyectos, 4);
    QCOMPARE(t.conAtraso, 2);
    QCOMPARE(textoAtrasos(t), u"2 con atraso"_s);
    QCOMPARE(t.conControl, 3);
    QCOMPARE(t.montoPresupuestado, 119'500.0);
    QCOMPARE(t.avanceMedio, (44.0 * 200 + 47 * 100 + 60 * 119'000) / 119'300);
    // Certificado neto contra contratos netos: una obra certificada por completo no se lee
    // como 84 % por comparar con el total con IVA.
    QCOMPARE(t.certificado, 100'000.0);
    QCOMPARE(t.contratosNetos, 300'000.0);
    QCOMPARE(textoCertificadoCartera(t), u"33.3% del total"_s);
    QCOMPARE(textoCertificadoCartera(totalesCartera({certificado})), u"100% del total"_s);

    // Por total descendente; los empates conservan el orden de la lista.
    QStringList ids;
    for (const auto &r : ordenarPorTotal(todos))
        ids.append(r.meta.id);
    QCOMPARE(ids, QStringList({u"c"_s, u"a"_s, u"d"_s, u"b"_s}));
}

void TstCartera::soloSinControl()
{
    const TotalesCartera t
        = totalesCartera({resumirProyecto(fila(u"1"_s, 0), documento({}), kAhora)});
    QCOMPARE(control::pctTexto(t.avanceMedio), u"0%"_s);
    QCOMPARE(t.conControl, 0);
    QCOMPARE(textoAtrasos(t), u"sin atrasos"_s);
    QCOMPARE(textoCertificadoCartera(t), u"—"_s);
}

void TstCartera::cargaConProyectoIlegible()
{
    pruebas::DatosTemporales datos;
    store::AlmacenProyectos almacen(datos.ruta());
    auto grande = conControl(50);
    grande.nombre = u"Grande"_s;
    auto chico = documento({partida(u"p"_s, 1, 10)});
    chico.nombre = u"Chico"_s;
    QVERIFY(almacen.crearProyecto(chico).result().has_value());
    const auto roto = almacen.crearProyecto(chico).result();
    QVERIFY(roto.has_value());
    QVERIFY(almacen.crearProyecto(grande).result().has_value());
    almacen.esperarPendientes();
    QVERIFY(SqliteDirecto(almacen.rutaArchivo())
                .ejecutar(u"UPDATE proyectos SET datos = '{roto', nombre = 'Dañado' WHERE id = "_s
                          + *roto));

    const ResultadoCartera r = cargarCartera(almacen, kAhora).result();
    QVERIFY(!r.error);
    QCOMPARE(r.filas.size(), 2);
    QCOMPARE(r.filas[0].meta.nombre, u"Grande"_s);
    QCOMPARE(r.filas[1].meta.nombre, u"Chico"_s);
    QCOMPARE(r.omitidos.size(), 1);
    QCOMPARE(r.omitidos[0].id, *roto);
    QCOMPARE(r.omitidos[0].nombre, u"Dañado"_s);
    QVERIFY(!r.omitidos[0].error.isEmpty());
    QCOMPARE(r.totales.proyectos, 2);
}

void TstCartera::cargaSinEsperasConUnSoloHilo()
{
    // Con un solo hilo en el grupo, un paso que esperara a otro del mismo grupo no terminaría
    // nunca. Más proyectos que los que se piden de una vez, dos con el mismo total y uno
    // ilegible: cada uno se avisa una vez y el orden final no depende de cuál llegó antes.
    pruebas::DatosTemporales datos;
    store::AlmacenProyectos almacen(datos.ruta());
    QString roto;
    for (int i = 0; i < 9; ++i) {
        auto doc = i % 3 == 0 ? conControl(10 * i) : documento({partida(u"p"_s, 1, 100 * (i % 4))});
        doc.nombre = u"Obra %1"_s.arg(i);
        const auto id = almacen.crearProyecto(doc).result();
        QVERIFY(id.has_value());
        if (i == 4)
            roto = *id;
    }
    almacen.esperarPendientes();
    QVERIFY(SqliteDirecto(almacen.rutaArchivo())
                .ejecutar(u"UPDATE proyectos SET datos = '[]' WHERE id = "_s + roto));
    const auto lista = almacen.listarProyectos().result();
    QVERIFY(lista.has_value());

    QThreadPool *grupo = QThreadPool::globalInstance();
    const int hilos = grupo->maxThreadCount();
    grupo->setMaxThreadCount(1);
    QMutex mutex;
    QStringList avisados, fueraDeLugar;
    auto futuro = cargarCartera(almacen, kAhora, [&](const ParteCartera &parte) {
        QMutexLocker bloqueo(&mutex);
        const QString id = std::holds_alternative<ResumenProyecto>(parte.valor)
                               ? std::get<ResumenProyecto>(parte.valor).meta.id
                               : std::get<ProyectoOmitido>(parte.valor).id;
        avisados << id;
        // Su lugar en la lista del almacén.
        if (lista->value(parte.posicion).id != id)
            fueraDeLugar << id;
    });
    QTRY_VERIFY_WITH_TIMEOUT(futuro.isFinished(), 30000);
    grupo->setMaxThreadCount(hilos);
    const ResultadoCartera r = futuro.result();
    QCOMPARE(r.filas.size(), 8);
    QCOMPARE(r.omitidos.size(), 1);
    QCOMPARE(r.omitidos[0].id, roto);
    QCOMPARE(r.omitidos[0].error, store::mensajeDatosInvalidos(roto));
    QCOMPARE(avisados.size(), 9);
    QVERIFY2(fueraDeLugar.isEmpty(), qPrintable(fueraDeLugar.join(u", "_s)));
    QCOMPARE(QSet<QString>(avisados.cbegin(), avisados.cend()).size(), 9);
    // Por total descendente; los empates, en el orden de la lista (el más reciente primero).
    QList<store::FilaProyecto> esperado;
    for (const auto &f : *lista)
        if (f.id != roto)
            esperado << f;
    std::stable_sort(esperado.begin(), esperado.end(),
                     [](const auto &a, const auto &b) { return a.total > b.total; });
    for (qsizetype i = 0; i < esperado.size(); ++i)
        QCOMPARE(r.filas[i].meta.id, esperado[i].id);
}

void TstCartera::baseEnUtf16SeLeeIgual()
{
    // Una base creada por otro programa con texto en UTF-16: los documentos se leen igual,
    // con sus acentos, y no quedan como ilegibles.
    pruebas::DatosTemporales datos;
    {
        QFile vacio(datos.ruta() + u"/quelt-zarvo.db"_s);
        QVERIFY(vacio.open(QIODevice::WriteOnly));
    }
    auto doc = conControl(50);
    doc.nombre = u"Edificio Ñuñoa — etapa 2"_s;
    QString json = QString::fromUtf8(budget::presupuestoATexto(doc));
    json.replace(u'\'', u"''"_s);
    {
        SqliteDirecto bd(datos.ruta() + u"/quelt-zarvo.db"_s);
        QVERIFY(bd.ejecutar(u"PRAGMA encoding = 'UTF-16le'"_s));
        QVERIFY(bd.ejecutar(u"CREATE TABLE proyectos (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                            "nombre TEXT, archivo TEXT, total REAL DEFAULT 0, datos TEXT, "
                            "creado TEXT, modificado TEXT)"_s));
        QVERIFY(bd.ejecutar(u"INSERT INTO proyectos (nombre, archivo, total, datos) VALUES "
                            "('Ñuñoa', 'F', 119000, '"_s
                            + json + u"')"_s));
        QCOMPARE(bd.valor(u"PRAGMA encoding"_s), u"UTF-16le"_s);
    }
    store::AlmacenProyectos almacen(datos.ruta());
    const auto cargado = almacen.cargarProyecto(u"1"_s).result();
    QVERIFY(cargado.has_value() && cargado->has_value());
    QCOMPARE((*cargado)->nombre, doc.nombre);
    const ResultadoCartera r = cargarCartera(almacen, kAhora).result();
    QCOMPARE(r.omitidos.size(), 0);
    QCOMPARE(r.filas.size(), 1);
    QCOMPARE(r.filas[0].realPct, 50.0);
}

QTEST_GUILESS_MAIN(TstCartera)
#include "tst_cartera.moc"
