// Editor de presupuesto con widgets reales: edición en la grilla, atajos, Escape, contraer,
// paneles, modo integrado, anchos de columna y guardado al salir.

#include "core/apu/analisis.h"
#include "core/budget/presupuesto.h"
#include "core/comun/almacen_ajustes.h"
#include "core/store/almacen_proyectos.h"
#include "tests/comun/prueba_comun.h"
#include "ui/apu/dialogo_biblioteca.h"
#include "ui/apu/editor_apu.h"
#include "ui/budget/cinta_editor.h"
#include "ui/budget/delegado_itemizado.h"
#include "ui/budget/dialogo_importar_excel.h"
#include "ui/budget/editor_presupuesto.h"
#include "ui/budget/modelo_itemizado.h"
#include "ui/budget/paneles_resumen.h"
#include "ui/budget/tabla_itemizado.h"
#include "ui/shell/marco_aplicacion.h"
#include "ui/shell/ventana_principal.h"
#include "ui/shell/vistas.h"
#include "ui/theme/tema.h"
#include "ui/widgets/campo_numero.h"
#include "ui/widgets/dialogo_modal.h"
#include "ui/widgets/encabezado_ajustable.h"
#include "ui/widgets/etiqueta_recortada.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

using namespace zarvo;
using namespace zarvo::budget;
using namespace Qt::Literals::StringLiterals;

class TstEditor : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void cargaElEjemplo();
    void escribirEnCeldasYDeshacer();
    void precioALaChilenaYPanelesEnSuLugar();
    void ctrlAEnCeldaNoSeleccionaLineas();
    void clicEnTextoDejaElCursorAhi();
    void ayudasDeFilaYSeleccionSinCorrerFilas();
    void buscarSinTildesYEnterVaALaSiguiente();
    void lineaInsertadaRecibeElCursor();
    void escapeCierraPrimeroElMenu();
    void contraerNoCambiaTotales();
    void soloPartidasSinCapitulos();
    void modoIntegrado();
    void resumenConCifrasGrandes();
    void anchosDeColumna();
    void asasDelEncabezado_data();
    void asasDelEncabezado();
    void guardaAlSalir();
    void sugerenciasSoloEnEncabezados();
    void dialogoAceptadoEsUnCambio();
    void importarEsUnCambio_data();
    void importarEsUnCambio();
    void gastosGeneralesEsUnCambio();
    void bibliotecaInsertaTrasLaActual();
    void editorApuDesdeLaFila();
    void panelesSePlieganYSeRecuerdan();
    void espacioEnLaVentana_data();
    void espacioEnLaVentana();

private:
    void abrir(const Presupuesto &doc);
    // The row counts what the grid shows, not the position in the document. The two agree while
    // nothing is collapsed, which is why tests that collapse a chapter expand it again before
    // going on by number.
    QModelIndex celda(int fila, int col) const { return m_editor->modelo()->index(fila, col); }
    // For an editor that is not m_editor, such as the one the application frame creates.
    static QModelIndex celda2(ui::EditorPresupuesto *e, int fila)
    {
        return e->modelo()->index(fila, ui::ModeloItemizado::ColDescripcion);
    }

    // Plain pointers, because the order of destruction matters and cleanup() sets it by hand.
    pruebas::DatosTemporales *m_datos = nullptr;
    store::AlmacenProyectos *m_almacen = nullptr;
    QWidget *m_ventana = nullptr;
    ui::EditorPresupuesto *m_editor = nullptr;
    // Project created by the last abrir(), kept so that a test can load it again from the store.
    QString m_id;
};

// No window is made here: tests open their own with abrir(), once they have prepared the settings
// and the document.
void TstEditor::init()
{
    m_datos = new pruebas::DatosTemporales;
    m_almacen = new store::AlmacenProyectos(m_datos->ruta());
}

// The order counts. The window goes first because its editor uses the store; then pending writes
// are waited for, and after that the store and finally its data folder go. A test may have deleted
// the window already and left the pointer null, which delete accepts. The clipboard is shared by
// all sessions, so it is emptied to keep copied lines out of the next test.
void TstEditor::cleanup()
{
    delete m_ventana;
    m_ventana = nullptr;
    m_editor = nullptr;
    m_almacen->esperarPendientes();
    delete m_almacen;
    delete m_datos;
    budget::SesionEditor::portapapeles().clear();
}

// Stores the document as a new project and opens it in an editor inside a window of 1320 × 820.
// The document needs at least one line: the end of the load is recognised by rows or lines
// appearing, so an empty one would wait until the time limit.
void TstEditor::abrir(const Presupuesto &doc)
{
    // result() blocks until the store has finished creating the project, so its id is known before
    // the editor asks for it.
    const auto r = m_almacen->crearProyecto(doc).result();
    QVERIFY(r.has_value());
    m_id = *r;
    m_ventana = new QWidget;
    m_ventana->resize(1320, 820);
    auto *l = new QVBoxLayout(m_ventana);
    // The editor is created without a parent and gets one when the layout takes it in, so deleting
    // m_ventana deletes it as well.
    m_editor = new ui::EditorPresupuesto(nullptr, m_almacen);
    l->addWidget(m_editor);
    m_ventana->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_ventana));
    // Called with the window already on screen, so the grid has real sizes when the rows arrive.
    // The load may end later, hence the polling that follows.
    m_editor->proyectoCambiado(m_id);
    QTRY_VERIFY(m_editor->modelo()->rowCount() > 0
                || !m_editor->sesion()->documento().lineas.isEmpty());
}

void TstEditor::cargaElEjemplo()
{
    abrir(presupuestoEjemplo());
    auto *m = m_editor->modelo();
    QCOMPARE(m->rowCount(), 13);
    QCOMPARE(celda(12, ui::ModeloItemizado::ColCodigo).data().toString(), u"3.2.1"_s);
    QCOMPARE(celda(7, ui::ModeloItemizado::ColTotal).data().toString(), u"$81.025.000"_s);
    // The direct cost of the example is $94.725.500. With 15 % general expenses and 20 % profit,
    // both on the direct cost, it comes to 127.879.425; with 19 % IVA, to 152.176.515,75, shown
    // rounded.
    QVERIFY(m_editor->barraEstado()->texto().contains(u"$152.176.516"_s));
    // Abrir no es editar: no queda ningún guardado pendiente.
    QVERIFY(!m_editor->guardadoPendiente());
}

// Covers the path from a key press to the document. Each key changes the session at once, without
// waiting for Enter, and each is one step to undo; in the other direction, undoing has to rewrite
// the open field.
void TstEditor::escribirEnCeldasYDeshacer()
{
    abrir(presupuestoEjemplo());
    auto *tabla = m_editor->tabla();
    // Cantidad de "Instalación de faena": 250 → 2500 escribiendo un 0 al final.
    QVERIFY(tabla->editarCelda(m_editor->sesion()->documento().lineas.at(1).id,
                               ui::ModeloItemizado::ColCantidad));
    auto *campo = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(campo);
    // Moves the cursor to the end without selecting, so the key adds to the 250. Over a selected
    // text it would replace it and leave 0.
    campo->end(false);
    QTest::keyClicks(campo, u"0"_s);
    QCOMPARE(m_editor->sesion()->documento().lineas.at(1).cantidad, 2500.0);
    // 2500 × $8.500 = $21.250.000.
    QCOMPARE(celda(1, ui::ModeloItemizado::ColTotal).data().toString(), u"$21.250.000"_s);

    // Descripción: tres teclas son tres cambios.
    QVERIFY(tabla->editarCelda(m_editor->sesion()->documento().lineas.at(2).id,
                               ui::ModeloItemizado::ColDescripcion));
    auto *desc = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(desc);
    desc->end(false);
    QTest::keyClicks(desc, u"abc"_s);
    QCOMPARE(m_editor->sesion()->documento().lineas.at(2).descripcion, u"Replanteo y trazadoabc"_s);
    // The text went from "…trazado" to "…trazadoabc" in three steps, so two undos leave
    // "…trazadoa", the third gives the original and one redo brings the "a" back. The keys are
    // sent to the field, yet it is the session's history that has to answer, not the one QLineEdit
    // keeps for itself.
    QTest::keyClick(desc, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(desc, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(desc->text(), u"Replanteo y trazadoa"_s); // el campo refleja el documento
    QTest::keyClick(desc, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_editor->sesion()->documento().lineas.at(2).descripcion, u"Replanteo y trazado"_s);
    QTest::keyClick(desc, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(m_editor->sesion()->documento().lineas.at(2).descripcion, u"Replanteo y trazadoa"_s);

    // Enter pasa a la misma columna de la fila siguiente.
    QTest::keyClick(desc, Qt::Key_Return);
    // Enter opens a new field on row 3, so the focus widget is asked for again instead of going on
    // with `desc`.
    auto *siguiente = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(siguiente);
    QTRY_COMPARE(siguiente->text(), u"Cierre provisorio"_s);
}

// "18.500" es dieciocho mil quinientos; la grilla lo muestra con miles fuera de edición y los
// paneles cambian sus cifras sin rehacer sus widgets.
void TstEditor::precioALaChilenaYPanelesEnSuLugar()
{
    abrir(presupuestoEjemplo());
    auto *s = m_editor->sesion();
    auto *panel = m_editor->findChild<ui::PanelTotalesCapitulo *>();
    QVERIFY(panel);
    // Kept as pointers: comparing this list with a later search shows whether the panel reuses its
    // labels or has made new ones with the same text.
    const QList<QLabel *> etiquetasAntes = panel->findChildren<QLabel *>();
    QVERIFY(m_editor->tabla()->editarCelda(s->documento().lineas.at(1).id,
                                           ui::ModeloItemizado::ColPrecio));
    auto *campo = qobject_cast<ui::CampoNumero *>(QApplication::focusWidget());
    QVERIFY(campo);
    campo->selectAll();
    QTest::keyClicks(campo, u"18.500"_s);
    QCOMPARE(s->documento().lineas.at(1).precioUnitario, 18500.0);
    // 250 × 18.500 = 4.625.000. The cell already shows the new figures while the field is still
    // open.
    QCOMPARE(celda(1, ui::ModeloItemizado::ColTotal).data().toString(), u"$4.625.000"_s);
    QCOMPARE(celda(1, ui::ModeloItemizado::ColPrecio).data().toString(), u"$18.500"_s);
    QCOMPARE(celda(3, ui::ModeloItemizado::ColCantidad).data().toString(), u"120"_s);

    QCOMPARE(panel->findChildren<QLabel *>(), etiquetasAntes);
    // The chapter was worth $5.595.000. The line rises from $2.125.000 to $4.625.000, 2.500.000
    // more, so one of the old labels must now read $8.095.000.
    const bool capituloAlDia
        = std::any_of(etiquetasAntes.cbegin(), etiquetasAntes.cend(),
                      [](const QLabel *l) { return l->text().startsWith(u"$8.095.000"_s); });
    QVERIFY(capituloAlDia);
    // Deshacer la última tecla vuelve a "18.50", un decimal.
    QVERIFY(s->deshacer());
    // A dot followed by three digits separates thousands, but with two it is a decimal point:
    // "18.500" is 18500 and "18.50" is 18,5. The value is read again from the whole text at each
    // key, so it jumps while typing.
    QCOMPARE(s->documento().lineas.at(1).precioUnitario, 18.5);
}

// The same shortcut means two things depending on the focus: inside a cell it selects the text of
// the field, and on the grid it selects the lines.
void TstEditor::ctrlAEnCeldaNoSeleccionaLineas()
{
    abrir(presupuestoEjemplo());
    QVERIFY(m_editor->tabla()->editarCelda(m_editor->sesion()->documento().lineas.at(1).id,
                                           ui::ModeloItemizado::ColDescripcion));
    auto *desc = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(desc);
    // Removes any selection made on opening the cell, so that the one checked below can come just
    // from Ctrl+A.
    desc->deselect();
    QTest::keyClick(desc, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(desc->selectedText(), desc->text());
    // One line is allowed because opening a cell may leave its own line selected; more would mean
    // that the shortcut had escaped to the grid.
    QVERIFY(m_editor->sesion()->seleccion().ids.size() <= 1);
    // Con el foco en la grilla, Ctrl+A selecciona todas las líneas.
    m_editor->tabla()->setFocus();
    QTest::keyClick(m_editor->tabla(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(m_editor->sesion()->seleccion().ids.size(), 13);
    QVERIFY(m_editor->barraSeleccion()->isVisible());
}

void TstEditor::clicEnTextoDejaElCursorAhi()
{
    abrir(presupuestoEjemplo());
    auto *s = m_editor->sesion();
    auto *tabla = m_editor->tabla();
    const QString original = s->documento().lineas.at(2).descripcion; // "Replanteo y trazado"
    const QRect r = tabla->visualRect(celda(2, ui::ModeloItemizado::ColDescripcion));
    // Un clic a la altura de la cuarta letra, más o menos.
    const int x = r.left() + 26 + tabla->fontMetrics().horizontalAdvance(original.left(4));
    QTest::mouseClick(tabla->viewport(), Qt::LeftButton, {}, QPoint(x, r.center().y()));
    auto *desc = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(desc);
    // Opening a cell with the mouse must not select its text, or the first key would wipe out the
    // description.
    QVERIFY(!desc->hasSelectedText());
    QVERIFY(desc->cursorPosition() > 0 && desc->cursorPosition() < original.size());
    const int donde = desc->cursorPosition();
    QTest::keyClicks(desc, u"X"_s);
    QCOMPARE(s->documento().lineas.at(2).descripcion,
             QString(original.left(donde) + u'X' + original.mid(donde)));
    QTest::keyClick(desc, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(desc->selectedText(), desc->text());
}

void TstEditor::ayudasDeFilaYSeleccionSinCorrerFilas()
{
    abrir(presupuestoEjemplo());
    using D = ui::DelegadoItemizado;
    using M = ui::ModeloItemizado;
    auto *s = m_editor->sesion();
    auto *tabla = m_editor->tabla();
    const QRect r = tabla->visualRect(celda(1, M::ColBotones));
    // The button column is drawn by the delegate, without real widgets: four buttons of 30 px
    // each. That is why the tooltips are asked for by position.
    QCOMPARE(r.width(), 4 * 30);
    const QStringList ayudas{u"Análisis de precio (APU)"_s, u"Observación"_s, u"Duplicar línea"_s,
                             u"Eliminar"_s};
    // The points checked are the middles of the buttons, at 15, 45, 75 and 105 px from the left
    // edge.
    for (int k = 0; k < 4; ++k)
        QCOMPARE(
            D::ayudaEn(celda(1, M::ColBotones), r, QPoint(r.left() + k * 30 + 15, r.center().y())),
            ayudas.at(k));
    // With an observation written, the second button (at 45 px) shows its text instead of the
    // generic help.
    s->aplicarCambioLinea(1, [](LineaPresupuesto &l) { l.observacion = u"según plano P-02"_s; });
    QCOMPARE(D::ayudaEn(celda(1, M::ColBotones), r, QPoint(r.left() + 45, r.center().y())),
             u"Obs: según plano P-02"_s);
    const QRect cod = tabla->visualRect(celda(0, M::ColCodigo));
    QCOMPARE(D::ayudaEn(celda(0, M::ColCodigo), cod, D::rectChevron(cod).center()), u"Contraer"_s);
    m_editor->modelo()->alternarContraido(s->documento().lineas.at(0).id);
    QCOMPARE(D::ayudaEn(celda(0, M::ColCodigo), cod, D::rectChevron(cod).center()), u"Expandir"_s);
    m_editor->modelo()->alternarContraido(s->documento().lineas.at(0).id);

    // Marcar una segunda línea no corre la grilla: el Ctrl+clic siguiente cae donde se apunta.
    auto centro = [&](int fila) {
        return tabla->visualRect(celda(fila, M::ColTotal)).center();
    };
    // Position of the grid inside the window before anything is selected. When the selection bar
    // appears it must take no room from the grid; otherwise the rows would move under the pointer
    // between one click and the next.
    const QPoint origen = tabla->viewport()->mapTo(m_ventana, QPoint());
    QTest::mouseClick(tabla->viewport(), Qt::LeftButton, {}, centro(1));
    QTest::mouseClick(tabla->viewport(), Qt::LeftButton, Qt::ControlModifier, centro(3));
    QVERIFY(m_editor->barraSeleccion()->isVisible());
    QCOMPARE(tabla->viewport()->mapTo(m_ventana, QPoint()), origen);
    QTest::mouseClick(tabla->viewport(), Qt::LeftButton, Qt::ControlModifier, centro(5));
    QCOMPARE(s->seleccion().ids,
             (QSet<QString>{s->documento().lineas.at(1).id, s->documento().lineas.at(3).id,
                            s->documento().lineas.at(5).id}));
}

// Typing already moves to the first match, and each Enter goes to the next and wraps round at the
// end. Accents and case are ignored: "HORMIGON" finds "Hormigón".
void TstEditor::buscarSinTildesYEnterVaALaSiguiente()
{
    abrir(presupuestoEjemplo());
    auto *s = m_editor->sesion();
    auto *m = m_editor->modelo();
    QLineEdit *busqueda = m_editor->busqueda();
    busqueda->setFocus();
    QTest::keyClicks(busqueda, u"HORMIGON"_s);
    QCOMPARE(m->coincidencias(), 3);
    QStringList vistas;
    // Each pass notes the current line before pressing Enter. Four passes therefore see the match
    // found by typing and the three that follow, the last of which has to be the first one again.
    for (int k = 0; k < 4; ++k) {
        const int fila = m->filaDeId(s->seleccion().actual);
        QVERIFY(celda(fila, 0).data(ui::ModeloItemizado::RolCoincide).toBool());
        vistas << s->seleccion().actual;
        QTest::keyClick(busqueda, Qt::Key_Return);
    }
    // The focus stays in the search field, so Enter can be pressed again and again without
    // touching the mouse.
    QCOMPARE(QApplication::focusWidget(), busqueda);
    // Tres coincidencias distintas y la cuarta vuelve a la primera.
    QCOMPARE(QSet<QString>(vistas.cbegin(), vistas.cend()).size(), 3);
    QCOMPARE(vistas.at(3), vistas.at(0));
}

void TstEditor::lineaInsertadaRecibeElCursor()
{
    Presupuesto doc = presupuestoEjemplo();
    // Sixty more lines make 73, more than the window can show, so the end of the document is out
    // of view and the grid has to scroll to the new line.
    for (int k = 0; k < 60; ++k) {
        LineaPresupuesto l = nuevaLinea(TipoLinea::Partida);
        l.descripcion = u"Relleno %1"_s.arg(k);
        doc.lineas.append(l);
    }
    abrir(doc);
    auto *s = m_editor->sesion();
    // Con una selección de varias líneas al principio, el título nuevo va al final.
    s->pulsarFila(s->documento().lineas.at(1).id, false, false);
    s->pulsarFila(s->documento().lineas.at(3).id, true, false);
    s->fijarActual(s->documento().lineas.last().id);
    m_editor->cinta()->accion(u"titulo"_s);
    const QString nueva = s->documento().lineas.last().id;
    QCOMPARE(s->documento().lineas.last().tipo, TipoLinea::Titulo);
    QTRY_COMPARE(s->seleccion().ids, QSet<QString>{nueva});
    auto *tabla = m_editor->tabla();
    const QRect r = tabla->visualRect(celda(m_editor->modelo()->filaDeId(nueva), 1));
    // The whole cell must be in view, not just a part of it, because its field opens for writing
    // there.
    QVERIFY(tabla->viewport()->rect().contains(r));
    QTRY_VERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
    QCOMPARE(tabla->currentIndex().row(), m_editor->modelo()->filaDeId(nueva));
}

// Escape undoes one thing at a time, from the most recent layer down: first the menu, then the
// selection, and last the search text. Three presses are needed to clear everything, and after
// each one the test checks that the next layer is still intact.
void TstEditor::escapeCierraPrimeroElMenu()
{
    abrir(presupuestoEjemplo());
    auto *s = m_editor->sesion();
    s->pulsarFila(s->documento().lineas.at(1).id, false, false);
    s->pulsarFila(s->documento().lineas.at(3).id, false, true);
    QCOMPARE(s->seleccion().ids.size(), 3);
    m_editor->busqueda()->setText(u"hormig"_s);
    m_editor->tabla()->setFocus();
    m_editor->abrirMenuContextual(s->documento().lineas.at(2).id,
                                  m_editor->tabla()->mapToGlobal(QPoint(50, 50)));
    QMenu *menu = m_editor->menuAbierto();
    QTRY_VERIFY(menu && menu->isVisible());
    QVERIFY(menu->actions().first()->text().startsWith(u"Copiar 3 líneas"_s));
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(s->seleccion().ids.size(), 3);
    QTest::keyClick(m_editor->tabla(), Qt::Key_Escape);
    QCOMPARE(s->seleccion().ids.size(), 0);
    QCOMPARE(m_editor->busqueda()->text(), u"hormig"_s);
    QTest::keyClick(m_editor->tabla(), Qt::Key_Escape);
    QVERIFY(m_editor->busqueda()->text().isEmpty());
}

// Collapsing hides rows in the model and leaves the document alone. Totals come from the document,
// so the text of the status bar has to stay the same.
void TstEditor::contraerNoCambiaTotales()
{
    abrir(presupuestoEjemplo());
    const QString antes = m_editor->barraEstado()->texto();
    auto *tabla = m_editor->tabla();
    const QRect r = tabla->visualRect(celda(7, ui::ModeloItemizado::ColCodigo));
    QTest::mouseClick(tabla->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 9, r.center().y()));
    // Rows 8 to 12 hang from the chapter in row 7: 13 − 5 = 8.
    QCOMPARE(m_editor->modelo()->rowCount(), 8);
    QCOMPARE(m_editor->barraEstado()->texto(), antes);
    QTest::mouseClick(tabla->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 9, r.center().y()));
    QCOMPARE(m_editor->modelo()->rowCount(), 13);
}

// Without headings the numbering is flat, so the third item is "3" with no chapter in front, and
// the chapter panel shows a hint in place of its list.
void TstEditor::soloPartidasSinCapitulos()
{
    Presupuesto p;
    for (int k = 0; k < 3; ++k)
        p.lineas.append(nuevaLinea(TipoLinea::Partida));
    abrir(p);
    QCOMPARE(celda(2, ui::ModeloItemizado::ColCodigo).data().toString(), u"3"_s);
    auto *vacio = m_editor->findChild<QLabel *>(u"sinCapitulos"_s);
    QVERIFY(vacio);
    QCOMPARE(vacio->text(), u"Aún no hay capítulos. Usa “Insertar → Título” en la cinta."_s);
}

void TstEditor::modoIntegrado()
{
    Presupuesto p = presupuestoEjemplo();
    // In this mode general expenses and profit are part of each unit price and no longer appear as
    // rows of the summary.
    p.ubicacionVars = UbicacionVars::Analisis;
    abrir(p);
    const QModelIndex precio = celda(1, ui::ModeloItemizado::ColPrecio);
    // The price shown is calculated, with the percentages inside, so it cannot be typed over; the
    // quantity remains editable.
    QVERIFY(!(precio.flags() & Qt::ItemIsEditable));
    QVERIFY(celda(1, ui::ModeloItemizado::ColCantidad).flags() & Qt::ItemIsEditable);
    // $8.500 × (1 + 0,15 + 0,20) = $11.475, and for 250 units $2.868.750. The net figure below is
    // the same direct cost × 1,35, equal to what the normal mode reaches by adding separate rows.
    QCOMPARE(precio.data().toString(), u"$11.475"_s);
    QCOMPARE(celda(1, ui::ModeloItemizado::ColTotal).data().toString(), u"$2.868.750"_s);
    const auto filas = m_editor->resumen()->filas();
    QCOMPARE(filas.size(), 3); // neto, IVA y total
    QVERIFY(filas.at(0).first.startsWith(u"Subtotal neto (GG 15% y utilidad 20% integrados"_s));
    QCOMPARE(filas.at(0).second, u"$127.879.425"_s);
}

// Un presupuesto de billones con gastos generales detallados: en el resumen (370 px) cada
// monto se ve entero y a la derecha de su etiqueta; la etiqueta que no cabe se recorta con
// "…" y su ayuda dice el texto completo.
void TstEditor::resumenConCifrasGrandes()
{
    // Makes sure that the panels start unfolded; with the summary hidden there would be nothing to
    // measure.
    comun::ajustes().escribir(u"zarvo_editor_paneles_plegados"_s, u"0"_s);
    Presupuesto doc = presupuestoEjemplo();
    // A million times the prices takes the direct cost to about 94,7 billones, and the detailed
    // item adds 12 × 987.654.321.000. Those are amounts wide enough to leave little room for the
    // labels.
    for (LineaPresupuesto &l : doc.lineas)
        l.precioUnitario *= 1e6;
    doc.ggModo = GgModo::Detallado;
    GastoGeneral g;
    g.nombre = u"Profesional residente"_s;
    g.cantidad = 12;
    g.precio = 987654321000;
    doc.ggItems = {g};
    abrir(doc);
    ui::aplicarTema(u"light"_s);
    auto *panel = m_editor->resumen();
    QTRY_VERIFY(panel->isVisible());
    // Gives the theme and the layout a moment to settle, since the sizes below are read once and
    // without polling.
    QTest::qWait(20);
    const QRect dentro(QPoint(0, 0), panel->size());
    int recortadas = 0;
    for (auto *e : panel->findChildren<ui::EtiquetaRecortada *>()) {
        // Hidden labels are skipped, as their position and size say nothing about what is seen.
        if (!e->isVisible())
            continue;
        const QRect re(e->mapTo(panel, QPoint()), e->size());
        QVERIFY2(dentro.contains(re), qPrintable(e->texto()));
        if (e->recortada()) {
            ++recortadas;
            QVERIFY(e->text().endsWith(u'…'));
            QCOMPARE(e->toolTip(), e->texto());
        }
    }
    for (auto *m : panel->findChildren<QLabel *>()) {
        if (!m->isVisible() || !m->text().startsWith(u'$'))
            continue;
        const QRect rm(m->mapTo(panel, QPoint()), m->size());
        // Being inside the panel is not enough: a label narrower than its size hint would cut the
        // figure, so both things are required of the amounts.
        QVERIFY2(dentro.contains(rm) && m->width() >= m->sizeHint().width(), qPrintable(m->text()));
    }
    // If nothing had been shortened, the checks on "…" and the tooltip would not have run and the
    // test would pass without having proved them.
    QVERIFY(recortadas > 0);
    if (const QString carpeta = qEnvironmentVariable("ZARVO_CAPTURAS"); !carpeta.isEmpty())
        m_ventana->grab().save(carpeta + u"/resumen_cifras_grandes.png"_s);
    // Lo que se lee del resumen sigue siendo el texto completo.
    const auto filas = panel->filas();
    QVERIFY(std::any_of(filas.begin(), filas.end(), [](const auto &f) {
        return f.first.startsWith(u"Gastos generales (detalle · "_s) && f.first.endsWith(u"%)"_s);
    }));
}

void TstEditor::anchosDeColumna()
{
    // Without saved widths the columns start from their automatic ones; a width kept from before
    // would change the starting point.
    comun::ajustes().borrar(u"quelt_anchos_itemizado_v2"_s);
    abrir(presupuestoEjemplo());
    QHeaderView *h = m_editor->tabla()->horizontalHeader();
    const int automatico = h->sectionSize(ui::ModeloItemizado::ColDescripcion);
    QVERIFY(automatico >= 220);
    // Un arrastre del usuario: bajo el mínimo queda en el mínimo, y se guarda.
    h->resizeSection(ui::ModeloItemizado::ColUnidad, 20);
    // The 20 px asked for are raised to the column's minimum, 48, and that corrected value is the
    // one saved.
    QCOMPARE(h->sectionSize(ui::ModeloItemizado::ColUnidad), 48);
    const auto guardado = comun::ajustes().leerJson(u"quelt_anchos_itemizado_v2"_s);
    QVERIFY(guardado && guardado->isObject());
    QCOMPARE(guardado->toObject().value("unidad"_L1).toInt(), 48);
    // Desde ahí la descripción no baja del ancho elegido, pero llena una ventana más ancha.
    const int trasArrastre = h->sectionSize(ui::ModeloItemizado::ColDescripcion);
    // The columns together take up exactly the width of the viewport, so there is neither a gap on
    // the right nor a horizontal bar.
    QCOMPARE(h->length(), m_editor->tabla()->viewport()->width());
    m_ventana->resize(1600, 820);
    QTRY_COMPARE(h->length(), m_editor->tabla()->viewport()->width());
    QVERIFY(h->sectionSize(ui::ModeloItemizado::ColDescripcion) > trasArrastre);
    m_ventana->resize(1320, 820);
    QTRY_COMPARE(h->sectionSize(ui::ModeloItemizado::ColDescripcion), trasArrastre);
    // Y los anchos vuelven en un editor nuevo.
    ui::EditorPresupuesto otro(nullptr, m_almacen);
    QCOMPARE(otro.tabla()->horizontalHeader()->sectionSize(ui::ModeloItemizado::ColUnidad), 48);
    // Compared with `automatico`, measured before the drag, and not with `trasArrastre`, taken
    // once the columns had been fitted to the window again. This second editor is not shown, so
    // its widths come from the settings and not from a layout.
    QCOMPARE(otro.tabla()->horizontalHeader()->sectionSize(ui::ModeloItemizado::ColDescripcion),
             automatico);
}

// El asa de cada columna son los 16 px a la izquierda de su borde derecho; fuera de ellos
// un clic no cambia anchos. La columna de botones es fija y no tiene asa.
void TstEditor::asasDelEncabezado_data()
{
    QTest::addColumn<int>("columna");
    QTest::addColumn<int>("desdeElBorde");
    QTest::addColumn<bool>("arrastra");
    // Three rows walk towards the limit of the handle in the same column: 1 and 16 px from the
    // edge still drag, 18 no longer does.
    const int unidad = ui::ModeloItemizado::ColUnidad;
    QTest::newRow("junto al borde") << unidad << 1 << true;
    QTest::newRow("a 16 px del borde") << unidad << 16 << true;
    QTest::newRow("a 18 px del borde") << unidad << 18 << false;
    QTest::newRow("código, primera columna") << int(ui::ModeloItemizado::ColCodigo) << 10 << true;
    QTest::newRow("botones, fija") << int(ui::ModeloItemizado::ColBotones) << 4 << false;
}

void TstEditor::asasDelEncabezado()
{
    QFETCH(int, columna);
    QFETCH(int, desdeElBorde);
    QFETCH(bool, arrastra);
    comun::ajustes().borrar(u"quelt_anchos_itemizado_v2"_s);
    abrir(presupuestoEjemplo());
    auto *h = qobject_cast<ui::EncabezadoAjustable *>(m_editor->tabla()->horizontalHeader());
    QVERIFY(h);
    QWidget *vp = h->viewport();
    // Right edge of the column in viewport coordinates, which already take scrolling into account;
    // `punto` is then measured from it towards the left.
    const int borde = h->sectionViewportPosition(columna) + h->sectionSize(columna);
    const int y = h->height() / 2;
    const QPoint punto(borde - desdeElBorde, y);

    // Los separadores solo se ven con el puntero encima: el píxel del borde cambia.
    // (El puntero puede haber quedado sobre el encabezado de la fila anterior de la tabla.)
    QEvent salida(QEvent::Leave);
    QApplication::sendEvent(vp, &salida);
    QVERIFY(!h->separadoresVisibles());
    // The last pixel of the Cantidad column. Its separator is watched in every row, whichever
    // column is being tested, since the pointer makes all of them visible at once.
    const QPoint pixelBorde(h->sectionViewportPosition(ui::ModeloItemizado::ColCantidad)
                                + h->sectionSize(ui::ModeloItemizado::ColCantidad) - 1,
                            y);
    // The captured image is in physical pixels, so on a screen with scaling the position has to be
    // multiplied by that ratio or another pixel would be read.
    const QColor sinPuntero = vp->grab().toImage().pixelColor(pixelBorde * vp->devicePixelRatioF());
    QTest::mouseMove(vp, punto);
    QTRY_VERIFY(h->separadoresVisibles());
    // −1 means that no handle is under the pointer. The cursor shape checked further down must
    // agree with it.
    QCOMPARE(h->asaActiva(), arrastra ? columna : -1);
    const QColor conPuntero = vp->grab().toImage().pixelColor(pixelBorde * vp->devicePixelRatioF());
    QVERIFY2(sinPuntero != conPuntero, qPrintable(sinPuntero.name()));
    QCOMPARE(vp->cursor().shape(), arrastra ? Qt::SplitHCursor : Qt::ArrowCursor);
    if (const QString carpeta = qEnvironmentVariable("ZARVO_CAPTURAS"); !carpeta.isEmpty())
        h->grab().save(carpeta + u"/encabezado_%1_%2.png"_s.arg(columna).arg(desdeElBorde));

    const int antes = h->sectionSize(columna);
    // The three events go to the viewport because that is where a header receives the mouse. The
    // drag is 30 px to the right, and outside a handle the same gesture must leave the width as it
    // was.
    QTest::mousePress(vp, Qt::LeftButton, {}, punto);
    QTest::mouseMove(vp, punto + QPoint(30, 0));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, punto + QPoint(30, 0));
    if (arrastra) {
        QCOMPARE(h->sectionSize(columna), antes + 30);
        // El ancho arrastrado se guarda como cualquier otro cambio de ancho.
        const auto guardado = comun::ajustes().leerJson(u"quelt_anchos_itemizado_v2"_s);
        QVERIFY(guardado && guardado->isObject());
        // clave() gives the name under which a column's width is saved, so the row for the first
        // column is checked with its own key without writing it here.
        QCOMPARE(guardado->toObject()
                     .value(ui::ModeloItemizado::clave(ui::ModeloItemizado::Columna(columna)))
                     .toInt(),
                 antes + 30);
    } else {
        QCOMPARE(h->sectionSize(columna), antes);
    }
}

// alSalir() hands the change over without waiting for the delayed save, but the write itself may
// still be under way in the store. That is why pending work is waited for before reading the
// project back.
void TstEditor::guardaAlSalir()
{
    abrir(presupuestoEjemplo());
    m_editor->sesion()->editarCampo(m_editor->sesion()->documento().lineas.at(0).id,
                                    budget::CampoLinea::Descripcion, u"Faenas"_s);
    QVERIFY(m_editor->guardadoPendiente());
    m_editor->alSalir();
    QVERIFY(!m_editor->guardadoPendiente());
    m_almacen->esperarPendientes();
    const auto cargado = m_almacen->cargarProyecto(m_id).result();
    // Two separate things are required: that the reading did not fail, and that a project with
    // that id was found.
    QVERIFY(cargado && cargado->has_value());
    QCOMPARE((*cargado)->lineas.at(0).descripcion, u"Faenas"_s);
}

// Suggestions are offered while a heading is being written and not for an item. The second field
// must be another widget; if the first one were still focused, its completer would be the one
// looked at.
void TstEditor::sugerenciasSoloEnEncabezados()
{
    abrir(presupuestoEjemplo());
    const auto &ls = m_editor->sesion()->documento().lineas;
    QVERIFY(m_editor->tabla()->editarCelda(ls.at(0).id, ui::ModeloItemizado::ColDescripcion));
    auto *titulo = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(titulo && titulo->completer());
    QVERIFY(m_editor->tabla()->editarCelda(ls.at(1).id, ui::ModeloItemizado::ColDescripcion));
    auto *partida = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(partida && partida != titulo);
    QVERIFY(!partida->completer());
}

void TstEditor::dialogoAceptadoEsUnCambio()
{
    abrir(presupuestoEjemplo());
    auto *s = m_editor->sesion();
    s->seleccionarTodo();
    QSignalSpy avisos(m_editor, &ui::EditorPresupuesto::avisoMostrado);
    m_editor->cinta()->fijarPestana(u"economico"_s);
    m_editor->cinta()->boton(u"ajustePrecios"_s)->click();
    auto *dialogo = ui::DialogoModal::abiertoEn(m_editor);
    QVERIFY(dialogo);
    // Con el diálogo abierto, Escape lo cierra a él y no toca la selección.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : m_editor,
                    Qt::Key_Escape);
    QTRY_VERIFY(!ui::DialogoModal::abiertoEn(m_editor));
    QCOMPARE(s->seleccion().ids.size(), 13);

    m_editor->cinta()->boton(u"ajustePrecios"_s)->click();
    dialogo = ui::DialogoModal::abiertoEn(m_editor);
    QVERIFY(dialogo);
    auto *pct = dialogo->findChild<QLineEdit *>(u"porcentajeAjuste"_s);
    QVERIFY(pct);
    pct->setFocus();
    QTest::keyClicks(pct, u"10"_s);
    dialogo->findChild<QCheckBox *>(u"redondearAjuste"_s)->setChecked(true);
    dialogo->botonAceptar()->click();
    // $8.500 + 10 % = $9.350, already a round figure. The whole selection was adjusted, yet a
    // single undo brings the price back, so the dialog counts as one step in the history.
    QCOMPARE(s->documento().lineas.at(1).precioUnitario, 9350.0);
    QVERIFY(avisos.size() >= 1);
    QCOMPARE(avisos.last().first().toString(), u"Valores ajustados ✓"_s);
    QVERIFY(s->deshacer());
    QCOMPARE(s->documento().lineas.at(1).precioUnitario, 8500.0);
}

void TstEditor::importarEsUnCambio_data()
{
    QTest::addColumn<QString>("modo");
    QTest::addColumn<int>("lineas");
    // Three lines come in: replacing leaves those 3, and adding them to the 13 of the example
    // gives 16.
    QTest::newRow("reemplazar") << u"reemplazar"_s << 3;
    QTest::newRow("agregar") << u"agregar"_s << 16;
}

void TstEditor::importarEsUnCambio()
{
    QFETCH(QString, modo);
    QFETCH(int, lineas);
    abrir(presupuestoEjemplo());
    QSignalSpy avisos(m_editor, &ui::EditorPresupuesto::avisoMostrado);
    m_editor->cinta()->fijarPestana(u"datos"_s);
    m_editor->cinta()->boton(u"importar"_s)->click();
    auto *dialogo = qobject_cast<ui::DialogoImportarExcel *>(ui::DialogoModal::abiertoEn(m_editor));
    QVERIFY(dialogo);
    QList<LineaPresupuesto> nuevas{nuevaLinea(TipoLinea::Titulo), nuevaLinea(TipoLinea::Partida),
                                   nuevaLinea(TipoLinea::Partida)};
    // The signal is emitted directly with lines made here, so the test starts where the reading of
    // the spreadsheet ends and needs no file.
    emit dialogo->importar(nuevas, modo);
    QCOMPARE(m_editor->sesion()->documento().lineas.size(), lineas);
    // The notice counts items, not lines: of the three imported, one is a title.
    QCOMPARE(avisos.last().first().toString(), u"Importadas 2 partidas ✓"_s);
    QTRY_VERIFY(!ui::DialogoModal::abiertoEn(m_editor));
    // One undo takes back the whole import, both when it replaced the document and when it added
    // to it.
    QVERIFY(m_editor->sesion()->deshacer());
    QCOMPARE(m_editor->sesion()->documento().lineas.size(), 13);
}

void TstEditor::gastosGeneralesEsUnCambio()
{
    abrir(presupuestoEjemplo());
    QSignalSpy avisos(m_editor, &ui::EditorPresupuesto::avisoMostrado);
    m_editor->cinta()->fijarPestana(u"economico"_s);
    m_editor->cinta()->boton(u"gastos"_s)->click();
    auto *dialogo = ui::DialogoModal::abiertoEn(m_editor);
    QVERIFY(dialogo);
    auto *porcentaje = dialogo->findChild<ui::CampoNumero *>(u"campoPorcentaje"_s);
    QVERIFY(porcentaje);
    porcentaje->setFocus();
    // Selects the 15 already there so that typing replaces it; otherwise the digits would be added
    // to it.
    porcentaje->selectAll();
    QTest::keyClicks(porcentaje, u"10"_s);
    // Ctrl+Enter inside the field accepts the dialog, and the value just typed must be included
    // without leaving the field first.
    QTest::keyClick(porcentaje, Qt::Key_Return, Qt::ControlModifier);
    QTRY_VERIFY(!ui::DialogoModal::abiertoEn(m_editor));
    QCOMPARE(m_editor->sesion()->documento().ggPct, 10.0);
    QCOMPARE(avisos.last().first().toString(), u"Gastos generales actualizados ✓"_s);
    // La utilidad y el IVA no cambian; el resumen muestra el nuevo porcentaje.
    QCOMPARE(m_editor->resumen()->filas().at(1).first, u"Gastos generales (10%)"_s);
    QVERIFY(m_editor->sesion()->deshacer());
    QCOMPARE(m_editor->sesion()->documento().ggPct, 15.0);
}

void TstEditor::bibliotecaInsertaTrasLaActual()
{
    abrir(presupuestoEjemplo());
    auto *s = m_editor->sesion();
    s->fijarActual(s->documento().lineas.at(1).id);
    QSignalSpy avisos(m_editor, &ui::EditorPresupuesto::avisoMostrado);
    m_editor->cinta()->boton(u"partida"_s)->click();
    auto *modal = ui::DialogoModal::abiertoEn(m_editor);
    QVERIFY(modal);
    auto *biblioteca = modal->findChild<ui::DialogoBiblioteca *>();
    QVERIFY(biblioteca);
    // Dos inserciones seguidas quedan en orden tras la línea actual.
    biblioteca->insertarEnBlanco();
    biblioteca->insertarEnBlanco();
    QCOMPARE(s->documento().lineas.size(), 15);
    QCOMPARE(s->documento().lineas.at(2).tipo, TipoLinea::Partida);
    QCOMPARE(s->seleccion().actual, s->documento().lineas.at(3).id);
    QCOMPARE(avisos.last().first().toString(), u"Partida insertada ✓"_s);
}

void TstEditor::editorApuDesdeLaFila()
{
    abrir(presupuestoEjemplo());
    auto *s = m_editor->sesion();
    const QString id = s->documento().lineas.at(1).id;
    auto *tabla = m_editor->tabla();
    const QRect r = tabla->visualRect(celda(1, ui::ModeloItemizado::ColBotones));
    // 8 px from the left falls within the first of the 30 px buttons, the price analysis one.
    QTest::mouseClick(tabla->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 8, r.center().y()));
    auto *modal = ui::DialogoModal::abiertoEn(m_editor);
    QVERIFY(modal);
    auto *editor = modal->findChild<ui::EditorApu *>();
    QVERIFY(editor);
    editor->agregarItem(apu::GrupoApu::Materiales);
    modal->botonAceptar()->click();
    QTRY_VERIFY(!ui::DialogoModal::abiertoEn(m_editor));
    // Taken after accepting, and not used once deshacer() has run: undoing may replace the list of
    // lines and leave the reference dangling, so the last check looks the line up again.
    const LineaPresupuesto &l = s->documento().lineas.at(1);
    // Accepting the analysis changes the line in its place: it keeps its id and its description,
    // and just gains the breakdown.
    QCOMPARE(l.id, id);
    QVERIFY(l.apu.has_value());
    QCOMPARE(l.descripcion, u"Instalación de faena"_s);
    QVERIFY(s->deshacer());
    QVERIFY(!s->documento().lineas.at(1).apu.has_value());
}

void TstEditor::panelesSePlieganYSeRecuerdan()
{
    // Starts with the panels unfolded and no saved height, so the first measure does not depend on
    // what another test chose.
    comun::ajustes().escribir(u"zarvo_editor_paneles_plegados"_s, u"0"_s);
    comun::ajustes().borrar(u"zarvo_editor_alto_paneles"_s);
    abrir(presupuestoEjemplo());
    auto *tabla = m_editor->tabla();
    const int altoAntes = tabla->height();
    QTest::mouseClick(m_editor->botonPlegarPaneles(), Qt::LeftButton);
    QTRY_VERIFY2(tabla->height() > altoAntes + 100,
                 qPrintable(u"%1 → %2"_s.arg(altoAntes).arg(tabla->height())));
    QVERIFY(!m_editor->findChild<ui::PanelResumenEconomico *>()->isVisible());
    QTest::mouseClick(m_editor->botonPlegarPaneles(), Qt::LeftButton);
    // Unfolding gives back exactly the height there was before, so folding must not count as a new
    // height chosen by the user.
    QTRY_COMPARE(tabla->height(), altoAntes);

    // El divisor también da más alto a la grilla; lo elegido vale la próxima vez.
    QSplitter *d = m_editor->divisor();
    const int total = d->sizes().value(0) + d->sizes().value(1);
    d->setSizes({total - 40, 40});
    // setSizes() does not emit splitterMoved(), which Qt sends when the handle is dragged. It is
    // emitted here by hand so that the editor takes the 40 px as the user's choice and remembers
    // it.
    emit d->splitterMoved(total - 40, 1);
    QCOMPARE(d->sizes().value(1), 40);
    QTest::mouseClick(m_editor->botonPlegarPaneles(), Qt::LeftButton);
    // The next abrir() makes another window and another project, so whatever is remembered must
    // come from the settings and not from the document or the widgets. The pointer is set to null
    // so that cleanup() cannot delete it twice.
    delete m_ventana;
    m_ventana = nullptr;
    abrir(presupuestoEjemplo());
    QVERIFY(m_editor->botonPlegarPaneles()->isChecked());
    QVERIFY(!m_editor->findChild<ui::PanelResumenEconomico *>()->isVisible());
    QTest::mouseClick(m_editor->botonPlegarPaneles(), Qt::LeftButton);
    // The panels were folded when the editor closed, and still the 40 px are there on unfolding:
    // the height and the folded state are remembered separately.
    QTRY_COMPARE(m_editor->divisor()->sizes().value(1), 40);
}

// Con el marco completo: cuántas líneas del itemizado caben a cada tamaño de ventana, y que
// al tamaño mínimo nada quede cortado. Con ZARVO_CAPTURAS=carpeta se guardan además
// imágenes en ambos temas para revisarlas a ojo.
void TstEditor::espacioEnLaVentana_data()
{
    QTest::addColumn<QSize>("tamano");
    QTest::addColumn<int>("lineasMinimas");
    QTest::newRow("1320x820") << QSize(1320, 820) << 15;
    QTest::newRow("1366x768") << QSize(1366, 768) << 10;
    QTest::newRow("1080x680 (mínimo)") << QSize(1080, 680) << 6;
}

void TstEditor::espacioEnLaVentana()
{
    QFETCH(QSize, tamano);
    QFETCH(int, lineasMinimas);
    // Como la primera vez: sin elección guardada de paneles ni de anchos.
    comun::ajustes().borrar(u"zarvo_editor_paneles_plegados"_s);
    comun::ajustes().borrar(u"zarvo_editor_alto_paneles"_s);
    comun::ajustes().borrar(u"quelt_anchos_itemizado_v2"_s);
    Presupuesto doc = presupuestoEjemplo();
    // With 40 more lines there are 53, well above the minimum asked of any size, so what limits
    // the count is the space and not the document.
    for (int k = 0; k < 40; ++k) {
        LineaPresupuesto l = nuevaLinea(TipoLinea::Partida);
        l.descripcion = u"Hormigón H-25 en muros, incluye moldaje y vibrado, tramo %1"_s.arg(k);
        l.unidad = u"m³"_s;
        l.cantidad = 12.5 + k;
        l.precioUnitario = 145000 + k * 1000;
        doc.lineas.append(l);
    }
    doc.antecedentes.propietario = u"Municipalidad de Puerto Montt"_s;
    doc.antecedentes.comuna = u"Puerto Montt"_s;
    const QString id = *m_almacen->crearProyecto(doc).result();

    // The frame creates its views by name, so the editor is registered with a function that hands
    // it this test's store. The function captures `this`, and for that reason the registration is
    // removed at the end.
    ui::registrarVista(u"presupuestos"_s,
                       [this](QWidget *p) { return new ui::EditorPresupuesto(p, m_almacen); });
    // A local window, not m_ventana: it is destroyed on leaving the function, with its editor,
    // before cleanup() deletes the store they use.
    ui::VentanaPrincipal ventana;
    auto *marco = new ui::MarcoAplicacion(m_almacen);
    ventana.setCentralWidget(marco);
    ventana.resize(tamano);
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    // The project is opened once the frame has finished starting, so the start-up cannot replace
    // the view afterwards.
    QTRY_VERIFY(marco->inicioTerminado());
    marco->abrirProyecto(id);
    auto *editor = qobject_cast<ui::EditorPresupuesto *>(marco->vistaModulo());
    QVERIFY(editor);
    QTRY_COMPARE(editor->sesion()->documento().lineas.size(), doc.lineas.size());
    QTest::qWait(50);

    const QString carpeta = qEnvironmentVariable("ZARVO_CAPTURAS");
    // Capturing is optional and checks nothing. It ends by going back to the light theme, so the
    // measures below are taken in the same one whether or not images were requested.
    if (!carpeta.isEmpty()) {
        for (const QString &tema : {u"light"_s, u"dark"_s}) {
            ui::aplicarTema(tema);
            QTest::qWait(80);
            ventana.grab().save(u"%1/editor_%2x%3_%4.png"_s.arg(carpeta)
                                    .arg(tamano.width())
                                    .arg(tamano.height())
                                    .arg(tema));
        }
        ui::aplicarTema(u"light"_s);
    }

    auto *tabla = editor->tabla();
    int enteras = 0;
    // Counts the rows whose description cell lies entirely within the viewport. A row cut at the
    // bottom edge does not count, and neither would any if the column were wider than what is
    // visible.
    for (int f = 0; f < editor->modelo()->rowCount(); ++f)
        enteras += tabla->viewport()->rect().contains(tabla->visualRect(celda2(editor, f))) ? 1 : 0;
    QVERIFY2(enteras >= lineasMinimas,
             qPrintable(u"caben %1 líneas; grilla %2 px, divisor %3 / %4"_s.arg(enteras)
                            .arg(tabla->height())
                            .arg(editor->divisor()->sizes().value(0))
                            .arg(editor->divisor()->sizes().value(1))));
    // Nada cortado: la búsqueda y el total de la barra de estado dentro del editor, y la
    // grilla sin barra horizontal.
    const QRect vista = editor->rect();
    // Translates the widget's rectangle to the editor's coordinates, since its own position is
    // relative to its immediate parent.
    auto dentro = [&](QWidget *w) {
        return vista.contains(QRect(w->mapTo(editor, QPoint()), w->size()));
    };
    QVERIFY(dentro(editor->busqueda()));
    QVERIFY(dentro(editor->barraEstado()));
    QVERIFY(!tabla->horizontalScrollBar()->isVisible());
    // El editor entero cabe a lo ancho en el marco (sin barra horizontal del área del marco).
    QVERIFY2(editor->mapTo(&ventana, QPoint(editor->width(), 0)).x() <= ventana.width(),
             qPrintable(u"el editor mide %1 px"_s.arg(editor->width())));

    // The frame is left first, while its view is still registered and the store exists; just then
    // is the view removed, so no later test finds a function tied to this object.
    marco->salir();
    ui::registrarVista(u"presupuestos"_s, nullptr);
}

QTEST_MAIN(TstEditor)
#include "tst_editor.moc"
