/*
 * Drawing calls are recorded as operations on the current page, each with a copy of the style in
 * force, and nothing is written until bytes() is called. That call first tries to write the PDF
 * objects itself; if a page holds a free painting or a character without a glyph, the whole
 * document is replayed through QPainter on a QPdfWriter instead. Alignment, line breaking and both
 * outputs share the same cached glyph advances, so text is placed with the widths it was measured
 * with. The first bytes() call empties the recorded lists, and later calls return the stored
 * result.
 */
#include "documents/lienzo_pdf.h"

#include "documents/escritor_pdf.h"
#include "documents/texto_pdf.h"

#include <QBuffer>
#include <QDateTime>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::documents {

// The fonts are registered once, on the first call, and the family name comes from the first file
// that loads. If none loads, the literal name is returned and Qt picks whatever font matches it.
QString familiaPdf()
{
    static const QString familia = [] {
        QString nombre;
        for (const QString &archivo :
             {u":/fuentes/LiberationSans-Regular.ttf"_s, u":/fuentes/LiberationSans-Bold.ttf"_s,
              u":/fuentes/LiberationSans-Italic.ttf"_s,
              u":/fuentes/LiberationSans-BoldItalic.ttf"_s}) {
            // The loop goes on after the name is known, because the bold and italic faces must be
            // registered too. A file that fails to load gives id -1, whose family list is empty,
            // so it is passed over.
            const int id = QFontDatabase::addApplicationFont(archivo);
            const QStringList familias = QFontDatabase::applicationFontFamilies(id);
            if (nombre.isEmpty() && !familias.isEmpty())
                nombre = familias.first();
        }
        return nombre.isEmpty() ? u"Liberation Sans"_s : nombre;
    }();
    return familia;
}

namespace {

// Pintura differs from the rest: it holds no geometry, just the index of a function that draws
// with QPainter, so the direct writer cannot translate it.
enum class TipoOp : quint8 { Texto, Linea, Rect, RectRedondeado, Imagen, Pintura };

// Una operación de dibujo guardada; se reproduce al escribir el archivo.
struct Op
{
    TipoOp tipo;
    ModoRelleno modo = ModoRelleno::Trazo;
    bool negrita = false;
    bool cursiva = false;
    float tamano = 10;
    float anchoLinea = 0.2f;
    float angulo = 0;           // texto girado, grados antihorarios
    float guion = 0, hueco = 0; // línea de trazos cuando guion > 0
    QRgb colorTexto = 0;
    QRgb colorLinea = 0;
    QRgb relleno = 0;
    // The meaning depends on `tipo`. Text: (a, b) is the baseline origin and c a shift along the
    // rotated baseline. Line: (a, b) to (c, d). Rectangles and images: a, b, c, d are left, top,
    // width and height, and e is the corner radius. All are in points with Y growing downwards.
    double a = 0, b = 0, c = 0, d = 0, e = 0;
    QString texto;
    qsizetype imagen = -1; // índice en `imagenes`, o en `pinturas` para un dibujo libre
};

} // namespace
} // namespace zarvo::documents

// Sus miembros se pueden mover de memoria sin más: la lista de una página crece sin copiar
// cada operación.
Q_DECLARE_TYPEINFO(zarvo::documents::Op, Q_RELOCATABLE_TYPE);

namespace zarvo::documents {
namespace {

// Each page keeps its own orientation, which decides its media box and the size reported while it
// is the current page.
struct Pagina
{
    Orientacion orientacion;
    QList<Op> ops;
};

QFont fuentePdf(bool negrita, double tamano, bool cursiva = false)
{
    QFont f(familiaPdf());
    f.setPointSizeF(tamano);
    f.setBold(negrita);
    f.setItalic(cursiva);
    // Without kerning, the width of a text is the plain sum of its characters' advances.
    // FuenteGlifos depends on this: it measures character by character and knows nothing of pairs.
    f.setKerning(false);
    // Sin ajuste a la rejilla: a 72 ppp redondearía cada avance a un punto entero.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Recorre los caracteres del texto (pares sustitutos unidos); un sustituto suelto da 0.
template<typename F>
bool recorrerCaracteres(QStringView texto, F &&f)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        char32_t u = c.unicode();
        // A valid pair is handed over as one code point and the index skips its second half: D83D
        // DE00 gives a single call with U+1F600.
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) {
            u = QChar::surrogateToUcs4(c, texto[i + 1]);
            ++i;
        } else if (c.isSurrogate()) {
            u = 0;
        }
        // The walk stops at the first character the callback rejects, so callers may have handled
        // part of the text when they get false. An empty text returns true.
        if (!f(u))
            return false;
    }
    return true;
}

// Glifo y avance de cada carácter de una fuente, calculados una vez. El texto se mide y se
// dibuja con lo mismo: sin ajuste a la rejilla ni interletraje no hay nada más que calcular,
// y dibujar los glifos ya medidos evita que QPainter le vuelva a dar forma a cada texto.
class FuenteGlifos
{
public:
    // Sizes end up in whole pixels: 10.4 pt becomes 10 and 10.5 pt becomes 11. Texts of 10 and
    // 10.4 pt are therefore measured and drawn alike, and below half a point the size is 0.
    explicit FuenteGlifos(const QFont &f)
        : m_raw(QRawFont::fromFont(f))
    {
        // El mismo tamaño con que QPainter dibujaría el texto en el PDF (72 ppp): el de puntos
        // redondeado a píxeles enteros, como hace QFont al elegir la fuente.
        m_raw.setPixelSize(qRound(std::floor(f.pointSizeF() * 100 + 0.5) / 100));
    }

    const QRawFont &raw() const { return m_raw; }

    // Glifo y avance; glifo 0 si la fuente no tiene el carácter.
    std::pair<quint32, qreal> de(char32_t c) const
    {
        // Los caracteres de los documentos caen casi todos aquí: un arreglo, sin hash.
        if (c < kDirectos) {
            // The table of 1,536 entries is reserved when the first character needs it, so a font
            // that is created but not used costs little.
            if (!m_directos)
                m_directos = std::make_unique<std::array<Entrada, kDirectos>>();
            // `listo` tells "not looked up yet" from "looked up, no glyph", since both hold glyph
            // 0. Without it, each missing character would be searched again every time.
            Entrada &e = (*m_directos)[c];
            if (!e.listo)
                e = {buscar(c), true};
            return e.glifo;
        }
        auto it = m_cache.constFind(c);
        if (it != m_cache.constEnd())
            return *it;
        const auto r = buscar(c);
        m_cache.insert(c, r);
        return r;
    }

    // Glyph 0 is the font's "missing character" and is returned with advance 0, which callers read
    // as a failure. The advance is in pixels at the size fixed in the constructor, not in font
    // units.
    std::pair<quint32, qreal> buscar(char32_t c) const
    {
        const QString s = QString::fromUcs4(&c, 1);
        const QList<quint32> g = m_raw.glyphIndexesForString(s);
        std::pair<quint32, qreal> r{0, 0};
        if (!g.isEmpty() && g.first() != 0) {
            const QList<QPointF> a = m_raw.advancesForGlyphIndexes(QList<quint32>{g.first()});
            r = {g.first(), a.isEmpty() ? 0 : a.first().x()};
        }
        return r;
    }

    // Ancho del texto; nullopt si algún carácter no tiene glifo en esta fuente.
    std::optional<qreal> ancho(QStringView texto) const
    {
        // The sum is dropped as soon as one glyph is missing, because a partial width would
        // misplace the text. An empty text has width 0, not nullopt.
        qreal w = 0;
        const bool completo = recorrerCaracteres(texto, [&](char32_t c) {
            const auto [glifo, avance] = de(c);
            w += avance;
            return glifo != 0;
        });
        if (!completo)
            return std::nullopt;
        return w;
    }

    // Llena la corrida con los glifos del texto y sus posiciones desde el origen de la línea
    // base; false si algún carácter no tiene glifo. Las listas se reutilizan entre textos.
    bool llenar(QStringView texto, QGlyphRun &corrida, QList<quint32> &glifos,
                QList<QPointF> &posiciones) const
    {
        // Sin otra referencia a las listas, vaciarlas conserva su memoria.
        corrida.setGlyphIndexes({});
        corrida.setPositions({});
        glifos.clear();
        posiciones.clear();
        // Each glyph sits at the sum of the advances before it: with advances 6, 5 and 7 the
        // positions are 0, 6 and 11.
        qreal x = 0;
        const bool completo = recorrerCaracteres(texto, [&](char32_t c) {
            const auto [glifo, avance] = de(c);
            glifos.append(glifo);
            posiciones.append(QPointF(x, 0));
            x += avance;
            return glifo != 0;
        });
        // An empty text also gives false, so the caller goes on to drawText, which draws nothing
        // for it.
        if (!completo || glifos.isEmpty())
            return false;
        corrida.setRawFont(m_raw);
        corrida.setGlyphIndexes(glifos);
        corrida.setPositions(posiciones);
        return true;
    }

private:
    static constexpr char32_t kDirectos = 0x600; // latín, griego y cirílico
    struct Entrada
    {
        std::pair<quint32, qreal> glifo{0, 0};
        bool listo = false;
    };
    QRawFont m_raw;
    // Both caches are filled from const methods, so measuring a text modifies the object. One
    // instance must not be used from two threads at once.
    mutable std::unique_ptr<std::array<Entrada, kDirectos>> m_directos;
    mutable QHash<char32_t, std::pair<quint32, qreal>> m_cache;
};

} // namespace

// State of the canvas: the recorded pages, the style that the next operation will copy, the images
// and paintings that operations refer to by index, and the output. It lives on the heap at a fixed
// address because `buffer` points to `salida` inside it.
struct LienzoPdf::Datos
{
    Orientacion orientacion;
    QList<Pagina> paginas;
    // Index from 0 into `paginas`; the public methods count pages from 1. It must stay within the
    // list, since `agregar` uses it unchecked.
    int actual = 0;
    bool negrita = false;
    bool cursiva = false;
    double tamano = 10;
    QColor colorTexto{0, 0, 0};
    QColor colorLinea{0, 0, 0};
    QColor relleno{255, 255, 255};
    double anchoLinea = 0.2;
    QList<QImage> imagenes;
    QList<std::function<void(QPainter &)>> pinturas;
    QByteArray salida;
    // Set by the first bytes() call; from then on `salida` is returned as it stands.
    bool escrito = false;
    QBuffer buffer;
    // Declared after `salida` and `buffer` so that it is destroyed before them: it writes to the
    // buffer, and the buffer writes to the array. It also serves as the device for `metricas`,
    // even if the file is written directly.
    std::unique_ptr<QPdfWriter> writer;
    // Medidas por fuente; el PDF es el dispositivo, para medir como se dibuja.
    mutable QHash<quint32, std::shared_ptr<QFontMetricsF>> metricas;
    mutable QHash<quint32, std::shared_ptr<FuenteGlifos>> fuentes;

    // Size in hundredths of a point, with the two low bits for bold and italic: 10 pt bold gives
    // 1000 * 4 + 1 = 4001, and bold italic 4003. The rounding also makes a size stored as float in
    // an Op find the entry created with the double.
    static quint32 claveFuente(bool n, double t, bool c)
    {
        return quint32(std::lround(t * 100)) * 4 + (n ? 1 : 0) + (c ? 2 : 0);
    }

    const QFontMetricsF &metricasDe(bool n, double t, bool c = false) const
    {
        const quint32 clave = claveFuente(n, t, c);
        auto it = metricas.find(clave);
        if (it == metricas.end())
            it = metricas.insert(clave,
                                 std::make_shared<QFontMetricsF>(fuentePdf(n, t, c), writer.get()));
        return **it;
    }

    // The object hangs from a shared pointer, so the reference stays valid when the hash grows and
    // moves its entries. escribirDirecto keeps such pointers until the end, so entries must not be
    // removed meanwhile.
    const FuenteGlifos &fuenteDe(bool n, double t, bool c = false) const
    {
        const quint32 clave = claveFuente(n, t, c);
        auto it = fuentes.find(clave);
        if (it == fuentes.end())
            it = fuentes.insert(clave, std::make_shared<FuenteGlifos>(fuentePdf(n, t, c)));
        return **it;
    }

    // Ancho con los glifos de la fuente; con un carácter que la fuente no tiene, el de
    // QPainter, que lo dibuja con otra fuente.
    qreal ancho(QStringView texto, bool n, double t, bool c = false) const
    {
        // One missing glyph is enough to measure the whole text with the font metrics, which
        // account for substitute fonts, instead of mixing both measures.
        if (const auto w = fuenteDe(n, t, c).ancho(texto))
            return *w;
        return metricasDe(n, t, c).horizontalAdvance(texto.toString());
    }

    // The style is copied at the moment of the call, so a later change of font or colour leaves
    // what was already drawn untouched. rgb() drops the alpha channel: colours are stored opaque.
    Op nueva(TipoOp tipo) const
    {
        Op o;
        o.tipo = tipo;
        o.negrita = negrita;
        o.cursiva = cursiva;
        o.tamano = float(tamano);
        o.anchoLinea = float(anchoLinea);
        o.colorTexto = colorTexto.rgb();
        o.colorLinea = colorLinea.rgb();
        o.relleno = relleno.rgb();
        return o;
    }
    void agregar(Op &&o) { paginas[actual].ops.append(std::move(o)); }

    std::optional<QByteArray> escribirDirecto() const;
};

namespace {

// El PDF se escribe directamente salvo con un dibujo libre o un carácter sin glifo en
// Liberation Sans: esos documentos pasan enteros por QPdfWriter.
constexpr bool kEscrituraDirecta = true;

// Estado de dibujo ya escrito en el contenido de la página, para no repetirlo en cada op.
struct EstadoPagina
{
    // The initial values match no real operation (-1, empty), which forces the font, colours and
    // line width to be written on first use. The dash starts at 0 because a solid line is already
    // the PDF default.
    int fuente = -1;
    // `relleno` is shared by text and shapes: PDF paints letters with the same fill colour, so a
    // text between two rectangles may force the colour to be written again.
    std::optional<QRgb> relleno, trazo;
    float ancho = -1;
    float guion = 0, hueco = 0;
};

// PDF expects components from 0 to 1: red 255, green 0 and blue 51 come out as 1, 0 and 0.2. The
// operator chooses the use, "RG" for strokes and "rg" for fills.
void agregarColor(QByteArray &c, QRgb color, const char *operador)
{
    agregarNumeroPdf(c, qRed(color) / 255.0);
    c.append(' ');
    agregarNumeroPdf(c, qGreen(color) / 255.0);
    c.append(' ');
    agregarNumeroPdf(c, qBlue(color) / 255.0);
    c.append(' ');
    c.append(operador);
    c.append('\n');
}

void agregarPunto(QByteArray &c, double x, double y, const char *operador)
{
    agregarNumeroPdf(c, x);
    c.append(' ');
    agregarNumeroPdf(c, y);
    c.append(' ');
    c.append(operador);
    c.append('\n');
}

// The curve starts at the current point of the path; the first two pairs are control points and
// the third is the end.
void agregarCurva(QByteArray &c, double x1, double y1, double x2, double y2, double x3, double y3)
{
    for (double v : {x1, y1, x2, y2, x3})
        agregarNumeroPdf(c, v), c.append(' ');
    agregarNumeroPdf(c, y3);
    c.append(" c\n");
}

// Rectángulo de esquinas redondeadas como Qt: el radio no pasa de la mitad de cada lado y
// cada esquina es un cuarto de elipse aproximado con una curva de Bézier.
void agregarRectRedondeado(QByteArray &c, double x0, double y0, double w, double h, double r)
{
    // A negative side is turned round without moving the rectangle: x0 = 50 with w = -20 becomes
    // x0 = 30 with w = 20. The radius limits below need positive sides.
    if (w < 0)
        x0 += w, w = -w;
    if (h < 0)
        y0 += h, h = -h;
    // Each axis is limited on its own, so corners may become elliptical: radius 8 on a 30 x 10
    // rectangle gives rx = 8 and ry = 5.
    const double rx = std::min(r, w / 2), ry = std::min(r, h / 2);
    const double x1 = x0 + w, y1 = y0 + h;
    // With no radius, or a side of length zero, there are no corners to curve and a plain
    // rectangle is enough.
    if (rx <= 0 || ry <= 0) {
        for (double v : {x0, y0, w, h})
            agregarNumeroPdf(c, v), c.append(' ');
        c.append("re\n");
        return;
    }
    // Distance of the control points for a quarter circle of radius 1, 4(√2 - 1)/3. Multiplied by
    // rx and ry separately, it also serves for ellipses.
    constexpr double k = 0.5522847498;
    const double kx = rx * k, ky = ry * k;
    // The outline goes round once, edge then corner, starting just past the corner at (x0, y0) and
    // ending at that same point. It only builds the path: the caller adds the operator that
    // strokes or fills it.
    agregarPunto(c, x0 + rx, y0, "m");
    agregarPunto(c, x1 - rx, y0, "l");
    agregarCurva(c, x1 - rx + kx, y0, x1, y0 + ry - ky, x1, y0 + ry);
    agregarPunto(c, x1, y1 - ry, "l");
    agregarCurva(c, x1, y1 - ry + ky, x1 - rx + kx, y1, x1 - rx, y1);
    agregarPunto(c, x0 + rx, y1, "l");
    agregarCurva(c, x0 + rx - kx, y1, x0, y1 - ry + ky, x0, y1 - ry);
    agregarPunto(c, x0, y0 + ry, "l");
    agregarCurva(c, x0, y0 + ry - ky, x0 + rx - kx, y0, x0 + rx, y0);
    c.append("h\n");
}

} // namespace

std::optional<QByteArray> LienzoPdf::Datos::escribirDirecto() const
{
    // Paintings are looked for before anything is written, to avoid building a document that would
    // be thrown away. The count of operations is used to estimate the output size.
    qsizetype nOps = 0;
    for (const Pagina &pag : paginas) {
        for (const Op &o : pag.ops)
            if (o.tipo == TipoOp::Pintura)
                return std::nullopt;
        nOps += pag.ops.size();
    }
    static constexpr const char *kNombres[]
        = {"LiberationSans", "LiberationSans-Bold", "LiberationSans-Italic",
           "LiberationSans-BoldItalic"};
    // The index is 1 for bold plus 2 for italic, the same order as `kNombres`; changing one
    // requires changing the other. A face is created when the first text needs it.
    std::array<std::unique_ptr<FuenteIncrustada>, 4> caras;
    // Cada cara y tamaño en píxeles es una fuente del PDF (/F0, /F1…), con sus anchos.
    struct FuenteUsada
    {
        int cara;
        const FuenteGlifos *glifos;
    };
    QList<FuenteUsada> usadas;
    QHash<quint32, int> indiceFuente;
    EscritorPdf e(4096 + nOps * 48);
    // These numbers are reserved before their contents exist because each page refers to the page
    // tree and to the resources, which can be completed only after all pages have been walked.
    const int catalogo = e.reservar(), arbol = e.reservar(), info = e.reservar(),
              recursos = e.reservar();
    // Object number of each image, 0 while it has not been written. An image goes into the file
    // when the first operation that shows it is reached.
    QList<int> objImagen(imagenes.size(), 0);
    QList<int> objPaginas;
    objPaginas.reserve(paginas.size());
    QByteArray c;
    c.reserve(1 << 16);
    for (const Pagina &pag : paginas) {
        c.clear();
        const bool vertical = pag.orientacion == Orientacion::Vertical;
        // La caja de la página en puntos enteros, como la escribe QPdfWriter para A4.
        const int anchoMedia = vertical ? 595 : 842, altoMedia = vertical ? 842 : 595;
        // La Y del lienzo crece hacia abajo; la del PDF, hacia arriba.
        const auto y = [&](double v) {
            return altoMedia - v;
        };
        // The state starts afresh on each page, because in PDF each page's content begins with the
        // default graphics state and inherits nothing from the previous one.
        EstadoPagina st;
        // Flat caps, mitred joins and a mitre limit of 2, to match the pen used on the QPainter
        // route.
        c.append("0 J 0 j 2 M\n");
        auto fijarTrazo = [&](const Op &o) {
            if (st.trazo != o.colorLinea) {
                agregarColor(c, o.colorLinea, "RG");
                st.trazo = o.colorLinea;
            }
            if (st.ancho != o.anchoLinea) {
                agregarNumeroPdf(c, o.anchoLinea);
                c.append(" w\n");
                st.ancho = o.anchoLinea;
            }
            // A dash with no gap is given a minimum of 0.01: dash 2 with gap 0 is written as 2 and
            // 0.01. For a solid line the gap counts as 0, so a leftover value does not cause a
            // needless change.
            const float hueco = o.guion > 0 ? std::max(o.hueco, 0.01f) : 0;
            if (st.guion != o.guion || st.hueco != hueco) {
                c.append('[');
                if (o.guion > 0) {
                    agregarNumeroPdf(c, o.guion);
                    c.append(' ');
                    agregarNumeroPdf(c, hueco);
                }
                // With no dash the array is empty, which returns to a solid line after a dashed
                // one.
                c.append("] 0 d\n");
                st.guion = o.guion;
                st.hueco = hueco;
            }
        };
        auto fijarRelleno = [&](QRgb color) {
            if (st.relleno != color) {
                agregarColor(c, color, "rg");
                st.relleno = color;
            }
        };
        for (const Op &o : pag.ops) {
            switch (o.tipo) {
            case TipoOp::Texto: {
                // Leaving here avoids creating a face or a font resource for a text that shows
                // nothing.
                if (o.texto.isEmpty())
                    break;
                const int cara = (o.negrita ? 1 : 0) + (o.cursiva ? 2 : 0);
                const FuenteGlifos &f = fuenteDe(o.negrita, o.tamano, o.cursiva);
                auto &incrustada = caras[size_t(cara)];
                if (!incrustada) {
                    incrustada
                        = std::make_unique<FuenteIncrustada>(f.raw(), kNombres[cara], o.cursiva);
                    // If the face cannot be embedded, the direct route is given up and bytes()
                    // turns to QPdfWriter.
                    if (!incrustada->valida())
                        return std::nullopt;
                }
                fijarRelleno(o.colorTexto);
                c.append("BT ");
                // The rounded pixel size is written, not `o.tamano`: the advances were measured at
                // that size, and any other would not match the computed alignment.
                const qreal tamano = f.raw().pixelSize();
                // Key by real size, unlike claveFuente: 10 and 10.4 pt regular both give 10 * 64 *
                // 4 = 2560 and share one PDF font.
                const quint32 clave = quint32(std::lround(tamano * 64)) * 4 + quint32(cara);
                auto it = indiceFuente.constFind(clave);
                if (it == indiceFuente.constEnd()) {
                    it = indiceFuente.insert(clave, int(usadas.size()));
                    usadas.append({cara, &f});
                }
                // The chosen font survives the end of a text block, so it is repeated only when it
                // changes within the page.
                if (st.fuente != *it) {
                    c.append("/F");
                    agregarNumeroPdf(c, *it);
                    c.append(' ');
                    agregarNumeroPdf(c, tamano);
                    c.append(" Tf ");
                    st.fuente = *it;
                }
                // Each BT resets the text matrix, so Td gives an absolute position here and not a
                // shift from the previous text.
                if (o.angulo == 0) {
                    agregarNumeroPdf(c, o.a);
                    c.append(' ');
                    agregarNumeroPdf(c, y(o.b));
                    c.append(" Td <");
                } else {
                    // Giro antihorario alrededor de (a, b); el texto empieza `c` más allá a lo
                    // largo de la línea base girada.
                    const double rad = qDegreesToRadians(double(o.angulo));
                    const double cs = std::cos(rad), sn = std::sin(rad);
                    // At 90° the cosine is practically 0 and the sine 1, so a centred text 40 wide
                    // (c = -20) starts 20 points below (a, b) and climbs through it.
                    for (double v : {cs, sn, -sn, cs, o.a + o.c * cs})
                        agregarNumeroPdf(c, v), c.append(' ');
                    agregarNumeroPdf(c, y(o.b) + o.c * sn);
                    c.append(" Tm <");
                }
                const bool completo = recorrerCaracteres(o.texto, [&](char32_t u) {
                    const quint32 glifo = f.de(u).first;
                    if (glifo == 0)
                        return false;
                    // Each glyph is recorded together with its character, because the face and its
                    // fonts are written at the end, from what was used.
                    incrustada->usar(glifo, u);
                    agregarGlifoHex(c, glifo);
                    return true;
                });
                // The half-written content does not matter: everything built so far is local to
                // this method, so the other route starts again from the untouched operations.
                if (!completo)
                    return std::nullopt;
                c.append("> Tj ET\n");
                break;
            }
            case TipoOp::Linea:
                fijarTrazo(o);
                agregarPunto(c, o.a, y(o.b), "m");
                agregarPunto(c, o.c, y(o.d), "l");
                c.append("S\n");
                break;
            case TipoOp::Rect:
            case TipoOp::RectRedondeado: {
                // Any mode other than pure fill strokes, and any mode other than pure stroke
                // fills, so the remaining mode does both and ends in "B".
                const bool trazo = o.modo != ModoRelleno::Relleno;
                const bool relleno = o.modo != ModoRelleno::Trazo;
                if (trazo)
                    fijarTrazo(o);
                if (relleno)
                    fijarRelleno(o.relleno);
                if (o.tipo == TipoOp::Rect) {
                    // PDF places a rectangle by its lower left corner: on a portrait page, top 100
                    // and height 50 give 842 - 150 = 692.
                    for (double v : {o.a, y(o.b + o.d), o.c, o.d})
                        agregarNumeroPdf(c, v), c.append(' ');
                    c.append("re\n");
                } else {
                    agregarRectRedondeado(c, o.a, y(o.b + o.d), o.c, o.d, o.e);
                }
                c.append(trazo && relleno ? "B\n" : relleno ? "f\n" : "S\n");
                break;
            }
            case TipoOp::Imagen: {
                int &obj = objImagen[o.imagen];
                if (obj == 0) {
                    obj = e.reservar();
                    // The image can be written in the middle of a page because the page's content
                    // is gathered separately in `c` and goes out afterwards as its own object.
                    e.imagen(obj, imagenes.at(o.imagen));
                }
                // A PDF image fills a 1 x 1 square, and the matrix stretches and places it: left
                // 10, top 20, width 100 and height 50 on a portrait page give 100 0 0 50 10 772. q
                // and Q keep that scale from reaching the next operations.
                c.append("q ");
                for (double v : {o.c, 0.0, 0.0, o.d, o.a})
                    agregarNumeroPdf(c, v), c.append(' ');
                agregarNumeroPdf(c, y(o.b + o.d));
                c.append(" cm /Im");
                c.append(QByteArray::number(o.imagen));
                c.append(" Do Q\n");
                break;
            }
            case TipoOp::Pintura:
                return std::nullopt;
            }
        }
        const int contenido = e.reservar();
        e.flujo(contenido, c);
        const int pagina = e.reservar();
        e.objeto(pagina, "<< /Type /Page /Parent " + QByteArray::number(arbol)
                             + " 0 R /MediaBox [0 0 " + QByteArray::number(anchoMedia) + ' '
                             + QByteArray::number(altoMedia) + "] /Resources "
                             + QByteArray::number(recursos) + " 0 R /Contents "
                             + QByteArray::number(contenido) + " 0 R >>");
        objPaginas.append(pagina);
    }

    QByteArray dicRecursos = "<< /ProcSet [/PDF /Text /ImageB /ImageC] /Font <<";
    // Faces are written after the pages, when the glyphs used are known. Each face goes once, and
    // all its sizes refer to the same objects.
    std::array<FuenteIncrustada::Objetos, 4> objetosCara;
    for (size_t i = 0; i < caras.size(); ++i)
        if (caras[i] && caras[i]->usada())
            objetosCara[i] = caras[i]->escribirCara(e);
    for (qsizetype i = 0; i < usadas.size(); ++i) {
        const FuenteUsada &u = usadas[i];
        const int n = e.reservar();
        const qreal px = u.glifos->raw().pixelSize();
        // Widths are given in thousandths of the size: an advance of 5.56 at 10 pixels is 556.
        caras[size_t(u.cara)]->escribirFuente(e, n, objetosCara[size_t(u.cara)], [&](char32_t c) {
            // Un texto de menos de medio punto queda en 0 píxeles y no ocupa nada.
            return px > 0 ? u.glifos->de(c).second * 1000 / px : 0.0;
        });
        // The number after /F is the position in `usadas`, the same one the pages wrote before Tf,
        // so the list must not be reordered.
        dicRecursos += " /F" + QByteArray::number(i) + ' ' + QByteArray::number(n) + " 0 R";
    }
    dicRecursos += " >> /XObject <<";
    // The name /Im keeps the index in `imagenes`, as the pages wrote it, even if some image in
    // between was not used.
    for (qsizetype i = 0; i < objImagen.size(); ++i)
        if (objImagen[i] != 0)
            dicRecursos
                += " /Im" + QByteArray::number(i) + ' ' + QByteArray::number(objImagen[i]) + " 0 R";
    dicRecursos += " >> >>";
    e.objeto(recursos, dicRecursos);

    QByteArray hijos;
    for (int p : objPaginas)
        hijos += QByteArray::number(p) + " 0 R ";
    e.objeto(arbol, "<< /Type /Pages /Kids [" + hijos.trimmed() + "] /Count "
                        + QByteArray::number(objPaginas.size()) + " >>");
    e.objeto(catalogo, "<< /Type /Catalog /Pages " + QByteArray::number(arbol) + " 0 R >>");
    e.objeto(info, "<< /Creator (Corvana Zarvo) /CreationDate (D:"
                       + QDateTime::currentDateTimeUtc().toString(u"yyyyMMddHHmmss"_s).toLatin1()
                       + "Z) >>");
    return e.terminar(catalogo, info);
}

LienzoPdf::LienzoPdf(Orientacion orientacion)
    : d(std::make_unique<Datos>())
{
    // Registers the fonts before any text can be measured with them.
    familiaPdf();
    d->orientacion = orientacion;
    // A canvas is born with one page, which makes index 0 valid and allows drawing at once.
    d->paginas.append({orientacion, {}});
    // The array has to be assigned before opening, since QBuffer does not accept a change of array
    // while open.
    d->buffer.setBuffer(&d->salida);
    d->buffer.open(QIODevice::WriteOnly);
    d->writer = std::make_unique<QPdfWriter>(&d->buffer);
    // At 72 dots per inch one painter unit is one point, so the recorded coordinates serve as they
    // are on both routes.
    d->writer->setResolution(72);
    d->writer->setCreator(u"Corvana Zarvo"_s);
    d->writer->setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4),
        orientacion == Orientacion::Vertical ? QPageLayout::Portrait : QPageLayout::Landscape,
        QMarginsF(0, 0, 0, 0), QPageLayout::Point));
}

LienzoPdf::~LienzoPdf() = default;
// Moving passes on the pointer and leaves Datos where it is, so the links between the buffer, the
// array and the writer still hold. The source is left without Datos and must not be used unless
// another canvas is assigned to it.
LienzoPdf::LienzoPdf(LienzoPdf &&) noexcept = default;
LienzoPdf &LienzoPdf::operator=(LienzoPdf &&) noexcept = default;

int LienzoPdf::numeroPaginas() const
{
    return int(d->paginas.size());
}
int LienzoPdf::paginaActual() const
{
    return d->actual + 1;
}

// Pages are numbered from 1, and a number out of range leaves the current page as it was. It
// allows going back to draw on earlier pages, such as a total number of pages known only at the
// end.
void LienzoPdf::irAPagina(int numero)
{
    if (numero >= 1 && numero <= numeroPaginas())
        d->actual = numero - 1;
}

// The page is added at the end, even when the current one is in the middle, takes the document's
// orientation and becomes current. The text style carries over.
void LienzoPdf::agregarPagina()
{
    d->paginas.append({d->orientacion, {}});
    d->actual = int(d->paginas.size()) - 1;
}

double LienzoPdf::anchoPagina() const
{
    return d->paginas[d->actual].orientacion == Orientacion::Vertical ? kAnchoA4 : kAltoA4;
}

double LienzoPdf::altoPagina() const
{
    return d->paginas[d->actual].orientacion == Orientacion::Vertical ? kAltoA4 : kAnchoA4;
}

void LienzoPdf::fijarFuente(bool negrita, double tamano)
{
    d->negrita = negrita;
    d->tamano = tamano;
}
void LienzoPdf::fijarCursiva(bool cursiva)
{
    d->cursiva = cursiva;
}
bool LienzoPdf::cursiva() const
{
    return d->cursiva;
}
bool LienzoPdf::negrita() const
{
    return d->negrita;
}
double LienzoPdf::tamanoFuente() const
{
    return d->tamano;
}
void LienzoPdf::fijarColorTexto(const QColor &c)
{
    d->colorTexto = c;
}
void LienzoPdf::fijarColorLinea(const QColor &c)
{
    d->colorLinea = c;
}
void LienzoPdf::fijarAnchoLinea(double ancho)
{
    d->anchoLinea = ancho;
}
void LienzoPdf::fijarRelleno(const QColor &c)
{
    d->relleno = c;
}

// (x, y) is a point on the baseline, not the top corner. Alignment is resolved here into a left
// edge: with x = 100 and a width of 40, centred starts at 80 and right-aligned at 60.
void LienzoPdf::texto(const QString &texto, double x, double y, Alineacion al)
{
    Op o = d->nueva(TipoOp::Texto);
    // The cleaned text is both measured and stored, so the width corresponds to what will be
    // drawn.
    o.texto = sanearTextoPdf(texto);
    if (al != Alineacion::Izquierda) {
        const double w = d->ancho(o.texto, d->negrita, d->tamano, d->cursiva);
        x -= al == Alineacion::Centro ? w / 2 : w;
    }
    o.a = x;
    o.b = y;
    d->agregar(std::move(o));
}

void LienzoPdf::textoRotado(const QString &texto, double x, double y, double grados, Alineacion al)
{
    Op o = d->nueva(TipoOp::Texto);
    o.texto = sanearTextoPdf(texto);
    o.angulo = float(grados);
    o.a = x;
    o.b = y;
    // Desplazamiento a lo largo del texto girado; se aplica ya en el sistema girado.
    if (al != Alineacion::Izquierda) {
        const double w = d->ancho(o.texto, d->negrita, d->tamano, d->cursiva);
        // The shift is kept apart from (a, b), which remains the centre of rotation; adding it to
        // x would be right only for a horizontal text.
        o.c = al == Alineacion::Centro ? -w / 2 : -w;
    }
    d->agregar(std::move(o));
}

void LienzoPdf::linea(double x1, double y1, double x2, double y2)
{
    Op o = d->nueva(TipoOp::Linea);
    o.a = x1, o.b = y1, o.c = x2, o.d = y2;
    d->agregar(std::move(o));
}

void LienzoPdf::lineaDiscontinua(double x1, double y1, double x2, double y2, double guion,
                                 double hueco)
{
    Op o = d->nueva(TipoOp::Linea);
    o.a = x1, o.b = y1, o.c = x2, o.d = y2;
    // Negative lengths are taken as 0, and a dash of 0 gives a solid line, since `guion > 0` is
    // what marks a dashed one.
    o.guion = float(std::max(0.0, guion));
    o.hueco = float(std::max(0.0, hueco));
    d->agregar(std::move(o));
}

void LienzoPdf::rect(double x, double y, double w, double h, ModoRelleno modo)
{
    Op o = d->nueva(TipoOp::Rect);
    o.modo = modo;
    o.a = x, o.b = y, o.c = w, o.d = h;
    d->agregar(std::move(o));
}

void LienzoPdf::rectRedondeado(double x, double y, double w, double h, double radio,
                               ModoRelleno modo)
{
    Op o = d->nueva(TipoOp::RectRedondeado);
    o.modo = modo;
    o.a = x, o.b = y, o.c = w, o.d = h, o.e = radio;
    d->agregar(std::move(o));
}

// A single painting is enough for the entire document to go through QPdfWriter. The function is
// run inside bytes(), not here, so whatever it captures must still be alive then.
void LienzoPdf::pintar(std::function<void(QPainter &)> pintor)
{
    // Calling an empty function would throw when the file is written, so it is not recorded.
    if (!pintor)
        return;
    d->pinturas.append(std::move(pintor));
    Op o = d->nueva(TipoOp::Pintura);
    o.imagen = d->pinturas.size() - 1;
    d->agregar(std::move(o));
}

namespace {

// Expects base64 data after the first comma. The declared type is not looked at: Qt recognises the
// format from the content, and any failure ends in a null image.
QImage decodificarUrlDatos(const QString &urlDatos)
{
    const qsizetype coma = urlDatos.indexOf(u',');
    if (!urlDatos.startsWith("data:"_L1) || coma < 0)
        return {};
    const QByteArray datos = QByteArray::fromBase64(QStringView(urlDatos).mid(coma + 1).toLatin1());
    QImage img;
    if (!img.loadFromData(datos))
        return {};
    return img;
}

} // namespace

bool LienzoPdf::imagenAjustada(const QString &urlDatos, double x, double y, double w, double h)
{
    const QImage img = decodificarUrlDatos(urlDatos);
    if (img.isNull() || img.width() <= 0 || img.height() <= 0)
        return false;
    // The smaller of the two scales makes the image fit without distortion. A 200 x 100 image in a
    // 100 x 100 box is scaled by 0.5, measures 100 x 50 and is moved down 25 to centre it.
    const double escala = std::min(w / img.width(), h / img.height());
    const double wi = img.width() * escala;
    const double hi = img.height() * escala;
    d->imagenes.append(img);
    Op o = d->nueva(TipoOp::Imagen);
    o.imagen = d->imagenes.size() - 1;
    o.a = x + (w - wi) / 2, o.b = y + (h - hi) / 2, o.c = wi, o.d = hi;
    d->agregar(std::move(o));
    return true;
}

// Unlike imagenAjustada, it stretches the image to the given box without keeping its proportions.
// If it cannot be decoded it returns false and records nothing.
bool LienzoPdf::imagen(const QString &urlDatos, double x, double y, double w, double h)
{
    const QImage img = decodificarUrlDatos(urlDatos);
    if (img.isNull())
        return false;
    // Each call stores its own entry, so the same image placed twice is written twice in the file.
    d->imagenes.append(img);
    Op o = d->nueva(TipoOp::Imagen);
    o.imagen = d->imagenes.size() - 1;
    o.a = x, o.b = y, o.c = w, o.d = h;
    d->agregar(std::move(o));
    return true;
}

double LienzoPdf::anchoTexto(const QString &texto) const
{
    return d->ancho(sanearTextoPdf(texto), d->negrita, d->tamano, d->cursiva);
}

double LienzoPdf::anchoTexto(const QString &texto, bool negrita, double tamano) const
{
    // The cursive state is not passed on: this overload measures the upright face.
    return d->ancho(sanearTextoPdf(texto), negrita, tamano);
}

QStringList LienzoPdf::dividirTexto(const QString &texto, double ancho) const
{
    return dividirTexto(texto, ancho, d->negrita, d->tamano);
}

QStringList LienzoPdf::dividirTexto(const QString &texto, double ancho, bool negrita,
                                    double tamano) const
{
    const auto medir = [&](QStringView t) {
        return d->ancho(t, negrita, tamano);
    };
    const double espacio = medir(u" ");
    QStringList lineas;
    // Each line break in the text starts a new paragraph, and an empty paragraph yields an empty
    // line. Runs of spaces collapse into one, because the empty parts are skipped.
    for (const QString &parrafo : sanearTextoPdf(texto).split(u'\n')) {
        QString linea;
        double anchoLinea = 0;
        for (const QString &palabra : parrafo.split(u' ', Qt::SkipEmptyParts)) {
            double w = medir(palabra);
            // The running width avoids measuring the whole line again for each word. With a limit
            // of 100, a space of 3 and words of 40, 50 and 20, the first two take 93 and the
            // third, at 116, opens a new line.
            if (!linea.isEmpty() && anchoLinea + espacio + w <= ancho) {
                linea += u' ' + palabra;
                anchoLinea += espacio + w;
                continue;
            }
            if (!linea.isEmpty())
                lineas << linea;
            linea = palabra;
            anchoLinea = w;
            // Una palabra más ancha que la línea se corta por caracteres.
            while (anchoLinea > ancho && linea.size() > 1) {
                // At least one character is removed on each pass, even if it alone exceeds the
                // width, so the loop ends. With characters 10 wide and a limit of 100, a word of
                // 25 gives pieces of 10, 10 and 5, and the last stays open for the following
                // words.
                qsizetype n = linea.size() - 1;
                while (n > 1 && medir(QStringView(linea).left(n)) > ancho)
                    --n;
                lineas << linea.left(n);
                linea = linea.mid(n);
                anchoLinea = medir(linea);
            }
        }
        // The pending line is added even if empty, so the result has at least one line per
        // paragraph.
        lineas << linea;
    }
    return lineas;
}

QByteArray LienzoPdf::bytes()
{
    if (d->escrito)
        return d->salida;
    d->escrito = true;
    if (kEscrituraDirecta) {
        if (auto directo = d->escribirDirecto()) {
            // The buffer is closed before replacing the array it points to.
            d->buffer.close();
            d->salida = std::move(*directo);
            // The operations, images and paintings are released, as they are no longer needed, but
            // the pages remain so that their number and size can still be asked for.
            for (Pagina &pag : d->paginas)
                pag.ops.clear();
            d->imagenes.clear();
            d->pinturas.clear();
            return d->salida;
        }
    }
    QPdfWriter &w = *d->writer;
    // Reservar de una vez evita recopiar el PDF a medida que crece.
    qsizetype nOps = 0;
    for (const Pagina &pag : d->paginas)
        nOps += pag.ops.size();
    d->salida.reserve(4096 + nOps * 48);
    QPainter p;
    QGlyphRun corrida;
    QList<quint32> glifos;
    QList<QPointF> posiciones;
    for (qsizetype i = 0; i < d->paginas.size(); ++i) {
        const Pagina &pag = d->paginas[i];
        if (i > 0) {
            // The orientation is changed before newPage because it applies to the page that is
            // about to open. The first page takes its own from the constructor.
            w.setPageOrientation(pag.orientacion == Orientacion::Vertical ? QPageLayout::Portrait
                                                                          : QPageLayout::Landscape);
            w.newPage();
        } else if (!p.begin(&w)) {
            return {};
        }
        p.setRenderHint(QPainter::Antialiasing);
        // The font is set again on each page and then only when it changes, since choosing it for
        // each text is costly.
        bool hayFuente = false;
        bool negritaActual = false;
        bool cursivaActual = false;
        float tamanoActual = 0;
        for (const Op &o : pag.ops) {
            switch (o.tipo) {
            case TipoOp::Texto:
                if (!hayFuente || o.negrita != negritaActual || o.cursiva != cursivaActual
                    || o.tamano != tamanoActual) {
                    p.setFont(fuentePdf(o.negrita, o.tamano, o.cursiva));
                    hayFuente = true;
                    negritaActual = o.negrita;
                    cursivaActual = o.cursiva;
                    tamanoActual = o.tamano;
                }
                p.setPen(QColor::fromRgb(o.colorTexto));
                {
                    // Los glifos que ya se midieron; un carácter que la fuente no tiene lo
                    // resuelve drawText con otra fuente.
                    const bool conGlifos = d->fuenteDe(o.negrita, o.tamano, o.cursiva)
                                               .llenar(o.texto, corrida, glifos, posiciones);
                    const QPointF origen = o.angulo != 0 ? QPointF(o.c, 0) : QPointF(o.a, o.b);
                    if (o.angulo != 0) {
                        // Font and pen were set before saving, so restore() undoes just the
                        // rotation and the `Actual` variables still describe the painter.
                        p.save();
                        p.translate(o.a, o.b);
                        p.rotate(-o.angulo); // la Y de la página crece hacia abajo
                    }
                    if (conGlifos)
                        p.drawGlyphRun(origen, corrida);
                    else
                        p.drawText(origen, o.texto);
                    if (o.angulo != 0)
                        p.restore();
                }
                break;
            case TipoOp::Linea:
            case TipoOp::Rect:
            case TipoOp::RectRedondeado: {
                const bool trazo = o.tipo == TipoOp::Linea || o.modo != ModoRelleno::Relleno;
                const bool relleno = o.tipo != TipoOp::Linea && o.modo != ModoRelleno::Trazo;
                QPen lapiz(QColor::fromRgb(o.colorLinea), o.anchoLinea, Qt::SolidLine, Qt::FlatCap,
                           Qt::MiterJoin);
                if (o.guion > 0) {
                    // QPen mide los trazos en anchos de línea.
                    const qreal ancho = o.anchoLinea > 0 ? o.anchoLinea : 1.0;
                    lapiz.setDashPattern({o.guion / ancho, std::max(o.hueco, 0.01f) / ancho});
                }
                p.setPen(trazo ? lapiz : QPen(Qt::NoPen));
                p.setBrush(relleno ? QBrush(QColor::fromRgb(o.relleno)) : QBrush(Qt::NoBrush));
                if (o.tipo == TipoOp::Linea)
                    p.drawLine(QPointF(o.a, o.b), QPointF(o.c, o.d));
                else if (o.tipo == TipoOp::Rect)
                    p.drawRect(QRectF(o.a, o.b, o.c, o.d));
                else
                    p.drawRoundedRect(QRectF(o.a, o.b, o.c, o.d), o.e, o.e);
                break;
            }
            case TipoOp::Imagen:
                p.drawImage(QRectF(o.a, o.b, o.c, o.d), d->imagenes.at(o.imagen));
                break;
            case TipoOp::Pintura:
                p.save();
                // Run between save and restore so that its transformations, pens or clipping do
                // not reach the following operations.
                d->pinturas.at(o.imagen)(p);
                p.restore();
                // El pintor pudo cambiar la fuente: la siguiente línea de texto la vuelve a fijar.
                hayFuente = false;
                break;
            }
        }
    }
    // Ending the painter makes the writer finish the document, so it has to come before closing
    // the buffer and reading `salida`.
    p.end();
    d->buffer.close();
    for (Pagina &pag : d->paginas)
        pag.ops.clear();
    d->imagenes.clear();
    d->pinturas.clear();
    return d->salida;
}

} // namespace zarvo::documents
