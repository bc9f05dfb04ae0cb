// Documento de presupuesto, numeración, totales y textos de dinero.

#include "core/budget/numeracion.h"
#include "core/budget/numero_campo.h"
#include "core/budget/presupuesto.h"
#include "core/budget/totales.h"
#include "core/comun/almacen_ajustes.h"
#include "core/comun/formato.h"
#include "core/comun/ids.h"
#include "core/config/config_empresa.h"
#include "tests/comun/prueba_comun.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <limits>

using namespace zarvo::budget;
using namespace Qt::Literals::StringLiterals;

// Makes the enum known to Qt's meta-type system, because numeracion_data() stores it in a test
// table column and numeracion() fetches it back from there. The macro has to stand outside every
// namespace, which is why the name is fully qualified.
Q_DECLARE_METATYPE(zarvo::budget::EstiloNumeracion)

namespace {

// Starts from nuevaLinea() so that the line gets its id and the default texts of its type, then
// overrides only the quantity and the unit price.
LineaPresupuesto linea(TipoLinea tipo, double cantidad = 0, double precio = 0)
{
    LineaPresupuesto l = nuevaLinea(tipo);
    l.cantidad = cantidad;
    l.precioUnitario = precio;
    return l;
}

// Describe una lista de líneas con letras: T título, S subtítulo, P partida.
QList<LineaPresupuesto> lineasDe(const QString &forma)
{
    QList<LineaPresupuesto> ls;
    // Any letter other than T or S becomes a partida. Headings also get quantity 1 and price 1, so
    // a calculation that counted them by mistake would show up in the totals; documentoVacio()
    // depends on this.
    for (QChar c : forma)
        ls.append(linea(c == u'T'   ? TipoLinea::Titulo
                        : c == u'S' ? TipoLinea::Subtitulo
                                    : TipoLinea::Partida,
                        1, 1));
    return ls;
}

} // namespace

// Qt Test calls each private slot as a test, except the ones ending in _data, which fill a table
// first; the slot of the same name without the suffix then runs once per row. The class has no
// fields, so each test builds its own documents and none depends on what another left behind. A
// new case normally needs just a new row, with its values in the order of the columns.
class TstBudget : public QObject
{
    Q_OBJECT
private slots:
    void ejemploTotalesCodigosSubtotales();
    void preciosIntegrados();
    void numeracion_data();
    void numeracion();
    void codigoManualNoMueveContadores();
    void contadores_data();
    void contadores();
    void formatoMonto_data();
    void formatoMonto();
    void gastosDetallados();
    void documentoVacio();
    void jsonIdaYVuelta();
    void jsonClavesMalTipadas();
    void documentoNuevoSinClavesOpcionales();
    void nuevoPresupuestoTomaConfiguracion();
    void legado();
    void generarIdForma();
    void campoNumero_data();
    void campoNumero();
    void leerNumeroEsCl_data();
    void leerNumeroEsCl();
};

void TstBudget::ejemploTotalesCodigosSubtotales()
{
    const Presupuesto p = presupuestoEjemplo();
    const TotalesPresupuesto t = calcularTotales(p);
    // The percentages for gg and ut both apply to the direct cost and do not compound: 94725500 ×
    // 0.15 = 14208825 and 94725500 × 0.20 = 18945100. The net amount is the sum of the three, and
    // the tax is 19 % of that net amount.
    QCOMPARE(t.cd, 94725500.0);
    QCOMPARE(t.gg, 14208825.0);
    QCOMPARE(t.ut, 18945100.0);
    QCOMPARE(t.neto, 127879425.0);
    QCOMPARE(t.iva, 24297090.75);
    QCOMPARE(t.total, 152176515.75);
    // Totals keep their decimals and only the text is rounded: 152176515.75 is shown as
    // 152.176.516.
    QCOMPARE(zarvo::comun::formatearMonto(t.total), u"$152.176.516"_s);
    // 1 + 0.15 + 0.20, the same additive rule as in the totals; chaining the percentages would
    // give 1.15 × 1.20 = 1.38. QCOMPARE allows doubles a tiny relative error, so the sum need not
    // match bit for bit.
    QCOMPARE(factorIntegrado(p), 1.35);

    const ResultadoNumeracion n = numerarLineas(p);
    QCOMPARE(n.codigos(),
             (QList<QString>{u"1"_s, u"1.1"_s, u"1.2"_s, u"1.3"_s, u"2"_s, u"2.1"_s, u"2.2"_s,
                             u"3"_s, u"3.1"_s, u"3.1.1"_s, u"3.1.2"_s, u"3.2"_s, u"3.2.1"_s}));
    // A heading's subtotal covers everything below it. Title 3 (index 7) is the sum of its
    // subtitles 3.1 and 3.2: 42175000 + 38850000 = 81025000. The three titles together, 5595000 +
    // 8105500 + 81025000, give the direct cost of 94725500 checked above.
    QCOMPARE(n.subtotales.at(0), 5595000.0);
    QCOMPARE(n.subtotales.at(4), 8105500.0);
    QCOMPARE(n.subtotales.at(7), 81025000.0);
    QCOMPARE(n.subtotales.at(8), 42175000.0);
    QCOMPARE(n.subtotales.at(11), 38850000.0);
    const auto porId = n.subtotalesPorId(p.lineas);
    // Only headings have an entry: three titles and two subtitles. The eight partidas are left out
    // of the map.
    QCOMPARE(porId.size(), 5);
    QCOMPARE(porId.value(p.lineas.at(7).id), 81025000.0);
    QCOMPARE(n.codigosPorId(p.lineas).value(p.lineas.at(12).id), u"3.2.1"_s);

    // Ids distintos y de ocho caracteres.
    QSet<QString> ids;
    for (const auto &l : p.lineas)
        ids.insert(l.id);
    // The maps by id above need this: two lines sharing an id would share one entry, and one code
    // or subtotal would be lost.
    QCOMPARE(ids.size(), p.lineas.size());
}

void TstBudget::preciosIntegrados()
{
    const Presupuesto p = presupuestoEjemplo();
    const double f = factorIntegrado(p);
    const LineaPresupuesto &faena = p.lineas.at(1);
    QCOMPARE(zarvo::comun::redondearPeso(faena.precioUnitario * f), 11475.0);
    // The amount is rounded once, at the end, from the unrounded unit price. Multiplying the
    // already rounded price would multiply its rounding error by the quantity.
    QCOMPARE(zarvo::comun::redondearPeso(faena.cantidad * faena.precioUnitario * f), 2868750.0);
    QCOMPARE(zarvo::comun::redondearPeso(2.5), 3.0);
    QCOMPARE(zarvo::comun::redondearPeso(-2.5),
             -2.0); // mitades hacia arriba, no alejándose de cero
}

void TstBudget::numeracion_data()
{
    // The column names must match the QFETCH names in numeracion(), and each row must supply its
    // values in this order and with these types.
    QTest::addColumn<QString>("forma");
    QTest::addColumn<EstiloNumeracion>("estilo");
    QTest::addColumn<int>("inicio");
    QTest::addColumn<bool>("ceros");
    QTest::addColumn<QString>("codigos");

    using E = EstiloNumeracion;
    // Traced letter by letter: T gives 1, S gives 1.1, P gives 1.1.1, the next S moves to 1.2, and
    // the second T moves to 2 and restarts the subtitles, so the last S is 2.1.
    QTest::newRow("arabico") << "TSPSTS" << E::Arabico << 1 << false << "1 1.1 1.1.1 1.2 2 2.1";
    // Padding to two digits applies at every level, not just to the title.
    QTest::newRow("ceros") << "TSP" << E::Arabico << 1 << true << "01 01.01 01.01.01";
    QTest::newRow("ceros desde 10") << "TP" << E::Arabico << 10 << true << "10 10.01";
    // The style only changes the first level; subtitles and partidas keep Arabic numbers.
    QTest::newRow("romano") << "TTTSP" << E::Romano << 1 << false << "I II III III.1 III.1.1";
    QTest::newRow("romano ignora ceros") << "TSP" << E::Romano << 1 << true << "I I.1 I.1.1";
    QTest::newRow("alfabeto") << "TTTSP" << E::Alfabeto << 1 << false << "A B C C.1 C.1.1";
    QTest::newRow("romano desde 5") << "TT" << E::Romano << 5 << false << "V VI";
    // Without a heading above them, partidas count at the first level.
    QTest::newRow("partidas sin encabezado") << "PPP" << E::Arabico << 1 << false << "1 2 3";
    // A partida directly under a title takes the second level; no empty subtitle level such as
    // 1.0.1 is inserted.
    QTest::newRow("partida bajo capitulo") << "TPP" << E::Arabico << 1 << false << "1 1.1 1.2";
    // A subtitle with no title above it is promoted to the first level, and its partidas to the
    // second.
    QTest::newRow("subtitulo sin capitulo") << "SPSP" << E::Arabico << 1 << false << "1 1.1 2 2.1";
    QTest::newRow("inicio no cambia subniveles")
        << "TSP" << E::Arabico << 3 << false << "3 3.1 3.1.1";
    // The second title also forgets the current subtitle, so the partida after it is 2.1 and not a
    // third-level code.
    QTest::newRow("titulo reinicia")
        << "TSPPTP" << E::Arabico << 1 << false << "1 1.1 1.1.1 1.1.2 2 2.1";
}

void TstBudget::numeracion()
{
    QFETCH(QString, forma);
    QFETCH(EstiloNumeracion, estilo);
    QFETCH(int, inicio);
    QFETCH(bool, ceros);
    QFETCH(QString, codigos);
    const auto r = numerarLineas(lineasDe(forma), estilo, inicio, ceros);
    QCOMPARE(r.codigos().join(u' '), codigos);
}

void TstBudget::codigoManualNoMueveContadores()
{
    auto ls = lineasDe(u"TPPP"_s);
    // The manual code is trimmed and shown in place of the automatic one, but the line still uses
    // up its number: 1.2 is skipped and the following partida is 1.3.
    ls[2].codigoManual = u"  X-7 "_s;
    ls[3].codigoManual = u"   "_s; // en blanco: vale el automático
    const auto r = numerarLineas(ls);
    QCOMPARE(r.codigos().join(u' '), u"1 1.1 X-7 1.3"_s);
}

void TstBudget::contadores_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("romano");
    QTest::addColumn<QString>("letras");
    // Zero and negative numbers have no form in either style: Roman falls back to plain digits and
    // letters fall back to A.
    QTest::newRow("0") << 0 << "0"
                       << "A";
    QTest::newRow("-3") << -3 << "-3"
                        << "A";
    QTest::newRow("1") << 1 << "I"
                       << "A";
    QTest::newRow("4") << 4 << "IV"
                       << "D";
    QTest::newRow("9") << 9 << "IX"
                       << "I";
    QTest::newRow("14") << 14 << "XIV"
                        << "N";
    QTest::newRow("26") << 26 << "XXVI"
                        << "Z";
    // Letters have no zero digit, so after Z (26) comes AA (27), as in spreadsheet columns. ZZ is
    // 26 × 26 + 26 = 702, and 703 opens the third letter.
    QTest::newRow("27") << 27 << "XXVII"
                        << "AA";
    QTest::newRow("28") << 28 << "XXVIII"
                        << "AB";
    QTest::newRow("40") << 40 << "XL"
                        << "AN";
    QTest::newRow("702") << 702 << "DCCII"
                         << "ZZ";
    QTest::newRow("703") << 703 << "DCCIII"
                         << "AAA";
    // BXR is 2 × 676 + 24 × 26 + 18 = 1994.
    QTest::newRow("1994") << 1994 << "MCMXCIV"
                          << "BXR";
    // Past 3999 the Roman form simply repeats M; there is no upper limit at that point.
    QTest::newRow("4000") << 4000 << "MMMM"
                          << "EWV";
}

void TstBudget::contadores()
{
    QFETCH(int, n);
    QFETCH(QString, romano);
    QFETCH(QString, letras);
    QCOMPARE(aRomano(n), romano);
    QCOMPARE(aLetras(n), letras);
    // Asking for padding must not alter a Roman number, not even in the rows where it falls back
    // to digits: 0 stays "0" and does not become "00".
    QCOMPARE(numeroEnEstilo(n, EstiloNumeracion::Romano, true), romano);
    QCOMPARE(rellenarCero(7, true), u"07"_s);
    QCOMPARE(rellenarCero(10, true), u"10"_s);
    QCOMPARE(rellenarCero(7, false), u"7"_s);
}

void TstBudget::formatoMonto_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("texto");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("mitad") << 1234567.5 << "$1.234.568";
    QTest::newRow("cero") << 0.0 << "$0";
    QTest::newRow("negativo") << -2500.0 << "$-2.500";
    // Here the half goes away from zero, while redondearPeso(-2.5) gives -2. The two are not
    // interchangeable for negative halves.
    QTest::newRow("mitad negativa") << -2.5 << "$-3";
    // The sign is dropped when the value rounds to zero, so "$-0" never appears for this input.
    QTest::newRow("casi cero negativo") << -0.4 << "$0";
    QTest::newRow("cuatro cifras") << 1000.0 << "$1.000";
    QTest::newRow("tres cifras") << 999.49 << "$999";
    // Values that are not finite still produce a short text instead of digits.
    QTest::newRow("NaN") << std::nan("") << "$—";
    QTest::newRow("infinito") << inf << "$∞";
    QTest::newRow("menos infinito") << -inf << "$-∞";
    QTest::newRow("grande") << 152176515.75 << "$152.176.516";
}

void TstBudget::formatoMonto()
{
    QFETCH(double, valor);
    QFETCH(QString, texto);
    QCOMPARE(zarvo::comun::formatearMonto(valor), texto);
}

void TstBudget::gastosDetallados()
{
    Presupuesto p = presupuestoEjemplo();
    // Kept from before the change of mode, to check below that the utility is not affected by it.
    const TotalesPresupuesto porcentaje = calcularTotales(p);
    p.ggModo = GgModo::Detallado;
    GastoGeneral g;
    g.cantidad = 2;
    g.precio = 1000000;
    p.ggItems = {g, GastoGeneral{}}; // el segundo sin cantidad ni precio suma 0
    const TotalesPresupuesto t = calcularTotales(p);
    QCOMPARE(t.gg, 2000000.0);
    QCOMPARE(t.ut, porcentaje.ut); // la utilidad no cambia
    QCOMPARE(t.neto, t.cd + t.gg + t.ut);
    QCOMPARE(t.iva, t.neto * 0.19);
    // 2000000 / 94725500 is 2.111… %, which is returned already rounded to one decimal.
    QCOMPARE(porcentajeGgMostrado(p, t), 2.1);
    QCOMPARE(p.ggPct, 15.0); // el porcentaje se conserva al cambiar de modo

    Presupuesto vacio;
    vacio.ggModo = GgModo::Detallado;
    vacio.ggItems = {g};
    const TotalesPresupuesto tv = calcularTotales(vacio);
    // There are expenses here but the direct cost is 0, so the percentage would be a division by
    // zero; it must come out as 0, not infinity.
    QCOMPARE(porcentajeGgMostrado(vacio, tv), 0.0);
    QCOMPARE(zarvo::comun::formatearNumero(porcentajeGgMostrado(vacio, tv), 1, 1), u"0,0"_s);
}

void TstBudget::documentoVacio()
{
    Presupuesto p;
    // Both headings carry quantity 1 and price 1, and the total is still 0: only partidas add
    // cost.
    p.lineas = lineasDe(u"TS"_s);
    const TotalesPresupuesto t = calcularTotales(p);
    QCOMPARE(t.total, 0.0);
    // A factor of 1 leaves a unit price unchanged when multiplied by it.
    QCOMPARE(factorIntegrado(p), 1.0);
    QVERIFY(!esModoAnalisis(p));
    p.ubicacionVars = UbicacionVars::Analisis;
    QVERIFY(esModoAnalisis(p));
}

void TstBudget::jsonIdaYVuelta()
{
    // Keys such as "futuro" and "versionFutura" stand for data this program does not know and has
    // to hand back untouched.
    const QByteArray json = R"({
        "nombre": "Obra", "archivo": "P-1", "ubicacionVars": "analisis",
        "operatoria": "integradas", "numeracion": "romano", "numInicial": 3, "numCeros": true,
        "ggModo": "detallado", "ggPct": 12, "utilidadPct": 10, "ivaPct": 19,
        "ggItems": [{"id": "g1", "tipo": "INDIRECTO", "familia": "F", "nombre": "N",
                     "unidad": "Mes", "cantidad": 2, "precio": 5, "nota": "x"}],
        "antecedentes": {"licitacion": "L", "propietario": "", "direccion": "", "comuna": "",
                         "ciudad": "", "fechaApertura": "2024-01-02", "plazoDias": 30,
                         "nContrato": "", "unidadesEjecutar": 0, "hhPorDia": 9,
                         "omitirFecha": true, "otro": 1},
        "lineas": [
            {"id": "a1", "tipo": "titulo", "descripcion": "Cap", "unidad": "", "cantidad": 0,
             "precioUnitario": 0, "futuro": {"k": [1, 2]}},
            {"id": "a2", "tipo": "partida", "descripcion": "P", "unidad": "m2", "cantidad": 3,
             "precioUnitario": 4, "codigoManual": "Z", "observacion": "obs",
             "apu": {"materiales": [], "equipos": [], "manoObra": [], "varios": [],
                     "leyesSocialesPct": 45, "items": []},
             "eett": {"generalidades": "g"}}
        ],
        "cubicaciones": [{"id": "c"}], "control": {"a": 1}, "calidad": {"b": 2},
        "colab": {"c": 3}, "versionFutura": "x"
    })";
    const auto doc = presupuestoDesdeTexto(json);
    QVERIFY(doc);
    QCOMPARE(doc->numeracion, EstiloNumeracion::Romano);
    QCOMPARE(doc->numInicial, 3);
    QCOMPARE(doc->lineas.at(1).codigoManual.value_or(QString()), u"Z"_s);
    QCOMPARE(doc->ggItems.at(0).precio, 5.0);

    // Escrito y leído de nuevo, el objeto es idéntico al original, claves desconocidas
    // incluidas.
    const QJsonObject original = QJsonDocument::fromJson(json).object();
    // The comparison ignores key order and spacing but not extra keys, so the writer may neither
    // drop a key nor add a default for one that was absent, such as codigoManual in the first
    // line.
    QCOMPARE(doc->aJson(), original);
    const auto otraVez = presupuestoDesdeTexto(presupuestoATexto(*doc));
    QVERIFY(otraVez);
    QCOMPARE(*otraVez, *doc);
}

void TstBudget::jsonClavesMalTipadas()
{
    // Valid JSON with values of the wrong type: reading must succeed, and each bad value falls
    // back on its own without spoiling the rest.
    const QByteArray json = R"({
        "nombre": 5, "numeracion": "cirilico", "numInicial": "dos", "ggPct": "15",
        "antecedentes": "no", "ggItems": {"x": 1},
        "lineas": [{"id": 7, "tipo": "capitulo", "cantidad": "3", "precioUnitario": null,
                    "codigoManual": 4}, 12, "texto"]
    })";
    const auto doc = presupuestoDesdeTexto(json);
    QVERIFY(doc);
    QCOMPARE(doc->nombre, u"Nuevo presupuesto"_s);
    QCOMPARE(doc->numeracion, EstiloNumeracion::Arabico);
    QCOMPARE(doc->numInicial, 1);
    QCOMPARE(doc->ggPct, 15.0);
    QCOMPARE(doc->ggItems.size(), 0);
    QCOMPARE(doc->lineas.size(), 1); // los elementos que no son objetos se descartan
    const auto &l = doc->lineas.first();
    // An unknown type is read as a partida, so the line is kept.
    QCOMPARE(l.tipo, TipoLinea::Partida);
    // The text "3" is not converted to a number here; the quantity falls back to 0.
    QCOMPARE(l.cantidad, 0.0);
    QCOMPARE(l.precioUnitario, 0.0);
    QVERIFY(!l.codigoManual);
    QCOMPARE(l.id.size(), 8); // sin id propio recibe uno nuevo

    // Unlike a wrong type inside the document, a root that is not an object or broken syntax makes
    // the whole reading fail, with no partial document.
    QVERIFY(!presupuestoDesdeTexto("[1,2]"));
    QVERIFY(!presupuestoDesdeTexto("{roto"));
}

void TstBudget::documentoNuevoSinClavesOpcionales()
{
    // Declared before the store so that it is destroyed after it: the store's file path comes from
    // this object.
    zarvo::pruebas::DatosTemporales datos;
    zarvo::comun::AlmacenAjustes almacen(datos.archivo(u"a.ini"_s));
    const QJsonObject o = nuevoPresupuesto(zarvo::config::leerConfig(&almacen)).aJson();
    // Optional keys are written only when they have something to say; the clave argument names the
    // offending key if the check fails.
    for (const char *clave : {"numCeros", "cubicaciones", "control", "calidad", "colab"})
        QVERIFY2(!o.contains(QLatin1StringView(clave)), clave);
    QCOMPARE(o.value("nombre"_L1).toString(), u"Nuevo presupuesto"_s);
    QCOMPARE(o.value("lineas"_L1).toArray().size(), 0);

    const LineaPresupuesto t = nuevaLinea(TipoLinea::Titulo);
    QCOMPARE(t.descripcion, u"Nuevo título"_s);
    QCOMPARE(nuevaLinea(TipoLinea::Subtitulo).descripcion, u"Nuevo subtítulo"_s);
    QVERIFY(nuevaLinea(TipoLinea::Partida).descripcion.isEmpty());
    QVERIFY(!t.aJson().contains("observacion"_L1));
}

void TstBudget::nuevoPresupuestoTomaConfiguracion()
{
    zarvo::pruebas::DatosTemporales datos;
    zarvo::comun::AlmacenAjustes almacen(datos.archivo(u"a.ini"_s));
    auto cfg = zarvo::config::leerConfig(&almacen);
    cfg.ggPct = 11;
    cfg.utilidadPct = 8;
    cfg.ivaPct = 0;
    zarvo::config::guardarConfig(cfg, &almacen);
    const Presupuesto p = nuevoPresupuesto(zarvo::config::leerConfig(&almacen));
    QCOMPARE(p.ggPct, 11.0);
    QCOMPARE(p.utilidadPct, 8.0);
    // Zero is a legitimate rate and must survive saving and reading without being taken for a
    // missing value.
    QCOMPARE(p.ivaPct, 0.0);
    // Cambiar la configuración después no toca el documento ya creado.
    cfg.ggPct = 30;
    zarvo::config::guardarConfig(cfg, &almacen);
    QCOMPARE(p.ggPct, 11.0);
    // El ejemplo usa porcentajes fijos, no los de la empresa.
    QCOMPARE(presupuestoEjemplo().ggPct, 15.0);
}

void TstBudget::legado()
{
    zarvo::pruebas::DatosTemporales datos;
    zarvo::comun::AlmacenAjustes almacen(datos.archivo(u"a.ini"_s));
    // No stored text and damaged text both give an empty result, so a caller has to check it
    // before use.
    QVERIFY(!leerPresupuestoLegado(&almacen));
    almacen.escribir(u"quelt_presupuesto_v2"_s, u"{no es json"_s);
    QVERIFY(!leerPresupuestoLegado(&almacen));
    // The writer returns UTF-8 bytes while the store takes a QString, hence the conversion. The
    // key must be exactly the one leerPresupuestoLegado() looks up.
    almacen.escribir(u"quelt_presupuesto_v2"_s,
                     QString::fromUtf8(presupuestoATexto(presupuestoEjemplo())));
    const auto doc = leerPresupuestoLegado(&almacen);
    QVERIFY(doc);
    QCOMPARE(costoDirecto(*doc), 94725500.0);
}

void TstBudget::generarIdForma()
{
    static const QRegularExpression forma(u"^[0-9a-z]{8}$"_s);
    QSet<QString> vistos;
    for (int i = 0; i < 2000; ++i) {
        const QString id = zarvo::comun::generarId();
        QVERIFY2(forma.match(id).hasMatch(), qPrintable(id));
        vistos.insert(id);
    }
    // Eight characters out of 36 give about 2.8 × 10^12 ids, so with evenly spread ids the chance
    // of a repeat among 2000 is below one in a million.
    QCOMPARE(vistos.size(), 2000);
}

void TstBudget::campoNumero_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("aceptable");
    QTest::addColumn<double>("numero");
    QTest::newRow("miles y coma decimal") << "1.234,5" << true << 1234.5;
    QTest::newRow("precio con miles") << "18.500" << true << 18500.0;
    QTest::newRow("coma sola") << "12,75" << true << 12.75;
    // An empty field and a lone minus sign are steps on the way to typing a number, so they are
    // accepted and count as 0.
    QTest::newRow("vacio") << "" << true << 0.0;
    QTest::newRow("menos solo") << "-" << true << 0.0;
    QTest::newRow("negativo") << "-3,5" << true << -3.5;
    QTest::newRow("punto inicial") << ",5" << true << 0.5;
    // Reading stops at the second comma, so "1,2,3" is 1.2, although the text as a whole is
    // accepted.
    QTest::newRow("dos comas") << "1,2,3" << true << 1.2;
    // The two checks are independent: the text is refused, yet reading it still returns the number
    // it begins with.
    QTest::newRow("letra") << "12a" << false << 12.0;
    QTest::newRow("menos al medio") << "1-2" << false << 1.0;
    QTest::newRow("espacio") << "1 2" << false << 1.0;
    // Values beyond 10^12 in either direction are clamped to that limit and not rejected.
    QTest::newRow("enorme") << "99999999999999999999" << true << 1e12;
    QTest::newRow("enorme negativo") << "-1234567890123456" << true << -1e12;
}

void TstBudget::campoNumero()
{
    QFETCH(QString, texto);
    QFETCH(bool, aceptable);
    QFETCH(double, numero);
    QCOMPARE(textoNumeroAceptable(texto), aceptable);
    QCOMPARE(leerNumeroCampo(texto), numero);
    QCOMPARE(leerNumeroCampo(u"-5"_s, 0.0), 0.0); // bajo el mínimo da el mínimo
    // Zero is shown as an empty field, which reads back as 0 according to the "vacio" row.
    QCOMPARE(textoCampoNumero(0), QString());
    QCOMPARE(textoCampoNumero(1234.5), u"1234,5"_s);
    QCOMPARE(textoCampoNumero(0.1), u"0,1"_s);
    // Field text has no thousands separators and no exponent, unlike the money texts.
    QCOMPARE(textoCampoNumero(1000000), u"1000000"_s);
}

// La misma lectura sirve a la grilla, a los campos y a los textos de las planillas.
void TstBudget::leerNumeroEsCl_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<double>("numero");
    QTest::newRow("miles") << u"18.500"_s << 18500.0;
    QTest::newRow("con signo peso") << u"$ 145.000"_s << 145000.0;
    QTest::newRow("millones") << u"1.234.567"_s << 1234567.0;
    QTest::newRow("miles y coma") << u"1.234,5"_s << 1234.5;
    QTest::newRow("coma decimal") << u"12,75"_s << 12.75;
    // A dot separates thousands only when the groups after it have exactly three digits; with two
    // digits it is a decimal point.
    QTest::newRow("punto decimal") << u"12.75"_s << 12.75;
    QTest::newRow("cero punto") << u"0.5"_s << 0.5;
    // A leading zero cannot start a thousands group, so "0.500" is one half and not 500.
    QTest::newRow("cero punto tres cifras") << u"0.500"_s << 0.5;
    QTest::newRow("punto de cuatro cifras") << u"1.2345"_s << 1.2345;
    // The last group has two digits, so the dots are not thousands: the first one is taken as
    // decimal and reading stops at the second, giving 1.234.
    QTest::newRow("grupo mal formado: primer punto decimal") << u"1.234.56"_s << 1.234;
    // The dot is already the decimal point because "23" is not a group of three, so the comma ends
    // the number.
    QTest::newRow("puntos antes de coma no de miles") << u"1.23,5"_s << 1.23;
    QTest::newRow("solo coma inicial") << u",5"_s << 0.5;
    QTest::newRow("negativo con miles") << u"-2.500"_s << -2500.0;
    QTest::newRow("negativo tras el peso") << u"$-2.500"_s << -2500.0;
    QTest::newRow("texto después") << u"12 m2"_s << 12.0;
    QTest::newRow("dos comas") << u"1,5,7"_s << 1.5;
    QTest::newRow("guion interior") << u"12-5"_s << 12.0;
    QTest::newRow("sin dígitos") << u"s/p"_s << 0.0;
    QTest::newRow("solo signos") << u"-.,"_s << 0.0;
    QTest::newRow("vacío") << QString() << 0.0;
    // 400 nines exceed what a double can hold. The result is 0 and not infinity, which would
    // otherwise spread through the totals.
    QTest::newRow("desborde") << QString(400, u'9') << 0.0;
}

void TstBudget::leerNumeroEsCl()
{
    QFETCH(QString, texto);
    QFETCH(double, numero);
    // The full qualification is required: inside this class the plain name finds the test slot of
    // the same name, which takes no arguments.
    QCOMPARE(zarvo::budget::leerNumeroEsCl(texto), numero);
}

// Runs the tests without creating an application object, so nothing here may depend on one. The
// moc file included after it is needed because the Q_OBJECT class is defined in a .cpp.
QTEST_APPLESS_MAIN(TstBudget)
#include "tst_budget.moc"
