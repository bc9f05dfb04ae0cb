// Herramientas comunes de los documentos: saneo de texto PDF, nombres de archivo, números,
// armado y escritura de hojas XLSX (leídas con openpyxl), membrete, logo, pie y tablas PDF
// (leídos con poppler).

#include "core/comun/formato.h"
#include "core/config/config_empresa.h"
#include "documents/archivo_generado.h"
#include "documents/hoja_reporte.h"
#include "documents/libro_xlsx.h"
#include "documents/membrete_pdf.h"
#include "documents/tabla_pdf.h"
#include "documents/texto_pdf.h"
#include "tests/comun/prueba_comun.h"
#include "tests/documents/lectores.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>

using namespace Qt::Literals::StringLiterals;
using namespace zarvo;
using namespace zarvo::documents;

namespace {

// Encodes the image in memory, with the buffer writing straight into the byte array, so no file is
// needed. The pixel size sets the proportions of the logo: 30 × 20 gives a ratio of 1.5.
QString urlPng(int ancho, int alto)
{
    QImage img(ancho, alto, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return u"data:image/png;base64,"_s + QString::fromLatin1(png.toBase64());
}

// Starts from a fresh configuration and sets just these four fields, so what an earlier test saved
// in the others is not carried over. A missing width or height is passed on as absent, which is a
// different case from zero.
void fijarConfig(const QString &nombre, const QString &logo = {},
                 std::optional<double> w = std::nullopt, std::optional<double> h = std::nullopt)
{
    config::ConfigEmpresa c;
    c.empresa.nombre = nombre;
    c.logo = logo;
    c.logoW = w;
    c.logoH = h;
    config::guardarConfig(c);
}

// A missing reference yields an empty object, not a crash, and its fields then read as undefined.
// Undefined is not null in QJsonValue, so the isNull checks in the tests pass only when the reader
// really emitted the cell with a null field.
QJsonObject celdaXlsx(const QJsonObject &libro, const QString &ref)
{
    return libro.value("celdas"_L1).toObject().value(ref).toObject();
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in declaration order. A
// slot whose name ends in _data fills the table for the slot without that suffix, which then runs
// once per row, so both names must change together.
class TstHerramientas : public QObject
{
    Q_OBJECT
private slots:
    void sanearTexto_data();
    void sanearTexto();
    void nombres_data();
    void nombres();
    void numeros_data();
    void numeros();
    void armadoDeHoja();
    void libroLeidoConOpenpyxl();
    void logo_data();
    void logo();
    void lineaProyecto_data();
    void lineaProyecto();
    void membreteYPieEnVariasPaginas();
    void cerrarDocumento();
    void tablaParteFilasLargas();
    void dividirTexto();
    void cursivaYTextoRotado();
    void lineaDiscontinua();
    void tablaAltoMinimoCentrada();
    void textoMedidoComoSeDibuja_data();
    void textoMedidoComoSeDibuja();
    void tablaFondosBajoElTexto();
    void alineacionesDeHoja();

private:
    // Built before the first slot runs and destroyed after the last, so one instance serves the
    // whole class. A configuration saved by one test is therefore still there for the next; tests
    // that check the company name call fijarConfig first.
    pruebas::DatosTemporales m_datos;
};

void TstHerramientas::sanearTexto_data()
{
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("esperado");
    // One character may become two or three, so the text grows: widths have to be measured on the
    // replaced text, not on the input.
    QTest::newRow("flechas") << u"a → b ← c ↔ d ↑ ↓ ⇒ ⇐"_s << u"a -> b <- c <-> d ^ v => <="_s;
    QTest::newRow("comparaciones")
        << u"x ≥ 1, y ≤ 2, z ≠ 3, w ≈ 4"_s << u"x >= 1, y <= 2, z != 3, w ~ 4"_s;
    // Ticks and the ticked box become [X], but both crosses become the empty box [ ], because a
    // cross here means not fulfilled.
    QTest::newRow("casillas") << u"☐ ☑ ✓ ✔ ✗ ✘"_s << u"[ ] [X] [X] [X] [ ] [ ]"_s;
    QTest::newRow("marcas") << u"►▶➜➔ ◄◀"_s << u">>>> <<"_s;
    QTest::newRow("comillas y elipsis") << u"“uno” ‘dos’ tres…"_s << u"\"uno\" 'dos' tres..."_s;
    QTest::newRow("sin cambios") << u"Hormigón G25 ñandú 100% · $"_s
                                 << u"Hormigón G25 ñandú 100% · $"_s;
}

void TstHerramientas::sanearTexto()
{
    QFETCH(QString, entrada);
    QFETCH(QString, esperado);
    QCOMPARE(sanearTextoPdf(entrada), esperado);
    // The list version must give the same result element by element, keeping order and count.
    QCOMPARE(sanearTextoPdf(QStringList{entrada, u"→"_s}), (QStringList{esperado, u"->"_s}));
}

void TstHerramientas::nombres_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("vacío") << QString() << u"Presupuesto"_s;
    // Each forbidden character is replaced one for one, so "1/2:" becomes "1_2_". Accents and the
    // opening question mark are legal in file names and stay.
    QTest::newRow("prohibidos") << u"Obra 1/2: ¿sí? a\\b*c\"d<e>f|g"_s
                                << u"Obra 1_2_ ¿sí_ a_b_c_d_e_f_g"_s;
    QTest::newRow("blancos") << u"  Casa Lomas \t"_s << u"Casa Lomas"_s;
    // The fallback must be chosen after trimming; testing the raw text for emptiness would let a
    // name made of blanks through.
    QTest::newRow("solo espacios") << u"   \t "_s << u"Presupuesto"_s;
    // The line break turns into a space, which keeps the two words apart, while the bell at the
    // end leaves no trace.
    QTest::newRow("control") << u"Casa\nLomas\u0007"_s << u"Casa Lomas"_s;
    QTest::newRow("solo control") << u"\u0001\u001f"_s << u"Presupuesto"_s;
}

void TstHerramientas::nombres()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(nombreSeguro(texto, u"Presupuesto"_s), esperado);
}

void TstHerramientas::numeros_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("cantidad");
    QTest::addColumn<double>("unDecimal");
    QTest::newRow("miles y tres decimales") << 1234.5678 << u"1.234,568"_s << 1234.6;
    QTest::newRow("entero") << 250.0 << u"250"_s << 250.0;
    QTest::newRow("mitad hacia arriba") << 0.25 << u"0,25"_s << 0.3;
    // Ties go towards positive infinity, not away from zero: -2.5 tenths plus 0.5 is -2, whose
    // floor gives -0.2. With std::round this row would give -0.3.
    QTest::newRow("mitad negativa hacia arriba") << -0.25 << u"-0,25"_s << -0.2;
    QTest::newRow("no finito") << std::nan("") << u"—"_s << std::nan("");
}

void TstHerramientas::numeros()
{
    QFETCH(double, valor);
    QFETCH(QString, cantidad);
    QFETCH(double, unDecimal);
    QCOMPARE(comun::fmtCantidad(valor), cantidad);
    // NaN is not equal to itself, so this row checks the kind of value. Rounding has to let NaN
    // through instead of turning it into a number.
    if (std::isnan(unDecimal))
        QVERIFY(std::isnan(comun::redondear1(valor)));
    else
        QCOMPARE(comun::redondear1(valor), unDecimal);
}

// Checks the assembled sheet before it is written, with zero-based rows and columns. The five
// calls that add rows give rows 0 to 4, and the blank one counts.
void TstHerramientas::armadoDeHoja()
{
    HojaReporte h;
    h.titulo(u"Título"_s);
    h.dato({u"a"_s, 1500.0, 7.0});
    h.blank();
    h.dato({u"b"_s, 1, 2, 3, 4000.0, celdaPct(12.5)});
    h.dato({celdaMonto(10), celdaNum(0.5), u"x"_s});
    // The width of the sheet is that of its longest row, here the fourth with six cells. The title
    // was added first, so its merge over columns 0 to 5 can only be settled when the sheet is
    // assembled.
    QCOMPARE(h.ncols, 6);

    const HojaArmada a = armarHoja(h, formatosHoja(TipoReporte::Itemizado));
    QCOMPARE(a.combinadas, (QList<RangoCombinado>{{0, 0, 5}}));
    QCOMPARE(a.filas[0].size(), 6); // el título se estila en todo el ancho
    // The cell is tested before its style is read, since the title supplies text for column 0 only
    // and column 5 exists just to carry the style.
    QVERIFY(a.celda(0, 5) && a.celda(0, 5)->estilo == estiloRol(RolFila::Titulo));
    // Una fila de datos de tres celdas se estila solo en esas tres.
    QCOMPARE(a.filas[1].size(), 3);
    QVERIFY(a.celda(1, 1)->estilo->formatoNumero.isEmpty()); // columna 1 no es de montos
    QVERIFY(!a.celda(1, 1)->estilo->derecha);
    QVERIFY(a.filas[2].isEmpty()); // fila en blanco: sin celdas ni estilo
    const EstiloHoja monto = *a.celda(3, 4)->estilo;
    QCOMPARE(monto.formatoNumero, u"\"$\"#,##0"_s);
    QVERIFY(monto.derecha);
    QCOMPARE(monto.bordeAbajo, std::optional<quint32>(0xE6E6E6));
    QCOMPARE(a.celda(3, 3)->estilo->formatoNumero, u"#,##0.###"_s);
    // The percent sign is quoted in the format, so Excel prints it as plain text. Unquoted, it
    // would multiply the value by 100 and show 12.5 as 1250%.
    QCOMPARE(a.celda(3, 5)->estilo->formatoNumero, u"0.0\"%\""_s);
    // El formato de la celda de valor manda sobre el de la columna.
    QCOMPARE(a.celda(4, 0)->estilo->formatoNumero, u"\"$\"#,##0"_s);
    QCOMPARE(a.celda(4, 1)->estilo->formatoNumero, u"#,##0.###"_s);
    QCOMPARE(a.ultimaFila, 4);
    QCOMPARE(a.ultimaColumna, 5);
    QCOMPARE(a.anchos, formatosHoja(TipoReporte::Itemizado).cols);
}

// Follows the whole path from report rows to bytes and reads them back with another library. Sheet
// rows match the order of the calls: 1 title, 2 subtitle, 3 header, 4 section, 5 and 6 data, 7
// total.
void TstHerramientas::libroLeidoConOpenpyxl()
{
    HojaReporte h;
    h.titulo(u"Itemizado"_s);
    h.sub(u"Casa · A-1"_s);
    h.header({u"Código"_s, u"Partida"_s});
    h.seccion({u"1"_s, u"Obra gruesa"_s});
    h.dato({u"1.1"_s, u"=SUMA(A1:A2)"_s, u"m2"_s, 2.5, 1234.5, celdaMonto(3086.25)});
    h.dato({u"1.2"_s, u"+56 9 1234"_s, 7, 1, celdaPct(12.5)});
    h.total({QString(), u"Total"_s, QString(), QString(), QString(), celdaMonto(1e6)});
    // Excel does not accept a slash in a sheet name, so it must come back as an underscore.
    const auto bytes = libroDeHoja(h, formatosHoja(TipoReporte::Itemizado), u"Físico/vs"_s);
    ZARVO_VERIFICAR_OK(bytes);

    const QJsonObject libro = pruebas::leerXlsx(*bytes);
    QCOMPARE(libro.value("hojas"_L1).toArray().first().toString(), u"Físico_vs"_s);
    QCOMPARE(libro.value("combinadas"_L1).toArray(), (QJsonArray{u"A1:F1"_s, u"A2:F2"_s}));
    QCOMPARE(libro.value("dimension"_L1).toString(), u"A1:F7"_s);
    // Anchos en caracteres: Excel guarda el ancho con el margen de la celda (10 → 10,71).
    const QJsonObject anchos = libro.value("anchos"_L1).toObject();
    const QList<double> cols = formatosHoja(TipoReporte::Itemizado).cols;
    // Turning the index into a letter this way holds for columns A to Z only, which is enough for
    // the six of this report.
    for (int c = 0; c < cols.size(); ++c)
        QCOMPARE(anchos.value(QString(QChar(u'A' + c))).toDouble(), cols[c] + 0.71);

    const QJsonObject titulo = celdaXlsx(libro, u"A1"_s);
    QVERIFY(titulo.value("b"_L1).toBool());
    QCOMPARE(titulo.value("sz"_L1).toDouble(), 14.0);
    // Colours come back as eight hexadecimal digits with the opacity first, so FF1E1E1E is the
    // opaque colour 1E1E1E.
    QCOMPARE(titulo.value("fc"_L1).toString(), u"FF1E1E1E"_s);
    const QJsonObject sub = celdaXlsx(libro, u"A2"_s);
    QVERIFY(sub.value("i"_L1).toBool());
    QCOMPARE(sub.value("fc"_L1).toString(), u"FF6E665A"_s);
    // Cabecera y sección en todo el ancho aunque tengan dos celdas.
    const QJsonObject cab = celdaXlsx(libro, u"F3"_s);
    QCOMPARE(cab.value("fill"_L1).toString(), u"FFEDEDED"_s);
    for (const auto lado : {"top"_L1, "bottom"_L1, "left"_L1, "right"_L1})
        QCOMPARE(cab.value(lado).toArray(), (QJsonArray{u"thin"_s, u"FFCFCFCF"_s}));
    QCOMPARE(cab.value("vert"_L1).toString(), u"center"_s);
    QVERIFY(cab.value("wrap"_L1).toBool());
    QCOMPARE(celdaXlsx(libro, u"F4"_s).value("fill"_L1).toString(), u"FFF4F4F4"_s);

    // Un texto con forma de fórmula queda como texto.
    const QJsonObject formula = celdaXlsx(libro, u"B5"_s);
    QCOMPARE(formula.value("t"_L1).toString(), u"s"_s);
    QCOMPARE(formula.value("v"_L1).toString(), u"=SUMA(A1:A2)"_s);
    // The leading plus of a phone number is another form that spreadsheets take for a formula; it
    // must be stored as a string too.
    QCOMPARE(celdaXlsx(libro, u"B6"_s).value("t"_L1).toString(), u"s"_s);

    const QJsonObject cantidad = celdaXlsx(libro, u"D5"_s);
    QCOMPARE(cantidad.value("nf"_L1).toString(), u"#,##0.###"_s);
    QCOMPARE(cantidad.value("h"_L1).toString(), u"right"_s);
    QCOMPARE(celdaXlsx(libro, u"E5"_s).value("nf"_L1).toString(), u"\"$\"#,##0"_s);
    // The format shows no decimals, but the stored value keeps them: rounding belongs to the
    // display, and sums made in Excel still use 3086.25.
    QCOMPARE(celdaXlsx(libro, u"F5"_s).value("v"_L1).toDouble(), 3086.25);
    QCOMPARE(celdaXlsx(libro, u"F5"_s).value("bottom"_L1).toArray(),
             (QJsonArray{u"thin"_s, u"FFE6E6E6"_s}));
    // Column E is for amounts, yet this cell was made with celdaPct: the format of the value wins
    // over that of the column in the written file as well.
    QCOMPARE(celdaXlsx(libro, u"E6"_s).value("nf"_L1).toString(), u"0.0\"%\""_s);
    // Un número en una columna sin formato queda sin formato ni alineación.
    const QJsonObject libre = celdaXlsx(libro, u"C6"_s);
    QCOMPARE(libre.value("nf"_L1).toString(), u"General"_s);
    QVERIFY(libre.value("h"_L1).isNull());
    const QJsonObject total = celdaXlsx(libro, u"F7"_s);
    QCOMPARE(total.value("top"_L1).toArray(), (QJsonArray{u"thin"_s, u"FF999999"_s}));
    QVERIFY(total.value("b"_L1).toBool());
}

// The width is 34 points of height times the ratio, held between 28 and 120. A ratio of 10 would
// give 340 and is cut to 120; a ratio of 0.5 would give 17 and is raised to 28. The monogram has a
// fixed width of 46.
void TstHerramientas::logo_data()
{
    QTest::addColumn<QString>("logo");
    QTest::addColumn<QVariant>("w");
    QTest::addColumn<QVariant>("h");
    QTest::addColumn<double>("ancho");
    QTest::newRow("sin logo: monograma") << QString() << QVariant() << QVariant() << 46.0;
    QTest::newRow("sin tamaño: 34 × 1,5") << urlPng(30, 20) << QVariant() << QVariant() << 51.0;
    QTest::newRow("diez veces más ancho")
        << urlPng(100, 10) << QVariant(100.0) << QVariant(10.0) << 120.0;
    QTest::newRow("más alto que ancho")
        << urlPng(10, 20) << QVariant(10.0) << QVariant(20.0) << 28.0;
    QTest::newRow("alto cero: 1,5") << urlPng(30, 20) << QVariant(30.0) << QVariant(0.0) << 51.0;
    // The declared size of 3 × 2 is valid and would give 51. Getting 46 shows that the fallback
    // depends on whether the image can be read, not on its declared size.
    QTest::newRow("ilegible: monograma") << u"data:image/png;base64,bm8gZXMgdW5hIGltYWdlbg=="_s
                                         << QVariant(3.0) << QVariant(2.0) << 46.0;
}

void TstHerramientas::logo()
{
    QFETCH(QString, logo);
    QFETCH(QVariant, w);
    QFETCH(QVariant, h);
    QFETCH(double, ancho);
    // An invalid QVariant stands for a size that was not given and becomes nullopt; converting it
    // directly would yield 0, which is a separate case in the table.
    fijarConfig(u"Constructora Andes Sur"_s, logo,
                w.isValid() ? std::optional(w.toDouble()) : std::nullopt,
                h.isValid() ? std::optional(h.toDouble()) : std::nullopt);
    LienzoPdf pdf;
    QCOMPARE(dibujarLogo(pdf, 40, 26), ancho);

    budget::Presupuesto doc;
    // The returned height is where content may start. It is the same for all the logos in the
    // table, so tables below begin at a fixed place.
    QCOMPARE(encabezadoPdf(pdf, doc, u"05-01-2026"_s, u"Itemizado"_s), 116.0);
    const auto palabras = pruebas::palabrasPdf(pdf.bytes());
    // El nombre de la empresa empieza 14 puntos a la derecha del logo.
    const pruebas::PalabraPdf *empresa = pruebas::buscarPalabra(palabras, u"Constructora"_s);
    QVERIFY(empresa);
    // With the monogram the name starts at 40 + 46 + 14 = 100, and with the widest logo at 174.
    // The tolerance absorbs the side bearing of the first letter and the rounding of the reader.
    QVERIFY2(qAbs(empresa->x0 - (40 + ancho + 14)) < 0.6, qPrintable(QString::number(empresa->x0)));
    // The initials of the first two words of the name must appear when the monogram is drawn and
    // be absent otherwise. The width of 46 tells both cases apart, since no readable logo in the
    // table yields it.
    QCOMPARE(pruebas::buscarPalabra(palabras, u"CA"_s) != nullptr, ancho == 46.0);
}

void TstHerramientas::lineaProyecto_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("propietario");
    QTest::addColumn<QString>("archivo");
    QTest::addColumn<QString>("esperado");
    // The cut falls inside the run of blanks after "torre B", so the expected text shows that
    // trailing blanks are dropped before the dots are added.
    const QString cincuenta
        = u"Edificio Los Aromos etapa 2 torre B        departamentos"_s.left(50);
    QTest::newRow("nombre de 50")
        << cincuenta << u"Inmobiliaria del Valle SpA"_s << u"P-7"_s
        << u"Edificio Los Aromos etapa 2 torre B...  ·  Cliente: Inmobiliaria del Valle SpA  ·  "
           "Archivo: P-7  ·  Fecha: 05-01-2026"_s;
    // The three fields treat emptiness differently: the name falls back to "Presupuesto", the
    // client to a dash, and the file stays empty, which leaves three spaces before the dot.
    QTest::newRow("sin nombre ni cliente")
        << QString() << QString() << QString()
        << u"Presupuesto  ·  Cliente: -  ·  Archivo:   ·  Fecha: 05-01-2026"_s;
    QTest::newRow("cliente de 28 entero")
        << u"Casa"_s << u"Sociedad Inversiones Lomas 1"_s << u"A"_s
        << u"Casa  ·  Cliente: Sociedad Inversiones Lomas 1  ·  Archivo: A  ·  Fecha: 05-01-2026"_s;
    // One character more than the previous row, which marks the limit at 28. The cut text ends
    // after "Lomas" with no blank before the dots.
    QTest::newRow("cliente de 29 cortado")
        << u"Casa"_s << u"Sociedad Inversiones Lomas 12"_s << u"A"_s
        << u"Casa  ·  Cliente: Sociedad Inversiones Lomas...  ·  Archivo: A  ·  Fecha: 05-01-2026"_s;
}

void TstHerramientas::lineaProyecto()
{
    QFETCH(QString, nombre);
    QFETCH(QString, propietario);
    QFETCH(QString, archivo);
    QFETCH(QString, esperado);
    budget::Presupuesto doc;
    doc.nombre = nombre;
    doc.antecedentes.propietario = propietario;
    doc.archivo = archivo;
    LienzoPdf pdf;
    QCOMPARE(lineaProyectoPdf(pdf, doc, u"05-01-2026"_s), esperado);
}

void TstHerramientas::membreteYPieEnVariasPaginas()
{
    fijarConfig(u"Constructora Andes Sur"_s);
    budget::Presupuesto doc;
    doc.nombre = u"Casa Lomas"_s;
    // M and W are among the widest letters, so the line overflows by width even though its fields
    // are short in characters.
    doc.antecedentes.propietario = u"MMMMMMMMMMMMMMMMMMMMMMMMMMMM"_s;
    doc.archivo = u"WWWWWWWWWWWWWWWWWWWWWWWWWW"_s;
    LienzoPdf pdf;
    // Una línea que no cabe en W − 80 pierde cuatro caracteres por vuelta y termina en "...".
    const QString linea = lineaProyectoPdf(pdf, doc, u"05-01-2026 con un texto muy largo"_s);
    QVERIFY(linea.endsWith(u"..."_s));
    // The 80 points are the two side margins of 40. Width is measured with the regular font at
    // size 9, the same values the line has to be drawn with.
    QVERIFY(pdf.anchoTexto(linea, false, 9) <= pdf.anchoPagina() - 80);

    OpcionesTabla t;
    // The header has to be drawn first because its return value places the table; starting higher
    // would print the rows over it.
    t.inicioY = encabezadoPdf(pdf, doc, u"05-01-2026"_s, u"Itemizado"_s);
    t.cabecera = {u"Código"_s, u"Partida"_s, u"Total"_s};
    t.columnas = {{50.0}, {std::nullopt, true}, {80.0, false, Alineacion::Derecha}};
    t.estiloCabecera = estiloCabecera();
    for (int i = 0; i < 90; ++i)
        t.cuerpo.append({QString::number(i + 1), u"Fila %1 → ok"_s.arg(i + 1), u"$1"_s});
    const double fin = dibujarTabla(pdf, t);
    QVERIFY(fin > 40 && fin <= pdf.altoPagina() - 40);
    const int n = pdf.numeroPaginas();
    QCOMPARE(n, 3);
    // Footers go in once the table has created its pages, since they state the total, and before
    // the bytes are taken. Added earlier, they would announce too few pages.
    piePaginas(pdf, u"05-01-2026"_s);
    const QByteArray bytes = pdf.bytes();
    QCOMPARE(pruebas::paginasPdf(bytes), 3);

    QStringList filas;
    for (int p = 1; p <= n; ++p) {
        const QString texto = pruebas::textoPdf(bytes, p);
        QVERIFY(texto.contains(u"Página %1 de 3"_s.arg(p)));
        QVERIFY(texto.contains(u"Generado 05-01-2026"_s));
        // El texto de la marca se acorta para no montarse sobre la fecha central.
        QVERIFY(texto.contains(u"Constructora Andes Sur · Zarvo — Presupuestos y"_s));
        QVERIFY(texto.contains(u"Código"_s));            // la cabecera se repite
        QCOMPARE(texto.contains(u"Cliente:"_s), p == 1); // el membrete solo en la primera
        // The rows were written with an arrow character, so finding "->" also proves that the
        // table replaces symbols in its cells.
        const auto rx = QRegularExpression(u"Fila (\\d+) -> ok"_s);
        for (auto it = rx.globalMatch(texto); it.hasNext();)
            filas << it.next().captured(1);
    }
    // The numbers are collected across the three pages: 90 matches ending in 90 mean that no row
    // was lost or repeated at a page break.
    QCOMPARE(filas.size(), 90);
    QCOMPARE(filas.last(), u"90"_s);
}

void TstHerramientas::cerrarDocumento()
{
    LienzoPdf pdf(Orientacion::Horizontal);
    // A new canvas already has its first page, so this call makes the second, and the footer must
    // read "2 de 2".
    pdf.agregarPagina();
    // The title goes through the same cleaning as file names: outer blanks go and the colon
    // becomes an underscore. Closing also adds the footers, with no separate call to piePaginas.
    const ArchivoGenerado a = cerrarPdf(pdf, u"05-01-2026"_s, u" Acta: final "_s);
    QCOMPARE(a.nombre, u"Acta_ final - 05-01-2026.pdf"_s);
    QCOMPARE(a.mime, u"application/pdf"_s);
    QVERIFY(pruebas::textoPdf(a.bytes, 2).contains(u"Página 2 de 2"_s));
    LienzoPdf otro;
    QCOMPARE(cerrarPdf(otro, u"x"_s, QString()).nombre, u"Documento - x.pdf"_s);
}

void TstHerramientas::tablaParteFilasLargas()
{
    // Una celda más alta que una página se reparte en varias sin perder líneas.
    LienzoPdf pdf;
    OpcionesTabla t;
    t.cabecera = {u"Ítem"_s, u"Texto"_s};
    t.columnas = {{40.0}, {std::nullopt, true}};
    QStringList lineas;
    for (int i = 1; i <= 120; ++i)
        lineas << u"renglón %1"_s.arg(i);
    t.cuerpo = {{u"1"_s, lineas.join(u'\n')}, {u"2"_s, u"después"_s}};
    dibujarTabla(pdf, t);
    QCOMPARE(pdf.numeroPaginas(), 2);
    const QString texto = pruebas::textoPdf(pdf.bytes());
    // The line break in the search text matters: without it "renglón 1" would also be found inside
    // "renglón 12", and a lost line could go unnoticed.
    for (const int i : {1, 63, 64, 120})
        QVERIFY2(texto.contains(u"renglón %1\n"_s.arg(i)), qPrintable(QString::number(i)));
    QVERIFY(texto.contains(u"después"_s));
}

void TstHerramientas::dividirTexto()
{
    LienzoPdf pdf;
    const QString texto
        = u"Excavación en terreno semiduro con retiro de excedentes a botadero autorizado\n"
          "Obs: según plano P-02 y Supercalifragilisticoespialidoso"_s;
    const QStringList lineas = pdf.dividirTexto(texto, 90, false, 8);
    QVERIFY(lineas.size() > 4);
    for (const QString &l : lineas)
        QVERIFY2(pdf.anchoTexto(l, false, 8) <= 90, qPrintable(l));
    // Blanks are left out of the comparison because a break at a space consumes it, while a break
    // inside a long word adds none. What remains must match letter by letter, so nothing is lost
    // or duplicated.
    QCOMPARE(lineas.join(u' ').remove(u' '), QString(texto).remove(u' ').remove(u'\n'));
    // El salto de línea se respeta y la palabra más ancha que la línea se corta.
    QVERIFY(lineas.contains(u"autorizado"_s));
    QVERIFY(lineas.contains(u"Obs: según plano P-02 y"_s));
    // Symbols are replaced before splitting; otherwise the width would be measured on a text
    // different from the one drawn.
    QCOMPARE(pdf.dividirTexto(u"a ✓"_s, 100, false, 8), QStringList{u"a [X]"_s});
}

void TstHerramientas::cursivaYTextoRotado()
{
    LienzoPdf pdf;
    pdf.fijarFuente(false, 9);
    pdf.fijarCursiva(true);
    pdf.texto(u"Inclinada"_s, 40, 100);
    // Italics are a state of the canvas that lasts until it is changed. Without this reset the
    // rotated text would be slanted as well.
    pdf.fijarCursiva(false);
    pdf.fijarFuente(true, 12);
    // Centrado en (100, 300), se lee de abajo hacia arriba.
    pdf.textoRotado(u"Probabilidad"_s, 100, 300, 90, Alineacion::Centro);
    pdf.fijarFuente(false, 9);
    pdf.texto(u"Recta"_s, 40, 500);
    const QByteArray bytes = pdf.bytes();

    // The directory deletes its content when destroyed, so it must outlive the external program
    // that reads the file.
    QTemporaryDir dir;
    const QString fuentes = QString::fromUtf8(
        pruebas::correrLector(u"pdffonts"_s, {pruebas::escribirTemporal(dir, u"d.pdf"_s, bytes)}));
    QVERIFY2(fuentes.contains(u"LiberationSans-Italic"_s), qPrintable(fuentes));

    const auto palabras = pruebas::palabrasPdf(bytes);
    const auto *rotada = pruebas::buscarPalabra(palabras, u"Probabilidad"_s);
    QVERIFY(rotada);
    // Set horizontally, this word would be far wider than tall. A box more than three times taller
    // than wide proves the turn.
    const double ancho = rotada->x1 - rotada->x0, alto = rotada->y1 - rotada->y0;
    QVERIFY2(alto > 3 * ancho, qPrintable(u"%1 x %2"_s.arg(ancho).arg(alto)));
    QVERIFY(qAbs((rotada->y0 + rotada->y1) / 2 - 300) < 2);
    // La línea base queda en x = 100: el texto (salvo los descendentes) va a su izquierda.
    QVERIFY2(rotada->x1 <= 104 && rotada->x0 > 85,
             qPrintable(u"%1 .. %2"_s.arg(rotada->x0).arg(rotada->x1)));
    // El texto siguiente vuelve a la fuente normal y sin giro.
    const auto *recta = pruebas::buscarPalabra(palabras, u"Recta"_s);
    QVERIFY(recta && recta->x1 - recta->x0 > recta->y1 - recta->y0);
}

void TstHerramientas::lineaDiscontinua()
{
    // Se dibuja y se cuenta cuántos tramos oscuros tiene la línea en la imagen.
    LienzoPdf pdf;
    pdf.fijarColorLinea(Qt::black);
    pdf.fijarAnchoLinea(2);
    // Dash plus gap make a period of 20 points, so 200 points hold exactly 10 dashes. The solid
    // line below is the control and must count as one.
    pdf.lineaDiscontinua(100, 100, 300, 100, 10, 10);
    pdf.linea(100, 200, 300, 200);
    QTemporaryDir dir;
    const QString ruta = pruebas::escribirTemporal(dir, u"d.pdf"_s, pdf.bytes());
    // At 72 dots per inch one pixel equals one point, so the drawing coordinates serve directly as
    // pixel positions.
    pruebas::correrLector(u"pdftoppm"_s, {u"-r"_s, u"72"_s, u"-gray"_s, u"-singlefile"_s, ruta,
                                          dir.filePath(u"p"_s)});
    const QImage img(dir.filePath(u"p.pgm"_s));
    QVERIFY(!img.isNull());
    // Counts the changes from light to dark along a row of pixels. The scan starts 10 pixels
    // before the line and ends 10 after it, so the first dash is entered from the white
    // background.
    auto tramos = [&](int y) {
        int n = 0;
        bool oscuro = false;
        for (int x = 90; x < 310; ++x) {
            const bool o = qGray(img.pixel(x, y)) < 128;
            n += o && !oscuro;
            oscuro = o;
        }
        return n;
    };
    QCOMPARE(tramos(100), 10);
    QCOMPARE(tramos(200), 1);
}

void TstHerramientas::tablaAltoMinimoCentrada()
{
    LienzoPdf pdf;
    OpcionesTabla t;
    t.cabecera = {u"Elaboró"_s, u"Aprobó"_s};
    t.cuerpo = {{u"Ana"_s, u"Luis"_s}, {QString(), QString()}};
    t.tema = TemaTabla::Rejilla;
    t.inicioY = 100;
    t.tamanoFuente = 9;
    t.relleno = 6;
    t.centrarVertical = true;
    // The function is called for header cells too, hence the filter by section. The minimum height
    // it sets has to be known before rows are measured, since it decides where the table ends.
    t.alCelda = [](CeldaPdf &c) {
        if (c.seccion == SeccionTabla::Cuerpo) {
            c.estilo.altoMinimo = 40;
            c.estilo.alineacion = Alineacion::Centro;
        }
    };
    const double fin = dibujarTabla(pdf, t);
    // Line height of 9 × 1.15 = 10.35 plus 6 of padding above and below gives 22.35. The table
    // then ends at 100 + 22.35 + 80 = 202.35, and the row of empty cells keeps its full 40 points.
    const double altoCabecera = 9 * 1.15 + 12;
    QCOMPARE(fin, 100 + altoCabecera + 2 * 40);
    const auto palabras = pruebas::palabrasPdf(pdf.bytes());
    const auto *ana = pruebas::buscarPalabra(palabras, u"Ana"_s);
    QVERIFY(ana);
    // El centro del texto cae cerca del centro de la fila de 40 puntos.
    const double centroFila = 100 + altoCabecera + 20;
    QVERIFY2(qAbs((ana->y0 + ana->y1) / 2 - centroFila) < 2.5,
             qPrintable(QString::number((ana->y0 + ana->y1) / 2)));
    // Two equal columns share the width between the margins, so the centre of the first lies a
    // quarter of the way across.
    const double centroCol = 40 + (kAnchoA4 - 80) / 4;
    QVERIFY(qAbs((ana->x0 + ana->x1) / 2 - centroCol) < 40);
}

void TstHerramientas::textoMedidoComoSeDibuja_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("negrita");
    QTest::addColumn<double>("tamano");
    QTest::addColumn<int>("alineacion");
    const int izq = int(Alineacion::Izquierda), cen = int(Alineacion::Centro),
              der = int(Alineacion::Derecha);
    QTest::newRow("izquierda") << u"Hormigón H-25 con aditivo impermeabilizante"_s << false << 8.0
                               << izq;
    // 8,5 puntos: el tamaño que más se usa y el que más fácil se mide con otro redondeo.
    QTest::newRow("derecha, acentos")
        << u"Excavación en zanja ÁÉÍÓÚ ñandú $ 1.234.567,89"_s << false << 8.5 << der;
    QTest::newRow("centro, negrita") << u"TOTAL PRESUPUESTO CON IVA"_s << true << 10.0 << cen;
    // Un carácter que Liberation Sans no tiene se dibuja con otra fuente y se mide con ella.
    QTest::newRow("derecha, carácter de otra fuente")
        << u"Barra ⌀12 mm A630-420H"_s << false << 8.0 << der;
}

void TstHerramientas::textoMedidoComoSeDibuja()
{
    // El ancho que usan la alineación y el corte de líneas es el del texto dibujado: si no,
    // los montos alineados a la derecha se salen de su columna o quedan cortos.
    QFETCH(QString, texto);
    QFETCH(bool, negrita);
    QFETCH(double, tamano);
    QFETCH(int, alineacion);
    LienzoPdf pdf;
    pdf.fijarFuente(negrita, tamano);
    const double x = 400;
    pdf.texto(texto, x, 200, Alineacion(alineacion));
    // Without explicit style, the measurement uses the font set above, the same one used for
    // drawing. Changing the font between both calls would make the comparison meaningless.
    const double ancho = pdf.anchoTexto(texto);
    const auto palabras = pruebas::palabrasPdf(pdf.bytes());
    QVERIFY(!palabras.isEmpty());
    double x0 = 1e9, x1 = -1e9;
    QStringList leidas;
    for (const auto &p : palabras) {
        x0 = std::min(x0, p.x0);
        x1 = std::max(x1, p.x1);
        leidas << p.texto;
    }
    // The words joined by single spaces must rebuild the text. This confirms that the box found
    // covers all of it and nothing else on the page.
    QCOMPARE(leidas.join(u' '), texto);
    // The given x is the left edge, the centre or the right edge according to the alignment. For a
    // measured width of 100 the text would start at 400, 350 or 300.
    const double esperadoX0 = alineacion == int(Alineacion::Izquierda) ? x
                              : alineacion == int(Alineacion::Centro)  ? x - ancho / 2
                                                                       : x - ancho;
    QVERIFY2(qAbs(x0 - esperadoX0) < 0.3 && qAbs(x1 - (esperadoX0 + ancho)) < 0.3,
             qPrintable(u"dibujado %1 .. %2, medido %3 .. %4"_s.arg(x0)
                            .arg(x1)
                            .arg(esperadoX0)
                            .arg(esperadoX0 + ancho)));
}

void TstHerramientas::tablaFondosBajoElTexto()
{
    // Fondos de celda sin borde: los textos quedan encima, cada celda con su color, y las
    // celdas vecinas del mismo color forman una franja sin cortes.
    LienzoPdf pdf;
    OpcionesTabla t;
    t.cuerpo = {{u"AAAA"_s, u"BBBB"_s, u"CCCC"_s}, {u"DDDD"_s, u"EEEE"_s, u"FFFF"_s}};
    t.columnas = {{150.0}, {150.0}, {150.0}};
    t.tema = TemaTabla::Simple;
    t.inicioY = 100;
    t.tamanoFuente = 10;
    t.altoMinimoFila = 40;
    const QColor gris(200, 200, 200), oscuro(120, 120, 120);
    t.alCelda = [&](CeldaPdf &c) {
        c.estilo.colorLinea.reset();
        // Only the middle cell of the second row is dark. It has neighbours on both sides, so its
        // two edges can be checked.
        c.estilo.relleno = c.fila == 1 && c.columna == 1 ? oscuro : gris;
        c.estilo.colorTexto = Qt::black;
    };
    dibujarTabla(pdf, t);
    const QByteArray bytes = pdf.bytes();
    QTemporaryDir dir;
    const QString ruta = pruebas::escribirTemporal(dir, u"d.pdf"_s, bytes);
    pruebas::correrLector(u"pdftoppm"_s, {u"-r"_s, u"72"_s, u"-gray"_s, u"-singlefile"_s, ruta,
                                          dir.filePath(u"p"_s)});
    const QImage img(dir.filePath(u"p.pgm"_s));
    QVERIFY(!img.isNull());
    const auto palabras = pruebas::palabrasPdf(bytes);
    for (const QString &p : {u"AAAA"_s, u"BBBB"_s, u"CCCC"_s, u"DDDD"_s, u"EEEE"_s, u"FFFF"_s}) {
        const auto *w = pruebas::buscarPalabra(palabras, p);
        QVERIFY2(w, qPrintable(p));
        int minimo = 255;
        for (int x = int(w->x0); x < int(w->x1); ++x)
            for (int y = int(w->y0); y < int(w->y1); ++y)
                minimo = std::min(minimo, qGray(img.pixel(x, y)));
        // The darkest background is 120, so a value under 60 inside the box of the word can only
        // come from the black ink of the text.
        QVERIFY2(minimo < 60, qPrintable(p + u" tapado por el fondo"_s));
    }
    // Bajo el texto, en la mitad inferior de cada fila: el fondo de cada celda y sin cortes
    // entre celdas vecinas.
    const int yFila0 = 100 + 32, yFila1 = 140 + 32;
    for (int x = 42; x < 40 + 450 - 2; ++x) {
        QVERIFY2(qAbs(qGray(img.pixel(x, yFila0)) - 200) <= 2, qPrintable(QString::number(x)));
        const bool central = x > 190 + 1 && x < 340 - 1;
        // The columns meet at x = 190 and 340, where smoothing may blend the two greys, so those
        // pixels are skipped in the second row. In the first row they are not, because a seam
        // between equal colours is exactly what must not appear.
        const bool borde = qAbs(x - 190) <= 1 || qAbs(x - 340) <= 1;
        if (!borde)
            QVERIFY2(qAbs(qGray(img.pixel(x, yFila1)) - (central ? 120 : 200)) <= 2,
                     qPrintable(QString::number(x)));
    }
}

void TstHerramientas::alineacionesDeHoja()
{
    // The sheet is put together by hand, without armarHoja, to test how the writer translates the
    // style flags on their own. That is why the last column has to be set here as well.
    HojaArmada a;
    EstiloHoja centro;
    centro.centrado = true;
    centro.centroVertical = true;
    EstiloHoja arriba;
    arriba.arriba = true;
    arriba.ajustarTexto = true;
    a.filas = {{CeldaArmada{u"N°"_s, centro}, CeldaArmada{u"Punto"_s, arriba}}};
    a.ultimaColumna = 1;
    const auto bytes = escribirLibro({{u"Protocolo"_s, a}});
    ZARVO_VERIFICAR_OK(bytes);
    const QJsonObject libro = pruebas::leerXlsx(*bytes);
    QCOMPARE(celdaXlsx(libro, u"A1"_s).value("h"_L1).toString(), u"center"_s);
    QCOMPARE(celdaXlsx(libro, u"A1"_s).value("vert"_L1).toString(), u"center"_s);
    QCOMPARE(celdaXlsx(libro, u"B1"_s).value("vert"_L1).toString(), u"top"_s);
    // Vertical alignment and wrapping must not bring a horizontal alignment with them: the field
    // has to be null, so the application keeps its default.
    QVERIFY(celdaXlsx(libro, u"B1"_s).value("h"_L1).isNull());
}

// Supplies main and the Qt application object. The .moc included after it is required because the
// class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TstHerramientas)
#include "tst_herramientas.moc"
