// Campo numérico: edición real con el teclado sobre el widget.

#include "ui/widgets/campo_numero.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using zarvo::ui::CampoNumero;
using namespace Qt::Literals::StringLiterals;

// Types into a numeric field and checks that text and number agree, with a comma for decimals and
// dots for thousands. init() creates a window per test with the field and a second editor whose
// only job is to take the focus. That focus matters: while the field has it, the typed text is
// respected, and on losing it the text is rewritten from the value.
class TstCampoNumero : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void muestraValorConComa();
    void escribirConComaYPuntos();
    void teclasInvalidasSeIgnoran();
    void minimo();
    void alEntrarSeleccionaTodo();
    void valorExternoNoPisaLoEscrito();

private:
    QWidget *m_ventana = nullptr;
    CampoNumero *m_campo = nullptr;
    QLineEdit *m_otro = nullptr;
};

void TstCampoNumero::init()
{
    m_ventana = new QWidget;
    auto *layout = new QVBoxLayout(m_ventana);
    m_campo = new CampoNumero;
    m_otro = new QLineEdit;
    layout->addWidget(m_campo);
    layout->addWidget(m_otro);
    m_ventana->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_ventana));
}

// The window owns both editors, so deleting it is enough; init() assigns the three pointers again.
void TstCampoNumero::cleanup()
{
    delete m_ventana;
}

void TstCampoNumero::muestraValorConComa()
{
    m_otro->setFocus();
    m_campo->setValor(1234.5);
    QCOMPARE(m_campo->text(), u"1234,5"_s);
    // Zero is shown as an empty field, not as "0".
    m_campo->setValor(0);
    QCOMPARE(m_campo->text(), QString());
}

void TstCampoNumero::escribirConComaYPuntos()
{
    QSignalSpy spy(m_campo, &CampoNumero::valorCambiado);
    m_campo->setFocus();
    QTest::keyClicks(m_campo, u"1.234,5"_s);
    QCOMPARE(m_campo->text(), u"1.234,5"_s); // se conserva tal cual mientras se edita
    QCOMPARE(m_campo->valor(), 1234.5);      // el punto es de miles
    // "1.234,5" has seven characters, so the dot and the comma also notify although they do not
    // change the number by themselves.
    QCOMPARE(spy.size(), 7);                 // un aviso por cada edición aceptada
    m_otro->setFocus();
    QCOMPARE(m_campo->text(), u"1234,5"_s); // al salir muestra el valor
}

void TstCampoNumero::teclasInvalidasSeIgnoran()
{
    m_campo->setFocus();
    // The letters are dropped, and so is the minus sign, which is accepted only at the start;
    // "-7,5" below shows the valid position.
    QTest::keyClicks(m_campo, u"12a3-e"_s);
    QCOMPARE(m_campo->text(), u"123"_s);
    QCOMPARE(m_campo->valor(), 123.0);
    m_campo->clear();
    QTest::keyClicks(m_campo, u"-7,5"_s);
    QCOMPARE(m_campo->valor(), -7.5);
}

void TstCampoNumero::minimo()
{
    m_campo->setMinimo(0.0);
    m_campo->setFocus();
    QTest::keyClicks(m_campo, u"-4"_s);
    // The typed -4 is raised to the minimum of 0, and on leaving, that zero is shown as an empty
    // field.
    QCOMPARE(m_campo->valor(), 0.0);
    m_otro->setFocus();
    QCOMPARE(m_campo->text(), QString());
}

void TstCampoNumero::alEntrarSeleccionaTodo()
{
    m_campo->setValor(42);
    m_otro->setFocus();
    // The click falls near the left edge, where it would normally just place the cursor. The
    // selection must survive it, so that the 7 replaces the 42 instead of being inserted beside
    // it.
    QTest::mouseClick(m_campo, Qt::LeftButton, {}, QPoint(3, m_campo->height() / 2));
    QVERIFY(m_campo->hasFocus());
    QCOMPARE(m_campo->selectedText(), u"42"_s);
    QTest::keyClicks(m_campo, u"7"_s); // reemplaza todo
    QCOMPARE(m_campo->valor(), 7.0);
}

void TstCampoNumero::valorExternoNoPisaLoEscrito()
{
    m_campo->setFocus();
    QTest::keyClicks(m_campo, u"3,"_s);
    // "3," already reads as 3, so rewriting the text would lose the comma, and typing "25" would
    // then give 325 instead of 3.25.
    m_campo->setValor(3); // el modelo confirma el número mientras se escribe
    QCOMPARE(m_campo->text(), u"3,"_s);
    QTest::keyClicks(m_campo, u"25"_s);
    QCOMPARE(m_campo->valor(), 3.25);
}

QTEST_MAIN(TstCampoNumero)
#include "tst_campo_numero.moc"
