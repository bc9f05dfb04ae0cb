// Intercambio por carpeta compartida: códigos, presencia, compartir, unirse y las reglas de
// sincronización, incluidas las que impiden perder ediciones.

#include "core/collab/intercambio.h"
#include "core/host/comandos_host.h"
#include "tests/comun/prueba_comun.h"
#include "tests/core/collab/equipo_prueba.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>

using namespace zarvo;
using namespace zarvo::collab;
using zarvo::pruebas::Computador;
using zarvo::pruebas::documentoCon;
using namespace Qt::Literals::StringLiterals;

namespace {
// These tests cover the exchange from its small helpers up to whole sessions between computers.
// Sharing writes zarvo/<code>.json plus a local record with version and hash; sincronizar then
// weighs the live document, that record and the file to decide whether to download, upload or do
// neither, and returns in conservados the projects it created to save content. Two computers on
// one folder see each other's writes at once, while tests with two folders copy the file by hand
// to play the sync service. Times are mostly passed in as offsets from kAhora, which keeps
// versions, stamps and presence ages exact.
constexpr qint64 kAhora = 1767621802123; // 2026-01-05T14:03:22.123Z

// Tests use this path to inspect, damage or copy the shared file behind the exchange's back.
QString rutaArchivo(const QString &compartida, const QString &codigo)
{
    return QDir(compartida).filePath(u"zarvo/"_s + codigo + u".json"_s);
}

// Reduces a budget to its line texts in order, so a comparison shows which edits are present and
// ignores the other fields.
QStringList descripciones(const budget::Presupuesto &p)
{
    QStringList r;
    for (const auto &l : p.lineas)
        r.append(l.descripcion);
    return r;
}
} // namespace

class TstIntercambio : public QObject
{
    Q_OBJECT
private slots:
    void codigoGenerado();
    void normalizarCodigo_data();
    void normalizarCodigo();
    void tiempoRelativo_data();
    void tiempoRelativo();
    void hashDjb2();
    void archivoIdaYVuelta();
    void sinCarpeta();
    void compartirYUnirse();
    void unirseErrores_data();
    void unirseErrores();
    void presencia();
    void reglaDeVersiones_data();
    void reglaDeVersiones();
    void archivoFaltanteOMedioCopiado();
    void divergenciaConservaMisCambios();
    void huellaDevueltaSirveParaLaVueltaSiguiente();
    void copiaEnConflictoQuedaComoProyecto();
    void dejarYCompartirDeNuevo();
    void huellaAleatoriaEstable();
    void datosCompartidosInvalidos();
    void dosComputadoresPorCli();

private:
    // One directory serves the whole class, so each test takes its own subfolder name in it;
    // reusing a name would let files from one test show up in another.
    QTemporaryDir m_tmp;
};

void TstIntercambio::codigoGenerado()
{
    // The alphabet leaves out I, O, 0 and 1, which are easy to confuse when copying a code by
    // hand. That leaves 24 letters and 8 digits, 32 symbols in each of five places.
    static const QRegularExpression forma(u"^ZARVO-[A-HJ-NP-Z2-9]{5}$"_s);
    QSet<QString> vistos;
    for (int i = 0; i < 200; ++i) {
        const QString c = generarCodigo();
        QVERIFY2(forma.match(c).hasMatch(), qPrintable(c));
        vistos.insert(c);
    }
    // With 32^5, about 33.5 million codes, a repeat among 200 is very unlikely. The limit still
    // allows up to nine, so chance alone will not fail the test.
    QVERIFY(vistos.size() > 190);
}

void TstIntercambio::normalizarCodigo_data()
{
    QTest::addColumn<QString>("escrito");
    QTest::addColumn<QString>("esperado"); // vacío: no es un código
    // The digit 1 is outside the alphabet of generated codes, yet the code is accepted:
    // normalising allows more characters than generarCodigo uses.
    QTest::newRow("minusculas con blancos") << u"  zarvo-ab12c \n"_s << u"ZARVO-AB12C"_s;
    QTest::newRow("exacto") << u"ZARVO-4KX9Z"_s << u"ZARVO-4KX9Z"_s;
    QTest::newRow("ruta relativa") << u"../x"_s << QString();
    // "AB/CD" and "../.." in the next row both have the right five characters after the prefix, so
    // a length check alone would pass them. The code becomes part of a file path, which is why
    // separators and dots must be refused.
    QTest::newRow("barra") << u"ZARVO-AB/CD"_s << QString();
    QTest::newRow("subir carpeta") << u"ZARVO-../.."_s << QString();
    QTest::newRow("corto") << u"ZARVO-4KX9"_s << QString();
    QTest::newRow("vacio") << u""_s << QString();
}

void TstIntercambio::normalizarCodigo()
{
    QFETCH(QString, escrito);
    QFETCH(QString, esperado);
    // The collab:: prefix is needed because inside this class the plain name means the test
    // method. An absent result becomes an empty string, which is how the rows mark a rejected
    // code.
    QCOMPARE(collab::normalizarCodigo(escrito).value_or(QString()), esperado);
}

void TstIntercambio::tiempoRelativo_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("texto");
    QTest::newRow("4 s") << qint64(4000) << u"recién"_s;
    // An age is negative when the other computer's clock runs ahead; it reads as just now instead
    // of showing a negative number.
    QTest::newRow("negativo") << qint64(-9000) << u"recién"_s;
    QTest::newRow("59 s") << qint64(59000) << u"hace 59 s"_s;
    // 90 s is 1.5 min and is shown as 2, so minutes are rounded and not cut.
    QTest::newRow("90 s") << qint64(90000) << u"hace 2 min"_s;
    QTest::newRow("3600 s") << qint64(3600000) << u"hace 1 h"_s;
}

void TstIntercambio::tiempoRelativo()
{
    QFETCH(qint64, ms);
    QFETCH(QString, texto);
    QCOMPARE(collab::tiempoRelativo(ms), texto);
}

void TstIntercambio::hashDjb2()
{
    // Empty input returns the starting value of the hash untouched.
    QCOMPARE(hashTextoJson(""), u"5381"_s);
    // h = (h × 33 + c) mod 2^32 sobre unidades UTF-16: "é" es una sola unidad (233).
    const quint32 esperado = (5381u * 33u + 'a') * 33u + 233u;
    // Worked through: 5381 × 33 + 97 = 177670 after "a", then 177670 × 33 + 233 = 5863343 after
    // "é". Hashing the two UTF-8 bytes of "é" one by one would give another number.
    QCOMPARE(hashTextoJson("a\xC3\xA9"), QString::number(esperado));
    // Fuera del plano básico: dos unidades (par sustituto), como en el texto UTF-16.
    const QString conEmoji = u"Losa 🏗️ ñ"_s;
    // The unsigned 32-bit type does the mod 2^32 by wrapping, so the loop needs no explicit
    // reduction.
    quint32 h = 5381;
    for (const QChar c : conEmoji)
        h = h * 33u + c.unicode();
    QCOMPARE(hashTextoJson(conEmoji.toUtf8()), QString::number(h));
    // Tramos ASCII de todo largo (el hash los toma de a ocho bytes) cortados por caracteres de
    // dos, tres y cuatro bytes y por un byte inválido, en cada posición posible.
    const auto referencia = [](const QByteArray &utf8) {
        // Slow but plain version to compare with: decode to UTF-16, then hash unit by unit.
        // QString::fromUtf8 turns the invalid byte into the replacement character, so the fast
        // hash has to count it the same way.
        quint32 r = 5381;
        for (const QChar c : QString::fromUtf8(utf8))
            r = r * 33u + c.unicode();
        return QString::number(r);
    };
    for (const QByteArray &corte :
         {"\xC3\xB1"_ba, "\xE2\x82\xAC"_ba, "\xF0\x9F\x8F\x97"_ba, "\xFF"_ba}) {
        // Lengths 0 to 17 place the first cut at every offset of two eight-byte blocks and just
        // past them. The second run shrinks to match, from 23 down to 6, so both short and long
        // runs follow a cut.
        for (int antes = 0; antes <= 17; ++antes) {
            const QByteArray t = QByteArray(antes, 'a') + corte + QByteArray(23 - antes, 'z')
                                 + corte + "{\"k\": 1}";
            QCOMPARE(hashTextoJson(t), referencia(t));
        }
    }
    const auto doc = documentoCon({u"Excavación"_s});
    QCOMPARE(hashProyecto(doc), hashProyecto(budget::Presupuesto(doc)));
    // A single accent of difference must change the hash, since sincronizar relies on it to notice
    // local edits.
    QVERIFY(hashProyecto(doc) != hashProyecto(documentoCon({u"Excavacion"_s})));
}

void TstIntercambio::archivoIdaYVuelta()
{
    ArchivoCompartido a;
    a.codigo = u"ZARVO-AB12C"_s;
    // The quotes inside the name make the round trip depend on correct escaping.
    a.nombre = u"Casa \"Sur\""_s;
    a.data = documentoCon({u"Radier"_s, u"Muro"_s});
    a.version = 7;
    a.actualizadoPor = u"Ana"_s;
    a.actualizadoEn = isoUtc(kAhora);
    a.revision = u"r1"_s;
    a.linaje = {u"r1"_s, u"r0"_s};
    const QByteArray texto = archivoATexto(a);
    // Campos en su orden con sangría de dos espacios (data en una línea).
    QVERIFY(texto.startsWith("{\n  \"codigo\": \"ZARVO-AB12C\",\n  \"nombre\":"));
    QVERIFY(texto.indexOf("\"data\"") < texto.indexOf("\"version\""));
    QVERIFY(texto.indexOf("\"version\"") < texto.indexOf("\"actualizado_por\""));
    QCOMPARE(isoUtc(kAhora), u"2026-01-05T14:03:22.123Z"_s);
    // Cualquier lector JSON lo lee.
    QJsonParseError e{};
    // Reading with Qt's own parser as well shows that the text is standard JSON and not just
    // something archivoDesdeTexto understands.
    const QJsonObject o = QJsonDocument::fromJson(texto, &e).object();
    QCOMPARE(e.error, QJsonParseError::NoError);
    QCOMPARE(o.value("version"_L1).toInt(), 7);
    QCOMPARE(o.value("data"_L1).toObject().value("lineas"_L1).toArray().size(), 2);
    const auto leido = archivoDesdeTexto(texto);
    QVERIFY(leido);
    QCOMPARE(leido->nombre, a.nombre);
    QCOMPARE(leido->data, a.data);
    QCOMPARE(leido->linaje, a.linaje);
    // Leído sin convertir `data`, que queda como tramo del texto y se convierte después: lo
    // mismo con un texto de capacidad justa o con espacio de sobra tras el final, y aunque el
    // texto original y el primer archivo leído ya no existan.
    for (const bool conEspacio : {false, true}) {
        std::optional<ArchivoCompartido> copia;
        {
            // This constructor copies the bytes, so overwriting propio later does not touch texto,
            // which the next pass still needs.
            QByteArray propio(texto.constData(), texto.size());
            if (conEspacio) {
                propio.reserve(texto.size() + 256);
                // Leaves stale closing braces in the spare capacity beyond the end. A reader that
                // ignored size() would run into them, and they look like a plausible end of JSON.
                propio.append(QByteArray(200, '}')).truncate(texto.size());
            }
            // Passing false postpones the conversion of data; until cargarDatos runs, datosCrudos
            // holds that part of the text.
            const auto sinDatos = archivoDesdeTexto(propio, false);
            QVERIFY(sinDatos);
            QVERIFY(!sinDatos->datosCrudos.isNull());
            copia = sinDatos;
            propio.fill('x'); // el archivo leído no depende del texto de quien llamó
        }
        // By now both propio and sinDatos are gone, so the conversion works only if copia keeps
        // the bytes alive by itself. Afterwards datosCrudos is null, which marks the data as
        // converted.
        QVERIFY(cargarDatos(*copia));
        QCOMPARE(copia->data, a.data);
        QVERIFY(copia->datosCrudos.isNull());
    }
    // Cortado a la mitad (copia en curso): no es un archivo.
    QVERIFY(!archivoDesdeTexto(texto.left(texto.size() / 2)));
}

void TstIntercambio::sinCarpeta()
{
    // The empty path means the constructor never sets a shared folder.
    Computador pc({});
    const QString id = pc.crear(documentoCon({u"A"_s}));
    QCOMPARE(pc.nube->compartirProyecto(id, pc.cargar(id), kAhora).error, msgSinCarpeta());
    QCOMPARE(pc.nube->unirseConCodigo(u"ZARVO-AB12C"_s, kAhora).error, msgSinCarpeta());
    // Un proyecto local: estado local; uno con registro pero sin carpeta: sin conexión, sin espera.
    QCOMPARE(pc.nube->sincronizar(id, pc.cargar(id), kAhora).estado, ResultadoSync::Estado::Local);
    RegistroNube reg;
    reg.codigo = u"ZARVO-AB12C"_s;
    // The record is written by hand because compartirProyecto, the usual way to get one, has just
    // failed for lack of a folder.
    pc.nube->guardarRegistroNube(id, reg);
    const auto r = pc.nube->sincronizar(id, pc.cargar(id), kAhora);
    QCOMPARE(r.estado, ResultadoSync::Estado::SinConexion);
    // esperando tells two offline cases apart: here there is no folder and so nothing to wait for,
    // while archivoFaltanteOMedioCopiado expects true for a file that may still arrive.
    QVERIFY(!r.esperando);
}

void TstIntercambio::compartirYUnirse()
{
    const QString f = m_tmp.filePath(u"cy"_s);
    // Both computers point at the same folder, so what one writes is visible to the other at once,
    // with no copying step.
    Computador dueno(f, u"Ana"_s), colega(f, u"Beto"_s);
    const auto doc = documentoCon({u"Radier"_s}, u"Casa"_s);
    const QString id = dueno.crear(doc);
    const auto c = dueno.nube->compartirProyecto(id, doc, kAhora);
    QVERIFY2(c.ok, qPrintable(c.error));
    const auto reg = dueno.nube->leerRegistroNube(id);
    QVERIFY(reg);
    QCOMPARE(reg->rol, u"dueno"_s);
    QCOMPARE(reg->version, 1);
    // The record keeps the hash of the document as shared. Later rounds compare against it to know
    // whether this side has edits of its own.
    QCOMPARE(reg->hash, hashProyecto(doc));
    QVERIFY(QFile::exists(rutaArchivo(f, c.codigo)));
    // Ningún temporal queda en la carpeta compartida.
    for (const QString &n : QDir(f + u"/zarvo"_s).entryList(QDir::Files | QDir::Hidden))
        QVERIFY2(!n.startsWith(u'.'), qPrintable(n));

    // Unirse dos veces con el código en minúsculas da dos proyectos, cada uno con su registro.
    const auto u1 = colega.nube->unirseConCodigo(u"  "_s + c.codigo.toLower() + u" "_s, kAhora);
    const auto u2 = colega.nube->unirseConCodigo(c.codigo, kAhora);
    QVERIFY2(u1.ok && u2.ok, qPrintable(u1.error + u2.error));
    QVERIFY(u1.id != u2.id);
    QCOMPARE(u1.nombre, u"Casa"_s);
    QCOMPARE(colega.lista().size(), 2);
    QCOMPARE(colega.nube->leerRegistroNube(u1.id)->rol, u"colaborador"_s);
    QCOMPARE(colega.nube->leerRegistroNube(u2.id)->codigo, c.codigo);
    QCOMPARE(descripciones(colega.cargar(u1.id)), QStringList{u"Radier"_s});

    // El colega edita y sincroniza: sube la versión 2; el dueño la recibe.
    auto editado = colega.cargar(u1.id);
    editado.lineas.append(documentoCon({u"Muro"_s}).lineas.first());
    const auto s1 = colega.nube->sincronizar(u1.id, editado, kAhora + 1000);
    QVERIFY(s1.subido);
    QCOMPARE(s1.version, 2);
    // The owner still passes the document it shared, whose hash matches its record, and the file
    // is at version 2 against its 1. So it downloads, and there is nothing to set aside.
    const auto s2 = dueno.nube->sincronizar(id, doc, kAhora + 2000);
    QVERIFY(s2.bajado);
    QCOMPARE(s2.por, u"Beto"_s);
    QCOMPARE(descripciones(*s2.data), (QStringList{u"Radier"_s, u"Muro"_s}));
    // Reads back from the store: a download is saved to the project as well as returned in
    // s2.data.
    QCOMPARE(descripciones(dueno.cargar(id)), (QStringList{u"Radier"_s, u"Muro"_s}));
    QVERIFY(s2.conservados.isEmpty()); // el dueño no tenía cambios propios
    QCOMPARE(s2.miembros->size(), 1);  // Beto latió hace 2 s
    QCOMPARE(s2.miembros->first().nombre, u"Beto"_s);
}

void TstIntercambio::unirseErrores_data()
{
    QTest::addColumn<QString>("escrito");
    QTest::addColumn<QString>("error");
    QTest::newRow("vacio") << u"   "_s << msgCodigoVacio();
    QTest::newRow("no existe") << u"ZARVO-ZZZZZ"_s << msgCodigoNoEncontrado();
    QTest::newRow("ruta") << u"../x"_s << msgCodigoNoEncontrado();
    QTest::newRow("barra") << u"a/b"_s << msgCodigoNoEncontrado();
}

void TstIntercambio::unirseErrores()
{
    QFETCH(QString, escrito);
    QFETCH(QString, error);
    const QString f = m_tmp.filePath(u"ue"_s);
    // Un archivo fuera de la carpeta de intercambio nunca se alcanza con "../".
    QDir().mkpath(f);
    // The file sits one level above zarvo/, exactly where "zarvo/../x.json" would lead. It is a
    // well-formed shared file with a matching code, so a join could only fail because the code
    // itself is refused.
    QFile x(f + u"/x.json"_s);
    QVERIFY(x.open(QIODevice::WriteOnly));
    x.write(archivoATexto(
        ArchivoCompartido{u"../x"_s, u"X"_s, documentoCon({}), 1, {}, {}, {}, {}, {}}));
    x.close();
    Computador pc(f);
    const auto r = pc.nube->unirseConCodigo(escrito, kAhora);
    QVERIFY(!r.ok);
    QCOMPARE(r.error, error);
    // A failed join must not leave a half-created project behind.
    QCOMPARE(pc.lista().size(), 0);
}

void TstIntercambio::presencia()
{
    const QString f = m_tmp.filePath(u"pr"_s);
    Computador pc(f, u"Yo"_s);
    const QString codigo = u"ZARVO-AB12C"_s;
    pc.nube->latir(codigo, kAhora);
    const QString dir = *pc.nube->carpetaPresencia();
    const auto escribir = [&](const QString &nombre, const QByteArray &texto) {
        QVERIFY(host::escribir_archivo(QDir(dir).filePath(nombre), texto));
    };
    // These two files mark the edge of the presence window: at an age of 69,999 ms Bea still
    // counts, and at exactly 70,000 Caro does not.
    escribir(codigo + u"__b.json"_s,
             R"({"huella":"b","email":"b@x.cl","nombre":"Bea","codigo":"ZARVO-AB12C","ts":)"
                 + QByteArray::number(kAhora - 69999) + '}');
    escribir(codigo + u"__c.json"_s,
             R"({"huella":"c","nombre":"Caro","ts":)" + QByteArray::number(kAhora - 70000) + '}');
    escribir(codigo + u"__d.json"_s, R"({"huella":"d","nombre":"Dani","ts":"123"})");
    escribir(codigo + u"__e.json"_s, "{roto");
    // The body carries no codigo, so the other code in the file name is what keeps this entry off
    // the list.
    escribir(u"ZARVO-OTRO1__f.json"_s,
             R"({"nombre":"Otro","ts":)" + QByteArray::number(kAhora) + '}');
    // Recent but without a name: the member is still counted and appears as "—".
    escribir(codigo + u"__g.json"_s, R"({"ts":)" + QByteArray::number(kAhora) + '}');
    const auto m = pc.nube->leerMiembros(codigo, kAhora);
    QStringList nombres;
    for (const auto &x : m)
        nombres.append(x.nombre);
    // Sorted so that the check does not depend on the order in which the folder is read.
    nombres.sort();
    // 69.999 ms cuenta, 70.000 no; sin ts numérico no; el propio latido nunca.
    QCOMPARE(nombres, (QStringList{u"Bea"_s, u"—"_s}));
    // Mi latido quedó con los campos en su orden.
    const auto propio = host::read_text_file(
        QDir(dir).filePath(codigo + u"__"_s + pc.nube->identidad().huella + u".json"_s));
    QVERIFY(propio);
    QVERIFY(propio->startsWith(u"{\"huella\":"_s));
    // Checks that ts is written as a bare number, because an entry with ts as a string, like
    // Dani's, is not counted.
    QVERIFY(
        propio->contains(u"\"nombre\":\"Yo\",\"codigo\":\"ZARVO-AB12C\",\"ts\":1767621802123}"_s));
}

void TstIntercambio::reglaDeVersiones_data()
{
    // Archivos escritos sin revisiones: mandan solo las versiones.
    QTest::addColumn<int>("versionRegistro");
    QTest::addColumn<int>("versionArchivo");
    QTest::addColumn<bool>("cambioLocal");
    QTest::addColumn<bool>("bajado");
    QTest::addColumn<bool>("subido");
    QTest::addColumn<int>("versionFinal");
    QTest::addColumn<int>("copias");
    QTest::newRow("3 vs 5 con cambios: toma y guarda mis cambios")
        << 3 << 5 << true << true << false << 5 << 1;
    QTest::newRow("3 vs 5 sin cambios: toma") << 3 << 5 << false << true << false << 5 << 0;
    // The new version is one above the record's 5, not above the file's 4, so versions never go
    // back even when the folder holds an older file.
    QTest::newRow("5 con cambios vs 4: escribe 6") << 5 << 4 << true << false << true << 6 << 0;
    QTest::newRow("iguales sin cambios: solo latido")
        << 5 << 5 << false << false << false << 5 << 0;
    QTest::newRow("iguales con cambios: escribe 6") << 5 << 5 << true << false << true << 6 << 0;
}

void TstIntercambio::reglaDeVersiones()
{
    QFETCH(int, versionRegistro);
    QFETCH(int, versionArchivo);
    QFETCH(bool, cambioLocal);
    QFETCH(bool, bajado);
    QFETCH(bool, subido);
    QFETCH(int, versionFinal);
    QFETCH(int, copias);
    // Twelve characters are enough to tell the five tags apart, giving each row its own folder,
    // and they stop before the colon, which Windows does not allow in file names.
    const QString f
        = m_tmp.filePath(u"rv_"_s + QString::fromLatin1(QTest::currentDataTag()).left(12));
    Computador pc(f);
    const auto base = documentoCon({u"Base"_s});
    const QString id = pc.crear(base);
    const QString codigo = u"ZARVO-AB12C"_s;
    RegistroNube reg;
    reg.codigo = codigo;
    reg.version = versionRegistro;
    // The record holds the hash of base, so adding the line "Mia" to vivo is what makes this round
    // count as having local changes.
    reg.hash = hashProyecto(base);
    reg.ultimaSync = u"antes"_s;
    pc.nube->guardarRegistroNube(id, reg);
    ArchivoCompartido a{codigo,
                        u"Obra"_s,
                        documentoCon({u"Remota"_s}),
                        versionArchivo,
                        u"Otro"_s,
                        isoUtc(kAhora),
                        {},
                        {},
                        {}};
    // Writes the file directly, without the version rules of sincronizar, to set up exactly the
    // pair of versions in the row.
    QVERIFY(pc.nube->escribirCompartido(a));
    auto vivo = base;
    if (cambioLocal)
        vivo.lineas.append(documentoCon({u"Mia"_s}).lineas.first());
    const int antes = pc.lista().size();
    // vivo was never saved; the store still holds base. The kept copy must therefore be made from
    // the document passed in, or "Mia" would be lost.
    const auto r = pc.nube->sincronizar(id, vivo, kAhora);
    QCOMPARE(r.estado, ResultadoSync::Estado::Ok);
    QCOMPARE(r.bajado, bajado);
    QCOMPARE(r.subido, subido);
    QCOMPARE(r.version, versionFinal);
    QCOMPARE(pc.lista().size() - antes, copias);
    const auto leido = pc.nube->leerRegistroNube(id);
    QCOMPARE(leido->version, versionFinal);
    QCOMPARE(leido->ultimaSync, isoUtc(kAhora));
    QCOMPARE(pc.nube->leerCompartido(codigo)->version, std::max(versionFinal, versionArchivo));
    if (copias) {
        // Mis cambios siguen en un proyecto nuevo con nombre que lo dice.
        bool hallado = false;
        // The name prefix finds the copy among the projects, and its lines prove that it holds the
        // edit and not the downloaded text.
        for (const auto &fila : pc.lista())
            if (fila.nombre.startsWith(u"Obra (mis cambios "_s))
                hallado = descripciones(pc.cargar(fila.id)).contains(u"Mia"_s);
        QVERIFY(hallado);
        QCOMPARE(r.conservados.size(), 1);
        QVERIFY(!r.avisos.isEmpty());
    }
}

void TstIntercambio::archivoFaltanteOMedioCopiado()
{
    const QString f = m_tmp.filePath(u"fm"_s);
    Computador pc(f);
    const auto doc = documentoCon({u"A"_s});
    const QString id = pc.crear(doc);
    const auto c = pc.nube->compartirProyecto(id, doc, kAhora);
    QVERIFY(c.ok);
    const QString ruta = rutaArchivo(f, c.codigo);
    const QByteArray completo = *host::leer_texto_utf8(ruta);
    // Medio copiado por el servicio: no se toma, se espera.
    QFile x(ruta);
    QVERIFY(x.open(QIODevice::WriteOnly | QIODevice::Truncate));
    x.write(completo.left(completo.size() / 2));
    x.close();
    // The document has a new line and would normally be uploaded. With an unreadable file it is
    // held back, since writing now could overwrite a version that is still arriving.
    auto r = pc.nube->sincronizar(id, documentoCon({u"A"_s, u"B"_s}), kAhora);
    QCOMPARE(r.estado, ResultadoSync::Estado::SinConexion);
    QVERIFY(r.esperando);
    QVERIFY(!r.subido);
    QFile::remove(ruta);
    // A missing file is treated like a half-copied one: the round waits and does not create it
    // again from the local document.
    r = pc.nube->sincronizar(id, doc, kAhora);
    QCOMPARE(r.estado, ResultadoSync::Estado::SinConexion);
    QVERIFY(r.esperando);
}

void TstIntercambio::divergenciaConservaMisCambios()
{
    // Los dos escriben la versión 2 antes de verse; el servicio se queda con la de A. B no
    // tiene cambios desde su subida, pero su contenido no está en el archivo: lo conserva.
    const QString fa = m_tmp.filePath(u"dva"_s), fb = m_tmp.filePath(u"dvb"_s);
    Computador a(fa), b(fb);
    const auto doc = documentoCon({u"Base"_s});
    const QString ida = a.crear(doc);
    const auto c = a.nube->compartirProyecto(ida, doc, kAhora);
    // QFile::copy does not create folders, so B's zarvo/ has to exist before the file is copied
    // in.
    QDir().mkpath(fb + u"/zarvo"_s);
    QVERIFY(QFile::copy(rutaArchivo(fa, c.codigo), rutaArchivo(fb, c.codigo)));
    const auto u = b.nube->unirseConCodigo(c.codigo, kAhora);
    QVERIFY(u.ok);
    const auto docA = documentoCon({u"Base"_s, u"DeA"_s});
    const auto docB = documentoCon({u"Base"_s, u"DeB"_s});
    QVERIFY(a.nube->sincronizar(ida, docA, kAhora + 1).subido);
    // Each folder still shows version 1 to its own computer, so both uploads succeed and both
    // produce a version 2, with different content.
    QVERIFY(b.nube->sincronizar(u.id, docB, kAhora + 2).subido);
    // QFile::copy refuses to overwrite an existing file, so the old one must be removed before the
    // service's copy is imitated.
    QFile::remove(rutaArchivo(fb, c.codigo));
    QVERIFY(QFile::copy(rutaArchivo(fa, c.codigo), rutaArchivo(fb, c.codigo)));
    // Versions are equal at 2 and docB matches B's record, so by those two alone there would be
    // nothing to do. Only the revision data in the file reveals that it does not descend from B's
    // upload.
    const auto rb = b.nube->sincronizar(u.id, docB, kAhora + 3);
    QVERIFY(rb.bajado);
    QCOMPARE(descripciones(*rb.data), (QStringList{u"Base"_s, u"DeA"_s}));
    QCOMPARE(rb.conservados.size(), 1);
    QCOMPARE(descripciones(b.cargar(rb.conservados.first().id)),
             (QStringList{u"Base"_s, u"DeB"_s}));
    // A no ve nada nuevo: su revisión es la del archivo.
    const auto ra = a.nube->sincronizar(ida, docA, kAhora + 4);
    QVERIFY(!ra.bajado && !ra.subido);
    // Una bajada normal (el archivo desciende de lo que B tenía) no deja copias.
    auto docA2 = docA;
    // Changing just the project name is enough to trigger an upload, so the name takes part in the
    // hash.
    docA2.nombre = u"Obra 2"_s;
    QVERIFY(a.nube->sincronizar(ida, docA2, kAhora + 5).subido);
    QFile::remove(rutaArchivo(fb, c.codigo));
    QVERIFY(QFile::copy(rutaArchivo(fa, c.codigo), rutaArchivo(fb, c.codigo)));
    // B passes what it received last time. A's file builds on that same revision, so it replaces
    // B's document without anything being set aside.
    const auto rb2 = b.nube->sincronizar(u.id, *rb.data, kAhora + 6);
    QVERIFY(rb2.bajado);
    QVERIFY(rb2.conservados.isEmpty());
}

void TstIntercambio::huellaDevueltaSirveParaLaVueltaSiguiente()
{
    // La interfaz pasa la huella de la vuelta anterior en vez de serializar el documento: la
    // devuelta debe ser la del documento que queda (lo subido, lo mismo o lo recibido).
    const QString f = m_tmp.filePath(u"hv"_s);
    Computador a(f), b(f);
    const auto doc = documentoCon({u"Base"_s});
    const QString ida = a.crear(doc);
    const auto c = a.nube->compartirProyecto(ida, doc, kAhora);
    const auto u = b.nube->unirseConCodigo(c.codigo, kAhora);
    QVERIFY(u.ok);

    const auto docA = documentoCon({u"Base"_s, u"DeA"_s});
    const auto subida = a.nube->sincronizar(ida, docA, kAhora + 1);
    QVERIFY(subida.subido);
    QCOMPARE(subida.huella, hashProyecto(docA));
    // The fourth argument stands in for hashing the document. It equals the hash in the record, so
    // the round neither uploads nor downloads.
    const auto quieto = a.nube->sincronizar(ida, docA, kAhora + 2, subida.huella);
    QVERIFY(!quieto.subido && !quieto.bajado);
    QCOMPARE(quieto.huella, subida.huella);

    const auto nada = b.nube->sincronizar(u.id, doc, kAhora + 3);
    QVERIFY(nada.bajado);
    // After a download the returned hash must belong to the received document. Returning the hash
    // of the one passed in would make the next round see a local edit that nobody made.
    QCOMPARE(nada.huella, hashProyecto(*nada.data));
    // Con la huella de lo recibido, B no ve cambios propios y toma lo siguiente sin copias.
    const auto docA2 = documentoCon({u"Base"_s, u"DeA"_s, u"Mas"_s});
    QVERIFY(a.nube->sincronizar(ida, docA2, kAhora + 4).subido);
    const auto otra = b.nube->sincronizar(u.id, *nada.data, kAhora + 5, nada.huella);
    QVERIFY(otra.bajado);
    QVERIFY(otra.conservados.isEmpty());
    QCOMPARE(descripciones(*otra.data), descripciones(docA2));

    // Una huella que no es la del registro cuenta como cambio propio: se sube el documento
    // (y la huella guardada es la calculada de verdad).
    auto editado = *otra.data;
    editado.nombre = u"Editado"_s;
    // The given hash matches no record, which forces an upload. The checks below make sure that
    // this made-up value is neither returned nor saved.
    const auto sube = b.nube->sincronizar(u.id, editado, kAhora + 6, u"distinta"_s);
    QVERIFY(sube.subido);
    QCOMPARE(sube.huella, hashProyecto(editado));
    QCOMPARE(b.nube->leerRegistroNube(u.id)->hash, hashProyecto(editado));
}

void TstIntercambio::copiaEnConflictoQuedaComoProyecto()
{
    const QString f = m_tmp.filePath(u"cc"_s);
    Computador pc(f);
    const auto doc = documentoCon({u"Base"_s});
    const QString id = pc.crear(doc);
    const auto c = pc.nube->compartirProyecto(id, doc, kAhora);
    // Lo que otro equipo escribió y el servicio guardó con otro nombre.
    ArchivoCompartido otro{c.codigo, u"Obra"_s, documentoCon({u"Base"_s, u"Ajena"_s}),
                           2,        u"Otro"_s, isoUtc(kAhora),
                           u"rx"_s,  {},        {u"rx"_s}};
    // The name imitates what a sync service leaves behind: the code, then a suffix, so it is not
    // the path the exchange writes to.
    const QString copia = f + u"/zarvo/"_s + c.codigo + u" (conflicto de Otro).json"_s;
    QVERIFY(host::escribir_archivo(copia, archivoATexto(otro)));
    // Y un archivo de otro proyecto con nombre raro, que no es de este código.
    otro.codigo = u"ZARVO-QQQQQ"_s;
    QVERIFY(host::escribir_archivo(f + u"/zarvo/cualquiera.json"_s, archivoATexto(otro)));
    const int antes = pc.lista().size();
    // The main file and the document are unchanged, so the one kept project comes from the
    // conflict copy. The file with the other code adds nothing.
    const auto r = pc.nube->sincronizar(id, doc, kAhora + 10);
    QCOMPARE(r.estado, ResultadoSync::Estado::Ok);
    QCOMPARE(r.conservados.size(), 1);
    QVERIFY(r.conservados.first().copiaEnConflicto);
    QVERIFY(r.conservados.first().nombre.startsWith(u"Obra (copia en conflicto "_s));
    QCOMPARE(descripciones(pc.cargar(r.conservados.first().id)),
             (QStringList{u"Base"_s, u"Ajena"_s}));
    QCOMPARE(pc.lista().size(), antes + 1);
    // Nada se borra, y la misma copia no se conserva dos veces.
    QVERIFY(QFile::exists(copia));
    // The copy is still in the folder, so the second round meets it again and must recognise it;
    // otherwise each sync would add another project.
    QVERIFY(pc.nube->sincronizar(id, doc, kAhora + 20).conservados.isEmpty());
    QCOMPARE(pc.lista().size(), antes + 1);
}

void TstIntercambio::dejarYCompartirDeNuevo()
{
    const QString f = m_tmp.filePath(u"dj"_s);
    Computador pc(f);
    const auto doc = documentoCon({u"A"_s});
    const QString id = pc.crear(doc);
    const auto c1 = pc.nube->compartirProyecto(id, doc, kAhora);
    pc.nube->dejarDeSincronizar(id);
    // Leaving removes this computer's record and nothing else: the shared file stays for the
    // others, as the last checks show.
    QVERIFY(!pc.nube->leerRegistroNube(id));
    QCOMPARE(pc.nube->sincronizar(id, doc, kAhora).estado, ResultadoSync::Estado::Local);
    const auto c2 = pc.nube->compartirProyecto(id, doc, kAhora);
    QVERIFY(c1.ok && c2.ok);
    // Sharing again starts a new code and a new file, so the project does not rejoin the old
    // exchange.
    QVERIFY(c1.codigo != c2.codigo);
    QVERIFY(QFile::exists(rutaArchivo(f, c1.codigo)));
    QVERIFY(QFile::exists(rutaArchivo(f, c2.codigo)));
}

void TstIntercambio::huellaAleatoriaEstable()
{
    Computador a({}), b({});
    const QString h = a.nube->identidad().huella;
    QCOMPARE(h.size(), 16);
    QCOMPARE(a.nube->identidad().huella, h);
    // Each computer has its own settings file and gets its own fingerprint. Since the fingerprint
    // is part of the presence file name, two equal ones would overwrite each other's beat.
    QVERIFY(b.nube->identidad().huella != h);
    // No user name was given to either computer, so the default one appears.
    QCOMPARE(a.nube->identidad().nombre, u"Usuario"_s);
}

void TstIntercambio::datosCompartidosInvalidos()
{
    const QString f = m_tmp.filePath(u"di"_s);
    Computador pc(f);
    const QString codigo = u"ZARVO-AB12C"_s;
    QDir().mkpath(f + u"/zarvo"_s);
    const auto escribir = [&](const QByteArray &t) {
        QVERIFY(host::escribir_archivo(rutaArchivo(f, codigo), t));
    };
    // Each case replaces the same file and spoils one thing. First data is a string, then an
    // array, then an object without "lineas".
    escribir(R"({"codigo":"ZARVO-AB12C","nombre":"X","data":"hola","version":9})");
    QVERIFY(!pc.nube->leerCompartido(codigo));
    escribir(R"({"codigo":"ZARVO-AB12C","nombre":"X","data":[1,2],"version":9})");
    QVERIFY(!pc.nube->leerCompartido(codigo));
    escribir(R"({"codigo":"ZARVO-AB12C","nombre":"X","data":{"x":1},"version":9})");
    QVERIFY(!pc.nube->leerCompartido(codigo));
    // Here data is fine but the code inside differs from the one in the file name, and that alone
    // is enough to refuse the file.
    escribir(R"({"codigo":"ZARVO-OTRO1","nombre":"X","data":{"lineas":[]},"version":9})");
    QVERIFY(!pc.nube->leerCompartido(codigo));
    // An empty line list is valid, and the author, date and revision fields may be absent.
    escribir(R"({"codigo":"ZARVO-AB12C","nombre":"X","data":{"lineas":[]},"version":9})");
    QVERIFY(pc.nube->leerCompartido(codigo));
    QVERIFY(pc.nube->unirseConCodigo(codigo, kAhora).ok);
}

void TstIntercambio::dosComputadoresPorCli()
{
    // Dos carpetas de datos y una compartida: A comparte, B se une y edita, A recibe.
    const QString a = m_tmp.filePath(u"cli_a"_s), b = m_tmp.filePath(u"cli_b"_s);
    const QString drive = m_tmp.filePath(u"cli_drive"_s);
    QDir().mkpath(drive);
    // ZARVO_DATOS selects the data folder for one command, which is how a single test plays both
    // computers. It is removed after each call so that no later command inherits it.
    const auto cli
        = [](const QString &datos, const QStringList &args, const QByteArray &entrada = {}) {
              qputenv("ZARVO_DATOS", datos.toUtf8());
              const auto s = pruebas::correrCli(
                  args, 30000, {}, entrada.isEmpty() ? std::nullopt : std::optional(entrada));
              qunsetenv("ZARVO_DATOS");
              return s;
          };
    const auto json = [](const pruebas::SalidaCli &s) {
        return QJsonDocument::fromJson(s.out).object();
    };
    QCOMPARE(
        cli(a, {u"guardar"_s, u"-"_s}, budget::presupuestoATexto(documentoCon({u"Base"_s}))).codigo,
        0);
    QCOMPARE(cli(a, {u"nube"_s, u"carpeta"_s, drive}).codigo, 0);
    QCOMPARE(cli(b, {u"nube"_s, u"carpeta"_s, drive}).codigo, 0);
    // The project is addressed as "1", the one A has just saved in its empty data folder.
    const auto compartir = cli(a, {u"nube"_s, u"compartir"_s, u"1"_s, u"--ahora-ms"_s, u"1000"_s});
    QCOMPARE(compartir.codigo, 0);
    const QString codigo = json(compartir).value("codigo"_L1).toString();
    const auto unirse = cli(b, {u"nube"_s, u"unirse"_s, codigo.toLower()});
    QCOMPARE(unirse.codigo, 0);
    const auto mal = cli(b, {u"nube"_s, u"unirse"_s, u"../x"_s});
    // Failures are reported twice: through exit code 1 for scripts and as the plain message on the
    // error output.
    QCOMPARE(mal.codigo, 1);
    QCOMPARE(QString::fromUtf8(mal.err).trimmed(), msgCodigoNoEncontrado());
    const auto sinc
        = json(cli(a, {u"nube"_s, u"sincronizar"_s, u"1"_s, u"--ahora-ms"_s, u"5000"_s}));
    QCOMPARE(sinc.value("estado"_L1).toString(), u"ok"_s);
    // B joined but changed nothing, so the file is still at the version created by sharing.
    QCOMPARE(sinc.value("version"_L1).toInt(), 1);
    for (const char *k : {"bajado", "subido", "miembros", "conflictos"})
        QVERIFY2(sinc.contains(QLatin1StringView(k)), k);
    const auto miembros
        = json(cli(a, {u"nube"_s, u"miembros"_s, codigo, u"--ahora-ms"_s, u"5000"_s}));
    // A sees one member, B, because a computer's own beat is left out of its list.
    QCOMPARE(miembros.value("miembros"_L1).toArray().size(), 1);
}

// Creates a QCoreApplication, without any graphical part, around the tests.
QTEST_GUILESS_MAIN(TstIntercambio)
#include "tst_intercambio.moc"
