// Vista Recursos manejada como usuario: conteos de las pestañas, ocultar con deshacer,
// edición en la fila con Enter y Escape, familias, y la pestaña del proyecto leída del
// almacén.

#include "core/comun/almacen_ajustes.h"
#include "core/store/almacen_proyectos.h"
#include "tests/comun/analisis_prueba.h"
#include "tests/comun/prueba_comun.h"
#include "tests/comun/prueba_ui.h"
#include "ui/apu/dialogo_familias.h"
#include "ui/apu/pestana_catalogo.h"
#include "ui/apu/vista_recursos.h"
#include "ui/widgets/campo_numero.h"

#include <QComboBox>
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

int filaDe(QTableWidget *t, const QString &nombre)
{
    for (int f = 0; f < t->rowCount(); ++f)
        if (t->item(f, 0) && t->item(f, 0)->text() == nombre)
            return f;
    return -1;
}

} // namespace

// Each test creates its VistaRecursos as a local variable, so the view is gone before cleanup()
// destroys the stores it points to. The tests of the catalogue go through the counters in the
// tabs, which have to follow each change; the one of the project saves its documents first and
// then lets the view read them.
class TstVistaRecursos : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_datos = std::make_unique<pruebas::DatosTemporales>();
        m_ajustes = std::make_unique<comun::AlmacenAjustes>(m_datos->archivo(u"a.ini"_s));
        m_proyectos = std::make_unique<store::AlmacenProyectos>(m_datos->ruta());
    }
    void cleanup()
    {
        // The stores are closed before the temporary folder that holds their files is removed.
        m_proyectos.reset();
        m_ajustes.reset();
        m_datos.reset();
    }
    void conteosYOcultarConDeshacer();
    void edicionEnLaFila();
    void familias();
    void gestionarFamilias();
    void pestanaDelProyecto();

private:
    std::unique_ptr<pruebas::DatosTemporales> m_datos;
    std::unique_ptr<comun::AlmacenAjustes> m_ajustes;
    std::unique_ptr<store::AlmacenProyectos> m_proyectos;
};

void TstVistaRecursos::conteosYOcultarConDeshacer()
{
    ui::VistaRecursos vista(nullptr, m_proyectos.get(), m_ajustes.get());
    vista.resize(1200, 800);
    vista.show();
    auto *cat = vista.catalogo();
    // The tab counts both classes together: 4876 + 194 = 5070.
    QCOMPARE(hijo<QPushButton>(&vista, u"pestanaCatalogo"_s)->text(), u"Catálogo maestro · 5070"_s);
    QCOMPARE(hijo<QPushButton>(&vista, u"claseMateriales"_s)->text(),
             u"Materiales y equipos · 4876"_s);
    QCOMPARE(hijo<QPushButton>(&vista, u"claseManoObra"_s)->text(),
             u"Mano de obra y subcontratos · 194"_s);
    auto *familia = hijo<QComboBox>(&vista, u"filtroFamilia"_s);
    // 165 families plus the first entry, which stands for no filter.
    QCOMPARE(familia->count(), 166);
    QCOMPARE(familia->itemText(0), u"Todas las familias (165)"_s);
    // Se listan a lo más 150 filas, pero la cuenta muestra todas.
    QCOMPARE(cat->tabla()->rowCount(), 150);
    QCOMPARE(hijo<QLabel>(&vista, u"cuentaRecursos"_s)->text(), u"4876"_s);

    // Ocultar "Frague blanco" no se lleva a "Fragüe blanco", aunque su clave plegada coincide.
    QTest::keyClicks(hijo<QLineEdit>(&vista, u"busquedaRecurso"_s), u"frague blanco"_s);
    QCOMPARE(cat->tabla()->rowCount(), 2);
    // Kept because, after hiding, row 0 belongs to the other entry; comparing the names shows that
    // the right one went.
    const QString oculto = cat->tabla()->item(0, 0)->text();
    QCOMPARE(cat->tabla()->item(0, ui::PestanaCatalogo::kColQuitar)->toolTip(),
             u"Ocultar del maestro"_s);
    cat->quitarFila(0);
    QCOMPARE(cat->tabla()->rowCount(), 1);
    QVERIFY(cat->tabla()->item(0, 0)->text() != oculto);
    // One hidden entry lowers by one both the total and the count of its class.
    QCOMPARE(hijo<QPushButton>(&vista, u"pestanaCatalogo"_s)->text(), u"Catálogo maestro · 5069"_s);
    QCOMPARE(hijo<QPushButton>(&vista, u"claseMateriales"_s)->text(),
             u"Materiales y equipos · 4875"_s);
    QVERIFY(hijo<QWidget>(&vista, u"avisoOculto"_s)->isVisible());
    QVERIFY(hijo<QPushButton>(&vista, u"mostrarOcultos"_s)->isVisible());

    hijo<QPushButton>(&vista, u"deshacerOcultar"_s)->click();
    QCOMPARE(cat->tabla()->rowCount(), 2);
    QCOMPARE(hijo<QPushButton>(&vista, u"pestanaCatalogo"_s)->text(), u"Catálogo maestro · 5070"_s);
    // The button is offered just while something is hidden, so after undoing it has to go.
    QVERIFY(!hijo<QPushButton>(&vista, u"mostrarOcultos"_s)->isVisible());

    // Ocultas de nuevo, "Mostrar ocultos" las devuelve.
    cat->quitarFila(0);
    // Row 0 again: hiding the first entry moved the second one up.
    cat->quitarFila(0);
    QCOMPARE(cat->tabla()->item(0, 0)->text(), u"Sin coincidencias."_s);
    hijo<QPushButton>(&vista, u"mostrarOcultos"_s)->click();
    // The search is still "frague blanco", so the two entries come back and not the full list.
    QCOMPARE(cat->tabla()->rowCount(), 2);

    // Cambiar de clase limpia la búsqueda y el filtro.
    familia->setCurrentIndex(3);
    hijo<QPushButton>(&vista, u"claseManoObra"_s)->click();
    QVERIFY(hijo<QLineEdit>(&vista, u"busquedaRecurso"_s)->text().isEmpty());
    QCOMPARE(familia->currentIndex(), 0);
    // The families offered depend on the class: labour and subcontracts have 2, against the 165 of
    // materials.
    QCOMPARE(familia->itemText(0), u"Todas las familias (2)"_s);
    QCOMPARE(hijo<QLabel>(&vista, u"cuentaRecursos"_s)->text(), u"194"_s);
}

void TstVistaRecursos::edicionEnLaFila()
{
    ui::VistaRecursos vista(nullptr, m_proyectos.get(), m_ajustes.get());
    vista.resize(1200, 800);
    vista.show();
    auto *cat = vista.catalogo();
    auto *busqueda = hijo<QLineEdit>(&vista, u"busquedaRecurso"_s);
    busqueda->insert(u"Cinta selladora bentonítica"_s);
    // The search leaves a single row, so index 0 in the edits below is known to be this resource.
    QCOMPARE(cat->tabla()->rowCount(), 1);

    // Escape descarta.
    cat->editarFila(0);
    auto *precio = hijo<ui::CampoNumero>(&vista, u"editarPrecio"_s);
    precio->setFocus();
    precio->selectAll();
    QTest::keyClicks(precio, u"9999"_s);
    QTest::keyClick(precio, Qt::Key_Escape);
    // Gives queued work a turn, so the row has finished closing its edit before the cell is read.
    QTest::qWait(0);
    QCOMPARE(cat->tabla()->item(0, 3)->text(), u"$4.500"_s);

    // Enter guarda: la fila queda como copia editada y la incorporada, oculta.
    cat->editarFila(0);
    // Looked up again, since the field of the discarded edit may no longer exist.
    precio = hijo<ui::CampoNumero>(&vista, u"editarPrecio"_s);
    precio->setFocus();
    precio->selectAll();
    QTest::keyClicks(precio, u"4800"_s);
    QTest::keyClick(precio, Qt::Key_Return);
    QTest::qWait(0);
    QCOMPARE(cat->tabla()->rowCount(), 1);
    QCOMPARE(cat->tabla()->item(0, 3)->text(), u"$4.800"_s);
    // The catalogue entry is not modified: an edited copy takes its place. That is why the button
    // now says "Eliminar", as the copy can be deleted outright, and why the total stays at 5070:
    // one hidden, one added.
    QVERIFY(cat->resultado().items.first().edited);
    QCOMPARE(cat->tabla()->item(0, ui::PestanaCatalogo::kColQuitar)->toolTip(), u"Eliminar"_s);
    QCOMPARE(hijo<QPushButton>(&vista, u"pestanaCatalogo"_s)->text(), u"Catálogo maestro · 5070"_s);

    // Nuevo recurso: nombre en blanco no hace nada; con nombre queda en el maestro.
    auto *nombre = hijo<QLineEdit>(&vista, u"nuevoNombre"_s);
    hijo<QPushButton>(&vista, u"guardarNuevo"_s)->click();
    QCOMPARE(hijo<QPushButton>(&vista, u"pestanaCatalogo"_s)->text(), u"Catálogo maestro · 5070"_s);
    QTest::keyClicks(nombre, u"Cinta selladora doble"_s);
    QTest::keyClicks(hijo<QLineEdit>(&vista, u"nuevoPrecio"_s), u"12,6"_s);
    hijo<QPushButton>(&vista, u"guardarNuevo"_s)->click();
    QVERIFY(nombre->text().isEmpty());
    // The search still holds the earlier name, so it is emptied before typing the new one, in
    // lower case this time.
    busqueda->clear();
    QTest::keyClicks(busqueda, u"cinta selladora doble"_s);
    QCOMPARE(cat->tabla()->rowCount(), 1);
    // 12.6 is shown without decimals, rounded to $13.
    QCOMPARE(cat->tabla()->item(0, 3)->text(), u"$13"_s);
    QCOMPARE(hijo<QPushButton>(&vista, u"pestanaCatalogo"_s)->text(), u"Catálogo maestro · 5071"_s);
}

void TstVistaRecursos::familias()
{
    ui::VistaRecursos vista(nullptr, m_proyectos.get(), m_ajustes.get());
    vista.resize(1200, 800);
    vista.show();
    auto *campo = hijo<QLineEdit>(&vista, u"crearFamiliaCampo"_s);
    auto *crear = hijo<QPushButton>(&vista, u"crearFamilia"_s);
    auto *filtro = hijo<QComboBox>(&vista, u"filtroFamilia"_s);
    // With nothing typed there is no name to create, so the button starts disabled.
    QVERIFY(!crear->isEnabled());
    QTest::keyClicks(campo, u"adhesivos"_s); // ya existe "Adhesivos": rechazada sin mensaje
    QVERIFY(crear->isEnabled());
    QTest::keyClick(campo, Qt::Key_Return);
    // The field is emptied even though the family was rejected, and the count of 165 shows that
    // nothing was added.
    QVERIFY(campo->text().isEmpty());
    QCOMPARE(filtro->itemText(0), u"Todas las familias (165)"_s);
    campo->insert(u"Domótica"_s);
    crear->click();
    QCOMPARE(filtro->itemText(0), u"Todas las familias (166)"_s);
    QCOMPARE(filtro->currentText(), u"Domótica"_s); // queda elegida en el filtro
    // The new family has no resources yet and is the chosen filter, so the table is left with the
    // message alone.
    QCOMPARE(vista.catalogo()->tabla()->item(0, 0)->text(), u"Sin coincidencias."_s);
}

void TstVistaRecursos::pestanaDelProyecto()
{
    budget::Presupuesto doc;
    // "Cemento"/"saco" and "cemento"/"Saco" differ just in capitals and must be joined into one
    // resource with two prices; "Arena" has a single price.
    doc.lineas
        = {pruebas::partidaConApu(u"a"_s, 1,
                                  {pruebas::itemApu(u"Cemento"_s, u"saco"_s, 1, 5200),
                                   pruebas::itemApu(u"Arena"_s, u"m3"_s, 1, 9000)}),
           pruebas::partidaConApu(u"b"_s, 1, {pruebas::itemApu(u"cemento"_s, u"Saco"_s, 1, 5400)})};
    const QString id = *m_proyectos->crearProyecto(doc).result();
    budget::Presupuesto vacio;
    const QString idVacio = *m_proyectos->crearProyecto(vacio).result();

    ui::VistaRecursos vista(nullptr, m_proyectos.get(), m_ajustes.get());
    // Created before the load is requested, so no signal is lost. Its count accumulates, which is
    // why the waits below expect 1, 2 and 3.
    QSignalSpy mostrado(&vista, &ui::VistaRecursos::proyectoMostrado);
    vista.resize(1200, 800);
    vista.show();
    // La carga puede terminar antes de volver aquí: se cuentan las señales, no se esperan.
    vista.proyectoCambiado(id);
    QTRY_COMPARE_WITH_TIMEOUT(mostrado.count(), 1, 5000);
    auto *pestana = hijo<QPushButton>(&vista, u"pestanaProyecto"_s);
    // The number is not the resources, which are 2, but those with differing prices: here cement,
    // at 5200 and 5400.
    QCOMPARE(pestana->text(), u"Del proyecto · 1 ⚠"_s);
    pestana->click();
    // Cambiar de pestaña vuelve a leer el proyecto.
    QTRY_COMPARE_WITH_TIMEOUT(mostrado.count(), 2, 5000);
    auto *t = vista.tablaProyecto();
    QCOMPARE(t->rowCount(), 2);
    QCOMPARE(t->item(0, 0)->text(), u"Cemento"_s);
    QCOMPARE(t->item(0, 2)->text(), u"2"_s);
    // Two prices are shown as a range from the lowest to the highest; a single one, as in the row
    // of "Arena", is shown alone.
    QCOMPARE(t->item(0, 4)->text(), u"$5.200 – $5.400"_s);
    QCOMPARE(t->item(1, 4)->text(), u"$9.000"_s);
    QVERIFY(hijo<QLabel>(&vista, u"resumenProyecto"_s)->text().contains(u">1</b>"_s));

    // The project tab is open this time, so its table has to be replaced by the message of an
    // empty project.
    vista.proyectoCambiado(idVacio);
    QTRY_COMPARE_WITH_TIMEOUT(mostrado.count(), 3, 5000);
    QCOMPARE(pestana->text(), u"Del proyecto · 0"_s);
    QVERIFY(t->item(0, 0)->text().startsWith(u"El proyecto aún no tiene APU con recursos."_s));
}

void TstVistaRecursos::gestionarFamilias()
{
    ui::VistaRecursos vista(nullptr, m_proyectos.get(), m_ajustes.get());
    vista.resize(1200, 800);
    vista.show();
    hijo<QPushButton>(&vista, u"gestionarFamilias"_s)->click();
    auto *d = vista.findChild<ui::DialogoFamilias *>();
    QVERIFY(d);
    auto *t = d->tabla();
    QCOMPARE(t->rowCount(), 165);
    // The name lives in an edit field inside the cell, not in an item. Rows are searched by name
    // each time because renaming, merging and deleting can change their positions; -1 means the
    // family is not in the table.
    auto fila = [t](const QString &familia) {
        for (int f = 0; f < t->rowCount(); ++f)
            if (auto *e = qobject_cast<QLineEdit *>(t->cellWidget(f, 0)); e && e->text() == familia)
                return f;
        return -1;
    };
    // "Sin clasificar" no se puede borrar; las demás sí.
    QVERIFY(!t->cellWidget(fila(u"Sin clasificar"_s), 3));
    QVERIFY(t->cellWidget(fila(u"Cemento"_s), 3));

    // Renombrar escribiendo el nombre y Enter; la vista lo muestra en su filtro.
    auto *campo = qobject_cast<QLineEdit *>(t->cellWidget(fila(u"Aridos"_s), 0));
    campo->setFocus();
    campo->selectAll();
    // insert() replaces the selected text, so the old name goes and the new one takes its place.
    campo->insert(u"Áridos y gravas"_s);
    QTest::keyClick(campo, Qt::Key_Return);
    // The table may be rebuilt after the key has been handled, so the new name is waited for.
    QTRY_VERIFY(fila(u"Áridos y gravas"_s) >= 0);
    QCOMPARE(fila(u"Aridos"_s), -1);
    QVERIFY(hijo<QComboBox>(&vista, u"filtroFamilia"_s)->findText(u"Áridos y gravas"_s) >= 0);

    // Fusionar "Cemento" en "Adhesivos": una familia menos y los recursos juntos.
    auto *fusion = qobject_cast<QComboBox *>(t->cellWidget(fila(u"Cemento"_s), 2));
    // Opened and closed as a user would, so that a list filled on opening already has its entries
    // when the target is looked up.
    fusion->showPopup();
    fusion->hidePopup();
    const int destino = fusion->findText(u"Adhesivos"_s);
    // Rules out both -1, not found, and the first entry, which is not a family chosen as target.
    QVERIFY(destino > 0);
    fusion->setCurrentIndex(destino);
    // QComboBox emits activated() for a choice made by the user, not for setCurrentIndex(), so the
    // signal is sent by hand.
    emit fusion->activated(destino);
    QTRY_COMPARE(t->rowCount(), 164);
    // The count includes the resources that came from "Cemento".
    QCOMPARE(t->item(fila(u"Adhesivos"_s), 1)->text(), u"46"_s);

    // Borrar pasa sus recursos a "Sin clasificar".
    qobject_cast<QPushButton *>(t->cellWidget(fila(u"Adhesivos"_s), 3))->click();
    QTRY_COMPARE(t->rowCount(), 163);
    // The 88 include the 46 that "Adhesivos" had after the merge: deleting a family moves its
    // resources and does not delete them.
    QCOMPARE(t->item(fila(u"Sin clasificar"_s), 1)->text(), u"88"_s);
    // From 165, the merge and the deletion took one family each; the filter of the view has to
    // show the same 163 as the dialog.
    QCOMPARE(hijo<QComboBox>(&vista, u"filtroFamilia"_s)->itemText(0),
             u"Todas las familias (163)"_s);
}

QTEST_MAIN(TstVistaRecursos)
#include "tst_vista_recursos.moc"
