// Vista Proyectos sobre un almacén real: lista del más reciente al más antiguo, abrir con un
// clic, nuevo, duplicar, eliminar con confirmación, estado vacío y lista ilegible.

#include "core/budget/presupuesto.h"
#include "core/budget/totales.h"
#include "core/comun/formato.h"
#include "core/store/almacen_proyectos.h"
#include "tests/comun/prueba_comun.h"
#include "tests/comun/prueba_ui.h"
#include "tests/core/store/sqlite_directo.h"
#include "ui/proyectos/vista_proyectos.h"
#include "ui/widgets/dialogo_modal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace zarvo;
using namespace Qt::Literals::StringLiterals;

// Exercises the project list against a real store in a temporary folder. init() and cleanup()
// surround every test case, data rows included, so no projects carry over. A test usually seeds
// the database with crear(), then calls mostrar(), which opens the view and waits for the list;
// from there it clicks and reads the table. Loading may finish later than the action that starts
// it, so a spy on listaCargada is set up before the action and the table is read once it fires.
class TstVistaProyectos : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void vaciaDiceSinProyectos();
    void listaYAbrir();
    void nuevoPideAlMarco();
    void duplicar();
    void eliminarPideConfirmacion_data();
    void eliminarPideConfirmacion();
    void listaIlegibleNoPareceVacia();

private:
    QString crear(const QString &nombre, const QString &modificado);
    void mostrar();
    QStringList nombres() const;
    QToolButton *boton(int fila, const QString &nombre) const;

    pruebas::DatosTemporales *m_datos = nullptr;
    store::AlmacenProyectos *m_almacen = nullptr;
    QWidget *m_ventana = nullptr;
    // Owned by m_ventana through its layout, so cleanup() does not delete it.
    ui::VistaProyectos *m_vista = nullptr;
};

void TstVistaProyectos::init()
{
    m_datos = new pruebas::DatosTemporales;
    m_almacen = new store::AlmacenProyectos(m_datos->ruta());
}

// Order matters: the window goes first because its view uses the store, pending store work then
// finishes, and the store is deleted before the folder that holds its file.
void TstVistaProyectos::cleanup()
{
    delete m_ventana;
    // Left null so that a test ending before mostrar() does not delete the previous window again.
    m_ventana = nullptr;
    m_almacen->esperarPendientes();
    delete m_almacen;
    delete m_datos;
}

// Saves the sample budget under the given name and returns its id. result() blocks until the store
// is done, so the row exists when its date is rewritten directly in SQLite. That fixes the list
// order whatever the time of the run.
QString TstVistaProyectos::crear(const QString &nombre, const QString &modificado)
{
    budget::Presupuesto doc = budget::presupuestoEjemplo();
    doc.nombre = nombre;
    const QString id = *m_almacen->crearProyecto(doc).result();
    SqliteDirecto bd(m_almacen->rutaArchivo());
    bd.ejecutar(u"UPDATE proyectos SET modificado = '%1' WHERE id = %2"_s.arg(modificado, id));
    return id;
}

void TstVistaProyectos::mostrar()
{
    m_ventana = new QWidget;
    m_ventana->resize(1100, 700);
    auto *l = new QVBoxLayout(m_ventana);
    m_vista = new ui::VistaProyectos(nullptr, m_almacen);
    l->addWidget(m_vista);
    m_ventana->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_ventana));
    // Connected before proyectoCambiado() so that a list reported during the call still counts.
    QSignalSpy cargada(m_vista, &ui::VistaProyectos::listaCargada);
    m_vista->proyectoCambiado(QString());
    QTRY_VERIFY_WITH_TIMEOUT(!cargada.isEmpty(),
                             30000); // la respuesta puede llegar antes de esperar
}

QStringList TstVistaProyectos::nombres() const
{
    QStringList r;
    for (int i = 0; i < m_vista->tabla()->rowCount(); ++i)
        r << m_vista->tabla()->item(i, 0)->text();
    return r;
}

// The buttons sit in a widget in column 4 and are found by object name. The result is null if the
// row has no such widget or button.
QToolButton *TstVistaProyectos::boton(int fila, const QString &nombre) const
{
    QWidget *acciones = m_vista->tabla()->cellWidget(fila, 4);
    return acciones ? acciones->findChild<QToolButton *>(nombre) : nullptr;
}

void TstVistaProyectos::vaciaDiceSinProyectos()
{
    mostrar();
    QCOMPARE(m_vista->textoEstado(), u"Sin proyectos"_s);
}

void TstVistaProyectos::listaYAbrir()
{
    // The two dates are stored in different forms, one with a space and one with T and Z. Both
    // must sort together and show down to the minute, so 14:03:27 reads 14:03.
    crear(u"Viejo"_s, u"2024-02-01 09:00:00"_s);
    const QString nuevo = crear(u"<b>Nuevo</b>"_s, u"2026-01-05T14:03:27.000Z"_s);
    mostrar();
    // El último guardado primero; el nombre es texto, no marcado.
    QCOMPARE(nombres(), QStringList({u"<b>Nuevo</b>"_s, u"Viejo"_s}));
    QTableWidget *t = m_vista->tabla();
    QCOMPARE(t->item(0, 2)->text(),
             comun::formatearMonto(budget::calcularTotales(budget::presupuestoEjemplo()).total));
    QCOMPARE(t->item(0, 3)->text(), u"2026-01-05 14:03"_s);
    QCOMPARE(t->item(1, 3)->text(), u"2024-02-01 09:00"_s);

    QSignalSpy abrir(m_vista, &ui::VistaModulo::abrirProyectoPedido);
    // visualItemRect() gives viewport coordinates, so the click goes to the viewport and not to
    // the table itself.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(0, 1)).center());
    QCOMPARE(abrir.size(), 1);
    QCOMPARE(abrir.first().first().toString(), nuevo);
    // Los botones de la fila no la abren.
    QSignalSpy cargada(m_vista, &ui::VistaProyectos::listaCargada);
    boton(0, u"duplicarProyecto"_s)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!cargada.isEmpty(),
                             30000); // la respuesta puede llegar antes de esperar
    QCOMPARE(abrir.size(), 1);
}

void TstVistaProyectos::nuevoPideAlMarco()
{
    mostrar();
    QSignalSpy nuevo(m_vista, &ui::VistaModulo::nuevoPresupuestoPedido);
    QTest::mouseClick(m_vista->botonNuevo(), Qt::LeftButton);
    QCOMPARE(nuevo.size(), 1);
}

void TstVistaProyectos::duplicar()
{
    crear(u"Casa Lomas"_s, u"2024-02-01 09:00:00"_s);
    mostrar();
    QSignalSpy cargada(m_vista, &ui::VistaProyectos::listaCargada);
    boton(0, u"duplicarProyecto"_s)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!cargada.isEmpty(),
                             30000); // la respuesta puede llegar antes de esperar
    // The copy takes the first row because it was saved just now, while the original is dated
    // 2024.
    QCOMPARE(nombres(), QStringList({u"Casa Lomas (copia)"_s, u"Casa Lomas"_s}));
}

void TstVistaProyectos::eliminarPideConfirmacion_data()
{
    QTest::addColumn<bool>("confirmar");
    QTest::newRow("cancelar") << false;
    QTest::newRow("eliminar") << true;
}

void TstVistaProyectos::eliminarPideConfirmacion()
{
    QFETCH(bool, confirmar);
    crear(u"Queda"_s, u"2024-02-01 09:00:00"_s);
    const QString id = crear(u"Se va"_s, u"2025-02-01 09:00:00"_s);
    mostrar();
    QSignalSpy eliminado(m_vista, &ui::VistaModulo::proyectoEliminado);
    // Row 0 is "Se va", since its 2025 date puts it above the 2024 project.
    boton(0, u"eliminarProyecto"_s)->click();
    ui::DialogoModal *d = ui::DialogoModal::abiertoEn(m_vista);
    QVERIFY(d);
    QVERIFY(pruebas::hijo<QLabel>(d, u"textoEliminar"_s)->text().contains(u"«Se va»"_s));
    // Nada se borra hasta confirmar.
    QCOMPARE(m_almacen->listarProyectos().result()->size(), 2);
    if (!confirmar) {
        QTest::keyClick(d->botonAceptar(), Qt::Key_Escape);
        pruebas::borrarPendientes();
        QVERIFY(!ui::DialogoModal::abiertoEn(m_vista));
        QCOMPARE(m_almacen->listarProyectos().result()->size(), 2);
        QCOMPARE(eliminado.size(), 0);
        return;
    }
    QSignalSpy cargada(m_vista, &ui::VistaProyectos::listaCargada);
    QTest::mouseClick(d->botonAceptar(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!cargada.isEmpty(),
                             30000); // la respuesta puede llegar antes de esperar
    QCOMPARE(nombres(), QStringList{u"Queda"_s});
    QCOMPARE(eliminado.size(), 1);
    QCOMPARE(eliminado.first().first().toString(), id);
    // Asks the store itself, since a row gone from the table would not prove that the project was
    // deleted.
    QVERIFY(!m_almacen->cargarProyecto(id).result()->has_value());
}

// mostrar() waits for listaCargada here too, so the view has to emit it after a failed read as
// well as after a good one.
void TstVistaProyectos::listaIlegibleNoPareceVacia()
{
    // Una "base" que no es SQLite: el almacén no la puede abrir.
    {
        // Written before the view opens. The folder may not exist yet, hence mkpath(), and the
        // scope closes the file so that the store finds the bytes on disk.
        QFile f(m_almacen->rutaArchivo());
        QDir().mkpath(QFileInfo(f).absolutePath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    mostrar();
    QVERIFY2(m_vista->textoEstado().startsWith(u"No se pudo leer la lista de proyectos"_s),
             qPrintable(m_vista->textoEstado()));
}

QTEST_MAIN(TstVistaProyectos)
#include "tst_vista_proyectos.moc"
