// Editor de presupuesto con widgets reales: edición en la grilla, atajos, Escape, contraer,
// paneles, modo integrado, anchos de columna y guardado al salir.

#include "budget/presupuesto.h"
#include "comun/prueba_comun.h"
#include "store/almacen_ajustes.h"
#include "store/almacen_proyectos.h"
#include "ui/budget/cinta_editor.h"
#include "ui/budget/editor_presupuesto.h"
#include "ui/budget/modelo_itemizado.h"
#include "ui/budget/paneles_resumen.h"
#include "ui/budget/tabla_itemizado.h"

#include "apu/analisis.h"
#include "ui/apu/dialogo_biblioteca.h"
#include "ui/apu/editor_apu.h"
#include "ui/budget/dialogo_importar_excel.h"
#include "ui/widgets/campo_numero.h"
#include "ui/widgets/dialogo_modal.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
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
    void ctrlAEnCeldaNoSeleccionaLineas();
    void escapeCierraPrimeroElMenu();
    void contraerNoCambiaTotales();
    void soloPartidasSinCapitulos();
    void modoIntegrado();
    void anchosDeColumna();
    void guardaAlSalir();
    void sugerenciasSoloEnEncabezados();
    void dialogoAceptadoEsUnCambio();
    void importarEsUnCambio_data();
    void importarEsUnCambio();
    void gastosGeneralesEsUnCambio();
    void bibliotecaInsertaTrasLaActual();
    void editorApuDesdeLaFila();

private:
    void abrir(const Presupuesto &doc);
    QModelIndex celda(int fila, int col) const { return m_editor->modelo()->index(fila, col); }

    pruebas::DatosTemporales *m_datos = nullptr;
    store::AlmacenProyectos *m_almacen = nullptr;
    QWidget *m_ventana = nullptr;
    ui::EditorPresupuesto *m_editor = nullptr;
    QString m_id;
};

void TstEditor::init()
{
    m_datos = new pruebas::DatosTemporales;
    m_almacen = new store::AlmacenProyectos(m_datos->ruta());
}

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

void TstEditor::abrir(const Presupuesto &doc)
{
    const auto r = m_almacen->crearProyecto(doc).result();
    QVERIFY(r.has_value());
    m_id = *r;
    m_ventana = new QWidget;
    m_ventana->resize(1320, 820);
    auto *l = new QVBoxLayout(m_ventana);
    m_editor = new ui::EditorPresupuesto(nullptr, m_almacen);
    l->addWidget(m_editor);
    m_ventana->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_ventana));
    m_editor->proyectoCambiado(m_id);
    QTRY_VERIFY(m_editor->modelo()->rowCount() > 0 || !m_editor->sesion()->documento().lineas.isEmpty());
}

void TstEditor::cargaElEjemplo()
{
    abrir(presupuestoEjemplo());
    auto *m = m_editor->modelo();
    QCOMPARE(m->rowCount(), 13);
    QCOMPARE(celda(12, ui::ModeloItemizado::ColCodigo).data().toString(), u"3.2.1"_s);
    QCOMPARE(celda(7, ui::ModeloItemizado::ColTotal).data().toString(), u"$81.025.000"_s);
    QVERIFY(m_editor->barraEstado()->texto().contains(u"$152.176.516"_s));
    // Abrir no es editar: no queda ningún guardado pendiente.
    QVERIFY(!m_editor->guardadoPendiente());
}

void TstEditor::escribirEnCeldasYDeshacer()
{
    abrir(presupuestoEjemplo());
    auto *tabla = m_editor->tabla();
    // Cantidad de "Instalación de faena": 250 → 2500 escribiendo un 0 al final.
    QVERIFY(tabla->editarCelda(m_editor->sesion()->documento().lineas.at(1).id,
                               ui::ModeloItemizado::ColCantidad));
    auto *campo = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(campo);
    campo->end(false);
    QTest::keyClicks(campo, u"0"_s);
    QCOMPARE(m_editor->sesion()->documento().lineas.at(1).cantidad, 2500.0);
    QCOMPARE(celda(1, ui::ModeloItemizado::ColTotal).data().toString(), u"$21.250.000"_s);

    // Descripción: tres teclas son tres cambios.
    QVERIFY(tabla->editarCelda(m_editor->sesion()->documento().lineas.at(2).id,
                               ui::ModeloItemizado::ColDescripcion));
    auto *desc = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(desc);
    desc->end(false);
    QTest::keyClicks(desc, u"abc"_s);
    QCOMPARE(m_editor->sesion()->documento().lineas.at(2).descripcion, u"Replanteo y trazadoabc"_s);
    QTest::keyClick(desc, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(desc, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(desc->text(), u"Replanteo y trazadoa"_s); // el campo refleja el documento
    QTest::keyClick(desc, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_editor->sesion()->documento().lineas.at(2).descripcion, u"Replanteo y trazado"_s);
    QTest::keyClick(desc, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(m_editor->sesion()->documento().lineas.at(2).descripcion, u"Replanteo y trazadoa"_s);

    // Enter pasa a la misma columna de la fila siguiente.
    QTest::keyClick(desc, Qt::Key_Return);
    auto *siguiente = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(siguiente);
    QTRY_COMPARE(siguiente->text(), u"Cierre provisorio"_s);
}

void TstEditor::ctrlAEnCeldaNoSeleccionaLineas()
{
    abrir(presupuestoEjemplo());
    QVERIFY(m_editor->tabla()->editarCelda(m_editor->sesion()->documento().lineas.at(1).id,
                                           ui::ModeloItemizado::ColDescripcion));
    auto *desc = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(desc);
    desc->deselect();
    QTest::keyClick(desc, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(desc->selectedText(), desc->text());
    QVERIFY(m_editor->sesion()->seleccion().ids.size() <= 1);
    // Con el foco en la grilla, Ctrl+A selecciona todas las líneas.
    m_editor->tabla()->setFocus();
    QTest::keyClick(m_editor->tabla(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(m_editor->sesion()->seleccion().ids.size(), 13);
    QVERIFY(m_editor->barraSeleccion()->isVisible());
}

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

void TstEditor::contraerNoCambiaTotales()
{
    abrir(presupuestoEjemplo());
    const QString antes = m_editor->barraEstado()->texto();
    auto *tabla = m_editor->tabla();
    const QRect r = tabla->visualRect(celda(7, ui::ModeloItemizado::ColCodigo));
    QTest::mouseClick(tabla->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 9, r.center().y()));
    QCOMPARE(m_editor->modelo()->rowCount(), 8);
    QCOMPARE(m_editor->barraEstado()->texto(), antes);
    QTest::mouseClick(tabla->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 9, r.center().y()));
    QCOMPARE(m_editor->modelo()->rowCount(), 13);
}

void TstEditor::soloPartidasSinCapitulos()
{
    Presupuesto p;
    for (int k = 0; k < 3; ++k)
        p.lineas.append(nuevaLinea(TipoLinea::Partida));
    abrir(p);
    QCOMPARE(celda(2, ui::ModeloItemizado::ColCodigo).data().toString(), u"3"_s);
    auto *vacio = m_editor->findChild<QLabel *>(u"sinCapitulos"_s);
    QVERIFY(vacio);
    QCOMPARE(vacio->text(), u"Aún no hay capítulos. Usa “Insertar línea → Título”."_s);
}

void TstEditor::modoIntegrado()
{
    Presupuesto p = presupuestoEjemplo();
    p.ubicacionVars = UbicacionVars::Analisis;
    abrir(p);
    const QModelIndex precio = celda(1, ui::ModeloItemizado::ColPrecio);
    QVERIFY(!(precio.flags() & Qt::ItemIsEditable));
    QVERIFY(celda(1, ui::ModeloItemizado::ColCantidad).flags() & Qt::ItemIsEditable);
    QCOMPARE(precio.data().toString(), u"$11.475"_s);
    QCOMPARE(celda(1, ui::ModeloItemizado::ColTotal).data().toString(), u"$2.868.750"_s);
    const auto filas = m_editor->resumen()->filas();
    QCOMPARE(filas.size(), 3); // neto, IVA y total
    QVERIFY(filas.at(0).first.startsWith(u"Subtotal neto (GG 15% y utilidad 20% integrados"_s));
    QCOMPARE(filas.at(0).second, u"$127.879.425"_s);
}

void TstEditor::anchosDeColumna()
{
    store::ajustes().borrar(u"quelt_anchos_itemizado_v2"_s);
    abrir(presupuestoEjemplo());
    QHeaderView *h = m_editor->tabla()->horizontalHeader();
    const int automatico = h->sectionSize(ui::ModeloItemizado::ColDescripcion);
    QVERIFY(automatico >= 220);
    // Un arrastre del usuario: bajo el mínimo queda en el mínimo, y se guarda.
    h->resizeSection(ui::ModeloItemizado::ColUnidad, 20);
    QCOMPARE(h->sectionSize(ui::ModeloItemizado::ColUnidad), 48);
    const auto guardado = store::ajustes().leerJson(u"quelt_anchos_itemizado_v2"_s);
    QVERIFY(guardado && guardado->isObject());
    QCOMPARE(guardado->toObject().value("unidad"_L1).toInt(), 48);
    // Desde ahí la descripción ya no sigue al ancho de la ventana.
    m_ventana->resize(1600, 820);
    QTest::qWait(50);
    QCOMPARE(h->sectionSize(ui::ModeloItemizado::ColDescripcion), automatico);
    // Y los anchos vuelven en un editor nuevo.
    ui::EditorPresupuesto otro(nullptr, m_almacen);
    QCOMPARE(otro.tabla()->horizontalHeader()->sectionSize(ui::ModeloItemizado::ColUnidad), 48);
    QCOMPARE(otro.tabla()->horizontalHeader()->sectionSize(ui::ModeloItemizado::ColDescripcion),
             automatico);
}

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
    QVERIFY(cargado && cargado->has_value());
    QCOMPARE((*cargado)->lineas.at(0).descripcion, u"Faenas"_s);
}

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
    emit dialogo->importar(nuevas, modo);
    QCOMPARE(m_editor->sesion()->documento().lineas.size(), lineas);
    QCOMPARE(avisos.last().first().toString(), u"Importadas 2 partidas ✓"_s);
    QTRY_VERIFY(!ui::DialogoModal::abiertoEn(m_editor));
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
    porcentaje->selectAll();
    QTest::keyClicks(porcentaje, u"10"_s);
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
    QTest::mouseClick(tabla->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 8, r.center().y()));
    auto *modal = ui::DialogoModal::abiertoEn(m_editor);
    QVERIFY(modal);
    auto *editor = modal->findChild<ui::EditorApu *>();
    QVERIFY(editor);
    editor->agregarItem(apu::GrupoApu::Materiales);
    modal->botonAceptar()->click();
    QTRY_VERIFY(!ui::DialogoModal::abiertoEn(m_editor));
    const LineaPresupuesto &l = s->documento().lineas.at(1);
    QCOMPARE(l.id, id);
    QVERIFY(l.apu.has_value());
    QCOMPARE(l.descripcion, u"Instalación de faena"_s);
    QVERIFY(s->deshacer());
    QVERIFY(!s->documento().lineas.at(1).apu.has_value());
}

QTEST_MAIN(TstEditor)
#include "tst_editor.moc"
