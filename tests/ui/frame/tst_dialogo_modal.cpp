// Diálogo modal común, aviso breve (toast) y el diálogo de perfil.

#include "core/config/config_empresa.h"
#include "tests/comun/prueba_comun.h"
#include "tests/comun/prueba_ui.h"
#include "ui/config/dialogo_perfil.h"
#include "ui/widgets/dialogo_modal.h"
#include "ui/widgets/toast.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QShortcut>
#include <QSignalSpy>
#include <QVBoxLayout>

using namespace zarvo;
using ui::DialogoModal;
using namespace Qt::Literals::StringLiterals;

// Drives the modal dialog, the toast and the profile dialog with simulated keys and clicks on a
// real, shown window. Qt Test runs each private slot as a test, with init() before and cleanup()
// after it, so each test or data row gets its own 1000x800 window, and the expected sizes and
// positions rest on that size. The dialogs are built with that window as parent, opened with
// abrir(), and then checked through focus, signal counts, geometry and object names. The profile
// test also reads back what was stored through config.
class TstDialogoModal : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void escapeCierraSoloElDialogo();
    void ctrlEnterAcepta();
    void retieneElTeclado();
    void teclasQueElCampoNoUsa_data();
    void teclasQueElCampoNoUsa();
    void botonesYClicFuera();
    void arrastrarMueveLaTarjeta();
    void altoMaximoConDesplazamiento();
    void toast();
    void perfilFotoYCancelar();

private:
    // Belongs to the test object, so it lasts for the whole run and is not renewed between tests
    // as the window is.
    pruebas::DatosTemporales m_datos;
    // Owns the parent of the widgets and dialogs the tests create with bare new, which is why the
    // tests never delete them by hand.
    std::unique_ptr<QWidget> m_ventana;
};

void TstDialogoModal::init()
{
    m_ventana = std::make_unique<QWidget>();
    m_ventana->resize(1000, 800);
    m_ventana->show();
    // A failure here makes Qt Test skip the test body, so no test sends input to a window that
    // never appeared.
    QVERIFY(QTest::qWaitForWindowExposed(m_ventana.get()));
}

void TstDialogoModal::cleanup()
{
    // Runs even when a check made the test return early, so a dialog left open goes away with its
    // window and cannot affect the next test.
    m_ventana.reset();
}

void TstDialogoModal::escapeCierraSoloElDialogo()
{
    // La vista de abajo tiene su propio Escape a nivel de ventana.
    auto *campoVista = new QLineEdit(m_ventana.get());
    campoVista->show();
    int escapesVista = 0;
    // A QShortcut has window scope by default, so this one would fire for an Escape typed in a
    // field of the dialog too, unless the dialog takes the key first.
    auto *atajo = new QShortcut(QKeySequence(Qt::Key_Escape), m_ventana.get());
    connect(atajo, &QShortcut::activated, [&] { ++escapesVista; });

    // QPointer turns null when the object is destroyed, which lets the test see that the dialog
    // deletes itself after closing.
    QPointer<DialogoModal> d = new DialogoModal(m_ventana.get(), u"Prueba"_s);
    auto *cuerpo = new QWidget;
    auto *campo = new QLineEdit(cuerpo);
    d->setCuerpo(cuerpo);
    QSignalSpy cerrado(d.data(), &DialogoModal::cerrado);
    d->abrir();
    // The lookup is given a field that lies outside the dialog, so it has to find the dialog
    // through the window they share.
    QCOMPARE(DialogoModal::abiertoEn(campoVista), d.data());
    QCOMPARE(QApplication::focusWidget(), campo); // el foco entra al cuerpo
    QTest::keyClick(campo, Qt::Key_Escape);
    QCOMPARE(cerrado.size(), 1);
    QCOMPARE(escapesVista, 0);
    QTRY_VERIFY(!d);
    QVERIFY(!DialogoModal::abiertoEn(campoVista));

    // Sin diálogo, el Escape vuelve a la vista.
    campoVista->setFocus();
    QTest::keyClick(campoVista, Qt::Key_Escape);
    // Going from 0 to 1 also proves the shortcut was live, so the zero counted earlier was the
    // dialog's doing.
    QCOMPARE(escapesVista, 1);
}

void TstDialogoModal::retieneElTeclado()
{
    // Detrás, un campo con foco que guardaría lo que se escriba (como la grilla del editor).
    auto *detras = new QLineEdit(u"100"_s, m_ventana.get());
    detras->show();
    detras->setFocus();
    auto *d = new DialogoModal(m_ventana.get(), u"Exportar"_s);
    auto *cuerpo = new QWidget;
    auto *v = new QVBoxLayout(cuerpo);
    auto *a = new QLineEdit;
    auto *b = new QLineEdit;
    v->addWidget(a);
    v->addWidget(b);
    d->setCuerpo(cuerpo);
    d->setAceptar(u"Exportar"_s);
    d->abrir();
    QTRY_COMPARE(QApplication::focusWidget(), a);

    // Tab y Mayús+Tab dan la vuelta sin salir del diálogo.
    QSet<QWidget *> visitados;
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // isAncestorOf() is false for the widget itself, so focus must rest on something inside
        // the dialog and not on the dialog. The message names the widget where focus ended up.
        QVERIFY2(d->isAncestorOf(QApplication::focusWidget()),
                 qPrintable(QApplication::focusWidget()->objectName()));
        visitados.insert(QApplication::focusWidget());
    }
    // Without this, a Tab that never left the first field would pass the loop above.
    QVERIFY(visitados.contains(a) && visitados.contains(b)
            && visitados.contains(d->botonAceptar()));
    a->setFocus();
    QTest::keyClick(a, Qt::Key_Backtab);
    QVERIFY(d->isAncestorOf(QApplication::focusWidget()));
    QVERIFY(QApplication::focusWidget() != a);

    // Aunque algo devuelva el foco a lo de atrás, lo escrito no le llega.
    detras->setFocus();
    // keyClicks() delivers the keys to the named widget whatever has the focus, so holding the
    // focus is not enough: the dialog must also stop events addressed to widgets behind it.
    QTest::keyClicks(detras, u"9"_s);
    QCOMPARE(detras->text(), u"100"_s);
    QVERIFY(d->isAncestorOf(QApplication::focusWidget()));
    d->cerrar();
    pruebas::borrarPendientes();
    // Cerrado el diálogo, lo de atrás vuelve a recibir teclas.
    detras->setFocus();
    // Puts the cursor at the end with nothing selected, so the typed 9 is appended: "100" becomes
    // "1009".
    detras->end(false);
    QTest::keyClicks(detras, u"9"_s);
    QCOMPARE(detras->text(), u"1009"_s);
}

void TstDialogoModal::teclasQueElCampoNoUsa_data()
{
    // Name and type must match the QFETCH in the test; that is why the Qt::Key values are stored
    // as int and cast back there.
    QTest::addColumn<int>("tecla");
    QTest::newRow("Mayús") << int(Qt::Key_Shift);
    QTest::newRow("Ctrl") << int(Qt::Key_Control);
    QTest::newRow("Alt") << int(Qt::Key_Alt);
    QTest::newRow("F5") << int(Qt::Key_F5);
}

void TstDialogoModal::teclasQueElCampoNoUsa()
{
    // Una tecla que el campo no usa sube a sus padres: no es una tecla dirigida a lo de atrás.
    // Antes movía el foco al primer botón ("Cerrar") y el espacio siguiente cerraba el diálogo
    // con lo escrito.
    QFETCH(int, tecla);
    auto *detras = new QLineEdit(m_ventana.get());
    detras->show();
    QPointer<DialogoModal> d = new DialogoModal(m_ventana.get(), u"Antecedentes"_s);
    auto *cuerpo = new QWidget;
    auto *campo = new QLineEdit(cuerpo);
    d->setCuerpo(cuerpo);
    d->setAceptar(u"Guardar"_s);
    QSignalSpy cerrado(d.data(), &DialogoModal::cerrado);
    QSignalSpy aceptado(d.data(), &DialogoModal::aceptado);
    d->abrir();
    QTRY_COMPARE(QApplication::focusWidget(), campo);

    const auto k = Qt::Key(tecla);
    // Press and release are sent apart because either event, if the field ignores it, can climb to
    // the parents and disturb the focus.
    QTest::keyPress(campo, k);
    QTest::keyRelease(campo, k);
    QCOMPARE(QApplication::focusWidget(), campo);

    // "Puerto Montt" como lo escribe una persona: Mayús apretada para cada capital.
    for (const QChar c : u"Puerto Montt"_s) {
        // Only P and M take this branch. The space goes through the other one, and it would press
        // a button if the focus had strayed to one.
        if (c.isUpper()) {
            QTest::keyPress(campo, Qt::Key_Shift);
            QTest::keyClick(campo, c.toLatin1(), Qt::ShiftModifier);
            QTest::keyRelease(campo, Qt::Key_Shift, Qt::ShiftModifier);
        } else {
            QTest::keyClick(campo, c.toLatin1());
        }
    }
    QVERIFY(d);
    QCOMPARE(campo->text(), u"Puerto Montt"_s);
    QCOMPARE(QApplication::focusWidget(), campo);
    QCOMPARE(cerrado.size(), 0);
    QCOMPARE(aceptado.size(), 0);
    QCOMPARE(detras->text(), QString());
    d->cerrar();
    pruebas::borrarPendientes();
}

void TstDialogoModal::ctrlEnterAcepta()
{
    auto *d = new DialogoModal(m_ventana.get(), u"Con aceptar"_s);
    auto *campo = new QLineEdit;
    d->setCuerpo(campo);
    QSignalSpy aceptado(d, &DialogoModal::aceptado);
    d->abrir();
    // The button exists from the start but stays hidden until setAceptar() gives it a text, here
    // with the dialog already open.
    QVERIFY(d->botonAceptar()->isVisible() == false);
    QTest::keyClick(campo, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(aceptado.size(), 0); // sin acción de aceptar no hay nada que aceptar

    d->setAceptar(u"Guardar"_s);
    QCOMPARE(d->botonAceptar()->text(), u"Guardar"_s);
    QTest::keyClick(campo, Qt::Key_Return, Qt::ControlModifier);
    // Return and the keypad Enter are different key codes, so both are tried; together they bring
    // the count to 2.
    QTest::keyClick(campo, Qt::Key_Enter, Qt::ControlModifier);
    QCOMPARE(aceptado.size(), 2);
    QVERIFY(d->isVisible()); // aceptar no cierra por sí solo
    QTest::mouseClick(d->botonAceptar(), Qt::LeftButton);
    QCOMPARE(aceptado.size(), 3);
    d->cerrar();
}

void TstDialogoModal::botonesYClicFuera()
{
    for (const QString &como : {u"Cancelar"_s, u"Cerrar"_s, u"fuera"_s}) {
        QPointer<DialogoModal> d = new DialogoModal(m_ventana.get(), u"Título"_s);
        d->setCuerpo(new QLabel(u"Cuerpo"_s));
        QSignalSpy cerrado(d.data(), &DialogoModal::cerrado);
        d->abrir();
        QCOMPARE(d->geometry(), m_ventana->rect()); // la capa cubre la ventana
        // Un clic dentro de la tarjeta no cierra.
        QTest::mouseClick(d->tarjeta(), Qt::LeftButton, {}, QPoint(10, 60));
        QCOMPARE(cerrado.size(), 0);
        // The last case clicks the covering layer itself at (5, 5), a corner away from the centred
        // card.
        if (como == u"Cancelar")
            QTest::mouseClick(d->findChild<QPushButton *>(u"botonCancelarModal"_s), Qt::LeftButton);
        else if (como == u"Cerrar")
            QTest::mouseClick(d->findChild<QWidget *>(u"botonCerrarModal"_s), Qt::LeftButton);
        else
            QTest::mouseClick(d.data(), Qt::LeftButton, {}, QPoint(5, 5));
        // Exactly one signal: closing must not announce itself twice. The message tells which of
        // the three ways failed.
        QVERIFY2(cerrado.size() == 1, qPrintable(como));
        QTRY_VERIFY(!d);
    }
}

void TstDialogoModal::arrastrarMueveLaTarjeta()
{
    auto *d = new DialogoModal(m_ventana.get(), u"Arrastrable"_s);
    d->setCuerpo(new QLabel(u"Cuerpo"_s));
    d->abrir();
    const QPoint inicio = d->tarjeta()->pos();
    QCOMPARE(d->tarjeta()->geometry().center(), d->rect().center());
    auto *cabecera = d->findChild<QWidget *>(u"cabeceraModal"_s);
    QCOMPARE(cabecera->toolTip(), u"Arrastra para mover"_s);
    const QPoint agarre(40, 10);
    QTest::mousePress(cabecera, Qt::LeftButton, {}, agarre);
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::SizeAllCursor);
    // Built by hand to carry a held left button: a move reports NoButton as its cause and
    // LeftButton as the state. The local point is (40, 10) + (60, 25) = (100, 35).
    QMouseEvent mover(QEvent::MouseMove, QPointF(agarre + QPoint(60, 25)),
                      cabecera->mapToGlobal(QPointF(agarre + QPoint(60, 25))), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(cabecera, &mover);
    QTest::mouseRelease(cabecera, Qt::LeftButton, {}, agarre + QPoint(60, 25));
    // The card shifts by the distance dragged from the grip point, and the release must add
    // nothing to it.
    QCOMPARE(d->tarjeta()->pos(), inicio + QPoint(60, 25));
    // The override cursor belongs to the whole application, so one left behind would outlive this
    // dialog.
    QVERIFY(!QApplication::overrideCursor());
    // Al cambiar el tamaño de la ventana, el desplazamiento se mantiene.
    m_ventana->resize(1100, 800);
    // The offset is kept from the centre, not from the corner: widening from 1000 to 1100 moves
    // the centre's x from 499 to 549, so the card's centre goes to 609.
    QCOMPARE(d->tarjeta()->geometry().center(), d->rect().center() + QPoint(60, 25));
    d->cerrar();
}

void TstDialogoModal::altoMaximoConDesplazamiento()
{
    auto *d = new DialogoModal(m_ventana.get(), u"Largo"_s);
    auto *largo = new QWidget;
    largo->setMinimumHeight(2000);
    d->setCuerpo(largo);
    d->setAncho(700);
    d->abrir();
    QCOMPARE(d->tarjeta()->width(), 700);
    QVERIFY(d->tarjeta()->height() <= 720); // 90 % de 800
    auto *desplazable = d->findChild<QScrollArea *>(u"cuerpoModal"_s);
    // The body needs 2000 px and the card has at most 720, so at least 1280 px remain to scroll.
    // The check retries because the range depends on the layout settling.
    QTRY_VERIFY(desplazable->verticalScrollBar()->maximum() > 1000);

    // Un cuerpo corto no estira la tarjeta.
    d->setCuerpo(new QLabel(u"Corto"_s));
    // Checked without waiting, so replacing the body of an open dialog must shrink the card at
    // once.
    QVERIFY(d->tarjeta()->height() < 300);
    d->cerrar();
}

void TstDialogoModal::toast()
{
    ui::mostrarToast(m_ventana.get(), u"Primero"_s, 5000);
    ui::mostrarToast(m_ventana.get(), u"Configuración guardada ✓"_s, 150, u"check"_s);
    // The first toast was given 5000, so a single one left this early means the second replaced
    // it; the text check below confirms which one stayed.
    QTRY_COMPARE(m_ventana->findChildren<QWidget *>(u"toast"_s).size(), 1);
    QWidget *t = m_ventana->findChildren<QWidget *>(u"toast"_s).first();
    QCOMPARE(t->findChild<QLabel *>(u"textoToast"_s)->text(), u"Configuración guardada ✓"_s);
    // One pixel of slack absorbs the integer rounding of the centre.
    QVERIFY(qAbs(t->geometry().center().x() - m_ventana->width() / 2) <= 1);
    QVERIFY(t->geometry().bottom() > m_ventana->height() - 60);
    QTRY_VERIFY(m_ventana->findChildren<QWidget *>(u"toast"_s).isEmpty());
}

void TstDialogoModal::perfilFotoYCancelar()
{
    config::PerfilUsuario previo;
    previo.nombre = u"Ana"_s;
    config::guardarPerfil(previo);

    // Cerrar sin guardar descarta los cambios.
    auto *d = new ui::DialogoPerfil(m_ventana.get());
    d->abrir();
    QCOMPARE(d->findChild<QLineEdit *>(u"campoNombre"_s)->text(), u"Ana"_s);
    QCOMPARE(d->findChild<QLineEdit *>(u"campoNombre"_s)->placeholderText(), u"Tu nombre"_s);
    QCOMPARE(d->findChild<QLineEdit *>(u"campoCargo"_s)->placeholderText(),
             u"Jefe de presupuestos"_s);
    d->findChild<QLineEdit *>(u"campoNombre"_s)->setText(u"Otra"_s);
    QTest::keyClick(d->findChild<QLineEdit *>(u"campoNombre"_s), Qt::Key_Escape);
    // Read again from the stored profile, not from the dialog, to show that the edit never reached
    // it.
    QCOMPARE(config::leerPerfil().nombre, u"Ana"_s);

    // Foto: se guarda como data URL, y "Quitar" aparece solo con foto.
    QTemporaryDir dir;
    const QString png = dir.filePath(u"foto.png"_s);
    // Unequal sides make a swapped or rescaled image show up in the size check.
    QImage img(30, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    QVERIFY(img.save(png));
    d = new ui::DialogoPerfil(m_ventana.get());
    QSignalSpy guardado(d, &ui::DialogoPerfil::guardado);
    d->abrir();
    auto *quitar = d->findChild<QPushButton *>(u"botonQuitarFoto"_s);
    QVERIFY(!quitar->isVisible());
    // A file that cannot be loaded returns false and leaves the dialog usable: the next load
    // succeeds.
    QVERIFY(!d->cargarFoto(dir.filePath(u"no-existe.png"_s)));
    QVERIFY(d->cargarFoto(png));
    QVERIFY(quitar->isVisible());
    QTest::mouseClick(d->botonAceptar(), Qt::LeftButton);
    QCOMPARE(guardado.size(), 1);
    const QString foto = config::leerPerfil().foto;
    QVERIFY(foto.startsWith(u"data:image/png;base64,"_s));
    QImage leida;
    // The prefix "data:image/png;base64," is 22 characters long, so mid(22) leaves only the
    // encoded image.
    QVERIFY(leida.loadFromData(QByteArray::fromBase64(foto.mid(22).toLatin1())));
    QCOMPARE(leida.size(), QSize(30, 20)); // sin reescalar

    // A new dialog starts from the profile just saved, so its remove button acts on the stored
    // photo.
    d = new ui::DialogoPerfil(m_ventana.get());
    d->abrir();
    QTest::mouseClick(d->findChild<QPushButton *>(u"botonQuitarFoto"_s), Qt::LeftButton);
    QTest::mouseClick(d->botonAceptar(), Qt::LeftButton);
    QVERIFY(config::leerPerfil().foto.isEmpty());
    // Saving with the photo removed must keep the other fields, here the name stored at the start.
    QCOMPARE(config::leerPerfil().nombre, u"Ana"_s);
}

// Supplies main() with the application object widgets need. The .moc include after it is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TstDialogoModal)
#include "tst_dialogo_modal.moc"
