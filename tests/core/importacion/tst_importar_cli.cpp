// zarvo-cli importar: salida JSON, opciones y archivos ilegibles; la lectura en el proceso
// aparte (zarvo-cli leer-planilla, o una copia del proceso) y lo que pasa cuando ese proceso
// falla.

#include "core/budget/importacion/lector_aparte.h"
#include "core/budget/presupuesto.h"
#include "tests/comun/prueba_comun.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Salida
{
    int codigo = -1;
    QJsonObject json;
    QString err;
};

Salida importar(const QStringList &args)
{
    const auto s = zarvo::pruebas::correrCli(QStringList{u"importar"_s} + args, 60000);
    return {s.codigo, QJsonDocument::fromJson(s.out).object(), QString::fromUtf8(s.err)};
}

QString fixture(const QString &nombre)
{
    return QStringLiteral(ZARVO_FIXTURES "/hojas/") + nombre;
}

} // namespace

class TstImportarCli : public QObject
{
    Q_OBJECT
private slots:
    void presupuesto();
    void opciones();
    void guardarComoProyecto();
    void libroGrandePorTramos();
    void archivoIlegible_data();
    void archivoIlegible();
    void lectorAparteDaLoMismo();
    void lectorAparteQueFalla_data();
    void lectorAparteQueFalla();
    void lectorAnticipadoSinUsarNoQueda();
    void lectorEnCopia_data();
    void lectorEnCopia();
    void respuestaDelLector_data();
    void respuestaDelLector();
    void respuestaDanada();

private:
    zarvo::pruebas::DatosTemporales m_datos;
};

void TstImportarCli::presupuesto()
{
    const Salida s = importar({fixture(u"presupuesto_libreoffice.xls"_s)});
    QCOMPARE(s.codigo, 0);
    QCOMPARE(s.err, QString()); // ni avisos de Qt por un lector que quedó sin recoger
    QCOMPARE(s.json.value("hojas"_L1).toArray(),
             QJsonArray({u"Presupuesto"_s, u"Resumen"_s, u"Vacía"_s}));
    QCOMPARE(s.json.value("filaEncabezado"_L1).toInt(), 2);
    const QJsonObject mapeo = s.json.value("mapeo"_L1).toObject();
    QCOMPARE(mapeo.value("codigo"_L1).toInt(), 0);
    QCOMPARE(mapeo.value("total"_L1).toInt(), 5);
    const QJsonArray lineas = s.json.value("lineas"_L1).toArray();
    QCOMPARE(lineas.size(), 9);
    const QJsonObject moldaje = lineas.at(5).toObject();
    QCOMPARE(moldaje.value("tipo"_L1).toString(), u"partida"_s);
    QCOMPARE(moldaje.value("descripcion"_L1).toString(), u"Moldaje de madera"_s);
    QCOMPARE(moldaje.value("unidad"_L1).toString(), u"m2"_s);
    QCOMPARE(moldaje.value("cantidad"_L1).toDouble(), 10.0);
    QCOMPARE(moldaje.value("precioUnitario"_L1).toDouble(), 1500.0);
    QCOMPARE(lineas.at(3).toObject().value("tipo"_L1).toString(), u"subtitulo"_s);

    // Cada línea recuerda su fila en la planilla, aunque haya filas en blanco antes (la 3 y
    // la 12), y la salida recuerda hoja, encabezado y columnas para devolver los precios.
    const auto origen = [&](int i) {
        return lineas.at(i).toObject().value("origen"_L1).toObject();
    };
    QCOMPARE(origen(0), QJsonObject({{"hoja"_L1, u"Presupuesto"_s}, {"fila"_L1, 5}}));
    QCOMPARE(origen(5).value("fila"_L1).toInt(), 10);
    QCOMPARE(origen(7).value("fila"_L1).toInt(), 13);
    QCOMPARE(origen(8).value("fila"_L1).toInt(), 14);
    QCOMPARE(s.json.value("planillaOrigen"_L1).toObject(),
             QJsonObject({{"archivo"_L1, u"presupuesto_libreoffice.xls"_s},
                          {"hoja"_L1, u"Presupuesto"_s},
                          {"filaEncabezado"_L1, 4},
                          {"columnas"_L1, mapeo}}));
    // La hoja sin encabezado reconocible no tiene fila de encabezado que recordar.
    const Salida vacia = importar({fixture(u"presupuesto_openpyxl.xlsx"_s), u"--hoja"_s, u"3"_s});
    QCOMPARE(vacia.json.value("planillaOrigen"_L1).toObject().value("filaEncabezado"_L1),
             QJsonValue(QJsonValue::Null));
}

void TstImportarCli::opciones()
{
    // Segunda hoja, encabezado indicado a mano: las columnas salen de esa fila.
    const Salida resumen = importar({fixture(u"presupuesto_openpyxl.xlsx"_s), u"--hoja"_s, u"2"_s,
                                     u"--fila-encabezado"_s, u"2"_s});
    QCOMPARE(resumen.codigo, 0);
    QCOMPARE(resumen.json.value("filaEncabezado"_L1).toInt(), 1);
    QCOMPARE(resumen.json.value("mapeo"_L1).toObject().value("total"_L1).toInt(), 0);
    QVERIFY(resumen.json.value("lineas"_L1).toArray().isEmpty());

    // El número es el de la planilla: en este libro la fila 3 está en blanco y los rótulos
    // están en la fila 4, que es la cuarta de la planilla pero la tercera leída.
    const Salida conBlanco
        = importar({fixture(u"presupuesto_libreoffice.xlsx"_s), u"--fila-encabezado"_s, u"4"_s});
    QCOMPARE(conBlanco.codigo, 0);
    QCOMPARE(conBlanco.json.value("filaEncabezado"_L1).toInt(), 2);
    QCOMPARE(conBlanco.json.value("mapeo"_L1).toObject().value("descripcion"_L1).toInt(), 1);
    QCOMPARE(
        conBlanco.json.value("planillaOrigen"_L1).toObject().value("filaEncabezado"_L1).toInt(), 4);

    // Hoja sin encabezado reconocible.
    const Salida vacia = importar({fixture(u"presupuesto_openpyxl.xlsx"_s), u"--hoja"_s, u"3"_s});
    QCOMPARE(vacia.codigo, 0);
    QCOMPARE(vacia.json.value("filaEncabezado"_L1).toInt(), -1);
    QCOMPARE(vacia.json.value("mapeo"_L1).toObject().value("descripcion"_L1).toInt(), -1);

    QCOMPARE(importar({fixture(u"presupuesto_openpyxl.xlsx"_s), u"--hoja"_s, u"4"_s}).codigo, 2);
    QCOMPARE(importar({fixture(u"presupuesto_openpyxl.xlsx"_s), u"--hoja"_s, u"0"_s}).codigo, 2);
    QCOMPARE(importar({u"--fila-encabezado"_s}).codigo, 2);
    QCOMPARE(importar({}).codigo, 2);
}

void TstImportarCli::guardarComoProyecto()
{
    const Salida s = importar({fixture(u"presupuesto_openpyxl.xlsx"_s), u"--guardar"_s});
    QCOMPARE(s.codigo, 0);
    const QJsonValue id = s.json.value("id"_L1);
    QVERIFY(!id.isUndefined());

    // El proyecto queda en el almacén, con el nombre del archivo y el total de sus líneas.
    QProcess p;
    p.start(zarvo::pruebas::rutaEjecutable(u"cli/zarvo-cli"_s), {u"proyectos"_s});
    QVERIFY(p.waitForFinished(60000));
    const QJsonArray lista = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
    QCOMPARE(lista.size(), 1);
    const QJsonObject fila = lista.first().toObject();
    QCOMPARE(fila.value("id"_L1), id);
    QCOMPARE(fila.value("nombre"_L1).toString(), u"presupuesto_openpyxl"_s);
    QVERIFY(fila.value("total"_L1).toDouble() > 2'104'984);
}

// Un libro de 1.500 partidas: la salida (cientos de KB) sale por tramos, y con --guardar (que
// junta las líneas antes de escribirlas) da las mismas líneas, salvo los ids nuevos.
void TstImportarCli::libroGrandePorTramos()
{
    zarvo::budget::Presupuesto doc = zarvo::budget::presupuestoEjemplo();
    doc.lineas.clear();
    for (int i = 0; i < 1500; ++i) {
        zarvo::budget::LineaPresupuesto l;
        l.id = u"p%1"_s.arg(i);
        l.tipo = zarvo::budget::TipoLinea::Partida;
        l.descripcion = u"Partida «%1» con \"comillas\" y ñ"_s.arg(i);
        l.unidad = u"m³"_s;
        l.cantidad = 1.5 + i;
        l.precioUnitario = 1000 + i;
        doc.lineas.append(l);
    }
    const QString json = m_datos.archivo(u"grande.json"_s);
    const QString xlsx = m_datos.archivo(u"grande.xlsx"_s);
    {
        QFile f(json);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(zarvo::budget::presupuestoATexto(doc));
    }
    const auto exportado
        = zarvo::pruebas::correrCli({u"exportar"_s, json, u"--reporte"_s, u"itemizado"_s,
                                     u"--formato"_s, u"excel"_s, u"-o"_s, xlsx},
                                    60000);
    QVERIFY2(exportado.codigo == 0, exportado.err.constData());

    const auto sinGuardar = zarvo::pruebas::correrCli({u"importar"_s, xlsx}, 60000);
    QCOMPARE(sinGuardar.codigo, 0);
    QVERIFY(sinGuardar.out.size() > 4 * 64 * 1024); // varios tramos
    QJsonParseError error{};
    const QJsonObject a = QJsonDocument::fromJson(sinGuardar.out, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    const Salida conGuardar = importar({xlsx, u"--guardar"_s});
    QCOMPARE(conGuardar.codigo, 0);
    const QJsonObject &b = conGuardar.json;

    const auto sinIds = [](QJsonArray lineas) {
        for (qsizetype i = 0; i < lineas.size(); ++i) {
            QJsonObject l = lineas.at(i).toObject();
            l.remove("id"_L1);
            lineas[i] = l;
        }
        return lineas;
    };
    const QJsonArray lineas = sinIds(a.value("lineas"_L1).toArray());
    QCOMPARE(std::count_if(lineas.cbegin(), lineas.cend(),
                           [](const QJsonValue &l) {
                               return l.toObject().value("tipo"_L1).toString() == "partida"_L1;
                           }),
             1500);
    QCOMPARE(lineas.last().toObject().value("descripcion"_L1).toString(),
             u"Partida «1499» con \"comillas\" y ñ"_s);
    QCOMPARE(lineas, sinIds(b.value("lineas"_L1).toArray()));
    for (const char *k : {"filaEncabezado", "hojas", "mapeo", "planillaOrigen"})
        QCOMPARE(a.value(QLatin1StringView(k)), b.value(QLatin1StringView(k)));
}

void TstImportarCli::archivoIlegible_data()
{
    QTest::addColumn<QString>("ruta");
    QTest::addColumn<QString>("detalle");
    QTest::newRow("no existe") << m_datos.archivo(u"no_existe.xlsx"_s) << u"No se pudo abrir"_s;
    QTest::newRow("no es planilla") << QStringLiteral(ZARVO_FIXTURES "/hojas/generar.py")
                                    << u"El archivo no es una planilla de Excel"_s;
    QTest::newRow("sin hojas") << fixture(u"sin_hojas.xlsx"_s) << u"El libro no tiene hojas."_s;
    // XLS con unos bytes cambiados que tumban a la biblioteca de XLS: cae el lector aparte (o
    // rechaza el archivo), nunca el comando.
    for (const char *n : {"xls_danado_1.xls", "xls_danado_2.xls", "xls_danado_3.xls"})
        QTest::newRow(n) << QStringLiteral(ZARVO_FIXTURES "/hostiles/") + QLatin1StringView(n)
                         << QString();
}

void TstImportarCli::archivoIlegible()
{
    QFETCH(QString, ruta);
    QFETCH(QString, detalle);
    const Salida s = importar({ruta, u"--guardar"_s});
    QCOMPARE(s.codigo, 2);
    const QStringList lineas = s.err.split(u'\n');
    QCOMPARE(lineas.value(0), u"No se pudo leer el archivo. ¿Es un Excel válido?"_s);
    QVERIFY2(lineas.value(1).startsWith(detalle), qPrintable(s.err));
}

// Las celdas que entrega el proceso lector son las mismas que da la lectura directa.
void TstImportarCli::lectorAparteDaLoMismo()
{
    for (const char *n :
         {"presupuesto_openpyxl.xlsx", "presupuesto_libreoffice.xls", "celdas_variadas.xlsx"}) {
        const auto bytes = zarvo::budget::leerArchivoPlanilla(fixture(QLatin1StringView(n)));
        QVERIFY(bytes.has_value());
        const auto directo = zarvo::budget::leerHojas(*bytes);
        zarvo::budget::LectorAnticipado anticipado;
        for (const auto &aparte :
             {zarvo::budget::leerHojasAparte(*bytes), anticipado.leer(*bytes)}) {
            QVERIFY2(aparte.has_value(), qPrintable(aparte.error()));
            QCOMPARE(aparte->size(), directo->size());
            for (qsizetype i = 0; i < directo->size(); ++i) {
                QCOMPARE(aparte->at(i).nombre, directo->at(i).nombre);
                QCOMPARE(aparte->at(i).filas, directo->at(i).filas);
                QCOMPARE(aparte->at(i).numeros, directo->at(i).numeros);
            }
        }
        // Cada lector anticipado sirve una lectura.
        const auto otra = anticipado.leer(*bytes);
        QVERIFY(!otra.has_value());
    }
}

void TstImportarCli::lectorAparteQueFalla_data()
{
    QTest::addColumn<QString>("guion"); // lo que hace el lector, en sh
    QTest::addColumn<bool>("cancelar");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("se cae") << u"cat >/dev/null; kill -SEGV $$"_s << false
                            << u"El lector de planillas se detuvo de golpe"_s;
    QTest::newRow("se cuelga") << u"cat >/dev/null; sleep 30"_s << false
                               << u"La lectura tardó más de 1 s y se detuvo"_s;
    QTest::newRow("cancelado") << u"cat >/dev/null; sleep 30"_s << true
                               << u"Se canceló la lectura del archivo."_s;
    QTest::newRow("responde basura") << u"cat; echo basura"_s << false
                                     << u"El lector de planillas entregó una respuesta ilegible."_s;
    QTest::newRow("informa un error")
        << u"cat >/dev/null; echo 'Hoja dañada.' >&2; exit 1"_s << false << u"Hoja dañada."_s;
}

void TstImportarCli::lectorAparteQueFalla()
{
    QFETCH(QString, guion);
    QFETCH(bool, cancelar);
    QFETCH(QString, mensaje);
    const std::atomic<bool> cancelada = cancelar;
    const zarvo::budget::ProgramaLector lector{u"/bin/sh"_s, {u"-c"_s, guion}, 1000};
    const auto r = zarvo::budget::leerHojasAparte("PK datos", &cancelada, lector);
    QVERIFY(!r.has_value());
    QVERIFY2(r.error().startsWith(mensaje), qPrintable(r.error()));
    // Lanzado de antemano, el mismo lector da el mismo mensaje.
    const auto a = zarvo::budget::LectorAnticipado(lector).leer("PK datos", &cancelada);
    QVERIFY(!a.has_value());
    QVERIFY2(a.error().startsWith(mensaje), qPrintable(a.error()));
}

// Un diálogo que se cierra sin elegir archivo no deja un lector vivo.
void TstImportarCli::lectorAnticipadoSinUsarNoQueda()
{
    QTemporaryDir dir;
    const QString archivoPid = dir.filePath(u"pid"_s);
    qint64 pid = 0;
    {
        const zarvo::budget::LectorAnticipado lector(
            {u"/bin/sh"_s, {u"-c"_s, u"echo $$ > '%1'; exec sleep 30"_s.arg(archivoPid)}, 1000});
        QTRY_VERIFY(QFileInfo(archivoPid).size() > 0);
        QFile f(archivoPid);
        QVERIFY(f.open(QIODevice::ReadOnly));
        pid = f.readAll().trimmed().toLongLong();
        QVERIFY(pid > 0);
        QCOMPARE(::kill(pid_t(pid), 0), 0);
    }
    QCOMPARE(::kill(pid_t(pid), 0), -1);
    QCOMPARE(errno, ESRCH);
}

// La copia del proceso que lee: da las mismas celdas que la lectura directa, y una caída, un
// cuelgue o un error suyo llegan como mensaje, con la copia ya recogida.
void TstImportarCli::lectorEnCopia_data()
{
    using Lectura = zarvo::budget::LecturaDirecta;
    QTest::addColumn<Lectura>("leer");
    QTest::addColumn<QString>("mensaje"); // vacío: lee bien
    QTest::newRow("lee bien") << Lectura(zarvo::budget::leerHojas) << QString();
    QTest::newRow("se cae") << Lectura(
        [](const QByteArray &) -> std::expected<QList<zarvo::budget::Hoja>, QString> {
            std::raise(SIGSEGV);
            return {};
        }) << u"El lector de planillas se detuvo de golpe"_s;
    QTest::newRow("se cuelga") << Lectura(
        [](const QByteArray &) -> std::expected<QList<zarvo::budget::Hoja>, QString> {
            ::sleep(30);
            return {};
        }) << u"La lectura tardó más de 1 s y se detuvo"_s;
    QTest::newRow("informa un error")
        << Lectura([](const QByteArray &) -> std::expected<QList<zarvo::budget::Hoja>, QString> {
               return std::unexpected(u"Hoja dañada: «<b>ñ</b>»."_s);
           })
        << u"Hoja dañada: «<b>ñ</b>»."_s;
}

void TstImportarCli::lectorEnCopia()
{
    QFETCH(zarvo::budget::LecturaDirecta, leer);
    QFETCH(QString, mensaje);
    // QtTest tiene su hilo vigía: la copia se pide sin mirar los hilos.
    QVERIFY(!zarvo::budget::procesoDeUnHilo());
    const auto bytes = zarvo::budget::leerArchivoPlanilla(fixture(u"presupuesto_openpyxl.xlsx"_s));
    QVERIFY(bytes.has_value());
    QElapsedTimer reloj;
    reloj.start();
    const auto r = zarvo::budget::detalle::leerEnCopia(*bytes, 1000, leer);
    QVERIFY(reloj.elapsed() < 10'000);
    if (mensaje.isEmpty()) {
        QVERIFY2(r.has_value(), qPrintable(r.error()));
        const auto directo = zarvo::budget::leerHojas(*bytes);
        QCOMPARE(r->size(), directo->size());
        QCOMPARE(r->at(0).filas, directo->at(0).filas);
        QCOMPARE(r->at(0).numeros, directo->at(0).numeros);
    } else {
        QVERIFY(!r.has_value());
        QVERIFY2(r.error().startsWith(mensaje), qPrintable(r.error()));
    }
    // Ninguna copia queda viva ni sin recoger.
    QCOMPARE(::waitpid(-1, nullptr, WNOHANG), -1);
    QCOMPARE(errno, ECHILD);
}

namespace {

QList<zarvo::budget::Hoja> hojasDePrueba()
{
    zarvo::budget::Hoja h{u"Itemizado ñ"_s, {}, {}};
    h.filas = {{u"Partida"_s, QVariant(), 12.5, true}, {QString(), u"m³"_s, -0.0}};
    h.numeros = {2, 7};
    return {h, zarvo::budget::Hoja{u"Vacía"_s, {}, {}}};
}

} // namespace

void TstImportarCli::respuestaDelLector_data()
{
    QTest::addColumn<QByteArray>("respuesta");
    QTest::addColumn<QString>("despues"); // lo que hace el lector tras responder, en sh
    QTest::addColumn<bool>("vale");
    const QByteArray buena = zarvo::budget::serializarHojas(hojasDePrueba());
    // Con todo lo anunciado en la mano no se espera a que el lector termine (el plazo es 1 s).
    QTest::newRow("completa y sigue vivo") << buena << u"sleep 30"_s << true;
    QTest::newRow("completa y termina") << buena << u"exit 0"_s << true;
    QTest::newRow("cortada") << buena.first(buena.size() - 3) << u"exit 0"_s << false;
    QTest::newRow("con bytes de más") << buena + "x" << u"exit 0"_s << false;
}

void TstImportarCli::respuestaDelLector()
{
    QFETCH(QByteArray, respuesta);
    QFETCH(QString, despues);
    QFETCH(bool, vale);
    QTemporaryDir dir;
    QFile f(dir.filePath(u"respuesta"_s));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(respuesta);
    f.close();
    const zarvo::budget::ProgramaLector lector{
        u"/bin/sh"_s,
        {u"-c"_s, u"cat >/dev/null; cat '%1'; %2"_s.arg(f.fileName(), despues)},
        1000};
    const auto r = zarvo::budget::leerHojasAparte("PK datos", nullptr, lector);
    QCOMPARE(r.has_value(), vale);
    if (!vale) {
        QCOMPARE(r.error(), u"El lector de planillas entregó una respuesta ilegible."_s);
        return;
    }
    const auto esperadas = hojasDePrueba();
    QCOMPARE(r->size(), esperadas.size());
    for (qsizetype i = 0; i < esperadas.size(); ++i) {
        QCOMPARE(r->at(i).nombre, esperadas.at(i).nombre);
        QCOMPARE(r->at(i).filas, esperadas.at(i).filas);
        QCOMPARE(r->at(i).numeros, esperadas.at(i).numeros);
    }
}

// Ningún recorte ni byte cambiado de una respuesta la hace pasar por otra ni pide memoria de más.
void TstImportarCli::respuestaDanada()
{
    const QByteArray buena = zarvo::budget::serializarHojas(hojasDePrueba());
    QVERIFY(zarvo::budget::deserializarHojas(buena).has_value());
    for (qsizetype n = 0; n < buena.size(); ++n)
        QVERIFY2(!zarvo::budget::deserializarHojas(buena.first(n)), qPrintable(QString::number(n)));
    for (qsizetype i = 0; i < buena.size(); ++i) {
        QByteArray mala = buena;
        mala[i] = char(0xFF);
        // Puede seguir siendo legible (un número o un carácter distinto); lo que importa es que
        // no se cae ni reserva lo que la respuesta no trae.
        const auto r = zarvo::budget::deserializarHojas(mala);
        if (r)
            QCOMPARE(r->size(), 2);
    }
}

QTEST_GUILESS_MAIN(TstImportarCli)
#include "tst_importar_cli.moc"
