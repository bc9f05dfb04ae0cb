// Centro de reportes: cada tarjeta construye su PDF o está deshabilitada con el motivo, una
// sola vista previa, un solo diálogo ante dos clics en "Excel", Word y la carga tardía.

#include "core/comun/formato.h"
#include "core/store/almacen_proyectos.h"
#include "tests/comun/prueba_comun.h"
#include "tests/comun/prueba_ui.h"
#include "ui/documents/guardar_archivo.h"
#include "ui/documents/visor_pdf.h"
#include "ui/frame/soporte_documento.h"
#include "ui/reports/vista_reportes.h"

#include <QLabel>
#include <QPdfDocument>
#include <QPushButton>
#include <QTest>

using namespace zarvo;
using namespace zarvo::ui;
using namespace Qt::Literals::StringLiterals;

// Drives the report view with real mouse clicks against a project store in temporary data. One
// sample project is created once and shared by the tests, while abrir() gives a test its own view
// and returns only when the document is loaded. The save dialog is replaced through
// fijarPedirRuta(), so a test decides when and with which path the dialog answers. cargaTardia()
// builds its view by hand because it must change project before the first load has been waited
// for.
class TstVistaReportes : public QObject
{
    Q_OBJECT
    pruebas::DatosTemporales m_datos;
    // Declared after m_datos so that it is destroyed first: the store goes before the temporary
    // data it was opened on.
    std::unique_ptr<store::AlmacenProyectos> m_almacen;
    QString m_id;

    // Ends the run with qFatal because QVERIFY expands to a plain return, which a function with a
    // return value cannot use. The view works on the raw pointer of m_almacen, so it must not
    // outlive the fixture.
    std::unique_ptr<VistaReportes> abrir(const QString &id)
    {
        auto v = std::make_unique<VistaReportes>(nullptr, m_almacen.get());
        v->resize(1200, 900);
        v->show();
        v->proyectoCambiado(id);
        if (!QTest::qWaitFor(
                [&] { return v->soporte()->estado() == SoporteDocumento::Estado::Cargado; }))
            qFatal("no cargó");
        pruebas::borrarPendientes();
        return v;
    }

private slots:
    void initTestCase()
    {
        m_almacen = std::make_unique<store::AlmacenProyectos>(m_datos.ruta());
        budget::Presupuesto doc = budget::presupuestoEjemplo();
        doc.nombre = u"Casa Ñuñoa"_s;
        // The tests share this project, so one that modified it would change what the following
        // ones see.
        m_id = *m_almacen->crearProyecto(doc).result();
    }
    // Runs after each test and each data row. The functions installed below capture locals of
    // their test by reference, so they must not stay installed once it returns.
    void cleanup() { fijarPedirRuta({}); }

    // The rows come from the catalogue itself, so a report added there is tested without touching
    // this list.
    void cadaTarjeta_data()
    {
        QTest::addColumn<QString>("id");
        for (const auto &t : documents::catalogoReportes())
            QTest::newRow(qPrintable(t.id)) << t.id;
    }
    // Follows one of two paths by the card's own state: a disabled card must give a reason and
    // ignore clicks, an enabled one must end up showing a PDF of at least one page.
    void cadaTarjeta()
    {
        QFETCH(QString, id);
        auto v = abrir(m_id);
        documents::TarjetaReporte tarjeta;
        for (const auto &t : v->tarjetas())
            if (t.id == id)
                tarjeta = t;
        // Buttons are found by object name, built from the action and the report id: "itemizado"
        // gives "previa_itemizado".
        auto *previa = pruebas::hijo<QPushButton>(v.get(), u"previa_"_s + id);
        if (!tarjeta.disponible) {
            QVERIFY(!previa->isEnabled());
            QVERIFY(!tarjeta.motivo.isEmpty());
            // Qt does not deliver mouse clicks to a disabled button, so no viewer may appear.
            QTest::mouseClick(previa, Qt::LeftButton);
            QVERIFY(!v->visor());
            return;
        }
        QVERIFY(previa->isEnabled());
        QTest::mouseClick(previa, Qt::LeftButton);
        QVERIFY(v->visor());
        QCOMPARE(v->seleccion(), id);
        // Waits for the end of Esperando rather than for Mostrando, so a failed build stops the
        // wait at once and the next comparison reports the state reached.
        QVERIFY(
            QTest::qWaitFor([&] { return v->visor()->estado() != VisorPdf::Estado::Esperando; }));
        QCOMPARE(v->visor()->estado(), VisorPdf::Estado::Mostrando);
        QVERIFY(v->visor()->documento()->pageCount() >= 1);
    }

    // Una sola vista previa: abrir otra reemplaza a la primera; cerrarla limpia la selección.
    void unaVistaPrevia()
    {
        auto v = abrir(m_id);
        QTest::mouseClick(pruebas::hijo<QPushButton>(v.get(), u"previa_itemizado"_s),
                          Qt::LeftButton);
        // A QPointer becomes null when its object is destroyed, so the check below tells a deleted
        // viewer from a hidden one.
        QPointer<VisorPdf> primero = v->visor();
        QTest::mouseClick(pruebas::hijo<QPushButton>(v.get(), u"previa_pac"_s), Qt::LeftButton);
        pruebas::borrarPendientes();
        QVERIFY(!primero);
        QCOMPARE(v->findChildren<VisorPdf *>().size(), 1);
        v->visor()->cerrar();
        pruebas::borrarPendientes();
        QVERIFY(v->seleccion().isEmpty());
    }

    // Dos clics rápidos en "Excel" abren un solo diálogo; cancelar lo dice y libera la guarda.
    void excelDobleClic()
    {
        auto v = abrir(m_id);
        int pedidos = 0;
        QString nombre;
        std::function<void(const ResultadoGuardado &)> responder;
        // Keeps the callback without calling it, which leaves the export pending as if the dialog
        // were still open. The later clicks therefore arrive while the guard is set.
        fijarPedirRuta([&](QWidget *, const QString &n, const QString &, auto r) {
            ++pedidos;
            nombre = n;
            responder = r;
        });
        auto *excel = pruebas::hijo<QPushButton>(v.get(), u"excel_itemizado"_s);
        QTest::mouseClick(excel, Qt::LeftButton);
        QTest::mouseClick(excel, Qt::LeftButton);
        // The guard covers the whole view, not one card: another report's button must not ask for
        // a path either.
        QTest::mouseClick(pruebas::hijo<QPushButton>(v.get(), u"excel_apu"_s), Qt::LeftButton);
        QCOMPARE(pedidos, 1);
        QVERIFY(v->exportando());
        // El sello de fecha del nombre es el del día, dd-mm-aaaa.
        QVERIFY(nombre.contains(comun::fechaHoy()));
        // Anchored at the end, so the date has to sit right before the extension, as in
        // "07-03-2025.xlsx".
        QVERIFY(QRegularExpression(u"\\d{2}-\\d{2}-\\d{4}\\.xlsx$"_s).match(nombre).hasMatch());
        // An empty optional means that the user cancelled. The guard is checked with no wait, so
        // it has to be released inside this call.
        responder(std::optional<QString>());
        QVERIFY(!v->exportando());
        bool cancelado = false;
        // The view was created without a parent, so window() is the view itself and the notice is
        // searched among its labels.
        for (QLabel *l : v->window()->findChildren<QLabel *>())
            cancelado |= l->text() == u"Exportación cancelada"_s;
        QVERIFY(cancelado);
    }

    void wordPac()
    {
        auto v = abrir(m_id);
        QTemporaryDir dir;
        // Answers at once with the proposed name inside the temporary folder, as if the user had
        // accepted it.
        fijarPedirRuta([&](QWidget *, const QString &n, const QString &, auto r) {
            r(std::optional<QString>(dir.filePath(n)));
        });
        QTest::mouseClick(pruebas::hijo<QPushButton>(v.get(), u"word_pac"_s), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !QDir(dir.path()).isEmpty(); }));
        // value(0) gives an empty string when the list is empty, so the suffix check fails instead
        // of reading out of range.
        const QString archivo = QDir(dir.path()).entryList(QDir::Files).value(0);
        QVERIFY(archivo.endsWith(u".doc"_s));
        bool avisado = false;
        // The notice has its own wait because the file can be on disk before the message is shown.
        QVERIFY(QTest::qWaitFor([&] {
            for (QLabel *l : v->window()->findChildren<QLabel *>())
                avisado |= l->text().contains(u"Word (.doc) guardado ✓"_s);
            return avisado;
        }));
    }

    // Un proyecto que llega tarde (pedido antes que el actual) no reemplaza al actual.
    void cargaTardia()
    {
        budget::Presupuesto otro = budget::presupuestoEjemplo();
        otro.nombre = u"Bodega Maipú"_s;
        const QString idOtro = *m_almacen->crearProyecto(otro).result();
        VistaReportes v(nullptr, m_almacen.get());
        v.proyectoCambiado(m_id);
        // Requested right after the first one, without returning to the event loop in between.
        v.proyectoCambiado(idOtro);
        QVERIFY(QTest::qWaitFor(
            [&] { return v.soporte()->estado() == SoporteDocumento::Estado::Cargado; }));
        // Cargado proves only that one load has arrived. The extra time lets the other one come in
        // late, before the subtitle is checked.
        QTest::qWait(50);
        pruebas::borrarPendientes();
        QVERIFY(pruebas::hijo<QLabel>(&v, u"subtituloReportes"_s)
                    ->text()
                    .startsWith(u"Bodega Maipú"_s));
    }
};

QTEST_MAIN(TstVistaReportes)
#include "tst_vista_reportes.moc"
