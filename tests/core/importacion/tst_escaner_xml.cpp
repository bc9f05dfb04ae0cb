// Lector XML de las partes grandes de un libro: lo que entrega de un XML bien formado, lo que
// rechaza de uno dañado, y que da lo mismo leyendo de a un byte (cortes en cualquier lugar).

#include "core/budget/importacion/escaner_xml.h"

#include <QBuffer>
#include <QTest>

using zarvo::budget::detalle::EscanerXml;
using namespace Qt::Literals::StringLiterals;

namespace {

// Entrega los bytes de a uno: cada marca, texto y entidad queda cortada entre lecturas.
class Goteo : public QIODevice
{
public:
    // The device opens itself, so it can go straight to recorrer. Unbuffered keeps QIODevice from
    // placing its own read-ahead buffer between readData and the scanner.
    explicit Goteo(QByteArray datos)
        : m_datos(std::move(datos))
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }

protected:
    // Gives at most one byte however many are asked for, and checks max before writing to d.
    qint64 readData(char *d, qint64 max) override
    {
        if (m_pos >= m_datos.size() || max <= 0)
            return 0;
        *d = m_datos.at(m_pos++);
        return 1;
    }
    // QIODevice declares this pure virtual, so the class needs it to be instantiable; -1 reports
    // failure.
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_datos;
    qsizetype m_pos = 0;
};

// "<a r=1>texto</a>": inicios con el atributo r si lo hay, textos resueltos y cierres; o
// "ERROR" si el lector lo rechaza.
QByteArray recorrer(QIODevice &d)
{
    // The trace is returned only at FinDocumento. An error at any point discards what was
    // gathered, so a bad tail fails a document whose beginning was good.
    EscanerXml x(d);
    QByteArray r;
    for (;;) {
        switch (x.siguiente()) {
        case EscanerXml::Evento::Inicio:
            r += '<' + x.nombre().toByteArray();
            // Only r is looked up, so t="s" and the xmlns declarations leave no mark in the
            // expected strings.
            if (const auto a = x.atributo("r"))
                r += " r=" + a->toByteArray();
            r += '>';
            break;
        case EscanerXml::Evento::Fin:
            r += "</" + x.nombre().toByteArray() + '>';
            break;
        case EscanerXml::Evento::Texto:
            // Text is appended straight to the trace, so pieces delivered in several events join
            // up. A refusal here reads the same as an Error event, and the rows do not tell which
            // of the two caught the fault.
            if (!x.anexarTexto(r))
                return "ERROR";
            break;
        case EscanerXml::Evento::FinDocumento:
            return r;
        case EscanerXml::Evento::Error:
            return "ERROR";
        }
    }
}

} // namespace

// Qt Test runs each private slot as a test, except that leer_data only supplies the rows for leer.
class TstEscanerXml : public QObject
{
    Q_OBJECT
private slots:
    void leer_data();
    void leer();
    void textoDelElementoYSaltar();
    void textoDesmesuradoSeCorta();
};

void TstEscanerXml::leer_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QByteArray>("esperado");
    const QByteArray decl = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                            "\r\n";
    // The self-closing C2 cell must produce a start and an end, and the line break after the
    // declaration must produce no text.
    QTest::newRow("hoja")
        << decl
               + R"(<worksheet xmlns="x"><sheetData><row r="2"><c r="B2" t="s"><v>3</v></c><c r='C2'/></row></sheetData></worksheet>)"
        << QByteArray("<worksheet><sheetData><row r=2><c r=B2><v>3</v></c><c "
                      "r=C2></c></row></sheetData></worksheet>");
    // Names come out without their namespace prefix, for elements and closings alike.
    QTest::newRow("prefijos") << QByteArray(R"(<x:a xmlns:x="u"><x:row r="1">1</x:row></x:a>)")
                              << QByteArray("<a><row r=1>1</row></a>");
    // Numeric references become UTF-8: &#209; is U+00D1, bytes C3 91, and &#x1F600; needs four
    // bytes.
    QTest::newRow("entidades") << QByteArray(
        "<t>a&amp;b &lt;c&gt; &quot;&apos; &#209;&#xF1;&#x1F600;</t>")
                               << QByteArray("<t>a&b <c> \"' \xC3\x91\xC3\xB1\xF0\x9F\x98\x80</t>");
    // XML counts CR LF as one line end and a lone CR as another, both delivered as LF.
    QTest::newRow("saltos de línea")
        << QByteArray("<t>a\r\nb\rc\nd</t>") << QByteArray("<t>a\nb\nc\nd</t>");
    QTest::newRow("cdata y comentario")
        << QByteArray("<t><!-- nada <t> --><![CDATA[a<b&c]]>d</t>") << QByteArray("<t>a<b&cd</t>");
    QTest::newRow("marca de orden UTF-8")
        << QByteArray("\xEF\xBB\xBF<t>ñ</t>") << QByteArray("<t>\xC3\xB1</t>");
    // Byte F1 alone is not valid UTF-8; it becomes C3 B1 only because the declaration names its
    // encoding.
    QTest::newRow("latin-1 declarado")
        << QByteArray("<?xml version='1.0' encoding='ISO-8859-1'?><t>\xF1</t>")
        << QByteArray("<t>\xC3\xB1</t>");
    // The length is explicit because the literal contains zero bytes: 2 for the byte order mark
    // plus 8 characters of 2 bytes make 18.
    QTest::newRow("UTF-16") << QByteArray("\xFF\xFE<\0t\0>\0\xF1\0<\0/\0t\0>\0", 18)
                            << QByteArray("<t>\xC3\xB1</t>");
    QTest::newRow("'>' en atributo")
        << QByteArray(R"(<a r="x>y"/>)") << QByteArray("<a r=x>y></a>");
    // White space inside the root is text and is kept; outside it is dropped.
    QTest::newRow("espacios alrededor") << QByteArray("  <a>\n</a>\n ") << QByteArray("<a>\n</a>");

    // From this row on the documents are malformed or unsupported, and each must end in ERROR.
    QTest::newRow("cierre cruzado") << QByteArray("<a><b></a></b>") << QByteArray("ERROR");
    QTest::newRow("truncado") << QByteArray("<a><b>texto") << QByteArray("ERROR");
    QTest::newRow("truncado en marca") << QByteArray("<a><b r=\"1") << QByteArray("ERROR");
    QTest::newRow("vacío") << QByteArray() << QByteArray("ERROR");
    // XML predefines five entities; nbsp belongs to HTML and is unknown without a declaration.
    QTest::newRow("entidad desconocida") << QByteArray("<t>&nbsp;</t>") << QByteArray("ERROR");
    QTest::newRow("carácter nulo") << QByteArray("<t>&#0;</t>") << QByteArray("ERROR");
    QTest::newRow("amp suelto") << QByteArray("<t>a & b</t>") << QByteArray("ERROR");
    QTest::newRow("doctype") << QByteArray("<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>")
                             << QByteArray("ERROR");
    QTest::newRow("atributo sin comillas") << QByteArray("<a r=1/>") << QByteArray("ERROR");
    QTest::newRow("atributos pegados") << QByteArray(R"(<a r="1"t="2"/>)") << QByteArray("ERROR");
    QTest::newRow("basura en la marca")
        << QByteArray(R"(<a r="1" &#x41; t="2"/>)") << QByteArray("ERROR");
    QTest::newRow("'<' en atributo")
        << QByteArray(R"(<a r="4<!-- c -->"/>)") << QByteArray("ERROR");
    QTest::newRow("entidad desconocida entre celdas")
        << QByteArray("<c>&bogus;<v>1</v></c>") << QByteArray("ERROR");
    QTest::newRow("UTF-8 inválido")
        << QByteArray("<t>Cap\xC3&amp;\xADtulo</t>") << QByteArray("ERROR");
    // C0 AF spells '/' in two bytes, and UTF-8 accepts only the shortest form.
    QTest::newRow("UTF-8 largo de más") << QByteArray("<t>\xC0\xAF</t>") << QByteArray("ERROR");
    QTest::newRow("entidad mala en atributo")
        << QByteArray(R"(<a r="&x;"/>)") << QByteArray("ERROR");
    QTest::newRow("dos raíces") << QByteArray("<a/><b/>") << QByteArray("ERROR");
    QTest::newRow("texto fuera de la raíz") << QByteArray("<a/>x") << QByteArray("ERROR");
    QTest::newRow("declaración rota")
        << QByteArray("<?xml version=\"1.0\" enco'ing=\"UTF-8\"?><a/>") << QByteArray("ERROR");
    QTest::newRow("codificación ajena")
        << QByteArray("<?xml version=\"1.0\" encoding=\"EBCDIC\"?><a/>") << QByteArray("ERROR");
}

void TstEscanerXml::leer()
{
    QFETCH(QByteArray, xml);
    QFETCH(QByteArray, esperado);
    QBuffer entero(&xml);
    QVERIFY(entero.open(QIODevice::ReadOnly));
    QCOMPARE(recorrer(entero), esperado);
    // The same bytes again, one per read. If only this second comparison fails, the trouble lies
    // in what the scanner carries from one read to the next.
    Goteo goteo(xml);
    QCOMPARE(recorrer(goteo), esperado);
}

void TstEscanerXml::textoDelElementoYSaltar()
{
    QByteArray xml(R"(<si><t>a</t><rPh><t>fonética</t></rPh><r><t>b<x>c</x></t></r><v/></si>)");
    QBuffer b(&xml);
    QVERIFY(b.open(QIODevice::ReadOnly));
    EscanerXml x(b);
    QCOMPARE(x.siguiente(), EscanerXml::Evento::Inicio); // si
    QCOMPARE(x.siguiente(), EscanerXml::Evento::Inicio); // t
    QByteArray texto;
    // Reads through the closing tag of t, so the next event is already the sibling rPh.
    QVERIFY(x.textoDelElemento(texto));
    QCOMPARE(texto, QByteArray("a"));
    QCOMPARE(x.siguiente(), EscanerXml::Evento::Inicio); // rPh
    // Skipping also consumes the closing tag, and the phonetic text never reaches texto.
    QVERIFY(x.saltarElemento());
    QCOMPARE(x.siguiente(), EscanerXml::Evento::Inicio); // r
    // Called on r, one level above t: the text of all descendants is gathered, and it is appended
    // to the "a" already there, giving "abc".
    QVERIFY(x.textoDelElemento(texto));
    QCOMPARE(texto, QByteArray("abc"));
    QCOMPARE(x.siguiente(), EscanerXml::Evento::Inicio); // v vacío
    QByteArray vacio;
    // An empty element still has its own end event, consumed here; the Fin that follows belongs to
    // si.
    QVERIFY(x.textoDelElemento(vacio));
    QVERIFY(vacio.isEmpty());
    QCOMPARE(x.siguiente(), EscanerXml::Evento::Fin);
    QCOMPARE(x.nombre(), QByteArrayView("si"));
    QCOMPARE(x.siguiente(), EscanerXml::Evento::FinDocumento);
}

void TstEscanerXml::textoDesmesuradoSeCorta()
{
    // Un texto de 64 MB con '>' cada tanto (los topes del zip solo miran los tramos sin '<' ni
    // '>'): el lector lo rechaza sin juntarlo entero.
    QByteArray xml = "<a><t>";
    // Each piece is 1001 bytes, so no stretch without '>' exceeds the 1000 letters by more than
    // the opening t tag allows: none at all after it.
    const QByteArray tramo = QByteArray(1000, 'x') + '>';
    while (xml.size() < (64 << 20))
        xml += tramo;
    xml += "</t></a>";
    QBuffer b(&xml);
    QVERIFY(b.open(QIODevice::ReadOnly));
    EscanerXml x(b);
    QCOMPARE(x.siguiente(), EscanerXml::Evento::Inicio);
    QCOMPARE(x.siguiente(), EscanerXml::Evento::Inicio);
    QCOMPARE(x.siguiente(), EscanerXml::Evento::Error);
    QVERIFY(x.fallo());
    // Stopping before 16 MiB means that less than a quarter of the input was read when the error
    // came.
    QVERIFY(b.pos() < (16 << 20));
}

// The class with Q_OBJECT lives in this .cpp, so its moc output has to be included here.
QTEST_APPLESS_MAIN(TstEscanerXml)
#include "tst_escaner_xml.moc"
