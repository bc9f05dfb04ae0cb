// Comandos de archivo del anfitrión y carpeta de datos.

#include "comun/prueba_comun.h"
#include "host/comandos_host.h"
#include "host/rutas.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <unistd.h>

using namespace zarvo::host;
using namespace Qt::Literals::StringLiterals;

namespace {
// El texto de error del sistema termina con su código entre paréntesis.
bool tieneCodigo(const QString &error)
{
    static const QRegularExpression forma(u"^\\S.* \\(error \\d+\\)$"_s);
    return forma.match(error).hasMatch();
}
} // namespace

class TstHost : public QObject
{
    Q_OBJECT
private slots:
    void escribirRequiereCarpeta();
    void escribirVacioYReemplazar();
    void leerUtf8();
    void leerErrores_data();
    void leerErrores();
    void listarCarpeta();
    void borrar();
    void borrarProtegidoFalla_data();
    void borrarProtegidoFalla();
    void asegurarCarpeta();
    void abrirArchivo();
    void versionYCarpetaDatos();

private:
    QTemporaryDir m_dir;
    QString ruta(const QString &r) const { return m_dir.filePath(r); }
};

void TstHost::escribirRequiereCarpeta()
{
    const QString destino = ruta(u"nueva/sub/a.txt"_s);
    const auto r = escribir_archivo(destino, "hola");
    QVERIFY(!r);
    QVERIFY2(tieneCodigo(r.error()), qPrintable(r.error()));
    QVERIFY(r.error().contains(u"(error 2)"_s));
    ZARVO_VERIFICAR_OK(save_text_file(destino, u"año ñandú"_s));
    QCOMPARE(read_text_file(destino).value(), u"año ñandú"_s);
}

void TstHost::escribirVacioYReemplazar()
{
    const QString destino = ruta(u"bytes.bin"_s);
    ZARVO_VERIFICAR_OK(escribir_archivo(destino, QByteArray("\x00\xff\x10", 3)));
    QCOMPARE(QFileInfo(destino).size(), 3);
    ZARVO_VERIFICAR_OK(escribir_archivo(destino, QByteArray()));
    QCOMPARE(QFileInfo(destino).size(), 0);
    QVERIFY(QFileInfo::exists(destino));
}

void TstHost::leerUtf8()
{
    const QString destino = ruta(u"texto con espacios.json"_s);
    ZARVO_VERIFICAR_OK(save_text_file(destino, u"{\"a\":\"€\"}"_s));
    QCOMPARE(read_text_file(destino).value(), u"{\"a\":\"€\"}"_s);
}

void TstHost::leerErrores_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QByteArray>("contenido"); // nulo: no se crea el archivo
    QTest::newRow("falta") << u"no-existe.txt"_s << QByteArray();
    QTest::newRow("utf8 invalido") << u"malo.txt"_s << QByteArray("ab\xc3\x28", 4);
    QTest::newRow("carpeta") << u"."_s << QByteArray();
}

void TstHost::leerErrores()
{
    QFETCH(QString, nombre);
    QFETCH(QByteArray, contenido);
    if (!contenido.isNull())
        ZARVO_VERIFICAR_OK(escribir_archivo(ruta(nombre), contenido));
    const auto r = read_text_file(ruta(nombre));
    QVERIFY(!r);
    QVERIFY2(tieneCodigo(r.error()), qPrintable(r.error()));
}

void TstHost::listarCarpeta()
{
    const QString carpeta = ruta(u"lista"_s);
    ZARVO_VERIFICAR_OK(ensure_dir(carpeta));
    QCOMPARE(list_dir(carpeta).value(), QStringList());
    ZARVO_VERIFICAR_OK(save_text_file(carpeta + u"/a.json"_s, u"1"_s));
    ZARVO_VERIFICAR_OK(ensure_dir(carpeta + u"/presencia"_s));
    // Un nombre que no es UTF-8 válido se omite sin error.
    const QByteArray raro = QFile::encodeName(carpeta) + "/x\xff.json";
    QFile f(QFile::decodeName(raro));
    {
        FILE *c = std::fopen(raro.constData(), "wb");
        QVERIFY(c);
        std::fclose(c);
    }
    QStringList nombres = list_dir(carpeta).value();
    nombres.sort();
    QCOMPARE(nombres, (QStringList{u"a.json"_s, u"presencia"_s}));
    const auto r = list_dir(ruta(u"no-hay"_s));
    QVERIFY(!r);
    QVERIFY(tieneCodigo(r.error()));
}

void TstHost::borrar()
{
    const QString destino = ruta(u"borrar.txt"_s);
    ZARVO_VERIFICAR_OK(save_text_file(destino, u"x"_s));
    ZARVO_VERIFICAR_OK(delete_file(destino));
    QVERIFY(!QFileInfo::exists(destino));
    ZARVO_VERIFICAR_OK(delete_file(destino));                      // ya no existe
    ZARVO_VERIFICAR_OK(delete_file(ruta(u"sin/carpeta/x.txt"_s))); // carpeta inexistente
}

void TstHost::borrarProtegidoFalla_data()
{
    QTest::addColumn<bool>("protegida"); // falso: el camino es una carpeta
    // Borrar una carpeta con delete_file falla también para root, que es como corre CI.
    QTest::newRow("carpeta") << false;
    QTest::newRow("carpeta protegida") << true;
}

void TstHost::borrarProtegidoFalla()
{
    QFETCH(bool, protegida);
    const QString carpeta = ruta(u"protegida"_s);
    ZARVO_VERIFICAR_OK(save_text_file(carpeta + u"/f.txt"_s, u"x"_s));
    if (protegida && ::geteuid() == 0)
        QSKIP("root borra aunque la carpeta no tenga permiso de escritura; la fila «carpeta» "
              "cubre el fallo");
    const QString objetivo = protegida ? carpeta + u"/f.txt"_s : carpeta;
    if (protegida)
        QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::ExeOwner);
    const auto r = delete_file(objetivo);
    QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!r);
    QVERIFY(tieneCodigo(r.error()));
    // Lo que no se pudo borrar sigue ahí.
    QVERIFY(QFileInfo::exists(carpeta + u"/f.txt"_s));
}

void TstHost::asegurarCarpeta()
{
    const QString carpeta = ruta(u"a/b/c"_s);
    ZARVO_VERIFICAR_OK(ensure_dir(carpeta));
    ZARVO_VERIFICAR_OK(ensure_dir(carpeta)); // existente: éxito
    QVERIFY(QFileInfo(carpeta).isDir());
    // Un archivo en el camino impide crear la carpeta.
    ZARVO_VERIFICAR_OK(save_text_file(ruta(u"archivo"_s), u"x"_s));
    const auto r = ensure_dir(ruta(u"archivo/sub"_s));
    QVERIFY(!r);
    QVERIFY(tieneCodigo(r.error()));
}

void TstHost::abrirArchivo()
{
    // Un nombre con & y comillas es un archivo, nunca una orden.
    const QString archivo = ruta(u"mi informe & \"final\" 'v2'; echo x.pdf"_s);
    ZARVO_VERIFICAR_OK(save_text_file(archivo, u"%PDF"_s));

    // Con el abridor del programa con interfaz: recibe la URL file:// del camino exacto.
    QList<QUrl> abiertas;
    fijarAbridorArchivos([&](const QUrl &u) {
        abiertas << u;
        return true;
    });
    ZARVO_VERIFICAR_OK(open_file(archivo));
    QCOMPARE(abiertas.size(), 1);
    QVERIFY(abiertas.first().isLocalFile());
    QCOMPARE(abiertas.first().toLocalFile(), archivo);
    // Un camino que no existe no llega al abridor.
    const auto falta = open_file(ruta(u"no-existe.pdf"_s));
    QVERIFY(!falta);
    QVERIFY(tieneCodigo(falta.error()));
    QCOMPARE(abiertas.size(), 1);
    fijarAbridorArchivos({});

    // Sin interfaz, con un abridor falso en el PATH: el camino llega como un solo argumento.
    const QString bin = ruta(u"bin"_s);
    ZARVO_VERIFICAR_OK(ensure_dir(bin));
    const QString salida = ruta(u"argumentos.txt"_s);
    const QString guion = u"#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '"_s + salida + u"'\n"_s;
    ZARVO_VERIFICAR_OK(save_text_file(bin + u"/xdg-open"_s, guion));
    QFile::setPermissions(bin + u"/xdg-open"_s, QFile::ReadOwner | QFile::ExeOwner);
    const QByteArray pathAnterior = qgetenv("PATH");
    qputenv("PATH", bin.toUtf8());
    const auto r = open_file(archivo);
    qputenv("PATH", pathAnterior);
    ZARVO_VERIFICAR_OK(r);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(salida).size() > 0, 5000);
    QCOMPARE(read_text_file(salida).value(), u"1\n"_s + archivo + u"\n"_s);

    // Sin abridor disponible falla con el texto del sistema.
    qputenv("PATH", ruta(u"vacio"_s).toUtf8());
    const auto sinAbridor = open_file(archivo);
    qputenv("PATH", pathAnterior);
    QVERIFY(!sinAbridor);
    QVERIFY(tieneCodigo(sinAbridor.error()));
}

void TstHost::versionYCarpetaDatos()
{
    QCOMPARE(app_version(), u"0.1.29"_s);
    zarvo::pruebas::DatosTemporales datos;
    QCOMPARE(carpetaDatos(), QDir(datos.ruta()).absolutePath());
    qunsetenv("ZARVO_DATOS");
    QVERIFY(carpetaDatos().endsWith(u"/cl.corvana.zarvo"_s));
    qputenv("ZARVO_DATOS", datos.ruta().toUtf8());
}

QTEST_GUILESS_MAIN(TstHost)
#include "tst_host.moc"
