/*
 * Draws the frame that the PDFs share and closes them. The company name becomes a brand title,
 * used in header and footer, and a monogram that stands in for the logo. The header places its
 * text to the right of whatever width the logo took, while the footer waits until the content is
 * complete and then walks through the pages. These drawing functions leave their own font and
 * colours set in the canvas, so callers must set theirs again.
 */
#include "documents/membrete_pdf.h"

#include "core/config/config_empresa.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::documents {

namespace {

// Also serves as a marker: marcaDocumento compares against it to decide whether the title carries
// a company name.
const QString kNombrePorDefecto = u"Mi empresa"_s;

QString sinBlancosFinales(QString s)
{
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

// Un texto de más de n caracteres conserva n − 1 y termina en "...".
QString cortar(const QString &s, qsizetype n)
{
    // A text of exactly n characters stays whole. With n = 26, one of 30 keeps 25 and ends up with
    // 28, so the result can exceed n by two.
    if (s.size() <= n)
        return s;
    return sinBlancosFinales(s.left(n - 1)) + u"..."_s;
}

double dibujarMonograma(LienzoPdf &pdf, double x, double y, const QString &mono)
{
    pdf.fijarColorLinea(QColor(90, 90, 90));
    pdf.fijarAnchoLinea(1);
    pdf.rectRedondeado(x, y, 46, 32, 5, ModoRelleno::Trazo);
    pdf.fijarFuente(true, 16);
    pdf.fijarColorTexto(QColor(40, 40, 40));
    pdf.texto(mono, x + 23, y + 21, Alineacion::Centro);
    return 46;
}

} // namespace

// Takes the initials of the first two words: "obras del sur" gives "OD", and a single word gives
// one letter. Repeated spaces are skipped, so they don't use up a word. An empty name gives "ME"
// and the bare brand.
MarcaDocumento marcaDocumento(const QString &nombreEmpresa)
{
    QString nombre = nombreEmpresa.trimmed();
    if (nombre.isEmpty())
        nombre = kNombrePorDefecto;
    QString mono;
    const QStringList palabras = nombre.split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < std::min<qsizetype>(2, palabras.size()); ++i)
        mono += palabras[i].left(1).toUpper();
    return {nombre != kNombrePorDefecto ? nombre + u" · Zarvo"_s : u"Zarvo"_s, mono};
}

double dibujarLogo(LienzoPdf &pdf, double x, double y)
{
    const config::ConfigEmpresa cfg = config::leerConfig();
    if (!cfg.logo.isEmpty()) {
        double proporcion = 1.5;
        if (cfg.logoW && cfg.logoH && *cfg.logoW != 0 && *cfg.logoH != 0)
            proporcion = *cfg.logoW / *cfg.logoH;
        const double alto = 34;
        // The height is fixed and the width follows the proportion within limits: 300 x 100 gives
        // 34 x 3 = 102, 400 x 100 would give 136 and stops at 120, and unknown sizes give 34 x 1.5
        // = 51.
        const double ancho = std::clamp(alto * proporcion, 28.0, 120.0);
        // A failed decode draws nothing, so the monogram can take the same spot.
        if (pdf.imagen(cfg.logo, x, y, ancho, alto))
            return ancho;
    }
    return dibujarMonograma(pdf, x, y, marcaDocumento(cfg.empresa.nombre).mono);
}

QString lineaProyectoPdf(const LienzoPdf &pdf, const budget::Presupuesto &doc, const QString &fecha)
{
    const QString propietario = doc.antecedentes.propietario;
    QString linea = cortar(doc.nombre.isEmpty() ? u"Presupuesto"_s : doc.nombre, 44)
                    + u"  ·  Cliente: "_s + cortar(propietario.isEmpty() ? u"-"_s : propietario, 28)
                    + u"  ·  Archivo: "_s + cortar(doc.archivo, 26) + u"  ·  Fecha: "_s + fecha;
    const double maximo = pdf.anchoPagina() - 80;
    // Each pass drops four characters and adds three, so the line shrinks by one, losing the date
    // first. The measure uses regular 9, the font encabezadoPdf sets before drawing it.
    while (pdf.anchoTexto(linea, false, 9) > maximo && linea.size() > 14)
        linea = linea.left(linea.size() - 4) + u"..."_s;
    return linea;
}

double encabezadoPdf(LienzoPdf &pdf, const budget::Presupuesto &doc, const QString &fecha,
                     const QString &titulo)
{
    const config::ConfigEmpresa cfg = config::leerConfig();
    const double w = pdf.anchoPagina();
    // With the monogram this gives 40 + 46 + 14 = 100.
    const double x = 40 + dibujarLogo(pdf, 40, 26) + 14;

    pdf.fijarFuente(true, 14);
    pdf.fijarColorTexto(QColor(26, 21, 3));
    pdf.texto(cfg.empresa.nombre.isEmpty() ? marcaDocumento(cfg.empresa.nombre).titulo
                                           : cfg.empresa.nombre,
              x, 42);
    pdf.fijarFuente(false, 8.5);
    pdf.fijarColorTexto(QColor(120, 110, 92));
    pdf.texto(config::lineaContacto(cfg.empresa), x, 54);

    pdf.fijarColorLinea(QColor(170, 170, 170));
    pdf.fijarAnchoLinea(0.8);
    pdf.linea(40, 66, w - 40, 66);

    pdf.fijarFuente(true, 13);
    pdf.fijarColorTexto(QColor(30, 30, 30));
    pdf.texto(titulo, 40, 86);

    pdf.fijarFuente(false, 9);
    pdf.fijarColorTexto(QColor(90, 84, 70));
    pdf.texto(lineaProyectoPdf(pdf, doc, fecha), 40, 100);
    return 116;
}

void piePaginas(LienzoPdf &pdf, const QString &fecha)
{
    const QString marca = marcaDocumento(config::leerConfig().empresa.nombre).titulo;
    const int n = pdf.numeroPaginas();
    for (int t = 1; t <= n; ++t) {
        pdf.irAPagina(t);
        const double w = pdf.anchoPagina();
        const double h = pdf.altoPagina();
        pdf.fijarColorLinea(QColor(231, 224, 208));
        pdf.fijarAnchoLinea(0.5);
        pdf.linea(40, h - 32, w - 40, h - 32);
        pdf.fijarFuente(false, 8);
        pdf.fijarColorTexto(QColor(150, 140, 120));
        const QString generado = u"Generado "_s + fecha;
        // Con un nombre de empresa largo el texto izquierdo se cortaría sobre el central.
        const double libre = w / 2 - pdf.anchoTexto(generado) / 2 - 8 - 40;
        QString izquierda = marca + u" — Presupuestos y gestión de obras"_s;
        // Measured with the size 8 font set above. Each pass shortens the text by at least one
        // character, so the loop ends even when there is hardly any room.
        while (pdf.anchoTexto(izquierda) > libre && izquierda.size() > 4)
            izquierda = sinBlancosFinales(izquierda.left(izquierda.size() - 4)) + u"..."_s;
        pdf.texto(izquierda, 40, h - 20);
        pdf.texto(generado, w / 2, h - 20, Alineacion::Centro);
        pdf.texto(u"Página %1 de %2"_s.arg(t).arg(n), w - 40, h - 20, Alineacion::Derecha);
    }
}

EstiloCabeceraPdf estiloCabecera()
{
    return {QColor(238, 238, 238), QColor(30, 30, 30), true, QColor(205, 205, 205), 0.5};
}

QColor rellenoResalte()
{
    return QColor(244, 244, 244);
}

ArchivoGenerado cerrarPdf(LienzoPdf &pdf, const QString &fecha, const QString &nombreBase)
{
    // The footers must come before bytes(), which draws the pages only on its first call.
    piePaginas(pdf, fecha);
    return {pdf.bytes(),
            nombreSeguro(nombreBase, u"Documento"_s) + u" - "_s + nombreSeguro(fecha, QString())
                + u".pdf"_s,
            u"application/pdf"_s};
}

} // namespace zarvo::documents
