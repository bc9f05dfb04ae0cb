// Diálogo "Devolver precios a la planilla del mandante": revisar muestra lo que se escribirá y
// lo que no; solo después de confirmar y elegir dónde se guarda la copia.

#include "core/budget/importacion/hojas.h"
#include "core/budget/importacion/importacion.h"
#include "tests/comun/prueba_comun.h"
#include "ui/documents/guardar_archivo.h"
#include "ui/planillas/devolver_precios.h"
#include "ui/widgets/dialogo_modal.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace zarvo;
using namespace zarvo::ui;
using namespace Qt::Literals::StringLiterals;

// Drives the dialog that writes a budget's prices back into a copy of the client's spreadsheet,
// using simulated mouse clicks. Both tests read a fixture workbook into memory, turn its first
// sheet into budget lines and hand the document and the bytes to abrirDevolverPrecios(). The
// accept button works in two stages: the first click reviews and fills the report label, the next
// one asks for a destination and saves. fijarPedirRuta() supplies a lambda that answers that
// request at once.
class TstDevolverPrecios : public QObject
{
    Q_OBJECT
private slots:
    void revisarYGuardar();
    void nuncaSobreElOriginal();
};

// The budget is built from the workbook itself, so its lines match the sheet's rows until two are
// taken out. The report then has to account for that difference.
void TstDevolverPrecios::revisarYGuardar()
{
    QFile f(QStringLiteral(ZARVO_FIXTURES "/hojas/presupuesto_openpyxl.xlsx"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray libro = f.readAll();
    const auto hojas = budget::leerHojas(libro);
    const budget::Hoja &h = hojas->first();
    const auto d = budget::detectarEncabezado(h.filas);
    budget::Presupuesto doc;
    doc.lineas = budget::filasALineas(h, d.fila, d.mapeo);
    doc.extra.insert("planillaOrigen"_L1, budget::planillaOrigen(u"m.xlsx"_s, h, d.fila, d.mapeo));
    doc.lineas.removeLast(); // "Aseo": título, no cambia nada
    doc.lineas.removeAt(6);  // la enfierradura (fila 11): se informa como eliminada

    QTemporaryDir dir;
    const QString destino = dir.filePath(u"copia.xlsx"_s);
    int pedidas = 0;
    fijarPedirRuta([&](QWidget *, const QString &nombre, const QString &,
                       std::function<void(const ResultadoGuardado &)> responder) {
        ++pedidas;
        QCOMPARE(nombre, u"m con precios.xlsx"_s);
        responder(std::optional<QString>(destino));
    });
    QWidget ventana;
    ventana.resize(900, 700);
    ventana.show();
    QString aviso;
    DialogoModal *dlg = abrirDevolverPrecios(&ventana, doc, u"/tmp/m.xlsx"_s, libro,
                                             [&](const QString &m) { aviso = m; });
    auto *informe = dlg->findChild<QLabel *>(u"informeDevolucion"_s);
    QVERIFY(informe);
    dlg->findChildren<QRadioButton *>().at(1)->setChecked(true); // directo

    QTest::mouseClick(dlg->botonAceptar(), Qt::LeftButton);
    QVERIFY2(informe->text().startsWith(u"Se escribirán 4 precios."_s),
             qPrintable(informe->text()));
    // Row 11 belongs to the line removed above at index 6. With no line left to give it a price,
    // the report names the row instead of counting it among the four.
    QVERIFY(informe->text().contains(u"fila 11: la línea de esta fila ya no está"_s));
    QCOMPARE(pedidas, 0); // revisar no guarda nada
    QVERIFY(!QFile::exists(destino));
    QCOMPARE(dlg->botonAceptar()->text(), u"Guardar copia…"_s);

    QTest::mouseClick(dlg->botonAceptar(), Qt::LeftButton);
    // Polled because the path request and the finished file may come after the click has returned.
    QTRY_COMPARE(pedidas, 1);
    QTRY_VERIFY(QFile::exists(destino));
    QCOMPARE(aviso, u"Precios devueltos: 4 escritos en «copia.xlsx» ✓"_s);
    QFile copia(destino);
    QVERIFY(copia.open(QIODevice::ReadOnly));
    const auto leidas = budget::leerHojas(copia.readAll());
    QVERIFY(leidas.has_value());
    // The lambda captures locals by reference, so it must be dropped before they go out of scope.
    fijarPedirRuta({});
}

// Elegir el propio original como destino (con otra forma de la ruta) no lo toca: el diálogo
// sigue abierto, dice por qué, y otro nombre sí se guarda.
void TstDevolverPrecios::nuncaSobreElOriginal()
{
    QFile f(QStringLiteral(ZARVO_FIXTURES "/hojas/presupuesto_openpyxl.xlsx"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray libro = f.readAll();
    const auto hojas = budget::leerHojas(libro);
    const budget::Hoja &h = hojas->first();
    const auto d = budget::detectarEncabezado(h.filas);
    budget::Presupuesto doc;
    doc.lineas = budget::filasALineas(h, d.fila, d.mapeo);

    QTemporaryDir dir;
    const QString original = dir.filePath(u"m.xlsx"_s);
    {
        // The inner scope closes the file, so its bytes are on disk before the dialog opens.
        QFile o(original);
        QVERIFY(o.open(QIODevice::WriteOnly));
        o.write(libro);
    }
    // The first answer goes through a subfolder and has no extension: sub/../m is m once tidied
    // and m.xlsx once the extension is added, which is the original. Each request takes one
    // answer, so a third would find the list empty.
    QStringList respuestas{dir.filePath(u"sub/../m"_s), dir.filePath(u"otra.xlsx"_s)};
    QVERIFY(QDir(dir.path()).mkdir(u"sub"_s));
    fijarPedirRuta([&](QWidget *, const QString &, const QString &,
                       std::function<void(const ResultadoGuardado &)> responder) {
        responder(std::optional<QString>(respuestas.takeFirst()));
    });
    QWidget ventana;
    ventana.resize(900, 700);
    ventana.show();
    QString aviso;
    DialogoModal *dlg = abrirDevolverPrecios(&ventana, doc, original, libro,
                                             [&](const QString &m) { aviso = m; });
    auto *informe = dlg->findChild<QLabel *>(u"informeDevolucion"_s);
    QTest::mouseClick(dlg->botonAceptar(), Qt::LeftButton); // revisar
    QTest::mouseClick(dlg->botonAceptar(), Qt::LeftButton); // guardar sobre el original
    QTRY_VERIFY(informe->text().contains(u"es el archivo original y no se reemplaza"_s));
    QVERIFY(aviso.isEmpty());
    QVERIFY(DialogoModal::abiertoEn(&ventana));
    QFile o(original);
    QVERIFY(o.open(QIODevice::ReadOnly));
    QCOMPARE(o.readAll(), libro);

    // One click is enough: the refusal leaves the dialog in its reviewed stage, so it asks for a
    // path again straight away.
    QTest::mouseClick(dlg->botonAceptar(), Qt::LeftButton); // otro nombre
    QTRY_VERIFY(QFile::exists(dir.filePath(u"otra.xlsx"_s)));
    QVERIFY(aviso.contains(u"«otra.xlsx»"_s));
    fijarPedirRuta({});
}

QTEST_MAIN(TstDevolverPrecios)
#include "tst_devolver_precios.moc"
