// zarvo-cli actualizacion verificar: el JSON y el código de salida con firmas de minisign.

#include "tests/comun/minisign_prueba.h"
#include "tests/comun/prueba_comun.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace zarvo;
using namespace Qt::Literals::StringLiterals;

// Runs the signature check of zarvo-cli against files made on the spot with minisign. The setup
// leaves two key pairs, a signed package and a cut signature in one temporary folder, and the
// table combines those files by name. Exit code 0 means a valid signature, 1 one that does not
// verify, and 2 input that could not be used or a wrong command line.
class TstCliActualizacion : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString ruta(const QString &n) const { return m_dir.filePath(n); }

private slots:
    void initTestCase()
    {
        // A skip in initTestCase skips the whole class, since no test can run without the
        // generated files.
        if (!pruebas::Minisign::disponible())
            QSKIP("Falta la herramienta minisign (scripts/deps.sh la instala).");
        QVERIFY(pruebas::Minisign::generar(m_dir.path(), u"k"_s));
        // A well-formed key that signed nothing here, so its row fails on the match and not on the
        // format.
        QVERIFY(pruebas::Minisign::generar(m_dir.path(), u"otra"_s));
        QFile f(ruta(u"paquete.deb"_s));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(5000, 'z'));
        // Closing flushes the 5000 bytes, which must be on disk before the file is signed.
        f.close();
        QVERIFY(
            pruebas::Minisign::firmar(m_dir.path(), u"k"_s, f.fileName(), u"file:paquete.deb"_s));
        QFile g(ruta(u"truncada.minisig"_s));
        QVERIFY(g.open(QIODevice::WriteOnly));
        // Dropping the last 30 bytes damages the end of the signature file and leaves its
        // beginning intact.
        g.write(pruebas::Minisign::leer(ruta(u"paquete.deb.minisig"_s)).chopped(30));
    }

    void verificar_data()
    {
        QTest::addColumn<QString>("firma");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<int>("codigo");
        QTest::newRow("válida") << u"paquete.deb.minisig"_s << u"k.pub"_s << 0;
        QTest::newRow("otra clave") << u"paquete.deb.minisig"_s << u"otra.pub"_s << 1;
        QTest::newRow("firma truncada") << u"truncada.minisig"_s << u"k.pub"_s << 1;
        QTest::newRow("firma que no existe") << u"nada.minisig"_s << u"k.pub"_s << 2;
        QTest::newRow("la clave no es clave") << u"paquete.deb.minisig"_s << u"paquete.deb"_s << 2;
    }
    void verificar()
    {
        QFETCH(QString, firma);
        QFETCH(QString, clave);
        QFETCH(int, codigo);
        const auto s
            = pruebas::correrCli({u"actualizacion"_s, u"verificar"_s, ruta(u"paquete.deb"_s),
                                  u"--firma"_s, ruta(firma), u"--clave"_s, ruta(clave)});
        QCOMPARE(s.codigo, codigo);
        // With code 2 only the error text is checked; the JSON report is expected for codes 0 and
        // 1.
        if (codigo == 2) {
            QVERIFY(!s.err.isEmpty());
            return;
        }
        const QJsonObject o = QJsonDocument::fromJson(s.out).object();
        QCOMPARE(o.value("valida"_L1).toBool(), codigo == 0);
        if (codigo == 0) {
            QCOMPARE(o.value("algoritmo"_L1).toString(), u"ED"_s);
            QCOMPARE(o.value("comentarioConfiable"_L1).toString(), u"file:paquete.deb"_s);
            // The reported id must appear in the text of k.pub, which ties the result to the key
            // that was passed.
            QVERIFY(pruebas::Minisign::leer(ruta(u"k.pub"_s))
                        .contains(o.value("idClave"_L1).toString().toLatin1()));
        }
    }

    void usoIncorrecto()
    {
        // Neither call passes --firma or --clave, and the second also asks for an action other
        // than verificar.
        QCOMPARE(
            pruebas::correrCli({u"actualizacion"_s, u"verificar"_s, ruta(u"paquete.deb"_s)}).codigo,
            2);
        QCOMPARE(
            pruebas::correrCli({u"actualizacion"_s, u"instalar"_s, ruta(u"paquete.deb"_s)}).codigo,
            2);
    }
};

QTEST_GUILESS_MAIN(TstCliActualizacion)
#include "tst_cli_actualizacion.moc"
