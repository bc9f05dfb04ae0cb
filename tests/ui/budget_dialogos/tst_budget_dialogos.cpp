// Diálogos del presupuesto manejados con eventos reales: gastos generales, maestro de
// textos y sugerencias en las celdas de descripción.

#include "core/budget/gastos_generales.h"
#include "core/budget/maestro_textos.h"
#include "core/budget/totales.h"
#include "core/comun/almacen_ajustes.h"
#include "tests/comun/prueba_comun.h"
#include "tests/ui/budget_dialogos/columnas_maestro.h"
#include "ui/budget/dialogo_gastos_generales.h"
#include "ui/budget/dialogo_maestro_textos.h"
#include "ui/budget/sugerencias_titulos.h"
#include "ui/theme/tema.h"
#include "ui/widgets/campo_numero.h"
#include "ui/widgets/etiqueta_recortada.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>

#include <memory>

using namespace zarvo::budget;
using namespace zarvo::ui;
using namespace Qt::Literals::StringLiterals;

using zarvo::pruebas::borrarPendientes;
using zarvo::pruebas::hijo;

namespace {

// Looks the label up by object name and reads its text at the moment of the call, so a test calls
// it again after each action instead of keeping an earlier value.
QString textoDe(QWidget *padre, const QString &nombre)
{
    return hijo<QLabel>(padre, nombre)->text();
}

// Clicks the centre of a row. visualItemRect answers in viewport coordinates, so the event is sent
// to the viewport and not to the list itself. The row must exist and be in view, because nothing
// here scrolls to it. The rectangle is worked out on each call, since filtering or adding entries
// changes which item sits in a row.
void clicEnCatalogo(QListWidget *lista, int fila)
{
    const QRect r = lista->visualItemRect(lista->item(fila));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, r.center());
}

// Escribe en un campo como lo haría el usuario: foco, seleccionar todo y teclear.
void escribir(QLineEdit *campo, const QString &texto)
{
    campo->setFocus();
    // With everything selected, the first key replaces the old content: typing "6" over "1" leaves
    // "6", not "16". An empty text sends no key, so it would not clear the field.
    campo->selectAll();
    // keyClicks solo admite ASCII: los demás caracteres van como eventos con su texto.
    for (QChar c : texto)
        QTest::sendKeyEvent(QTest::Click, campo, Qt::Key_unknown, QString(c), {});
}

} // namespace

// Each test builds its dialog on the stack with m_almacen as settings store, finds the widgets by
// object name, drives them with mouse and key events, and then checks both what is shown and what
// resultado() or the store holds. The exact counts, such as 48 expenses or 15 titles, hold because
// init() opens a store on new temporary data before each test; entries left by an earlier test
// would shift them.
class TstBudgetDialogos : public QObject
{
    Q_OBJECT
private slots:
    void init();
    // Qt Test calls this after each test function, also when a check made it return early, so a
    // failed test does not leave its store to the next one.
    void cleanup();

    void ggEstadoInicialYCambioDeModo();
    void ggCatalogoAgregaYEditaLista();
    void ggCatalogoSinTextosCortados();
    void ggEntradaManual();
    void ggPorcentajeSeConservaEntreModos();
    void ggDetalladoConCdCero();

    void maestroAgregarYQuitar();
    void maestroCargarDelPresupuesto();
    void sugerenciasSoloEnEncabezados();

private:
    // Declared before m_almacen, whose file path comes from it. Members are destroyed in reverse
    // order, so the store goes first even without cleanup().
    std::unique_ptr<zarvo::pruebas::DatosTemporales> m_datos;
    std::unique_ptr<zarvo::comun::AlmacenAjustes> m_almacen;
};

void TstBudgetDialogos::init()
{
    // The data must exist before the store, because the next line asks it for the path.
    m_datos = std::make_unique<zarvo::pruebas::DatosTemporales>();
    m_almacen = std::make_unique<zarvo::comun::AlmacenAjustes>(m_datos->archivo(u"a.ini"_s));
}

void TstBudgetDialogos::cleanup()
{
    // Reverse order of init(): the store is released while the data its file path came from still
    // exists.
    m_almacen.reset();
    m_datos.reset();
}

void TstBudgetDialogos::ggEstadoInicialYCambioDeModo()
{
    // The example opens in percentage mode at 15 %. The expected $14.208.825 implies a direct cost
    // (CD) of about 94.725.500, the base behind the other percentages that these tests expect from
    // the example.
    DialogoGastosGenerales d(presupuestoEjemplo(), nullptr, m_almacen.get());
    d.show();
    QCOMPARE(d.titulo(), u"Maestro de gastos generales · 48"_s);
    QCOMPARE(textoDe(&d, u"totalGastos"_s), u"$14.208.825 (15,0% del CD)"_s);
    QCOMPARE(textoDe(&d, u"montoPorcentaje"_s), u"$14.208.825"_s);
    QCOMPARE(hijo<CampoNumero>(&d, u"campoPorcentaje"_s)->text(), u"15"_s);
    // isVisible() is also false while the window itself is hidden, so the dialog has to be shown
    // first for the visibility checks to mean anything.
    QVERIFY(!hijo<QListWidget>(&d, u"listaCatalogo"_s)->isVisible());

    // Detallado con la lista vacía: los gastos generales pasan a 0.
    QTest::mouseClick(hijo<QRadioButton>(&d, u"modoDetallado"_s), Qt::LeftButton);
    QVERIFY(hijo<QListWidget>(&d, u"listaCatalogo"_s)->isVisible());
    QVERIFY(hijo<QLabel>(&d, u"proyectoVacio"_s)->isVisible());
    QCOMPARE(textoDe(&d, u"totalGastos"_s), u"$0 (0,0% del CD)"_s);
    // The counter is that of the catalogue, not of the project: it stays at 48 while the project
    // list is empty.
    QCOMPARE(textoDe(&d, u"cuentaCatalogo"_s), u"48"_s);

    const AjusteGastosGenerales r = d.resultado();
    QCOMPARE(r.ggModo, GgModo::Detallado);
    // The percentage survives the change of mode, although it no longer counts in the total.
    QCOMPARE(r.ggPct, 15.0);
    QVERIFY(r.ggItems.isEmpty());
    // Runs the result through the core calculation too, so the $0 on screen and the amount the
    // budget would get cannot drift apart.
    QCOMPARE(calcularTotales(aplicarGastosGenerales(presupuestoEjemplo(), r)).gg, 0.0);
}

void TstBudgetDialogos::ggCatalogoAgregaYEditaLista()
{
    Presupuesto doc = presupuestoEjemplo();
    // Starting in detailed mode makes the catalogue usable without clicking the mode button first.
    doc.ggModo = GgModo::Detallado;
    DialogoGastosGenerales d(doc, nullptr, m_almacen.get());
    d.show();
    auto *lista = hijo<QListWidget>(&d, u"listaCatalogo"_s);

    escribir(hijo<QLineEdit>(&d, u"buscarCatalogo"_s), u"poliza"_s);
    // The counter follows the filter: it gives the 11 matches, not the size of the catalogue.
    QCOMPARE(textoDe(&d, u"cuentaCatalogo"_s), u"11"_s);
    QCOMPARE(lista->count(), 11);

    escribir(hijo<QLineEdit>(&d, u"buscarCatalogo"_s), u"jefe de obras"_s);
    // A single match makes row 0 a known entry for the clicks below, whatever the order of the
    // catalogue. escribir() replaced the previous search, so the two filters do not add up.
    QCOMPARE(lista->count(), 1);
    QCOMPARE(lista->item(0)->toolTip(), u"Agregar al proyecto"_s);
    clicEnCatalogo(lista, 0);
    // A second click on the same entry adds a second line; it does not raise the quantity of the
    // first.
    clicEnCatalogo(lista, 0);

    auto *tabla = hijo<QTableWidget>(&d, u"tablaProyecto"_s);
    QVERIFY(tabla->isVisible());
    QCOMPARE(tabla->rowCount(), 2);
    // Two lines of 850.000 with quantity 1 give 1.700.000, and 1.700.000 / 94.725.500 is 1,79 %,
    // shown as 1,8 %.
    QCOMPARE(textoDe(&d, u"totalGastos"_s), u"$1.700.000 (1,8% del CD)"_s);

    // The cells hold widgets, reached by column: 0 is the name, 2 the quantity, 4 the line amount
    // and 5 the bin. Moving a column breaks these lookups, and the cast then gives null.
    auto *cantidad = qobject_cast<CampoNumero *>(tabla->cellWidget(1, 2));
    QVERIFY(cantidad);
    escribir(cantidad, u"6"_s);
    // 6 × 850.000 = 5.100.000 in this line; the untouched line adds 850.000, hence the total of
    // 5.950.000 below. Both labels change while typing, with no Enter needed.
    QCOMPARE(qobject_cast<QLabel *>(tabla->cellWidget(1, 4))->text(), u"$5.100.000"_s);
    QCOMPARE(textoDe(&d, u"totalGastos"_s), u"$5.950.000 (6,3% del CD)"_s);

    escribir(qobject_cast<QLineEdit *>(tabla->cellWidget(0, 0)), u"Jefe de terreno"_s);
    AjusteGastosGenerales r = d.resultado();
    QCOMPARE(r.ggItems.size(), 2);
    // Both lines come from the same catalogue entry, so they need ids of their own to be told
    // apart.
    QVERIFY(r.ggItems.at(0).id != r.ggItems.at(1).id);
    QCOMPARE(r.ggItems.at(0).nombre, u"Jefe de terreno"_s);
    QCOMPARE(r.ggItems.at(1).cantidad, 6.0);
    // The family is not shown by any check above, but it must travel with the item from the
    // catalogue to the result.
    QCOMPARE(r.ggItems.at(1).familia, u"Directivos de obra"_s);

    // La papelera quita el ítem al momento; el catálogo no cambia.
    QTest::mouseClick(qobject_cast<QToolButton *>(tabla->cellWidget(0, 5)), Qt::LeftButton);
    borrarPendientes();
    QCOMPARE(tabla->rowCount(), 1);
    r = d.resultado();
    QCOMPARE(r.ggItems.size(), 1);
    // The quantity of 6 identifies the survivor: the bin in row 0 removed the renamed line and not
    // the other one.
    QCOMPARE(r.ggItems.at(0).cantidad, 6.0);
    QCOMPARE(textoDe(&d, u"totalGastos"_s), u"$5.100.000 (5,4% del CD)"_s);
    // Neither renaming nor deleting a project line reaches the stored catalogue.
    QCOMPARE(tamanoCatalogoGastos(m_almacen.get()), 48);
}

// Con la hoja de estilo del programa, cada fila del catálogo muestra entero el tipo (bajo el
// nombre, tras la familia) y el precio; un nombre o una familia largos se recortan con "…" y
// su ayuda los dice enteros.
void TstBudgetDialogos::ggCatalogoSinTextosCortados()
{
    // Sets the style sheet of the whole application, because fonts and margins from it decide how
    // much room each label needs. It comes before the dialog is built.
    aplicarTema(u"light"_s, m_almacen.get());
    // Las demás pruebas corren sin hoja de estilo.
    const auto sinHoja = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    // The name and family are long on purpose, to force trimming, and the eight-digit price takes
    // up width that the name would otherwise have. It is stored before the dialog exists so that
    // the catalogue already includes it.
    GastoGeneral largo;
    largo.nombre
        = u"Arriendo de contenedor oficina con baño químico y mantención semanal incluida"_s;
    largo.familia = u"Instalaciones de faena provisorias"_s;
    largo.unidad = u"mes"_s;
    largo.precio = 12345678;
    agregarGastoUsuario(largo, m_almacen.get());
    Presupuesto doc = presupuestoEjemplo();
    doc.ggModo = GgModo::Detallado;
    DialogoGastosGenerales d(doc, nullptr, m_almacen.get());
    // The size is fixed because the widths below depend on it; in a much wider window the long
    // name might fit and recortada() would be false.
    d.resize(900, 620);
    d.show();
    // The geometry is final once the window is exposed; earlier, the sizes of the labels may not
    // be laid out yet.
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    auto *lista = hijo<QListWidget>(&d, u"listaCatalogo"_s);
    // Guarantees that the ten rows visited by the loop exist.
    QVERIFY(lista->count() > 10);
    for (int i = 0; i < 10; ++i) {
        QWidget *fila = lista->itemWidget(lista->item(i));
        const QRect dentro(QPoint(0, 0), fila->size());
        // El tipo y el precio se ven enteros; la familia cede con "…" si hace falta.
        for (const QString &nombre : {u"tipoCatalogo"_s, u"precioCatalogo"_s}) {
            auto *l = fila->findChild<QLabel *>(nombre);
            QVERIFY(l);
            // Two conditions: the label is at least as large as its text asks for, and its
            // rectangle, moved into row coordinates with mapTo, lies inside the row. Size alone is
            // not enough, since a full-sized label pushed past the right edge would still be cut.
            QVERIFY2(l->width() >= l->sizeHint().width() && l->height() >= l->sizeHint().height()
                         && dentro.contains(QRect(l->mapTo(fila, QPoint()), l->size())),
                     qPrintable(u"fila %1: «%2» en %3×%4"_s.arg(i)
                                    .arg(l->text())
                                    .arg(l->width())
                                    .arg(l->height())));
        }
        auto *familia = fila->findChild<EtiquetaRecortada *>(u"familiaCatalogo"_s);
        // The tooltip is required just when the text is trimmed; a family that fits may have any
        // tooltip or none.
        QVERIFY(!familia->recortada() || familia->toolTip() == familia->texto());
    }
    // The user's own entry is listed first, so row 0 is the long one stored above.
    QWidget *primera = lista->itemWidget(lista->item(0));
    auto *nombre = primera->findChild<EtiquetaRecortada *>(u"nombreCatalogo"_s);
    QCOMPARE(nombre->texto(), largo.nombre);
    QVERIFY(nombre->recortada());
    // text() is what is painted, with the "…", while texto() keeps the whole name; compare with
    // the check of texto() above.
    QVERIFY(nombre->text().endsWith(u'…'));
    QCOMPARE(nombre->toolTip(), largo.nombre);
    QVERIFY(primera->findChild<QLabel *>(u"marcaNuevo"_s)->isVisible());
    // Saves a picture just when the variable names a folder; without it the test writes no image.
    if (const QString carpeta = qEnvironmentVariable("ZARVO_CAPTURAS"); !carpeta.isEmpty())
        d.grab().save(carpeta + u"/catalogo_gastos.png"_s);
    // Un clic sobre el nombre recortado sigue agregando la entrada al proyecto.
    QTest::mouseClick(nombre, Qt::LeftButton);
    // The click landed on the label inside the row, not on the list viewport as in
    // clicEnCatalogo(), and must still reach the list. The name added is the whole one, not the
    // trimmed text.
    QCOMPARE(d.resultado().ggItems.size(), 1);
    QCOMPARE(d.resultado().ggItems.at(0).nombre, largo.nombre);
}

void TstBudgetDialogos::ggEntradaManual()
{
    Presupuesto doc = presupuestoEjemplo();
    doc.ggModo = GgModo::Detallado;
    DialogoGastosGenerales d(doc, nullptr, m_almacen.get());
    d.show();
    auto *nombre = hijo<QLineEdit>(&d, u"nombreManual"_s);
    auto *unidad = hijo<QLineEdit>(&d, u"unidadManual"_s);
    auto *precio = hijo<CampoNumero>(&d, u"precioManual"_s);
    auto *agregar = hijo<QToolButton>(&d, u"agregarManual"_s);

    // Sin nombre no se agrega nada.
    escribir(nombre, u"   "_s);
    // A valid price shows that the blank name alone is what stops the entry. It is still replaced
    // later, because escribir() selects the old content first.
    escribir(precio, u"100"_s);
    QTest::mouseClick(agregar, Qt::LeftButton);
    QVERIFY(d.resultado().ggItems.isEmpty());
    // A rejected entry must leave no trace in the project or in the user's catalogue.
    QVERIFY(leerGastosUsuario(m_almacen.get()).isEmpty());

    // The outer spaces here and in the unit check that both are trimmed before they are stored.
    escribir(nombre, u" Grúa horquilla "_s);
    escribir(unidad, u" dia"_s);
    // The comma is the decimal separator: this is 1234.5.
    escribir(precio, u"1234,5"_s);
    QTest::mouseClick(agregar, Qt::LeftButton);

    const AjusteGastosGenerales r = d.resultado();
    QCOMPARE(r.ggItems.size(), 1);
    const GastoGeneral &item = r.ggItems.first();
    QCOMPARE(item.nombre, u"Grúa horquilla"_s);
    QCOMPARE(item.unidad, u"dia"_s);
    QCOMPARE(item.precio, 1234.5); // el proyecto conserva el precio escrito
    QCOMPARE(item.cantidad, 1.0);
    QCOMPARE(item.tipo, u"DIRECTO"_s);
    QCOMPARE(item.familia, u"Varios"_s);
    // The project copy carries no user mark, even though the entry was typed by the user.
    QVERIFY(!item.user.has_value());

    const QList<GastoGeneral> usuario = leerGastosUsuario(m_almacen.get());
    QCOMPARE(usuario.size(), 1);
    QCOMPARE(usuario.first().precio, 1235.0); // el catálogo lo guarda redondeado
    // One click makes two records, one in the project and one in the catalogue. Their ids differ,
    // so an edit to one cannot be mistaken for the other.
    QVERIFY(usuario.first().id != item.id);

    // The three fields are emptied after a successful entry, ready for the next one.
    QVERIFY(nombre->text().isEmpty());
    QVERIFY(unidad->text().isEmpty());
    QVERIFY(precio->text().isEmpty());
    QCOMPARE(d.titulo(), u"Maestro de gastos generales · 49"_s);
    QCOMPARE(textoDe(&d, u"cuentaCatalogo"_s), u"49"_s);
    auto *lista = hijo<QListWidget>(&d, u"listaCatalogo"_s);
    QWidget *primeraFila = lista->itemWidget(lista->item(0));
    const QString nombreFila
        = primeraFila->findChild<EtiquetaRecortada *>(u"nombreCatalogo"_s)->texto();
    QVERIFY2(nombreFila.contains(u"Grúa horquilla"_s), qPrintable(nombreFila));
    QVERIFY(primeraFila->findChild<QLabel *>(u"marcaNuevo"_s));
}

void TstBudgetDialogos::ggPorcentajeSeConservaEntreModos()
{
    Presupuesto doc = presupuestoEjemplo();
    doc.ggModo = GgModo::Detallado;
    doc.ggPct = 12;
    GastoGeneral g = gastoParaProyecto(catalogoGastosGenerales().at(20));
    // The entry costs 850.000, so a quantity of 2 gives the $1.700.000 expected below. The test
    // depends on the position of this entry in the built-in catalogue.
    g.cantidad = 2;
    doc.ggItems = {g};
    DialogoGastosGenerales d(doc, nullptr, m_almacen.get());
    d.show();
    QVERIFY(hijo<QRadioButton>(&d, u"modoDetallado"_s)->isChecked());
    QCOMPARE(textoDe(&d, u"totalGastos"_s), u"$1.700.000 (1,8% del CD)"_s);

    QTest::mouseClick(hijo<QRadioButton>(&d, u"modoPorcentaje"_s), Qt::LeftButton);
    // The percentage stored in the budget comes back, although the dialog opened in detailed mode.
    QCOMPARE(hijo<CampoNumero>(&d, u"campoPorcentaje"_s)->text(), u"12"_s);
    escribir(hijo<CampoNumero>(&d, u"campoPorcentaje"_s), u"12,5"_s);
    // 12,5 % of 94.725.500 is 11.840.687,5, rounded to 11.840.688 for display.
    QCOMPARE(textoDe(&d, u"totalGastos"_s), u"$11.840.688 (12,5% del CD)"_s);

    AjusteGastosGenerales r = d.resultado();
    QCOMPARE(r.ggModo, GgModo::Porcentaje);
    QCOMPARE(r.ggPct, 12.5);
    QCOMPARE(r.ggItems, doc.ggItems); // la lista viaja también en modo porcentaje

    // Un porcentaje ilegible cuenta como 0.
    escribir(hijo<CampoNumero>(&d, u"campoPorcentaje"_s), u"-"_s);
    QCOMPARE(d.resultado().ggPct, 0.0);
    QCOMPARE(textoDe(&d, u"totalGastos"_s), u"$0 (0,0% del CD)"_s);
}

void TstBudgetDialogos::ggDetalladoConCdCero()
{
    Presupuesto doc;
    doc.ggModo = GgModo::Detallado;
    doc.ggItems = {gastoParaProyecto(catalogoGastosGenerales().at(0))};
    DialogoGastosGenerales d(doc, nullptr, m_almacen.get());
    // An empty budget has a direct cost of 0, so the share cannot be found by dividing; it must
    // read 0,0 % while the amount still shows. The label is filled on construction, so the dialog
    // need not be shown.
    QCOMPARE(textoDe(&d, u"totalGastos"_s), u"$120.000 (0,0% del CD)"_s);
}

void TstBudgetDialogos::maestroAgregarYQuitar()
{
    DialogoMaestroTextos d({}, nullptr, m_almacen.get());
    d.show();
    // Counts the change signals from here on; the later checks of 0, 1 and 2 are running totals.
    QSignalSpy cambios(&d, &DialogoMaestroTextos::textosCambiados);
    QStringList titulos = textosColumna(&d, u"titulo"_s);
    QCOMPARE(titulos.size(), 15);
    QCOMPARE(titulos.first(), u"Albañilería"_s);

    auto *nuevoTitulo = hijo<QLineEdit>(&d, u"agregar_titulo"_s);
    auto *nuevoSubtitulo = hijo<QLineEdit>(&d, u"agregar_subtitulo"_s);
    QCOMPARE(nuevoTitulo->placeholderText(), u"Agregar título + Enter"_s);
    QCOMPARE(nuevoSubtitulo->placeholderText(), u"Agregar subtítulo + Enter"_s);

    // Repetido sin distinguir mayúsculas: se rechaza y el campo conserva el texto.
    escribir(nuevoTitulo, u"obras preliminares"_s);
    QTest::keyClick(nuevoTitulo, Qt::Key_Return);
    QCOMPARE(nuevoTitulo->text(), u"obras preliminares"_s);
    // A rejected text must not announce a change either.
    QCOMPARE(cambios.size(), 0);
    QVERIFY(d.isVisible());

    // Como subtítulo sí entra.
    escribir(nuevoSubtitulo, u"obras preliminares"_s);
    QTest::keyClick(nuevoSubtitulo, Qt::Key_Return);
    QVERIFY(nuevoSubtitulo->text().isEmpty());
    QCOMPARE(cambios.size(), 1);
    QVERIFY(textosColumna(&d, u"subtitulo"_s).contains(u"obras preliminares"_s));

    // La papelera de la primera fila quita "Albañilería".
    borrarPendientes();
    auto *area = hijo<QScrollArea>(&d, u"lista_titulo"_s);
    // Takes the first button found in the column, which belongs to "Albañilería", the first title
    // checked above.
    QToolButton *quitar = area->widget()->findChildren<QToolButton *>().first();
    QCOMPARE(quitar->toolTip(), u"Quitar"_s);
    QTest::mouseClick(quitar, Qt::LeftButton);
    QCOMPARE(cambios.size(), 2);
    titulos = textosColumna(&d, u"titulo"_s);
    QCOMPARE(titulos.size(), 14);
    QVERIFY(!titulos.contains(u"Albañilería"_s));
    // Checks the store as well as the column, so that a removal made just on screen would fail.
    QVERIFY(!textosDeTipo(TipoLinea::Titulo, m_almacen.get()).contains(u"Albañilería"_s));

    // Sin textos la columna muestra "Vacío.".
    for (const TextoMaestro &t : leerTextosMaestros(m_almacen.get()))
        if (t.tipo == TipoLinea::Titulo)
            quitarTextoMaestro(t.id, m_almacen.get());
    escribir(nuevoTitulo, u"   "_s);
    QTest::keyClick(nuevoTitulo, Qt::Key_Return); // rechazado: no refresca
    // The titles were deleted straight from the store, so the dialog does not know yet: it still
    // shows the 14 rows it had, and the blank entry does not make it read again.
    QCOMPARE(textosColumna(&d, u"titulo"_s).size(), 14);
    escribir(nuevoSubtitulo, u"Radier"_s);
    QTest::keyClick(nuevoSubtitulo, Qt::Key_Return);
    // Adding a subtitle refreshes the title column too. textosColumna() collects every label, so
    // the placeholder is returned as the single entry.
    QCOMPARE(textosColumna(&d, u"titulo"_s), QStringList{u"Vacío."_s});
}

void TstBudgetDialogos::maestroCargarDelPresupuesto()
{
    DialogoMaestroTextos d(presupuestoEjemplo().lineas, nullptr, m_almacen.get());
    d.show();
    QSignalSpy avisos(&d, &DialogoMaestroTextos::aviso);
    QSignalSpy cambios(&d, &DialogoMaestroTextos::textosCambiados);
    auto *cargar = hijo<QPushButton>(&d, u"cargarPresupuesto"_s);
    QCOMPARE(cargar->text(), u" Cargar los de este presupuesto"_s);

    QTest::mouseClick(cargar, Qt::LeftButton);
    QCOMPARE(avisos.size(), 1);
    // The count covers what was really added: texts already in the master are skipped, and just
    // "Elevación" is new.
    QCOMPARE(avisos.at(0).at(0).toString(), u"1 texto(s) agregados al maestro ✓"_s);
    QCOMPARE(cambios.size(), 1);
    QVERIFY(textosColumna(&d, u"subtitulo"_s).contains(u"Elevación"_s));

    QTest::mouseClick(cargar, Qt::LeftButton);
    QCOMPARE(avisos.at(1).at(0).toString(), u"Sin textos nuevos que agregar"_s);
    // The second click gives a notice but no change signal, because nothing was stored.
    QCOMPARE(cambios.size(), 1);
}

void TstBudgetDialogos::sugerenciasSoloEnEncabezados()
{
    SugerenciasTitulos sugerencias(nullptr, m_almacen.get());
    QWidget ventana;
    // Declared after their parent, so they are destroyed before it; in the other order the window
    // would try to delete objects that live on the stack.
    QLineEdit titulo(&ventana), subtitulo(&ventana), partida(&ventana);
    sugerencias.instalarEn(&titulo, TipoLinea::Titulo);
    sugerencias.instalarEn(&subtitulo, TipoLinea::Subtitulo);
    sugerencias.instalarEn(&partida, TipoLinea::Partida);
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));

    // Budget items get no completer, and typing in that field must simply work as in a plain one.
    QVERIFY(partida.completer() == nullptr);
    QTest::keyClicks(&partida, u"obras"_s);

    // Walks the completions for the current prefix by moving the completer's row. The field must
    // have a completer, since the pointer is used unchecked.
    auto sugeridas = [](QLineEdit &campo) {
        QStringList r;
        QCompleter *c = campo.completer();
        for (int i = 0; i < c->completionCount(); ++i) {
            c->setCurrentRow(i);
            r.append(c->currentCompletion());
        }
        return r;
    };

    titulo.setFocus();
    QTest::keyClicks(&titulo, u"obras"_s);
    QVERIFY(titulo.completer()->popup()->isVisible());
    QCOMPARE(sugeridas(titulo),
             QStringList({u"Obras de hormigón"_s, u"Obras exteriores"_s, u"Obras preliminares"_s}));
    // Closes this list before the next field takes the focus, so the two popups are not open at
    // once.
    titulo.completer()->popup()->hide();

    subtitulo.setFocus();
    QTest::keyClicks(&subtitulo, u"MU"_s);
    // Capital letters also match: "MU" finds "Muros".
    QCOMPARE(sugeridas(subtitulo), QStringList{u"Muros"_s});

    // Elegir una sugerencia llena el campo.
    QAbstractItemView *popup = subtitulo.completer()->popup();
    QVERIFY(popup->isVisible());
    popup->setCurrentIndex(popup->model()->index(0, 0));
    // The key goes to the popup, which has the selection; the completer then writes the text into
    // the field.
    QTest::keyClick(popup, Qt::Key_Return);
    QCOMPARE(subtitulo.text(), u"Muros"_s);

    // Una línea que pasa a partida pierde las sugerencias; recargar trae los textos nuevos,
    // también a los completadores creados aparte para los editores de celda.
    sugerencias.instalarEn(&titulo, TipoLinea::Partida);
    QVERIFY(titulo.completer() == nullptr);
    QVERIFY(!sugerencias.crearCompletador(TipoLinea::Partida, &ventana));
    QCompleter *propio = sugerencias.crearCompletador(TipoLinea::Subtitulo, &ventana);
    // The parent passed in owns the completer, so the test does not delete it.
    QCOMPARE(propio->parent(), &ventana);
    QCOMPARE(propio->model()->rowCount(), 15);
    QVERIFY(agregarTextoMaestro(TipoLinea::Subtitulo, u"Muros de contención"_s, m_almacen.get()));
    sugerencias.recargar();
    // The completer made before the reload grows from 15 to 16 rows, so cell editors that are
    // already open need not create another one.
    QCOMPARE(propio->model()->rowCount(), 16);
    subtitulo.clear();
    QTest::keyClicks(&subtitulo, u"muros"_s);
    QCOMPARE(sugeridas(subtitulo), QStringList({u"Muros"_s, u"Muros de contención"_s}));
}

QTEST_MAIN(TstBudgetDialogos)
#include "tst_budget_dialogos.moc"
