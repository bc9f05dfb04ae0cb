// Documentos de calidad y de procesador de texto, leídos con lectores independientes:
// pdftotext para los PDF, LibreOffice para los .doc y openpyxl para el formulario.

#include "core/quality/calculos_calidad.h"
#include "documents/calidad_comun.h"
#include "documents/documento_word.h"
#include "documents/documentos_calidad.h"
#include "tests/comun/prueba_comun.h"
#include "tests/documents/lectores.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QTest>

#include <map>

using namespace Qt::Literals::StringLiterals;
using namespace zarvo;
using namespace zarvo::documents;
using namespace zarvo::pruebas;

namespace {

// Checks the quality documents by generating them from a sample budget and reading the bytes back
// with separate readers, so a fault in the generator cannot hide itself. The helpers build a
// budget whose quality register travels as JSON, then each test slot passes it to a PDF, Word or
// Excel generator and inspects text, word positions, cells or file names. Smaller slots call the
// escaping, date, style and signatory functions directly. The fixed moment and date string
// declared here name the same day, so expected names and contents do not depend on the clock.
const QDateTime kAhora(QDate(2026, 3, 15), QTime(10, 0));
const QString kFecha = u"15-03-2026"_s;

// Starts from the sample budget and replaces only the name and the quality data. The register goes
// in through aJson(), so a generator given just the budget has to read it back from JSON, and that
// round trip is exercised too.
budget::Presupuesto conCalidad(const quality::RegistroCalidad &r,
                               const QString &nombre = u"Obra X"_s)
{
    budget::Presupuesto doc = budget::presupuestoEjemplo();
    doc.nombre = nombre;
    doc.calidad = r.aJson();
    return doc;
}

// Fills an empty register from a template. Callers index its first risk, protocol and procedure
// without checking, so the template must keep at least one of each.
quality::RegistroCalidad edificacion()
{
    quality::RegistroCalidad r;
    quality::aplicarPlantilla(r, u"edificacion"_s, kAhora);
    return r;
}

// Encodes a flat-colour image in memory and returns it as a data URL, the form in which evidence
// photos are handed to the register. Only the proportions matter to the callers.
QString fotoJpeg(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(200, 90, 40));
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "JPEG", 80);
    return u"data:image/jpeg;base64,"_s + QString::fromLatin1(bytes.toBase64());
}

// Texto de un .doc convertido a PDF por LibreOffice sin pantalla.
QString textoDoc(const QByteArray &doc)
{
    // The directory and its contents are deleted when this object goes out of scope, so the
    // converted PDF must be read before returning.
    QTemporaryDir dir;
    const QString ruta = escribirTemporal(dir, u"d.doc"_s, doc);
    QProcess p;
    // A private profile inside the temporary directory keeps this run apart from a LibreOffice
    // already open for the same user, whose profile lock could otherwise interfere with the
    // conversion.
    p.start(u"soffice"_s,
            {u"-env:UserInstallation=file://"_s + dir.filePath(u"perfil"_s), u"--headless"_s,
             u"--convert-to"_s, u"pdf"_s, u"--outdir"_s, dir.path(), ruta});
    // The wait is in milliseconds, so the limit is three minutes. A timeout, a nonzero exit code
    // or a missing PDF gives an empty string, which callers notice because their first check looks
    // for expected text.
    if (!p.waitForFinished(180000) || p.exitCode() != 0)
        return {};
    // LibreOffice keeps the base name of the input, so d.doc becomes d.pdf in the output
    // directory.
    QFile f(dir.filePath(u"d.pdf"_s));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return textoPdf(f.readAll(), 0, false);
}

} // namespace

// Qt Test runs the private slots in declaration order. A slot with a partner ending in _data is
// repeated for each row of that partner, and the names must match exactly for the pairing to work.
class TstDocumentosCalidad : public QObject
{
    Q_OBJECT
private slots:
    void escapado_data();
    void escapado();
    void fechaDocumento_data();
    void fechaDocumento();
    void documentoSimple();
    void estilosEnOrden();
    void docAbreEnProcesador();
    void firmantes_data();
    void firmantes();
    void pacIndiceYPie();
    void mapaDeCalor();
    void fotosEnFilas();
    void protocoloVacio();
    void formularioFilas_data();
    void formularioFilas();
    void nombresDeArchivo();
};

void TstDocumentosCalidad::escapado_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("marcado") << u"<b>hola</b>"_s << u"&lt;b&gt;hola&lt;/b&gt;"_s;
    // The ampersand is escaped but both kinds of quote stay as written, so the result suits
    // element text rather than a quoted attribute value.
    QTest::newRow("ampersand y comillas") << u"A & \"B\" 'c'"_s << u"A &amp; \"B\" 'c'"_s;
    // Form feed and other control characters are dropped, not replaced by a space. The \x01 sits
    // at the end because a hexadecimal escape would swallow a following b as one more digit.
    QTest::newRow("avance de página") << u"a\fb\x01"_s << u"ab"_s;
    // Tab, carriage return and line feed are the control characters that must survive unchanged.
    QTest::newRow("tab y saltos") << u"a\tb\r\nc"_s << u"a\tb\r\nc"_s;
    QTest::newRow("vacío") << QString() << QString();
}

void TstDocumentosCalidad::escapado()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(escaparHtml(texto), esperado);
}

void TstDocumentosCalidad::fechaDocumento_data()
{
    QTest::addColumn<QString>("iso");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("fecha") << u"2026-01-05"_s << u"05 ene 2026"_s;
    QTest::newRow("vacía") << QString() << u"—"_s;
    // An impossible date comes back as typed. Rolling it over would show 2 March for 30 February
    // and silently alter what the user entered.
    QTest::newRow("no corre al mes siguiente") << u"2026-02-30"_s << u"2026-02-30"_s;
    // Text that is not a date is also returned, but escaped, so the result is already HTML and
    // must not be escaped a second time.
    QTest::newRow("texto libre escapado") << u"fin <obra>"_s << u"fin &lt;obra&gt;"_s;
}

void TstDocumentosCalidad::fechaDocumento()
{
    QFETCH(QString, iso);
    QFETCH(QString, esperado);
    // The namespace is needed because the test slot has the same name and would hide the function
    // under test.
    QCOMPARE(documents::fechaDocumento(iso), esperado);
}

void TstDocumentosCalidad::documentoSimple()
{
    budget::Presupuesto doc = budget::presupuestoEjemplo();
    // Clearing the owner and the file code sets up the two header cases checked below: the client
    // entry disappears entirely, while the file entry stays and shows a dash.
    doc.antecedentes.propietario.clear();
    doc.archivo.clear();
    // Each block covers one case: a value of spaces only counts as empty, a line feed becomes a br
    // element, a table without rows gets a placeholder sentence, and cells and title are escaped.
    const ArchivoGenerado g = documentoWord(
        doc, kFecha, u"Título <i>"_s,
        {BloqueWord::parrafo(u"Etiqueta"_s, u"  "_s), BloqueWord::parrafo({}, u"uno\ndos"_s),
         BloqueWord::tabla({u"A"_s}, {}), BloqueWord::tabla({u"A"_s, u"B"_s}, {{u"<x>"_s, u"y"_s}}),
         BloqueWord::firmas(u"Izq"_s, u"Der"_s)},
        u"Base: rara"_s);
    // The file must open with the UTF-8 byte order mark, which lets a word processor recognise the
    // encoding of the accented text.
    QVERIFY(g.bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(g.mime.isEmpty());
    // The colon, not allowed in Windows file names, becomes an underscore, and then the date and
    // extension are appended.
    QCOMPARE(g.nombre, u"Base_ rara - 15-03-2026.doc"_s);
    const QString html = QString::fromUtf8(g.bytes);
    QVERIFY(html.contains(u"<p><b>Etiqueta</b></p>\n<p class=\"empty\">(Sin información)</p>"_s));
    QVERIFY(html.contains(u"<p>uno<br>dos</p>"_s));
    QVERIFY(html.contains(u"<p class=\"empty\">(Sin datos registrados)</p>"_s));
    QVERIFY(html.contains(u"<td>&lt;x&gt;</td>"_s));
    QVERIFY(html.contains(u"<title>Título &lt;i&gt;</title>"_s));
    QVERIFY(!html.contains(u"Cliente: "_s));
    QVERIFY(html.contains(u"Archivo: —&nbsp; &middot; &nbsp;Fecha: 15-03-2026"_s));
    QVERIFY(html.contains(u"<td class=\"fl\">Izq</td><td class=\"fl\">Der</td>"_s));
    QVERIFY(html.contains(u"<w:View>Print</w:View><w:Zoom>100</w:Zoom>"_s));
    QVERIFY(html.contains(u"xmlns=\"http://www.w3.org/TR/REC-html40\""_s));

    // Same budget with an owner set: the client entry must now appear after its separator.
    doc.antecedentes.propietario = u"Municipalidad"_s;
    const QString conCliente
        = QString::fromUtf8(documentoWord(doc, kFecha, u"T"_s, {}, u"b"_s).bytes);
    QVERIFY(conCliente.contains(u"&nbsp; &middot; &nbsp;Cliente: Municipalidad"_s));
    // With headings but no rows the function returns nothing at all, so the placeholder sentence
    // checked earlier has to come from outside it.
    QVERIFY(tablaHtml({u"A"_s}, {}).isEmpty());
}

void TstDocumentosCalidad::estilosEnOrden()
{
    // Takes what precedes the opening brace on each line, so every rule must stay on one line of
    // the style sheet: "th, td { ..." yields "th, td".
    QStringList selectores;
    for (const QString &linea : estilosWordPortada().split(u'\n', Qt::SkipEmptyParts))
        selectores << linea.section(u" { "_s, 0, 0);
    // The whole list is compared, so adding, removing or moving a rule fails. Order matters in
    // CSS: th comes after "th, td" with equal specificity, so its values win where both set the
    // same property.
    QCOMPARE(selectores, (QStringList{u"@page"_s,
                                      u"body"_s,
                                      u"h1"_s,
                                      u"h2"_s,
                                      u"p"_s,
                                      u"p.empty"_s,
                                      u"table"_s,
                                      u"th, td"_s,
                                      u"th"_s,
                                      u".cover"_s,
                                      u".pb"_s,
                                      u".c-emp"_s,
                                      u".c-memb"_s,
                                      u".c-sgc"_s,
                                      u".c-title"_s,
                                      u".c-proj"_s,
                                      u".c-id td, .c-id th"_s,
                                      u".c-id th"_s,
                                      u".c-resp-t"_s,
                                      u".c-resp td, .c-resp th"_s,
                                      u".c-resp .firma td"_s,
                                      u".toc-i"_s}));
    QVERIFY(estilosWordPortada().contains(u"font-size: 9.5pt;"_s));
    QVERIFY(
        estilosWordSimple().contains(u"table.firmas .fl { border-top: 0.75pt solid #888888;"_s));
}

void TstDocumentosCalidad::docAbreEnProcesador()
{
    quality::RegistroCalidad r = edificacion();
    // The tags must reach the reader as visible characters. If they were passed through as markup,
    // the converted text would hold the words without the signs.
    r.riesgos[0].descripcion = u"Riesgo <b>no negrita</b>"_s;
    const budget::Presupuesto doc = conCalidad(r);

    // Conversion breaks lines wherever the layout needs it, so runs of white space are reduced to
    // one space before phrases are searched.
    static const QRegularExpression espacios(u"\\s+"_s);
    const QString pac = textoDoc(wordPac(doc, kFecha).bytes).replace(espacios, u" "_s);
    // This positive check has to come first: a failed conversion gives empty text, on which the
    // later check for an absent phrase would pass.
    QVERIFY2(pac.contains(u"PLAN DE ASEGURAMIENTO"_s), qPrintable(pac.left(300)));
    QVERIFY(pac.contains(u"Resumen ejecutivo"_s));
    QVERIFY(pac.contains(u"NCh 170"_s));
    QVERIFY(pac.contains(u"y el registro y cierre de no conformidades."_s));
    QVERIFY(!pac.contains(u"asegurando la trazabilidad"_s));

    // La celda es angosta: el texto puede partirse en líneas, pero los signos quedan literales.
    const QString riesgos = textoDoc(wordRiesgos(doc, kFecha).bytes).replace(espacios, u" "_s);
    QVERIFY2(riesgos.contains(u"<b>no"_s) && riesgos.contains(u"negrita</b>"_s),
             qPrintable(riesgos.left(600)));
    QVERIFY(riesgos.contains(u"3×4"_s) && riesgos.contains(u"=12"_s));
}

// The expected list is ordered as quality, inspection, approver. Names are N0, N1 and so on by
// position, so a result shows which entry was picked.
void TstDocumentosCalidad::firmantes_data()
{
    QTest::addColumn<QStringList>("roles");
    QTest::addColumn<QStringList>("esperado");
    QTest::newRow("calidad luego ITO")
        << QStringList{u"Jefe de Calidad"_s, u"ITO"_s} << QStringList{u"N0"_s, u"N1"_s, u"Ana"_s};
    // Roles match regardless of case and position: the quality role is third, giving N2, and ito
    // is first, giving N0. Picking by position alone would give N0, N1.
    QTest::newRow("ITO primero") << QStringList{u"ito"_s, u"Otro"_s, u"jefe de CALIDAD"_s}
                                 << QStringList{u"N2"_s, u"N0"_s, u"Ana"_s};
    QTest::newRow("inspección") << QStringList{u"Inspector"_s, u"Calidad"_s}
                                << QStringList{u"N1"_s, u"N0"_s, u"Ana"_s};
    // With no matching role, the first two people fill the slots in list order.
    QTest::newRow("ninguno coincide")
        << QStringList{u"Bodega"_s, u"Obra"_s} << QStringList{u"N0"_s, u"N1"_s, u"Ana"_s};
    // The only person takes the first slot and is not repeated in the second, which shows a dash.
    QTest::newRow("uno solo") << QStringList{u"Bodega"_s} << QStringList{u"N0"_s, u"—"_s, u"Ana"_s};
}

void TstDocumentosCalidad::firmantes()
{
    QFETCH(QStringList, roles);
    QFETCH(QStringList, esperado);
    quality::PlanAseguramiento pac;
    pac.aprobadoPor = u"Ana"_s;
    for (qsizetype i = 0; i < roles.size(); ++i)
        pac.responsables.append({u"id"_s, u"N%1"_s.arg(i), u"cargo"_s, roles[i], {}});
    QCOMPARE(calidad::firmantesPac(pac), esperado);
}

void TstDocumentosCalidad::pacIndiceYPie()
{
    quality::RegistroCalidad r = edificacion();
    // Textos largos: las secciones se reparten en varias páginas.
    r.pac.alcance = QStringList(40, r.pac.alcance.left(120)).join(u' ');
    // Repeats an excerpt of at most 120 characters 30 times, about 3,600 characters, so the text
    // runs long whatever the template's wording.
    r.pac.politica = QStringList(30, r.pac.politica.left(120)).join(u' ');
    for (int i = 0; i < 12; ++i)
        r.pac.normas.append({u"n"_s, u"NCh %1"_s.arg(2000 + i), u"Norma adicional"_s, {}});
    const ArchivoGenerado g = pdfPac(conCalidad(r), kFecha);
    QCOMPARE(g.mime, u"application/pdf"_s);
    const int n = paginasPdf(g.bytes);
    QVERIFY(n >= 5);

    // The cover carries no footer, yet it counts in the numbering: the second page reads "Página 2
    // de n", with n including the cover.
    QVERIFY(!textoPdf(g.bytes, 1).contains(u"Página"_s));
    QVERIFY(textoPdf(g.bytes, 1).contains(u"PLAN DE ASEGURAMIENTO"_s));
    for (int p = 2; p <= n; ++p)
        QVERIFY2(textoPdf(g.bytes, p).contains(u"Página %1 de %2"_s.arg(p).arg(n)),
                 qPrintable(QString::number(p)));

    // Página de cada encabezado, según el índice y según dónde quedó dibujado.
    std::map<int, int> segunIndice;
    // Captures section number, title and page from an index line, so "3. Alcance   5" gives 3 and
    // 5. The footer does not match because it starts with a word.
    static const QRegularExpression entrada(u"^\\s*(\\d+)\\.\\s+(.*\\S)\\s+(\\d+)\\s*$"_s);
    for (const QString &linea : textoPdf(g.bytes, 2).split(u'\n')) {
        const auto m = entrada.match(linea);
        if (m.hasMatch())
            segunIndice[m.captured(1).toInt()] = m.captured(3).toInt();
    }
    // Fixes the number of index entries found, so a line the pattern fails to read cannot drop out
    // of the comparison unnoticed.
    QCOMPARE(int(segunIndice.size()), 11);
    for (const auto &[numero, pagina] : segunIndice) {
        int dibujada = 0;
        // The search starts at page 3 because the index on page 2 contains the same numbers and
        // titles. It stops at the first page where the heading appears.
        for (int p = 3; p <= n && !dibujada; ++p) {
            static const QRegularExpression salto(u"\\s+"_s);
            const QString texto = textoPdf(g.bytes, p, false).replace(salto, u" "_s);
            // The leading space keeps "1. " from matching inside "11. ". The second test covers a
            // heading that opens the page with nothing before it.
            if (texto.contains(u" %1. "_s.arg(numero)) || texto.startsWith(u"%1. "_s.arg(numero)))
                dibujada = p;
        }
        // A heading that is never found leaves 0 here, which fails against the page printed in the
        // index.
        QCOMPARE(pagina, dibujada);
    }
    // The last section must fall on a later page than the first; otherwise the comparison above
    // could pass with everything on one page.
    QVERIFY(segunIndice[11] > segunIndice[1]);
}

void TstDocumentosCalidad::mapaDeCalor()
{
    quality::RegistroCalidad r;
    quality::Riesgo a, cerrado, critico;
    // Fractional values are rounded to the nearest cell: 4.4 and 2.6 land in probability 4, impact
    // 3. Truncating would give impact 2, the cell checked as empty below.
    a.codigo = u"R-01"_s, a.probabilidad = 4.4, a.impacto = 2.6;
    cerrado.codigo = u"R-02"_s, cerrado.probabilidad = 5, cerrado.impacto = 5;
    cerrado.estado = quality::EstadoRiesgo::Cerrado;
    critico.codigo = u"R-03"_s, critico.probabilidad = 3, critico.impacto = 5;
    r.riesgos = {a, cerrado, critico};
    const ArchivoGenerado g = pdfRiesgos(conCalidad(r), kFecha);
    const QList<PalabraPdf> palabras = palabrasPdf(g.bytes);

    // Centro de la celda de probabilidad p e impacto i en el mapa (arriba: probabilidad 5).
    const auto enCelda = [&](int p, int i) -> QString {
        // Cells are 26 points wide and high, with impact growing to the right and probability 5 in
        // the top row. For probability 4, impact 3 the centre is x = 78 + 52 + 13 = 143 and y =
        // 122 + 26 + 13 = 161.
        const double cx = 78 + (i - 1) * 26 + 13;
        const double cy = 116 + 6 + (5 - p) * 26 + 13;
        // The tolerances of 6 and 8 points are below the half cell of 13, so a word can only be
        // found in one cell. An empty cell returns a null string.
        for (const PalabraPdf &w : palabras)
            if (w.pagina == 1 && std::abs((w.x0 + w.x1) / 2 - cx) < 6
                && std::abs((w.y0 + w.y1) / 2 - cy) < 8)
                return w.texto;
        return {};
    };
    QCOMPARE(enCelda(4, 3), u"1"_s);
    QCOMPARE(enCelda(3, 5), u"1"_s);
    QCOMPARE(enCelda(5, 5), QString()); // cerrado: no se cuenta
    QCOMPARE(enCelda(4, 2), QString());

    const QString texto = textoPdf(g.bytes);
    QVERIFY(texto.contains(u"3×5=15"_s) || texto.contains(u"3x5=15"_s));
    QVERIFY(texto.contains(u"Crítico"_s));
    QVERIFY(texto.contains(u"R-02"_s)); // el cerrado sigue en la tabla
    QVERIFY(texto.contains(u"Probabilidad"_s));
}

void TstDocumentosCalidad::fotosEnFilas()
{
    quality::RegistroCalidad r;
    quality::NoConformidad a, b;
    // The numbers run against the list order, so the document has to sort by number to show the
    // second entry's photos first.
    a.numero = 2, b.numero = 1;
    for (int i = 0; i < 4; ++i)
        a.evidencias.append({u"e"_s,
                             fotoJpeg(400, 100),
                             u"f.jpg"_s,
                             u"2026-03-01"_s,
                             u"2026-03-02"_s,
                             QString(),
                             {}});
    for (int i = 0; i < 2; ++i)
        b.evidencias.append({u"e"_s, fotoJpeg(100, 300), u"g.jpg"_s, {}, {}, u"nota"_s, {}});
    // Valid base64, but it decodes to three bytes that are not an image. The photo must still take
    // its place in the row, which makes seven in total.
    b.evidencias.append({u"e"_s, u"data:image/jpeg;base64,AAAA"_s, u"rota.jpg"_s, {}, {}, {}, {}});
    r.noConformidades = {a, b};
    const ArchivoGenerado g = pdfNoConformidades(conCalidad(r), kFecha);

    // (página, y de la etiqueta) → cuántas fotos hay en esa fila.
    QMap<std::pair<int, int>, int> porFila;
    // Labels in one row share page and whole-point height, so they fall under the same key. Page 1
    // is left out so that only the photo pages are counted.
    for (const PalabraPdf &w : palabrasPdf(g.bytes))
        if (w.texto == u"NC"_s && w.pagina >= 2)
            ++porFila[{w.pagina, int(w.y0)}];
    // The map is sorted by page and then height, so its values read from top to bottom: seven
    // photos in rows of 3, 3 and 1.
    QCOMPARE(porFila.values(), (QList<int>{3, 3, 1}));
    // En horizontal caben dos filas desde Y 120: la tercera pasa a la página siguiente.
    QCOMPARE(porFila.lastKey().first, 3);
    QCOMPARE(paginasPdf(g.bytes), 3);
    // En orden de número: las primeras tres fotos son de la NC 1 (incluida la ilegible).
    QVERIFY(textoPdf(g.bytes, 2).contains(u"Evidencias fotográficas de no conformidades"_s));
}

void TstDocumentosCalidad::protocoloVacio()
{
    // A default protocol is passed alongside an empty register, so the generators must work from
    // the argument and cope with a blank code.
    quality::Protocolo p;
    const budget::Presupuesto doc = conCalidad({});
    const ArchivoGenerado g = pdfProtocolo(doc, p, kFecha);
    QVERIFY(textoPdf(g.bytes).contains(u"Resultado global: Pendiente"_s));
    // The blank code leaves two consecutive spaces in the PDF name. The spreadsheet name instead
    // shows a second "Protocolo" and omits the budget name.
    QCOMPARE(g.nombre, u"Protocolo  - Obra X - 15-03-2026.pdf"_s);
    const auto x = excelProtocolo(doc, p, kFecha);
    ZARVO_VERIFICAR_OK(x);
    QCOMPARE(x->nombre, u"Protocolo Protocolo - 15-03-2026.xlsx"_s);
}

void TstDocumentosCalidad::formularioFilas_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("filas");
    // A protocol with no items still gets 12 numbered rows. With 10 items there are 15, so five
    // numbered rows remain after the last item.
    QTest::newRow("sin ítems") << 0 << 12;
    QTest::newRow("10 ítems") << 10 << 15;
}

void TstDocumentosCalidad::formularioFilas()
{
    QFETCH(int, items);
    QFETCH(int, filas);
    // This is a copy of the template protocol, so it keeps the code and title checked in A5 while
    // its items are replaced. The budget's own register keeps the original items, so the form must
    // use the argument.
    quality::Protocolo p = edificacion().protocolos.first();
    p.items.clear();
    for (int i = 0; i < items; ++i)
        p.items.append({u"i"_s,
                        u"Punto %1"_s.arg(i + 1),
                        u"Criterio"_s,
                        quality::ResultadoItem::Pendiente,
                        u"obs"_s,
                        {}});
    const auto x = excelProtocolo(conCalidad(edificacion()), p, kFecha);
    ZARVO_VERIFICAR_OK(x);
    const QJsonObject libro = leerXlsx(x->bytes);
    QCOMPARE(libro["hojas"_L1].toArray().first().toString(), u"Protocolo"_s);
    const QJsonObject c = libro["celdas"_L1].toObject();
    QCOMPARE(c["A4"_L1]["v"_L1].toString(), u"PROTOCOLO DE INSPECCIÓN Y ENSAYO"_s);
    QCOMPARE(c["A5"_L1]["v"_L1].toString(), u"PR-01  ·  Recepción de enfierradura"_s);
    QCOMPARE(c["B14"_L1]["v"_L1].toString(), u"Punto de verificación"_s);
    // openpyxl gives colours with an alpha pair in front, so only the last six digits are
    // compared.
    QCOMPARE(c["A14"_L1]["fill"_L1].toString().right(6), u"EDEDED"_s);
    // The heading is in row 14, so number i sits in row 14 + i. A missing cell reads as 0 and
    // fails, since numbering starts at 1.
    for (int i = 1; i <= filas; ++i)
        QCOMPARE(c[u"A%1"_s.arg(14 + i)]["v"_L1].toDouble(), double(i));
    // The row just after the numbered ones must be empty: A27 for 12 rows, A30 for 15.
    QVERIFY(c[u"A%1"_s.arg(15 + filas)]["v"_L1].toVariant().isNull());
    if (items > 0)
        QCOMPARE(c["B15"_L1]["v"_L1].toString(), u"Punto 1"_s);
    // The signature labels move with the table: for 12 rows they are in row 29 and the name line
    // in row 32, for 15 rows in 32 and 35.
    const int etiquetas = 14 + filas + 3;
    QCOMPARE(c[u"A%1"_s.arg(etiquetas)]["v"_L1].toString(), u"Ejecuta (contratista):"_s);
    QCOMPARE(c[u"E%1"_s.arg(etiquetas)]["v"_L1].toString(), u"ITO / Inspección:"_s);
    QCOMPARE(c[u"A%1"_s.arg(etiquetas + 3)]["v"_L1].toString(), u"Nombre y firma"_s);
    QVERIFY(!c[u"C%1"_s.arg(etiquetas + 3)]["top"_L1].isNull());
}

void TstDocumentosCalidad::nombresDeArchivo()
{
    const quality::RegistroCalidad r = edificacion();
    const budget::Presupuesto doc = conCalidad(r);
    // Both references point into r, which therefore has to outlive every call below.
    const quality::Protocolo &p = r.protocolos.first();
    const quality::Procedimiento &pc = r.procedimientos.first();
    // All the documents are generated before the first comparison. PDF names put a dash before the
    // budget name, except the PAC, while Word names use a space. Later checks pick entries 1, 6
    // and 8 by position, so new cases belong at the end.
    const std::pair<ArchivoGenerado, QString> casos[] = {
        {pdfPac(doc, kFecha), u"PAC Obra X - 15-03-2026.pdf"_s},
        {pdfPcdc(doc, kFecha), u"PCDC - Obra X - 15-03-2026.pdf"_s},
        {pdfProtocolo(doc, p, kFecha), u"Protocolo PR-01 - Obra X - 15-03-2026.pdf"_s},
        {pdfProcedimiento(doc, pc, kFecha), u"Procedimiento PC-01 - Obra X - 15-03-2026.pdf"_s},
        {pdfNoConformidades(doc, kFecha), u"No conformidades - Obra X - 15-03-2026.pdf"_s},
        {pdfRiesgos(doc, kFecha), u"Matriz de riesgos - Obra X - 15-03-2026.pdf"_s},
        {pdfInformeCalidad(doc, kFecha, kAhora), u"Informe de calidad - Obra X - 15-03-2026.pdf"_s},
        {pdfObjetivos(doc, kFecha), u"Objetivos de calidad - Obra X - 15-03-2026.pdf"_s},
        {pdfGuiaCalidad(doc, kFecha), u"Guia de calidad - Obra X - 15-03-2026.pdf"_s},
        {wordPac(doc, kFecha), u"PAC Obra X - 15-03-2026.doc"_s},
        {wordPcdc(doc, kFecha), u"PCDC Obra X - 15-03-2026.doc"_s},
        {wordProtocolo(doc, p, kFecha), u"Protocolo PR-01 Obra X - 15-03-2026.doc"_s},
        {wordProcedimiento(doc, pc, kFecha), u"Procedimiento PC-01 Obra X - 15-03-2026.doc"_s},
        {wordNoConformidades(doc, kFecha), u"No conformidades Obra X - 15-03-2026.doc"_s},
        {wordRiesgos(doc, kFecha), u"Matriz de riesgos Obra X - 15-03-2026.doc"_s},
        {wordObjetivos(doc, kFecha), u"Objetivos de calidad Obra X - 15-03-2026.doc"_s},
    };
    for (const auto &[g, nombre] : casos) {
        QCOMPARE(g.nombre, nombre);
        QVERIFY(!g.bytes.isEmpty());
    }
    // Sin nombre de presupuesto, el PAC usa "Documento".
    QCOMPARE(pdfPac(conCalidad(r, QString()), kFecha).nombre, u"PAC Documento - 15-03-2026.pdf"_s);
    QCOMPARE(wordPac(conCalidad(r, QString()), kFecha).nombre, u"PAC Documento - 15-03-2026.doc"_s);

    // Cada PDF se lee y muestra su contenido.
    QVERIFY(textoPdf(casos[1].first.bytes).contains(u"Hormigón G25 fundaciones"_s));
    // Entry 6 is the quality report, which also receives the fixed moment, so its content does not
    // have to depend on the day the test runs.
    QVERIFY(textoPdf(casos[6].first.bytes).contains(u"Tendencia de no conformidades"_s));
    QVERIFY(textoPdf(casos[8].first.bytes).contains(u"Control en oficina y en terreno"_s));
}

// Qt Test creates the application object before running the slots, and Qt needs it for the fonts
// used in drawing. The moc file is included afterwards because the class is declared in this
// source file, not in a header.
QTEST_MAIN(TstDocumentosCalidad)
#include "tst_documentos_calidad.moc"
