// Firmas Minisign (hechas con la herramienta real), manifiesto de versiones y avance de la
// descarga.

#include "core/update/firma_minisign.h"
#include "core/update/manifiesto_version.h"
#include "tests/comun/minisign_prueba.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace zarvo;
using namespace zarvo::update;
using namespace Qt::Literals::StringLiterals;

// initTestCase creates the keys and the package once, and the tests share them. Each test that
// needs a signature signs the package again itself, so none relies on the signature left by
// another and the order of the tests does not matter.
class TstActualizacionCore : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Path of the shared package, set by initTestCase. Tests must not modify that file; the case
    // that needs altered content writes a copy.
    QString m_paquete;

    QString ruta(const QString &n) const { return m_dir.filePath(n); }
    // QVERIFY returns only from this helper: if the file can't be opened the test is marked as
    // failed, but the caller goes on. The QFile destructor closes the file and flushes it.
    void escribir(const QString &n, const QByteArray &b)
    {
        QFile f(ruta(n));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
    ClavePublicaMinisign clave(const QString &n)
    {
        auto c = leerClavePublica(pruebas::Minisign::leer(ruta(n + u".pub"_s)));
        // QVERIFY can't be used in a function that returns a value, so an unreadable key aborts
        // the whole run.
        if (!c)
            qFatal("clave ilegible");
        return *c;
    }

private slots:
    void initTestCase()
    {
        // A QSKIP inside initTestCase skips all the tests of the class, including those for
        // versions, manifest and progress, which don't use the tool.
        if (!pruebas::Minisign::disponible())
            QSKIP("Falta la herramienta minisign (scripts/deps.sh la instala).");
        QVERIFY(pruebas::Minisign::generar(m_dir.path(), u"editor"_s));
        QVERIFY(pruebas::Minisign::generar(m_dir.path(), u"otra"_s));
        QByteArray datos(300 * 1024, Qt::Uninitialized);
        // The fixed seed produces the same 307200 bytes on each run, so a failure can be repeated.
        QRandomGenerator r(7);
        for (auto &c : datos)
            c = char(r.bounded(256));
        m_paquete = ruta(u"zarvo_0.2.0_amd64.deb"_s);
        escribir(u"zarvo_0.2.0_amd64.deb"_s, datos);
    }

    void firmaValida_data()
    {
        // legado selects the signature format: ED signs a hash of the file, Ed the content itself.
        // The verifier has to accept both and report which one it found.
        QTest::addColumn<bool>("legado");
        QTest::addColumn<QString>("algoritmo");
        QTest::newRow("prehash ED") << false << u"ED"_s;
        QTest::newRow("antiguo Ed") << true << u"Ed"_s;
    }
    void firmaValida()
    {
        QFETCH(bool, legado);
        QFETCH(QString, algoritmo);
        QVERIFY(pruebas::Minisign::firmar(m_dir.path(), u"editor"_s, m_paquete,
                                          u"timestamp:1\tfile:zarvo_0.2.0_amd64.deb"_s, legado));
        const auto firma = leerFirma(pruebas::Minisign::leer(m_paquete + u".minisig"_s));
        QVERIFY(firma);
        const ClavePublicaMinisign k = clave(u"editor"_s);
        const ResultadoVerificacion r = verificarArchivo(m_paquete, k, *firma);
        QVERIFY2(r.valida, qPrintable(r.motivo));
        QCOMPARE(r.algoritmo, algoritmo);
        QCOMPARE(r.idClave, k.idTexto());
        QCOMPARE(r.comentarioConfiable, u"timestamp:1\tfile:zarvo_0.2.0_amd64.deb"_s);
        QCOMPARE(campoComentario(r.comentarioConfiable, u"file"_s), u"zarvo_0.2.0_amd64.deb"_s);
        // El id que muestra la herramienta en el comentario de la clave es el mismo.
        QVERIFY(pruebas::Minisign::leer(ruta(u"editor.pub"_s)).contains(k.idTexto().toLatin1()));

        // Por partes, como llega de la red, da lo mismo.
        VerificadorMinisign v(k, *firma);
        const QByteArray b = pruebas::Minisign::leer(m_paquete);
        // 4093 does not divide the size: 75 full pieces make 306975 bytes and the last one carries
        // the remaining 225, since mid() stops at the end. This exercises pieces that don't line
        // up with round block sizes.
        for (qsizetype i = 0; i < b.size(); i += 4093)
            v.agregar(b.mid(i, 4093));
        QVERIFY(v.terminar().valida);
    }

    // Las formas en Base64 del archivo entero: la clave en la configuración y la firma en el
    // manifiesto.
    void formasBase64()
    {
        QVERIFY(pruebas::Minisign::firmar(m_dir.path(), u"editor"_s, m_paquete, QString()));
        const QByteArray pub = pruebas::Minisign::leer(ruta(u"editor.pub"_s));
        // 152 characters are 38 groups of four, so the key file has 112 to 114 bytes. The whole
        // file is encoded, comment line included, so its key line ends up in Base64 twice.
        QCOMPARE(pub.toBase64().size(), 152);
        const auto k = leerClavePublica(pub.toBase64());
        QVERIFY(k);
        // clave() reads the plain file and k comes from the encoded one; both forms must give the
        // same key.
        QCOMPARE(k->clave, clave(u"editor"_s).clave);
        const auto f = leerFirma(pruebas::Minisign::leer(m_paquete + u".minisig"_s).toBase64());
        QVERIFY(f);
        QVERIFY(verificarArchivo(m_paquete, *k, *f).valida);
    }

    void rechazos_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("legado");
        // Runs the five cases with both formats, ten rows in all; the suffix keeps the row names
        // distinct.
        for (bool legado : {false, true}) {
            const char *s = legado ? " (Ed)" : " (ED)";
            QTest::addRow("byte cambiado%s", s) << u"byte"_s << legado;
            QTest::addRow("comentario confiable editado%s", s) << u"comentario"_s << legado;
            QTest::addRow("otra clave%s", s) << u"clave"_s << legado;
            QTest::addRow("firma truncada%s", s) << u"truncada"_s << legado;
            QTest::addRow("firma con otro id%s", s) << u"id"_s << legado;
        }
    }
    void rechazos()
    {
        QFETCH(QString, caso);
        QFETCH(bool, legado);
        QVERIFY(pruebas::Minisign::firmar(m_dir.path(), u"editor"_s, m_paquete,
                                          u"file:zarvo_0.2.0_amd64.deb"_s, legado));
        QByteArray sig = pruebas::Minisign::leer(m_paquete + u".minisig"_s);
        QString archivo = m_paquete;
        QString nombreClave = u"editor"_s;
        if (caso == u"byte"_s) {
            QByteArray b = pruebas::Minisign::leer(m_paquete);
            // XOR with 1 flips a single bit, so the byte is certain to change whatever its value
            // was.
            b[b.size() / 2] = char(b[b.size() / 2] ^ 0x01);
            escribir(u"cambiado.deb"_s, b);
            archivo = ruta(u"cambiado.deb"_s);
        } else if (caso == u"comentario"_s) {
            // The file and its own signature still match here. What fails is the second signature,
            // which also covers the trusted comment.
            sig.replace("file:zarvo_0.2.0", "file:zarvo_0.1.0");
        } else if (caso == u"clave"_s) {
            nombreClave = u"otra"_s;
        } else if (caso == u"truncada"_s) {
            // Cuts the end of the last line, which holds the signature over the comment, so the
            // text can no longer be read as a signature.
            sig.chop(20);
        } else if (caso == u"id"_s) {
            // La misma firma declarando el id de otra clave.
            QList<QByteArray> ls = sig.split('\n');
            QByteArray linea = QByteArray::fromBase64(ls[1]);
            // Once decoded, the second line of a key file and of a signature file start alike: two
            // bytes of algorithm, then eight of key id. That is why the same offset 2 and length 8
            // serve for reading here and for replacing below.
            const QByteArray otraId
                = QByteArray::fromBase64(
                      pruebas::Minisign::leer(ruta(u"otra.pub"_s)).split('\n')[1])
                      .mid(2, 8);
            linea.replace(2, 8, otraId);
            ls[1] = linea.toBase64();
            sig = ls.join('\n');
        }
        const auto firma = leerFirma(sig);
        // Truncation must be noticed by leerFirma already. The other cases parse without error and
        // have to be rejected by verificarArchivo.
        if (caso == u"truncada"_s) {
            QVERIFY(!firma);
            return;
        }
        QVERIFY(firma);
        const ResultadoVerificacion r = verificarArchivo(archivo, clave(nombreClave), *firma);
        QVERIFY(!r.valida);
        QVERIFY(!r.motivo.isEmpty());
        // After a rejection the comment comes back empty, so a caller can't show text that was not
        // verified.
        QVERIFY(r.comentarioConfiable.isEmpty());
    }

    void clavesIlegibles_data()
    {
        QTest::addColumn<QByteArray>("texto");
        QTest::newRow("vacía") << QByteArray();
        QTest::newRow("basura") << QByteArray("hola\nmundo\n");
        // The second line decodes to only five bytes, fewer than the ten that algorithm and key id
        // need by themselves.
        QTest::newRow("corta") << QByteArray("untrusted comment: x\nRWQAAAA=\n");
    }
    void clavesIlegibles()
    {
        // The same texts go to both readers, since neither a key nor a signature can be obtained
        // from them.
        QFETCH(QByteArray, texto);
        QVERIFY(!leerClavePublica(texto));
        QVERIFY(!leerFirma(texto));
    }

    void versiones_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        // -1, 0 or 1 as the sign of comparing a with b; 99 marks a pair that must give no result.
        QTest::addColumn<int>("esperado");
        QTest::newRow("igual") << u"0.1.29"_s << u"0.1.29"_s << 0;
        // Compared as text, "0.1.10" would come before "0.1.9"; by number, 10 is greater than 9.
        QTest::newRow("numérica, no de texto") << u"0.1.10"_s << u"0.1.9"_s << 1;
        QTest::newRow("componente faltante") << u"1.0"_s << u"1.0.0"_s << 0;
        QTest::newRow("menor") << u"0.1.28"_s << u"0.1.29"_s << -1;
        // The prefix and the suffix must not prevent the comparison, which 2 against 1 in the
        // second component decides. How a suffix ranks against the same version without it is not
        // covered.
        QTest::newRow("con v y sufijo") << u"v0.2.0-beta"_s << u"0.1.29"_s << 1;
        QTest::newRow("inválida") << u"nueva"_s << u"0.1.29"_s << 99;
    }
    void versiones()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, esperado);
        const auto r = compararVersiones(a, b);
        // 42 is not an expected value in any row, so a missing result shows up as a failed
        // comparison instead of being dereferenced.
        if (esperado == 99)
            QVERIFY(!r);
        else
            QCOMPARE(r.value_or(42), esperado);
    }

    void manifiesto_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("resultado"); // "error", "nada" o la versión ofrecida
        const QByteArray plat
            = R"("platforms":{"linux-x86_64":{"url":"https://x/z.deb","signature":"c2ln"}})";
        QTest::newRow("más nueva") << QByteArray(
            R"({"version":"0.2.0","notes":"Mejoras","pub_date":"2026-05-01T10:00:00Z",)" + plat
            + "}") << u"0.2.0"_s;
        QTest::newRow("la misma") << QByteArray(R"({"version":"0.1.29",)" + plat + "}")
                                  << u"nada"_s;
        // An older version is not offered even if its manifest is valid, so an update can't become
        // a downgrade.
        QTest::newRow("anterior, aunque firmada")
            << QByteArray(R"({"version":"0.1.5",)" + plat + "}") << u"nada"_s;
        QTest::newRow("fecha inválida")
            << QByteArray(R"({"version":"0.2.0","pub_date":"ayer",)" + plat + "}") << u"error"_s;
        QTest::newRow("sin la plataforma") << QByteArray(
            R"({"version":"0.2.0","platforms":{"windows-x86_64":{"url":"u","signature":"s"}}})")
                                           << u"error"_s;
        QTest::newRow("página HTML") << QByteArray("<html><body>hola</body></html>") << u"error"_s;
        QTest::newRow("sin versión") << QByteArray(R"({"platforms":{}})") << u"error"_s;
    }
    void manifiesto()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, resultado);
        const auto m = leerManifiesto(json);
        // It starts as an error, so a manifest that can't be read and one rejected by
        // actualizacionDisponible end in the same check. The type separates three outcomes: an
        // error, nothing to offer (an empty optional) and an update.
        std::expected<std::optional<InfoActualizacion>, QString> r = std::unexpected(QString());
        if (m)
            r = actualizacionDisponible(*m, u"0.1.29"_s, u"linux-x86_64"_s);
        if (resultado == u"error"_s) {
            QVERIFY(!r);
        } else if (resultado == u"nada"_s) {
            QVERIFY(r);
            QVERIFY(!r->has_value());
        } else {
            QVERIFY(r && r->has_value());
            QCOMPARE((*r)->version, resultado);
            QCOMPARE((*r)->notes, u"Mejoras"_s);
            QCOMPARE((*r)->paquete.url, u"https://x/z.deb"_s);
        }
    }

    void progreso_data()
    {
        QTest::addColumn<qint64>("total"); // -1: sin tamaño
        QTest::addColumn<QList<qint64>>("piezas");
        QTest::addColumn<QList<int>>("esperado");
        // The percentage is rounded, not truncated: 333 of 1000 is 33.3 and gives 33, 666 is 66.6
        // and gives 67.
        QTest::newRow("333/333/334")
            << qint64(1000) << QList<qint64>{333, 333, 334} << QList<int>{33, 67, 100};
        // Without a total there is nothing to divide by, so it stays at 0 until terminado().
        QTest::newRow("tamaño desconocido")
            << qint64(-1) << QList<qint64>{500, 500} << QList<int>{0, 0};
        // 160 bytes of an announced 100 would be 160 %; the value is capped at 100.
        QTest::newRow("más de lo anunciado")
            << qint64(100) << QList<qint64>{80, 80} << QList<int>{80, 100};
    }
    void progreso()
    {
        QFETCH(qint64, total);
        QFETCH(QList<qint64>, piezas);
        QFETCH(QList<int>, esperado);
        ProgresoDescarga p;
        // The -1 of the table becomes an empty optional, which is how iniciado() is told that the
        // size is unknown.
        p.iniciado(total < 0 ? std::nullopt : std::optional<qint64>(total));
        QCOMPARE(p.porcentaje(), 0);
        for (qsizetype i = 0; i < piezas.size(); ++i) {
            p.avance(piezas[i]);
            QCOMPARE(p.porcentaje(), esperado[i]);
        }
        // Finishing sets 100 in all the rows, also where the size was never known.
        p.terminado();
        QCOMPARE(p.porcentaje(), 100);
    }
};

QTEST_APPLESS_MAIN(TstActualizacionCore)
#include "tst_actualizacion_core.moc"
