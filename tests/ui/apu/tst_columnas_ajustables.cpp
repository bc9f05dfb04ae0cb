// Columnas ajustables: arrastre real sobre el encabezado, mínimo, guardado solo tras un
// arrastre y lectura de lo guardado.

#include "core/comun/almacen_ajustes.h"
#include "tests/comun/prueba_comun.h"
#include "ui/widgets/columnas_ajustables.h"

#include <QHeaderView>
#include <QJsonObject>
#include <QMouseEvent>
#include <QTableWidget>

#include <memory>

using namespace zarvo::ui;
using namespace Qt::Literals::StringLiterals;

namespace {

// Tests the column widths by sending mouse events to a real table header and by building the
// object over text already stored. Each test gets a new settings store from init, and all of them
// use the same key and the same two default widths. What was saved is checked either by reading
// the store or by creating a second object over it, as a new session would.
const QString kClave = u"quelt_anchos_prueba"_s;
const QList<QPair<QString, int>> kPorDefecto = {{u"desc"_s, 200}, {u"cant"_s, 100}};

// sendEvent delivers the event before returning, so the caller can check the result on the next
// line. The left button is the one that changes in every event, while botones says which are still
// held: the left one on press and move, none on release.
void enviarRaton(QWidget *w, QEvent::Type tipo, QPoint p, Qt::MouseButtons botones)
{
    QMouseEvent e(tipo, p, w->mapToGlobal(p), Qt::LeftButton, botones, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

class TstColumnasAjustables : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_datos = std::make_unique<zarvo::pruebas::DatosTemporales>();
        m_almacen = std::make_unique<zarvo::comun::AlmacenAjustes>(m_datos->archivo(u"a.ini"_s));
    }

    void arrastrarEncabezado_data()
    {
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("esperado");
        QTest::newRow("ensancha") << 30 << 230;
        QTest::newRow("angosta") << -60 << 140;
        // 200 - 500 would be -300, so the width stops at the minimum, which has to be 44 for this
        // row to pass.
        QTest::newRow("tope en el mínimo") << -500 << 44;
    }

    void arrastrarEncabezado()
    {
        QFETCH(int, dx);
        QFETCH(int, esperado);
        QTableWidget tabla(2, 2);
        auto *cols
            = columnasAjustables(kClave, kPorDefecto, kAnchoMinimoColumna, &tabla, m_almacen.get());
        // The keys follow the order of the table columns, so section 0 is "desc" and section 1 is
        // "cant".
        cols->aplicarA(&tabla, {u"desc"_s, u"cant"_s});
        tabla.resize(500, 200);
        tabla.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabla));
        QHeaderView *h = tabla.horizontalHeader();
        QCOMPARE(h->sectionSize(0), 200);
        QCOMPARE(cols->anchoTotal({u"desc"_s, u"cant"_s}), 300);

        // Fuera del asa no empieza ningún arrastre.
        QWidget *vp = h->viewport();
        const int y = h->height() / 2;
        // x = 100 is the middle of the first section, which is 200 wide, far from its right edge.
        enviarRaton(vp, QEvent::MouseButtonPress, {100, y}, Qt::LeftButton);
        QVERIFY(!cols->arrastrando());
        enviarRaton(vp, QEvent::MouseButtonRelease, {100, y}, Qt::NoButton);

        // The edge is at x = 200, so 196 falls 4 pixels inside it, within the grip.
        const QPoint inicio(196, y);
        enviarRaton(vp, QEvent::MouseButtonPress, inicio, Qt::LeftButton);
        QVERIFY(cols->arrastrando());
        // With dx = -500 the point is at x = -304, outside the viewport. The event still arrives
        // because it is sent straight to the widget.
        enviarRaton(vp, QEvent::MouseMove, inicio + QPoint(dx, 0), Qt::LeftButton);
        enviarRaton(vp, QEvent::MouseButtonRelease, inicio + QPoint(dx, 0), Qt::NoButton);
        QVERIFY(!cols->arrastrando());
        QCOMPARE(h->sectionSize(0), esperado);
        // The neighbour keeps its width: a drag does not take space from the next column.
        QCOMPARE(h->sectionSize(1), 100);

        // Lo arrastrado vuelve en la siguiente sesión.
        ColumnasAjustables otra(kClave, kPorDefecto, kAnchoMinimoColumna, nullptr, m_almacen.get());
        QCOMPARE(otra.ancho(u"desc"_s), esperado);
        QCOMPARE(otra.ancho(u"cant"_s), 100);
        // Finding readable widths in the store turns saving on from the start, with no drag in
        // this object.
        QVERIFY(otra.persistiendo());
    }

    void sinArrastreNoSeGuarda()
    {
        ColumnasAjustables cols(kClave, kPorDefecto, kAnchoMinimoColumna, nullptr, m_almacen.get());
        // 20 is raised to the minimum. As it comes from code and not from a drag, with nothing
        // stored before, the key must stay unwritten.
        cols.setAncho(u"desc"_s, 20);
        QCOMPARE(cols.ancho(u"desc"_s), kAnchoMinimoColumna);
        QVERIFY(!m_almacen->leer(kClave).has_value());
    }

    void loGuardadoIlegibleSeIgnora_data()
    {
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<int>("desc");
        QTest::addColumn<bool>("persiste");
        // "cant" is missing from the object, so it falls back to its default of 100 while "desc"
        // takes the stored 321.
        QTest::newRow("objeto parcial") << u"{\"desc\": 321}"_s << 321 << true;
        // This is valid JSON but not an object, so it is treated like broken text: default widths
        // and saving off.
        QTest::newRow("arreglo") << u"[1,2]"_s << 200 << false;
        QTest::newRow("texto roto") << u"{desc:"_s << 200 << false;
    }

    void loGuardadoIlegibleSeIgnora()
    {
        QFETCH(QString, guardado);
        QFETCH(int, desc);
        QFETCH(bool, persiste);
        m_almacen->escribir(kClave, guardado);
        ColumnasAjustables cols(kClave, kPorDefecto, kAnchoMinimoColumna, nullptr, m_almacen.get());
        QCOMPARE(cols.ancho(u"desc"_s), desc);
        QCOMPARE(cols.ancho(u"cant"_s), 100);
        QCOMPARE(cols.persistiendo(), persiste);
        // Con guardado activo, cualquier cambio escribe el objeto entero.
        cols.setAncho(u"cant"_s, 77);
        const auto leido = m_almacen->leerJson(kClave);
        // One comparison covers both cases: with saving on, 77 must be in the store; with saving
        // off, the old text has no such value and the left side is false.
        QCOMPARE(leido && leido->toObject().value(u"cant"_s).toInt() == 77, persiste);
    }

private:
    // Declared before the store so that it is destroyed after it, as the settings file lives in
    // this temporary folder.
    std::unique_ptr<zarvo::pruebas::DatosTemporales> m_datos;
    std::unique_ptr<zarvo::comun::AlmacenAjustes> m_almacen;
};

QTEST_MAIN(TstColumnasAjustables)
#include "tst_columnas_ajustables.moc"
