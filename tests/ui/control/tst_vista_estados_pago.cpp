// Vista de estados de pago manejada fuera de pantalla: primer estado sin avance, cantidades
// que mueven la cadena de montos, el aviso al editar un estado anterior, órdenes de cambio,
// borrar el estado elegido y el certificado en la vista previa.

#include "comun/prueba_comun.h"
#include "comun/prueba_ui.h"
#include "control/pagos.h"
#include "documentos_control.h"
#include "store/almacen_proyectos.h"
#include "ui/control/vista_estados_pago.h"
#include "ui/documents/visor_pdf.h"
#include "ui/frame/soporte_documento.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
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

const QDateTime kAhora(QDate(2025, 6, 1), QTime(10, 0));

QString texto(QWidget *padre, const QString &nombre)
{
    return hijo<QLabel>(padre, nombre)->text();
}

struct Vista
{
    pruebas::DatosTemporales datos;
    store::AlmacenProyectos almacen{datos.ruta()};
    std::unique_ptr<ui::VistaEstadosPago> vista;

    explicit Vista(const budget::Presupuesto &doc)
    {
        const QString id = *almacen.crearProyecto(doc).result();
        almacen.esperarPendientes();
        vista = std::make_unique<ui::VistaEstadosPago>(nullptr, &almacen, [] { return kAhora; });
        vista->resize(1300, 900);
        vista->show();
        QSignalSpy mostrado(vista.get(), &ui::VistaEstadosPago::documentoMostrado);
        vista->proyectoCambiado(id);
        if (mostrado.isEmpty() && !mostrado.wait(10000))
            qFatal("el proyecto no se mostró");
    }
    // Escribe la cantidad acumulada de la fila, como al teclear en la celda.
    void escribir(int fila, const QString &valor)
    {
        QAbstractItemModel *m = vista->tablaCantidades()->model();
        m->setData(m->index(fila, 6), valor);
    }
    QList<control::CalculoEstadoPago> cadena() const
    {
        return control::calcularEstadosPago(vista->soporte()->documento());
    }
};

} // namespace

class TstVistaEstadosPago : public QObject
{
    Q_OBJECT
private slots:
    void primerEstadoSinAvance();
    void editarAnteriorRecalculaYAvisa();
    void ordenNegativa();
    void borrarElElegido();
    void certificado();
};

void TstVistaEstadosPago::primerEstadoSinAvance()
{
    Vista v(documento({partida(u"a"_s, 10, 1000), partida(u"b"_s, 4, 500)}));
    QWidget *w = v.vista.get();
    QVERIFY(hijo<QWidget>(w, u"sinEstados"_s)->isVisible());
    QTest::mouseClick(hijo<QPushButton>(w, u"nuevoEstado"_s), Qt::LeftButton);
    QVERIFY(!hijo<QWidget>(w, u"sinEstados"_s)->isVisible());
    QCOMPARE(texto(w, u"tituloEditor"_s), u"Estado de pago N° 1"_s);
    QCOMPARE(texto(w, u"total:Bruto del período"_s), u"$0"_s);
    QCOMPARE(texto(w, u"total:Retención (5%)"_s), u"- $0"_s);
    // 6 de 10 a $1.000: bruto 6.000, retención 300, IVA 19 % de 5.700.
    v.escribir(0, u"6"_s);
    QCOMPARE(texto(w, u"total:Bruto del período"_s), u"$6.000"_s);
    QCOMPARE(texto(w, u"total:Neto a pagar"_s), u"$6.783"_s);
    QCOMPARE(texto(w, u"tejaCertificadoValor"_s), u"50.0%"_s);
    // Lo que no es número guarda 0; nunca negativo.
    v.escribir(1, u"-3"_s);
    QCOMPARE(v.cadena().first().ep.acum.value(u"b"_s), 0.0);
}

void TstVistaEstadosPago::editarAnteriorRecalculaYAvisa()
{
    Vista v(documento(
        {partida(u"a"_s, 10, 1000)},
        R"({"estadosPago":[{"id":"e1","numero":1,"acum":{"a":2},"retencionPct":5},
                           {"id":"e2","numero":2,"acum":{"a":6},"retencionPct":5}]})"));
    QWidget *w = v.vista.get();
    QCOMPARE(v.cadena()[1].bruto, 4000.0);
    v.vista->elegir(u"e1"_s);
    QVERIFY(!hijo<QLabel>(w, u"avisoRecalculo"_s)->isVisible());
    v.escribir(0, u"3"_s);
    // El segundo baja lo mismo que subió el primero.
    QCOMPARE(v.cadena()[1].bruto, 3000.0);
    QVERIFY(hijo<QLabel>(w, u"avisoRecalculo"_s)->isVisible());
    QCOMPARE(texto(w, u"avisoRecalculo"_s),
             u"Este cambio recalculó los estados de pago posteriores al N° 1."_s);
}

void TstVistaEstadosPago::ordenNegativa()
{
    Vista v(documento({partida(u"a"_s, 10, 1000)},
                      R"({"ordenesCambio":[{"id":"o1","numero":1,"monto":-2500,
                                            "estado":"aprobada"}]})"));
    QWidget *w = v.vista.get();
    QVERIFY(texto(w, u"resumenOrdenes"_s).contains(u"\u2212 $2.500"_s));
    QCOMPARE(texto(w, u"tejaVigenteValor"_s), u"$7.500"_s);
    // Rechazarla la saca del contrato vigente.
    auto *tabla = hijo<QTableWidget>(w, u"tablaOrdenes"_s);
    qobject_cast<QComboBox *>(tabla->cellWidget(0, 3))->setCurrentIndex(2);
    QCOMPARE(texto(w, u"tejaVigenteValor"_s), u"$10.000"_s);
    QTest::mouseClick(hijo<QPushButton>(w, u"nuevaOrden"_s), Qt::LeftButton);
    QTest::qWait(0);
    QCOMPARE(tabla->rowCount(), 2);
}

void TstVistaEstadosPago::borrarElElegido()
{
    Vista v(documento(
        {partida(u"a"_s, 10, 1000)},
        R"({"estadosPago":[{"id":"e1","numero":1,"acum":{"a":2}},
                           {"id":"e2","numero":2,"acum":{"a":6}}]})"));
    QWidget *w = v.vista.get();
    QCOMPARE(v.vista->idMostrado(), u"e2"_s); // sin elegir: el de mayor número
    v.vista->elegir(u"e1"_s);
    v.vista->borrarEstado(u"e1"_s);
    QTest::qWait(0);
    QCOMPARE(v.vista->idMostrado(), QString());
    QVERIFY(!hijo<QWidget>(w, u"editorEstado"_s)->isVisible());
    QCOMPARE(hijo<QTableWidget>(w, u"listaEstados"_s)->rowCount(), 1);
}

void TstVistaEstadosPago::certificado()
{
    Vista v(documento({partida(u"a"_s, 10, 1000)},
                      R"({"estadosPago":[{"id":"e1","numero":1,"acum":{"a":2}}]})"));
    QTest::mouseClick(hijo<QPushButton>(v.vista.get(), u"certificadoPdf"_s), Qt::LeftButton);
    auto *visor = v.vista->window()->findChild<ui::VisorPdf *>();
    QVERIFY(visor);
    QVERIFY(visor->tituloMostrado().contains(u"EP N 1"_s));
    visor->cerrar();
}

QTEST_MAIN(TstVistaEstadosPago)
#include "tst_vista_estados_pago.moc"
