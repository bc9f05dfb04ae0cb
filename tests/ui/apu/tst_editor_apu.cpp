// Editor de APU sobre el diálogo modal: análisis vacío, selector de recursos, edición de
// filas, leyes sociales, grabar y descartar.

#include "core/apu/analisis.h"
#include "core/comun/almacen_ajustes.h"
#include "tests/comun/prueba_comun.h"
#include "tests/comun/prueba_ui.h"
#include "ui/apu/editor_apu.h"
#include "ui/widgets/campo_numero.h"
#include "ui/widgets/confirmacion.h"
#include "ui/widgets/dialogo_modal.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>

#include <memory>

using namespace zarvo;
using namespace zarvo::ui;
using namespace Qt::Literals::StringLiterals;

namespace {

using pruebas::hijo;

// Labels are compared as the formatted text the user reads, such as "$1.500", so rounding and
// separators are checked together with the amount.
QString texto(QWidget *padre, const QString &nombre)
{
    return hijo<QLabel>(padre, nombre)->text();
}

void borrarPendientes()
{
    // Two passes are needed. The first delivers queued events, whose handlers may themselves
    // request deletions; the second names DeferredDelete because, outside a running event loop,
    // the general pass leaves those events in the queue.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Some tests open the editor through EditorApu::abrir, inside the modal dialog, to check saving
// and closing; others build it directly under m_ventana to check its contents. The ones built
// directly are children of the window, so destroying it in cleanup() frees them.
class TstEditorApu : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again for each data row, so every case
    // starts with its own window and settings file.
    void init()
    {
        m_datos = std::make_unique<pruebas::DatosTemporales>();
        m_almacen = std::make_unique<comun::AlmacenAjustes>(m_datos->archivo(u"a.ini"_s));
        m_ventana = std::make_unique<QWidget>();
        m_ventana->resize(1200, 900);
        m_ventana->show();
        // A child widget reports isVisible() just when its ancestors are shown too, so the window
        // has to be on screen before a test checks that a resource list is open.
        QVERIFY(QTest::qWaitForWindowExposed(m_ventana.get()));
    }

    void cleanup()
    {
        // The window goes first because its editors were given the raw pointer of m_almacen.
        // Pending deletions are then run while that store still exists, before init() replaces it
        // for the next case.
        m_ventana.reset();
        borrarPendientes();
    }

    void sinAnalisisGrabaUnoVacio()
    {
        // Stays without a value until the callback runs, which tells "not called" from "called
        // with an empty analysis".
        std::optional<ResultadoEditorApu> grabado;
        auto *ed = EditorApu::abrir(
            m_ventana.get(), u"Muro de albañilería"_s, u"m2"_s, std::nullopt,
            [&](const ResultadoEditorApu &r) { grabado = r; }, {}, m_almacen.get());
        // A group without items still has one row, the message spread over seven columns. A
        // rowCount() of 1 therefore does not prove there is an item, so the text and the span are
        // compared as well.
        for (apu::GrupoApu g : apu::kGruposApu) {
            auto *t = hijo<QTableWidget>(ed, u"tabla_"_s + QString(apu::claveGrupo(g)));
            QCOMPARE(t->rowCount(), 1);
            QCOMPARE(t->item(0, 0)->text(), u"Sin ítems — agrega uno abajo."_s);
            QCOMPARE(t->columnSpan(0, 0), 7);
        }
        QCOMPARE(texto(ed, u"tarjeta_precio"_s), u"$0"_s);
        QCOMPARE(hijo<CampoNumero>(ed, u"leyes_pct"_s)->valor(), 45.0);

        auto *modal = DialogoModal::abiertoEn(m_ventana.get());
        QVERIFY(modal);
        QCOMPARE(modal->botonAceptar()->text(), u"Grabar"_s);
        QTest::mouseClick(modal->botonAceptar(), Qt::LeftButton);
        QVERIFY(grabado);
        QCOMPARE(grabado->nombre, u"Muro de albañilería"_s);
        QCOMPARE(grabado->unidad, u"m2"_s);
        QCOMPARE(grabado->precio, 0.0);
        // vacio() holds although the percentage is 45: the percentage alone does not make an
        // analysis count as filled in.
        QVERIFY(grabado->apu.vacio());
        QCOMPARE(grabado->apu.leyesSocialesPct, 45.0);
    }

    void selectorFiltraPorClaseYAgrega()
    {
        auto *ed = new EditorApu(u"x"_s, u"m2"_s, std::nullopt, m_almacen.get(), m_ventana.get());
        ed->resize(920, 1400);
        ed->show();
        auto *mo = hijo<SelectorRecursos>(ed, u"buscar_manoObra"_s);
        auto *mat = hijo<SelectorRecursos>(ed, u"buscar_materiales"_s);

        mo->campo()->setFocus();
        // One letter leaves the list closed; with "lb" added the text is "alb" and the list opens.
        QTest::keyClicks(mo->campo(), u"a"_s);
        QVERIFY(mo->lista()->isHidden());
        QTest::keyClicks(mo->campo(), u"lb"_s);
        QVERIFY(mo->lista()->isVisible());
        QVERIFY(mo->resultados().size() <= SelectorRecursos::kResultados);
        for (const auto &r : mo->resultados())
            QVERIFY2(r.esManoObra(), qPrintable(r.nombre));
        mat->campo()->setText(u"alb"_s);
        // Checked before the loop, which would pass without comparing anything if there were no
        // results.
        QVERIFY(!mat->resultados().isEmpty());
        for (const auto &r : mat->resultados())
            QVERIFY2(!r.esManoObra(), qPrintable(r.nombre));

        // Albañil HH a $4.526: un clic en el resultado agrega la fila y limpia el campo.
        mo->campo()->setText(u"albañil"_s);
        // Name and unit are both compared, so an entry called "Albañil" in another unit is not
        // taken. If none matches, fila stays at -1 and the test stops before using it as an index.
        int fila = -1;
        for (int i = 0; i < mo->resultados().size(); ++i)
            if (mo->resultados().at(i).nombre == u"Albañil"_s
                && mo->resultados().at(i).unidad == u"HH"_s)
                fila = i;
        QVERIFY(fila >= 0);
        QListWidget *lista = mo->lista();
        // The press alone has to add the row, since no release is sent. It goes to the viewport
        // because visualItemRect() gives viewport coordinates.
        QTest::mousePress(lista->viewport(), Qt::LeftButton, {},
                          lista->visualItemRect(lista->item(fila)).center());
        QVERIFY(mo->campo()->text().isEmpty());
        QVERIFY(lista->isHidden());

        const auto &items = ed->analisis().manoObra;
        QCOMPARE(items.size(), 1);
        QCOMPARE(items[0].descripcion, u"Albañil"_s);
        QCOMPARE(items[0].cantidad, 1.0);
        QCOMPARE(items[0].precioUnitario, 4526.0);
        QVERIFY(!items[0].id.isEmpty());
        auto *t = hijo<QTableWidget>(ed, u"tabla_manoObra"_s);
        QCOMPARE(t->item(0, 5)->text(), u"$4.526"_s);
        QCOMPARE(texto(ed, u"leyes_monto"_s), u"$2.037"_s); // 45 % de 4.526
        // 4526 + 2036.7 = 6562.7, shown as $6.563. Adding the already rounded 2037 gives the same
        // figure.
        QCOMPARE(texto(ed, u"tarjeta_precio"_s), u"$6.563"_s);
    }

    void editarFilasYQuitar()
    {
        apu::AnalisisPrecioUnitario a = apu::crearApuVacio();
        apu::ItemApu cemento = apu::crearItemApu();
        cemento.descripcion = u"Cemento"_s;
        cemento.cantidad = 2;
        cemento.precioUnitario = 1000;
        // The second item is left as crearItemApu() returns it: it has a row of its own and adds
        // nothing to the total.
        a.materiales = {cemento, apu::crearItemApu()};
        auto *ed = new EditorApu(u"x"_s, u"m3"_s, a, m_almacen.get(), m_ventana.get());
        ed->show();
        auto *t = hijo<QTableWidget>(ed, u"tabla_materiales"_s);
        QCOMPARE(t->rowCount(), 2);
        QCOMPARE(t->item(1, 0)->text(), u"2"_s);

        // Editable cells hold widgets and are reached with cellWidget(); the row number and the
        // amount are plain items and are read with item().
        auto *cant = qobject_cast<CampoNumero *>(t->cellWidget(0, 3));
        QVERIFY(cant);
        cant->setFocus();
        cant->selectAll();
        // The typed text replaces the selected 2. The comma is the decimal separator and the "x"
        // has no effect, so the quantity becomes 1.5 and the amount 1.5 × 1000 = 1500. The
        // analysis changes as the keys arrive, with no Enter needed.
        QTest::keyClicks(cant, u"1,5x"_s);
        QCOMPARE(ed->analisis().materiales[0].cantidad, 1.5);
        QCOMPARE(t->item(0, 5)->text(), u"$1.500"_s);
        QCOMPARE(texto(ed, u"tarjeta_0"_s), u"$1.500"_s);

        auto *desc = qobject_cast<QLineEdit *>(t->cellWidget(1, 1));
        QTest::keyClicks(desc, u"Arena"_s);
        QCOMPARE(ed->analisis().materiales[1].descripcion, u"Arena"_s);

        QTest::mouseClick(hijo<QPushButton>(ed, u"agregar_varios"_s), Qt::LeftButton);
        QCOMPARE(ed->analisis().varios.size(), 1);

        auto *quitar = qobject_cast<QToolButton *>(t->cellWidget(0, 6));
        QCOMPARE(quitar->toolTip(), u"Quitar ítem"_s);
        QTest::mouseClick(quitar, Qt::LeftButton);
        // The clicked button lives in the row being removed. Running queued work and deletions
        // first makes the table settled before it is read.
        borrarPendientes();
        QCOMPARE(ed->analisis().materiales.size(), 1);
        QCOMPARE(ed->analisis().materiales[0].descripcion, u"Arena"_s);
        QCOMPARE(t->rowCount(), 1);
        // Arena has moved up to row 0 and has no price, so the total drops from $1.500 to $0.
        QCOMPARE(texto(ed, u"tarjeta_0"_s), u"$0"_s);
    }

    void cerrarConCambiosPregunta_data()
    {
        QTest::addColumn<bool>("editar");
        QTest::addColumn<bool>("descartar"); // respuesta a la pregunta
        // If a question were asked here, the answer would be no and the dialog would stay open, so
        // this row would fail on both the counter and the closing.
        QTest::newRow("sin cambios: cierra sin preguntar") << false << false;
        QTest::newRow("con cambios: seguir editando") << true << false;
        QTest::newRow("con cambios: descartar") << true << true;
    }

    void cerrarConCambiosPregunta()
    {
        QFETCH(bool, editar);
        QFETCH(bool, descartar);
        int preguntas = 0;
        // Answers in place of the user and counts the questions, so the test does not stop at a
        // confirmation dialog.
        fijarRespuestaConfirmacion([&](const QString &) {
            ++preguntas;
            return descartar;
        });
        apu::AnalisisPrecioUnitario a = apu::crearApuVacio();
        // Differs from the 45 used when no analysis is given, which shows that the field takes its
        // value from the analysis received.
        a.leyesSocialesPct = 30;
        bool grabado = false;
        bool cerrado = false;
        auto *ed = EditorApu::abrir(
            m_ventana.get(), u"x"_s, u"m2"_s, a,
            [&](const ResultadoEditorApu &) { grabado = true; }, [&] { cerrado = true; },
            m_almacen.get());
        QCOMPARE(hijo<CampoNumero>(ed, u"leyes_pct"_s)->valor(), 30.0);
        if (editar)
            ed->agregarItem(apu::GrupoApu::Equipos);
        // The key is sent to a field inside the editor, as happens while typing, and has to close
        // the dialog from there.
        QTest::keyClick(hijo<QLineEdit>(ed, u"nombre"_s), Qt::Key_Escape);
        borrarPendientes();
        // The handler refers to local variables of this function, so it is removed before they go
        // out of scope.
        fijarRespuestaConfirmacion({});
        QCOMPARE(preguntas, editar ? 1 : 0);
        // For the three data rows this gives true, false and true: the dialog stays open just when
        // there are changes and the answer is no.
        const bool cierra = !editar || descartar;
        QCOMPARE(cerrado, cierra);
        QVERIFY(!grabado);
        QCOMPARE(DialogoModal::abiertoEn(m_ventana.get()) == nullptr, cierra);
        if (!cierra)
            QCOMPARE(ed->analisis().equipos.size(), 1); // lo editado sigue ahí
    }

    void escapeCierraSoloLaLista()
    {
        int preguntas = 0;
        // The comma operator counts the question and then answers no.
        fijarRespuestaConfirmacion([&](const QString &) { return ++preguntas, false; });
        auto *ed = EditorApu::abrir(m_ventana.get(), u"x"_s, u"m2"_s, std::nullopt, {}, {},
                                    m_almacen.get());
        // Leaves an unsaved change, so an Escape that went past the list to the dialog would raise
        // a question and show up in the counter.
        ed->agregarItem(apu::GrupoApu::Materiales);
        auto *mat = hijo<SelectorRecursos>(ed, u"buscar_materiales"_s);
        mat->campo()->setFocus();
        QTest::keyClicks(mat->campo(), u"cemento"_s);
        QVERIFY(mat->lista()->isVisible());
        QTest::keyClick(mat->campo(), Qt::Key_Escape);
        borrarPendientes();
        QVERIFY(mat->lista()->isHidden());
        QVERIFY(DialogoModal::abiertoEn(m_ventana.get()));
        QCOMPARE(preguntas, 0);
        QCOMPARE(ed->analisis().materiales.size(), 1);
        fijarRespuestaConfirmacion({});
        DialogoModal::abiertoEn(m_ventana.get())->cerrar();
    }

    // La lista de recursos flota dentro de la parte visible del diálogo: sin espacio bajo
    // el campo (campo al pie del área desplazable) se abre sobre él.
    void listaDeRecursosDentroDelDialogo_data()
    {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("consulta");
        // Chooses where the field is scrolled to, and with it the side on which the list has to
        // open: above for true, below for false.
        QTest::addColumn<bool>("campoAlPie");
        QTest::newRow("varios, campo al pie") << u"varios"_s << u"cemento"_s << true;
        QTest::newRow("mano de obra, campo al pie") << u"manoObra"_s << u"albañil"_s << true;
        QTest::newRow("materiales, campo arriba") << u"materiales"_s << u"cemento"_s << false;
    }

    void listaDeRecursosDentroDelDialogo()
    {
        QFETCH(QString, grupo);
        QFETCH(QString, consulta);
        QFETCH(bool, campoAlPie);
        // Smaller than the 1200×900 of init(), so the visible part of the dialog is short and the
        // position of the field matters.
        m_ventana->resize(1080, 680);
        auto *ed = EditorApu::abrir(m_ventana.get(), u"x"_s, u"m2"_s, std::nullopt, {}, {},
                                    m_almacen.get());
        auto *modal = DialogoModal::abiertoEn(m_ventana.get());
        auto *area = modal->findChild<QScrollArea *>();
        QVERIFY(area);
        auto *sel = hijo<SelectorRecursos>(ed, u"buscar_"_s + grupo);
        QLineEdit *campo = sel->campo();
        QScrollBar *barra = area->verticalScrollBar();
        QTest::qWait(20); // que el diálogo termine de acomodarse
        const QRect vista = area->viewport()->rect();
        const int yCampo = campo->mapTo(ed, QPoint(0, 0)).y();
        // At the foot, the field ends 4 px above the lower edge of the view. With yCampo 900, a
        // height of 30 and a view of 500, the bar goes to 434 and the field takes 466 to 496.
        // Otherwise it sits 8 px below the upper edge.
        barra->setValue(campoAlPie ? yCampo + campo->height() + 4 - vista.height() : yCampo - 8);
        QTest::qWait(20);
        // A scroll bar limits the value to its range, so the field may not land where it was asked
        // to. Its real position is measured again and checked before the list is judged by it.
        QRect rCampo(campo->mapTo(area->viewport(), QPoint(0, 0)), campo->size());
        QVERIFY2(vista.contains(rCampo), "el campo no quedó a la vista");
        campo->setFocus();
        // Each character travels as the text of the event, without a key code, so the ñ of
        // "albañil" is entered like the other letters.
        for (QChar c : consulta)
            QTest::sendKeyEvent(QTest::Click, campo, Qt::Key_unknown, QString(c), {});
        QListWidget *lista = sel->lista();
        QVERIFY(lista->isVisible());
        // Field and list are both expressed in viewport coordinates, so they can be compared with
        // each other and with the view. mapTo() requires the viewport to be an ancestor of the
        // list.
        const QRect rLista(lista->mapTo(area->viewport(), QPoint(0, 0)), lista->size());
        QVERIFY2(vista.contains(rLista),
                 qPrintable(u"lista %1,%2 %3×%4 fuera de %5×%6"_s.arg(rLista.x())
                                .arg(rLista.y())
                                .arg(rLista.width())
                                .arg(rLista.height())
                                .arg(vista.width())
                                .arg(vista.height())));
        // At least 90 px: a list squeezed into a thin strip would fit in the view but be of no
        // use.
        QVERIFY(rLista.height() >= 3 * 30);
        // Captures are saved just when the variable names a folder. The group is part of the file
        // name, so the data rows do not overwrite one another.
        if (const QString carpeta = qEnvironmentVariable("ZARVO_CAPTURAS"); !carpeta.isEmpty())
            m_ventana->grab().save(carpeta + u"/apu_lista_"_s + grupo + u".png"_s);
        // QRect::bottom() is the last row of pixels inside the rectangle, so the strict comparison
        // means that list and field share none.
        if (campoAlPie)
            QVERIFY(rLista.bottom() < rCampo.top());
        else
            QVERIFY(rLista.top() > rCampo.bottom());
        fijarRespuestaConfirmacion([](const QString &) { return true; });
        modal->cerrar();
        fijarRespuestaConfirmacion({});
    }

private:
    // Members are destroyed in reverse order: the window, then the store, then the temporary
    // files.
    std::unique_ptr<pruebas::DatosTemporales> m_datos;
    std::unique_ptr<comun::AlmacenAjustes> m_almacen;
    std::unique_ptr<QWidget> m_ventana;
};

QTEST_MAIN(TstEditorApu)
#include "tst_editor_apu.moc"
