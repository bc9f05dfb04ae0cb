// Vista de estados de pago manejada fuera de pantalla: primer estado sin avance, cantidades
// que mueven la cadena de montos, el aviso al editar un estado anterior, órdenes de cambio
// (negativas, rechazadas tras certificarlas), la curva financiera, borrar el estado elegido,
// el certificado en la vista previa y los anchos recordados de la tabla de cantidades.

#include "core/comun/almacen_ajustes.h"
#include "core/control/pagos.h"
#include "core/store/almacen_proyectos.h"
#include "tests/comun/prueba_comun.h"
#include "tests/comun/prueba_ui.h"
#include "tests/core/control/documentos_control.h"
#include "ui/control/editor_estado_pago.h"
#include "ui/control/tarjeta_curva_financiera.h"
#include "ui/control/vista_estados_pago.h"
#include "ui/documents/visor_pdf.h"
#include "ui/frame/soporte_documento.h"
#include "ui/widgets/columnas_ajustables.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace zarvo;
using zarvo::pruebas::documento;
using zarvo::pruebas::hijo;
using zarvo::pruebas::partida;

namespace {

// Fixed clock handed to the view in place of the real time.
const QDateTime kAhora(QDate(2025, 6, 1), QTime(10, 0));

QString texto(QWidget *padre, const QString &nombre)
{
    return hijo<QLabel>(padre, nombre)->text();
}

// Texto del último aviso emergente de la ventana.
QString ultimoAviso(QWidget *ventana)
{
    // `findChildren` follows child order, so the last match is the newest notice among siblings.
    // With no notice the null string makes the comparison fail instead of crashing.
    const auto textos = ventana->findChildren<QLabel *>(u"textoToast"_s);
    return textos.isEmpty() ? QString() : textos.last()->text();
}

// Fixture that opens one project in a real view over a temporary store. Member order matters:
// `datos` must exist before the store and settings take paths from it, and `vista` comes last so
// it is destroyed before the store and settings it holds pointers to.
struct Vista
{
    QString id;
    pruebas::DatosTemporales datos;
    store::AlmacenProyectos almacen{datos.ruta()};
    comun::AlmacenAjustes ajustes{datos.archivo(u"ajustes.ini"_s)};
    std::unique_ptr<ui::VistaEstadosPago> vista;

    // `anchos`: lo guardado bajo la clave de la tabla antes de abrir (nulo: nada).
    explicit Vista(const budget::Presupuesto &doc, const QString &anchos = {})
    {
        // Written before the view is built, so the widths are already there when it opens. The
        // test is for null, not empty: an empty but non-null string would be written.
        if (!anchos.isNull())
            ajustes.escribir(u"quelt_anchos_ep"_s, anchos);
        // `result()` blocks until the project has its id, which `guardado()` uses later to read
        // the same project back.
        id = *almacen.crearProyecto(doc).result();
        almacen.esperarPendientes();
        vista = std::make_unique<ui::VistaEstadosPago>(
            nullptr, &almacen, [] { return kAhora; }, &ajustes);
        vista->resize(1300, 900);
        vista->show();
        // The spy is connected before the project is set because the signal may fire during that
        // call. Checking `isEmpty()` first avoids waiting for a second emission that might never
        // come.
        QSignalSpy mostrado(vista.get(), &ui::VistaEstadosPago::documentoMostrado);
        vista->proyectoCambiado(id);
        // A failed QtTest check here would only leave the constructor and let the test go on with
        // a half-built fixture; `qFatal` stops the run.
        if (mostrado.isEmpty() && !mostrado.wait(10000))
            qFatal("el proyecto no se mostró");
    }
    // Escribe la cantidad acumulada de la fila, como al teclear en la celda.
    void escribir(int fila, const QString &valor)
    {
        QAbstractItemModel *m = vista->tablaCantidades()->model();
        // Goes through the model's `setData` on column 6, the accumulated quantity, without
        // opening a cell editor. The typed-editor path is exercised separately in
        // `primerEstadoSinAvance`.
        m->setData(m->index(fila, 6), valor);
    }
    QList<control::CalculoEstadoPago> cadena() const
    {
        // Recomputed from the document the view holds in memory, so it reflects unsaved edits,
        // unlike `guardado()`.
        return control::calcularEstadosPago(vista->soporte()->documento());
    }
    // Lo que el almacén tiene guardado.
    budget::Presupuesto guardado()
    {
        // Drains queued writes first; otherwise the load could return the project as it was before
        // the last save. The two dereferences below unwrap the result and then what it contains.
        almacen.esperarPendientes();
        return **almacen.cargarProyecto(id).result();
    }
    void clicEnLista(int fila)
    {
        auto *lista = hijo<QTableWidget>(vista.get(), u"listaEstados"_s);
        // The rectangle is in viewport coordinates, hence the click on the viewport. Only column 0
        // is targeted, and the row must be visible for the click to land.
        const QRect r = lista->visualRect(lista->model()->index(fila, 0));
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, r.center());
    }
};

} // namespace

// Every test builds its own `Vista`, so none depends on what another saved. QtTest pairs
// `anchosGuardados_data` with `anchosGuardados` by name and runs the latter once per row.
class TstVistaEstadosPago : public QObject
{
    Q_OBJECT
private slots:
    void primerEstadoSinAvance();
    void editarAnteriorRecalculaYAvisa();
    void guardaTrasEscribirYAlSalir();
    void ordenNegativa();
    void ordenRechazadaSaleDeLaCertificacion();
    void curvaSigueLaCadena();
    void borrarElElegido();
    void certificado();
    void anchosGuardados_data();
    void anchosGuardados();
    void anchoArrastradoSeRecuerda();
};

void TstVistaEstadosPago::primerEstadoSinAvance()
{
    // The contract is 10 × 1000 + 4 × 500 = 12,000, which is why certifying 6,000 shows as 50.0%
    // further down.
    Vista v(documento({partida(u"a"_s, 10, 1000), partida(u"b"_s, 4, 500)}));
    QWidget *w = v.vista.get();
    QVERIFY(hijo<QWidget>(w, u"sinEstados"_s)->isVisible());
    QTest::mouseClick(hijo<QPushButton>(w, u"nuevoEstado"_s), Qt::LeftButton);
    QCOMPARE(ultimoAviso(w), u"Estado de pago N° 1 creado ✓"_s);
    QVERIFY(!hijo<QWidget>(w, u"sinEstados"_s)->isVisible());
    QCOMPARE(texto(w, u"tituloEditor"_s), u"Estado de pago N° 1"_s);
    QCOMPARE(texto(w, u"total:Bruto del período"_s), u"$0"_s);
    QCOMPARE(texto(w, u"total:Retención (5%)"_s), u"- $0"_s);
    // 6 de 10 a $1.000: bruto 6.000, retención 300, IVA 19 % de 5.700.
    v.escribir(0, u"6"_s);
    QCOMPARE(texto(w, u"total:Bruto del período"_s), u"$6.000"_s);
    // Net to pay is 6,000 − 300 = 5,700, plus 19% tax of 1,083, giving 6,783.
    QCOMPARE(texto(w, u"total:Neto a pagar"_s), u"$6.783"_s);
    QCOMPARE(texto(w, u"tejaCertificadoValor"_s), u"50.0%"_s);
    // Lo que no es número guarda 0; nunca negativo.
    v.escribir(1, u"-3"_s);
    QCOMPARE(v.cadena().first().ep.acum.value(u"b"_s), 0.0);

    // Tecleado en la celda: cada tecla aceptada ya mueve la cadena, con coma decimal.
    QTableView *tabla = v.vista->tablaCantidades();
    // Opens the real cell editor, a line edit created as a descendant of the table, so the lookup
    // below works only while editing is active.
    tabla->edit(tabla->model()->index(1, 6));
    auto *campo = tabla->findChild<QLineEdit *>(u"campoCantidad"_s);
    QVERIFY(campo);
    QCOMPARE(campo->placeholderText(), u"0"_s);
    QTest::keyClicks(campo, u"2,5"_s);
    // Checked without pressing Enter or leaving the cell, so the value arrived by typing alone.
    // Gross becomes 6 × 1000 + 2.5 × 500 = 7,250.
    QCOMPARE(v.cadena().first().ep.acum.value(u"b"_s), 2.5);
    QCOMPARE(texto(w, u"total:Bruto del período"_s), u"$7.250"_s);
}

void TstVistaEstadosPago::editarAnteriorRecalculaYAvisa()
{
    Vista v(documento({partida(u"a"_s, 10, 1000)},
                      R"({"estadosPago":[{"id":"e1","numero":1,"acum":{"a":2},"retencionPct":5},
                           {"id":"e2","numero":2,"acum":{"a":6},"retencionPct":5}]})"));
    QWidget *w = v.vista.get();
    // Quantities are cumulative, so a statement's gross is its difference from the previous one:
    // (6 − 2) × 1000 = 4,000.
    QCOMPARE(v.cadena()[1].bruto, 4000.0);
    // The view opens on the highest-numbered statement, so the first must be picked by hand.
    // Selecting it must not raise the notice; only an edit does.
    v.clicEnLista(0);
    QCOMPARE(texto(w, u"tituloEditor"_s), u"Estado de pago N° 1"_s);
    QVERIFY(!hijo<QLabel>(w, u"avisoRecalculo"_s)->isVisible());
    // The second statement keeps its accumulated 6, so its period shrinks to (6 − 3) × 1000 =
    // 3,000.
    v.escribir(0, u"3"_s);
    // El segundo baja lo mismo que subió el primero.
    QCOMPARE(v.cadena()[1].bruto, 3000.0);
    QVERIFY(hijo<QLabel>(w, u"avisoRecalculo"_s)->isVisible());
    QCOMPARE(texto(w, u"avisoRecalculo"_s),
             u"Este cambio recalculó los estados de pago posteriores al N° 1."_s);
}

void TstVistaEstadosPago::guardaTrasEscribirYAlSalir()
{
    Vista v(documento({partida(u"a"_s, 10, 1000)},
                      R"({"estadosPago":[{"id":"e1","numero":1,"acum":{"a":2}}]})"));
    // Abrir no guarda.
    QVERIFY(!v.vista->soporte()->hayCambiosSinGuardar());
    v.escribir(0, u"4"_s);
    // Editing only schedules the save. The retry check below keeps the event loop running so the
    // delayed save can fire, for up to five seconds.
    QVERIFY(v.vista->soporte()->guardadoProgramado());
    QTRY_VERIFY_WITH_TIMEOUT(!v.vista->soporte()->hayCambiosSinGuardar(), 5000);
    // Read back from the store rather than from the view, which proves the value was persisted and
    // not just held in memory.
    QCOMPARE(control::normalizarControl(v.guardado()).estadosPago[0].acum.value(u"a"_s), 4.0);
    // Lo que quedó esperando su turno se guarda al dejar la vista.
    v.escribir(0, u"7"_s);
    // No event loop runs between the edit and this call, so the scheduled save can't have fired: a
    // stored 7 has to come from `alSalir()`.
    v.vista->alSalir();
    QCOMPARE(control::normalizarControl(v.guardado()).estadosPago[0].acum.value(u"a"_s), 7.0);
}

void TstVistaEstadosPago::ordenNegativa()
{
    Vista v(documento({partida(u"a"_s, 10, 1000)},
                      R"({"ordenesCambio":[{"id":"o1","numero":1,"monto":-2500,
                                            "estado":"aprobada"}]})"));
    QWidget *w = v.vista.get();
    // The amount is displayed with the typographic minus sign U+2212, not the hyphen that is typed
    // into the field further down.
    QVERIFY(texto(w, u"resumenOrdenes"_s).contains(u"\u2212 $2.500"_s));
    // An approved decrease is subtracted from the base contract: 10 × 1000 − 2,500 = 7,500.
    QCOMPARE(texto(w, u"tejaVigenteValor"_s), u"$7.500"_s);
    // Rechazarla la saca del contrato vigente.
    auto *tabla = hijo<QTableWidget>(w, u"tablaOrdenes"_s);
    // Column 3 holds the state selector, where index 1 is approved and index 2 rejected. Changing
    // the index in code emits the same change signal the view reacts to.
    qobject_cast<QComboBox *>(tabla->cellWidget(0, 3))->setCurrentIndex(2);
    QCOMPARE(texto(w, u"tejaVigenteValor"_s), u"$10.000"_s);
    QTest::mouseClick(hijo<QPushButton>(w, u"nuevaOrden"_s), Qt::LeftButton);
    QCOMPARE(ultimoAviso(w), u"Orden de cambio N° 2 creada ✓"_s);
    // Lets the event loop turn so the table can pick up the new row before its cell widgets are
    // fetched.
    QTest::qWait(0);
    QCOMPARE(tabla->rowCount(), 2);
    // Una disminución escrita a mano y aprobada baja el contrato vigente.
    QTest::keyClicks(qobject_cast<QLineEdit *>(tabla->cellWidget(1, 4)), u"-1000"_s);
    // The first order is still rejected, so only this one counts: 10,000 − 1,000 = 9,000.
    qobject_cast<QComboBox *>(tabla->cellWidget(1, 3))->setCurrentIndex(1);
    QCOMPARE(texto(w, u"tejaVigenteValor"_s), u"$9.000"_s);
}

void TstVistaEstadosPago::ordenRechazadaSaleDeLaCertificacion()
{
    // 50 % de una OC de $4.000 certificado en el único estado: bruto 1.000 + 2.000.
    Vista v(documento({partida(u"a"_s, 10, 1000)},
                      R"({"ordenesCambio":[{"id":"o1","numero":1,"monto":4000,"descripcion":"Muro",
                                            "estado":"aprobada"}],
                          "estadosPago":[{"id":"e1","numero":1,"acum":{"a":1},
                                          "ocAcum":{"o1":50}}]})"));
    QWidget *w = v.vista.get();
    auto *cert = hijo<QTableWidget>(w, u"tablaCertificacionOC"_s);
    QVERIFY(cert->isVisible());
    QCOMPARE(cert->item(0, 0)->text(), u"N° 1 · Muro"_s);
    QCOMPARE(cert->item(0, 4)->text(), u"$2.000"_s);
    QCOMPARE(texto(w, u"total:Bruto del período"_s), u"$3.000"_s);

    auto *estado
        = qobject_cast<QComboBox *>(hijo<QTableWidget>(w, u"tablaOrdenes"_s)->cellWidget(0, 3));
    estado->setCurrentIndex(2); // Rechazada
    // The certification table is refreshed through the event loop, so its visibility is checked
    // only after this turn.
    QTest::qWait(0);
    QVERIFY(!cert->isVisible());
    // The order's certified 2,000 drops out of the gross, leaving only the item's 1 × 1000.
    QCOMPARE(texto(w, u"total:Bruto del período"_s), u"$1.000"_s);
    QCOMPARE(texto(w, u"tejaVigenteValor"_s), u"$10.000"_s);

    // The selector is looked up again because the event loop ran in between: if the rows were
    // rebuilt, the earlier pointer would dangle.
    estado = qobject_cast<QComboBox *>(hijo<QTableWidget>(w, u"tablaOrdenes"_s)->cellWidget(0, 3));
    estado->setCurrentIndex(1); // Aprobada otra vez: el 50 % seguía guardado
    QTest::qWait(0);
    QVERIFY(cert->isVisible());
    QCOMPARE(texto(w, u"total:Bruto del período"_s), u"$3.000"_s);

    // Cambiar el monto de la orden mientras se escribe actualiza la certificación sin rehacerla.
    auto *monto
        = qobject_cast<QLineEdit *>(hijo<QTableWidget>(w, u"tablaOrdenes"_s)->cellWidget(0, 4));
    monto->setFocus();
    // Selecting the existing 4000 makes the typed digits replace it instead of being added to it.
    monto->selectAll();
    QTest::keyClicks(monto, u"6000"_s);
    // Read through the original `cert` pointer with no event loop turn, so the cells must be
    // updated in place on each key. Half of 6,000 is 3,000, plus the item's 1,000 gives a gross of
    // 4,000.
    QCOMPARE(cert->item(0, 1)->text(), u"$6.000"_s);
    QCOMPARE(cert->item(0, 4)->text(), u"$3.000"_s);
    QCOMPARE(texto(w, u"total:Bruto del período"_s), u"$4.000"_s);
}

void TstVistaEstadosPago::curvaSigueLaCadena()
{
    // Programa de 10 días; dos estados fechados al día 0 y al final.
    Vista v(documento({partida(u"a"_s, 10, 1000)},
                      R"({"fechaInicio":"2025-03-01","fechaTerminoProg":"2025-03-11",
                          "estadosPago":[{"id":"e1","numero":1,"fecha":"2025-03-01","acum":{"a":2}},
                                         {"id":"e2","numero":2,"fecha":"2025-03-11",
                                          "acum":{"a":5}}]})"));
    const auto &curva = v.vista->tarjetaCurva()->curva();
    QCOMPARE(curva.total, 10000.0);
    QCOMPARE(curva.real.size(), 2);
    QCOMPARE(curva.real[0].frac, 0.0); // fechado al inicio
    // The second statement is dated on the last programmed day, so its point must fall near the
    // end of the time axis.
    QVERIFY(curva.real[1].frac > 0.9);
    // Points carry the accumulated amount, 5 × 1000, not the period's (5 − 2) × 1000 = 3,000.
    QCOMPARE(curva.real[1].monto, 5000.0);
    QVERIFY(!curva.prog.isEmpty());
    // Una tecla en la tabla mueve el punto del estado mostrado (el último).
    v.escribir(0, u"8"_s);
    // The curve is fetched from the card again after the edit. The last statement is the one shown
    // by default, so its point moves to 8 × 1000.
    QCOMPARE(v.vista->tarjetaCurva()->curva().real[1].monto, 8000.0);
}

void TstVistaEstadosPago::borrarElElegido()
{
    Vista v(documento({partida(u"a"_s, 10, 1000)},
                      R"({"estadosPago":[{"id":"e1","numero":1,"acum":{"a":2}},
                           {"id":"e2","numero":2,"acum":{"a":6}}]})"));
    QWidget *w = v.vista.get();
    QCOMPARE(v.vista->idMostrado(), u"e2"_s); // sin elegir: el de mayor número
    v.vista->elegir(u"e1"_s);
    v.vista->borrarEstado(u"e1"_s);
    QTest::qWait(0);
    // Deleting the chosen statement doesn't fall back to the remaining one: the shown id is empty
    // and the editor hides, even though `e2` is still in the list.
    QCOMPARE(v.vista->idMostrado(), QString());
    QVERIFY(!hijo<QWidget>(w, u"editorEstado"_s)->isVisible());
    QCOMPARE(hijo<QTableWidget>(w, u"listaEstados"_s)->rowCount(), 1);
    // Sin fecha: "—"; 6 de 10 a $1.000 es el 60 % del contrato.
    QCOMPARE(texto(w, u"numeroEstado"_s), u"EP N° 2"_s);
    QCOMPARE(texto(w, u"detalleEstado"_s), u"— · acum 60%"_s);
}

void TstVistaEstadosPago::certificado()
{
    Vista v(documento({partida(u"a"_s, 10, 1000)},
                      R"({"estadosPago":[{"id":"e1","numero":1,"acum":{"a":2}}]})"));
    QTest::mouseClick(hijo<QPushButton>(v.vista.get(), u"certificadoPdf"_s), Qt::LeftButton);
    // The view has no parent, so `window()` is the view itself and the viewer is searched for
    // among its descendants.
    auto *visor = v.vista->window()->findChild<ui::VisorPdf *>();
    QVERIFY(visor);
    QVERIFY(visor->tituloMostrado().contains(u"EP N 1"_s));
    visor->cerrar();
}

void TstVistaEstadosPago::anchosGuardados_data()
{
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<int>("partida");
    QTest::addColumn<int>("monto");
    // A null string makes the fixture write nothing, so this row gives the default widths: 210 for
    // "partida" and 116 for "monto".
    QTest::newRow("nada guardado") << QString() << 210 << 116;
    // Only one column is saved; the other must keep its default instead of being reset or zeroed.
    QTest::newRow("objeto") << u"{\"partida\":300}"_s << 300 << 116;
    QTest::newRow("bajo el mínimo") << u"{\"monto\":10}"_s << 210 << 44;
    // Broken JSON here, and valid JSON of the wrong kind in the next row, must both leave the
    // defaults untouched.
    QTest::newRow("ilegible") << u"{partida"_s << 210 << 116;
    QTest::newRow("no es objeto") << u"[300]"_s << 210 << 116;
}

void TstVistaEstadosPago::anchosGuardados()
{
    QFETCH(QString, guardado);
    QFETCH(int, partida);
    QFETCH(int, monto);
    // Qualified with its namespace because the `partida` integer fetched above hides the helper
    // function of the same name.
    Vista v(documento({pruebas::partida(u"a"_s, 10, 1000)},
                      R"({"estadosPago":[{"id":"e1","numero":1,"acum":{"a":2}}]})"),
            guardado);
    QTableView *t = v.vista->tablaCantidades();
    QCOMPARE(t->columnWidth(0), 56);
    QCOMPARE(t->columnWidth(1), partida);
    // The expected width is never below the minimum column constant, so the row that stores 10
    // checks that it is raised rather than applied as is.
    QCOMPARE(t->columnWidth(8), std::max(monto, ui::kAnchoMinimoColumna));
}

void TstVistaEstadosPago::anchoArrastradoSeRecuerda()
{
    Vista v(documento({partida(u"a"_s, 10, 1000)},
                      R"({"estadosPago":[{"id":"e1","numero":1,"acum":{"a":2}}]})"));
    QVERIFY(!v.ajustes.leer(u"quelt_anchos_ep"_s)); // sin arrastre no se escribe
    // Arrastre real sobre el asa del borde derecho de "Partida".
    QHeaderView *cab = v.vista->tablaCantidades()->horizontalHeader();
    // Four pixels inside the right edge of section 1, so the press lands on the resize handle and
    // not on the next column.
    const int borde = cab->sectionViewportPosition(1) + cab->sectionSize(1) - 4;
    const int y = cab->height() / 2;
    QTest::mousePress(cab->viewport(), Qt::LeftButton, {}, QPoint(borde, y));
    // Built by hand to state that the left button is held during the move; a move with no button
    // down would not count as a drag.
    QMouseEvent mover(QEvent::MouseMove, QPointF(borde + 60, y),
                      cab->viewport()->mapToGlobal(QPointF(borde + 60, y)), Qt::NoButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(cab->viewport(), &mover);
    QTest::mouseRelease(cab->viewport(), Qt::LeftButton, {}, QPoint(borde + 60, y));
    // Nothing was saved, so the column starts at its default: 210 + 60 = 270. The stored text is
    // checked after the release, and the match expects compact JSON with no space after the colon.
    QCOMPARE(v.vista->tablaCantidades()->columnWidth(1), 270);
    QVERIFY(v.ajustes.leer(u"quelt_anchos_ep"_s)->contains(u"\"partida\":270"_s));
}

QTEST_MAIN(TstVistaEstadosPago)
#include "tst_vista_estados_pago.moc"
