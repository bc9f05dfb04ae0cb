// Guardado de una vista a través de su soporte de documento, con el editor real y una base
// SQLite real: un guardado se anuncia solo si el almacén lo confirma, un fallo no pierde la
// edición, abrir no reescribe la fila y una fila faltante o ilegible nunca se pisa.

#include "tests/comun/editor_prueba.h"
#include "tests/comun/prueba_ui.h"
#include "tests/core/store/sqlite_directo.h"
#include "ui/budget/tabla_itemizado.h"
#include "ui/frame/soporte_documento.h"
#include "ui/widgets/confirmacion.h"

#include <QLabel>

using namespace zarvo;
using namespace zarvo::budget;
using namespace Qt::Literals::StringLiterals;

namespace {

const QString kBloquear = u"CREATE TRIGGER bloqueo BEFORE UPDATE ON proyectos "
                          "BEGIN SELECT RAISE(ABORT, 'base bloqueada por otro programa'); END"_s;
const QString kDesbloquear = u"DROP TRIGGER bloqueo"_s;

} // namespace

class TstGuardado : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void abrirYSalirNoReescribeLaFila();
    void ctrlSAnunciaSoloLoConfirmado();
    void salirConGuardadoFallidoPregunta_data();
    void salirConGuardadoFallidoPregunta();
    void filaFaltanteOIlegible_data();
    void filaFaltanteOIlegible();
    void soporteGuardaAlCargarTalCual_data();
    void soporteGuardaAlCargarTalCual();
    void edicionSinCambioSeDescarta();

private:
    void abrir(const QString &id);
    QString crear(const Presupuesto &doc) { return m_id = m_e->crear(doc); }
    QString fila(const QString &columna);
    void editarPrimeraDescripcion(const QString &texto);
    QWidget *toast() const { return m_e->ventana->findChild<QWidget *>(u"toast"_s); }

    std::unique_ptr<pruebas::EditorDePrueba> m_e;
    std::unique_ptr<SqliteDirecto> m_sql;
    ui::EditorPresupuesto *m_editor = nullptr;
    QString m_id;
};

void TstGuardado::init()
{
    m_e = std::make_unique<pruebas::EditorDePrueba>();
    ZARVO_VERIFICAR_OK(m_e->almacen.abrir().result());
    m_sql = std::make_unique<SqliteDirecto>(m_e->almacen.rutaArchivo());
}

void TstGuardado::cleanup()
{
    ui::fijarRespuestaConfirmacion({});
    m_sql.reset();
    m_e.reset();
    m_editor = nullptr;
}

void TstGuardado::abrir(const QString &id)
{
    m_id = id;
    m_e->mostrar(id);
    m_editor = m_e->editor;
    QTRY_VERIFY(m_editor->soporte()->estado() != ui::SoporteDocumento::Estado::Cargando);
}

QString TstGuardado::fila(const QString &columna)
{
    return m_sql->valor(u"SELECT %1 FROM proyectos WHERE id = %2"_s.arg(columna, m_id));
}

void TstGuardado::editarPrimeraDescripcion(const QString &texto)
{
    auto *s = m_editor->sesion();
    QVERIFY(s->editarCampo(s->documento().lineas.at(0).id, CampoLinea::Descripcion, texto));
}

void TstGuardado::abrirYSalirNoReescribeLaFila()
{
    const QString id = crear(presupuestoEjemplo());
    // Una fecha antigua: cualquier escritura la movería a "ahora".
    QVERIFY(m_sql->ejecutar(u"UPDATE proyectos SET modificado = '2020-01-01 08:00:00'"_s));
    const QString datos = fila(u"datos"_s);
    abrir(id);
    QCOMPARE(m_editor->soporte()->estado(), ui::SoporteDocumento::Estado::Cargado);
    QVERIFY(!m_editor->guardadoPendiente());
    QTest::qWait(900); // más que el guardado diferido
    QVERIFY(m_editor->confirmarSalida());
    m_editor->alSalir();
    m_e->ventana.reset();
    m_editor = nullptr;
    m_e->almacen.esperarPendientes();
    QCOMPARE(fila(u"modificado"_s), u"2020-01-01 08:00:00"_s);
    QCOMPARE(fila(u"datos"_s), datos);
}

void TstGuardado::ctrlSAnunciaSoloLoConfirmado()
{
    abrir(crear(presupuestoEjemplo()));
    QStringList avisos;
    connect(m_editor, &ui::EditorPresupuesto::avisoMostrado, this,
            [&avisos](const QString &t) { avisos << t; });
    QVERIFY(m_sql->ejecutar(kBloquear));

    editarPrimeraDescripcion(u"Obras previas"_s);
    QTest::keyClick(m_editor->tabla(), Qt::Key_S, Qt::ControlModifier);
    QTRY_COMPARE(avisos.size(), 1);
    QVERIFY2(avisos.first().startsWith(u"No se pudo guardar el proyecto: "_s),
             qPrintable(avisos.first()));
    QVERIFY(avisos.first().contains(u"base bloqueada por otro programa"_s));
    QVERIFY(!avisos.contains(u"Proyecto guardado ✓"_s));
    // La falla lleva su propio ícono, nunca el visto.
    QVERIFY(toast());
    QCOMPARE(toast()->property("tipo").toString(), u"falla"_s);
    QCOMPARE(toast()->findChild<QLabel *>(u"iconoToast"_s)->property("icono").toString(),
             u"alerta"_s);
    QVERIFY(m_editor->guardadoPendiente());
    QVERIFY(!fila(u"datos"_s).contains(u"Obras previas"_s));

    // Libre la base, el siguiente cambio se guarda solo y lleva también el anterior.
    QVERIFY(m_sql->ejecutar(kDesbloquear));
    auto *s = m_editor->sesion();
    QVERIFY(s->editarCampo(s->documento().lineas.at(1).id, CampoLinea::Unidad, u"gl"_s));
    QTRY_VERIFY(!m_editor->guardadoPendiente());
    QVERIFY(fila(u"datos"_s).contains(u"Obras previas"_s));

    avisos.clear();
    QTest::keyClick(m_editor->tabla(), Qt::Key_S, Qt::ControlModifier);
    QTRY_COMPARE(avisos, QStringList{u"Proyecto guardado ✓"_s});
    QCOMPARE(toast()->property("tipo").toString(), u"exito"_s);
}

void TstGuardado::salirConGuardadoFallidoPregunta_data()
{
    QTest::addColumn<bool>("descartar");
    QTest::newRow("seguir editando") << false;
    QTest::newRow("descartar") << true;
}

void TstGuardado::salirConGuardadoFallidoPregunta()
{
    QFETCH(bool, descartar);
    abrir(crear(presupuestoEjemplo()));
    QVERIFY(m_sql->ejecutar(kBloquear));
    editarPrimeraDescripcion(u"Obras previas"_s);
    QString preguntado;
    ui::fijarRespuestaConfirmacion([&](const QString &texto) {
        preguntado = texto;
        return descartar;
    });
    QCOMPARE(m_editor->confirmarSalida(), descartar);
    QVERIFY(preguntado.contains(u"base bloqueada por otro programa"_s));
    QCOMPARE(m_editor->guardadoPendiente(), !descartar);
    if (descartar)
        return;
    // Quien se quedó, con la base libre, sale sin pregunta y con la edición guardada.
    QVERIFY(m_sql->ejecutar(kDesbloquear));
    preguntado.clear();
    QVERIFY(m_editor->confirmarSalida());
    QVERIFY(preguntado.isEmpty());
    QVERIFY(fila(u"datos"_s).contains(u"Obras previas"_s));
}

void TstGuardado::filaFaltanteOIlegible_data()
{
    QTest::addColumn<QString>("datos"); // vacío: la fila no existe
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("faltante") << QString() << u"ya no está en la base de datos"_s;
    QTest::newRow("ilegible") << u"{esto no es json"_s << u"No se pudo abrir el proyecto: "_s;
}

void TstGuardado::filaFaltanteOIlegible()
{
    QFETCH(QString, datos);
    QFETCH(QString, mensaje);
    QString id = u"987"_s;
    if (!datos.isEmpty()) {
        id = crear(presupuestoEjemplo());
        QVERIFY(m_sql->ejecutar(u"UPDATE proyectos SET datos = '%1'"_s.arg(datos)));
    }
    abrir(id);
    auto *estado = pruebas::hijo<QLabel>(m_editor, u"cargandoProyecto"_s);
    QVERIFY(estado->isVisible());
    QVERIFY2(estado->text().contains(mensaje), qPrintable(estado->text()));
    // Ni Ctrl+S ni salir escriben nada.
    QTest::keyClick(m_editor, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(m_editor->confirmarSalida());
    m_editor->alSalir();
    m_e->almacen.esperarPendientes();
    QCOMPARE(m_sql->valor(u"SELECT count(*) FROM proyectos"_s), datos.isEmpty() ? u"0"_s : u"1"_s);
    if (!datos.isEmpty())
        QCOMPARE(fila(u"datos"_s), datos);
}

void TstGuardado::soporteGuardaAlCargarTalCual_data()
{
    QTest::addColumn<bool>("guardarAlCargar");
    QTest::newRow("vista que guarda al abrir") << true;
    QTest::newRow("vista que no") << false;
}

// El soporte solo, como lo usan las vistas nuevas: una señal por documento reemplazado, un
// guardado por ráfaga de cambios y, si la vista lo pide, el documento cargado se guarda sin
// cambios (la fila solo refresca su fecha).
void TstGuardado::soporteGuardaAlCargarTalCual()
{
    QFETCH(bool, guardarAlCargar);
    m_id = crear(presupuestoEjemplo());
    QVERIFY(m_sql->ejecutar(u"UPDATE proyectos SET modificado = '2020-01-01 08:00:00'"_s));
    const QString datos = fila(u"datos"_s);

    ui::SoporteDocumento soporte(&m_e->almacen);
    soporte.setGuardarAlCargar(guardarAlCargar);
    int reemplazos = 0, guardados = 0;
    connect(&soporte, &ui::SoporteDocumento::documentoReemplazado, this, [&] { ++reemplazos; });
    connect(&soporte, &ui::SoporteDocumento::guardado, this, [&] { ++guardados; });
    soporte.cargar(m_id);
    QTRY_COMPARE(soporte.estado(), ui::SoporteDocumento::Estado::Cargado);
    QCOMPARE(reemplazos, 1);
    QCOMPARE(soporte.guardadoProgramado(), guardarAlCargar);
    QTest::qWait(900);
    m_e->almacen.esperarPendientes();
    QTRY_COMPARE(guardados, guardarAlCargar ? 1 : 0);
    QCOMPARE(fila(u"modificado"_s) != u"2020-01-01 08:00:00"_s, guardarAlCargar);
    QCOMPARE(fila(u"datos"_s), datos);

    // Dos cambios dentro de los 700 ms: dos señales, un solo guardado, con el último.
    Presupuesto doc = soporte.documento();
    doc.lineas[0].descripcion = u"Obras previas"_s;
    soporte.cambiar(doc);
    QTest::qWait(300);
    doc.lineas[0].descripcion = u"Obras previas y faenas"_s;
    soporte.cambiar(doc);
    QCOMPARE(reemplazos, 3);
    QTRY_VERIFY(!soporte.hayCambiosSinGuardar());
    QCOMPARE(guardados, guardarAlCargar ? 2 : 1);
    QVERIFY(fila(u"datos"_s).contains(u"Obras previas y faenas"_s));
}

// Una edición que deja el documento igual se descarta, llegue por la vista o directo al
// soporte: ni señal, ni guardado, ni paso para deshacer en el editor. Una que cambia algo deja
// las tres cosas.
void TstGuardado::edicionSinCambioSeDescarta()
{
    abrir(crear(presupuestoEjemplo()));
    ui::SoporteDocumento *soporte = m_editor->soporte();
    int reemplazos = 0;
    connect(soporte, &ui::SoporteDocumento::documentoReemplazado, this, [&] { ++reemplazos; });
    const quint64 revision = soporte->revision();
    const QString actual = soporte->documento().lineas.at(0).descripcion;

    QVERIFY(!m_editor->editar([&](Presupuesto &d) { d.lineas[0].descripcion = actual; }));
    // Otra copia de las líneas con lo mismo: se compara por valor, no por memoria compartida.
    Presupuesto igual = soporte->documento();
    igual.lineas[0].descripcion = u"otra"_s;
    igual.lineas[0].descripcion = actual;
    soporte->cambiar(igual);
    QCOMPARE(reemplazos, 0);
    QCOMPARE(soporte->revision(), revision);
    QVERIFY(!soporte->guardadoProgramado());
    QVERIFY(!m_editor->guardadoPendiente());
    QVERIFY(!m_editor->sesion()->deshacer());

    QVERIFY(m_editor->editar([](Presupuesto &d) { d.lineas[0].descripcion = u"Obras previas"_s; }));
    QCOMPARE(reemplazos, 1);
    QVERIFY(soporte->guardadoProgramado());
    QVERIFY(m_editor->sesion()->deshacer());
    QCOMPARE(soporte->documento().lineas.at(0).descripcion, actual);
}

QTEST_MAIN(TstGuardado)
#include "tst_guardado.moc"
