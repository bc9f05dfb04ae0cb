// Vista EETT manejada como usuario, sobre un almacén SQLite real: búsqueda sin acentos,
// grabar desde el diálogo, un registro en blanco que no cuenta y un guardado fallido que deja
// el diálogo abierto sin mostrar como especificado lo que no se guardó.

#include "core/store/almacen_proyectos.h"
#include "tests/comun/obra_cubicada.h"
#include "tests/comun/prueba_comun.h"
#include "tests/comun/prueba_ui.h"
#include "tests/core/store/sqlite_directo.h"
#include "ui/frame/soporte_documento.h"
#include "ui/quantities/dialogo_eett.h"
#include "ui/quantities/vista_eett.h"
#include "ui/widgets/dialogo_modal.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace zarvo;
using pruebas::hijo;

namespace {

// Operates the technical specifications view with mouse and keyboard over a real SQLite store,
// then compares the table, the dialog and the saved document. Each test gets its own store and
// window from init(), and abrir() creates a project and waits until the view has loaded it. From
// there a test finds a row by its description, clicks it to reach the dialog and saves or cancels.
// Success is read from the notices collected in m_avisos, and guardado() reloads the project to
// confirm what was written. This role, read from column 3, tells whether a row counts as
// specified.
constexpr int kRolTieneEett = Qt::UserRole + 1;

// Makes SQLite abort any UPDATE on proyectos with this message, so saving an existing project
// fails while reading it still works. The test expects the same message in the dialog.
const QString kBloquear = u"CREATE TRIGGER bloqueo BEFORE UPDATE ON proyectos "
                          "BEGIN SELECT RAISE(ABORT, 'base bloqueada'); END"_s;

} // namespace

class TstVistaEett : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // A new data folder and store per test, so one test's edits cannot alter the counts
        // another expects.
        m_datos = std::make_unique<pruebas::DatosTemporales>();
        m_proyectos = std::make_unique<store::AlmacenProyectos>(m_datos->ruta());
        m_ventana = std::make_unique<QWidget>();
        m_ventana->resize(1300, 820);
        // The window is the parent and therefore owns the view; m_vista is a plain pointer that
        // must not be deleted separately.
        m_vista = new ui::VistaEett(m_ventana.get(), m_proyectos.get());
        m_vista->resize(1300, 820);
        m_ventana->show();
        connect(m_vista, &ui::VistaEett::avisoMostrado, this,
                [this](const QString &t) { m_avisos.append(t); });
        // Qt Test runs all the test functions on the same object, so notices from the previous
        // test would otherwise remain in the list.
        m_avisos.clear();
    }
    void cleanup()
    {
        // The order matters: the window takes the view with it while the store it points to is
        // still alive, and the store closes before its folder is removed.
        m_ventana.reset();
        m_proyectos.reset();
        m_datos.reset();
    }
    void listaYBusquedaSinAcentos_data();
    void listaYBusquedaSinAcentos();
    void grabarDesdeElDialogo();
    void registroEnBlancoSigueSinEett();
    void guardadoFallidoDejaElDialogoAbierto();

private:
    void abrir(const budget::Presupuesto &doc)
    {
        m_id = *m_proyectos->crearProyecto(doc).result();
        m_vista->proyectoCambiado(m_id);
        QTRY_COMPARE(m_vista->soporte()->estado(), ui::SoporteDocumento::Estado::Cargado);
    }
    budget::Presupuesto guardado()
    {
        // Pending writes must finish before loading, or the test could read the previous version.
        // The document comes from the store, so it shows what was saved and not what the view
        // holds in memory.
        m_proyectos->esperarPendientes();
        return **m_proyectos->cargarProyecto(m_id).result();
    }
    QString texto(int f, int c) { return m_vista->tabla()->model()->index(f, c).data().toString(); }
    // Fila de la partida con esa descripción, o -1.
    int fila(const QString &desc)
    {
        for (int f = 0; f < m_vista->tabla()->model()->rowCount(); ++f)
            if (texto(f, 1) == desc)
                return f;
        return -1;
    }
    bool especificada(int f)
    {
        return m_vista->tabla()->model()->index(f, 3).data(kRolTieneEett).toBool();
    }
    // Opens the dialog as a user would, by clicking the description cell. Returns nullptr when no
    // modal appears or when its body is not a DialogoEett.
    ui::DialogoEett *abrirDialogo(const QString &desc)
    {
        const int f = fila(desc);
        const QRect r = m_vista->tabla()->visualRect(m_vista->tabla()->model()->index(f, 1));
        // Item views receive mouse events on their viewport, and visualRect() uses that widget's
        // coordinates, so the click is sent there and not to the table.
        QTest::mouseClick(m_vista->tabla()->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        auto *modal = ui::DialogoModal::abiertoEn(m_vista);
        return modal ? qobject_cast<ui::DialogoEett *>(modal->cuerpo()) : nullptr;
    }

    std::unique_ptr<pruebas::DatosTemporales> m_datos;
    std::unique_ptr<store::AlmacenProyectos> m_proyectos;
    std::unique_ptr<QWidget> m_ventana;
    ui::VistaEett *m_vista = nullptr;
    QString m_id;
    QStringList m_avisos;
};

void TstVistaEett::listaYBusquedaSinAcentos_data()
{
    QTest::addColumn<QString>("busqueda");
    QTest::addColumn<QStringList>("filas");
    QTest::newRow("todas") << QString()
                           << QStringList{u"Hormigón G25 en fundaciones"_s,
                                          u"Enfierradura A630-420H"_s, u"Muro de albañilería"_s,
                                          u"Pintura látex interior"_s};
    QTest::newRow("sin acento") << u"hormigon"_s << QStringList{u"Hormigón G25 en fundaciones"_s};
    QTest::newRow("mayúsculas y espacios")
        << u"  ALBAÑILERIA "_s << QStringList{u"Muro de albañilería"_s};
    QTest::newRow("nada") << u"zinc"_s << QStringList{u"Sin coincidencias."_s};
}

void TstVistaEett::listaYBusquedaSinAcentos()
{
    QFETCH(QString, busqueda);
    QFETCH(QStringList, filas);
    abrir(pruebas::obraCubicada());
    // The surrounding tags pin the whole number, so 11 or 21 would not pass as 1. It is checked
    // before typing, when no filter applies.
    QVERIFY(hijo<QLabel>(m_vista, u"resumenEett"_s)
                ->text()
                .contains(u">1</b> de 4 partidas con EETT"_s));
    QTest::keyClicks(m_vista->busqueda(), busqueda);
    QStringList vistas;
    auto *vacia = hijo<QLabel>(m_vista, u"eettVacia"_s);
    // With no matches the message takes the place of the rows, so a single comparison covers both
    // the filled and the empty list.
    if (vacia->isVisible())
        vistas.append(vacia->text());
    else
        for (int f = 0; f < m_vista->tabla()->model()->rowCount(); ++f)
            vistas.append(texto(f, 1));
    QCOMPARE(vistas, filas);
    if (busqueda.isEmpty()) {
        QCOMPARE(texto(0, 0), u"1.1"_s);
        QVERIFY(especificada(fila(u"Pintura látex interior"_s)));
        QVERIFY(!especificada(fila(u"Muro de albañilería"_s)));
    }
}

void TstVistaEett::grabarDesdeElDialogo()
{
    abrir(pruebas::obraCubicada());
    auto *d = abrirDialogo(u"Muro de albañilería"_s);
    QVERIFY(d);
    QCOMPARE(hijo<QLabel>(d, u"partidaEett"_s)->text(), u"1.3  Muro de albañilería"_s);
    auto *materiales = d->campo(quantities::CampoEett::Materiales);
    QCOMPARE(materiales->placeholderText(), u"Materiales, marcas/calidades y especificaciones."_s);
    materiales->setFocus();
    QTest::keyClicks(materiales, u"Ladrillo fiscal"_s);
    // Plain Return must stay a line break inside the field; it is the Ctrl combination below that
    // saves, which gives the two lines expected in the document.
    QTest::keyClick(materiales, Qt::Key_Return);
    QTest::keyClicks(materiales, u"Mortero 1:4"_s);
    QTest::keyClick(materiales, Qt::Key_Return, Qt::ControlModifier); // Ctrl+Enter graba
    // Saving ends later, hence the retry. Comparing the entire list also proves there was exactly
    // one notice.
    QTRY_COMPARE(m_avisos, QStringList{u"EETT guardadas ✓"_s});
    pruebas::borrarPendientes();
    QVERIFY(!ui::DialogoModal::abiertoEn(m_vista));
    QVERIFY(especificada(fila(u"Muro de albañilería"_s)));
    QVERIFY(hijo<QLabel>(m_vista, u"resumenEett"_s)->text().contains(u">2</b> de 4"_s));
    const budget::Presupuesto doc = guardado();
    // The wall is the third row of the table but index 3 in lineas, because the document has a
    // line ahead of the items that the table does not list.
    QCOMPARE(doc.lineas.at(3).eett->value("materiales"_L1).toString(),
             u"Ladrillo fiscal\nMortero 1:4"_s);
    // Escape descarta lo escrito.
    d = abrirDialogo(u"Muro de albañilería"_s);
    QCOMPARE(d->campo(quantities::CampoEett::Materiales)->toPlainText(),
             u"Ladrillo fiscal\nMortero 1:4"_s);
    d->campo(quantities::CampoEett::Calidad)->setPlainText(u"Plomo y nivel"_s);
    QTest::keyClick(d->campo(quantities::CampoEett::Calidad), Qt::Key_Escape);
    pruebas::borrarPendientes();
    // Checks the reloaded document, so text discarded with Escape is known not to have reached the
    // store.
    QVERIFY(!guardado().lineas.at(3).eett->value("calidad"_L1).toString().contains(u"Plomo"_s));
}

void TstVistaEett::registroEnBlancoSigueSinEett()
{
    abrir(pruebas::obraCubicada());
    auto *d = abrirDialogo(u"Enfierradura A630-420H"_s);
    // Spaces and a line break only: enough to create a record, not enough to count as specified.
    // The two checks after saving hold these facts apart.
    d->campo(quantities::CampoEett::Descripcion)->setPlainText(u"   \n  "_s);
    QTest::mouseClick(ui::DialogoModal::abiertoEn(m_vista)->botonAceptar(), Qt::LeftButton);
    QTRY_COMPARE(m_avisos, QStringList{u"EETT guardadas ✓"_s});
    QVERIFY(!especificada(fila(u"Enfierradura A630-420H"_s)));
    // El registro queda guardado, con sus textos en blanco.
    const auto eett = guardado().lineas.at(2).eett;
    QVERIFY(eett);
    QCOMPARE(eett->value("descripcion"_L1).toString(), u"   \n  "_s);
}

void TstVistaEett::guardadoFallidoDejaElDialogoAbierto()
{
    abrir(pruebas::obraCubicada());
    SqliteDirecto sql(m_proyectos->rutaArchivo());
    // Installed after abrir(), once the project is created and loaded, so that the save from the
    // dialog is what fails.
    QVERIFY(sql.ejecutar(kBloquear));
    auto *d = abrirDialogo(u"Enfierradura A630-420H"_s);
    d->campo(quantities::CampoEett::Ejecucion)->setPlainText(u"Amarras cada 20 cm"_s);
    auto *modal = ui::DialogoModal::abiertoEn(m_vista);
    QTest::mouseClick(modal->botonAceptar(), Qt::LeftButton);
    auto *error = hijo<QLabel>(d, u"errorEett"_s);
    QTRY_VERIFY(error->isVisible());
    QVERIFY(error->text().contains(u"base bloqueada"_s));
    // It must be the very same modal, not a new one, since the text the user typed lives in it.
    QCOMPARE(ui::DialogoModal::abiertoEn(m_vista), modal);
    QVERIFY(m_avisos.isEmpty());
    // The row must not be marked ahead of a successful write, or the table would show as specified
    // something that was lost.
    QVERIFY(!especificada(fila(u"Enfierradura A630-420H"_s)));
    // Con la base libre, grabar de nuevo lo escrito funciona.
    QVERIFY(sql.ejecutar(u"DROP TRIGGER bloqueo"_s));
    // Nothing is typed again: the second attempt must use the text kept in the open dialog, and
    // the final check finds it in the store.
    QTest::mouseClick(modal->botonAceptar(), Qt::LeftButton);
    QTRY_COMPARE(m_avisos, QStringList{u"EETT guardadas ✓"_s});
    QVERIFY(especificada(fila(u"Enfierradura A630-420H"_s)));
    QCOMPARE(guardado().lineas.at(2).eett->value("ejecucion"_L1).toString(),
             u"Amarras cada 20 cm"_s);
}

QTEST_MAIN(TstVistaEett)
#include "tst_vista_eett.moc"
