// Búsqueda, descarga verificada e instalación de actualizaciones contra un servidor HTTP local
// (QTcpServer), con paquetes firmados por la herramienta minisign real.

#include "tests/comun/minisign_prueba.h"
#include "ui/update/actualizador_aplicacion.h"
#include "ui/update/banner_actualizacion.h"
#include "ui/update/cliente_actualizacion.h"

#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace zarvo;
using namespace zarvo::ui;
using namespace Qt::Literals::StringLiterals;

namespace {

// Exercises updating over loopback HTTP, from finding a manifest to downloading, verifying,
// installing and restarting. A Respuesta describes one reply, Servidor serves it by path and
// counts the requests, and manifiesto() writes JSON whose package address points back to that
// server. initTestCase() signs the same bytes under two file names, and the tests combine those
// signatures with changed bodies, statuses and size limits. The client is tested alone first, then
// behind ActualizadorAplicacion with actions that record their order, and finally the banner by
// itself.
struct Respuesta
{
    int estado = 200;
    QByteArray cuerpo;
    QByteArray tipo = "application/json";
    bool infinita = false; // cabecera y luego bytes para siempre, sin largo
};

// Servidor HTTP/1.1 mínimo: una respuesta fija por ruta, una conexión por pedido.
class Servidor : public QTcpServer
{
public:
    // Filled after construction, because the manifests need url() and so the port already chosen.
    // A path that is not here gets a 404.
    QHash<QByteArray, Respuesta> rutas;
    // Requests received per path. Tests read it with value(), which gives 0 for a path nobody
    // asked for.
    QHash<QByteArray, int> pedidos;

    Servidor()
    {
        // Without a port number the system picks a free one, which url() reads back, so parallel
        // runs do not collide.
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal may stand for several waiting connections, so the queue is
            // emptied until it returns null.
            while (QTcpSocket *s = nextPendingConnection()) {
                // The request can arrive in pieces, so each socket has its own buffer that
                // survives between readyRead signals. It is freed when the socket is destroyed,
                // which happens at the latest with the server, its parent.
                auto *leido = new QByteArray;
                connect(s, &QObject::destroyed, [leido] { delete leido; });
                connect(s, &QTcpSocket::readyRead, s, [this, s, leido] {
                    leido->append(s->readAll());
                    // The blank line closes the headers; until it arrives the path may be
                    // incomplete and nothing is answered.
                    if (!leido->contains("\r\n\r\n"))
                        return;
                    // "GET /a/latest.json HTTP/1.1" split at the spaces leaves the path in
                    // position 1.
                    const QByteArray ruta = leido->split(' ').value(1);
                    ++pedidos[ruta];
                    responder(s, rutas.value(ruta, Respuesta{404, "no", "text/plain"}));
                });
            }
        });
    }
    QString url(const QByteArray &ruta) const
    {
        return u"http://127.0.0.1:%1"_s.arg(serverPort()) + QString::fromLatin1(ruta);
    }

private:
    void responder(QTcpSocket *s, const Respuesta &r)
    {
        QByteArray cab = "HTTP/1.1 " + QByteArray::number(r.estado)
                         + " X\r\nContent-Type: " + r.tipo + "\r\nConnection: close\r\n";
        // With no length and no close the client cannot know where the body ends. Since 64 bytes
        // arrive every 20 ms, a silence limit of 2000 ms is never reached, and only a limit on
        // total time or size can cut it. The timer belongs to the socket and stops with it.
        if (r.infinita) {
            s->write(cab + "\r\n");
            auto *t = new QTimer(s);
            connect(t, &QTimer::timeout, s, [s] { s->write(QByteArray(64, ' ')); });
            t->start(20);
            return;
        }
        // In HTTP a 204 carries no body, so it is sent without a length and r.cuerpo is ignored.
        if (r.estado != 204)
            cab += "Content-Length: " + QByteArray::number(r.cuerpo.size()) + "\r\n";
        s->write(cab + "\r\n" + (r.estado == 204 ? QByteArray() : r.cuerpo));
        // Closes only after the bytes already written have been sent, so the body is not cut
        // short.
        s->disconnectFromHost();
    }
};

// The signature travels as base64 of the whole .minisig file, and the platform key is that of the
// machine running the test. The arg() call with several arguments replaces all marks in one pass,
// so a "%1" inside the notes stays as it is. Nothing is escaped for JSON: notes and addresses must
// not contain quotes or backslashes.
QByteArray manifiesto(const QString &version, const QString &url, const QByteArray &firma,
                      const QString &notas = u"Mejoras en calidad"_s)
{
    return QStringLiteral(R"({"version":"%1","notes":"%2","pub_date":"2026-06-01T12:00:00Z",
        "platforms":{"%3":{"url":"%4","signature":"%5"}}})")
        .arg(version, notas, update::objetivoActual(), url, QString::fromLatin1(firma.toBase64()))
        .toUtf8();
}

} // namespace

// Lets the type travel through the test data table. The macro has to be at global scope, hence its
// place after the anonymous namespace.
Q_DECLARE_METATYPE(Respuesta)

class TstActualizacion : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Content of both signed files; only their names differ.
    QByteArray m_paquete;
    QByteArray m_firma; // archivo .minisig del paquete, firmado con el comentario por omisión
    // Signature of the same bytes under the 0.1.0 file name: it matches the content, but its
    // trusted comment names another file.
    QByteArray m_firmaOtroNombre;
    QByteArray m_clave;

    // The endpoints keep the order of rutas, which is the order in which they are to be tried.
    // HTTPS is not required because the local server speaks plain HTTP, and the time limits stay
    // well under the 10 s that the tests wait.
    ConfigActualizacion config(const Servidor &s, const QList<QByteArray> &rutas) const
    {
        ConfigActualizacion c;
        for (const QByteArray &r : rutas)
            c.endpoints << QUrl(s.url(r));
        c.clavePublica = m_clave.toBase64();
        c.versionActual = u"0.1.29"_s;
        c.soloHttps = false;
        c.plazoManifiestoMs = 800;
        c.silencioMaximoMs = 2000;
        return c;
    }

    // Turns the callback search into a blocking call. The callback writes to locals by reference,
    // so a timeout aborts the process instead of returning while a late answer could still arrive.
    std::optional<update::InfoActualizacion> buscar(ClienteActualizacion &c)
    {
        bool listo = false;
        std::optional<update::InfoActualizacion> r;
        c.buscar([&](std::optional<update::InfoActualizacion> i) {
            r = i;
            listo = true;
        });
        if (!QTest::qWaitFor([&] { return listo; }, 10000))
            qFatal("la búsqueda no terminó");
        return r;
    }

private slots:
    void initTestCase()
    {
        // A QSKIP in initTestCase() skips all the tests of the class, not just this function.
        if (!pruebas::Minisign::disponible())
            QSKIP("Falta la herramienta minisign (scripts/deps.sh la instala).");
        QVERIFY(pruebas::Minisign::generar(m_dir.path(), u"k"_s));
        m_clave = pruebas::Minisign::leer(m_dir.filePath(u"k.pub"_s));
        // 204800 bytes: under the 1 MiB limit used by most download rows and well over the 4096 of
        // the last one.
        m_paquete.resize(200 * 1024);
        // The fixed seed produces the same package on each run.
        QRandomGenerator g(3);
        for (auto &c : m_paquete)
            c = char(g.bounded(256));
        for (const QString &n : {u"zarvo_0.2.0_amd64.deb"_s, u"zarvo_0.1.0_amd64.deb"_s}) {
            QFile f(m_dir.filePath(n));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(m_paquete);
            // Closed before signing so that the bytes leave the buffer and the tool reads the
            // complete file.
            f.close();
            // Comentario confiable por omisión de la herramienta: "timestamp:…\tfile:NOMBRE…".
            QVERIFY(pruebas::Minisign::firmar(m_dir.path(), u"k"_s, f.fileName(), QString()));
        }
        m_firma = pruebas::Minisign::leer(m_dir.filePath(u"zarvo_0.2.0_amd64.deb.minisig"_s));
        m_firmaOtroNombre
            = pruebas::Minisign::leer(m_dir.filePath(u"zarvo_0.1.0_amd64.deb.minisig"_s));
    }

    // El siguiente punto de publicación solo se consulta si el anterior falla.
    void buscar_data()
    {
        QTest::addColumn<QList<Respuesta>>("primero");
        QTest::addColumn<bool>("segundoValido");
        QTest::addColumn<QString>("esperado"); // versión ofrecida o vacío
        QTest::addColumn<int>("pedidosAlSegundo");
        // Answers 200 but is not a manifest, so the status alone cannot decide whether an endpoint
        // worked.
        const Respuesta html{200, "<html><body>Mantención</body></html>", "text/html"};
        // A 204 is a complete answer, not a failure: the second endpoint would offer 0.2.0 but
        // must receive 0 requests.
        QTest::newRow("204: no hay nada, no se pregunta al otro")
            << QList<Respuesta>{{204, {}}} << true << QString() << 0;
        QTest::newRow("500: se pasa al segundo")
            << QList<Respuesta>{{500, "error"}} << true << u"0.2.0"_s << 1;
        QTest::newRow("HTML con 200: se pasa al segundo")
            << QList<Respuesta>{html} << true << u"0.2.0"_s << 1;
        QTest::newRow("cuerpo que nunca termina: se corta")
            << QList<Respuesta>{Respuesta{200, {}, "application/json", true}} << true << u"0.2.0"_s
            << 1;
        QTest::newRow("ambos fallan: nada")
            << QList<Respuesta>{{500, "x"}} << false << QString() << 1;
    }
    void buscar()
    {
        QFETCH(QList<Respuesta>, primero);
        QFETCH(bool, segundoValido);
        QFETCH(QString, esperado);
        QFETCH(int, pedidosAlSegundo);
        Servidor s;
        s.rutas.insert("/a/latest.json", primero.first());
        // Built here and not in the data table because the address includes the port of this
        // test's server.
        s.rutas.insert(
            "/b/latest.json",
            segundoValido
                ? Respuesta{200, manifiesto(u"0.2.0"_s, s.url("/p/zarvo_0.2.0_amd64.deb"), m_firma)}
                : Respuesta{500, "x"});
        ClienteActualizacion c(config(s, {"/a/latest.json", "/b/latest.json"}));
        const auto r = buscar(c);
        // No offer is turned into an empty string, which is how the table writes "nothing
        // expected".
        QCOMPARE(r ? r->version : QString(), esperado);
        QCOMPARE(s.pedidos.value("/b/latest.json"), pedidosAlSegundo);
        if (r)
            QCOMPARE(r->notes, u"Mejoras en calidad"_s);
    }

    // El manifiesto no va firmado: una versión igual o anterior nunca se ofrece, aunque su
    // paquete tenga una firma válida.
    void versionAnteriorNoSeOfrece()
    {
        Servidor s;
        // Signature and file name agree with each other here, so only comparing 0.1.0 with the
        // current 0.1.29 can discard it.
        s.rutas.insert(
            "/a/latest.json",
            {200, manifiesto(u"0.1.0"_s, s.url("/p/zarvo_0.1.0_amd64.deb"), m_firmaOtroNombre)});
        ClienteActualizacion c(config(s, {"/a/latest.json"}));
        QVERIFY(!buscar(c));
    }

    void descargar_data()
    {
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QByteArray>("firma");
        QTest::addColumn<qint64>("maximo");
        QTest::addColumn<bool>("valida");
        QByteArray cambiado = m_paquete;
        // Flips a single bit and keeps the size, so a length check cannot notice it; the signature
        // has to.
        cambiado[1000] = char(cambiado[1000] ^ 0x20);
        QTest::newRow("válido") << m_paquete << 200 << m_firma << qint64(1 << 20) << true;
        QTest::newRow("un byte cambiado") << cambiado << 200 << m_firma << qint64(1 << 20) << false;
        // The content is exactly what was signed. What does not fit is the name: the signature
        // says zarvo_0.1.0_amd64.deb and the address ends in zarvo_0.2.0_amd64.deb.
        QTest::newRow("firma válida de otro archivo")
            << m_paquete << 200 << m_firmaOtroNombre << qint64(1 << 20) << false;
        QTest::newRow("error del servidor")
            << QByteArray("x") << 500 << m_firma << qint64(1 << 20) << false;
        QTest::newRow("más grande que el tope")
            << m_paquete << 200 << m_firma << qint64(4096) << false;
    }
    void descargar()
    {
        QFETCH(QByteArray, cuerpo);
        QFETCH(int, estado);
        QFETCH(QByteArray, firma);
        QFETCH(qint64, maximo);
        QFETCH(bool, valida);
        Servidor s;
        s.rutas.insert("/p/zarvo_0.2.0_amd64.deb", {estado, cuerpo, "application/octet-stream"});
        // No endpoints are needed, because the package information is written by hand below.
        auto cfg = config(s, {});
        cfg.maximoPaquete = maximo;
        ClienteActualizacion c(cfg);
        update::InfoActualizacion info{
            u"0.2.0"_s,
            {},
            {},
            {s.url("/p/zarvo_0.2.0_amd64.deb"), QString::fromLatin1(firma.toBase64())}};
        QList<int> avance;
        // Two levels: the optional tells whether the callback has run, and the expected inside
        // holds the path or the error. That is why **r gives the path.
        std::optional<std::expected<QString, QString>> r;
        c.descargar(
            info, [&](int p) { avance << p; }, [&](auto x) { r = x; });
        QVERIFY(QTest::qWaitFor([&] { return r.has_value(); }, 10000));
        QCOMPARE(r->has_value(), valida);
        // The folder may be missing, if the failure came before creating it, or exist and be
        // empty; both are accepted.
        if (!valida) {
            // Nada queda para instalar.
            QVERIFY(!c.carpetaDescarga() || QDir(c.carpetaDescarga()->path()).isEmpty());
            return;
        }
        QVERIFY((**r).startsWith(c.carpetaDescarga()->path()));
        QCOMPARE(pruebas::Minisign::leer(**r), m_paquete);
        QCOMPARE(avance.last(), 100);
        // Progress may repeat a value but never go back, and it has to finish at 100.
        QVERIFY(std::is_sorted(avance.begin(), avance.end()));
        // Other users of the system must not have read permission on the download folder.
        QCOMPARE(QFile(c.carpetaDescarga()->path()).permissions() & QFileDevice::ReadOther,
                 QFileDevice::Permissions());
    }

    // Los cuatro estados del aviso, con el flujo completo: guardar, instalar el mismo archivo
    // verificado y reiniciar.
    void avisoYFlujo_data()
    {
        QTest::addColumn<bool>("paqueteBueno");
        QTest::addColumn<QString>("textoFinal");
        QTest::newRow("instala y reinicia") << true << u"Actualización lista. Reiniciando…"_s;
        QTest::newRow("falla la verificación")
            << false << u"No se pudo actualizar. Intenta más tarde."_s;
    }
    void avisoYFlujo()
    {
        QFETCH(bool, paqueteBueno);
        QFETCH(QString, textoFinal);
        Servidor s;
        QByteArray cuerpo = m_paquete;
        // The server announces the shortened length, so the transfer itself succeeds and the
        // failure has to come from the verification.
        if (!paqueteBueno)
            cuerpo.chop(1);
        s.rutas.insert("/p/zarvo_0.2.0_amd64.deb", {200, cuerpo, "application/octet-stream"});
        s.rutas.insert("/a/latest.json",
                       {200, manifiesto(u"0.2.0"_s, s.url("/p/zarvo_0.2.0_amd64.deb"), m_firma)});
        QWidget ventana;
        ventana.resize(1000, 700);
        ventana.show();
        QStringList pasos;
        // Each action notes its name in pasos instead of touching the system, so the final
        // comparison checks both which steps ran and their order.
        ActualizadorAplicacion::Acciones acc;
        acc.prepararSalida = [&] {
            pasos << u"guardar"_s;
            return true;
        };
        acc.instalar = [&](const QString &ruta, std::function<void(const QString &)> fin) {
            pasos << u"instalar"_s;
            // Reads the file at the moment of installing. If it differs, QCOMPARE returns from the
            // lambda and fin() is not called.
            QCOMPARE(pruebas::Minisign::leer(ruta), m_paquete);
            // An empty message reports that the installation succeeded.
            fin(QString());
        };
        acc.reiniciar = [&] {
            pasos << u"reiniciar"_s;
        };
        ActualizadorAplicacion a(&ventana, config(s, {"/a/latest.json"}), acc);
        // Created before programar() so that the end of the search cannot be missed.
        QSignalSpy buscada(&a, &ActualizadorAplicacion::busquedaTerminada);
        a.programar(10);
        QVERIFY(buscada.wait(10000));
        BannerActualizacion *b = a.banner();
        QVERIFY(b->isVisible());
        QVERIFY(b->texto().contains(u"Versión 0.2.0</b> · Mejoras en calidad"_s));
        QVERIFY(b->botonActualizar()->isVisible());
        // Esquina inferior derecha, a 20 px de los bordes (la sombra queda fuera de la tarjeta).
        QVERIFY(b->geometry().right() <= ventana.width() - 1);
        QVERIFY(b->geometry().bottom() <= ventana.height() - 1);

        QTest::mouseClick(b->botonActualizar(), Qt::LeftButton);
        // Checked with no wait: the click itself must change the state, before any byte arrives.
        QCOMPARE(b->estado(), BannerActualizacion::Estado::Descargando);
        QVERIFY(b->texto().startsWith(u"Descargando actualización… "_s));
        QVERIFY(QTest::qWaitFor(
            [&] { return b->estado() != BannerActualizacion::Estado::Descargando; }, 10000));
        QCOMPARE(b->texto(), textoFinal);
        QVERIFY(!b->botonActualizar()->isVisible());
        QVERIFY(!b->botonAhoraNo()->isVisible());
        // With a bad package not even "guardar" may appear, so the verification has to come before
        // preparing the exit.
        const QStringList esperados = paqueteBueno
                                          ? QStringList{u"guardar"_s, u"instalar"_s, u"reiniciar"_s}
                                          : QStringList();
        QCOMPARE(pasos, esperados);
    }

    void ahoraNoYNotasVacias()
    {
        QWidget ventana;
        ventana.resize(900, 600);
        ventana.show();
        // Declared after its parent window, so it is destroyed first and the window does not try
        // to delete an object on the stack.
        BannerActualizacion b(&ventana);
        b.mostrarDisponible({u"0.3.0"_s, QString(), QString(), {}});
        // With empty notes the text stops at the version, without the " · " that would introduce
        // them.
        QVERIFY(b.texto().endsWith(u"Versión 0.3.0</b>"_s));
        QTest::mouseClick(b.botonAhoraNo(), Qt::LeftButton);
        QVERIFY(!b.isVisible());
        // Las notas vienen de la red: nunca se interpretan como marcado.
        b.mostrarDisponible({u"0.3.0"_s, u"<img src=x>"_s, QString(), {}});
        QVERIFY(b.texto().contains(u"&lt;img src=x&gt;"_s));
    }
};

QTEST_MAIN(TstActualizacion)
#include "tst_actualizacion.moc"
