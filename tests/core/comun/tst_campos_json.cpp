// Tabla de campos: las cuatro conversiones que salen de ella (lectura desde QJsonObject, lectura
// rápida del texto, QJsonObject escrito y escritura directa) dicen lo mismo para cada texto,
// también con claves repetidas, tipos equivocados y claves ajenas.

#include "core/comun/campos_json.h"
#include "core/comun/campos_json_rapido.h"

#include <QJsonDocument>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
namespace json = zarvo::json;

namespace {

enum class Color { Rojo, Verde, Azul };
// The last argument is the value used when the text cannot be matched: "color":1 in the rows below
// reads as Verde.
constexpr auto kColores = json::textosEnum<Color>(
    {{Color::Rojo, "rojo"_L1}, {Color::Verde, "verde"_L1}, {Color::Azul, "azul"_L1}}, Color::Verde);

// Used both as a list element and as the optional principal of Registro, through the same table.
struct Hijo
{
    QString nombre = u"sin nombre"_s;
    QJsonObject extra;
    // Compares extra as well, so a foreign key lost by one of the two readers makes the test fail.
    bool operator==(const Hijo &) const = default;
};
constexpr auto kCamposHijo = json::campos<Hijo>(json::campo("nombre", &Hijo::nombre));

// std::lround takes halves away from zero, so 4.5 becomes 5 where a plain cast would give 4.
int redondear(double x)
{
    return int(std::lround(x));
}

// Most defaults differ from zero or empty, so a field that was wrongly reset shows up in the
// output of the empty object.
struct Registro
{
    double cantidad = 7;
    Color color = Color::Verde;
    QList<Hijo> hijos;
    int n = 0;
    std::optional<QString> nota;
    // Unlike nota, it is written as null when it has no value, so the key is present in every
    // expected text.
    std::optional<QString> padre;
    std::optional<Hijo> principal;
    QString titulo = u"Título"_s;
    bool visible = true;
    QJsonObject extra;
    bool operator==(const Registro &) const = default;
};
// The entries follow key order, the order in which QJsonObject writes its keys. The direct writer
// is compared with that output byte by byte, so place a new field by its key.
constexpr auto kCampos = json::campos<Registro>(
    json::campo("cantidad", &Registro::cantidad),
    json::campo("color", &Registro::color, json::enumerado(kColores)),
    json::campo("hijos", &Registro::hijos, json::lista(kCamposHijo)),
    json::campo("n", &Registro::n, json::Entero{redondear}),
    json::campo("nota", &Registro::nota).soloSi([](const Registro &r) {
        // Leaves an empty note out of the written text: "nota":"" is read but does not come back.
        // It dereferences nota, so it may only run when the field holds a value.
        return !r.nota->isEmpty();
    }),
    json::campo("padre", &Registro::padre).nuloSiFalta(),
    json::campo("principal", &Registro::principal, json::registro(kCamposHijo)),
    json::campo("titulo", &Registro::titulo), json::campo("visible", &Registro::visible));

// Reads straight from the bytes, without building a QJsonObject. terminar comes after the whole
// record has been read.
Registro leerRapido(const QByteArray &texto)
{
    json::rapido::Documento doc(texto);
    Registro r = json::rapido::leer(kCampos, doc.raiz());
    doc.terminar();
    return r;
}

// Direct route to text; compacto selects between the two layouts that QJsonDocument also offers,
// so both can be compared with it.
QByteArray escribir(const Registro &r, bool compacto)
{
    json::EscritorJson e(compacto);
    kCampos.escribir(e, r);
    return e.terminar();
}

} // namespace

class TstCamposJson : public QObject
{
    Q_OBJECT
private slots:
    void lecturasYEscriturasCoinciden_data();
    void lecturasYEscriturasCoinciden();
    void clavesDeLaTabla();
};

void TstCamposJson::lecturasYEscriturasCoinciden_data()
{
    QTest::addColumn<QByteArray>("texto");
    QTest::addColumn<QByteArray>("esperado"); // lo escrito de vuelta, compacto

    QTest::newRow("vacío") << "{}"_ba
                           << R"({"cantidad":7,"color":"verde","hijos":[],"n":0,"padre":null,)"
                              R"("titulo":"Título","visible":true})"_ba;
    // The 3 among the children is dropped because it is not an object, n is rounded from 4.5 to 5,
    // and principal takes the default name while keeping z.
    QTest::newRow("todo") << R"({"cantidad":2.5,"color":"azul","hijos":[{"nombre":"a"},3],)"
                             R"("n":4.5,"nota":"x","padre":"p","principal":{"z":1},"titulo":"t",)"
                             R"("visible":false})"_ba
                          << R"({"cantidad":2.5,"color":"azul","hijos":[{"nombre":"a"}],"n":5,)"
                             R"("nota":"x","padre":"p","principal":{"nombre":"sin nombre","z":1},)"
                             R"("titulo":"t","visible":false})"_ba;
    // Nothing is converted between types: "3" does not become 3. Plain fields keep their defaults,
    // and nota, padre and principal stay without a value.
    QTest::newRow("tipos equivocados")
        << R"({"cantidad":"3","color":1,"hijos":{},"n":"2","nota":5,"padre":7,"principal":[],)"
           R"("titulo":null,"visible":"no"})"_ba
        << R"({"cantidad":7,"color":"verde","hijos":[],"n":0,"padre":null,)"
           R"("titulo":"Título","visible":true})"_ba;
    // The last value counts even when its type is wrong: titulo returns to its default instead of
    // keeping "a", and nota ends up without a value. The second hijos replaces the first list
    // rather than adding to it.
    QTest::newRow("repetidas: gana la última")
        << R"({"titulo":"a","titulo":5,"hijos":[{}],"hijos":[{"nombre":"b"}],"nota":"x","nota":1})"_ba
        << R"({"cantidad":7,"color":"verde","hijos":[{"nombre":"b"}],"n":0,"padre":null,)"
           R"("titulo":"Título","visible":true})"_ba;
    // Foreign keys are merged in order with the table's own, so m falls between hijos and n
    // instead of being added at the end.
    QTest::newRow("claves ajenas entre las propias")
        << R"({"a":1,"m":[true],"o":{"k":"v"},"zz":null,"nota":""})"_ba
        << R"({"a":1,"cantidad":7,"color":"verde","hijos":[],"m":[true],"n":0,"o":{"k":"v"},)"
           R"("padre":null,"titulo":"Título","visible":true,"zz":null})"_ba;
}

void TstCamposJson::lecturasYEscriturasCoinciden()
{
    QFETCH(QByteArray, texto);
    QFETCH(QByteArray, esperado);
    const Registro completo = kCampos.leer(QJsonDocument::fromJson(texto).object());
    const Registro rapido = leerRapido(texto);
    // Once both readers agree, the writing checks below need only one of the two records.
    QCOMPARE(rapido, completo);
    const QJsonDocument escrito(kCampos.aJson(completo));
    QCOMPARE(escrito.toJson(QJsonDocument::Compact), esperado);
    QCOMPARE(escribir(completo, true), esperado);
    // There is no expected column for the indented layout; Qt's own output serves as the
    // reference.
    QCOMPARE(escribir(completo, false), escrito.toJson(QJsonDocument::Indented));
}

void TstCamposJson::clavesDeLaTabla()
{
    QCOMPARE(kCampos.claveDe(&Registro::padre), "padre"_L1);
    QVERIFY(kCampos.esPropia(u"visible"));
    // Keys are matched with case.
    QVERIFY(!kCampos.esPropia(u"Visible"));
    // Actualizar un campo opcional sin valor lo quita; uno con nuloSiFalta escribe null.
    QJsonObject o{{"nota"_L1, u"vieja"_s}, {"padre"_L1, u"p"_s}, {"otra"_L1, 1}};
    const Registro r;
    kCampos.actualizar(o, r, &Registro::nota);
    kCampos.actualizar(o, r, &Registro::padre);
    QCOMPARE(o, (QJsonObject{{"padre"_L1, QJsonValue()}, {"otra"_L1, 1}}));

    // Solo algunos campos: lo de otro tipo deja lo que había y un opcional queda vacío.
    Registro editado;
    editado.titulo = u"antes"_s;
    editado.cantidad = 3;
    editado.nota = u"n"_s;
    editado.principal = Hijo{};
    // nota is in the object but not among the listed fields, so "n" survives. principal is listed
    // but missing from the object, so it is cleared.
    kCampos.leerSobre(QJsonObject{{"titulo"_L1, 5}, {"cantidad"_L1, 9}, {"nota"_L1, u"m"_s}},
                      editado, &Registro::titulo, &Registro::cantidad, &Registro::principal);
    QCOMPARE(editado.titulo, u"antes"_s);
    QCOMPARE(editado.cantidad, 9.0);
    QCOMPARE(editado.nota, std::optional<QString>(u"n"_s));
    QVERIFY(!editado.principal);
    // principal was asked for but has no value, so its key is left out; cantidad was not asked
    // for.
    QCOMPARE(kCampos.aJsonSolo(editado, &Registro::titulo, &Registro::principal),
             (QJsonObject{{"titulo"_L1, u"antes"_s}}));
}

// Creates no application object; these conversions work on plain values and need no event loop.
QTEST_APPLESS_MAIN(TstCamposJson)
#include "tst_campos_json.moc"
