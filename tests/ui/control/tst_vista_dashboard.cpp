// Tablero: carga fuera del hilo de la interfaz, tejas, orden por total, proyecto ilegible
// omitido, cartera vacía y apertura de un proyecto con un clic.

#include "core/store/almacen_proyectos.h"
#include "tests/comun/prueba_comun.h"
#include "tests/comun/prueba_ui.h"
#include "tests/core/control/documentos_control.h"
#include "tests/core/store/sqlite_directo.h"
#include "ui/control/vista_dashboard.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace zarvo;
using zarvo::pruebas::documento;
using zarvo::pruebas::hijo;
using zarvo::pruebas::partida;

namespace {

// Fixed clock handed to both views, so planned progress doesn't depend on the day the test runs.
const QDateTime kAhora(QDate(2025, 3, 18), QTime(0, 0));

// Dereferences the label straight away, so it only suits labels that must already exist; optional
// ones are looked up with `findChild` instead.
QString texto(QWidget *padre, const QString &nombre)
{
    return hijo<QLabel>(padre, nombre)->text();
}

} // namespace

class TstVistaDashboard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qputenv("TZ", "America/Santiago"); }
    void carteraConProyectos();
    void carteraVacia();
};

void TstVistaDashboard::carteraConProyectos()
{
    pruebas::DatosTemporales datos;
    store::AlmacenProyectos almacen(datos.ruta());
    auto atrasada = documento(
        {partida(u"p"_s, 100, 1000)},
        R"({"fechaInicio":"2025-03-03","fechaTerminoProg":"2025-04-02","avance":{"p":40}})");
    // This project totals 100 × 1000 = 100,000 against 1 × 10 for the other. It is created second
    // yet must come out in row 0, so creation order can't satisfy the table checks below.
    atrasada.nombre = u"Edificio Los Robles"_s;
    atrasada.archivo = u"LR-01"_s;
    auto bodega = documento({partida(u"p"_s, 1, 10)});
    bodega.nombre = u"Bodega"_s;
    QVERIFY(almacen.crearProyecto(bodega).result().has_value());
    const QString idAtrasada = *almacen.crearProyecto(atrasada).result();
    // Stores the same valid document a second time; it becomes the unreadable project once its row
    // is overwritten below.
    const QString idRoto = *almacen.crearProyecto(bodega).result();
    almacen.esperarPendientes();
    // The store's pending work is drained before this direct SQL touches its file. The row keeps a
    // readable name but its `datos` is no longer JSON, so the view can still say which project it
    // left out.
    QVERIFY(
        SqliteDirecto(almacen.rutaArchivo())
            .ejecutar(u"UPDATE proyectos SET datos = 'no es json', nombre = 'Dañado' WHERE id = "_s
                      + idRoto));

    ui::VistaDashboard vista(nullptr, &almacen, [] { return kAhora; });
    QSignalSpy mostrada(&vista, &ui::VistaDashboard::carteraMostrada);
    vista.resize(1100, 700);
    vista.show();
    // No event loop has run since construction, so the load can't have been delivered yet and the
    // loading label must still be there.
    QVERIFY(vista.cargando());
    QCOMPARE(texto(&vista, u"cargandoCartera"_s), u"Cargando cartera…"_s);
    QVERIFY(mostrada.wait(10000));
    // The loading label may be waiting for deferred deletion, so that queue is flushed before
    // checking that it is gone.
    pruebas::borrarPendientes();
    QVERIFY(!vista.findChild<QLabel *>(u"cargandoCartera"_s));

    // Three rows are stored but two are counted: the broken one appears only in the omitted
    // notice.
    QCOMPARE(texto(&vista, u"resumenCartera"_s),
             u"2 proyectos · avance físico y certificación al día"_s);
    QCOMPARE(texto(&vista, u"tejaProyectosValor"_s), u"2"_s);
    QCOMPARE(texto(&vista, u"tejaProyectosPie"_s), u"1 con atraso"_s);
    QCOMPARE(texto(&vista, u"tejaAvancePie"_s), u"1 con control"_s);
    QCOMPARE(texto(&vista, u"tejaAvanceValor"_s), u"40%"_s);
    QCOMPARE(texto(&vista, u"tejaCertificadoPie"_s), u"0% del total"_s);
    QVERIFY(texto(&vista, u"proyectosOmitidos"_s).contains(u"Dañado"_s));

    QTableWidget *tabla = vista.tabla();
    QVERIFY(tabla);
    QCOMPARE(tabla->rowCount(), 2);
    QCOMPARE(tabla->item(0, 0)->data(Qt::UserRole).toString(), idAtrasada);
    QCOMPARE(tabla->item(0, 2)->text(), u"40%"_s);
    // Planned progress: March 3 to April 2 is 30 days and the clock stands at day 15, so 50%. With
    // 40% real progress the next column's index is 40 / 50 = 0.80, which makes the project late.
    QCOMPARE(tabla->item(0, 3)->text(), u"50%"_s);
    QCOMPARE(tabla->item(0, 4)->text(), u"0.80"_s);
    QCOMPARE(tabla->item(0, 5)->data(Qt::UserRole).toString(), u"atrasado"_s);
    // A project with no dates or progress shows a dash rather than 0%, and gets its own state
    // instead of counting as late.
    QCOMPARE(tabla->item(1, 2)->text(), u"—"_s);
    QCOMPARE(tabla->item(1, 5)->data(Qt::UserRole).toString(), u"sin control"_s);

    QSignalSpy abrir(&vista, &ui::VistaModulo::abrirProyectoPedido);
    // `visualItemRect` gives viewport coordinates, so the click must be sent to the viewport and
    // not to the table itself.
    const QRect celda = tabla->visualItemRect(tabla->item(0, 0));
    QTest::mouseClick(tabla->viewport(), Qt::LeftButton, {}, celda.center());
    QCOMPARE(abrir.size(), 1);
    QCOMPARE(abrir.first().first().toString(), idAtrasada);
}

void TstVistaDashboard::carteraVacia()
{
    pruebas::DatosTemporales datos;
    store::AlmacenProyectos almacen(datos.ruta());
    ui::VistaDashboard vista(nullptr, &almacen, [] { return kAhora; });
    QSignalSpy mostrada(&vista, &ui::VistaDashboard::carteraMostrada);
    // The view is never shown here, so the load has to start and finish without it being visible.
    QVERIFY(mostrada.wait(10000));
    QVERIFY(vista.findChild<QWidget *>(u"carteraVacia"_s));
    // With a zero total there is nothing to divide by, so the certified share is a dash, while
    // average progress still reads 0%.
    QCOMPARE(texto(&vista, u"tejaCertificadoPie"_s), u"—"_s);
    QCOMPARE(texto(&vista, u"tejaAvanceValor"_s), u"0%"_s);
    QSignalSpy nuevo(&vista, &ui::VistaModulo::nuevoPresupuestoPedido);
    QTest::mouseClick(hijo<QPushButton>(&vista, u"crearPresupuesto"_s), Qt::LeftButton);
    QCOMPARE(nuevo.size(), 1);
}

QTEST_MAIN(TstVistaDashboard)
#include "tst_vista_dashboard.moc"
