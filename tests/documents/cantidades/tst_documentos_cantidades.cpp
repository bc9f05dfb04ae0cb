// Memoria de cubicación y especificaciones técnicas leídas con lectores independientes:
// pdftotext para los PDF y openpyxl para las planillas.

#include "core/comun/ids.h"
#include "core/config/config_empresa.h"
#include "documents/reportes.h"
#include "documents/tipo_reporte.h"
#include "tests/comun/obra_cubicada.h"
#include "tests/documents/lectores.h"

#include <QJsonArray>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace zarvo;
using namespace zarvo::documents;

namespace {

// Valores de una fila de la planilla (A, B, …) como textos; los números en su forma corta.
QStringList fila(const QJsonObject &libro, int n)
{
    const QJsonObject celdas = libro.value("celdas"_L1).toObject();
    QStringList r;
    for (char col = 'A'; col <= 'H'; ++col) {
        const QJsonValue v = celdas.value(QString(QChar::fromLatin1(col)) + QString::number(n))
                                 .toObject()
                                 .value("v"_L1);
        r.append(v.isDouble() ? QString::number(v.toDouble(), 'g', 12) : v.toString());
    }
    while (!r.isEmpty() && r.last().isEmpty())
        r.removeLast();
    return r;
}

QJsonObject planilla(const budget::Presupuesto &doc, TipoReporte tipo)
{
    const auto xlsx = construirReporte(doc, tipo, FormatoReporte::Excel, u"16-12-2026"_s);
    if (!xlsx)
        qFatal("%s", qPrintable(xlsx.error()));
    return pruebas::leerXlsx(xlsx->bytes);
}

QByteArray pdf(const budget::Presupuesto &doc, TipoReporte tipo)
{
    const auto r = construirReporte(doc, tipo, FormatoReporte::Pdf, u"16-12-2026"_s);
    if (!r)
        qFatal("%s", qPrintable(r.error()));
    return r->bytes;
}

// Texto sin los espacios de maquetación de pdftotext -layout.
QString plano(const QString &t)
{
    return t.simplified();
}

budget::Presupuesto conEett(QList<std::pair<QString, quantities::EspecificacionTecnica>> lista)
{
    budget::Presupuesto doc = budget::nuevoPresupuesto(config::leerConfig());
    doc.nombre = u"Obra"_s;
    doc.archivo = u"OB"_s;
    doc.lineas.clear();
    for (const auto &[desc, e] : lista) {
        auto l = pruebas::lineaObra(budget::TipoLinea::Partida, comun::generarId(), desc, u"m2"_s);
        l.eett = e.aJson();
        doc.lineas.append(l);
    }
    return doc;
}

} // namespace

class TstDocumentosCantidades : public QObject
{
    Q_OBJECT
private slots:
    void planillaCubicacion();
    void pdfCubicacion();
    void proyectoVacio_data();
    void proyectoVacio();
    void planillaEett();
    void pdfEettCamposYSaltos();
    void pdfEettCampoMasLargoQueUnaPagina();
};

void TstDocumentosCantidades::planillaCubicacion()
{
    const QJsonObject libro = planilla(pruebas::obraCubicada(), TipoReporte::Cubicacion);
    QCOMPARE(libro.value("hojas"_L1).toArray(), QJsonArray{u"Cubicación"_s});
    QCOMPARE(fila(libro, 1), QStringList{u"Cubicaciones"_s});
    QCOMPARE(fila(libro, 2), QStringList{u"Casa Los Aromos  ·  LA-24"_s});
    // Hormigón vinculado: flecha, código y descripción de la partida.
    QCOMPARE(fila(libro, 4),
             QStringList{u"Fundaciones eje A (Hormigón)  →  1.1 Hormigón G25 en fundaciones"_s});
    QCOMPARE(fila(libro, 5), (QStringList{u"Elemento"_s, u"Largo"_s, u"Ancho"_s, u"Alto"_s, u"N°"_s,
                                          u"Parcial (m³)"_s}));
    QCOMPARE(fila(libro, 6),
             (QStringList{u"Zapata corrida"_s, u"10"_s, u"0.5"_s, u"0.6"_s, u"2"_s, u"6"_s}));
    QCOMPARE(fila(libro, 7), (QStringList{QString(), QString(), QString(), QString(), QString(),
                                          u"Total 6.18 m³ (pérdida 3%)"_s}));
    QCOMPARE(fila(libro, 8), QStringList{u"Derivados:"_s});
    QCOMPARE(fila(libro, 9), (QStringList{QString(), u"Cemento"_s, u"saco"_s, u"46.35"_s}));
    // Moldaje 24 m² y enfierradura 494,4 kg (80 kg/m³) cierran la lista.
    QCOMPARE(fila(libro, 13), (QStringList{QString(), u"Moldaje"_s, u"m²"_s, u"24"_s}));
    QCOMPARE(fila(libro, 14), (QStringList{QString(), u"Enfierradura"_s, u"kg"_s, u"494.4"_s}));

    // Muro en centímetros: los valores escritos, el parcial en m² (el antepecho, cuyo vano
    // supera su área, cuenta 0) y la nota de unidad.
    const QJsonObject c = libro.value("celdas"_L1).toObject();
    int filaMuro = 0;
    for (int n = 1; n < 60 && !filaMuro; ++n)
        if (fila(libro, n).value(0).startsWith(u"Muros fachada"_s))
            filaMuro = n;
    QVERIFY(filaMuro > 0);
    QCOMPARE(fila(libro, filaMuro),
             QStringList{u"Muros fachada (Albañilería)  →  1.3 Muro de albañilería  ·  "
                         "dimensiones en cm"_s});
    QCOMPARE(fila(libro, filaMuro + 2),
             (QStringList{u"Fachada norte"_s, u"1000"_s, u"250"_s, u"1"_s, u"20000"_s, u"23"_s}));
    QCOMPARE(fila(libro, filaMuro + 3).last(), u"0"_s);
    QCOMPARE(fila(libro, filaMuro + 4).last(), u"Total 23.69 m² (pérdida 3%)"_s);
    // El parcial es un número con formato, no texto.
    QCOMPARE(c.value(u"F%1"_s.arg(filaMuro + 2)).toObject().value("t"_L1).toString(), u"n"_s);

    // Genérica vinculada a una partida borrada: sin flecha; sin derivados, sin fila "Derivados:".
    int filaGen = 0;
    for (int n = filaMuro; n < 80 && !filaGen; ++n)
        if (fila(libro, n).value(0).startsWith(u"Puntos de red"_s))
            filaGen = n;
    QCOMPARE(fila(libro, filaGen), QStringList{u"Puntos de red (Genérica)"_s});
    QCOMPARE(fila(libro, filaGen + 3).last(), u"Total 4.12 un (pérdida 3%)"_s);
    QVERIFY(fila(libro, filaGen + 4).isEmpty());
}

void TstDocumentosCantidades::pdfCubicacion()
{
    budget::Presupuesto doc = pruebas::obraCubicada();
    // Un derivado en 0 (hormigón sin acero) no sale en el documento.
    auto lista = quantities::cubicacionesDe(doc);
    lista[0].params.insert(u"kgAceroM3"_s, 0);
    quantities::fijarCubicaciones(doc, lista);
    const QString t = plano(pruebas::textoPdf(pdf(doc, TipoReporte::Cubicacion)));
    QVERIFY2(t.contains(u"Memoria de Cubicación"_s), qPrintable(t));
    QVERIFY(t.contains(u"Fundaciones eje A · Hormigón -> 1.1 Hormigón G25 en fundaciones"_s));
    QVERIFY(t.contains(u"Zapata corrida 10 0,5 0,6 2 6"_s));
    QVERIFY(t.contains(u"Total: 6,18 m³ · pérdida 3%"_s));
    QVERIFY(t.contains(u"Derivados: Cemento 46,35 saco · Arena 3,09 m³ · Grava 5,562 m³ · Agua "
                       "1.143,3 L · Moldaje 24 m²"_s));
    QVERIFY(!t.contains(u"Enfierradura 0"_s));
    QVERIFY(t.contains(
        u"Muros fachada · Albañilería -> 1.3 Muro de albañilería · dimensiones en cm"_s));
    QVERIFY(t.contains(u"Fachada norte 1.000 250 1 20.000 23"_s));
    QVERIFY(t.contains(u"Antepecho 100 50 1 90.000 0"_s));
    QVERIFY(t.contains(u"Barras longitudinales 12 10 16 189,36"_s));
    QVERIFY(t.contains(u"Total: 198,828 kg · pérdida 5%"_s));
}

void TstDocumentosCantidades::proyectoVacio_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("planilla");
    QTest::addColumn<QString>("frasePdf");
    QTest::newRow("cubicación") << int(TipoReporte::Cubicacion)
                                << u"El proyecto no tiene cubicaciones."_s
                                << u"El proyecto no tiene cubicaciones."_s;
    QTest::newRow("eett") << int(TipoReporte::Eett)
                          << u"(Las partidas aún no tienen especificaciones técnicas.)"_s
                          << u"Las partidas aún no tienen especificaciones técnicas."_s;
}

void TstDocumentosCantidades::proyectoVacio()
{
    QFETCH(int, tipo);
    QFETCH(QString, planilla);
    QFETCH(QString, frasePdf);
    // Una partida con su registro EETT en blanco cuenta como sin especificación.
    budget::Presupuesto doc = conEett({{u"Excavación"_s, quantities::crearEettVacia()}});
    const QJsonObject libro = ::planilla(doc, TipoReporte(tipo));
    QCOMPARE(fila(libro, 4), QStringList{planilla});
    QVERIFY(fila(libro, 5).isEmpty());
    const QByteArray bytes = pdf(doc, TipoReporte(tipo));
    QCOMPARE(pruebas::paginasPdf(bytes), 1);
    const QString t = plano(pruebas::textoPdf(bytes));
    QVERIFY2(t.contains(frasePdf), qPrintable(t));
    QVERIFY(!t.contains(u"Excavación"_s));
    // La frase va bajo el membrete (que termina en y = 116), no encima.
    const auto palabras = pruebas::palabrasPdf(bytes);
    const auto *primera = pruebas::buscarPalabra(palabras, frasePdf.section(u' ', 0, 0));
    QVERIFY(primera);
    QVERIFY2(primera->y0 > 116, qPrintable(QString::number(primera->y0)));
}

void TstDocumentosCantidades::planillaEett()
{
    quantities::EspecificacionTecnica calidad;
    calidad.calidad = u"Ensayo de compresión a 28 días."_s;
    quantities::EspecificacionTecnica completa;
    completa.descripcion = u"Incluye excavación y relleno."_s;
    completa.materiales = u"Hormigón G25"_s;
    completa.ejecucion = u"Vibrado mecánico."_s;
    completa.calidad = u"Probetas."_s;
    budget::Presupuesto doc = conEett({{u"Radier"_s, calidad},
                                       {u"Sin especificar"_s, quantities::crearEettVacia()},
                                       {u"Fundaciones"_s, completa}});
    const QJsonObject libro = planilla(doc, TipoReporte::Eett);
    QCOMPARE(libro.value("hojas"_L1).toArray(), QJsonArray{u"EETT"_s});
    QCOMPARE(fila(libro, 1), QStringList{u"Especificaciones técnicas (EETT)"_s});
    QCOMPARE(fila(libro, 4), QStringList{u"1  Radier"_s});
    QCOMPARE(fila(libro, 5), (QStringList{u"Descripción y alcance"_s, u"—"_s}));
    QCOMPARE(fila(libro, 6), (QStringList{u"Materiales"_s, u"—"_s}));
    QCOMPARE(fila(libro, 7), (QStringList{u"Criterios de ejecución"_s, u"—"_s}));
    QCOMPARE(fila(libro, 8),
             (QStringList{u"Controles de calidad"_s, u"Ensayo de compresión a 28 días."_s}));
    QVERIFY(fila(libro, 9).isEmpty());
    // La partida en blanco no sale; la siguiente conserva su código.
    QCOMPARE(fila(libro, 10), QStringList{u"3  Fundaciones"_s});
    QCOMPARE(fila(libro, 12), (QStringList{u"Materiales"_s, u"Hormigón G25"_s}));
}

void TstDocumentosCantidades::pdfEettCamposYSaltos()
{
    quantities::EspecificacionTecnica e;
    e.calidad = u"Primera línea\nSegunda línea "_s + QString(u"palabra "_s).repeated(40);
    const QByteArray bytes = pdf(conEett({{u"Radier"_s, e}}), TipoReporte::Eett);
    const QString t = pruebas::textoPdf(bytes, 0, false);
    QVERIFY2(t.contains(u"Especificaciones Técnicas (EETT)"_s), qPrintable(t));
    QVERIFY(t.contains(u"1  Radier"_s) || t.contains(u"1 Radier"_s));
    QVERIFY(t.contains(u"Controles de calidad"_s));
    QVERIFY(!t.contains(u"Materiales"_s));
    QVERIFY(!t.contains(u"Descripción y alcance"_s));
    // El salto de línea escrito se conserva y la línea larga se parte al ancho de la página.
    const auto palabras = pruebas::palabrasPdf(bytes);
    const auto *primera = pruebas::buscarPalabra(palabras, u"Primera"_s);
    const auto *segunda = pruebas::buscarPalabra(palabras, u"Segunda"_s);
    QVERIFY(primera && segunda);
    QVERIFY(segunda->y0 > primera->y0 + 5);
    double maxX = 0, maxY = 0;
    for (const auto &p : palabras)
        if (p.texto == u"palabra"_s) {
            maxX = std::max(maxX, p.x1);
            maxY = std::max(maxY, p.y0);
        }
    // Las líneas empiezan en x = 48 y se parten al ancho de la página menos 80.
    QVERIFY2(maxX <= 48 + 595.28 - 80 + 1, qPrintable(QString::number(maxX)));
    QVERIFY(maxX > 48 + 595.28 - 80 - 60);
    QVERIFY(maxY > segunda->y0 + 5);
}

void TstDocumentosCantidades::pdfEettCampoMasLargoQueUnaPagina()
{
    // Muchas partidas antes llenan la primera página; el bloque siguiente, que no cabe,
    // pasa a la siguiente, y un campo de más de una página sigue en la otra sin pasar del pie.
    QList<std::pair<QString, quantities::EspecificacionTecnica>> lista;
    for (int i = 0; i < 12; ++i) {
        quantities::EspecificacionTecnica e;
        e.descripcion = u"Alcance de la partida %1."_s.arg(i + 1);
        lista.append({u"Partida %1"_s.arg(i + 1), e});
    }
    quantities::EspecificacionTecnica larga;
    QStringList lineas;
    for (int i = 1; i <= 90; ++i)
        lineas.append(u"Paso%1 del procedimiento."_s.arg(i));
    larga.ejecucion = lineas.join(u'\n');
    lista.append({u"Partida larga"_s, larga});
    const QByteArray bytes = pdf(conEett(lista), TipoReporte::Eett);
    QVERIFY(pruebas::paginasPdf(bytes) >= 3);
    const auto palabras = pruebas::palabrasPdf(bytes);
    QSet<QString> vistos;
    for (const auto &p : palabras) {
        if (p.texto.startsWith(u"Paso"_s)) {
            vistos.insert(p.texto);
            // Nada del texto entra en los 50 puntos del pie.
            QVERIFY2(p.y1 <= 841.89 - 50 + 2, qPrintable(p.texto + u" "_s + QString::number(p.y1)));
        }
    }
    QCOMPARE(vistos.size(), 90);
    const auto *primero = pruebas::buscarPalabra(palabras, u"Paso1"_s, 2);
    const auto *ultimo = pruebas::buscarPalabra(palabras, u"Paso90"_s, 3);
    QVERIFY2(primero || pruebas::buscarPalabra(palabras, u"Paso1"_s, 1), "Paso1 no encontrado");
    QVERIFY(ultimo);
}

QTEST_MAIN(TstDocumentosCantidades)
#include "tst_documentos_cantidades.moc"
