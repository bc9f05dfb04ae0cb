// Lectura y escritura del documento como texto: lo que un archivo ajeno no puede romper
// (ids repetidos, números imposibles) y la ida y vuelta sin perder nada.

#include "core/budget/numeracion.h"
#include "core/budget/presupuesto.h"
#include "core/budget/totales.h"
#include "core/comun/escritor_json.h"
#include "core/comun/formato.h"
#include "tests/comun/prueba_comun.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <cmath>
#include <cstring>

using namespace zarvo::budget;
using namespace Qt::Literals::StringLiterals;

class TstDocumentoJson : public QObject
{
    Q_OBJECT
private slots:
    void idsRepetidosSeSeparan();
    void numerosEnormesSeAcotan();
    void idaYVueltaConservaTodo();
    void escritorIgualAlAnterior_data();
    void escritorIgualAlAnterior();
    void lectorIgualAlAnterior_data();
    void lectorIgualAlAnterior();
    void textoInvalido_data();
    void textoInvalido();
    void analisisSuelto();
    void segundaVueltaIgual_data();
    void segundaVueltaIgual();
    void textoEnCadaPosicion_data();
    void textoEnCadaPosicion();
};

namespace {

QByteArray leerFixture(const QString &nombre)
{
    QFile f(QStringLiteral(ZARVO_FIXTURES "/documentos/") + nombre);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Un documento con cada clase de registro y claves desconocidas en cada nivel, textos con
// escapes, controles, no ASCII y un sustituto suelto, y números de todas las formas.
const QByteArray kCompleto = R"({
    "nombre": "Obra \"Los Aromos\" \\ ñandú 🏗", "archivo": "P-1", "ubicacionVars": "analisis",
    "operatoria": "integradas", "numeracion": "romano", "numInicial": 3, "numCeros": true,
    "ggModo": "detallado", "ggPct": 12.5, "utilidadPct": 1e-7, "ivaPct": 19,
    "ggItems": [{"id": "g1", "tipo": "INDIRECTO", "familia": "F", "nombre": "N\u0001\t",
                 "unidad": "Mes", "cantidad": 2, "precio": 1250000, "user": false,
                 "Zeta": [1, 2.5, -0, 1e6], "nota": {"x": null}}],
    "antecedentes": {"licitacion": "L", "propietario": "", "direccion": "", "comuna": "",
                     "ciudad": "", "fechaApertura": "2024-01-02", "plazoDias": 30,
                     "nContrato": "", "unidadesEjecutar": 0, "hhPorDia": 9,
                     "omitirFecha": true, "otro": 123456789012345678, "ápice": "sí"},
    "lineas": [
        {"id": "a1", "tipo": "titulo", "descripcion": "Cap \ud800 suelto", "unidad": "",
         "cantidad": 0, "precioUnitario": 0, "futuro": {"k": [1, 2, {"z": []}], "v": {}}},
        {"id": "a2", "tipo": "partida", "descripcion": "P\n2", "unidad": "m²", "cantidad": 3.75,
         "precioUnitario": 4, "codigoManual": "Z", "observacion": "obs", "AAA": true,
         "apu": {"materiales": [{"id": "m1", "descripcion": "Cemento", "unidad": "saco",
                                 "cantidad": 0.3333333333333333, "precioUnitario": 5490,
                                 "marca": "X", "aa": 1}],
                 "equipos": [], "manoObra": [{"id": "", "descripcion": "Jornal", "unidad": "hd",
                                             "cantidad": 0.02, "precioUnitario": 32000}],
                 "varios": [], "leyesSocialesPct": 45, "items": [], "zz": "fin"},
         "eett": {"generalidades": "g", "lista": ["a", "b"]}},
        {"id": "a3", "tipo": "partida", "descripcion": "Sin análisis", "unidad": "gl",
         "cantidad": 1e-5, "precioUnitario": 99999999999, "observacion": "   "}
    ],
    "cubicaciones": [{"id": "c", "n": 9007199254740993}], "control": {"a": 1, "b": [true]},
    "calidad": {"b": 2}, "colab": {"c": 3}, "versionFutura": "x", "": "clave vacía",
    "Mayúscula": 1
})";

// Lo que escribía el programa antes: el árbol de QJsonObject convertido por QJsonDocument.
QByteArray escritorAnterior(const Presupuesto &p, bool compacto)
{
    return QJsonDocument(p.aJson()).toJson(compacto ? QJsonDocument::Compact
                                                    : QJsonDocument::Indented);
}

// Lo que leía el programa antes.
std::optional<Presupuesto> lectorAnterior(const QByteArray &texto)
{
    const QJsonDocument d = QJsonDocument::fromJson(texto);
    if (!d.isObject())
        return std::nullopt;
    return Presupuesto::desdeJson(d.object());
}

// Ids nuevos son al azar: para comparar dos lecturas del mismo texto se igualan.
void igualarIdsNuevos(Presupuesto &a, const Presupuesto &b)
{
    for (qsizetype i = 0; i < a.lineas.size() && i < b.lineas.size(); ++i)
        a.lineas[i].id = b.lineas[i].id;
}

} // namespace

void TstDocumentoJson::idsRepetidosSeSeparan()
{
    AvisosLectura avisos;
    const auto doc = presupuestoDesdeTexto(leerFixture(u"ids_iguales.json"_s), &avisos);
    QVERIFY(doc);
    QCOMPARE(doc->lineas.size(), 13);
    QCOMPARE(doc->lineas.first().id, u"mismo"_s); // la primera conserva el suyo
    QSet<QString> ids;
    for (const auto &l : doc->lineas)
        ids.insert(l.id);
    QCOMPARE(ids.size(), 13);
    QVERIFY(!ids.contains(QString()));
    QCOMPARE(avisos.size(), 1);
    QVERIFY2(avisos.first().contains(u"12 líneas"_s), qPrintable(avisos.first()));
    // Cada línea tiene su código: nada se mezcla en la numeración.
    const ResultadoNumeracion n = numerarLineas(*doc);
    QSet<QString> codigos;
    for (qsizetype i = 0; i < doc->lineas.size(); ++i)
        codigos.insert(n.codigo(i));
    QCOMPARE(codigos.size(), 13);

    // Un id vacío también recibe uno nuevo, y lo ya único no se toca.
    const auto otro = presupuestoDesdeTexto(
        R"({"lineas": [{"id": ""}, {"id": "b"}, {"id": "b"}, {"id": "c"}]})");
    QVERIFY(otro);
    QCOMPARE(otro->lineas.at(0).id.size(), 8);
    QCOMPARE(otro->lineas.at(1).id, u"b"_s);
    QVERIFY(otro->lineas.at(2).id != u"b"_s);
    QCOMPARE(otro->lineas.at(3).id, u"c"_s);
}

void TstDocumentoJson::numerosEnormesSeAcotan()
{
    AvisosLectura avisos;
    const auto doc = presupuestoDesdeTexto(leerFixture(u"numeros_enormes.json"_s), &avisos);
    QVERIFY(doc);
    const LineaPresupuesto &l = doc->lineas.at(1);
    QCOMPARE(l.cantidad, kMagnitudMaxima);
    QCOMPARE(l.precioUnitario, kMagnitudMaxima);
    QCOMPARE(avisos.size(), 2);
    QVERIFY2(avisos.first().contains(u"Instalación de faena"_s), qPrintable(avisos.first()));
    const TotalesPresupuesto t = calcularTotales(*doc);
    QVERIFY(std::isfinite(t.total));
    QVERIFY(t.total > 1e24);
    QVERIFY(zarvo::comun::formatearMonto(t.total).startsWith(u"$1."_s));

    // Lo mismo en el análisis, los gastos generales y los porcentajes, en ambos signos.
    const auto otro = presupuestoDesdeTexto(R"({"ggPct": 1e300, "ggItems": [{"precio": -1e200}],
        "lineas": [{"id": "a", "apu": {"manoObra": [{"cantidad": -1e20, "precioUnitario": 2}]}}]})");
    QVERIFY(otro);
    QCOMPARE(otro->ggPct, kMagnitudMaxima);
    QCOMPARE(otro->ggItems.at(0).precio, -kMagnitudMaxima);
    QCOMPARE(otro->lineas.at(0).apu->manoObra.at(0).cantidad, -kMagnitudMaxima);
    QCOMPARE(otro->lineas.at(0).apu->manoObra.at(0).precioUnitario, 2.0);
}

void TstDocumentoJson::idaYVueltaConservaTodo()
{
    const auto doc = presupuestoDesdeTexto(kCompleto);
    QVERIFY(doc);
    QCOMPARE(doc->lineas.size(), 3);
    QCOMPARE(doc->lineas.at(1).apu->materiales.at(0).extra.value("marca"_L1).toString(), u"X"_s);
    QCOMPARE(doc->lineas.at(0).descripcion, u"Cap "_s + QChar(0xD800) + u" suelto"_s);
    QCOMPARE(doc->antecedentes.extra.value(u"ápice"_s).toString(), u"sí"_s);

    // Leer, escribir y volver a leer da el mismo documento, y el objeto escrito es el
    // original: nada se pierde, claves desconocidas de todos los niveles incluidas. Solo la
    // observación en blanco no se escribe.
    Presupuesto esperado = *doc;
    esperado.lineas[2].observacion.reset();
    for (const bool compacto : {true, false}) {
        const QByteArray texto = presupuestoATexto(*doc, compacto);
        const auto otraVez = presupuestoDesdeTexto(texto);
        QVERIFY(otraVez);
        QCOMPARE(*otraVez, esperado);
        QCOMPARE(presupuestoATexto(*otraVez, compacto), texto);
    }
    QJsonObject original = QJsonDocument::fromJson(kCompleto).object();
    QJsonArray lineas = original.value("lineas"_L1).toArray();
    QJsonObject tercera = lineas.at(2).toObject();
    tercera.remove("observacion"_L1);
    lineas.replace(2, tercera);
    original.insert("lineas"_L1, lineas);
    QCOMPARE(QJsonDocument::fromJson(presupuestoATexto(*doc)).object(), original);
}

void TstDocumentoJson::escritorIgualAlAnterior_data()
{
    QTest::addColumn<QByteArray>("texto");
    QTest::addColumn<bool>("compacto");
    QTest::newRow("completo compacto") << kCompleto << true;
    QTest::newRow("completo con sangría") << kCompleto << false;
    const QByteArray ejemplo = escritorAnterior(presupuestoEjemplo(), true);
    QTest::newRow("ejemplo compacto") << ejemplo << true;
    QTest::newRow("ejemplo con sangría") << ejemplo << false;
    QTest::newRow("vacío") << QByteArray("{}") << false;
    QTest::newRow("hostil") << leerFixture(u"nul.json"_s) << true;
    // Números en todas sus formas: la forma más corta es la misma que la de antes.
    QByteArray numeros = "{\"lineas\": [";
    quint64 x = 88172645463325252ULL;
    for (int i = 0; i < 400; ++i) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        double d;
        std::memcpy(&d, &x, sizeof d);
        if (!std::isfinite(d) || std::abs(d) > 1e12 || std::abs(d) < 1e-300)
            d = double(qint64(x % 4000000000000ULL)) / double(1 << (i % 20));
        numeros += (i ? "," : "") + "{\"id\": \"n"_ba + QByteArray::number(i)
                   + "\", \"cantidad\": " + QByteArray::number(d, 'g', 17)
                   + ", \"x\": " + QByteArray::number(double(x) * (i % 2 ? 1 : -1), 'g', 17) + "}";
    }
    QTest::newRow("números") << numeros + "]}" << true;
}

void TstDocumentoJson::escritorIgualAlAnterior()
{
    QFETCH(QByteArray, texto);
    QFETCH(bool, compacto);
    const auto doc = presupuestoDesdeTexto(texto);
    QVERIFY(doc);
    QCOMPARE(presupuestoATexto(*doc, compacto), escritorAnterior(*doc, compacto));
}

void TstDocumentoJson::lectorIgualAlAnterior_data()
{
    QTest::addColumn<QByteArray>("texto");
    const Presupuesto completo = *lectorAnterior(kCompleto);
    QTest::newRow("escrito compacto") << escritorAnterior(completo, true);
    QTest::newRow("escrito con sangría") << escritorAnterior(completo, false);
    QTest::newRow("ejemplo") << escritorAnterior(presupuestoEjemplo(), false);
    QTest::newRow("a mano") << kCompleto;
    QTest::newRow("mal tipado") << QByteArray(R"({"nombre": 5, "numeracion": "cirilico",
        "numInicial": "dos", "ggPct": "15", "antecedentes": "no", "ggItems": {"x": 1},
        "lineas": [{"id": 7, "tipo": "capitulo", "cantidad": "3", "precioUnitario": null,
                    "codigoManual": 4, "apu": [1]}, 12, "texto",
                   {"id": "b", "apu": {"manoObra": {"no": 1}, "varios": [3, {"cantidad": true}]}}],
        "cubicaciones": {}, "control": [], "numCeros": "sí"})");
    QTest::newRow("claves repetidas")
        << QByteArray(R"({"nombre": "a", "nombre": 3, "lineas": [{"id": "x"}],
                          "lineas": [{"id": "y", "extra": 1, "extra": 2}]})");
    QTest::newRow("marca de orden de bytes") << QByteArray("\xEF\xBB\xBF{\"nombre\": \"b\"}");
    QTest::newRow("control crudo") << QByteArray("{\"nombre\": \"a\x01b\"}");
    QTest::newRow("número con punto final") << QByteArray(R"({"ggPct": 1., "numInicial": 2.6})");
    QTest::newRow("enteros enormes")
        << QByteArray(R"({"x": 9223372036854775808, "y": -9223372036854775808, "z": 1e300})");
    QTest::newRow("anidado") << QByteArray("{\"x\": ") + QByteArray(200, '[') + QByteArray(200, ']')
                                    + "}";
    QTest::newRow("nul") << leerFixture(u"nul.json"_s);
}

void TstDocumentoJson::lectorIgualAlAnterior()
{
    QFETCH(QByteArray, texto);
    auto nuevo = presupuestoDesdeTexto(texto);
    const auto anterior = lectorAnterior(texto);
    QVERIFY(anterior);
    QVERIFY(nuevo);
    igualarIdsNuevos(*nuevo, *anterior);
    QCOMPARE(*nuevo, *anterior);
}

void TstDocumentoJson::textoInvalido_data()
{
    QTest::addColumn<QByteArray>("texto");
    QTest::newRow("vacío") << QByteArray();
    QTest::newRow("roto") << QByteArray("{roto");
    QTest::newRow("arreglo") << QByteArray("[1, 2]");
    QTest::newRow("texto suelto") << QByteArray("\"hola\"");
    QTest::newRow("resto al final") << QByteArray(R"({"nombre": "a"} x)");
    QTest::newRow("dos objetos") << QByteArray(R"({"nombre": "a"}{})");
    QTest::newRow("coma de más") << QByteArray(R"({"lineas": [{"id": "a"},]})");
    QTest::newRow("sin cerrar") << QByteArray(R"({"lineas": [{"id": "a"})");
    QTest::newRow("UTF-8 inválido") << QByteArray("{\"nombre\": \"\xff\"}");
    QTest::newRow("número imposible") << QByteArray(R"({"ggPct": 1e400})");
    QTest::newRow("valor mal escrito") << QByteArray(R"({"control": {"a": nul}})");
    QTest::newRow("mal tipado roto") << QByteArray(R"({"nombre": [1, }, "archivo": "x"})");
}

void TstDocumentoJson::textoInvalido()
{
    QFETCH(QByteArray, texto);
    QVERIFY(!lectorAnterior(texto)); // el lector de antes tampoco lo aceptaba
    QString error;
    QVERIFY(!presupuestoDesdeTexto(texto, nullptr, &error));
    QVERIFY(!error.isEmpty());
}

void TstDocumentoJson::analisisSuelto()
{
    const QByteArray texto = R"({"materiales": [{"id": "m", "descripcion": "Arena",
        "unidad": "m3", "cantidad": 0.5, "precioUnitario": 18000, "x": 1}],
        "manoObra": [], "otro": [true]})";
    const auto a = zarvo::apu::analisisDesdeTexto(texto);
    QVERIFY(a);
    QCOMPARE(a->leyesSocialesPct, 0.0); // ausente vale 0
    QCOMPARE(a->materiales.at(0).extra.value("x"_L1).toInt(), 1);
    QCOMPARE(
        *a, zarvo::apu::AnalisisPrecioUnitario::desdeJson(QJsonDocument::fromJson(texto).object()));
    const QByteArray escrito = zarvo::apu::analisisATexto(*a);
    QCOMPARE(escrito, QJsonDocument(a->aJson()).toJson(QJsonDocument::Compact));
    QCOMPARE(zarvo::apu::analisisDesdeTexto(escrito), a);
    QVERIFY(!zarvo::apu::analisisDesdeTexto("[]"));
}

// Leer → escribir → leer → escribir da el mismo texto, compacto y con sangría. Las filas son
// textos con U+FEFF al comienzo de claves y textos: QString::fromUtf8 y QJsonDocument se
// comían solo la primera marca (y QJsonDocument la de una clave solo al recorrerla, dejando
// la clave ordenada y repetida como si la tuviera), así que la segunda vuelta cambiaba.
// Un control crudo en el texto lo manda al lector completo en vez del rápido.
void TstDocumentoJson::segundaVueltaIgual_data()
{
    QTest::addColumn<QByteArray>("texto");
    QTest::addColumn<bool>("analisis");
    QTest::addColumn<QString>("nombre"); // el nombre que debe quedar (nulo: no se mira)
    const QByteArray m = "\xEF\xBB\xBF";
    const QByteArray crudo = ", \"c\x01\": 1}";
    const auto ambos = [&](const char *fila, QByteArray t, bool analisis, const QString &nombre) {
        QTest::newRow(QByteArray(fila + " (rápido)"_ba).constData())
            << t + "}" << analisis << nombre;
        QTest::newRow(QByteArray(fila + " (completo)"_ba).constData())
            << t + crudo << analisis << nombre;
    };
    ambos("clave desconocida igual a una propia",
          "{\"" + m + "ggModo\": \"detallado\", \"idggItems\": [], \"nlieas\": [{}]", false, {});
    ambos("la clave exacta gana", "{\"nombre\": \"a\", \"" + m + "nombre\": \"b\"", false, u"a"_s);
    ambos("dos marcas en un texto", "{\"nombre\": \"" + m + m + "x\"", false, u"x"_s);
    ambos("marcas en un objeto ajeno",
          "{\"control\": {\"" + m + "a\": 1, \"a\": 2, \"" + m + m + "b\": [\"" + m + m
              + "y\"], \"\\ufeffz\": 3}, \"lineas\": [{\"id\": \"" + m + "q\", \"" + m
              + "descripcion\": \"d\"}]",
          false, {});
    ambos("análisis",
          "{\"" + m + "tidad\": 0, \"materiales\": [{\"" + m
              + "cantidad\": 1, \"cantidad\": 2, \"id\": \"" + m + m + "i\"}]",
          true, {});
    // Los dos textos con que el fuzzing dio con la falla.
    QTest::newRow("hallazgo presupuesto")
        << leerFixture(u"marca_en_clave.json"_s) << false << QString();
    QTest::newRow("hallazgo análisis")
        << leerFixture(u"marca_en_clave_analisis.json"_s) << true << QString();
}

void TstDocumentoJson::segundaVueltaIgual()
{
    QFETCH(QByteArray, texto);
    QFETCH(bool, analisis);
    QFETCH(QString, nombre);
    QVERIFY(!texto.isEmpty());
    const auto vuelta = [&](const QByteArray &t, bool compacto) -> std::optional<QByteArray> {
        if (analisis) {
            const auto a = zarvo::apu::analisisDesdeTexto(t);
            return a ? std::optional(zarvo::apu::analisisATexto(*a, compacto)) : std::nullopt;
        }
        const auto p = presupuestoDesdeTexto(t);
        if (p && !nombre.isNull() && p->nombre != nombre)
            return QByteArray("nombre: ") + p->nombre.toUtf8();
        return p ? std::optional(presupuestoATexto(*p, compacto)) : std::nullopt;
    };
    const auto primero = vuelta(texto, true);
    QVERIFY(primero);
    QVERIFY2(!primero->startsWith("nombre: "), primero->constData());
    QCOMPARE(vuelta(*primero, true), primero);
    const auto conSangria = vuelta(*primero, false);
    QVERIFY(conSangria);
    QCOMPARE(vuelta(*conSangria, true), primero);
}

// Cada carácter que no va tal cual, en cada posición de textos de todo largo: el escritor
// copia de a 8 unidades ASCII y vuelve a la copia de a una al encontrarlo, y un escape largo
// puede hacer crecer el búfer a mitad de texto. Debe dar lo mismo que QJsonDocument.
void TstDocumentoJson::textoEnCadaPosicion_data()
{
    QTest::addColumn<QString>("especial");
    QTest::newRow("comillas") << u"\""_s;
    QTest::newRow("barra") << u"\\"_s;
    QTest::newRow("salto") << u"\n"_s;
    QTest::newRow("control") << QString(QChar(0x01));
    QTest::newRow("DEL") << QString(QChar(0x7F));
    QTest::newRow("latin") << u"ñ"_s;
    QTest::newRow("3 bytes") << u"€"_s;
    QTest::newRow("par sustituto") << u"🏗"_s;
    QTest::newRow("sustituto suelto") << QString(QChar(0xDC00));
    QTest::newRow("alto al final") << QString(QChar(0xD800));
    QTest::newRow("U+FFFF") << QString(QChar(0xFFFF));
}

void TstDocumentoJson::textoEnCadaPosicion()
{
    QFETCH(QString, especial);
    const auto comoAntes = [](const QString &t) {
        const QByteArray a = QJsonDocument(QJsonArray{t}).toJson(QJsonDocument::Compact);
        return a.mid(1, a.size() - 2);
    };
    for (int largo = 0; largo <= 20; ++largo) {
        for (int pos = 0; pos <= largo; ++pos) {
            QString t(largo, u'a');
            t.insert(pos, especial);
            // Reserva mínima: obliga a crecer dentro del texto.
            zarvo::json::EscritorJson e(true, 1);
            e.texto(t);
            QCOMPARE(e.terminar(), comoAntes(t));
        }
    }
    // Muchos escapes largos seguidos, más de lo que se reservó al empezar el texto.
    const QString muchos = especial.repeated(3000) + u"fin"_s;
    zarvo::json::EscritorJson e(false, 16);
    e.abrirArreglo();
    e.texto(muchos);
    e.texto(u"x"_s);
    e.cerrarArreglo();
    QCOMPARE(e.terminar(), QJsonDocument(QJsonArray{muchos, u"x"_s}).toJson());
}

QTEST_APPLESS_MAIN(TstDocumentoJson)
#include "tst_documento_json.moc"
