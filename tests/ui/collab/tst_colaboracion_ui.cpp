// Vistas Responsabilidades y Configuración con almacenes reales en carpetas temporales: la
// matriz, la bitácora, los filtros, la barra de nube con su sincronización y el borrador de
// configuración. Con ZARVO_CAPTURAS=carpeta guarda además capturas en ambos temas.

#include "core/collab/intercambio.h"
#include "core/comun/almacen_ajustes.h"
#include "core/config/config_empresa.h"
#include "documents/manual_colaboracion.h"
#include "tests/comun/prueba_comun.h"
#include "tests/core/collab/equipo_prueba.h"
#include "ui/collab/barra_nube.h"
#include "ui/collab/modelo_responsabilidades.h"
#include "ui/collab/servicio_nube.h"
#include "ui/collab/tarjeta_colaboracion.h"
#include "ui/collab/vista_responsabilidades.h"
#include "ui/config/vista_configuracion.h"
#include "ui/frame/soporte_documento.h"
#include "ui/proyectos/vista_proyectos.h"
#include "ui/shell/marco_aplicacion.h"
#include "ui/shell/vistas.h"
#include "ui/theme/tema.h"
#include "ui/widgets/campo_numero.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPointer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using namespace zarvo;
using zarvo::pruebas::Computador;
using zarvo::pruebas::documentoCon;
using namespace Qt::Literals::StringLiterals;

// Drives the responsibilities, settings and projects screens through their public methods, typed
// keys and signals, checking both what they show and what ends up stored. Tests build Computador
// objects, which hold the project and settings stores of a simulated machine; those given the same
// drive folder exchange a project by share code, which is how competing versions are produced.
// Loading, saving and sync rounds finish through the event loop, so results are read after waiting
// on a condition. The accent colour and the program-wide settings store outlive a single test, so
// several tests restore them at the end.
class TstColaboracionUi : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void indicadoresYPestanas();
    void asignarNotaYBitacora();
    void responsableFueraDelEquipo();
    void recibidoNoLoPisaUnGuardadoPendiente();
    void cambioTrasUnaVueltaNoSePierde();
    void configuracionAcentoYMonograma();
    void configuracionPorcentajesYLogo();
    void guardarConNombreRedibujaLaMarca();
    void guardarNombreRecargaLaInterfaz();
    void marcaEnUnaColumnaBajo720();
    void proyectosUnirseYFicha();
    void manualPdf();
    void capturas();

private:
    // Shared by the tests of this class and deleted with it. The sync tests take differently named
    // subfolders (drive_rec, drive_huella, drive_pr, drive_cap), so the files exchanged in one are
    // not seen by another.
    QTemporaryDir m_tmp;
};

void TstColaboracionUi::initTestCase()
{
    // Qt Test runs initTestCase before the other slots, so the variable is in place before a test
    // touches the program-wide settings store.
    qputenv("ZARVO_DATOS", m_tmp.filePath(u"datos"_s).toUtf8());
}

namespace {
// Espera a que la vista termine de cargar su proyecto.
void esperarCarga(ui::VistaResponsabilidades &v)
{
    // QTRY_VERIFY keeps the event loop running while it polls, which lets an asynchronous load
    // complete; a plain check straight after proyectoCambiado could still see the earlier state.
    QTRY_VERIFY(v.soporte()->estado() == ui::SoporteDocumento::Estado::Cargado);
}

// El cambio local de las pruebas (EETT marcado "hecho") está en algún proyecto del computador:
// el vivo o una copia conservada.
bool eettHechoEnAlgunProyecto(Computador &pc)
{
    // Reads back from the project store rather than from an open view, so a change still waiting
    // for its deferred save does not count. Callers therefore wait for hayCambiosSinGuardar to
    // turn false first.
    for (const auto &f : pc.lista())
        if (collab::Colab::desdeDocumento(pc.cargar(f.id)).asignacion(u"modulo:eett"_s).estado
            == u"hecho")
            return true;
    return false;
}

// Returns the first model row whose name starts with the prefix, or -1 when none does. Names carry
// the item number, so callers search for "1 Radier" rather than "Radier".
int filaDe(ui::VistaResponsabilidades &v, const QString &prefijoNombre)
{
    // The cast is unchecked: it relies on the table using ModeloResponsabilidades directly.
    // Putting a proxy model in between would make it invalid, and the row numbers might no longer
    // agree either.
    auto *m = static_cast<ui::ModeloResponsabilidades *>(v.tabla()->model());
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->proceso(r).nombre.startsWith(prefijoNombre))
            return r;
    return -1;
}
} // namespace

// The expected totals come from the three budget items plus five fixed modules: 3 + 5 = 8 rows,
// none of them assigned yet, hence "0/8".
void TstColaboracionUi::indicadoresYPestanas()
{
    Computador pc({});
    const QString id = pc.crear(documentoCon({u"Radier"_s, u"Muro"_s, u"Losa"_s}));
    ui::VistaResponsabilidades v(nullptr, pc.proyectos.get(), pc.ajustes.get());
    v.proyectoCambiado(id);
    esperarCarga(v);
    QCOMPARE(v.textoIndicador(0), u"8"_s);
    QCOMPARE(v.textoIndicador(1), u"0/8"_s);
    QCOMPARE(v.textoIndicador(2), u"8"_s);
    QCOMPARE(v.textoIndicador(3), u"0"_s);
    QCOMPARE(v.pestanas()->tabText(0), u"Responsabilidades"_s);
    QCOMPARE(v.pestanas()->tabText(1), u"Equipo · 0"_s);
    QCOMPARE(v.pestanas()->currentIndex(), 0);
    // Un proyecto local: la barra lo dice y no hay bucle.
    QVERIFY(v.barra()->textoEstado().startsWith(u"Este proyecto es local."_s));
    // Without a shared project there is nothing to exchange, so the bar must not keep a sync loop
    // running.
    QVERIFY(!v.barra()->bucleActivo());
}

// Follows three edits of one row from the model to the log, the indicators and the saved project,
// and checks that repeating an edit adds nothing.
void TstColaboracionUi::asignarNotaYBitacora()
{
    Computador pc({});
    const QString id = pc.crear(documentoCon({u"Radier"_s}));
    ui::VistaResponsabilidades v(nullptr, pc.proyectos.get(), pc.ajustes.get());
    v.proyectoCambiado(id);
    esperarCarga(v);
    v.agregarColega(u"Beto"_s, u"ITO"_s, {});
    v.agregarColega(u"  "_s, {}, {}); // en blanco: nada
    QCOMPARE(v.pestanas()->tabText(1), u"Equipo · 1"_s);
    // The responsible cell takes the colleague's id, not the name; the log resolves it to "Beto"
    // further down.
    const QString beto = collab::leerEquipo(*pc.ajustes).first().id;
    const int fila = filaDe(v, u"1 Radier"_s);
    QVERIFY(fila >= 0);
    auto *m = v.tabla()->model();
    // Taken before the edits so that the check below can demand exactly one more save request for
    // the three of them, whatever happened while loading.
    const quint64 pedidos = v.soporte()->guardadosPedidos();
    QVERIFY(m->setData(m->index(fila, ui::ModeloResponsabilidades::Responsable), beto));
    QVERIFY(m->setData(m->index(fila, ui::ModeloResponsabilidades::Estado), u"en-curso"_s));
    // La nota llega una vez al terminar de editarla: una sola entrada.
    QVERIFY(m->setData(m->index(fila, ui::ModeloResponsabilidades::Nota), u"Revisar moldaje"_s));
    QApplication::processEvents();
    // Writing the same note again returns false and must leave no trace, so the log still has
    // three entries afterwards.
    QVERIFY(!m->setData(m->index(fila, ui::ModeloResponsabilidades::Nota), u"Revisar moldaje"_s));
    QApplication::processEvents();
    const collab::Colab c = collab::Colab::desdeDocumento(v.soporte()->documento());
    // The log runs from newest to oldest: the note, edited last, is at index 0 and the assignment,
    // made first, at index 2.
    QCOMPARE(c.bitacora.size(), 3);
    QCOMPARE(c.bitacora.at(2).texto, u"asignó «1 Radier» a Beto"_s);
    QCOMPARE(c.bitacora.at(1).texto, u"«1 Radier» → en-curso"_s);
    QCOMPARE(c.bitacora.at(0).texto, u"dejó una nota en «1 Radier»"_s);
    // One budget item and five modules make six rows, and one of them now has a responsible
    // person.
    QCOMPARE(v.textoIndicador(1), u"1/6"_s);
    // Los cambios seguidos se guardan una vez, 700 ms después del último.
    QTRY_COMPARE(v.soporte()->guardadosPedidos(), pedidos + 1);
    // Requesting a save is not finishing it. The stored copy can be compared once the view reports
    // nothing pending.
    QTRY_VERIFY(!v.soporte()->hayCambiosSinGuardar());
    QCOMPARE(collab::Colab::desdeDocumento(pc.cargar(id)).bitacora.size(), 3);
}

void TstColaboracionUi::responsableFueraDelEquipo()
{
    // Asignado en otro computador: el nombre viaja con la asignación y un filtro lo muestra.
    Computador pc({});
    collab::Colab c;
    auto doc = documentoCon({u"Radier"_s, u"Muro"_s});
    const QString key = u"partida:"_s + doc.lineas.first().id;
    // The three optionals follow the order responsible, status, note, and just the first is set
    // here. The id "otro" belongs to nobody in the local team, which will hold Beto alone, so the
    // table has to fall back on the name "Carla" stored with the assignment.
    collab::asignar(c, key, u"1 Radier"_s, {std::optional<QString>(u"otro"_s), {}, {}}, u"Ana"_s,
                    u"Carla"_s, 0);
    const QString id = pc.crear(c.enDocumento(doc));
    collab::agregarColega(*pc.ajustes, u"Beto"_s, {}, {});
    ui::VistaResponsabilidades v(nullptr, pc.proyectos.get(), pc.ajustes.get());
    v.proyectoCambiado(id);
    esperarCarga(v);
    const int fila = filaDe(v, u"1 Radier"_s);
    auto *m = v.tabla()->model();
    QCOMPARE(m->index(fila, ui::ModeloResponsabilidades::Responsable).data().toString(),
             u"Carla"_s);
    auto *f = v.filtroResponsable();
    f->setCurrentIndex(f->findText(u"Sin asignar"_s));
    // Selecting an index from code does not make QComboBox emit activated, which is reserved for
    // user choices, so the signal is sent by hand to trigger the filter.
    emit f->activated(f->currentIndex());
    QCOMPARE(v.filasVisibles(), 6); // el muro y los cinco módulos
    f->setCurrentIndex(f->findText(u"Fuera de este equipo"_s));
    emit f->activated(f->currentIndex());
    // The two filters split the seven rows without overlap: six have nobody assigned, and Carla's
    // row counts as assigned although she is unknown to this team.
    QCOMPARE(v.filasVisibles(), 1);
}

// Sets a deferred local save against a version arriving from the shared folder. The received
// version must end up in the project row, and the local edit must survive somewhere.
void TstColaboracionUi::recibidoNoLoPisaUnGuardadoPendiente()
{
    const QString drive = m_tmp.filePath(u"drive_rec"_s);
    Computador a(drive, u"Ana"_s), b(drive, u"Beto"_s);
    const auto base = documentoCon({u"Base"_s});
    const QString ida = a.crear(base);
    const auto c = a.nube->compartirProyecto(ida, base, QDateTime::currentMSecsSinceEpoch());
    QVERIFY(c.ok);
    const auto u = b.nube->unirseConCodigo(c.codigo, QDateTime::currentMSecsSinceEpoch());
    QVERIFY(u.ok);
    // Beto uploads a two-line version before Ana's view opens, so her first sync round already has
    // something newer to receive.
    QVERIFY(b.nube
                ->sincronizar(u.id, documentoCon({u"Base"_s, u"DeBeto"_s}),
                              QDateTime::currentMSecsSinceEpoch())
                .subido);

    ui::VistaResponsabilidades v(nullptr, a.proyectos.get(), a.ajustes.get());
    // Connected before the project is opened, because a round may finish while the helper is still
    // waiting for the load.
    QSignalSpy vueltas(v.barra(), &ui::BarraNube::vueltaTerminada);
    v.proyectoCambiado(ida);
    esperarCarga(v);
    // Antes de la primera vuelta, un cambio local deja un guardado diferido pendiente.
    collab::agregarColega(*a.ajustes, u"Ana"_s, {}, {});
    v.aplicar(u"modulo:eett"_s, {{}, u"hecho"_s, {}});
    // Timing decides which case occurs: the save is still scheduled, or a round has already ended
    // and may have dealt with it. Both are valid starting points for what follows.
    QVERIFY(v.soporte()->guardadoProgramado() || vueltas.count() > 0);
    QTRY_VERIFY(vueltas.count() >= 1);
    QTRY_VERIFY(v.barra()->enLinea());
    QVERIFY(v.barra()->bucleActivo());
    // The deferred save fires 700 ms after the last change. Waiting 900 ms gives a leftover save
    // of the old one-line document time to run, so the checks below would catch it overwriting the
    // received one.
    QTest::qWait(900); // más que la espera del guardado diferido
    QApplication::processEvents();
    // La fila guardada es la versión recibida, no el documento anterior.
    const auto guardado = a.cargar(ida);
    QCOMPARE(guardado.lineas.size(), 2);
    QCOMPARE(guardado.lineas.at(1).descripcion, u"DeBeto"_s);
    // The open view must have switched to the received version too; otherwise its next save would
    // write the old lines back.
    QCOMPARE(v.soporte()->documento().lineas.size(), 2);
    // El cambio local no se perdió: sigue en el documento (si llegó antes que lo recibido) o
    // quedó como proyecto aparte.
    QTRY_VERIFY(!v.soporte()->hayCambiosSinGuardar());
    QVERIFY(eettHechoEnAlgunProyecto(a));
}

void TstColaboracionUi::cambioTrasUnaVueltaNoSePierde()
{
    // Tras una vuelta la barra reutiliza la huella del documento; un cambio posterior debe
    // invalidarla: si no, lo recibido pisaría el cambio sin guardarlo aparte.
    const QString drive = m_tmp.filePath(u"drive_huella"_s);
    Computador a(drive, u"Ana"_s), b(drive, u"Beto"_s);
    const auto base = documentoCon({u"Base"_s});
    const QString ida = a.crear(base);
    const auto c = a.nube->compartirProyecto(ida, base, QDateTime::currentMSecsSinceEpoch());
    const auto u = b.nube->unirseConCodigo(c.codigo, QDateTime::currentMSecsSinceEpoch());
    QVERIFY(u.ok);

    ui::VistaResponsabilidades v(nullptr, a.proyectos.get(), a.ajustes.get());
    QSignalSpy vueltas(v.barra(), &ui::BarraNube::vueltaTerminada);
    v.proyectoCambiado(ida);
    esperarCarga(v);
    // A completed round is needed first: that is when the bar has a fingerprint it could wrongly
    // reuse for the document edited below.
    QTRY_VERIFY(vueltas.count() >= 1);
    QTRY_VERIFY(v.barra()->enLinea());
    collab::agregarColega(*a.ajustes, u"Ana"_s, {}, {});
    v.aplicar(u"modulo:eett"_s, {{}, u"hecho"_s, {}});
    // Lets the edit reach the local store, so that what is tested is a change saved here but made
    // after the last completed round, not one still waiting on the timer.
    QTRY_VERIFY(!v.soporte()->hayCambiosSinGuardar());
    // Beto's upload starts from the base without Ana's edit, so the next round meets two diverging
    // versions.
    QVERIFY(b.nube
                ->sincronizar(u.id, documentoCon({u"Base"_s, u"DeBeto"_s}),
                              QDateTime::currentMSecsSinceEpoch())
                .subido);
    // The loop can finish rounds of its own, so the test looks for an increase over this count
    // instead of a fixed number.
    const int antes = int(vueltas.count());
    v.barra()->sincronizarAhora();
    QTRY_VERIFY(vueltas.count() > antes);
    // Two lines show that Beto's version replaced the live document. The edit then has to be found
    // in the live project or in a preserved copy.
    QTRY_COMPARE(v.soporte()->documento().lineas.size(), 2);
    QTRY_VERIFY(!v.soporte()->hayCambiosSinGuardar());
    QVERIFY(eettHechoEnAlgunProyecto(a));
}

void TstColaboracionUi::configuracionAcentoYMonograma()
{
    Computador pc({});
    // The accent is global to the application, so the test starts from a known value instead of
    // whatever an earlier test left.
    ui::aplicarAcento(u"#0A8FB0"_s);
    {
        ui::VistaConfiguracion v(nullptr, pc.ajustes.get());
        // Neither a two-digit hex value nor a colour name is accepted, and a rejected value leaves
        // the draft as it was.
        QVERIFY(!v.fijarAcento(u"#12"_s));
        QVERIFY(!v.fijarAcento(u"azul"_s));
        QCOMPARE(v.borrador().acento, u"#0A8FB0"_s);
        // The short form is valid and previewed at once: #abc is applied as #aabbcc, while the
        // draft keeps the three digits in upper case.
        QVERIFY(v.fijarAcento(u"#abc"_s));
        QCOMPARE(ui::coloresActuales().acento, QColor(u"#aabbcc"_s));
        // Texto a medio escribir en el campo: ni se aplica ni queda en el borrador.
        QTest::keyClicks(v.campoAcento(), u"x"_s);
        QCOMPARE(v.borrador().acento, u"#ABC"_s);
        // El monograma de la vista previa sigue al nombre escrito.
        QTest::keyClicks(v.campo(u"nombre"_s), u"x"_s);
        v.campo(u"nombre"_s)->clear();
        QTest::keyClicks(v.campo(u"nombre"_s), u"Constructora Austral"_s);
        QCOMPARE(v.monogramaPrevia(), u"CA"_s);
        v.alSalir(); // sin guardar: vuelve el acento guardado
    }
    QCOMPARE(ui::coloresActuales().acento, QColor(u"#0a8fb0"_s));
    // Previewing a colour must not write it: the stored configuration still gives the initial
    // accent after the view has gone.
    QCOMPARE(config::leerConfig(pc.ajustes.get()).acento, u"#0A8FB0"_s);
}

void TstColaboracionUi::configuracionPorcentajesYLogo()
{
    Computador pc({});
    ui::VistaConfiguracion v(nullptr, pc.ajustes.get());
    // Index 2 is the VAT field and index 1 the profit field, as the stored values below show. The
    // typed forms test the parser: "19%" becomes 19.0 and "12,5", with a decimal comma, becomes
    // 12.5.
    v.porcentaje(2)->clear();
    QTest::keyClicks(v.porcentaje(2), u"19%"_s);
    v.porcentaje(1)->clear();
    QTest::keyClicks(v.porcentaje(1), u"12,5"_s);
    // Un logo de más de 1 MB se reduce antes de guardarse.
    QImage img(2400, 2400, QImage::Format_RGB32);
    // Random pixels hardly compress. At three bytes each, 2400 x 2400 is about 17 MB of raw
    // colour, so the PNG stays well above the 1 MB limit; a flat image would shrink below it and
    // leave the reduction untested.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, QRandomGenerator::global()->generate());
    const QString ruta = m_tmp.filePath(u"logo.png"_s);
    QVERIFY(img.save(ruta));
    QVERIFY(QFileInfo(ruta).size() > 1024 * 1024);
    QVERIFY(v.cargarLogo(ruta));
    // The logo is held as a data:image/ text, so the limit is measured on that text and not on the
    // file that was read.
    QVERIFY(v.borrador().logo.size() <= 1024 * 1024);
    QVERIFY(v.borrador().logoW.value_or(0) < 2400);
    v.guardar();
    const auto c = config::leerConfig(pc.ajustes.get());
    QCOMPARE(c.ivaPct, 19.0);
    QCOMPARE(c.utilidadPct, 12.5);
    QVERIFY(c.logo.startsWith(u"data:image/"_s));
}

// Joins a shared project from the projects screen, first with a code that does not exist and then
// with the real one, and checks the tag shown in the table.
void TstColaboracionUi::proyectosUnirseYFicha()
{
    const QString drive = m_tmp.filePath(u"drive_pr"_s);
    Computador a(drive), b(drive);
    const auto doc = documentoCon({u"Base"_s}, u"Casa Sur"_s);
    const QString ida = a.crear(doc);
    const auto c = a.nube->compartirProyecto(ida, doc, QDateTime::currentMSecsSinceEpoch());
    // La vista usa el almacén de ajustes del programa: se le fija la misma carpeta.
    comun::ajustes().escribir(QLatin1StringView(collab::kClaveCarpeta), drive);
    ui::VistaProyectos v(nullptr, b.proyectos.get());
    QSignalSpy abrir(&v, &ui::VistaModulo::abrirProyectoPedido);
    v.proyectoCambiado({});
    QTRY_VERIFY(!v.cargando());
    QCOMPARE(v.textoEstado(), u"Sin proyectos"_s);
    v.alternarUnirse();
    // A code shaped like a relative path must end in the ordinary "not found" message.
    QTest::keyClicks(v.campoCodigo(), u"../x"_s);
    v.unirse();
    QTRY_COMPARE(v.errorUnirse(), collab::msgCodigoNoEncontrado());
    v.campoCodigo()->clear();
    // Typed in lower case on purpose: the field converts it, so it matches the code as issued.
    QTest::keyClicks(v.campoCodigo(), c.codigo.toLower());
    QCOMPARE(v.campoCodigo()->text(), c.codigo); // se escribe en mayúsculas
    v.unirse();
    // Joining finishes later through the event loop. It must ask once for the project to be
    // opened, and the earlier error must be gone.
    QTRY_COMPARE(abrir.count(), 1);
    QVERIFY(v.errorUnirse().isEmpty());
    QTRY_COMPARE(v.tabla()->rowCount(), 1);
    // La fila del proyecto compartido lleva la ficha con el código.
    QWidget *celda = v.tabla()->cellWidget(0, 0);
    QVERIFY(celda);
    auto *ficha = celda->findChild<QLabel *>(u"fichaCodigo"_s);
    QVERIFY(ficha);
    QCOMPARE(ficha->text(), c.codigo);
    QCOMPARE(ficha->toolTip(), u"Compartido · "_s + c.codigo);
    // This store is shared by the whole process; leaving the folder set would make later tests
    // work against this drive.
    comun::ajustes().borrar(QLatin1StringView(collab::kClaveCarpeta));
}

void TstColaboracionUi::manualPdf()
{
    Computador pc({});
    const auto a = documents::manualColaboracion(u"05-01-2026"_s, pc.ajustes.get());
    QCOMPARE(a.nombre, u"Manual de colaboracion - 05-01-2026.pdf"_s);
    // Declared before the PDF document, so it is destroyed after it and stays available while
    // pages are read.
    QBuffer b;
    b.setData(a.bytes);
    b.open(QIODevice::ReadOnly);
    QPdfDocument pdf;
    pdf.load(&b);
    QTRY_COMPARE(pdf.status(), QPdfDocument::Status::Ready);
    QVERIFY(pdf.pageCount() >= 2);
    QString todo;
    for (int i = 0; i < pdf.pageCount(); ++i)
        todo += pdf.getAllText(i).text();
    // Text extraction breaks lines where the page does. Turning the breaks into spaces lets a
    // phrase that wraps still match.
    todo.replace(u'\n', u' ');
    for (const QString &t :
         {u"Manual de uso · Colaboración en equipo"_s, u"9. Dónde se guarda todo"_s,
          u"Configuración -> Colaboración"_s, u"Página 1 de"_s})
        QVERIFY2(todo.contains(t), qPrintable(t));
}

void TstColaboracionUi::guardarConNombreRedibujaLaMarca()
{
    Computador pc({});
    ui::VistaConfiguracion v(nullptr, pc.ajustes.get());
    QSignalSpy marca(&v, &ui::VistaConfiguracion::marcaCambiada);
    // Solo el acento: se guarda sin redibujar la marca.
    QVERIFY(v.fijarAcento(u"#1565C0"_s));
    // This save also settles the accent, so the second one below differs just in the company name
    // and its single signal can be attributed to that.
    v.guardar();
    QCOMPARE(marca.count(), 0);
    QCOMPARE(config::leerConfig(pc.ajustes.get()).acento, u"#1565C0"_s);
    // El nombre de la empresa: la marca se redibuja en todo el programa.
    v.campo(u"nombre"_s)->clear();
    QTest::keyClicks(v.campo(u"nombre"_s), u"Constructora Austral"_s);
    v.guardar();
    QCOMPARE(marca.count(), 1);
    QCOMPARE(config::leerConfig(pc.ajustes.get()).empresa.nombre, u"Constructora Austral"_s);
    ui::aplicarAcento(u"#0A8FB0"_s);
}

void TstColaboracionUi::guardarNombreRecargaLaInterfaz()
{
    // The frame opens screens by name, so they have to be registered before "configuracion" is
    // requested.
    ui::registrarVistas();
    QTemporaryDir datos;
    store::AlmacenProyectos almacen(datos.path());
    ui::MarcoAplicacion marco(&almacen);
    marco.resize(1280, 800);
    marco.show();
    QTRY_VERIFY(marco.inicioTerminado());
    marco.mostrarVista(u"configuracion"_s);
    // QPointer becomes null when the view is destroyed, which lets the test detect the rebuild
    // without touching a dangling pointer.
    QPointer<ui::VistaConfiguracion> v
        = qobject_cast<ui::VistaConfiguracion *>(marco.vistaModulo());
    QVERIFY(v);
    // Solo el acento: nada se recarga.
    QVERIFY(v->fijarAcento(u"#1565C0"_s));
    v->guardar();
    // A rebuild happens after guardar returns, so a short wait gives an unwanted one the chance to
    // show up before the pointers are compared.
    QTest::qWait(50);
    QCOMPARE(marco.vistaModulo(), v.data());
    // Nombre nuevo: la vista se arma de nuevo (la anterior se destruye) y el título cambia.
    v->campo(u"nombre"_s)->clear();
    QTest::keyClicks(v->campo(u"nombre"_s), u"Constructora Austral"_s);
    v->guardar();
    QTRY_VERIFY(v.isNull());
    QCOMPARE(marco.vistaActiva(), u"configuracion"_s);
    auto *nueva = qobject_cast<ui::VistaConfiguracion *>(marco.vistaModulo());
    QVERIFY(nueva);
    QCOMPARE(nueva->campo(u"nombre"_s)->text(), u"Constructora Austral"_s);
    QCOMPARE(marco.window()->windowTitle(), u"Constructora Austral · Zarvo"_s);
    // The frame saved into the program-wide settings, so the stored configuration and the accent
    // are both reset for the tests that follow.
    comun::ajustes().borrar(u"quelt_config"_s);
    ui::aplicarAcento(u"#0A8FB0"_s);
}

void TstColaboracionUi::marcaEnUnaColumnaBajo720()
{
    Computador pc({});
    ui::VistaConfiguracion v(nullptr, pc.ajustes.get());
    v.resize(1000, 800);
    v.show();
    QTRY_VERIFY(!v.marcaEnUnaColumna());
    // Checks both sides of the limit: 719 pixels wide gives one column, and 720 already gives two.
    v.resize(719, 800);
    QTRY_VERIFY(v.marcaEnUnaColumna());
    v.resize(720, 800);
    QTRY_VERIFY(!v.marcaEnUnaColumna());
}

void TstColaboracionUi::capturas()
{
    const QString carpeta = qEnvironmentVariable("ZARVO_CAPTURAS");
    if (carpeta.isEmpty())
        QSKIP("Sin ZARVO_CAPTURAS: no se guardan capturas.");
    QDir().mkpath(carpeta);
    QFile manual(carpeta + u"/manual.pdf"_s);
    if (manual.open(QIODevice::WriteOnly))
        manual.write(documents::manualColaboracion(u"05-01-2026"_s).bytes);
    manual.close();
    const QString drive = m_tmp.filePath(u"drive_cap"_s);
    Computador yo(drive, u"Ana Pérez"_s), colega1(drive, u"Beto Soto"_s),
        colega2(drive, u"Carla Díaz"_s);
    auto doc = documentoCon({u"Excavación masiva"_s, u"Radier e=10 cm"_s, u"Muro de albañilería"_s},
                            u"Edificio Los Aromos"_s);
    const QString id = yo.crear(doc);
    // One timestamp serves for sharing and for both colleagues' presence marks, so the three are
    // registered at the same instant.
    const qint64 ahora = QDateTime::currentMSecsSinceEpoch();
    const auto c = yo.nube->compartirProyecto(id, doc, ahora);
    colega1.nube->latir(c.codigo, ahora);
    colega2.nube->latir(c.codigo, ahora);
    // A second project that is not shared, so the captured list shows a row with the code tag and
    // one without it.
    yo.crear(documentoCon({u"A"_s}, u"Casa Pirque"_s));
    // La vista Proyectos lee los registros del almacén de ajustes del programa.
    comun::ajustes().escribirJson(QLatin1StringView(collab::kPrefijoRegistro) + id,
                                  yo.nube->leerRegistroNube(id)->aJson());
    collab::agregarColega(*yo.ajustes, u"Beto Soto"_s, u"Jefe de terreno"_s, u"beto@obra.cl"_s);
    collab::agregarColega(*yo.ajustes, u"Carla Díaz"_s, u"ITO"_s, {});
    for (const QString &tema : {u"light"_s, u"dark"_s}) {
        ui::aplicarTema(tema, yo.ajustes.get());
        {
            ui::VistaProyectos p(nullptr, yo.proyectos.get());
            p.resize(1100, 520);
            p.show();
            p.proyectoCambiado({});
            QTRY_VERIFY(!p.cargando());
            QTest::qWait(100);
            p.grab().save(carpeta + u"/proyectos_"_s + tema + u".png"_s);
        }
        {
            ui::VistaResponsabilidades v(nullptr, yo.proyectos.get(), yo.ajustes.get());
            v.resize(1200, 860);
            v.show();
            QSignalSpy vueltas(v.barra(), &ui::BarraNube::vueltaTerminada);
            v.proyectoCambiado(id);
            esperarCarga(v);
            // Waits for a full round so that the captured bar shows a sync result and not its
            // opening state.
            QTRY_VERIFY(vueltas.count() >= 1);
            auto *m = v.tabla()->model();
            const auto equipo = collab::leerEquipo(*yo.ajustes);
            // Both theme passes apply these edits to the same stored project, so rows 0 and 1 look
            // alike in the light and dark captures.
            m->setData(m->index(0, ui::ModeloResponsabilidades::Responsable), equipo.first().id);
            m->setData(m->index(0, ui::ModeloResponsabilidades::Estado), u"en-curso"_s);
            m->setData(m->index(1, ui::ModeloResponsabilidades::Estado), u"aprobado"_s);
            QApplication::processEvents();
            for (int t = 0; t < 3; ++t) {
                v.pestanas()->setCurrentIndex(t);
                QTest::qWait(100);
                v.grab().save(carpeta + u"/responsabilidades_%1_"_s.arg(t) + tema + u".png"_s);
            }
            v.alSalir();
        }
        {
            ui::VistaConfiguracion v(nullptr, yo.ajustes.get());
            v.resize(1100, 1000);
            v.show();
            QTest::qWait(100);
            v.grab().save(carpeta + u"/configuracion_"_s + tema + u".png"_s);
            // At 680 pixels the view is under the 720 limit, so this capture shows the
            // single-column layout.
            v.resize(680, 1300);
            QTest::qWait(100);
            v.grab().save(carpeta + u"/configuracion_angosta_"_s + tema + u".png"_s);
        }
    }
}

QTEST_MAIN(TstColaboracionUi)
#include "tst_colaboracion_ui.moc"
