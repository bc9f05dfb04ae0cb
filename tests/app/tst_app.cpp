// Instancia única y ventana principal, con la guarda en proceso y con el ejecutable real.

#include "app/instancia_unica.h"
#include "tests/comun/prueba_comun.h"
#include "ui/shell/ventana_principal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>

using zarvo::app::InstanciaUnica;
using zarvo::ui::VentanaPrincipal;
using namespace Qt::Literals::StringLiterals;

class TstApp : public QObject
{
    Q_OBJECT
private slots:
    void segundaInstanciaAvisaALaPrimera();
    void carpetasDistintasNoChocan();
    void ventanaPrincipal();
    void traerAlFrenteRestauraMinimizada();
    void segundoProcesoTermina();
};

void TstApp::segundaInstanciaAvisaALaPrimera()
{
    QTemporaryDir dir;
    InstanciaUnica primera(dir.path());
    QVERIFY(primera.esPrimaria());
    QSignalSpy activada(&primera, &InstanciaUnica::activada);

    InstanciaUnica segunda(dir.path());
    QVERIFY(!segunda.esPrimaria());
    QCOMPARE(segunda.nombreSocket(), primera.nombreSocket());
    // La segunda avisa desde otro hilo mientras la primera atiende su bucle de eventos.
    bool avisada = false;
    std::unique_ptr<QThread> hilo(QThread::create([&] { avisada = segunda.avisarPrimaria(); }));
    hilo->start();
    QTRY_COMPARE_WITH_TIMEOUT(activada.size(), 1, 5000);
    hilo->wait();
    QVERIFY(avisada);
}

void TstApp::carpetasDistintasNoChocan()
{
    QTemporaryDir a, b;
    InstanciaUnica ia(a.path());
    InstanciaUnica ib(b.path());
    QVERIFY(ia.esPrimaria());
    QVERIFY(ib.esPrimaria());
    QVERIFY(ia.nombreSocket() != ib.nombreSocket());
}

void TstApp::ventanaPrincipal()
{
    VentanaPrincipal v;
    QCOMPARE(v.windowTitle(), u"Corvana Zarvo"_s);
    // Nada se agrega al título que ve el gestor de ventanas.
    QVERIFY(!QGuiApplication::applicationDisplayName().contains(u" — "_s));
    // El ícono propio se dibuja a los tamaños habituales.
    QVERIFY(!v.windowIcon().isNull());
    for (int lado : {16, 32, 48, 256}) {
        const QImage img = v.windowIcon().pixmap(lado, lado).toImage();
        QCOMPARE(img.width(), lado);
        QVERIFY(img.pixelColor(lado / 2, lado / 2).alpha() > 0);
    }
    QCOMPARE(v.size(), QSize(1320, 820));
    QCOMPARE(v.minimumSize(), QSize(1080, 680));
    v.resize(800, 500); // no se puede achicar bajo el mínimo
    QVERIFY(v.width() >= 1080 && v.height() >= 680);
}

void TstApp::traerAlFrenteRestauraMinimizada()
{
    VentanaPrincipal v;
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    v.showMinimized();
    QTRY_VERIFY(v.isMinimized());
    VentanaPrincipal::traerAlFrente(&v);
    QTRY_VERIFY(!v.isMinimized());
    QVERIFY(v.isVisible());
}

void TstApp::segundoProcesoTermina()
{
    zarvo::pruebas::DatosTemporales datos;
    const QString zarvo = zarvo::pruebas::rutaEjecutable(u"app/zarvo"_s);
    QProcess primero;
    primero.start(zarvo, {});
    QVERIFY2(primero.waitForStarted(), qPrintable(primero.errorString()));
    // Espera a que la primera tome el bloqueo.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(datos.archivo(u"zarvo.lock"_s)), 10000);

    QProcess segundo;
    QElapsedTimer reloj;
    reloj.start();
    segundo.start(zarvo, {});
    QVERIFY(segundo.waitForFinished(15000));
    QCOMPARE(segundo.exitStatus(), QProcess::NormalExit);
    QCOMPARE(segundo.exitCode(), 0);
    QCOMPARE(primero.state(), QProcess::Running); // la primera sigue viva

    primero.terminate();
    QVERIFY(primero.waitForFinished(10000));
    // Con la primera cerrada, una nueva ejecución vuelve a ser la primaria y no termina sola.
    QProcess tercero;
    tercero.start(zarvo, {});
    QVERIFY(tercero.waitForStarted());
    QVERIFY(!tercero.waitForFinished(1500));
    tercero.terminate();
    tercero.waitForFinished(10000);
}

QTEST_MAIN(TstApp)
#include "tst_app.moc"
