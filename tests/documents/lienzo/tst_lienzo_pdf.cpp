// Escritura del PDF del lienzo: la directa, leída y dibujada con poppler, y el paso por
// QPdfWriter de los documentos que la directa no escribe (dibujo libre, caracteres sin glifo).

#include "documents/lienzo_pdf.h"
#include "tests/documents/lectores.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

using namespace Qt::Literals::StringLiterals;
using namespace zarvo;
using namespace zarvo::documents;

namespace {

QString correr(const QString &programa, const QByteArray &pdf, QStringList args = {})
{
    QTemporaryDir dir;
    args << pruebas::escribirTemporal(dir, u"d.pdf"_s, pdf);
    return QString::fromUtf8(pruebas::correrLector(programa, args));
}

// Lo escribió QPdfWriter si el productor es Qt; la escritura directa no pone productor.
bool porQPdfWriter(const QByteArray &pdf)
{
    return correr(u"pdfinfo"_s, pdf).contains(QRegularExpression(u"Producer:\\s+Qt"_s));
}

QImage dibujarPagina(const QByteArray &pdf, int ppp)
{
    QTemporaryDir dir;
    const QString ruta = pruebas::escribirTemporal(dir, u"d.pdf"_s, pdf);
    pruebas::correrLector(u"pdftoppm"_s,
                          {u"-r"_s, QString::number(ppp), u"-f"_s, u"1"_s, u"-l"_s, u"1"_s,
                           u"-png"_s, u"-singlefile"_s, ruta, dir.filePath(u"p"_s)});
    return QImage(dir.filePath(u"p.png"_s)).convertToFormat(QImage::Format_RGB32);
}

// 40 × 20: la mitad izquierda roja y opaca, la derecha transparente.
QString urlPngConAlfa()
{
    QImage img(40, 20, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.fillRect(0, 0, 20, 20, Qt::red);
    p.end();
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return u"data:image/png;base64,"_s + QString::fromLatin1(png.toBase64());
}

const QString kAcentos = u"Pingüino ¿Añadió? ¡Sí! 25°C 3m² 4m³ $1.234.567 ÁÉÍÓÚ áéíóú"_s;

// Una página con cada operación del lienzo.
void dibujarMuestra(LienzoPdf &pdf)
{
    pdf.fijarFuente(true, 14);
    pdf.fijarColorTexto(QColor(20, 60, 140));
    pdf.texto(u"Título del documento"_s, 40, 60);
    pdf.fijarFuente(false, 8.5);
    pdf.fijarColorTexto(Qt::black);
    pdf.texto(kAcentos, 40, 90);
    pdf.fijarCursiva(true);
    pdf.texto(u"Observación en cursiva"_s, 555, 110, Alineacion::Derecha);
    pdf.fijarCursiva(false);
    pdf.fijarFuente(true, 12);
    pdf.textoRotado(u"Girado"_s, 60, 400, 90, Alineacion::Centro);
    pdf.textoRotado(u"Oblicuo"_s, 300, 600, 30);
    pdf.fijarColorLinea(QColor(200, 0, 0));
    pdf.fijarAnchoLinea(2);
    pdf.lineaDiscontinua(100, 150, 500, 150, 10, 6);
    pdf.fijarColorLinea(Qt::black);
    pdf.fijarAnchoLinea(0.5);
    pdf.linea(100, 170, 500, 170);
    pdf.fijarRelleno(QColor(230, 230, 120));
    pdf.rect(100, 200, 120, 60, ModoRelleno::Relleno);
    pdf.rect(240, 200, 120, 60, ModoRelleno::Trazo);
    pdf.fijarAnchoLinea(3);
    pdf.rect(380, 200, 120, 60, ModoRelleno::RellenoYTrazo);
    pdf.rectRedondeado(100, 300, 200, 80, 20, ModoRelleno::RellenoYTrazo);
    pdf.rectRedondeado(320, 300, 100, 80, 60, ModoRelleno::Trazo);
    pdf.fijarRelleno(QColor(0, 0, 255));
    pdf.rect(100, 700, 200, 100, ModoRelleno::Relleno);
    pdf.imagen(urlPngConAlfa(), 100, 700, 200, 100);
}

} // namespace

class TstLienzoPdf : public QObject
{
    Q_OBJECT
private slots:
    void paginasYTamanos_data();
    void paginasYTamanos();
    void textoLeidoConPoppler();
    void fuentesIncrustadasComoSubconjunto();
    void igualQueConQPdfWriter();
    void imagenConTransparencia();
    void pasaPorQPdfWriter_data();
    void pasaPorQPdfWriter();
};

void TstLienzoPdf::paginasYTamanos_data()
{
    QTest::addColumn<int>("orientacion");
    QTest::addColumn<QString>("tamano");
    QTest::newRow("vertical") << int(Orientacion::Vertical) << u"595 x 842"_s;
    QTest::newRow("horizontal") << int(Orientacion::Horizontal) << u"842 x 595"_s;
}

void TstLienzoPdf::paginasYTamanos()
{
    QFETCH(int, orientacion);
    QFETCH(QString, tamano);
    LienzoPdf pdf{Orientacion(orientacion)};
    for (int i = 1; i <= 3; ++i) {
        if (i > 1)
            pdf.agregarPagina();
        pdf.texto(u"Página %1"_s.arg(i), 40, 40);
    }
    // La última página queda vacía: también cuenta.
    pdf.agregarPagina();
    const QByteArray bytes = pdf.bytes();
    QVERIFY(!porQPdfWriter(bytes));
    const QString info = correr(u"pdfinfo"_s, bytes, {u"-f"_s, u"1"_s, u"-l"_s, u"4"_s});
    QVERIFY2(info.contains(QRegularExpression(u"Pages:\\s+4\\b"_s)), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(u"Creator:\\s+Corvana Zarvo"_s)), qPrintable(info));
    for (int i = 1; i <= 4; ++i)
        QVERIFY2(info.contains(u"Page    %1 size:  %2 pts"_s.arg(i).arg(tamano)), qPrintable(info));
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(pruebas::textoPdf(bytes, i, false).trimmed(), u"Página %1"_s.arg(i));
    // Y el texto de la página horizontal no sale girado ni espejado: se lee de izquierda a
    // derecha con la línea base donde se pidió.
    const auto palabras = pruebas::palabrasPdf(bytes);
    const auto *p = pruebas::buscarPalabra(palabras, u"Página"_s);
    QVERIFY(p);
    QVERIFY2(qAbs(p->x0 - 40) < 0.1 && p->y0 < 40 && p->y1 > 40 && p->x1 - p->x0 > 20,
             qPrintable(u"%1 %2 %3 %4"_s.arg(p->x0).arg(p->y0).arg(p->x1).arg(p->y1)));
}

void TstLienzoPdf::textoLeidoConPoppler()
{
    LienzoPdf pdf;
    pdf.fijarFuente(false, 8.5);
    pdf.texto(kAcentos, 40, 100);
    pdf.fijarFuente(true, 10);
    pdf.texto(u"Total $ 98.765.432"_s, 555, 130, Alineacion::Derecha);
    const double anchoTotal = pdf.anchoTexto(u"Total $ 98.765.432"_s);
    const QByteArray bytes = pdf.bytes();
    QVERIFY(!porQPdfWriter(bytes));
    QCOMPARE(pruebas::textoPdf(bytes, 1, false).split(u'\n').first(), kAcentos);

    // Cada palabra donde la deja el avance medido de lo que la precede.
    LienzoPdf medida;
    medida.fijarFuente(false, 8.5);
    const auto palabras = pruebas::palabrasPdf(bytes);
    double x = 40;
    for (const QString &palabra : kAcentos.split(u' ')) {
        const auto *p = pruebas::buscarPalabra(palabras, palabra);
        QVERIFY2(p, qPrintable(palabra));
        QVERIFY2(qAbs(p->x0 - x) < 0.05,
                 qPrintable(u"%1: %2 en vez de %3"_s.arg(palabra).arg(p->x0).arg(x)));
        // Caja de Liberation Sans: 0,905 em sobre la línea base y 0,212 bajo ella.
        QVERIFY(qAbs(p->y0 - (100 - 0.905 * 9)) < 0.3 && qAbs(p->y1 - (100 + 0.212 * 9)) < 0.3);
        x += medida.anchoTexto(palabra + u' ');
    }
    const auto *monto = pruebas::buscarPalabra(palabras, u"98.765.432"_s);
    QVERIFY(monto);
    QVERIFY2(qAbs(monto->x1 - 555) < 0.05, qPrintable(QString::number(monto->x1)));
    const auto *total = pruebas::buscarPalabra(palabras, u"Total"_s);
    QVERIFY(total && qAbs(total->x0 - (555 - anchoTotal)) < 0.05);
}

void TstLienzoPdf::fuentesIncrustadasComoSubconjunto()
{
    LienzoPdf pdf;
    pdf.texto(u"Regular ñ"_s, 40, 40);
    pdf.fijarFuente(true, 9);
    pdf.texto(u"Negrita á"_s, 40, 60);
    pdf.fijarFuente(true, 12);
    pdf.texto(u"Negrita más grande"_s, 40, 80);
    pdf.fijarCursiva(true);
    pdf.texto(u"Cursiva negrita"_s, 40, 100);
    const QByteArray bytes = pdf.bytes();
    const QString fuentes = correr(u"pdffonts"_s, bytes);
    // Una cara de Liberation Sans por fuente usada, cada una subconjunto incrustado con su mapa
    // a Unicode; la cursiva regular no se usó.
    const QRegularExpression rx(
        u"^[A-Z]{6}\\+(LiberationSans\\S*)\\s+CID TrueType\\s+Identity-H\\s+yes\\s+yes\\s+yes"_s,
        QRegularExpression::MultilineOption);
    QStringList caras;
    for (auto it = rx.globalMatch(fuentes); it.hasNext();)
        caras << it.next().captured(1);
    caras.removeDuplicates();
    caras.sort();
    QCOMPARE(caras, (QStringList{u"LiberationSans"_s, u"LiberationSans-Bold"_s,
                                 u"LiberationSans-BoldItalic"_s}));
    // Cada archivo de Liberation Sans pesa cientos de KB: incrustados enteros no cabrían.
    QVERIFY2(bytes.size() < 80'000, qPrintable(QString::number(bytes.size())));
    QCOMPARE(pruebas::textoPdf(bytes, 1, false).split(u'\n', Qt::SkipEmptyParts).mid(0, 4),
             (QStringList{u"Regular ñ"_s, u"Negrita á"_s, u"Negrita más grande"_s,
                          u"Cursiva negrita"_s}));
}

void TstLienzoPdf::igualQueConQPdfWriter()
{
    // La misma página escrita directamente y por QPdfWriter (un dibujo libre vacío obliga a
    // pasar por él) se ve igual: mismos glifos, giros, trazos, rellenos, esquinas e imagen.
    LienzoPdf directo, conQt;
    dibujarMuestra(directo);
    dibujarMuestra(conQt);
    conQt.pintar([](QPainter &) {});
    const QByteArray a = directo.bytes(), b = conQt.bytes();
    QVERIFY(!porQPdfWriter(a));
    QVERIFY(porQPdfWriter(b));
    // Reducidas a un cuarto, los bordes suavizados de cada lector casi no cuentan (el texto
    // oblicuo conserva algo: QPdfWriter redondea las posiciones de los glifos).
    const QImage ia = dibujarPagina(a, 144), ib = dibujarPagina(b, 144);
    QCOMPARE(ia.size(), ib.size());
    const QSize chica = ia.size() / 4;
    const QImage ra = ia.scaled(chica, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage rb = ib.scaled(chica, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int distintos = 0, peor = 0;
    QPoint donde;
    for (int y = 0; y < chica.height(); ++y)
        for (int x = 0; x < chica.width(); ++x) {
            // QPdfWriter guarda la imagen como JPEG: su borde no se compara (la imagen se
            // prueba en imagenConTransparencia).
            if (QRectF(96, 696, 208, 108).contains(x * 2, y * 2))
                continue;
            const QRgb pa = ra.pixel(x, y), pb = rb.pixel(x, y);
            const int d = std::max({qAbs(qRed(pa) - qRed(pb)), qAbs(qGreen(pa) - qGreen(pb)),
                                    qAbs(qBlue(pa) - qBlue(pb))});
            distintos += d > 24;
            if (d > peor)
                peor = d, donde = QPoint(x, y);
        }
    QVERIFY2(
        peor < 96,
        qPrintable(
            u"diferencia %1 en (%2, %3) puntos"_s.arg(peor).arg(donde.x() * 2).arg(donde.y() * 2)));
    QVERIFY2(distintos < 40, qPrintable(QString::number(distintos)));
}

void TstLienzoPdf::imagenConTransparencia()
{
    LienzoPdf pdf;
    dibujarMuestra(pdf);
    const QByteArray bytes = pdf.bytes();
    QVERIFY(!porQPdfWriter(bytes));
    const QImage img = dibujarPagina(bytes, 72);
    // Sobre el rectángulo azul: la mitad opaca de la imagen es roja, la transparente deja ver
    // el azul, y la imagen ocupa su rectángulo sin salirse.
    QCOMPARE(QColor(img.pixel(150, 750)), QColor(Qt::red));
    QCOMPARE(QColor(img.pixel(250, 750)), QColor(Qt::blue));
    QCOMPARE(QColor(img.pixel(150, 810)), QColor(Qt::white));
}

void TstLienzoPdf::pasaPorQPdfWriter_data()
{
    QTest::addColumn<bool>("dibujoLibre");
    QTest::addColumn<QString>("texto");
    QTest::newRow("dibujo libre") << true << u"Barra de 12 mm"_s;
    QTest::newRow("carácter sin glifo") << false << u"Barra ⌀12 mm"_s;
}

void TstLienzoPdf::pasaPorQPdfWriter()
{
    QFETCH(bool, dibujoLibre);
    QFETCH(QString, texto);
    LienzoPdf pdf;
    pdf.texto(u"Primera página"_s, 40, 40);
    pdf.agregarPagina();
    pdf.texto(texto, 40, 40);
    if (dibujoLibre)
        pdf.pintar([](QPainter &p) { p.fillRect(QRectF(40, 100, 100, 50), Qt::black); });
    const QByteArray bytes = pdf.bytes();
    QVERIFY(porQPdfWriter(bytes));
    QCOMPARE(pruebas::paginasPdf(bytes), 2);
    QCOMPARE(pruebas::textoPdf(bytes, 2, false).trimmed(), texto);
    QCOMPARE(pruebas::textoPdf(bytes, 1, false).trimmed(), u"Primera página"_s);
    if (dibujoLibre) {
        QImage img;
        QTemporaryDir dir;
        const QString ruta = pruebas::escribirTemporal(dir, u"d.pdf"_s, bytes);
        pruebas::correrLector(u"pdftoppm"_s,
                              {u"-r"_s, u"72"_s, u"-f"_s, u"2"_s, u"-l"_s, u"2"_s, u"-png"_s,
                               u"-singlefile"_s, ruta, dir.filePath(u"p"_s)});
        img.load(dir.filePath(u"p.png"_s));
        QCOMPARE(qGray(img.pixel(90, 125)), 0);
    }
}

QTEST_MAIN(TstLienzoPdf)
#include "tst_lienzo_pdf.moc"
