// Documentos de análisis y de recursos leídos con lectores independientes: pdftotext para
// los PDF y openpyxl para la planilla.

#include "core/comun/formato.h"
#include "core/comun/ids.h"
#include "documents/documentos_apu.h"
#include "documents/libro_xlsx.h"
#include "documents/reportes.h"
#include "documents/tipo_reporte.h"
#include "tests/comun/analisis_prueba.h"
#include "tests/documents/lectores.h"

#include <QJsonArray>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace zarvo;
using namespace zarvo::documents;
using zarvo::pruebas::itemApu;

namespace {

// The unit is the same for all the lines, which is why the reports are expected to show m2 even
// for the one without rows. The analysis is taken by value and moved into the line; nullopt leaves
// the line without one.
budget::LineaPresupuesto linea(const QString &desc, double cantidad,
                               std::optional<apu::AnalisisPrecioUnitario> a)
{
    budget::LineaPresupuesto l;
    l.id = comun::generarId();
    l.descripcion = desc;
    l.unidad = u"m2"_s;
    l.cantidad = cantidad;
    l.apu = std::move(a);
    return l;
}

// Una partida con análisis, una con análisis vacío y una sin análisis.
budget::Presupuesto obra()
{
    budget::Presupuesto doc;
    // The slash is deliberate test data: it must survive in the titles but become an underscore in
    // file names.
    doc.nombre = u"Obra 1/2"_s;
    doc.archivo = u"OB-12"_s;
    apu::AnalisisPrecioUnitario a = apu::crearApuVacio();
    // Per unit this gives 0.333 × 1000 = 333 of materials and, with the next line, 0.5 × 40000 =
    // 20000 of labour. The expected figures in the tests derive from these two rows.
    a.materiales = {itemApu(u"Yeso cartón"_s, u"m2"_s, 0.333, 1000)};
    a.manoObra = {itemApu(u"Jornal"_s, u"HD"_s, 0.5, 40000)};
    doc.lineas = {linea(u"Tabique"_s, 10, a), linea(u"Sin filas"_s, 1, apu::crearApuVacio()),
                  linea(u"Sin análisis"_s, 1, std::nullopt)};
    return doc;
}

// Turns a cell into text whether it holds a number or a string; a missing cell gives an empty
// string. QString::number keeps six significant digits by default, so 29333 is exact but 1234567
// would become 1.23457e+06.
QString celda(const QJsonObject &celdas, const QString &ref)
{
    const QJsonValue v = celdas.value(ref).toObject().value("v"_L1);
    return v.isDouble() ? QString::number(v.toDouble()) : v.toString();
}

} // namespace

// The tests generate each document in memory and read it back as text or cells, mostly from the
// small project built by obra(). They cover three states of a line: analysis with rows, analysis
// without rows and no analysis, the last two of which must not be confused.
class TstDocumentosApu : public QObject
{
    Q_OBJECT
private slots:
    void planillaApu();
    void pdfApuCompleto();
    void apuSinAnalisis();
    void insumosSinAnalisis();
    void insumosYManoObra();
};

void TstDocumentosApu::planillaApu()
{
    const auto xlsx = construirReporte(obra(), TipoReporte::Apu, FormatoReporte::Excel, u"f"_s);
    QVERIFY(xlsx);
    QCOMPARE(xlsx->nombre, u"Obra 1_2 - APU - f.xlsx"_s);
    const QJsonObject libro = pruebas::leerXlsx(xlsx->bytes);
    // One sheet holds the sections of all the lines, one below the other.
    QCOMPARE(libro.value("hojas"_L1).toArray(), QJsonArray{u"APU"_s});
    const QJsonObject c = libro.value("celdas"_L1).toObject();
    QCOMPARE(celda(c, u"A1"_s), u"Análisis de Precios Unitarios (APU)"_s);
    QCOMPARE(celda(c, u"A2"_s), u"Obra 1/2  ·  OB-12"_s);
    // Sección de la primera partida: precio 333 + 20000 + 45 % de 20000.
    QCOMPARE(celda(c, u"A4"_s), u"1  Tabique"_s);
    QCOMPARE(celda(c, u"B4"_s), u"Unidad: m2"_s);
    QCOMPARE(celda(c, u"F4"_s), u"29333"_s);
    QCOMPARE(celda(c, u"B5"_s), u"Ítem"_s);
    QCOMPARE(celda(c, u"B6"_s), u"Materiales"_s);
    QCOMPARE(celda(c, u"D7"_s), u"0.333"_s);
    QCOMPARE(celda(c, u"F7"_s), u"333"_s);
    QCOMPARE(celda(c, u"B8"_s), u"Mano de obra"_s);
    QCOMPARE(celda(c, u"B10"_s), u"Leyes sociales"_s);
    // The percentage is stored as text: a numeric cell would come back from celda() as 0.45.
    QCOMPARE(celda(c, u"E10"_s), u"45%"_s);
    QCOMPARE(celda(c, u"F10"_s), u"9000"_s);
    // La partida de análisis vacío aparece con $0, sin filas y leyes en 0; la otra no.
    QCOMPARE(celda(c, u"A12"_s), u"2  Sin filas"_s);
    QCOMPARE(celda(c, u"F12"_s), u"0"_s);
    // Row 14 comes right after the column headings of row 13: groups without items don't print
    // their title, unlike rows 6 and 8 of the first section.
    QCOMPARE(celda(c, u"B14"_s), u"Leyes sociales"_s);
    QCOMPARE(celda(c, u"F14"_s), u"0"_s);
    // Goes through all the cells because the omitted line has no fixed position where its absence
    // could be checked.
    for (auto it = c.begin(); it != c.end(); ++it)
        QVERIFY(!it.value().toObject().value("v"_L1).toString().contains(u"Sin análisis"_s));
}

void TstDocumentosApu::pdfApuCompleto()
{
    const auto pdf
        = construirReporte(obra(), TipoReporte::Apu, FormatoReporte::Pdf, u"01-02-2026"_s);
    QVERIFY(pdf);
    // pdftotext junta los espacios dobles del encabezado de cada partida.
    const QString t = pruebas::textoPdf(pdf->bytes);
    QVERIFY2(t.contains(u"1 Tabique (m2) — P. Unitario $29.333"_s), qPrintable(t));
    QVERIFY(t.contains(u"2 Sin filas (m2) — P. Unitario $0"_s));
    QVERIFY(!t.contains(u"Sin análisis"_s));
    QVERIFY(t.contains(u"Leyes sociales 45%"_s));
    const QString simple = pruebas::textoPdf(pdf->bytes, 0, false);
    QVERIFY(simple.contains(u"0,333"_s));
    // Requires a line break or a space after the amount, so that a longer figure starting with the
    // same digits doesn't pass as this one.
    QVERIFY(simple.contains(u"$333\n"_s) || simple.contains(u"$333 "_s));
    QVERIFY(simple.contains(u"$9.000"_s));
}

void TstDocumentosApu::apuSinAnalisis()
{
    budget::Presupuesto doc;
    doc.lineas = {linea(u"Suelta"_s, 1, std::nullopt)};
    const HojaReporte h = hojaApu(doc);
    // With no analysis at all the sheet still ends in a notice, held in the first cell of an
    // ordinary data row.
    QCOMPARE(h.rows.last().first(), Celda(u"(Las partidas aún no tienen APU detallado.)"_s));
    QCOMPARE(h.roles.last(), RolFila::Dato);

    LienzoPdf pdf = documents::pdfApu(doc, u"x"_s);
    const auto palabras = pruebas::palabrasPdf(pdf.bytes());
    const auto *p = pruebas::buscarPalabra(palabras, u"Las"_s);
    QVERIFY(p);
    // x0 is the left edge of the first word of the notice, so this fixes the margin at 40. The
    // vertical check allows 4 units on either side because the edge of a word's box is not exactly
    // its baseline.
    QCOMPARE(p->x0, 40.0);
    QVERIFY2(p->y1 > 86 && p->y1 < 94, qPrintable(QString::number(p->y1))); // base en 90
}

void TstDocumentosApu::insumosSinAnalisis()
{
    budget::Presupuesto doc;
    doc.nombre = u"Obra 1/2"_s;
    const ArchivoGenerado a = pdfInsumos(doc, u"05-01-2026"_s);
    QVERIFY(a.nombre.startsWith(u"Insumos - Obra 1_2 "_s));
    QCOMPARE(a.nombre, u"Insumos - Obra 1_2 - 05-01-2026.pdf"_s);
    const QString t = pruebas::textoPdf(a.bytes);
    // The four categories are printed even when empty, each with its own notice.
    QCOMPARE(t.count(u"(sin recursos en esta categoría)"_s), 4);
    QVERIFY(t.contains(u"Resumen por categoría"_s));
    QVERIFY(t.contains(u"Leyes sociales (0.0%)"_s));
    QVERIFY(t.contains(u"Costo directo total"_s));
    QVERIFY(!t.contains(u"$1"_s));
}

void TstDocumentosApu::insumosYManoObra()
{
    const budget::Presupuesto doc = obra();
    const QString t = pruebas::textoPdf(pdfInsumos(doc, u"f"_s).bytes);
    QVERIFY(t.contains(u"Mano de obra (base, sin leyes sociales)"_s));
    QVERIFY(t.contains(u"Yeso cartón"_s));
    QVERIFY(t.contains(u"3,33"_s));                   // 10 × 0,333 con dos decimales
    QVERIFY(t.contains(u"Leyes sociales (45.0%)"_s)); // punto decimal, un decimal
    // 9.000 of leyes sociales per unit × 10 units of the line.
    QVERIFY(t.contains(u"$90.000"_s));
    QVERIFY(t.contains(u"$293.330"_s)); // 3.330 + 200.000 + 90.000

    const ArchivoGenerado mo = pdfManoObra(doc, u"f"_s);
    QCOMPARE(mo.nombre, u"Mano de obra - Obra 1_2 - f.pdf"_s);
    const QString m = pruebas::textoPdf(mo.bytes, 0, false);
    QVERIFY(m.contains(u"Mano de obra por recurso"_s));
    QVERIFY(m.contains(u"Total mano de obra"_s));
    // 10 × 20.000 of base labour plus the 90.000 of leyes sociales. The 3.330 of materials stay
    // out, as the last check confirms by looking for the material's name.
    QVERIFY(m.contains(u"$290.000"_s));
    QVERIFY(m.contains(u"promedio ponderado"_s));
    QVERIFY(!m.contains(u"Yeso"_s));
}

// Unlike QTEST_APPLESS_MAIN, this macro creates a Qt application object before running the tests.
QTEST_MAIN(TstDocumentosApu)
#include "tst_documentos_apu.moc"
