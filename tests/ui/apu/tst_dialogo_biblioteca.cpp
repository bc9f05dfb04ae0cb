// Biblioteca de partidas modelo: búsqueda, inserción sucesiva, partidas propias y su
// análisis, semilla, planilla y catálogo central contra un servidor local.

#include "core/apu/catalogos.h"
#include "core/comun/almacen_ajustes.h"
#include "tests/comun/prueba_comun.h"
#include "tests/comun/prueba_ui.h"
#include "tests/core/importacion/libros_prueba.h"
#include "ui/apu/catalogo_central.h"
#include "ui/apu/dialogo_biblioteca.h"
#include "ui/apu/editor_apu.h"
#include "ui/apu/lista_biblioteca.h"
#include "ui/widgets/campo_numero.h"
#include "ui/widgets/dialogo_modal.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QToolButton>

#include <memory>

using namespace zarvo;
using namespace zarvo::ui;
using namespace Qt::Literals::StringLiterals;

namespace {

using pruebas::hijo;

// Drives the library dialog through its own widgets and checks both the messages it shows and what
// ends up stored. Each test starts with a new store and window, and a separate apu::Catalogos over
// the same store tells what was really saved. For downloads, a local server's address is written
// to the store before the click, and accionTerminada marks the end of the work. This function
// delivers posted events and then deferred deletions, so closed dialogs are gone before the next
// check.
void procesarPendientes()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Servidor HTTP mínimo en 127.0.0.1 que responde cada pedido de una manera fija.
class ServidorCatalogo : public QObject
{
public:
    // Json sends the given body with status 200. Error500 sends valid JSON under a failing status,
    // Html sends a good status with a body that is not JSON, Enorme sends more than the size
    // limit, and Mudo takes the request but does not answer, so the time limit has to end it.
    enum class Modo { Json, Error500, Html, Enorme, Mudo };

    ServidorCatalogo(Modo modo, QByteArray cuerpo = {})
        : m_modo(modo)
        , m_cuerpo(std::move(cuerpo))
    {
        // No port is given, so the system picks a free one. That is why base() makes sense just
        // after the constructor has run.
        QVERIFY(m_servidor.listen(QHostAddress::LocalHost));
        connect(&m_servidor, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket *s = m_servidor.nextPendingConnection()) {
                // The socket would otherwise be a child of m_servidor; from here on this object
                // owns it.
                s->setParent(this);
                connect(s, &QTcpSocket::readyRead, this, [this, s] { atender(s); });
            }
        });
    }
    QString base() const { return u"http://127.0.0.1:%1/"_s.arg(m_servidor.serverPort()); }
    // Raw bytes of everything received, added up over successive requests. Clear it before a
    // second download, or the blank line of the first request would make the next one look
    // complete too early.
    QByteArray pedido;

private:
    void atender(QTcpSocket *s)
    {
        pedido += s->readAll();
        // A request can arrive in several pieces, and the blank line marks the end of its headers.
        // In Mudo mode the bytes are still recorded, so the test can check what was asked.
        if (!pedido.contains("\r\n\r\n") || m_modo == Modo::Mudo)
            return;
        QByteArray estado = "200 OK";
        QByteArray tipo = "application/json";
        QByteArray cuerpo = m_cuerpo;
        if (m_modo == Modo::Error500) {
            estado = "500 Internal Server Error";
            cuerpo = R"({"error":"caído"})";
        } else if (m_modo == Modo::Html) {
            tipo = "text/html";
            cuerpo = "<!doctype html><html><body>Mantención</body></html>";
        }
        QByteArray cabecera
            = "HTTP/1.1 " + estado + "\r\nContent-Type: " + tipo + "\r\nConnection: close\r\n";
        if (m_modo == Modo::Enorme) {
            // Sin largo anunciado y sin cerrar: el corte tiene que venir de contar lo recibido.
            s->write(cabecera + "\r\n[");
            // 40 blocks of 64 KiB are 2,621,440 bytes, well over the 1,048,576 that the tests
            // allow. After the opening bracket they are all blanks, which JSON permits, so the
            // content gives no earlier reason to stop.
            const QByteArray bloque(64 * 1024, ' ');
            for (int i = 0; i < 40; ++i)
                s->write(bloque);
            return;
        } else {
            // The length is counted in bytes and not in letters, which matters for the accented
            // text in the bodies.
            s->write(cabecera + "Content-Length: " + QByteArray::number(cuerpo.size()) + "\r\n\r\n"
                     + cuerpo);
        }
        // Closes once the data already written has been sent, so the answer is not cut short.
        s->disconnectFromHost();
    }

    QTcpServer m_servidor;
    Modo m_modo;
    QByteArray m_cuerpo;
};

} // namespace

// QTest keeps column values in a QVariant, and the enum needs this to be used in addColumn and
// QFETCH.
Q_DECLARE_METATYPE(ServidorCatalogo::Modo)

class TstDialogoBiblioteca : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_datos = std::make_unique<pruebas::DatosTemporales>();
        m_almacen = std::make_unique<comun::AlmacenAjustes>(m_datos->archivo(u"a.ini"_s));
        m_ventana = std::make_unique<QWidget>();
        m_ventana->resize(1100, 900);
        m_ventana->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_ventana.get()));
    }

    void cleanup()
    {
        // The window goes first, together with the dialogs inside it, while the store they hold by
        // plain pointer still exists. init replaces that store before the next test.
        m_ventana.reset();
        procesarPendientes();
    }

    void buscarEInsertarVariasSinCerrar()
    {
        QList<PartidaInsertada> insertadas;
        auto *b = DialogoBiblioteca::abrir(
            m_ventana.get(), [&](const PartidaInsertada &p) { insertadas << p; }, m_almacen.get());
        apu::Catalogos cat(*m_almacen);
        const qsizetype total = cat.contarPartidasModelo();
        // Precondition of the next checks: a new store must already hold more entries than the
        // list shows at once, or the footer would not speak of a partial list.
        QVERIFY(total > apu::kMaximoPartidas);
        QCOMPARE(hijo<QLabel>(b, u"cuenta"_s)->text(), u"%1 resultados"_s.arg(total));
        QCOMPARE(hijo<QLabel>(b, u"pie"_s)->text(),
                 u"Mostrando 120 de %1. Refina la búsqueda para ver más."_s.arg(total));

        // Un clic sobre el nombre de la fila la inserta; el diálogo sigue abierto.
        auto *lista = hijo<ListaBiblioteca>(b, u"lista"_s);
        QCOMPARE(lista->model()->rowCount(), 120);
        for (int fila : {0, 1}) {
            // The rectangle belongs to the given row, so the same offset from its corner lands on
            // the same spot of either row.
            const QRect r = lista->rectZona(fila, ListaBiblioteca::Zona::Fila);
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, r.topLeft() + QPoint(80, 12));
        }
        QCOMPARE(insertadas.size(), 2);
        // The rows follow the order of mostradas(), so row 0 must have inserted item 0 and row 1
        // item 1.
        QCOMPARE(insertadas[0].nombre, b->mostradas().items[0].nombre);
        QCOMPARE(insertadas[1].precio, b->mostradas().items[1].precio);
        QVERIFY(DialogoModal::abiertoEn(m_ventana.get()));

        QTest::keyClicks(hijo<QLineEdit>(b, u"buscar"_s), u"zzqqxx"_s);
        // Read right after typing with no wait, so the search has to filter within the key event
        // itself.
        QCOMPARE(hijo<QLabel>(b, u"cuenta"_s)->text(), u"0 resultados"_s);
        QCOMPARE(hijo<QLabel>(b, u"pie"_s)->text(),
                 u"Sin coincidencias. Puedes crearla como nueva abajo."_s);

        QTest::mouseClick(hijo<QPushButton>(b, u"en_blanco"_s), Qt::LeftButton);
        QCOMPARE(insertadas.size(), 3);
        // A blank entry still goes through the same callback, with empty name, price 0 and no
        // analysis.
        QVERIFY(insertadas[2].nombre.isEmpty() && insertadas[2].precio == 0 && !insertadas[2].apu);
    }

    void partidaPropiaConAnalisisYQuitar()
    {
        QList<PartidaInsertada> insertadas;
        auto *b = DialogoBiblioteca::abrir(
            m_ventana.get(), [&](const PartidaInsertada &p) { insertadas << p; }, m_almacen.get());
        // Kept so that the analysis editor, opened later on the same window, can be told apart
        // from the library's own dialog.
        auto *modal = DialogoModal::abiertoEn(m_ventana.get());
        // This is a copy of the text on screen, so it keeps the old count when the title changes.
        const QString tituloAntes = modal->findChild<QLabel *>()->text();
        apu::Catalogos cat(*m_almacen);
        const qsizetype antes = cat.contarPartidasModelo();

        // Sin nombre no se guarda ni se inserta.
        auto *guardar = hijo<QPushButton>(b, u"guardar_insertar"_s);
        QTest::mouseClick(guardar, Qt::LeftButton);
        // The click on an empty form must not reach the callback.
        QVERIFY(insertadas.isEmpty());

        hijo<QLineEdit>(b, u"nuevo_nombre"_s)->setText(u"Tabique vidriado único"_s);
        QTest::keyClicks(hijo<QLineEdit>(b, u"nueva_unidad"_s), u"m2"_s);
        // The comma is the decimal mark here: "1234,5" has to arrive as 1234.5.
        QTest::keyClicks(hijo<CampoNumero>(b, u"nuevo_precio"_s), u"1234,5"_s);
        QTest::mouseClick(guardar, Qt::LeftButton);
        QCOMPARE(insertadas.size(), 1);
        QCOMPARE(insertadas[0].nombre, u"Tabique vidriado único"_s);
        QCOMPARE(insertadas[0].precio, 1234.5);
        QVERIFY(!insertadas[0].apu);
        // The form empties itself after saving, ready for the next entry.
        QVERIFY(hijo<QLineEdit>(b, u"nuevo_nombre"_s)->text().isEmpty());
        QCOMPARE(cat.contarPartidasModelo(), antes + 1);
        QCOMPARE(b->titulo(), u"Biblioteca de partidas modelo · %1"_s.arg(antes + 1));
        QVERIFY(b->titulo() != tituloAntes);

        // Typed without the accent on purpose: "unico" has to find "único".
        QTest::keyClicks(hijo<QLineEdit>(b, u"buscar"_s), u"vidriado unico"_s);
        auto *lista = hijo<ListaBiblioteca>(b, u"lista"_s);
        QCOMPARE(lista->model()->rowCount(), 1);
        using Z = ListaBiblioteca::Zona;
        QVERIFY(lista->rectZona(0, Z::Quitar).isValid()); // solo las propias se quitan

        // El análisis editado desde la biblioteca queda guardado con su precio calculado.
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                          lista->rectZona(0, Z::Editar).center());
        // abiertoEn now returns the dialog opened last, which must be the editor and not the
        // library underneath.
        auto *editor = DialogoModal::abiertoEn(m_ventana.get());
        QVERIFY(editor && editor != modal);
        auto *ed = qobject_cast<EditorApu *>(editor->cuerpo());
        QVERIFY(ed);
        apu::RecursoCatalogo albanil;
        albanil.nombre = u"Albañil"_s;
        albanil.unidad = u"HH"_s;
        albanil.precio = 1000;
        // One labour resource priced at 1000 is enough to give the entry an analysis that is not
        // empty.
        ed->agregarRecurso(apu::GrupoApu::ManoObra, albanil);
        QTest::mouseClick(editor->botonAceptar(), Qt::LeftButton);
        // Runs whatever accepting the editor left posted, before the store and the list are read.
        procesarPendientes();
        const auto guardada = cat.buscarPartidasModelo(u"vidriado unico"_s);
        QCOMPARE(guardada.items.size(), 1);
        // The price calculated from the analysis, 1450, replaces the 1234.5 typed by hand. It is
        // read through cat, which shows that it was stored and not just displayed.
        QCOMPARE(guardada.items[0].precio, 1450.0);
        QVERIFY(apu::tieneApu(guardada.items[0].apu));
        // The open list must have been refreshed too, or it would go on inserting the old price.
        QCOMPARE(b->mostradas().items[0].precio, 1450.0);

        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                          lista->rectZona(0, Z::Quitar).center());
        procesarPendientes();
        // Back to the starting count: exactly the added entry was removed, and the list, still
        // filtered by the search, is left empty.
        QCOMPARE(cat.contarPartidasModelo(), antes);
        QCOMPARE(lista->model()->rowCount(), 0);
    }

    void semillaUnaSolaVez()
    {
        DialogoBiblioteca b(m_almacen.get());
        const auto tam = apu::semillaPartidas().size();
        QCOMPARE(hijo<QPushButton>(&b, u"semilla"_s)->text(), u" Semilla gratuita (%1)"_s.arg(tam));
        QTest::mouseClick(hijo<QPushButton>(&b, u"semilla"_s), Qt::LeftButton);
        // Just the start of the message is compared, so the test does not fix how many entries the
        // first click adds.
        QVERIFY2(b.mensaje()->text().startsWith(u"Cargadas "_s), qPrintable(b.mensaje()->text()));
        QTest::mouseClick(hijo<QPushButton>(&b, u"semilla"_s), Qt::LeftButton);
        // A second click finds every entry present and says so instead of adding them again.
        QCOMPARE(b.mensaje()->text(), u"La semilla ya está cargada (%1 partidas)."_s.arg(tam));
    }

    void importarPlanilla()
    {
        // An invalid QVariant stands for an empty cell.
        const QVariant n;
        const QList<QVariant> cab
            = {u"Ítem"_s, u"Descripción"_s, u"Unidad"_s, u"Cantidad"_s, u"P. Unitario"_s};
        // The sheet with most items is the one expected to be imported. "Portada" has no header
        // and "Obra gruesa" has one item, against three in "Terminaciones". There, row 2 is a
        // title without unit or price and does not count, while "Pintura" counts even without
        // quantity or price because it has a unit.
        QList<pruebas::HojaPrueba> hojas = {
            {u"Portada"_s, {{u"Presupuesto"_s}, {u"Obra X"_s}}, {}},
            {u"Obra gruesa"_s, {cab, {1.0, u"Radier especial Q"_s, u"m2"_s, 10.0, 5000.0}}, {}},
            {u"Terminaciones"_s,
             {cab,
              {u"2"_s, u"TERMINACIONES"_s, n, n, n},
              {3.0, u"Cerámica especial Q"_s, u"m2"_s, 5.0, 12000.4},
              {4.0, u"Guardapolvo especial Q"_s, u"ml"_s, n, 2500.0},
              {u"4.1"_s, u"Pintura especial Q"_s, u"m2"_s, n, n}},
             {}},
        };
        const QString ruta = m_datos->archivo(u"lib.xlsx"_s);
        QVERIFY(pruebas::escribirXlsx(ruta, hojas));

        DialogoBiblioteca b(m_almacen.get());
        // Connected before the import starts, so the end signal cannot be missed.
        QSignalSpy fin(&b, &DialogoBiblioteca::accionTerminada);
        b.importarExcel(ruta);
        // The import returns before it finishes, and meanwhile the other actions are blocked.
        QVERIFY(b.ocupado());
        QVERIFY(!hijo<QPushButton>(&b, u"catalogo_central"_s)->isEnabled());
        QVERIFY(fin.wait(10000));
        QCOMPARE(b.mensaje()->text(), u"Importadas 3 partida(s) desde «Terminaciones»."_s);
        QVERIFY(hijo<QPushButton>(&b, u"catalogo_central"_s)->isEnabled());
        const auto r = apu::Catalogos(*m_almacen).buscarPartidasModelo(u"ceramica especial q"_s);
        QCOMPARE(r.items.size(), 1);
        // Prices are stored as whole amounts, so 12000.4 becomes 12000.
        QCOMPARE(r.items[0].precio, 12000.0);

        b.importarExcel(ruta);
        QVERIFY(fin.wait(10000));
        // The same file again adds nothing: its 3 items are recognised as already stored.
        QCOMPARE(b.mensaje()->text(),
                 u"Importadas 0 partida(s) desde «Terminaciones» · 3 ya existían."_s);

        QFile roto(m_datos->archivo(u"roto.xlsx"_s));
        QVERIFY(roto.open(QIODevice::WriteOnly));
        // It starts like a zip, so it gets past a look at the signature and fails when it is
        // really opened.
        roto.write("PK\x03\x04 esto no es un libro");
        roto.close();
        b.importarExcel(roto.fileName());
        QVERIFY(fin.wait(10000));
        QCOMPARE(b.mensaje()->text(), u"No se pudo leer el Excel."_s);

        const QString soloPortada = m_datos->archivo(u"portada.xlsx"_s);
        // A readable book without items must give a different message from a file that cannot be
        // read.
        QVERIFY(pruebas::escribirXlsx(soloPortada, {hojas[0]}));
        b.importarExcel(soloPortada);
        QVERIFY(fin.wait(10000));
        QCOMPARE(b.mensaje()->text(), u"No se encontraron partidas en el Excel."_s);
    }

    void direccionDelCatalogo_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("esperada");
        const QString porDefecto = QLatin1StringView(kApiBasePorDefecto);
        // A null QString means that the setting is not written at all, which leaves the built-in
        // address.
        QTest::newRow("nada") << QString() << QString() << porDefecto + u"/api/zarvo/biblioteca"_s;
        // Settings are stored as JSON text, hence the inner quotes. Both final slashes are dropped
        // before the path is added.
        QTest::newRow("base con barra")
            << QString() << u"\"http://h:8080//\""_s << u"http://h:8080/api/zarvo/biblioteca"_s;
        // The full address is used as it stands: it wins over the base and no path is added to it.
        QTest::newRow("url gana") << u"\"http://c/lista.json\""_s << u"\"http://h\""_s
                                  << u"http://c/lista.json"_s;
        // Here the base is stored without quotes and has to be understood just the same.
        QTest::newRow("url vacía")
            << u"\"\""_s << u"http://h"_s << u"http://h/api/zarvo/biblioteca"_s;
    }

    void direccionDelCatalogo()
    {
        QFETCH(QString, url);
        QFETCH(QString, base);
        QFETCH(QString, esperada);
        // Null, not empty, is what means "do not write", so a row can also store an empty value.
        if (!url.isNull())
            m_almacen->escribir(QLatin1StringView(kClaveCatalogoUrl), url);
        if (!base.isNull())
            m_almacen->escribir(QLatin1StringView(kClaveApiBase), base);
        QCOMPARE(urlCatalogoCentral(*m_almacen), esperada);
    }

    void catalogoCentral_data()
    {
        QTest::addColumn<ServidorCatalogo::Modo>("modo");
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::addColumn<QString>("mensaje");
        const QString fallo = u"No se pudo descargar el catálogo central (revisa el servidor)."_s;
        using M = ServidorCatalogo::Modo;
        // The second entry uses the other accepted names, descripcion and precioUnitario, and
        // brings its own analysis. The third has a name of blanks and is dropped, so 3 entries
        // give 2 new ones.
        QTest::newRow("partidas") << M::Json << QByteArray(R"({"partidas":[
                {"codigo": 77, "nombre": "Losa central Q", "unidad": "m2", "precio": 15000},
                {"descripcion": "Viga central Q", "unidad": "ml", "precioUnitario": 9000,
                 "apu": {"materiales": [{"descripcion": "H", "cantidad": 1, "precioUnitario": 9000}]}},
                {"nombre": "   ", "precio": 1}]})")
                                  << u"Catálogo central: 2 partida(s) nuevas."_s;
        // A bare array is accepted as well as an object with "partidas". With no entries it is a
        // valid answer and gets its own message, not the failure one.
        QTest::newRow("arreglo vacío")
            << M::Json << QByteArray("[]") << u"El catálogo central no tiene partidas todavía."_s;
        // This row and the next three fail for different reasons, yet the user sees the same text
        // in all of them.
        QTest::newRow("500") << M::Error500 << QByteArray() << fallo;
        QTest::newRow("html") << M::Html << QByteArray() << fallo;
        QTest::newRow("enorme") << M::Enorme << QByteArray() << fallo;
        QTest::newRow("no responde") << M::Mudo << QByteArray() << fallo;
    }

    void catalogoCentral()
    {
        QFETCH(ServidorCatalogo::Modo, modo);
        QFETCH(QByteArray, cuerpo);
        QFETCH(QString, mensaje);
        // It must be listening before its address is written below, because the port is not known
        // until then.
        ServidorCatalogo servidor(modo, cuerpo);
        m_almacen->escribir(QLatin1StringView(kClaveApiBase), servidor.base());
        DialogoBiblioteca b(m_almacen.get());
        // 800 ms and 1 MiB. The first ends the row that gets no answer well within the 10 seconds
        // of the wait; the second is what the oversized body exceeds.
        b.setLimitesDescarga({800, 1 << 20});
        const qsizetype antes = apu::Catalogos(*m_almacen).contarPartidasModelo();

        QSignalSpy fin(&b, &DialogoBiblioteca::accionTerminada);
        QTest::mouseClick(hijo<QPushButton>(&b, u"catalogo_central"_s), Qt::LeftButton);
        QVERIFY(b.ocupado()); // la interfaz sigue viva mientras se descarga
        QVERIFY(!hijo<QPushButton>(&b, u"semilla"_s)->isEnabled());
        QVERIFY(fin.wait(10000));
        QCOMPARE(b.mensaje()->text(), mensaje);
        QVERIFY(!b.ocupado());
        // The space after the path shows that nothing was added to it, and the final slash of
        // base() did not turn into a double one.
        QVERIFY(servidor.pedido.startsWith("GET /api/zarvo/biblioteca "));
        // Header names do not depend on case, so the request is compared in lower case.
        QVERIFY(servidor.pedido.toLower().contains("accept: application/json"));

        apu::Catalogos cat(*m_almacen);
        // A failed download or an empty catalogue must leave the store as it was.
        if (modo != ServidorCatalogo::Modo::Json || cuerpo == "[]") {
            QCOMPARE(cat.contarPartidasModelo(), antes);
            return;
        }
        QCOMPARE(cat.contarPartidasModelo(), antes + 2);
        const auto viga = cat.buscarPartidasModelo(u"viga central q"_s).items;
        QCOMPARE(viga.size(), 1);
        // The price comes out the same from both sources: 9000 as written, and 1 x 9000 from the
        // material in the analysis.
        QCOMPARE(viga[0].precio, 9000.0);
        QVERIFY(apu::tieneApu(viga[0].apu));
        // value(0) gives a default entry if nothing was found, so the comparison fails cleanly
        // instead of reading past the end.
        QCOMPARE(cat.buscarPartidasModelo(u"losa central q"_s).items.value(0).codigo,
                 std::optional<qint64>(77));

        // Without this, the end of the first request would still be in the buffer and the server
        // would answer the second one too soon.
        servidor.pedido.clear();
        QTest::mouseClick(hijo<QPushButton>(&b, u"catalogo_central"_s), Qt::LeftButton);
        QVERIFY(fin.wait(10000));
        // The two entries are recognised as repeated and not added again; the one with a blank
        // name is in neither count.
        QCOMPARE(b.mensaje()->text(), u"Catálogo central: 0 partida(s) nuevas · 2 ya existían."_s);
    }

    void catalogoConNumerosEnTexto_data()
    {
        QTest::addColumn<QByteArray>("fila");
        QTest::addColumn<std::optional<qint64>>("codigo");
        QTest::addColumn<double>("precio");
        QTest::newRow("números") << QByteArray(R"({"codigo": 1500, "precio": 1500})")
                                 << std::optional<qint64>(1500) << 1500.0;
        // Numbers written as text are accepted, even with a leading blank: " 1500" gives code
        // 1500.
        QTest::newRow("textos") << QByteArray(R"({"codigo": " 1500", "precio": "1500.5"})")
                                << std::optional<qint64>(1500) << 1500.5;
        // Text that is not a number does not discard the entry: the code is left unset and the
        // price is 0.
        QTest::newRow("ilegibles") << QByteArray(R"({"codigo": "A-1", "precio": "caro"})")
                                   << std::optional<qint64>() << 0.0;
    }

    void catalogoConNumerosEnTexto()
    {
        QFETCH(QByteArray, fila);
        // Position 1 is just after the opening brace, so the name becomes the first field of the
        // object. An entry without a usable name would be dropped.
        fila.insert(1, R"("nombre": "Losa", )");
        const auto partidas = leerCatalogoCentral("[" + fila + "]");
        QVERIFY(partidas);
        QCOMPARE(partidas->size(), 1);
        // QTEST compares with the column of that name in the current data row.
        QTEST(partidas->at(0).codigo, "codigo");
        QTEST(partidas->at(0).precio, "precio");
    }

    void cuerpoEnormeSeCortaSinEsperarElPlazo()
    {
        ServidorCatalogo servidor(ServidorCatalogo::Modo::Enorme);
        QNetworkAccessManager red;
        // There are two levels: the outer optional tells whether the callback has run, and the
        // value inside it is either the download or the text of the error.
        std::optional<ResultadoDescarga> resultado;
        // The time limit is 60 seconds but the check below waits just 10, so the test can pass
        // only if the size limit of 1 MiB ends the download.
        descargarCatalogoCentral(red, QUrl(servidor.base()),
                                 [&](const ResultadoDescarga &r) { resultado = r; },
                                 {60'000, 1 << 20});
        QTRY_VERIFY_WITH_TIMEOUT(resultado.has_value(), 10'000);
        QVERIFY(!resultado->has_value());
        QCOMPARE(resultado->error(), u"respuesta demasiado grande"_s);
    }

private:
    // Members are destroyed in reverse order: first the window, then the store its dialogs use,
    // and last the folder that holds the file.
    std::unique_ptr<pruebas::DatosTemporales> m_datos;
    std::unique_ptr<comun::AlmacenAjustes> m_almacen;
    std::unique_ptr<QWidget> m_ventana;
};

QTEST_MAIN(TstDialogoBiblioteca)
#include "tst_dialogo_biblioteca.moc"
