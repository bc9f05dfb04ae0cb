// Vista de cierre de obra manejada como un usuario, fuera de pantalla: carga, línea de atraso,
// multa por atraso, liquidación, guardado diferido y el acta en la vista previa.

#include "core/control/control_obra.h"
#include "core/store/almacen_proyectos.h"
#include "tests/comun/prueba_comun.h"
#include "tests/comun/prueba_ui.h"
#include "tests/core/control/documentos_control.h"
#include "ui/control/vista_cierre.h"
#include "ui/documents/visor_pdf.h"
#include "ui/frame/soporte_documento.h"
#include "ui/widgets/campo_fecha.h"
#include "ui/widgets/campo_numero.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace zarvo;
using zarvo::pruebas::documento;
using zarvo::pruebas::hijo;
using zarvo::pruebas::partida;

namespace {

// Operates the site closing view off screen with clicks and typed text, then compares its labels
// with amounts worked out from one small contract. The Vista fixture stores the budget, opens it
// in a view whose clock is fixed at this instant, and returns once the project is shown. Edits go
// into the open document and are saved later by a timer, so tests read the closing data from that
// document or wait for the save and reopen it in a second view.
const QDateTime kAhora(QDate(2025, 6, 1), QTime(10, 0));

// Contrato de 10.000.000 (una partida), termino programado el 30-04 y real el 12-05, una OC
// aprobada negativa y un estado de pago con retención.
budget::Presupuesto obra()
{
    // The amounts follow from here: 100 units at 100,000 make 10,000,000, the change order lowers
    // it to 8,750,000, and the payment certificate covers 50 units, or 5,000,000, of which 5%
    // (250,000) is retained.
    auto doc = documento({partida(u"p"_s, 100, 100000)},
                         R"({"fechaInicio":"2025-03-03","fechaTerminoProg":"2025-04-30",
            "fechaTerminoReal":"2025-05-12","avance":{"p":100},
            "ordenesCambio":[{"id":"oc1","numero":1,"monto":-1250000,"estado":"aprobada"}],
            "estadosPago":[{"id":"e1","numero":1,"acum":{"p":50},"retencionPct":5}]})");
    doc.nombre = u"Edificio Los Robles"_s;
    doc.archivo = u"LR-01"_s;
    return doc;
}

QString texto(QWidget *padre, const QString &nombre)
{
    return hijo<QLabel>(padre, nombre)->text();
}

// Member order matters: destruction runs backwards, so the view goes before the store it points
// to, and the store before its temporary folder.
struct Vista
{
    pruebas::DatosTemporales datos;
    store::AlmacenProyectos almacen{datos.ruta()};
    QString id;
    std::unique_ptr<ui::VistaCierre> vista;

    explicit Vista(const budget::Presupuesto &doc)
    {
        // result() blocks until the project has been created, so the id is ready to use when the
        // view opens it.
        id = *almacen.crearProyecto(doc).result();
        almacen.esperarPendientes();
        vista = std::make_unique<ui::VistaCierre>(nullptr, &almacen, [] { return kAhora; });
        vista->resize(1200, 800);
        vista->show();
        QSignalSpy mostrado(vista.get(), &ui::VistaCierre::documentoMostrado);
        vista->proyectoCambiado(id);
        // The signal may already have arrived during proyectoCambiado, in which case waiting for
        // another would time out. qFatal is used because a QVERIFY failure would just return from
        // the constructor and let the test go on.
        if (mostrado.isEmpty() && !mostrado.wait(10000))
            qFatal("el proyecto no se mostró");
    }
    control::CierreObra cierre() const
    {
        // Reads the open document, not the stored one, so edits are visible before the deferred
        // save runs.
        return control::leerCierre(control::normalizarControl(vista->soporte()->documento()));
    }
};

} // namespace

class TstVistaCierre : public QObject
{
    Q_OBJECT
private slots:
    void muestraLiquidacion();
    void multaPorAtraso();
    void recepcionAntesDelTermino();
    void guardaYRecarga();
    void actaEnVistaPrevia();
};

void TstVistaCierre::muestraLiquidacion()
{
    Vista v(obra());
    QWidget *w = v.vista.get();
    QCOMPARE(texto(w, u"nombreProyecto"_s), u"Edificio Los Robles · LR-01"_s);
    // Vigente 8.750.000; certificado 5.000.000 (57,1 %); retención 250.000.
    QCOMPARE(texto(w, u"tejaCertificadoValor"_s), u"57.1%"_s);
    // 8,750,000 in force less 5,000,000 certified.
    QCOMPARE(texto(w, u"tejaSaldoValor"_s), u"$3.750.000"_s);
    QCOMPARE(texto(w, u"tejaRetencionValor"_s), u"$250.000"_s);
    // Sin fecha de recepción el atraso se cuenta hasta el término real.
    QCOMPARE(texto(w, u"lineaAtraso"_s),
             u"Respecto al término programado (2025-04-30): <b style=\"color:#C2412F\">12 días "
             "de atraso</b>."_s);
    QCOMPARE(texto(w, u"liquidacion:Modificaciones (OC aprobadas)"_s), u"\u2212 $1.250.000"_s);
    QCOMPARE(texto(w, u"liquidacion:Contrato vigente (neto)"_s), u"$8.750.000"_s);
    // VAT is charged on the outstanding balance alone: 19% of 3,750,000 is 712,500. Including the
    // returned retention would give 760,000.
    QCOMPARE(texto(w, u"liquidacion:IVA (19%)"_s), u"$712.500"_s);
    // 3.750.000 + 250.000 + 712.500.
    QCOMPARE(texto(w, u"liquidacion:Total final a pagar"_s), u"$4.712.500"_s);
    QCOMPARE(texto(w, u"tejaTotalValor"_s), u"$4.712.500"_s);
}

void TstVistaCierre::multaPorAtraso()
{
    Vista v(obra());
    QWidget *w = v.vista.get();
    auto *multa = hijo<ui::CampoNumero>(w, u"multaDiaria"_s);
    auto *aplica = hijo<QCheckBox>(w, u"aplicaMulta"_s);
    QVERIFY(!multa->isVisible());
    // Clicks near the left edge, over the box itself, because a checkbox stretched by its layout
    // may not react across its full width.
    QTest::mouseClick(aplica, Qt::LeftButton, {}, QPoint(8, aplica->height() / 2));
    QVERIFY(aplica->isChecked());
    QVERIFY(multa->isVisible());
    multa->setFocus();
    QTest::keyClicks(multa, u"150000"_s);
    // Twelve days late at 150,000 a day. No Enter was sent, so the figures have to follow the
    // typing.
    QCOMPARE(texto(w, u"liquidacion:Multa por atraso"_s), u"- $1.800.000"_s);
    // Las filas rehechas tras un cambio se ven ya, no en la vuelta siguiente del bucle.
    QVERIFY(hijo<QLabel>(w, u"liquidacion:Multa por atraso"_s)->isVisible());
    // The fine comes off after VAT, which stays unchanged: 4,712,500 - 1,800,000 = 2,912,500.
    QCOMPARE(texto(w, u"liquidacion:Total final a pagar"_s), u"$2.912.500"_s);
    // Desmarcar: el monto diario queda guardado, pero no hay multa y el campo se oculta.
    QTest::mouseClick(aplica, Qt::LeftButton, {}, QPoint(8, aplica->height() / 2));
    QVERIFY(!multa->isVisible());
    QCOMPARE(texto(w, u"liquidacion:Multa por atraso"_s), u"- $0"_s);
    QCOMPARE(v.cierre().multaDiaria, 150000.0);
    QVERIFY(!v.cierre().aplicaMulta);
}

// A reception date takes precedence over the actual end: 20 April is before the programmed 30
// April, so there is no delay even though the works ended on 12 May.
void TstVistaCierre::recepcionAntesDelTermino()
{
    Vista v(obra());
    QWidget *w = v.vista.get();
    auto *fecha = hijo<ui::CampoFecha>(w, u"fechaRecepcion"_s);
    fecha->editor()->setFocus();
    // Typed day first, as a user would, and stored in ISO order.
    QTest::keyClicks(fecha->editor(), u"20-04-2025"_s);
    QTest::keyClick(fecha->editor(), Qt::Key_Return);
    QCOMPARE(v.cierre().fechaRecepcion, u"2025-04-20"_s);
    QCOMPARE(texto(w, u"lineaAtraso"_s), u"Sin atraso respecto al término programado."_s);
}

void TstVistaCierre::guardaYRecarga()
{
    Vista v(obra());
    QWidget *w = v.vista.get();
    hijo<QComboBox>(w, u"tipoRecepcion"_s)->setCurrentIndex(1);
    auto *obs = hijo<QPlainTextEdit>(w, u"observaciones"_s);
    obs->setFocus();
    QTest::keyClicks(obs, u"Boleta de garantia pendiente"_s);
    QVERIFY(v.vista->soporte()->hayCambiosSinGuardar());
    QSignalSpy guardado(v.vista->soporte(), &ui::SoporteDocumento::guardado);
    // Runs the event loop until the deferred save completes; nothing here triggers it by hand.
    QVERIFY(guardado.wait(5000));
    QVERIFY(!v.vista->soporte()->hayCambiosSinGuardar());

    // Otra vista lee lo guardado.
    ui::VistaCierre otra(nullptr, &v.almacen, [] { return kAhora; });
    QSignalSpy mostrado(&otra, &ui::VistaCierre::documentoMostrado);
    otra.proyectoCambiado(v.id);
    // La carga puede terminar dentro de proyectoCambiado: la señal ya se contó.
    QVERIFY(!mostrado.isEmpty() || mostrado.wait(10000));
    QCOMPARE(hijo<QComboBox>(&otra, u"tipoRecepcion"_s)->currentText(), u"Definitiva"_s);
    QCOMPARE(hijo<QPlainTextEdit>(&otra, u"observaciones"_s)->toPlainText(),
             u"Boleta de garantia pendiente"_s);
    // Cargar no guarda: la vista recién abierta no tiene nada pendiente.
    QVERIFY(!otra.soporte()->hayCambiosSinGuardar());

    // Las observaciones se agrandan hacia abajo arrastrando el asa, nunca bajo cuatro líneas.
    auto *asa = hijo<QWidget>(w, u"asaObservaciones"_s);
    const int alto = obs->height();
    // The press at y = 5 is the reference for the drag: moving to y = 65 adds 60 pixels, while
    // going up to y = -400 stops at the starting height, which is already the minimum.
    QTest::mousePress(asa, Qt::LeftButton, {}, QPoint(5, 5));
    QMouseEvent mover(QEvent::MouseMove, QPointF(5, 65), asa->mapToGlobal(QPointF(5, 65)),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(asa, &mover);
    QCOMPARE(obs->height(), alto + 60);
    QMouseEvent subir(QEvent::MouseMove, QPointF(5, -400), asa->mapToGlobal(QPointF(5, -400)),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(asa, &subir);
    QCOMPARE(obs->height(), alto);
}

void TstVistaCierre::actaEnVistaPrevia()
{
    Vista v(obra());
    QTest::mouseClick(hijo<QPushButton>(v.vista.get(), u"actaPdf"_s), Qt::LeftButton);
    // The preview hangs from the top-level window rather than from the closing view, so the search
    // starts there.
    auto *visor = v.vista->window()->findChild<ui::VisorPdf *>();
    QVERIFY(visor);
    QCOMPARE(visor->tituloMostrado().contains(u"Acta de cierre"_s), true);
    visor->cerrar();
}

QTEST_MAIN(TstVistaCierre)
#include "tst_vista_cierre.moc"
