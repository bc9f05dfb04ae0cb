// Documentos del presupuesto: itemizado y APT en planilla y PDF, la presentación integrada y
// los despachadores con sus nombres de archivo.

#include "core/apu/analisis.h"
#include "core/budget/totales.h"
#include "core/comun/formato.h"
#include "documents/documentos_presupuesto.h"
#include "documents/libro_xlsx.h"
#include "documents/membrete_pdf.h"
#include "documents/reportes.h"
#include "tests/comun/prueba_comun.h"
#include "tests/documents/lectores.h"

#include <QJsonArray>

using namespace Qt::Literals::StringLiterals;
using namespace zarvo;
using namespace zarvo::documents;
using budget::LineaPresupuesto;
using budget::TipoLinea;

namespace {

// The default zero quantity and price let titles and subtitles be built from a type and a
// description alone. The rest of the line comes from budget::nuevaLinea.
LineaPresupuesto linea(TipoLinea tipo, const QString &descripcion, double cantidad = 0,
                       double precio = 0, const QString &unidad = {})
{
    LineaPresupuesto l = budget::nuevaLinea(tipo);
    l.descripcion = descripcion;
    l.cantidad = cantidad;
    l.precioUnitario = precio;
    l.unidad = unidad;
    return l;
}

apu::ItemApu item(double cantidad, double precio)
{
    apu::ItemApu i = apu::crearItemApu();
    i.cantidad = cantidad;
    i.precioUnitario = precio;
    return i;
}

// Capítulo con dos partidas (una con observación), un capítulo vacío y un subcapítulo.
budget::Presupuesto documento()
{
    // The figures are picked so the sums can be followed by hand: 12.5 × 4250 = 53125 and 3 ×
    // 95000 = 285000 give 338125 for the first chapter, and 1234.5678 × 1000 = 1234567.8 goes to
    // the second. The direct cost is 1572692.8. Several tests depend on these numbers and on the
    // position of the lines.
    budget::Presupuesto d;
    d.nombre = u"Casa Lomas"_s;
    d.archivo = u"P-12"_s;
    d.ggPct = 15;
    d.utilidadPct = 12.5;
    d.ivaPct = 19;
    d.lineas = {linea(TipoLinea::Titulo, u"Obra gruesa"_s),
                linea(TipoLinea::Partida, u"Excavación"_s, 12.5, 4250, u"m³"_s),
                linea(TipoLinea::Partida, u"Hormigón"_s, 3, 95000, u"m³"_s),
                linea(TipoLinea::Titulo, u"Terminaciones"_s),
                linea(TipoLinea::Subtitulo, u"Pinturas"_s),
                linea(TipoLinea::Partida, u"Esmalte al agua"_s, 1234.5678, 1000, u"m²"_s)};
    // Index 2 is Hormigón. Its observation adds a row to the itemized sheet, which shifts the
    // index of the rows below it in itemizadoHoja.
    d.lineas[2].observacion = u"según plano P-02"_s;
    return d;
}

// Reduces a row to its bare values so it can be compared with a literal list. A cell holding
// neither text nor a number becomes an invalid QVariant, which is not equal to an empty string, so
// a blank cell and a cell with u"" stay distinct. The number format is lost here, and the tests
// that care about it look at the f of the cell.
QList<QVariant> valores(const QList<Celda> &fila)
{
    QList<QVariant> r;
    for (const Celda &c : fila) {
        if (const QString *t = std::get_if<QString>(&c.v))
            r << *t;
        else if (const double *n = std::get_if<double>(&c.v))
            r << *n;
        else
            r << QVariant();
    }
    return r;
}

} // namespace

// The tests go from the sheet model (rows, roles, formats), checked in memory, to the finished PDF
// and XLSX files, read back with the helpers in lectores.h. Sheet tests address rows by fixed
// index: title, subtitle and header take 0 to 2, and the budget lines start at 3.
class TstDocumentosPresupuesto : public QObject
{
    Q_OBJECT
private slots:
    void itemizadoHoja();
    void itemizadoVacio();
    void itemizadoPdf();
    void integrado_data();
    void integrado();
    void bloqueDeTotalesEnLaPagina_data();
    void bloqueDeTotalesEnLaPagina();
    void apt();
    void aptPdf();
    void despachadores();
    void textosLargosYRaros_data();
    void textosLargosYRaros();

private:
    pruebas::DatosTemporales m_datos;
};

void TstDocumentosPresupuesto::itemizadoHoja()
{
    const HojaReporte h = hojaItemizado(documento());
    // One role for each row, in order: three heading rows, seven for the budget (six lines plus
    // the observation), a blank separator at index 10 and six summary rows. The row indexes used
    // below rely on this layout.
    const QList<RolFila> roles{RolFila::Titulo,  RolFila::Sub,  RolFila::Header,  RolFila::Seccion,
                               RolFila::Dato,    RolFila::Dato, RolFila::Dato,    RolFila::Seccion,
                               RolFila::Seccion, RolFila::Dato, RolFila::Ninguno, RolFila::Dato,
                               RolFila::Dato,    RolFila::Dato, RolFila::Dato,    RolFila::Dato,
                               RolFila::Total};
    QCOMPARE(h.roles, roles);
    QCOMPARE(valores(h.rows[1]), QList<QVariant>{u"Casa Lomas  ·  P-12"_s});
    QCOMPARE(valores(h.rows[3]),
             (QList<QVariant>{u"1"_s, u"Obra gruesa"_s, u""_s, u""_s, u""_s, 338125.0}));
    QCOMPARE(h.rows[3][5].f, FormatoNumero::Monto);
    QCOMPARE(valores(h.rows[4]),
             (QList<QVariant>{u"1.1"_s, u"Excavación"_s, u"m³"_s, 12.5, 4250.0, 53125.0}));
    QVERIFY(!h.rows[4][3].f); // la cantidad toma el formato de su columna
    QCOMPARE(h.rows[4][4].f, FormatoNumero::Monto);
    // La observación va en una fila aparte, en la columna de la partida.
    QCOMPARE(valores(h.rows[6]),
             (QList<QVariant>{u""_s, u"Obs: según plano P-02"_s, u""_s, u""_s, u""_s, u""_s}));
    // This chapter has no items directly under it: its amount comes from the item inside its
    // subchapter. The sheet keeps the decimals, while the PDF of the same budget shows $1.234.568.
    QCOMPARE(valores(h.rows[7]).last(), 1234567.8); // capítulo
    QCOMPARE(valores(h.rows[8]).first(), u"2.1"_s); // subcapítulo
    // The expected amounts come from calcularTotales itself, so this part checks that the summary
    // shows the right figure under the right label, not the arithmetic. itemizadoPdf pins one
    // computed amount, the utility.
    const budget::TotalesPresupuesto t = budget::calcularTotales(documento());
    const QList<std::pair<QString, double>> resumen{
        {u"Costo directo"_s, t.cd},   {u"Gastos generales"_s, t.gg}, {u"Utilidad (12.5%)"_s, t.ut},
        {u"Subtotal neto"_s, t.neto}, {u"IVA (19%)"_s, t.iva},       {u"Total general"_s, t.total}};
    for (int i = 0; i < resumen.size(); ++i) {
        // The summary starts at row 11, right after the blank row, with the label in the fifth
        // column and the amount in the sixth.
        const QList<Celda> &fila = h.rows[11 + i];
        QCOMPARE(valores(fila), (QList<QVariant>{u""_s, u""_s, u""_s, u""_s, resumen[i].first,
                                                 resumen[i].second}));
        QCOMPARE(fila[5].f, FormatoNumero::Monto);
    }
}

void TstDocumentosPresupuesto::itemizadoVacio()
{
    budget::Presupuesto d;
    d.nombre = u"Sin líneas"_s;
    d.archivo.clear();
    const HojaReporte h = hojaItemizado(d);
    QCOMPARE(h.rows.size(), 10); // título, sub, cabecera, blanco y seis filas de resumen
    // An empty archivo leaves the separator in place, so the subtitle ends in the dot and its
    // spaces.
    QCOMPARE(valores(h.rows[1]), QList<QVariant>{u"Sin líneas  ·  "_s});
    QCOMPARE(h.roles[3], RolFila::Ninguno);
    for (int i = 4; i < 10; ++i)
        QCOMPARE(valores(h.rows[i]).last(), 0.0);

    LienzoPdf pdf = pdfItemizado(d, u"05-01-2026"_s);
    const QString texto = pruebas::textoPdf(pdf.bytes());
    QVERIFY(texto.contains(u"P. Unitario"_s));
    // The line break closing the pattern makes sure the amount is exactly $0 and not the start of
    // a longer figure.
    QVERIFY(texto.contains(QRegularExpression(u"Total general\\s+\\$0\\n"_s)));
}

void TstDocumentosPresupuesto::itemizadoPdf()
{
    // generarPdf returns the finished bytes with the page footer already in them, which is why
    // "Página 1 de 1" can be looked for below.
    const auto bytes = generarPdf(documento(), TipoReporte::Itemizado, u"05-01-2026"_s);
    ZARVO_VERIFICAR_OK(bytes);
    const QString texto = pruebas::textoPdf(*bytes);
    QVERIFY(texto.contains(u"Itemizado\n"_s));
    QVERIFY(texto.contains(QRegularExpression(
        u"Casa Lomas\\s+·\\s+Cliente: -\\s+·\\s+Archivo: P-12\\s+·\\s+Fecha: 05-01-2026"_s)));
    // These patterns also pin the number formats: quantities drop needless decimals (3) and round
    // to three (1234.5678 gives 1.234,568), and amounts go to the whole peso. The utility is 12.5
    // % of the direct cost alone: 1572692.8 × 0.125 = 196586.6, shown as $196.587.
    for (
        const auto &rx :
        {u"1\\s+Obra gruesa\\s+\\$338\\.125\\n"_s,
         u"1\\.1\\s+Excavación\\s+m³\\s+12,5\\s+\\$4\\.250\\s+\\$53\\.125\\n"_s,
         u"1\\.2\\s+Hormigón\\s+m³\\s+3\\s+\\$95\\.000\\s+\\$285\\.000\\n\\s+Obs: según plano P-02\\n"_s,
         u"2\\s+Terminaciones\\s+\\$1\\.234\\.568\\n"_s,
         u"2\\.1\\.1\\s+Esmalte al agua\\s+m²\\s+1\\.234,568\\s+\\$1\\.000\\s+\\$1\\.234\\.568\\n"_s,
         u"Utilidad \\(12\\.5%\\)\\s+\\$196\\.587\\n"_s, u"Página 1 de 1"_s})
        QVERIFY2(texto.contains(QRegularExpression(rx)), qPrintable(rx));
    // With the default placement of overheads and utility, the integrated label must not appear.
    QVERIFY(!texto.contains(u"integr"_s));
}

void TstDocumentosPresupuesto::integrado_data()
{
    QTest::addColumn<double>("cantidad");
    QTest::addColumn<double>("precio");
    QTest::addColumn<double>("precioMostrado");
    QTest::addColumn<double>("totalMostrado");
    // cd 1000 y neto 1350: factor 1,35.
    QTest::newRow("factor 1,35") << 10.0 << 100.0 << 135.0 << 1350.0;
    // El monto se calcula con el precio sin redondear y luego se aplica el factor.
    QTest::newRow("redondeo al peso") << 3.0 << 33.33 << 45.0 << 135.0;
    // With no direct cost the ratio of net to cost would be 0 / 0. The factor stays at 1, so the
    // price is shown as entered and the amount is zero.
    QTest::newRow("cd cero: factor 1") << 0.0 << 100.0 << 100.0 << 0.0;
}

void TstDocumentosPresupuesto::integrado()
{
    QFETCH(double, cantidad);
    QFETCH(double, precio);
    QFETCH(double, precioMostrado);
    QFETCH(double, totalMostrado);
    budget::Presupuesto d;
    // This setting spreads overheads and utility over the prices. The two percentages add up on
    // the direct cost, 1 + 0.15 + 0.20 = 1.35, and are not compounded. For 3 × 33.33 = 99.99 the
    // amount is 134.99, shown as 135; rounding the price to 33 first would have given 133.65.
    d.ubicacionVars = budget::UbicacionVars::Analisis;
    d.ggPct = 15;
    d.utilidadPct = 20;
    d.lineas = {linea(TipoLinea::Titulo, u"Obra"_s),
                linea(TipoLinea::Partida, u"Partida"_s, cantidad, precio, u"gl"_s)};
    const HojaReporte h = hojaItemizado(d);
    QCOMPARE(valores(h.rows[3]).last(), totalMostrado);
    QCOMPARE(valores(h.rows[4]).mid(4), (QList<QVariant>{precioMostrado, totalMostrado}));
    const budget::TotalesPresupuesto t = budget::calcularTotales(d);
    // Three heading rows, the chapter, its item, a blank row and the summary, which shrinks to
    // net, IVA and total because the other two charges are already inside the prices.
    QCOMPARE(h.rows.size(), 9); // resumen de tres filas
    QCOMPARE(valores(h.rows[6]).mid(4),
             (QList<QVariant>{u"Subtotal neto (GG y utilidad integrados)"_s, t.neto}));
    QCOMPARE(valores(h.rows[8]).mid(4), (QList<QVariant>{u"Total general"_s, t.total}));

    LienzoPdf pdf = pdfItemizado(d, u"05-01-2026"_s);
    const QString texto = pruebas::textoPdf(pdf.bytes());
    // The PDF uses a shorter label than the sheet, "integr." instead of "integrados", so the two
    // texts are checked separately.
    QVERIFY(texto.contains(u"Subtotal neto (GG y utilidad integr.)"_s));
    QVERIFY(!texto.contains(u"Costo directo"_s));
    QVERIFY(texto.contains(QRegularExpression(u"gl\\s+[\\d,.]+\\s+\\%1\\s+\\%2\\n"_s.arg(
        comun::formatearMonto(precioMostrado), comun::formatearMonto(totalMostrado)))));
}

// El bloque de totales bajo la tabla: con cualquier largo de la tabla queda dentro del ancho
// de la tabla, sobre la línea del pie y entero en una misma página.
void TstDocumentosPresupuesto::bloqueDeTotalesEnLaPagina_data()
{
    QTest::addColumn<bool>("integrado");
    QTest::newRow("con GG y utilidad") << false;
    QTest::newRow("GG y utilidad integrados") << true;
}

void TstDocumentosPresupuesto::bloqueDeTotalesEnLaPagina()
{
    QFETCH(bool, integrado);
    // Built just to ask for the page size in the orientation of this report; nothing is drawn on
    // it.
    const LienzoPdf hoja(orientacionReporte(TipoReporte::Itemizado));
    const double derechaTabla = hoja.anchoPagina() - 40;
    const double lineaPie = hoja.altoPagina() - 32;
    // Las palabras que solo aparecen en las etiquetas del bloque.
    const QStringList etiquetas{u"directo"_s, u"generales"_s, u"Utilidad"_s,
                                u"neto"_s,    u"IVA"_s,       u"general"_s};
    budget::Presupuesto d;
    d.nombre = u"Edificio Mirador"_s;
    d.ggPct = 15;
    d.utilidadPct = 12.5;
    d.ivaPct = 19;
    if (integrado)
        d.ubicacionVars = budget::UbicacionVars::Analisis;
    d.lineas = {linea(TipoLinea::Titulo, u"Obra"_s)};
    // Cada partida suma una fila: el bloque cae en cada altura posible de la primera y la
    // segunda página.
    for (int n = 1; n <= 75; ++n) {
        // The lines pile up from one round to the next, so round n has n items. The high price
        // also makes the amounts very wide: by the last round the direct cost is about 3.5 ×
        // 10^15, which puts the right edge of the block under strain.
        d.lineas.append(
            linea(TipoLinea::Partida, u"Partida %1"_s.arg(n), 1250.5 * n, 987654321.0, u"m³"_s));
        const auto bytes = generarPdf(d, TipoReporte::Itemizado, u"05-01-2026"_s);
        ZARVO_VERIFICAR_OK(bytes);
        const QList<pruebas::PalabraPdf> palabras = pruebas::palabrasPdf(*bytes);
        // Gathers whole rows of the block: for each label word found, the words on the same page
        // whose top is less than 3 points away, amount included. The pointers refer to elements of
        // palabras, which is const and outlives this list within the round.
        QList<const pruebas::PalabraPdf *> bloque;
        for (const auto &e : palabras)
            if (etiquetas.contains(e.texto))
                for (const auto &w : palabras)
                    if (w.pagina == e.pagina && std::abs(w.y0 - e.y0) < 3)
                        bloque.append(&w);
        QStringList leidas;
        for (const auto *w : std::as_const(bloque))
            leidas << w->texto;
        // Six rows of label, qualifier and amount give 18 words. The integrated block has three
        // rows and a longer first label, hence the lower minimum of 12. Without this check an
        // empty block would pass the loop below unnoticed, and it also guarantees that
        // bloque.first() exists.
        QVERIFY2(bloque.size() >= (integrado ? 12 : 18),
                 qPrintable(u"%1 partidas: %2"_s.arg(n).arg(leidas.join(u' '))));
        for (const auto *w : std::as_const(bloque)) {
            const QString donde = u"%1 partidas, «%2» en %3,%4 p. %5"_s.arg(n)
                                      .arg(w->texto)
                                      .arg(w->x1)
                                      .arg(w->y1)
                                      .arg(w->pagina);
            // Half a point of slack for the measured edge of the text. Vertical positions grow
            // downwards, so in the next check a lower edge no greater than lineaPie means the word
            // sits above the footer line.
            QVERIFY2(w->x1 <= derechaTabla + 0.5, qPrintable(donde));
            QVERIFY2(w->y1 <= lineaPie, qPrintable(donde));
            QVERIFY2(w->pagina == bloque.first()->pagina, qPrintable(donde));
        }
    }
}

void TstDocumentosPresupuesto::apt()
{
    // The three items cover the three cases: an analysis with data, no analysis, and an analysis
    // that exists but is empty. The entered price of 1 on the first is there to show that the
    // analysis replaces it.
    budget::Presupuesto d;
    apu::AnalisisPrecioUnitario a = apu::crearApuVacio();
    a.materiales = {item(1.03, 98000)};
    a.equipos = {item(0.15, 6000)};
    a.manoObra = {item(0.45, 42000)};
    a.varios = {item(1, 0.5)};
    d.lineas = {linea(TipoLinea::Titulo, u"Hormigones"_s),
                linea(TipoLinea::Partida, u"G25 con análisis"_s, 2.5, 1, u"m³"_s),
                linea(TipoLinea::Partida, u"Sin análisis"_s, 4, 1000.4, u"gl"_s),
                linea(TipoLinea::Partida, u"Análisis vacío"_s, 3, 500, u"gl"_s)};
    d.lineas[1].apu = a;
    d.lineas[3].apu = apu::crearApuVacio();

    const DesglosePartida g = desglosePartida(d.lineas[1]);
    QCOMPARE(g.manoObra, 27405.0); // con 45 % de leyes sociales
    // 100940 + 900 + 27405 + 0.5 = 129245.5, rounded to the peso. Labour is 0.45 × 42000 = 18900,
    // times 1.45.
    QCOMPARE(g.precioUnitario, 129246.0);

    const HojaReporte h = hojaApt(d);
    QCOMPARE(valores(h.rows[0]), QList<QVariant>{u"Análisis de Precios Totales (APT)"_s});
    QCOMPARE(valores(h.rows[2]).size(), 9);
    QCOMPARE(h.roles[3], RolFila::Seccion);
    QCOMPARE(valores(h.rows[3]), (QList<QVariant>{u"1"_s, u"Hormigones"_s, u""_s, u""_s, u""_s,
                                                  u""_s, u""_s, u""_s, u""_s}));
    // Cada categoría es la cantidad por el valor unitario del análisis, redondeada al peso.
    QCOMPARE(valores(h.rows[4]), (QList<QVariant>{u"1.1"_s, u"G25 con análisis"_s, u"m³"_s, 2.5,
                                                  252350.0, 2250.0, 68513.0, 1.0, 323115.0}));
    // Without an analysis the categories are zero and the total comes from the entered price: 4 ×
    // 1000.4 = 4001.6, shown as 4002.
    QCOMPARE(valores(h.rows[5]).mid(4), (QList<QVariant>{0.0, 0.0, 0.0, 0.0, 4002.0}));
    // An empty analysis still takes precedence over the entered price of 500, so the total is
    // zero.
    QCOMPARE(valores(h.rows[6]).mid(4), (QList<QVariant>{0.0, 0.0, 0.0, 0.0, 0.0}));
    // TOTALES redondea las sumas sin redondear, justo después de la última línea.
    QCOMPARE(h.roles.last(), RolFila::Total);
    QCOMPARE(h.rows.size(), 8);
    // The last figure is 323115 + 4001.6 = 327116.6, rounded once at the end.
    QCOMPARE(valores(h.rows[7]), (QList<QVariant>{u""_s, u"TOTALES"_s, u""_s, u""_s, 252350.0,
                                                  2250.0, 68513.0, 1.0, 327117.0}));
    for (int c = 4; c < 9; ++c)
        QCOMPARE(h.rows[7][c].f, FormatoNumero::Monto);
}

void TstDocumentosPresupuesto::aptPdf()
{
    budget::Presupuesto d = documento();
    apu::AnalisisPrecioUnitario a = apu::crearApuVacio();
    // The analysis gives 2000 per unit, so 12.5 units cost 25000 instead of the 53125 of the
    // entered price. The overall total becomes 25000 + 285000 + 1234567.8, shown as $1.544.568.
    a.materiales = {item(2, 1000)};
    d.lineas[1].apu = a;
    LienzoPdf pdf = pdfApt(d, u"05-01-2026"_s);
    QCOMPARE(pdf.anchoPagina(), kAltoA4); // horizontal
    // The footer is added here by hand because pdfApt returns the canvas still open for drawing;
    // bytes() comes after it.
    piePaginas(pdf, u"05-01-2026"_s);
    const QString texto = pruebas::textoPdf(pdf.bytes());
    QVERIFY(texto.contains(u"Análisis de Precios Totales (APT)"_s));
    for (
        const auto &rx :
        {u"Código\\s+Partida\\s+Unid\\s+Cant\\.\\s+Materiales\\s+Equipos\\s+Mano de obra\\s+Varios\\s+Total"_s,
         u"1\\.1\\s+Excavación\\s+m³\\s+12,5\\s+\\$25\\.000\\s+\\$0\\s+\\$0\\s+\\$0\\s+\\$25\\.000\\n"_s,
         u"1\\.2\\s+Hormigón\\s+m³\\s+3\\s+\\$0\\s+\\$0\\s+\\$0\\s+\\$0\\s+\\$285\\.000\\n"_s,
         u"TOTALES\\s+\\$25\\.000\\s+\\$0\\s+\\$0\\s+\\$0\\s+\\$1\\.544\\.568\\n"_s})
        QVERIFY2(texto.contains(QRegularExpression(rx)), qPrintable(rx));
    // Hormigón does carry an observation, but the APT leaves it out, unlike the itemized report.
    QVERIFY(!texto.contains(u"Obs:"_s));
}

void TstDocumentosPresupuesto::despachadores()
{
    budget::Presupuesto d = documento();
    // The name has outer spaces, which the file name drops, and a colon and a slash, which each
    // turn into an underscore. The date goes into the name as received.
    d.nombre = u" Casa: Lomas/Norte "_s;
    const auto pdf
        = construirReporte(d, TipoReporte::Itemizado, FormatoReporte::Pdf, u"2026-01-05"_s);
    ZARVO_VERIFICAR_OK(pdf);
    QCOMPARE(pdf->nombre, u"Casa_ Lomas_Norte - Itemizado - 2026-01-05.pdf"_s);
    QCOMPARE(pdf->mime, u"application/pdf"_s);
    QVERIFY(pdf->bytes.startsWith("%PDF"));
    QVERIFY(pruebas::textoPdf(pdf->bytes).contains(u"Generado 2026-01-05"_s));

    // With an empty name the file is called "Presupuesto".
    d.nombre.clear();
    const auto xlsx = construirReporte(d, TipoReporte::Apt, FormatoReporte::Excel, u"05-01-2026"_s);
    ZARVO_VERIFICAR_OK(xlsx);
    QCOMPARE(xlsx->nombre, u"Presupuesto - APT - 05-01-2026.xlsx"_s);
    QCOMPARE(xlsx->mime, u"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"_s);
    const QJsonObject libro = pruebas::leerXlsx(xlsx->bytes);
    QCOMPARE(libro.value("hojas"_L1).toArray(), QJsonArray{u"APT"_s});
    QCOMPARE(libro.value("combinadas"_L1).toArray(), (QJsonArray{u"A1:I1"_s, u"A2:I2"_s}));
    const QJsonObject totales = libro.value("celdas"_L1).toObject().value(u"I10"_s).toObject();
    QCOMPARE(totales.value("nf"_L1).toString(), u"\"$\"#,##0"_s);
    QCOMPARE(totales.value("top"_L1).toArray(), (QJsonArray{u"thin"_s, u"FF999999"_s}));

    // An unknown report name falls back to the itemized one.
    QCOMPARE(tipoReporteOItemizado(u"otro"_s), TipoReporte::Itemizado);
}

void TstDocumentosPresupuesto::textosLargosYRaros_data()
{
    QTest::addColumn<QString>("descripcion");
    QTest::addColumn<QString>("escrita"); // como la lee otro programa
    QTest::addColumn<int>("cortados");
    const QString a32767(32'767, u'a');
    QTest::newRow("justo en el límite") << a32767 << a32767 << 0;
    QTest::newRow("un carácter de más") << a32767 + u'b' << QString(32'766, u'a') + u'…' << 1;
    QString caritas;
    for (int i = 0; i < 40'000; ++i)
        caritas += u"😀"_s;
    // The limit counts whole characters, not UTF-16 units: each of these takes two units, so the
    // 32766 that remain before the ellipsis are twice as many units, and no pair is split.
    QTest::newRow("pares sustitutos") << caritas << caritas.left(2 * 32'766) + u'…' << 1;
    QTest::newRow("NUL en medio") << u"con"_s + QChar(0) + u"nul tras nul"_s << u"connul tras nul"_s
                                  << 0;
    // Tab and line break survive, while the other control characters are dropped. Dropping them
    // does not count as a cut, so no notice is expected.
    QTest::newRow("controles") << u"a\tb\nc"_s + QChar(0x01) + u'd' + QChar(0x1F) + u'e'
                               << u"a\tb\ncde"_s << 0;
}

// Textos que la celda de una planilla no admite tal cual: el libro los guarda recortados o
// limpios, nunca como una celda vacía o cortada en silencio, y el resultado lo dice.
void TstDocumentosPresupuesto::textosLargosYRaros()
{
    QFETCH(QString, descripcion);
    QFETCH(QString, escrita);
    QFETCH(int, cortados);
    budget::Presupuesto d = documento();
    d.lineas[1].descripcion = descripcion;
    const auto xlsx
        = construirReporte(d, TipoReporte::Itemizado, FormatoReporte::Excel, u"2026-01-05"_s);
    ZARVO_VERIFICAR_OK(xlsx);
    QCOMPARE(xlsx->avisos, cortados ? QStringList{avisoTextosCortados(cortados)} : QStringList());
    const QJsonObject celdas = pruebas::leerXlsx(xlsx->bytes).value("celdas"_L1).toObject();
    QString leida;
    // The cell is found by its first two units, enough to hold one whole surrogate pair. If none
    // matches, leida stays empty and the size check fails.
    for (const auto &c : celdas)
        if (const QString v = c.toObject().value("v"_L1).toString(); v.startsWith(escrita.left(2)))
            leida = v;
    // Sizes go first so that a mismatch is reported as two numbers instead of two texts of tens of
    // thousands of characters.
    QCOMPARE(leida.size(), escrita.size());
    QCOMPARE(leida, escrita);
}

QTEST_MAIN(TstDocumentosPresupuesto)
#include "tst_documentos_presupuesto.moc"
