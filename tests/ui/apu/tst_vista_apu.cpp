// Vista APU manejada como usuario: lista y búsqueda sin acentos, editor que se cierra solo
// cuando el almacén confirma, inserciones desde la biblioteca y anchos de columna.

#include "core/comun/almacen_ajustes.h"
#include "core/comun/ids.h"
#include "core/store/almacen_proyectos.h"
#include "tests/comun/prueba_comun.h"
#include "tests/comun/prueba_ui.h"
#include "tests/core/store/sqlite_directo.h"
#include "ui/apu/dialogo_biblioteca.h"
#include "ui/apu/editor_apu.h"
#include "ui/apu/vista_apu.h"
#include "ui/frame/soporte_documento.h"
#include "ui/widgets/columnas_ajustables.h"
#include "ui/widgets/dialogo_modal.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace zarvo;
using pruebas::hijo;

namespace {

// Makes each UPDATE of proyectos fail inside SQLite while reads and inserts go on working. A save
// of an existing project then fails until the trigger is dropped.
const QString kBloquear = u"CREATE TRIGGER bloqueo BEFORE UPDATE ON proyectos "
                          "BEGIN SELECT RAISE(ABORT, 'base bloqueada'); END"_s;

// Gives each line a new id; quantity and price stay at 0 for titles and for lines where they do
// not matter.
budget::LineaPresupuesto linea(budget::TipoLinea tipo, const QString &desc, double cantidad = 0,
                               double precio = 0)
{
    budget::LineaPresupuesto l;
    l.id = comun::generarId();
    l.tipo = tipo;
    l.descripcion = desc;
    l.cantidad = cantidad;
    l.precioUnitario = precio;
    return l;
}

// One title and three items, one for each case of the list: with an analysis, without a quantity
// and without a name. The title takes index 0 of the document and is not listed, so table row n is
// document line n + 1. The price of the excavation, 4200, differs from what its analysis would
// give (0.1 × 30000 = 3000 before social charges), which shows which of the two the list uses.
budget::Presupuesto obra()
{
    budget::Presupuesto doc;
    doc.nombre = u"Casa Ñuñoa"_s;
    auto excavacion = linea(budget::TipoLinea::Partida, u"Excavación manual"_s, 12, 4200);
    apu::AnalisisPrecioUnitario a = apu::crearApuVacio();
    apu::ItemApu jornal = apu::crearItemApu();
    jornal.descripcion = u"Jornal"_s;
    jornal.cantidad = 0.1;
    jornal.precioUnitario = 30000;
    a.manoObra = {jornal};
    excavacion.apu = a;
    doc.lineas = {linea(budget::TipoLinea::Titulo, u"Obras previas"_s), excavacion,
                  linea(budget::TipoLinea::Partida, u"Relleno compactado"_s, 0, 12500),
                  linea(budget::TipoLinea::Partida, {}, 1, 10)};
    return doc;
}

} // namespace

// The view runs against a real project store on temporary files. The tests act on the view and
// then look at two places: the notices collected in m_avisos and the document read back from the
// store.
class TstVistaApu : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_datos = std::make_unique<pruebas::DatosTemporales>();
        m_ajustes = std::make_unique<comun::AlmacenAjustes>(m_datos->archivo(u"a.ini"_s));
        m_proyectos = std::make_unique<store::AlmacenProyectos>(m_datos->ruta());
        m_ventana = std::make_unique<QWidget>();
        m_ventana->resize(1300, 820);
        // The window owns the view, so m_vista is a plain pointer that stops being valid when
        // cleanup() destroys the window.
        m_vista = new ui::VistaApu(m_ventana.get(), m_proyectos.get(), m_ajustes.get());
        m_vista->resize(1300, 820);
        m_ventana->show();
        connect(m_vista, &ui::VistaApu::avisoMostrado, this,
                [this](const QString &t) { m_avisos.append(t); });
        // The same test object serves all the cases, so notices left by the previous one are
        // dropped; the tests count them from zero.
        m_avisos.clear();
    }
    void cleanup()
    {
        // From user to used: the view holds pointers to both stores, and the stores work on files
        // in the temporary folder.
        m_ventana.reset();
        m_proyectos.reset();
        m_ajustes.reset();
        m_datos.reset();
    }
    void listaYBusqueda();
    void grabarAnalisisYFallaDeGuardado();
    void insertarDesdeBiblioteca();
    void anchosRecordados();

private:
    void abrir(const budget::Presupuesto &doc)
    {
        // result() blocks until the project is created. The view then loads it on its own, so the
        // wait below is needed before touching the table. The id is kept for guardado().
        m_id = *m_proyectos->crearProyecto(doc).result();
        m_vista->proyectoCambiado(m_id);
        QTRY_COMPARE(m_vista->soporte()->estado(), ui::SoporteDocumento::Estado::Cargado);
    }
    budget::Presupuesto guardado()
    {
        // Queued writes finish first; then the project is read from the store, so the tests see
        // what was saved and not the copy the view holds in memory.
        m_proyectos->esperarPendientes();
        return **m_proyectos->cargarProyecto(m_id).result();
    }

    std::unique_ptr<pruebas::DatosTemporales> m_datos;
    std::unique_ptr<comun::AlmacenAjustes> m_ajustes;
    std::unique_ptr<store::AlmacenProyectos> m_proyectos;
    std::unique_ptr<QWidget> m_ventana;
    ui::VistaApu *m_vista = nullptr;
    QString m_id;
    QStringList m_avisos;
};

void TstVistaApu::listaYBusqueda()
{
    QCOMPARE(hijo<QLabel>(m_vista, u"cargandoProyecto"_s)->isVisible(), true);
    abrir(obra());
    auto *t = m_vista->tabla();
    QCOMPARE(t->rowCount(), 3); // el título no se lista
    QCOMPARE(t->item(0, 0)->text(), u"1.1"_s);
    QCOMPARE(t->item(0, 3)->text(), u"12"_s);
    // 12 × 4200 = 50400: the total uses the price of the line, not the one from its analysis.
    QCOMPARE(t->item(0, 5)->text(), u"$50.400"_s);
    QCOMPARE(t->item(1, 3)->text(), QString()); // cantidad 0: nada
    QCOMPARE(t->item(2, 1)->text(), u"(sin nombre)"_s);
    // The label holds rich text, hence the tag in the comparison. One of the three items, the
    // excavation, has an analysis.
    QVERIFY(hijo<QLabel>(m_vista, u"resumenApu"_s)->text().contains(u">1</b> de 3 partidas"_s));
    QCOMPARE(hijo<QLabel>(m_vista, u"nombreProyecto"_s)->text(), u"Casa Ñuñoa · "_s);

    auto *busqueda = hijo<QLineEdit>(m_vista, u"busquedaApu"_s);
    // Sin acentos encuentra con acentos y al revés.
    QTest::keyClicks(busqueda, u"EXCAVACION"_s);
    QCOMPARE(t->rowCount(), 1);
    QCOMPARE(t->item(0, 1)->text(), u"Excavación manual"_s);
    busqueda->clear();
    // The spaces at the ends and the accent that does not belong there must make no difference.
    busqueda->insert(u"  rélleno "_s);
    QCOMPARE(m_vista->mostradas().size(), 1);
    busqueda->setText(u"zzz"_s);
    // A search without results still leaves one row, the message, so its text is checked and not
    // the row count.
    QCOMPARE(t->item(0, 0)->text(), u"Sin coincidencias."_s);

    // Un proyecto sin partidas lo dice.
    budget::Presupuesto vacio;
    vacio.lineas = {linea(budget::TipoLinea::Titulo, u"Solo título"_s)};
    // With the search empty, the message that follows can only be about the project.
    busqueda->clear();
    abrir(vacio);
    QCOMPARE(t->item(0, 0)->text(), u"El proyecto no tiene partidas. Agrégalas en el itemizado."_s);
}

void TstVistaApu::grabarAnalisisYFallaDeGuardado()
{
    abrir(obra());
    // A second connection to the same database file. The block lives in the database, so the store
    // used by the view meets a real SQLite error.
    SqliteDirecto sql(m_proyectos->rutaArchivo());
    QVERIFY(sql.ejecutar(kBloquear));

    // Un clic en la fila de "Relleno compactado" (sin análisis) abre el editor.
    auto *t = m_vista->tabla();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {},
                      t->visualRect(t->model()->index(1, 1)).center());
    auto *modal = ui::DialogoModal::abiertoEn(m_vista);
    QVERIFY(modal);
    auto *editor = modal->findChild<ui::EditorApu *>();
    editor->agregarItem(apu::GrupoApu::Materiales);
    modal->botonAceptar()->click();
    // La falla se dice, el editor sigue abierto y el cambio queda pendiente.
    QTRY_COMPARE(m_avisos.size(), 1);
    QVERIFY2(m_avisos.first().startsWith(u"No se pudo guardar"_s), qPrintable(m_avisos.first()));
    // Without this, a dialog already closed but waiting for its deletion could still be found. The
    // next line compares with the same pointer, so a reopened dialog would not pass either.
    pruebas::borrarPendientes();
    QCOMPARE(ui::DialogoModal::abiertoEn(m_vista), modal);
    QVERIFY(m_vista->soporte()->hayCambiosSinGuardar());
    // The document in memory already carries the new analysis, even though the database rejected
    // it; the retry below saves it.
    QVERIFY(m_vista->soporte()->documento().lineas.at(2).apu.has_value());

    // Con el almacén de vuelta, grabar de nuevo se anuncia y cierra.
    QVERIFY(sql.ejecutar(u"DROP TRIGGER bloqueo"_s));
    modal->botonAceptar()->click();
    QTRY_COMPARE(m_avisos.size(), 2);
    QCOMPARE(m_avisos.last(), u"APU guardado ✓"_s);
    pruebas::borrarPendientes();
    QVERIFY(!ui::DialogoModal::abiertoEn(m_vista));
    QVERIFY(!m_vista->soporte()->hayCambiosSinGuardar());
    const auto doc = guardado();
    QVERIFY(doc.lineas.at(2).apu.has_value());
    // The added material has no price, so the analysis comes to 0 and that replaces the 12500 the
    // line had.
    QCOMPARE(doc.lineas.at(2).precioUnitario, 0.0);
}

void TstVistaApu::insertarDesdeBiblioteca()
{
    abrir(obra());
    // El botón abre la biblioteca y lo que ella inserta llega al final del proyecto.
    hijo<QPushButton>(m_vista, u"abrirBiblioteca"_s)->click();
    auto *biblioteca = m_ventana->findChild<ui::DialogoBiblioteca *>();
    QVERIFY(biblioteca);
    // The models may arrive after the dialog opens, so the test waits for the first ones.
    QTRY_VERIFY(!biblioteca->mostradas().items.isEmpty());
    // A copy, so the name can still be compared after the insertion whatever happens to the list
    // of the library.
    const apu::PartidaModelo modelo = biblioteca->mostradas().items.first();
    biblioteca->insertar(modelo);
    QTRY_COMPARE(m_avisos.size(), 1);
    QCOMPARE(m_avisos.first(), u"«"_s + modelo.nombre + u"» agregada al proyecto ✓"_s);
    QCOMPARE(guardado().lineas.last().descripcion, modelo.nombre);
    ui::DialogoModal::abiertoEn(m_vista)->cerrar();
    pruebas::borrarPendientes();
    // Restarts the count for the direct insertions below.
    m_avisos.clear();

    ui::PartidaInsertada p;
    p.nombre = u"Radier e=10 cm"_s;
    p.unidad = u"m2"_s;
    p.precio = 18674.5;
    apu::AnalisisPrecioUnitario a = apu::crearApuVacio();
    a.materiales = {apu::crearItemApu()};
    p.apu = a;
    // Two insertions in a row without waiting for the first to be saved: both have to reach the
    // store.
    m_vista->insertarPartida(p);
    m_vista->insertarPartida(p);
    QTRY_COMPARE(m_avisos.size(), 2);
    QCOMPARE(m_avisos.first(), u"«Radier e=10 cm» agregada al proyecto ✓"_s);
    const auto doc = guardado();
    // The 4 lines of obra(), the one from the library and these two make 7, so the new ones are at
    // 5 and 6.
    QCOMPARE(doc.lineas.size(), 7);
    const auto &x = doc.lineas.at(5);
    const auto &y = doc.lineas.at(6);
    // The two lines share their contents but not their id, otherwise they could not be told apart.
    QVERIFY(x.id != y.id);
    // 18674.5 is stored as a whole number, rounded up to 18675.
    QCOMPARE(x.precioUnitario, 18675.0);
    QCOMPARE(x.cantidad, 0.0);
    QVERIFY(x.apu && y.apu);
    QCOMPARE(*x.apu, *y.apu);
    // Seven lines less the title.
    QCOMPARE(m_vista->tabla()->rowCount(), 6);

    ui::PartidaInsertada sinNombre;
    m_vista->insertarPartida(sinNombre);
    QTRY_COMPARE(m_avisos.size(), 3);
    QCOMPARE(m_avisos.last(), u"«Partida» agregada al proyecto ✓"_s);
}

void TstVistaApu::anchosRecordados()
{
    abrir(obra());
    auto *cols = m_vista->columnas();
    QCOMPARE(m_vista->tabla()->columnWidth(1), 240);
    QVERIFY(!m_ajustes->leer(u"quelt_anchos_apu"_s).has_value()); // sin arrastre no se escribe
    // Dragging from 100 to 160 adds 60 to the 240 the column had, which gives 300. The positions
    // matter just by their difference.
    cols->iniciarArrastre(u"partida"_s, 100);
    cols->moverArrastre(160);
    cols->terminarArrastre();
    QCOMPARE(m_vista->tabla()->columnWidth(1), 300);
    QVERIFY(m_ajustes->leer(u"quelt_anchos_apu"_s)->contains(u"\"partida\":300"_s));

    // Otra vista sobre el mismo almacén parte con el ancho guardado.
    ui::VistaApu otra(nullptr, m_proyectos.get(), m_ajustes.get());
    QCOMPARE(otra.tabla()->columnWidth(1), 300);
    // This column was not dragged, so having a saved record for another one must not change its
    // width.
    QCOMPARE(otra.tabla()->columnWidth(0), 70);
}

QTEST_MAIN(TstVistaApu)
#include "tst_vista_apu.moc"
