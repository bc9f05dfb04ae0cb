// Campo de fecha que puede quedar vacío: teclado real sobre el widget, calendario y Escape.

#include "ui/widgets/campo_fecha.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using zarvo::ui::CampoFecha;
using namespace Qt::Literals::StringLiterals;

// Types into a date field placed in a dialog and checks its two faces: the editor shows
// dd-mm-yyyy, while texto() and the signal carry ISO dates. init() builds a new dialog for each
// test, with the field set to 2025-03-07 and a second editor that can take the focus away.
// escribir() replaces the content through key events, and the tests then count fechaCambiada,
// which has to follow a confirmed change and not each key. interpretar() skips the keyboard and
// checks the parser directly.
class TstCampoFecha : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void interpretar_data();
    void interpretar();
    void escribirYConfirmar();
    void fijarNoEmite();
    void borrarDejaVacio();
    void fechaImposibleNoSeAcepta();
    void escapeRestauraYSoloLuegoCierraElDialogo();
    void calendario();

private:
    void escribir(const QString &texto);
    QDialog *m_dialogo = nullptr;
    CampoFecha *m_campo = nullptr;
    QLineEdit *m_otro = nullptr;
};

void TstCampoFecha::init()
{
    m_dialogo = new QDialog;
    auto *caja = new QVBoxLayout(m_dialogo);
    m_campo = new CampoFecha;
    m_otro = new QLineEdit;
    caja->addWidget(m_campo);
    caja->addWidget(m_otro);
    m_dialogo->show();
    // Focus and keys are used only once the window is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_dialogo));
    m_campo->setTexto(u"2025-03-07"_s);
}

// The field and the other editor are children of the dialog and are deleted with it; init()
// assigns them again before the next test.
void TstCampoFecha::cleanup()
{
    delete m_dialogo;
    m_dialogo = nullptr;
}

void TstCampoFecha::escribir(const QString &texto)
{
    m_campo->editor()->setFocus();
    // With everything selected, the first key replaces the old text instead of being added to it.
    m_campo->editor()->selectAll();
    // keyClicks() with an empty string would send no key at all, so the selection is removed with
    // Delete.
    if (texto.isEmpty())
        QTest::keyClick(m_campo->editor(), Qt::Key_Delete);
    else
        QTest::keyClicks(m_campo->editor(), texto);
}

// The columns describe three outcomes: a date, a blank text (valida with an empty iso) and a text
// that is not a date.
void TstCampoFecha::interpretar_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("iso"); // vacío = sin fecha
    QTest::addColumn<bool>("valida"); // false = no es una fecha
    QTest::newRow("dd-mm-aaaa") << u"07-03-2025"_s << u"2025-03-07"_s << true;
    QTest::newRow("barras y una cifra") << u"7/3/2025"_s << u"2025-03-07"_s << true;
    // The day comes first and a two-digit year falls in this century: 7.3.25 is 7 March 2025.
    QTest::newRow("puntos, año corto") << u"7.3.25"_s << u"2025-03-07"_s << true;
    QTest::newRow("iso") << u"2025-03-07"_s << u"2025-03-07"_s << true;
    QTest::newRow("espacios") << u"  07-03-2025 "_s << u"2025-03-07"_s << true;
    QTest::newRow("bisiesto") << u"29-02-2024"_s << u"2024-02-29"_s << true;
    QTest::newRow("vacío") << u"   "_s << QString() << true;
    QTest::newRow("30 de febrero") << u"30-02-2025"_s << QString() << false;
    QTest::newRow("29-02 no bisiesto") << u"29-02-2025"_s << QString() << false;
    // One-digit days and months are accepted when the day comes first, but the ISO form requires
    // both digits.
    QTest::newRow("iso sin ceros") << u"2025-3-7"_s << QString() << false;
    QTest::newRow("mes 13") << u"01-13-2025"_s << QString() << false;
    QTest::newRow("palabra") << u"ayer"_s << QString() << false;
    QTest::newRow("año de tres cifras") << u"01-01-202"_s << QString() << false;
}

void TstCampoFecha::interpretar()
{
    QFETCH(QString, texto);
    QFETCH(QString, iso);
    QFETCH(bool, valida);
    // Separates a blank field, which is allowed, from a text that cannot be read as a date; a
    // rejected text must leave it false.
    bool vacio = false;
    const QDate d = CampoFecha::interpretar(texto, &vacio);
    if (!valida) {
        QVERIFY(!vacio);
        QVERIFY(!d.isValid());
    } else if (iso.isEmpty()) {
        QVERIFY(vacio);
    } else {
        QCOMPARE(d.toString(Qt::ISODate), iso);
    }
}

void TstCampoFecha::escribirYConfirmar()
{
    QCOMPARE(m_campo->editor()->text(), u"07-03-2025"_s);
    QSignalSpy spy(m_campo, &CampoFecha::fechaCambiada);
    // Day first: this is 1 April, not 4 January, as the ISO value below confirms.
    escribir(u"1/4/2025"_s);
    QCOMPARE(spy.count(), 0); // nada mientras se escribe
    QTest::keyClick(m_campo->editor(), Qt::Key_Return);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), u"2025-04-01"_s);
    QCOMPARE(m_campo->texto(), u"2025-04-01"_s);
    QCOMPARE(m_campo->editor()->text(), u"01-04-2025"_s);
    // Salir del campo después de confirmar no vuelve a avisar; la misma fecha escrita de otra
    // forma tampoco es un cambio.
    m_otro->setFocus();
    // The same 1 April written in ISO form: dates are compared, not texts, so the count stays at
    // 1.
    escribir(u"2025-04-01"_s);
    m_otro->setFocus();
    QCOMPARE(spy.count(), 1);
    // Confirmar al salir del campo con Tab.
    escribir(u"02-04-2025"_s);
    // Tab moves the focus, and that alone has to confirm, without Return.
    QTest::keyClick(m_campo->editor(), Qt::Key_Tab);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(m_campo->texto(), u"2025-04-02"_s);
}

// Setting the value from code is silent, so a form that fills the field does not receive its own
// change back. A text that is not a date empties the field rather than keeping 2026-01-02.
void TstCampoFecha::fijarNoEmite()
{
    QSignalSpy spy(m_campo, &CampoFecha::fechaCambiada);
    m_campo->setTexto(u"2026-01-02"_s);
    m_campo->setTexto(u"no es fecha"_s);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(m_campo->texto(), QString());
    QCOMPARE(m_campo->editor()->text(), QString());
}

void TstCampoFecha::borrarDejaVacio()
{
    QSignalSpy spy(m_campo, &CampoFecha::fechaCambiada);
    escribir(QString());
    QTest::keyClick(m_campo->editor(), Qt::Key_Return);
    QCOMPARE(spy.count(), 1);
    // Clearing is a change like any other and is announced with an empty string.
    QCOMPARE(spy.at(0).at(0).toString(), QString());
    QVERIFY(!m_campo->fecha().isValid());
}

void TstCampoFecha::fechaImposibleNoSeAcepta()
{
    QSignalSpy spy(m_campo, &CampoFecha::fechaCambiada);
    escribir(u"31-02-2025"_s);
    m_otro->setFocus();
    QCOMPARE(spy.count(), 0);
    QVERIFY(m_campo->textoInvalido());
    // The value and the visible text differ on purpose here: the last accepted date is kept while
    // the editor holds the wrong one.
    QCOMPARE(m_campo->texto(), u"2025-03-07"_s);
    // Lo escrito sigue a la vista para corregirlo.
    QCOMPARE(m_campo->editor()->text(), u"31-02-2025"_s);
    // Corregirlo lo acepta y quita la marca.
    escribir(u"28-02-2025"_s);
    // Checked before Return: the mark goes away while typing, without waiting for the
    // confirmation.
    QVERIFY(!m_campo->textoInvalido());
    QTest::keyClick(m_campo->editor(), Qt::Key_Return);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(m_campo->texto(), u"2025-02-28"_s);
}

// The first Escape is consumed by the field because there is an unfinished "15-0" to undo. The
// second finds nothing to undo and reaches the dialog, which QDialog rejects by default. Without
// that order, undoing a date would close the whole form.
void TstCampoFecha::escapeRestauraYSoloLuegoCierraElDialogo()
{
    QSignalSpy spy(m_campo, &CampoFecha::fechaCambiada);
    QSignalSpy rechazo(m_dialogo, &QDialog::rejected);
    escribir(u"15-0"_s);
    QTest::keyClick(m_campo->editor(), Qt::Key_Escape);
    QCOMPARE(m_campo->editor()->text(), u"07-03-2025"_s);
    QCOMPARE(rechazo.count(), 0);
    QVERIFY(m_dialogo->isVisible());
    // Nada que deshacer: Escape llega al diálogo.
    QTest::keyClick(m_campo->editor(), Qt::Key_Escape);
    QCOMPARE(rechazo.count(), 1);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(m_campo->texto(), u"2025-03-07"_s);
}

void TstCampoFecha::calendario()
{
    QSignalSpy spy(m_campo, &CampoFecha::fechaCambiada);
    m_campo->editor()->setFocus();
    QTest::keyClick(m_campo->editor(), Qt::Key_Down, Qt::AltModifier);
    auto *cal = m_campo->findChild<QCalendarWidget *>();
    QVERIFY(cal);
    // Retried for a while because the calendar may not be visible right after the key.
    QTRY_VERIFY(cal->isVisible());
    QCOMPARE(cal->selectedDate(), QDate(2025, 3, 7));
    // Emits the calendar's own signal as if the user had chosen the 20th. The field must close the
    // calendar and announce the date before this call returns.
    emit cal->activated(QDate(2025, 3, 20));
    QVERIFY(!cal->isVisible());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(m_campo->texto(), u"2025-03-20"_s);

    // "Borrar" en el calendario deja el campo vacío.
    m_campo->abrirCalendario();
    QPushButton *borrar = nullptr;
    // The button is identified by its text, so renaming it in the interface requires changing it
    // here too.
    for (auto *b : m_campo->findChildren<QPushButton *>())
        if (b->text() == u"Borrar"_s)
            borrar = b;
    QVERIFY(borrar);
    borrar->click();
    QCOMPARE(spy.count(), 2);
    QCOMPARE(m_campo->texto(), QString());

    // Solo lectura: ni calendario ni edición.
    m_campo->setSoloLectura(true);
    m_campo->abrirCalendario();
    // cal is still the calendar found on the first opening; asking to open it in read-only mode
    // must leave it hidden.
    QVERIFY(!cal->isVisible());
}

QTEST_MAIN(TstCampoFecha)
#include "tst_campo_fecha.moc"
