// Diálogos económicos del editor con límites: la numeración inicial queda en el rango que el
// documento guarda y un ajuste que volvería negativos los precios se rechaza.

#include "core/budget/numeracion.h"
#include "tests/comun/editor_prueba.h"
#include "tests/comun/prueba_ui.h"
#include "ui/budget/cinta_editor.h"
#include "ui/widgets/dialogo_modal.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace zarvo;
using namespace zarvo::budget;
using namespace Qt::Literals::StringLiterals;

// Each row of data gets its own editor loaded with the example budget. A test opens a dialog
// through the ribbon, fills it in and presses accept, then compares three things that must agree:
// whether the dialog closed, whether an error is shown and what the session's document holds.
class TstDialogosEditor : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void numeracionInicialAcotada_data();
    void numeracionInicialAcotada();
    void ajusteNoVuelveNegativo_data();
    void ajusteNoVuelveNegativo();

private:
    ui::DialogoModal *abrirDialogo(const QString &pestana, const QString &accion);

    std::unique_ptr<pruebas::EditorDePrueba> m_e;
    // Borrowed from m_e, which owns the editor's surroundings; valid between init() and cleanup().
    ui::EditorPresupuesto *m_editor = nullptr;
};

void TstDialogosEditor::init()
{
    m_e = std::make_unique<pruebas::EditorDePrueba>();
    m_e->mostrar(m_e->crear(presupuestoEjemplo()));
    m_editor = m_e->editor;
    // Keeps processing events until the document has lines, since the tests read it at once.
    QTRY_VERIFY(!m_editor->sesion()->documento().lineas.isEmpty());
}

void TstDialogosEditor::cleanup()
{
    m_e.reset();
}

// Selects the ribbon tab, clicks the action and returns the dialog open over the editor. The click
// returns while the dialog is still open, so the test can go on to fill it in. The result is null
// if nothing opened, hence the QVERIFY in the callers.
ui::DialogoModal *TstDialogosEditor::abrirDialogo(const QString &pestana, const QString &accion)
{
    m_editor->cinta()->fijarPestana(pestana);
    m_editor->cinta()->boton(accion)->click();
    return ui::DialogoModal::abiertoEn(m_editor);
}

void TstDialogosEditor::numeracionInicialAcotada_data()
{
    QTest::addColumn<QString>("escrito");
    QTest::addColumn<bool>("aceptado");
    QTest::addColumn<int>("guardado");
    QTest::newRow("dentro") << u"1000000"_s << true << 1000000;
    QTest::newRow("negativo dentro") << u"-1000000"_s << true << -1000000;
    // Zero is accepted but stored as 1, so accepted does not always mean stored as written.
    QTest::newRow("cero es uno") << u"0"_s << true << 1;
    // Fits in a 32-bit integer (maximum 2147483647) but is over the limit; the next row does not
    // even fit. In both, 1 is the example's own value, left unchanged.
    QTest::newRow("dos mil millones") << u"2000000000"_s << false << 1;
    QTest::newRow("más allá de un entero") << u"5000000000"_s << false << 1;
}

void TstDialogosEditor::numeracionInicialAcotada()
{
    QFETCH(QString, escrito);
    QFETCH(bool, aceptado);
    QFETCH(int, guardado);
    ui::DialogoModal *d = abrirDialogo(u"inicio"_s, u"numerar"_s);
    QVERIFY(d);
    // Romano: el estilo que más cuesta con números grandes.
    d->findChildren<QRadioButton *>().at(1)->setChecked(true);
    auto *inicio = d->findChild<QLineEdit *>(u"numeracionInicial"_s);
    inicio->setText(escrito);
    auto *error = d->findChild<QLabel *>(u"errorNumeracion"_s);
    // The error appears on typing, before accept is pressed. isVisibleTo(d) asks about the label
    // within the dialog, whether or not the window is on screen.
    QCOMPARE(error->isVisibleTo(d), !aceptado);
    d->botonAceptar()->click();
    pruebas::borrarPendientes();
    QCOMPARE(ui::DialogoModal::abiertoEn(m_editor) == nullptr, aceptado);
    QCOMPARE(m_editor->sesion()->documento().numInicial, guardado);
    if (aceptado) {
        // Lo aceptado vuelve igual al releer el documento.
        const Presupuesto releido
            = *presupuestoDesdeTexto(presupuestoATexto(m_editor->sesion()->documento(), true));
        QCOMPARE(releido.numInicial, guardado);
    } else {
        // A rejected number leaves no step to undo.
        QCOMPARE(m_editor->sesion()->historial().puedeDeshacer(), false);
    }
}

void TstDialogosEditor::ajusteNoVuelveNegativo_data()
{
    QTest::addColumn<int>("proceso"); // 0 aumentar, 1 disminuir
    QTest::addColumn<QString>("porcentaje");
    QTest::addColumn<double>("precio");
    QTest::newRow("disminuir 100") << 1 << u"100"_s << 0.0;
    // 8500 × (1 − 1,5) would be −4250, so the price stays at 8500. Raising by −150 % gives the
    // same figure and is refused too, while lowering by 100 % gives exactly 0 and is allowed.
    QTest::newRow("disminuir 150") << 1 << u"150"_s << 8500.0;
    QTest::newRow("aumentar -150") << 0 << u"-150"_s << 8500.0;
    QTest::newRow("disminuir 10") << 1 << u"10"_s << 7650.0;
}

void TstDialogosEditor::ajusteNoVuelveNegativo()
{
    QFETCH(int, proceso);
    QFETCH(QString, porcentaje);
    QFETCH(double, precio);
    ui::DialogoModal *d = abrirDialogo(u"economico"_s, u"ajustePrecios"_s);
    QVERIFY(d);
    const QList<QRadioButton *> radios = d->findChildren<QRadioButton *>();
    // The data relies on the order of the buttons: 0 raises and 1 lowers.
    radios.at(proceso)->setChecked(true);
    d->findChild<QLineEdit *>(u"porcentajeAjuste"_s)->setText(porcentaje);
    d->botonAceptar()->click();
    pruebas::borrarPendientes();
    QCOMPARE(m_editor->sesion()->documento().lineas.at(1).precioUnitario, precio);
    // An unchanged price stands for a rejection. A new row with an accepted 0 % would also end at
    // 8500 and be misread here.
    const bool rechazado = precio == 8500.0;
    QCOMPARE(ui::DialogoModal::abiertoEn(m_editor) != nullptr, rechazado);
    // The dialog pointer is used again just in this case, where the dialog is still open.
    if (rechazado)
        QVERIFY(d->findChild<QLabel *>(u"errorAjuste"_s)->isVisibleTo(d));
}

QTEST_MAIN(TstDialogosEditor)
#include "tst_dialogos_editor.moc"
