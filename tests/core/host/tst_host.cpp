// Comandos de archivo del anfitrión y carpeta de datos.

#include "core/host/comandos_host.h"
#include "core/host/rutas.h"
#include "tests/comun/prueba_comun.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <csignal>
#include <sys/resource.h>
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
// Un xdg-open falso en `bin` que anota cuántos argumentos recibió y el primero; devuelve
// la ruta de esa anotación.
QString abridorFalso(const QString &bin)
{
    const QString salida = bin + u"/argumentos.txt"_s;
    QFile::remove(salida); // de una corrida anterior
    const QString guion = u"#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '"_s + salida + u"'\n"_s;
    if (!ensure_dir(bin) || !save_text_file(bin + u"/xdg-open"_s, guion))
        return {};
    QFile::setPermissions(bin + u"/xdg-open"_s, QFile::ReadOwner | QFile::ExeOwner);
    return salida;
}
} // namespace

class TstHost : public QObject
{
    Q_OBJECT
private slots:
    void escribirRequiereCarpeta();
    void escribirVacioYReemplazar();
    void reemplazoConservaEnlaceYPermisos();
    void escrituraFallidaConservaAnterior();
    void leerUtf8();
    void leerErrores_data();
    void leerErrores();
    void listarCarpeta();
    void borrar();
    void borrarProtegidoFalla_data();
    void borrarProtegidoFalla();
    void asegurarCarpeta();
    void abrirArchivo();
    void abrirArchivoSinInterprete_data();
    void abrirArchivoSinInterprete();
    void explicarErrores_data();
    void explicarErrores();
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

// El reemplazo escribe un temporal y lo renombra: un enlace sigue siendo enlace, el archivo
// conserva sus permisos y en la carpeta no queda nada más.
void TstHost::reemplazoConservaEnlaceYPermisos()
{
    const QString carpeta = ruta(u"reemplazo"_s);
    ZARVO_VERIFICAR_OK(ensure_dir(carpeta));
    const QString destino = carpeta + u"/informe.pdf"_s;
    const QString enlace = carpeta + u"/ultimo.pdf"_s;
    ZARVO_VERIFICAR_OK(escribir_archivo(destino, "anterior"));
    const auto permisos = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(destino, permisos));
    QVERIFY(QFile::link(destino, enlace));
    ZARVO_VERIFICAR_OK(escribir_archivo(enlace, "nuevo"));
    QVERIFY(QFileInfo(enlace).isSymLink());
    QCOMPARE(read_text_file(destino).value(), u"nuevo"_s);
    QCOMPARE(QFile::permissions(destino) & ~(QFile::ReadUser | QFile::WriteUser), permisos);
    QStringList nombres = list_dir(carpeta).value();
    nombres.sort();
    QCOMPARE(nombres, (QStringList{u"informe.pdf"_s, u"ultimo.pdf"_s}));
}

// Una escritura que falla a mitad (aquí, por el tope de tamaño de archivo del proceso, como
// un disco lleno) deja el archivo anterior como estaba, no crea el nuevo y no deja restos.
void TstHost::escrituraFallidaConservaAnterior()
{
    const QString carpeta = ruta(u"tope"_s);
    ZARVO_VERIFICAR_OK(ensure_dir(carpeta));
    const QString existente = carpeta + u"/informe.pdf"_s;
    ZARVO_VERIFICAR_OK(escribir_archivo(existente, "version buena"));
    const QByteArray grande(200000, 'x');

    const auto senal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit anterior{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &anterior), 0);
    rlimit tope = anterior;
    tope.rlim_cur = 4096;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &tope), 0);
    const auto sobreExistente = escribir_archivo(existente, grande);
    const auto nuevo = escribir_archivo(carpeta + u"/nuevo.pdf"_s, grande);
    const auto texto = save_text_file(carpeta + u"/proyecto.json"_s, QString::fromLatin1(grande));
    ::setrlimit(RLIMIT_FSIZE, &anterior);
    std::signal(SIGXFSZ, senal);

    for (const auto &r : {sobreExistente, nuevo, texto}) {
        QVERIFY(!r);
        QVERIFY2(tieneCodigo(r.error()), qPrintable(r.error()));
    }
    QCOMPARE(read_text_file(existente).value(), u"version buena"_s);
    QCOMPARE(list_dir(carpeta).value(), QStringList{u"informe.pdf"_s});
}

void TstHost::leerUtf8()
{
    const QString destino = ruta(u"texto con espacios.json"_s);
    ZARVO_VERIFICAR_OK(save_text_file(destino, u"{\"a\":\"€\"}"_s));
    QCOMPARE(read_text_file(destino).value(), u"{\"a\":\"€\"}"_s);
    QCOMPARE(leer_texto_utf8(destino).value(), u"{\"a\":\"€\"}"_s.toUtf8());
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
    // La lectura en bytes UTF-8 falla igual.
    const auto b = leer_texto_utf8(ruta(nombre));
    QVERIFY(!b);
    QCOMPARE(b.error(), r.error());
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

    // Sin interfaz, con un abridor falso en el PATH: el camino llega como un solo argumento.
    const QString bin = ruta(u"bin"_s);
    const QString salida = abridorFalso(bin);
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

void TstHost::abrirArchivoSinInterprete_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::newRow("ampersand") << u"a & touch pwned.pdf"_s;
    QTest::newRow("comillas") << u"informe \"final\" 'v2'.pdf"_s;
    QTest::newRow("sustitución") << u"$(touch pwned);`touch pwned`.pdf"_s;
}

// La ruta llega entera, como un solo argumento o como el texto del abridor instalado, y
// nada de ella se ejecuta.
void TstHost::abrirArchivoSinInterprete()
{
    QFETCH(QString, nombre);
    const QString carpeta = ruta(u"sin-interprete"_s);
    const QString salida = abridorFalso(carpeta + u"/bin"_s);
    const QString archivo = carpeta + u'/' + nombre;

    const QByteArray pathAnterior = qgetenv("PATH");
    qputenv("PATH", (carpeta + u"/bin"_s).toUtf8());
    const auto r = zarvo::host::open_file(archivo);
    qputenv("PATH", pathAnterior);
    ZARVO_VERIFICAR_OK(r);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(salida).size() > 0, 5000);
    QCOMPARE(read_text_file(salida).value(), u"1\n"_s + archivo + u"\n"_s);

    QString recibido;
    fijarAbridor([&recibido](const QString &p) {
        recibido = p;
        return true;
    });
    const auto conAbridor = zarvo::host::open_file(archivo);
    fijarAbridor({});
    ZARVO_VERIFICAR_OK(conAbridor);
    QCOMPARE(recibido, archivo);
    QVERIFY(!QFileInfo::exists(u"pwned"_s) && !QFileInfo::exists(carpeta + u"/pwned"_s));
}

void TstHost::explicarErrores_data()
{
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("frase");
    QTest::newRow("disco lleno") << u"No space left on device (error 28)"_s
                                 << u"No hay espacio en el disco"_s;
    QTest::newRow("no existe") << u"No such file or directory (error 2)"_s
                               << u"El archivo o la carpeta no existe"_s;
    QTest::newRow("solo lectura") << u"Read-only file system (error 30)"_s
                                  << u"El disco es de solo lectura"_s;
    QTest::newRow("sin código") << u"algo raro"_s << u"El sistema no permitió"_s;
}

// El usuario lee qué pasó en español; el texto del sistema queda al final como detalle.
void TstHost::explicarErrores()
{
    QFETCH(QString, error);
    QFETCH(QString, frase);
    const QString texto = explicarError(error);
    QVERIFY2(texto.startsWith(frase), qPrintable(texto));
    QVERIFY2(texto.endsWith(u" (Detalle: "_s + error + u')'), qPrintable(texto));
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
