// Lectura de planillas XLSX/XLS y reconocimiento del itemizado: encabezado, mapeo y líneas.

#include "core/budget/importacion/hojas.h"
#include "core/budget/importacion/importacion.h"
#include "core/budget/importacion/lector_aparte.h"
#include "core/budget/importacion/libro_partidas.h"
#include "tests/comun/prueba_comun.h"
#include "tests/core/importacion/libros_prueba.h"
#include "tests/core/importacion/zip_prueba.h"

#include <QFile>
#include <QTemporaryDir>

using namespace zarvo::budget;
using namespace Qt::Literals::StringLiterals;

namespace {

// A file that cannot be opened ends the whole run. Returning an empty array instead would look
// like a reader failure, since empty input has its own expected message.
QByteArray leerArchivo(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("No se pudo abrir %s", qPrintable(ruta));
    return f.readAll();
}

// ZARVO_FIXTURES must be a string literal macro, because it is joined to the folder name at
// compile time.
QByteArray fixture(const char *nombre)
{
    return leerArchivo(QStringLiteral(ZARVO_FIXTURES "/hojas/") + QLatin1StringView(nombre));
}

// Filas en texto, una por línea, con el tipo de cada celda: así una diferencia se lee de una.
QString describir(const QList<Fila> &filas)
{
    // Null cells print as "·", so a gap in the middle of a row stays visible and shifts nothing.
    // Type prefixes keep the number 1 (n:1) apart from the text "1" (s:1).
    QStringList lineas;
    for (const Fila &f : filas) {
        QStringList celdas;
        for (const Celda &c : f) {
            switch (c.typeId()) {
            case QMetaType::UnknownType:
                celdas << u"·"_s;
                break;
            case QMetaType::Double:
                // Seventeen significant digits tell any two different doubles apart, so a value
                // that is off in its last bit makes the comparison fail.
                celdas << u"n:"_s + QString::number(c.toDouble(), 'g', 17);
                break;
            case QMetaType::Bool:
                celdas << (c.toBool() ? u"b:1"_s : u"b:0"_s);
                break;
            // Whatever is not null, double or bool is shown as text. An int cell would therefore
            // print as s:3 and not match an expected n:3.
            default:
                celdas << u"s:"_s + c.toString();
            }
        }
        lineas << celdas.join(u" | ");
    }
    return lineas.join(u'\n');
}

// Lets texts, numbers, booleans and nulo stand side by side in one braced list, each converted to
// QVariant.
Fila fila(std::initializer_list<QVariant> celdas)
{
    return Fila(celdas);
}

// A default QVariant has type UnknownType, which is what describir prints as "·".
const QVariant nulo;

} // namespace

// The slots are independent of each other except for initTestCase, whose workbook one of them
// reads from m_tmp.
class TstImportacion : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void mismoLibroDeCadaPrograma_data();
    void mismoLibroDeCadaPrograma();
    void celdasVariadas();
    void formulasSinValorCalculado();
    void archivoIlegible_data();
    void archivoIlegible();
    void topeCuentaSoloCeldasConDatos_data();
    void topeCuentaSoloCeldasConDatos();

    void plegarCelda_data();
    void plegarCelda();
    void leerNumeroCelda_data();
    void leerNumeroCelda();
    void letraColumna_data();
    void letraColumna();
    void detectarEncabezado_data();
    void detectarEncabezado();
    void filasALineas();
    void filasALineasSinEncabezadoNiDescripcion();
    void libroDePartidas();

private:
    // Being a member, the directory lives through all the tests, and it is deleted with its
    // workbooks when the object is destroyed.
    QTemporaryDir m_tmp;
};

// Qt Test runs this before the other slots. The libxlsxwriter row of mismoLibroDeCadaPrograma
// reads the file written here, and if a check fails here the remaining tests do not run.
void TstImportacion::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    QVERIFY(zarvo::pruebas::escribirXlsx(m_tmp.filePath(u"presupuesto_xlsxwriter.xlsx"_s),
                                         zarvo::pruebas::libroPresupuesto()));
}

void TstImportacion::mismoLibroDeCadaPrograma_data()
{
    QTest::addColumn<QString>("ruta");
    const QString dir = QStringLiteral(ZARVO_FIXTURES "/hojas/");
    QTest::newRow("openpyxl") << dir + u"presupuesto_openpyxl.xlsx"_s;
    QTest::newRow("libreoffice xlsx") << dir + u"presupuesto_libreoffice.xlsx"_s;
    QTest::newRow("libreoffice xls") << dir + u"presupuesto_libreoffice.xls"_s;
    // This path points into the temporary directory, not to the fixtures, so it is valid only
    // after initTestCase.
    QTest::newRow("libxlsxwriter") << m_tmp.filePath(u"presupuesto_xlsxwriter.xlsx"_s);
}

// Tres programas escriben el mismo presupuesto (con celdas combinadas, una fecha, una fila en
// blanco y textos con tildes): la lectura debe dar exactamente las mismas filas.
void TstImportacion::mismoLibroDeCadaPrograma()
{
    QFETCH(QString, ruta);
    const auto hojas = leerHojas(leerArchivo(ruta));
    QVERIFY2(hojas.has_value(), qPrintable(hojas.error()));
    // The sheet without rows still counts: the reader must list it by name rather than leave it
    // out.
    QCOMPARE(hojas->size(), 3);
    QCOMPARE(hojas->at(0).nombre, u"Presupuesto"_s);
    QCOMPARE(hojas->at(1).nombre, u"Resumen"_s);
    QCOMPARE(hojas->at(2).nombre, u"Vacía"_s);

    // The 14 rows of the sample become 12, since its two blank ones disappear. The date 15 March
    // 2024 arrives as its Excel day number, 45366. The title merged over six columns gives a
    // single cell, and "  Señalética de obra  " keeps its outer spaces, which filasALineas later
    // removes.
    const QList<Fila> esperadas{
        fila({u"PRESUPUESTO OFICIAL"_s}),
        fila({u"Obra: Ampliación Escuela Básica Ñuble"_s, nulo, nulo, nulo, nulo, 45366.0}),
        fila({u"Ítem"_s, u"Descripción"_s, u"Unidad"_s, u"Cantidad"_s, u"P. Unitario"_s,
              u"Total"_s}),
        fila({u"1"_s, u"OBRAS PRELIMINARES"_s}),
        fila({u"1.1"_s, u"Instalación de faenas"_s, u"gl"_s, 1.0, 850000.0, 850000.0}),
        fila({u"2"_s, u"OBRA GRUESA"_s}),
        fila({u"2.1"_s, u"Hormigones"_s}),
        fila({u"2.1.1"_s, u"Hormigón H-25 en fundaciones"_s, u"m3"_s, 12.5, 98500.0, 1231250.0}),
        fila({u"2.1.2"_s, u"Moldaje de madera"_s, u"m2"_s, 10.0, nulo, 15000.0}),
        fila({u"2.2"_s, u"Enfierradura A630"_s, u"kg"_s, u"1.234,5"_s, u"$ 1.250"_s}),
        fila({nulo, u"  Señalética de obra  "_s, u"u"_s, 3.0, 2500.4, 7501.2}),
        fila({u"3-1"_s, u"Aseo y entrega final"_s}),
    };
    // Comparing descriptions instead of the lists makes a failure show the rows as text, with
    // their types.
    QCOMPARE(describir(hojas->at(0).filas), describir(esperadas));
    QCOMPARE(describir(hojas->at(1).filas),
             describir({fila({u"Resumen"_s}), fila({u"Total"_s, 2138750.0})}));
    QVERIFY(hojas->at(2).filas.isEmpty());

    // Cada fila leída conserva su número en la planilla (las filas 3 y 12 están en blanco),
    // también al pasar por el proceso lector aparte.
    const QList<qint64> numeros{1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14};
    // Numbers count from 1, as Excel shows them, while positions in filas count from 0. The jump
    // from 2 to 4 and from 11 to 13 is where the blank rows were.
    QCOMPARE(hojas->at(0).numeros, numeros);
    QCOMPARE(hojas->at(1).numeros, (QList<qint64>{1, 2}));
    // Position 2 holds the header, which sits in sheet row 4 because row 3 is blank.
    QCOMPARE(numeroDeFila(hojas->at(0), 2), 4LL);
    QCOMPARE(indiceDeFila(hojas->at(0), 3), 2); // en blanco: la siguiente con datos
    // Row 12 is blank as well, so the answer is the position of row 13.
    QCOMPARE(indiceDeFila(hojas->at(0), 12), 10);
    // The round trip must preserve the row numbers and also the cell types: a number that came
    // back as text would change its prefix in describir.
    const auto deVuelta = deserializarHojas(serializarHojas(*hojas));
    QVERIFY(deVuelta.has_value());
    QCOMPARE(deVuelta->at(0).numeros, numeros);
    QCOMPARE(describir(deVuelta->at(0).filas), describir(esperadas));
}

// Formas de celda que no salen de los tres programas anteriores pero sí de otros.
void TstImportacion::celdasVariadas()
{
    const auto hojas = leerHojas(fixture("celdas_variadas.xlsx"));
    QVERIFY2(hojas.has_value(), qPrintable(hojas.error()));
    QCOMPARE(hojas->size(), 1);
    // Libro con fechas 1904: 2024-03-15 12:00 es el día 43904,5 de ese sistema. La fila 5 solo
    // trae un texto vacío y una celda con formato: cuenta como fila en blanco.
    const QList<Fila> esperadas{
        fila({u"Descripción"_s, nulo, u"Unidad"_s}),
        fila({u"Hormigón H-30"_s, u"m3"_s, 15.0, true, nulo, nulo, 43904.5}),
        fila({u"Línea\rdos"_s, false}),
    };
    // Gaps inside a row stay as nulls so that later cells keep their column: 43904.5 is in G,
    // after two nulls. The day number is delivered as the 1904 system counts it, without the 1462
    // days that would turn it into 45366.5 in the 1900 system. The carriage return inside the text
    // survives too.
    QCOMPARE(describir(hojas->at(0).filas), describir(esperadas));
}

void TstImportacion::formulasSinValorCalculado()
{
    const auto hojas = leerHojas(fixture("formulas_sin_valor.xlsx"));
    QVERIFY2(hojas.has_value(), qPrintable(hojas.error()));
    const QList<Fila> &filas = hojas->at(0).filas;
    // mid(1) leaves out the header. A formula without a stored result gives no value, and the row
    // ends at its last cell with data, so "Relleno" stops at its quantity.
    QCOMPARE(describir(filas.mid(1)), describir({
                                          fila({u"Excavación"_s, u"m3"_s, 20.0, 8000.0}),
                                          fila({u"Relleno"_s, u"m3"_s, 5.0}),
                                      }));
    // detectarEncabezado goes first because filasALineas needs both the header position and the
    // column mapping it finds.
    const auto d = zarvo::budget::detectarEncabezado(filas);
    const auto lineas = zarvo::budget::filasALineas(filas, d.fila, d.mapeo);
    QCOMPARE(lineas.size(), 2);
    QCOMPARE(lineas[1].precioUnitario, 0.0); // sin precio ni total calculados
    // Lacking a price does not turn the row into a title; it still has its unit, m3, and a
    // quantity of 5.
    QVERIFY(lineas[1].esPartida());
}

void TstImportacion::archivoIlegible_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("mensaje"); // comienzo del mensaje esperado

    // Copied below before it is altered: QByteArray detaches on the first write, so the truncated
    // row still starts from the intact bytes.
    const QByteArray bueno = fixture("presupuesto_openpyxl.xlsx");
    QByteArray alterado = bueno;
    // Se estropean los datos comprimidos de la hoja, no el directorio del zip.
    const qsizetype hoja = alterado.indexOf("xl/worksheets/sheet1.xml");
    // The entry name takes 24 bytes, and starting 60 after its beginning lands beyond it. One byte
    // in three changes up to offset 399, 114 in all, and XOR with a non-zero value is certain to
    // alter each of them.
    for (qsizetype i = hoja + 60; i < hoja + 400; i += 3)
        alterado[i] = char(alterado[i] ^ 0x5A);

    QTest::newRow("vacío") << QByteArray() << u"El archivo está vacío."_s;
    // Semicolon-separated text has neither the zip nor the XLS signature, so it must be refused as
    // not being Excel at all, rather than as a damaged workbook.
    QTest::newRow("texto") << QByteArray("Item;Descripcion;Unidad\n1;Excavación;m3\n")
                           << u"El archivo no es una planilla de Excel"_s;
    // A zip keeps its central directory at the end, so half a file has lost the list of its parts.
    QTest::newRow("zip truncado") << bueno.left(bueno.size() / 2)
                                  << u"El archivo XLSX está dañado o incompleto."_s;
    QTest::newRow("zip alterado") << alterado << u"El archivo XLSX está dañado o incompleto."_s;
    // 700 bytes hold the 512-byte header of the compound file and only part of the next sector: it
    // is recognised as XLS but cannot be read.
    QTest::newRow("xls truncado") << fixture("presupuesto_libreoffice.xls").left(700)
                                  << u"El archivo XLS está dañado"_s;
    QTest::newRow("sin hojas") << fixture("sin_hojas.xlsx") << u"El libro no tiene hojas."_s;
    QTest::newRow("sin textos compartidos") << fixture("sin_textos_compartidos.xlsx")
                                            << u"Falta la tabla de textos compartidos del libro"_s;
    QTest::newRow("hoja enorme") << fixture("hoja_enorme.xlsx")
                                 << u"La hoja «Enorme» es demasiado grande"_s;

    // Archivos hostiles: pocos KB comprimidos que inflados agotarían la memoria. Cada uno debe
    // terminar en un mensaje sin inflar más de lo permitido.
    using zarvo::pruebas::relleno;
    using zarvo::pruebas::xlsxDeUnaHoja;
    const QByteArray parteHoja = "xl/worksheets/sheet1.xml";
    // The one row is complete, but sheetData and worksheet stay open, which lets the padding
    // follow a valid beginning.
    const QByteArray inicio = "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row>";
    QTest::newRow("celda de 640 MiB")
        << leerArchivo(QStringLiteral(ZARVO_FIXTURES "/hostiles/xlsx_celda_640mb.xlsx"))
        << u"El archivo XLSX es demasiado grande para importarlo"_s;
    // The size given to relleno is in MiB: 2048 here makes the 2 GiB of the row's name.
    QTest::newRow("2 GiB de espacios") << xlsxDeUnaHoja(relleno(parteHoja, inicio, 2048))
                                       << u"El archivo XLSX es demasiado grande para importarlo"_s;
    // Not const, unlike the other parts, because its declared size is changed before the workbook
    // is built.
    auto mentiroso = relleno(parteHoja, inicio, 2048);
    mentiroso.tamano = 4096;
    // minizip no entrega más de lo declarado: la hoja queda cortada.
    QTest::newRow("2 GiB que declaran 4 KB")
        << xlsxDeUnaHoja(mentiroso) << u"La hoja «H» está dañada"_s;
    // Here another limit answers. 100 MiB does not reach the size that stops the 2 GiB row, but
    // the spaces form a single run of text above 1 MB.
    QTest::newRow("100 MiB de espacios") << xlsxDeUnaHoja(relleno(parteHoja, inicio, 100))
                                         << u"El archivo XLSX tiene un texto de más de 1 MB"_s;
    // The XML is well formed and closed, so the length of the text, 2,097,152 letters, is the only
    // reason left to refuse it.
    QTest::newRow("celda de 2 MiB") << xlsxDeUnaHoja(
        {parteHoja, "<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>"
                        + QByteArray(2 << 20, 'A') + "</t></is></c></row></sheetData></worksheet>"})
                                    << u"El archivo XLSX tiene un texto de más de 1 MB"_s;
}

void TstImportacion::archivoIlegible()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, mensaje);
    const auto hojas = leerHojas(bytes);
    // This check leaves the test when the reader accepted the bytes, so error() is consulted below
    // only where there is one.
    QVERIFY(!hojas.has_value());
    // Only the beginning is compared, so a message may end in details that the table does not
    // state.
    QVERIFY2(hojas.error().startsWith(mensaje), qPrintable(hojas.error()));
}

void TstImportacion::topeCuentaSoloCeldasConDatos_data()
{
    QTest::addColumn<int>("filas");
    QTest::addColumn<bool>("aceptado");
    // Con la columna A vacía, cada fila ocupa dos casillas pero tiene una sola celda.
    QTest::newRow("900.000 filas con datos en B") << 900'000 << true;
    // One cell above the limit. The row before it guards the opposite mistake: counting empty
    // slots would make 900,000 rows weigh 1,800,000 and be refused.
    QTest::newRow("1.000.001 filas con datos en B") << 1'000'001 << false;
}

void TstImportacion::topeCuentaSoloCeldasConDatos()
{
    QFETCH(int, filas);
    QFETCH(bool, aceptado);
    QByteArray xml = "<worksheet><sheetData>";
    // Saves repeated reallocations while up to a million rows are appended; it sets no limit on
    // the size.
    xml.reserve(filas * 36);
    // The row element has no number of its own, and the cell reference names column B, which is
    // what leaves A empty.
    for (int i = 1; i <= filas; ++i)
        xml += "<row><c r=\"B" + QByteArray::number(i) + "\"><v>1</v></c></row>";
    xml += "</sheetData></worksheet>";
    const auto hojas = leerHojas(zarvo::pruebas::xlsxDeUnaHoja({"xl/worksheets/sheet1.xml", xml}));
    QCOMPARE(hojas.has_value(), aceptado);
    if (aceptado) {
        QCOMPARE(hojas->at(0).filas.size(), filas);
        // The null shows that the reader fills the gap of column A even though it does not count
        // it towards the limit.
        QCOMPARE(hojas->at(0).filas.last(), fila({nulo, 1.0}));
    } else {
        QVERIFY2(hojas.error().contains(u"más de 1.000.000 celdas"_s), qPrintable(hojas.error()));
    }
}

// Folding makes headers comparable: outer spaces go, letters become lower case and lose their
// accents, and ñ becomes n.
void TstImportacion::plegarCelda_data()
{
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("plegado");
    QTest::newRow("nulo") << QVariant() << QString();
    QTest::newRow("tildes y eñe") << QVariant(u"  Designación Ñandú "_s) << u"designacion nandu"_s;
    QTest::newRow("diéresis") << QVariant(u"PINGÜINO"_s) << u"pinguino"_s;
    // A whole number folds without decimals, so the cell 1500.0 and the text "1500" give the same
    // result.
    QTest::newRow("número entero") << QVariant(1500.0) << u"1500"_s;
    QTest::newRow("número decimal") << QVariant(12.5) << u"12.5"_s;
    QTest::newRow("booleano") << QVariant(true) << u"true"_s;
    // The degree sign is not an accent and stays, so whatever is compared with a folded "N°" has
    // to contain it.
    QTest::newRow("símbolo de grado queda") << QVariant(u"N° Ítem"_s) << u"n° item"_s;
}

void TstImportacion::plegarCelda()
{
    QFETCH(QVariant, valor);
    QFETCH(QString, plegado);
    QCOMPARE(zarvo::budget::plegarCelda(valor), plegado);
}

void TstImportacion::leerNumeroCelda_data()
{
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<double>("numero");
    // Los textos siguen la lectura de la grilla (leerNumeroEsCl); aquí, lo propio de celdas.
    QTest::newRow("número tal cual") << QVariant(1234.567) << 1234.567;
    // The dot separates thousands, so "9.800" is nine thousand eight hundred and not 9.8.
    QTest::newRow("texto con miles") << QVariant(u"9.800"_s) << 9800.0;
    QTest::newRow("texto con peso y miles") << QVariant(u"$ 1.234.567"_s) << 1234567.0;
    QTest::newRow("texto decimal") << QVariant(u"12,5"_s) << 12.5;
    // Gathering every digit of the text would give 122; the reading has to stop before the unit.
    QTest::newRow("la unidad no suma dígitos") << QVariant(u"12 m2"_s) << 12.0;
    QTest::newRow("nulo") << QVariant() << 0.0;
    // Zero rather than one: a true cell holds no quantity or price, although QVariant could
    // convert it.
    QTest::newRow("booleano") << QVariant(true) << 0.0;
}

void TstImportacion::leerNumeroCelda()
{
    QFETCH(QVariant, valor);
    QFETCH(double, numero);
    QCOMPARE(zarvo::budget::leerNumeroCelda(valor), numero);
}

// Letters have no zero, so this is not plain base 26: after Z (25) comes AA (26). Two letters run
// out at 26 + 26 × 26 − 1 = 701, and 702 needs three. XFD is the last column an XLSX sheet can
// have.
void TstImportacion::letraColumna_data()
{
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("letras");
    QTest::newRow("0") << 0 << u"A"_s;
    QTest::newRow("25") << 25 << u"Z"_s;
    QTest::newRow("26") << 26 << u"AA"_s;
    QTest::newRow("701") << 701 << u"ZZ"_s;
    QTest::newRow("702") << 702 << u"AAA"_s;
    QTest::newRow("16383") << 16383 << u"XFD"_s;
}

void TstImportacion::letraColumna()
{
    QFETCH(int, indice);
    QFETCH(QString, letras);
    QCOMPARE(zarvo::budget::letraColumna(indice), letras);
}

// The mapping lists, in order, the columns of code, description, unit, quantity, unit price and
// total, counted from 0, with -1 for one that was not found. The expected header position is also
// counted from 0, or is -1 when no row qualifies.
void TstImportacion::detectarEncabezado_data()
{
    QTest::addColumn<QList<Fila>>("filas");
    QTest::addColumn<int>("fila");
    QTest::addColumn<MapeoColumnas>("mapeo");

    QList<Fila> bloqueTitulo;
    for (int i = 0; i < 7; ++i)
        bloqueTitulo << fila({u"Constructora Los Aromos — hoja %1"_s.arg(i)});
    bloqueTitulo << fila(
        {u"N°"_s, u"Designación"_s, u"Und"_s, u"Cant"_s, u"Precio"_s, u"Parcial"_s})
                 << fila({u"1"_s, u"Excavación"_s, u"m3"_s, 3.0, 100.0, 300.0});
    // Seven title rows push the header to position 7. "Precio" alone is not accepted as unit
    // price, so that column stays at -1, while "Parcial" does serve as total.
    QTest::newRow("encabezado en la fila 8")
        << bloqueTitulo << 7 << MapeoColumnas{0, 1, 2, 3, -1, 5};

    QTest::newRow("Ítem a Total en A–F") << QList<Fila>{fila(
        {u"Ítem"_s, u"Descripción"_s, u"Unidad"_s, u"Cantidad"_s, u"P. Unitario"_s, u"Total"_s})}
                                         << 0 << MapeoColumnas{0, 1, 2, 3, 4, 5};

    // "Partida N°" sirve de código y de descripción: la descripción se queda la columna.
    QTest::newRow("código y descripción en la misma columna")
        << QList<Fila>{fila({nulo, u"Partida N° / glosa"_s, u"U/M"_s, u"Valor unitario"_s})} << 0
        << MapeoColumnas{-1, 1, 2, -1, 3, -1};

    // Gana la primera fila con el mayor puntaje; la columna es la primera que calza.
    QTest::newRow("empate: la primera fila")
        << QList<Fila>{fila({u"Total"_s, u"Subtotal"_s, u"Precio unitario"_s}),
                       fila({u"Total"_s, u"Unitario"_s}),
                       fila({u"Monto"_s, u"Subtotal"_s, u"Cantidad"_s})}
        << 0 << MapeoColumnas{-1, -1, -1, -1, 2, 0};

    // Filler takes positions 0 to 29, so the perfectly good header added next is the thirty-first
    // row and falls just outside the search.
    QList<Fila> largo(30, fila({u"texto"_s}));
    largo << fila({u"Descripción"_s, u"Cantidad"_s});
    QTest::newRow("más allá de la fila 30 no se busca") << largo << -1 << MapeoColumnas{};
    QTest::newRow("hoja vacía") << QList<Fila>{} << -1 << MapeoColumnas{};
}

void TstImportacion::detectarEncabezado()
{
    QFETCH(QList<Fila>, filas);
    QFETCH(int, fila);
    QFETCH(MapeoColumnas, mapeo);
    const DeteccionEncabezado d = zarvo::budget::detectarEncabezado(filas);
    QCOMPARE(d.fila, fila);
    // One comparison covers the whole mapping, through the JSON form of both sides.
    QCOMPARE(d.mapeo.aJson(), mapeo.aJson());
}

// El presupuesto de la planilla de prueba, fila por fila.
void TstImportacion::filasALineas()
{
    const auto hojas = leerHojas(fixture("presupuesto_openpyxl.xlsx"));
    QVERIFY2(hojas.has_value(), qPrintable(hojas.error()));
    const QList<Fila> &filas = hojas->at(0).filas;
    const auto d = zarvo::budget::detectarEncabezado(filas);
    // The header is in sheet row 4, but its position is 2 because blank row 3 is not in the list.
    QCOMPARE(d.fila, 2);
    // Conversion starts after the header: of 12 rows, the two title rows and the header drop out
    // and 9 lines remain.
    const auto lineas = zarvo::budget::filasALineas(filas, d.fila, d.mapeo);

    QStringList obtenidas;
    for (const auto &l : lineas) {
        QCOMPARE(l.id.size(), 8);
        // The call with three arguments fills %1 to %3 in one pass; each later arg takes the
        // lowest marker left, first the quantity and then the price.
        obtenidas << u"%1|%2|%3|%4|%5"_s.arg(aTexto(l.tipo), l.descripcion, l.unidad)
                         .arg(l.cantidad)
                         .arg(l.precioUnitario);
    }
    // A row with a unit is a partida, even without a code, as "Señalética de obra" shows. Without
    // one, the code decides: "1" and "2" give a titulo, "2.1" and "3-1" a subtitulo. The missing
    // price of "Moldaje de madera" comes from 15000 ÷ 10 = 1500.
    const QStringList esperadas{
        u"titulo|OBRAS PRELIMINARES||0|0"_s,
        u"partida|Instalación de faenas|gl|1|850000"_s,
        u"titulo|OBRA GRUESA||0|0"_s,
        u"subtitulo|Hormigones||0|0"_s,
        u"partida|Hormigón H-25 en fundaciones|m3|12.5|98500"_s,
        u"partida|Moldaje de madera|m2|10|1500"_s,     // total ÷ cantidad
        u"partida|Enfierradura A630|kg|1234.5|1250"_s, // "$ 1.250": mil doscientos cincuenta
        u"partida|Señalética de obra|u|3|2500"_s,      // 2500,4 al peso
        u"subtitulo|Aseo y entrega final||0|0"_s,      // código con guion
    };
    QCOMPARE(obtenidas, esperadas);
    // Checks that identifiers are not simply a constant of the right length.
    QVERIFY(lineas[0].id != lineas[1].id);
}

void TstImportacion::filasALineasSinEncabezadoNiDescripcion()
{
    // With -1 as header position the first row is data too. It has a unit but no price, and the
    // second a price but no unit.
    const QList<Fila> filas{fila({u"A"_s, u"Excavación"_s, u"m3"_s}),
                            fila({u"B"_s, u"Relleno"_s, nulo, nulo, 0.5})};
    // Sin encabezado se toman todas las filas; la media unidad de precio sube al peso.
    MapeoColumnas m;
    // Only these three columns are assigned, so the "A" and "B" of the first column are not
    // offered as codes.
    m.descripcion = 1;
    m.unidad = 2;
    m.precio = 4;
    const auto lineas = zarvo::budget::filasALineas(filas, -1, m);
    QCOMPARE(lineas.size(), 2);
    QVERIFY(lineas[0].esPartida());
    QCOMPARE(lineas[1].precioUnitario, 1.0);
    // The same rows with no description column give no lines at all, rather than lines without a
    // name.
    QVERIFY(zarvo::budget::filasALineas(filas, -1, MapeoColumnas{}).isEmpty());
}

// Tres hojas: gana la que trae más filas con unidad o precio, y su nombre acompaña el resultado.
void TstImportacion::libroDePartidas()
{
    using zarvo::pruebas::HojaPrueba;
    // Rows that count per sheet: none in "Portada", three in "Obra gruesa" and two in
    // "Terminaciones". The winner is in the middle, so picking simply the first or the last sheet
    // would fail.
    const QList<HojaPrueba> hojas{
        {u"Portada"_s, {{u"Biblioteca de partidas"_s}}, {}},
        {u"Obra gruesa"_s,
         {{u"Código"_s, u"Partida"_s, u"Unidad"_s, u"Precio unitario"_s},
          {u"12"_s, u"Excavación manual"_s, u"m3"_s, 8500.4},
          {u"1.2"_s, u"Relleno compactado"_s, u"m3"_s, 6200.5},
          {nulo, u"Título sin datos"_s},
          {u"14"_s, u"Trazado"_s, nulo, u"1.234,5"_s}},
         {}},
        {u"Terminaciones"_s,
         {{u"Descripción"_s, u"Und"_s, u"Cantidad"_s, u"Total"_s},
          {u"Pintura"_s, u"m2"_s, 4.0, 10000.0},
          {u"Cerámica"_s, u"m2"_s}},
         {}},
    };
    const QString ruta = m_tmp.filePath(u"biblioteca.xlsx"_s);
    QVERIFY(zarvo::pruebas::escribirXlsx(ruta, hojas));
    const auto libro = leerLibroPartidas(leerArchivo(ruta));
    QVERIFY2(libro.has_value(), qPrintable(libro.error()));
    QCOMPARE(libro->hoja, u"Obra gruesa"_s);
    // "Título sin datos" has neither unit nor price and is left out; "Trazado" has no unit but
    // enters by its price.
    QCOMPARE(libro->partidas.size(), 3);
    const auto &p = libro->partidas;
    // The code arrives as text in the cell and is delivered as an integer.
    QCOMPARE(p[0].codigo, std::optional<qint64>(12));
    // 8500.4 is rounded to whole pesos.
    QCOMPARE(p[0].precio, 8500.0);
    QCOMPARE(p[1].codigo, std::nullopt); // "1.2" no es solo dígitos
    QCOMPARE(p[1].precio, 6201.0);       // mitades hacia arriba
    QCOMPARE(p[2].nombre, u"Trazado"_s);
    // The text is read as 1234.5 and then rounded up, so number reading and rounding work together
    // here.
    QCOMPARE(p[2].precio, 1235.0);

    // En empate gana la primera hoja; un precio por total ÷ cantidad también vale.
    const auto empate = partidasDeHojas(
        {{u"A"_s, {fila({u"Descripción"_s, u"Unidad"_s}), fila({u"x"_s, u"m"_s})}},
         {u"B"_s,
          {fila({u"Descripción"_s, u"Cantidad"_s, u"Total"_s}), fila({u"y"_s, 2.0, 5.0})}}});
    // Each sheet has one row that counts: x by its unit, y by its price of 5 ÷ 2 = 2.5.
    QCOMPARE(empate.hoja, u"A"_s);
    // An empty list of sheets is not an error here: the result simply has no partidas.
    QCOMPARE(partidasDeHojas({}).partidas.size(), 0);
    // Bytes that are not a workbook must come back as a failure, not as a book without partidas.
    QVERIFY(!leerLibroPartidas("no es un excel").has_value());
}

// This main creates no application object, so a test that needs an event loop cannot be added
// without changing the macro.
QTEST_APPLESS_MAIN(TstImportacion)
#include "tst_importacion.moc"
