// Los diálogos de gastos generales y del maestro de textos abiertos en el diálogo modal
// común: aplicar, cancelar, teclas, título y avisos.

#include "core/budget/gastos_generales.h"
#include "core/comun/almacen_ajustes.h"
#include "tests/comun/prueba_comun.h"
#include "tests/ui/budget_dialogos/columnas_maestro.h"
#include "ui/budget/dialogos_maestros.h"
#include "ui/widgets/campo_numero.h"
#include "ui/widgets/dialogo_modal.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QToolButton>

#include <memory>

using namespace zarvo::budget;
using namespace zarvo::ui;
using namespace Qt::Literals::StringLiterals;

using zarvo::pruebas::borrarPendientes;
using zarvo::pruebas::hijo;

namespace {

// Replaces the content through the selection. keyClicks is enough for the ASCII texts used here,
// "Container" and "9".
void escribir(QLineEdit *campo, const QString &texto)
{
    campo->setFocus();
    campo->selectAll();
    QTest::keyClicks(campo, texto);
}

// Searches the labels at any depth below the widget and wants the whole text to match. Hidden
// labels count too, so a match proves the text exists, not that it can be seen.
bool tieneTexto(QWidget *w, const QString &texto)
{
    for (QLabel *l : w->findChildren<QLabel *>())
        if (l->text() == texto)
            return true;
    return false;
}

} // namespace

// Covers what the modal frame adds around the two dialogs. Each test opens a dialog over a window
// of its own, gets the body from the opening function and the frame from
// DialogoModal::abiertoEn(), and checks how they work together: buttons and keys act on the frame,
// while the title and the notices follow the body.
class TstDialogosModales : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void gastosGenerales();
    void maestroTextos();

private:
    // Must outlive m_almacen, whose file path it supplies; the order of declaration and cleanup()
    // both keep to that.
    std::unique_ptr<zarvo::pruebas::DatosTemporales> m_datos;
    std::unique_ptr<zarvo::comun::AlmacenAjustes> m_almacen;
};

void TstDialogosModales::init()
{
    m_datos = std::make_unique<zarvo::pruebas::DatosTemporales>();
    m_almacen = std::make_unique<zarvo::comun::AlmacenAjustes>(m_datos->archivo(u"a.ini"_s));
}

void TstDialogosModales::cleanup()
{
    m_almacen.reset();
    m_datos.reset();
}

void TstDialogosModales::gastosGenerales()
{
    QWidget ventana;
    ventana.resize(1200, 800);
    ventana.show();
    // The window must be active, not just visible, because the test depends on keyboard focus.
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
    QList<AjusteGastosGenerales> aplicados;
    // One list serves the three openings, so the sizes are running totals: 1 after "Aplicar",
    // still 1 after Escape and 2 after Ctrl+Enter.
    auto alAplicar = [&](const AjusteGastosGenerales &a) {
        aplicados.append(a);
    };

    // "Aplicar" entrega el ajuste una vez y cierra.
    auto *cuerpo
        = abrirDialogoGastosGenerales(&ventana, presupuestoEjemplo(), alAplicar, m_almacen.get());
    DialogoModal *modal = DialogoModal::abiertoEn(&ventana);
    QVERIFY(modal);
    QCOMPARE(modal->botonAceptar()->text(), u"Aplicar"_s);
    QVERIFY(tieneTexto(modal, u"Maestro de gastos generales · 48"_s));
    QTest::mouseClick(hijo<QRadioButton>(cuerpo, u"modoDetallado"_s), Qt::LeftButton);
    QTest::mouseClick(modal->botonAceptar(), Qt::LeftButton);
    borrarPendientes();
    QCOMPARE(aplicados.size(), 1);
    QCOMPARE(aplicados.first().ggModo, GgModo::Detallado);
    // abiertoEn() returns null once the dialog has closed, which leaves the window free for the
    // next opening.
    QVERIFY(!DialogoModal::abiertoEn(&ventana));

    // Escape cierra sin aplicar aunque se hayan agregado ítems; la entrada manual queda en
    // el catálogo propio y el título muestra el catálogo nuevo.
    Presupuesto doc = presupuestoEjemplo();
    // Detailed mode from the start, so the manual entry can be used at once.
    doc.ggModo = GgModo::Detallado;
    cuerpo = abrirDialogoGastosGenerales(&ventana, doc, alAplicar, m_almacen.get());
    modal = DialogoModal::abiertoEn(&ventana);
    auto *nombre = hijo<QLineEdit>(cuerpo, u"nombreManual"_s);
    escribir(nombre, u"Container"_s);
    QTest::keyClick(nombre, Qt::Key_Return); // Enter en un campo no aplica
    QCOMPARE(aplicados.size(), 1);
    QTest::mouseClick(hijo<QToolButton>(cuerpo, u"agregarManual"_s), Qt::LeftButton);
    QCOMPARE(cuerpo->resultado().ggItems.size(), 1);
    // The frame's title follows the body while it is open: the manual entry takes the catalogue
    // from 48 to 49.
    QVERIFY(tieneTexto(modal, u"Maestro de gastos generales · 49"_s));
    // The spy has to be in place before Escape, or the signal would be missed.
    QSignalSpy cerrado(modal, &DialogoModal::cerrado);
    QTest::keyClick(nombre, Qt::Key_Escape);
    QCOMPARE(cerrado.size(), 1);
    borrarPendientes();
    QCOMPARE(aplicados.size(), 1);
    // Cancelling drops the project changes but not the catalogue entry, which was stored when the
    // button was clicked.
    QCOMPARE(leerGastosUsuario(m_almacen.get()).size(), 1);

    // Ctrl+Enter aplica desde un campo.
    cuerpo = abrirDialogoGastosGenerales(&ventana, doc, alAplicar, m_almacen.get());
    escribir(hijo<CampoNumero>(cuerpo, u"campoPorcentaje"_s), u"9"_s);
    QTest::keyClick(hijo<CampoNumero>(cuerpo, u"campoPorcentaje"_s), Qt::Key_Return,
                    Qt::ControlModifier);
    borrarPendientes();
    QCOMPARE(aplicados.size(), 2);
    // The budget is in detailed mode, yet the percentage typed is delivered: the adjustment
    // carries ggPct in either mode.
    QCOMPARE(aplicados.last().ggPct, 9.0);
    QVERIFY(!DialogoModal::abiertoEn(&ventana));
}

void TstDialogosModales::maestroTextos()
{
    QWidget ventana;
    ventana.resize(1000, 700);
    ventana.show();
    auto *d = abrirDialogoMaestroTextos(&ventana, presupuestoEjemplo().lineas, m_almacen.get());
    DialogoModal *modal = DialogoModal::abiertoEn(&ventana);
    QVERIFY(modal);
    QVERIFY(tieneTexto(modal, u"Maestro de títulos y subtítulos"_s));
    // There is nothing to apply at the end, since this dialog stores its changes as they are made.
    // isHidden() tells that the button itself was hidden, not merely that a parent is.
    QVERIFY(modal->botonAceptar()->isHidden());

    QSignalSpy avisos(d, &DialogoMaestroTextos::aviso);
    QSignalSpy cambios(d, &DialogoMaestroTextos::textosCambiados);
    auto *cargar = hijo<QPushButton>(d, u"cargarPresupuesto"_s);
    QCOMPARE(cargar->text(), u" Cargar los de este presupuesto"_s);

    QTest::mouseClick(cargar, Qt::LeftButton);
    QCOMPARE(avisos.size(), 1);
    QCOMPARE(avisos.at(0).at(0).toString(), u"1 texto(s) agregados al maestro ✓"_s);
    // Searches the whole window and not the dialog's body, because the notice has to be shown
    // outside it as well as signalled.
    QVERIFY(tieneTexto(&ventana, u"1 texto(s) agregados al maestro ✓"_s)); // el toast
    QCOMPARE(cambios.size(), 1);
    QVERIFY(textosColumna(d, u"subtitulo"_s).contains(u"Elevación"_s));

    QTest::mouseClick(cargar, Qt::LeftButton);
    QCOMPARE(avisos.at(1).at(0).toString(), u"Sin textos nuevos que agregar"_s);
    // With nothing new there is a second notice, but the change count stays at 1.
    QCOMPARE(cambios.size(), 1);
}

QTEST_MAIN(TstDialogosModales)
#include "tst_dialogos_modales.moc"
