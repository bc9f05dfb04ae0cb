/*
 * Assembles a PDF 1.4 file in a single byte buffer and embeds TrueType fonts in it, cut down to
 * the glyphs in use. Object numbers are reserved first and written later, in whatever order suits,
 * since the writer notes the offset of each object when it opens it and turns those offsets into
 * the cross-reference table at the end. A font keeps one character per glyph, and a non-zero entry
 * marks the glyph as used. From that record come the font subset, the map back to text and the
 * name prefix. The face has to be written before the fonts that refer to it, and terminar comes
 * last because it gives the buffer away.
 */
#include "documents/escritor_pdf.h"

#include <QtEndian>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>
#include <zlib.h>

namespace zarvo::documents {

namespace {

// Nivel de zlib: el 1 comprime casi igual que el por defecto en una fracción del tiempo.
constexpr int kNivelZlib = 1;

// Fuera de línea: inlinada, g++ no ve la comprobación del largo y avisa de un acceso fuera
// del arreglo vacío de QByteArray.
Q_NEVER_INLINE quint16 u16(const QByteArray &t, qsizetype pos)
{
    // A read outside the table yields 0, so short or absent tables need no check at each call.
    if (pos < 0 || pos + 2 > t.size())
        return 0;
    return qFromBigEndian<quint16>(t.constData() + pos);
}

// Reinterprets the 16 bits as signed: 0xFFFF reads as -1.
qint16 i16(const QByteArray &t, qsizetype pos)
{
    return qint16(u16(t, pos));
}

// Each half is bounds-checked on its own by u16. The cast before the shift keeps a high bit from
// landing in the sign of an int.
quint32 u32(const QByteArray &t, qsizetype pos)
{
    return (quint32(u16(t, pos)) << 16) | u16(t, pos + 2);
}

// Writes big-endian, as TrueType requires: 0x1234 is stored as 12 34. The two bytes must already
// exist, since nothing is enlarged here.
void poner16(QByteArray &t, qsizetype pos, quint16 v)
{
    t[pos] = char(v >> 8);
    t[pos + 1] = char(v);
}

void poner32(QByteArray &t, qsizetype pos, quint32 v)
{
    poner16(t, pos, quint16(v >> 16));
    poner16(t, pos + 2, quint16(v));
}

void agregar32(QByteArray &t, quint32 v)
{
    // The old size is kept because it is where the new four bytes start; resize makes the room
    // that poner32 needs.
    const qsizetype pos = t.size();
    t.resize(pos + 4);
    poner32(t, pos, v);
}

void agregarEntero(QByteArray &b, long long v)
{
    // 24 characters hold any 64-bit integer with its sign, which takes 20 at most, so the
    // conversion can't run out of room.
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    b.append(buf, r.ptr - buf);
}

// Suma de comprobación de una tabla TrueType: palabras de 32 bits, con relleno de ceros.
quint32 sumaTabla(const QByteArray &t)
{
    // The sum wraps modulo 2^32, as the format expects. Bytes 00 00 00 01 02 give 0x00000001 +
    // 0x02000000 = 0x02000001; the uchar cast avoids sign extension of bytes above 0x7F.
    quint32 suma = 0;
    for (qsizetype i = 0; i < t.size(); i += 4) {
        quint32 palabra = 0;
        for (int k = 0; k < 4; ++k)
            palabra = (palabra << 8) | (i + k < t.size() ? uchar(t[i + k]) : 0);
        suma += palabra;
    }
    return suma;
}

} // namespace

// Writes at most three decimals and no exponent, which PDF numbers don't allow. 12.5 becomes 12500
// thousandths, then "12" and ".500", cut to "12.5".
void agregarNumeroPdf(QByteArray &b, double v)
{
    long long m = std::llround(v * 1000);
    // The sign is written apart because -0.25 has an integer part of 0 and would lose it. It is
    // tested after rounding, so -0.0004 comes out as "0" and not "-0".
    if (m < 0) {
        b.append('-');
        m = -m;
    }
    agregarEntero(b, m / 1000);
    int fraccion = int(m % 1000);
    if (fraccion == 0)
        return;
    char buf[4] = {'.', char('0' + fraccion / 100), char('0' + fraccion / 10 % 10),
                   char('0' + fraccion % 10)};
    int n = 4;
    // Stops before reaching the point, because a non-zero fraction has at least one digit other
    // than 0.
    while (buf[n - 1] == '0')
        --n;
    b.append(buf, n);
}

// Four digits hold the two-byte codes used with Identity-H: glyph 300 is "012C". Bits above the
// 16th are dropped.
void agregarGlifoHex(QByteArray &b, quint32 glifo)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const char buf[4] = {kHex[(glifo >> 12) & 15], kHex[(glifo >> 8) & 15], kHex[(glifo >> 4) & 15],
                         kHex[glifo & 15]};
    b.append(buf, 4);
}

EscritorPdf::EscritorPdf(qsizetype reserva)
{
    m_salida.reserve(reserva);
    // El segundo renglón, con bytes altos, avisa que el archivo es binario.
    m_salida.append("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    // Entry 0 belongs to the head of the free list, so the first number handed out is 1.
    m_posiciones.append(0);
}

// The number is the index in the offset list, and -1 stands for an object not yet written.
// Reserving ahead lets one object refer to another that comes later in the file.
int EscritorPdf::reservar()
{
    m_posiciones.append(-1);
    return int(m_posiciones.size() - 1);
}

// The offset is taken before anything is written, as the table must point at the object number
// itself. The number must come from reservar, and cerrar must follow before another object is
// opened, since they share the buffer.
void EscritorPdf::abrir(int n)
{
    m_posiciones[n] = m_salida.size();
    agregarEntero(m_salida, n);
    m_salida.append(" 0 obj\n");
}

void EscritorPdf::cerrar()
{
    m_salida.append("\nendobj\n");
}

void EscritorPdf::objeto(int n, const QByteArray &diccionario)
{
    abrir(n);
    m_salida.append(diccionario);
    cerrar();
}

void EscritorPdf::flujo(int n, const QByteArray &datos, const QByteArray &extra)
{
    // Goes in as the capacity of the output buffer and comes back from compress2 as the real size.
    // Compressing before opening the object makes /Length known when the dictionary is written.
    uLongf largo = compressBound(uLong(datos.size()));
    // The work buffer only grows and is reused between streams, so its valid bytes are the first
    // largo ones, not its whole size.
    if (m_comprimido.size() < qsizetype(largo))
        m_comprimido.resize(qsizetype(largo));
    compress2(reinterpret_cast<Bytef *>(m_comprimido.data()), &largo,
              reinterpret_cast<const Bytef *>(datos.constData()), uLong(datos.size()), kNivelZlib);
    abrir(n);
    m_salida.append("<< /Length ");
    agregarEntero(m_salida, qint64(largo));
    m_salida.append(" /Filter /FlateDecode");
    if (!extra.isEmpty()) {
        m_salida.append(' ');
        m_salida.append(extra);
    }
    m_salida.append(" >>\nstream\n");
    m_salida.append(m_comprimido.constData(), qsizetype(largo));
    m_salida.append("\nendstream");
    cerrar();
}

// PDF keeps transparency apart from colour, so an image with alpha becomes two objects: the RGB
// data under number n and a grey mask that it refers to.
void EscritorPdf::imagen(int n, const QImage &img)
{
    const bool alfa = img.hasAlphaChannel();
    const QImage fuente
        = img.convertToFormat(alfa ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    const int w = fuente.width(), h = fuente.height();
    QByteArray rgb, mascara;
    rgb.reserve(qsizetype(w) * h * 3);
    if (alfa)
        mascara.reserve(qsizetype(w) * h);
    for (int y = 0; y < h; ++y) {
        // Rows are copied one by one because QImage may pad them to 4 bytes: with width 5 in RGB,
        // 15 bytes are pixels and the 16th is padding.
        const char *linea = reinterpret_cast<const char *>(fuente.constScanLine(y));
        if (!alfa) {
            rgb.append(linea, qsizetype(w) * 3);
            continue;
        }
        for (int x = 0; x < w; ++x) {
            rgb.append(linea + 4 * x, 3);
            mascara.append(linea[4 * x + 3]);
        }
    }
    QByteArray dic = "/Type /XObject /Subtype /Image /Width " + QByteArray::number(w) + " /Height "
                     + QByteArray::number(h) + " /BitsPerComponent 8";
    if (alfa) {
        // The mask is written whole before n is opened, and it receives the dictionary before
        // /SMask is added, so it doesn't refer to itself.
        const int m = reservar();
        flujo(m, mascara, dic + " /ColorSpace /DeviceGray");
        dic += " /SMask " + QByteArray::number(m) + " 0 R";
    }
    flujo(n, rgb, dic + " /ColorSpace /DeviceRGB");
}

QByteArray EscritorPdf::terminar(int catalogo, int info)
{
    // This offset is needed again after the trailer, for startxref.
    const qsizetype inicioTabla = m_salida.size();
    m_salida.append("xref\n0 ");
    agregarEntero(m_salida, m_posiciones.size());
    m_salida.append("\n0000000000 65535 f \n");
    // Cada entrada mide 20 bytes: posición de diez cifras, generación y tipo.
    char linea[] = "0000000000 00000 n \n";
    for (qsizetype i = 1; i < m_posiciones.size(); ++i) {
        // Raising -1 to 0 keeps the digit loop from producing characters below '0'.
        qsizetype pos = std::max<qsizetype>(m_posiciones[i], 0);
        // Fills the ten places from right to left: 1234 gives "0000001234".
        for (int k = 9; k >= 0; --k, pos /= 10)
            linea[k] = char('0' + pos % 10);
        // The explicit 20 leaves out the array's closing null.
        m_salida.append(linea, 20);
    }
    m_salida.append("trailer\n<< /Size ");
    agregarEntero(m_salida, m_posiciones.size());
    m_salida.append(" /Root ");
    agregarEntero(m_salida, catalogo);
    m_salida.append(" 0 R /Info ");
    agregarEntero(m_salida, info);
    m_salida.append(" 0 R >>\nstartxref\n");
    agregarEntero(m_salida, inicioTabla);
    m_salida.append("\n%%EOF\n");
    // A member isn't moved implicitly on return, so std::move avoids the copy. The writer must not
    // be used afterwards.
    return std::move(m_salida);
}

// Loads the tables and marks the font valid only when those needed for embedding are present and
// consistent in size. The hinting tables, OS/2 and post are optional, and the code that uses them
// checks for their absence.
FuenteIncrustada::FuenteIncrustada(const QRawFont &raw, QByteArray nombre, bool cursiva)
    : m_nombre(std::move(nombre))
    , m_cursiva(cursiva)
{
    m_head = raw.fontTable("head");
    m_hhea = raw.fontTable("hhea");
    m_maxp = raw.fontTable("maxp");
    m_loca = raw.fontTable("loca");
    m_glyf = raw.fontTable("glyf");
    m_hmtx = raw.fontTable("hmtx");
    m_cvt = raw.fontTable("cvt ");
    m_fpgm = raw.fontTable("fpgm");
    m_prep = raw.fontTable("prep");
    m_os2 = raw.fontTable("OS/2");
    m_post = raw.fontTable("post");
    // The minimum sizes cover the fields read from these three tables, the furthest being those at
    // 50 in head, 34 in hhea and 4 in maxp.
    if (m_head.size() < 54 || m_hhea.size() < 36 || m_maxp.size() < 6 || m_loca.isEmpty()
        || m_glyf.isEmpty() || m_hmtx.isEmpty())
        return;
    m_unidades = u16(m_head, 18);
    m_locaLarga = i16(m_head, 50) == 1;
    m_numGlifos = u16(m_maxp, 4);
    m_numMetricas = u16(m_hhea, 34);
    // loca has one entry more than there are glyphs, so that the last one has an end: 100 glyphs
    // take 202 bytes in the short form and 404 in the long one.
    const qsizetype largoLoca = (m_numGlifos + 1) * (m_locaLarga ? 4 : 2);
    m_valida = m_unidades > 0 && m_numGlifos > 0 && m_numMetricas > 0 && m_loca.size() >= largoLoca
               && m_hmtx.size() >= 4 * m_numMetricas;
    // One entry per glyph, all unused at first.
    if (m_valida)
        m_caracteres.fill(0, m_numGlifos);
}

bool FuenteIncrustada::usada() const
{
    return std::any_of(m_caracteres.cbegin(), m_caracteres.cend(),
                       [](char32_t c) { return c != 0; });
}

// The order is ascending by glyph, which lets escribirFuente group consecutive ones in its width
// list.
QList<quint32> FuenteIncrustada::glifosUsados() const
{
    QList<quint32> r;
    for (qsizetype g = 0; g < m_caracteres.size(); ++g)
        if (m_caracteres[g] != 0)
            r.append(quint32(g));
    return r;
}

// Keeps the glyph numbering and empties the glyphs that aren't needed. Thanks to that, hmtx, hhea
// and maxp are copied unchanged and the component references inside composite glyphs still hold.
QByteArray FuenteIncrustada::subconjunto(const QList<quint32> &glifos) const
{
    // Start and end of a glyph's data in glyf. The short form stores half the offset, so a stored
    // 50 means byte 100.
    auto rango = [&](quint32 g) -> std::pair<quint32, quint32> {
        if (m_locaLarga)
            return {u32(m_loca, 4 * g), u32(m_loca, 4 * g + 4)};
        return {2u * u16(m_loca, 2 * g), 2u * u16(m_loca, 2 * g + 2)};
    };
    // Los glifos compuestos arrastran a sus componentes; el 0 (sin glifo) siempre va.
    std::vector<char> marcado(size_t(m_numGlifos), 0);
    QList<quint32> pendientes = glifos;
    pendientes.append(0);
    while (!pendientes.isEmpty()) {
        const quint32 g = pendientes.takeLast();
        // Skipping marked glyphs also ends the walk when components refer to one another in a
        // circle.
        if (g >= quint32(m_numGlifos) || marcado[g])
            continue;
        marcado[g] = 1;
        const auto [ini, fin] = rango(g);
        // The header takes 10 bytes and starts with the contour count, which is negative only in
        // composites. Empty, simple or out-of-range glyphs have no components to follow.
        if (fin <= ini + 10 || fin > quint32(m_glyf.size()) || i16(m_glyf, ini) >= 0)
            continue;
        qsizetype pos = ini + 10;
        while (pos + 4 <= qsizetype(fin)) {
            const quint16 banderas = u16(m_glyf, pos);
            pendientes.append(u16(m_glyf, pos + 2));
            // A component is flags and glyph number, 4 bytes, then two arguments of 2 bytes or 1
            // byte each. The scale adds 2, 4 or 8 bytes depending on the flag. Flags 0x0021
            // advance 4 + 4 = 8, and bit 0x20 says that another component follows.
            pos += 4 + ((banderas & 0x1) ? 4 : 2);
            if (banderas & 0x8)
                pos += 2;
            else if (banderas & 0x40)
                pos += 4;
            else if (banderas & 0x80)
                pos += 8;
            if (!(banderas & 0x20))
                break;
        }
    }

    QByteArray glyf, loca;
    loca.reserve(4 * (m_numGlifos + 1));
    for (int g = 0; g < m_numGlifos; ++g) {
        // The offset is recorded before knowing whether the glyph is kept; a discarded one gets
        // the same start as the next, which means empty. If glyph 0 takes 30 bytes, padded to 32,
        // and 1 is discarded, loca begins 0, 32, 32.
        agregar32(loca, quint32(glyf.size()));
        if (!marcado[size_t(g)])
            continue;
        const auto [ini, fin] = rango(quint32(g));
        if (fin > ini && fin <= quint32(m_glyf.size()))
            glyf.append(m_glyf.constData() + ini, fin - ini);
        while (glyf.size() % 4)
            glyf.append('\0');
    }
    // The extra entry closes the last glyph.
    agregar32(loca, quint32(glyf.size()));

    QByteArray head = m_head;
    poner32(head, 8, 0);  // ajuste de la suma, se recalcula al final
    poner16(head, 50, 1); // loca de 32 bits

    // Ordenadas por etiqueta, como pide el directorio de tablas.
    std::map<QByteArray, const QByteArray *> tablas{{"glyf", &glyf},   {"head", &head},
                                                    {"hhea", &m_hhea}, {"hmtx", &m_hmtx},
                                                    {"loca", &loca},   {"maxp", &m_maxp}};
    if (!m_cvt.isEmpty())
        tablas.emplace("cvt ", &m_cvt);
    if (!m_fpgm.isEmpty())
        tablas.emplace("fpgm", &m_fpgm);
    if (!m_prep.isEmpty())
        tablas.emplace("prep", &m_prep);

    const int n = int(tablas.size());
    // Finds the largest power of two not above the table count, for the directory's search fields.
    // With 9 tables it is 8, exponent 3, and the fields are 128, 3 and 144 - 128 = 16.
    int potencia = 1, exponente = 0;
    while (potencia * 2 <= n) {
        potencia *= 2;
        ++exponente;
    }
    QByteArray r;
    agregar32(r, 0x00010000);
    // Leaves room for the 12-byte header and a 16-byte entry per table; with 9 tables the data
    // starts at 156. The loop below fills each entry as it appends its table.
    r.resize(12 + 16 * n);
    poner16(r, 4, quint16(n));
    poner16(r, 6, quint16(potencia * 16));
    poner16(r, 8, quint16(exponente));
    poner16(r, 10, quint16(n * 16 - potencia * 16));
    qsizetype entrada = 12, posHead = 0;
    for (const auto &[etiqueta, tabla] : tablas) {
        if (etiqueta == "head")
            posHead = r.size();
        r.replace(entrada, 4, etiqueta);
        poner32(r, entrada + 4, sumaTabla(*tabla));
        poner32(r, entrada + 8, quint32(r.size()));
        // The length excludes the padding, which only aligns the next table to 4 bytes.
        poner32(r, entrada + 12, quint32(tabla->size()));
        entrada += 16;
        r.append(*tabla);
        while (r.size() % 4)
            r.append('\0');
    }
    // Sums the finished font while the adjustment field is still 0 and stores what is missing to
    // reach the fixed constant, with unsigned wrap-around. It must be the last change, as a later
    // one would invalidate the sum.
    poner32(r, posHead + 8, 0xB1B0AFBA - sumaTabla(r));
    return r;
}

// Writes what fonts of one face can share: descriptor, font file and ToUnicode map. The returned
// name and numbers are what escribirFuente needs to refer to them.
FuenteIncrustada::Objetos FuenteIncrustada::escribirCara(EscritorPdf &e) const
{
    const QList<quint32> glifos = glifosUsados();
    // Prefijo de seis letras que marca el subconjunto; depende de los glifos que lleva.
    quint32 h = 2166136261u;
    for (quint32 g : glifos)
        h = (h ^ g) * 16777619u;
    // Mixing in the name keeps two faces that use the same glyph numbers from hashing alike.
    for (char c : m_nombre)
        h = (h ^ uchar(c)) * 16777619u;
    Objetos r;
    r.nombre = QByteArray(6, 'A');
    // Takes six base-26 digits, lowest first: a hash of 27 would give "BBAAAA".
    for (char &c : r.nombre) {
        c = char('A' + h % 26);
        h /= 26;
    }
    r.nombre += '+' + m_nombre;
    r.descriptor = e.reservar();
    r.unicode = e.reservar();
    const int archivo = e.reservar();
    QByteArray &s = e.salida();

    // PDF font metrics are in thousandths of the em: with 2048 units per em, 1536 becomes 750.
    const double escala = 1000.0 / m_unidades;
    auto metrica = [&](double v) {
        return QByteArray::number(std::lround(v * escala));
    };
    const double ascenso = i16(m_hhea, 4), descenso = i16(m_hhea, 6);
    // The cap height exists in OS/2 only from version 2 on; otherwise the ascent stands in.
    const double mayusculas = (u16(m_os2, 0) >= 2 && m_os2.size() >= 90) ? i16(m_os2, 88) : ascenso;
    // The angle is 16.16 fixed point and signed: 0xFFF40000 is -786432, which divided by 65536
    // gives -12 degrees.
    const double anguloCursiva = m_post.size() >= 8 ? qint32(u32(m_post, 4)) / 65536.0 : 0;
    // Without OS/2 the weight is taken as 400, for which the next formula gives 10 + 220 × 350 /
    // 900 = 95 in integer division.
    const int peso = m_os2.size() >= 6 ? u16(m_os2, 4) : 400;
    // Grosor vertical de los trazos estimado del peso de la cara.
    const int grosor = 10 + 220 * std::max(peso - 50, 0) / 900;
    e.abrir(r.descriptor);
    s.append("<< /Type /FontDescriptor /FontName /" + r.nombre + " /Flags "
             + QByteArray::number(32 | (m_cursiva ? 64 : 0)) + " /FontBBox ["
             + metrica(i16(m_head, 36)) + ' ' + metrica(i16(m_head, 38)) + ' '
             + metrica(i16(m_head, 40)) + ' ' + metrica(i16(m_head, 42)) + "] /ItalicAngle ");
    agregarNumeroPdf(s, anguloCursiva);
    s.append(" /Ascent " + metrica(ascenso) + " /Descent " + metrica(descenso) + " /CapHeight "
             + metrica(mayusculas) + " /StemV " + QByteArray::number(grosor) + " /FontFile2 "
             + QByteArray::number(archivo) + " 0 R >>");
    e.cerrar();

    const QByteArray ttf = subconjunto(glifos);
    // /Length1 is the size of the font before compression, unlike the /Length that flujo writes.
    e.flujo(archivo, ttf, "/Length1 " + QByteArray::number(ttf.size()));

    // ToUnicode: cada glifo vuelve al carácter que lo produjo, de a 100 por bloque.
    QByteArray cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // Each block states its own count, so the last may be shorter: 250 glyphs give blocks of 100,
    // 100 and 50.
    for (qsizetype i = 0; i < glifos.size(); i += 100) {
        const qsizetype fin = std::min(glifos.size(), i + 100);
        agregarEntero(cmap, fin - i);
        cmap.append(" beginbfchar\n");
        for (qsizetype k = i; k < fin; ++k) {
            cmap.append('<');
            agregarGlifoHex(cmap, glifos[k]);
            cmap.append("> <");
            const char32_t c = m_caracteres[glifos[k]];
            // The map's target is UTF-16, so a character beyond 0xFFFF takes a surrogate pair:
            // U+1F600 is written D83DDE00.
            if (c > 0xFFFF) {
                agregarGlifoHex(cmap, QChar::highSurrogate(c));
                agregarGlifoHex(cmap, QChar::lowSurrogate(c));
            } else {
                agregarGlifoHex(cmap, c);
            }
            cmap.append(">\n");
        }
        cmap.append("endbfchar\n");
    }
    cmap.append("endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n");
    e.flujo(r.unicode, cmap);
    return r;
}

// Writes the composite font n and its descendant, which holds the widths. The lists run in
// parallel, with anchos[i] belonging to glifos[i], and cara must come from escribirCara on the
// same writer.
void FuenteIncrustada::escribirFuente(EscritorPdf &e, int n, const Objetos &cara,
                                      const QList<quint32> &glifos,
                                      const QList<double> &anchos) const
{
    const int cid = e.reservar();
    QByteArray &s = e.salida();
    e.abrir(n);
    s.append("<< /Type /Font /Subtype /Type0 /BaseFont /" + cara.nombre
             + " /Encoding /Identity-H /DescendantFonts [" + QByteArray::number(cid)
             + " 0 R] /ToUnicode " + QByteArray::number(cara.unicode) + " 0 R >>");
    e.cerrar();

    e.abrir(cid);
    s.append("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + cara.nombre
             + " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
               " /FontDescriptor "
             + QByteArray::number(cara.descriptor) + " 0 R /CIDToGIDMap /Identity /DW 1000 /W [");
    // Anchos en tramos de glifos consecutivos: "primero [a b c]".
    for (qsizetype i = 0; i < glifos.size(); ++i) {
        // Glyphs 5, 6 and 9 with widths 500, 600 and 250 give "5 [500 600] 9 [250]"; the jump from
        // 6 to 9 closes one run and opens the next.
        if (i == 0 || glifos[i] != glifos[i - 1] + 1) {
            if (i > 0)
                s.append("] ");
            agregarEntero(s, glifos[i]);
            s.append(" [");
        } else {
            s.append(' ');
        }
        agregarNumeroPdf(s, anchos[i]);
    }
    // Closes the last run; with no glyphs none was opened, and /W is left as an empty array.
    if (!glifos.isEmpty())
        s.append(']');
    s.append("] >>");
    e.cerrar();
}

} // namespace zarvo::documents
