/*
 * Turns built sheets into the bytes of an xlsx book with libxlsxwriter, and words the warning
 * about texts that had to be cut. escribirLibro does the main work: it creates the book in a
 * temporary folder, writes the cells, merged ranges and column widths of each sheet, closes the
 * book and reads the file back. Cells ask for their format from a cache that serves the whole
 * book, and their text is cleaned and limited on the way. libroDeHoja takes the same path for a
 * single report sheet. The first failure stops the work and comes back as a message.
 */
#include "documents/libro_xlsx.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <cmath>
#include <xlsxwriter.h>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::documents {

namespace {

// Excel no acepta estos caracteres en el nombre de una hoja, ni más de 31 caracteres.
QString nombreHojaValido(QString nombre)
{
    // Each forbidden character becomes an underscore, so "Costos [a/b]" turns into "Costos _a_b_"
    // and keeps its length.
    for (QChar &c : nombre)
        if (QStringView(u"[]:*?/\\").contains(c))
            c = u'_';
    nombre = nombre.left(31);
    return nombre.isEmpty() ? u"Hoja"_s : nombre;
}

// Text key for the format cache. It must include every style field that Formatos::de applies; a
// field left out would make two different styles share one format.
QByteArray claveEstilo(const EstiloHoja &e)
{
    // An absent colour is written as a dash so that it is not confused with black, which is 0.
    auto op = [](const std::optional<quint32> &v) {
        return v ? QByteArray::number(*v, 16) : QByteArray("-");
    };
    // The separators keep neighbouring values from running together. The number format goes last
    // because it is free text and may contain semicolons itself.
    return QByteArray::number(e.negrita) + QByteArray::number(e.cursiva) + ';'
           + QByteArray::number(e.tamano) + ';' + QByteArray::number(e.colorFuente, 16) + ';'
           + op(e.relleno) + ';' + op(e.bordeArriba) + ';' + op(e.bordeAbajo) + ';'
           + op(e.bordeIzquierda) + ';' + op(e.bordeDerecha) + ';'
           + QByteArray::number(e.centroVertical) + QByteArray::number(e.ajustarTexto)
           + QByteArray::number(e.derecha) + QByteArray::number(e.arriba)
           + QByteArray::number(e.centrado) + ';' + e.formatoNumero.toUtf8();
}

// Creates each distinct style once per book and hands out the same pointer afterwards. The formats
// belong to the workbook, which frees them when it closes, so no pointer from here may be used
// after that.
class Formatos
{
public:
    explicit Formatos(lxw_workbook *libro)
        : m_libro(libro)
    {}

    lxw_format *de(const std::optional<EstiloHoja> &estilo)
    {
        // A cell without a style gets a null format, which libxlsxwriter takes as the default one.
        if (!estilo)
            return nullptr;
        const QByteArray clave = claveEstilo(*estilo);
        if (auto it = m_cache.constFind(clave); it != m_cache.cend())
            return *it;
        const EstiloHoja &e = *estilo;
        lxw_format *f = workbook_add_format(m_libro);
        if (e.negrita)
            format_set_bold(f);
        if (e.cursiva)
            format_set_italic(f);
        format_set_font_size(f, e.tamano);
        format_set_font_color(f, lxw_color_t(e.colorFuente));
        if (e.relleno) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, lxw_color_t(*e.relleno));
        }
        if (e.bordeArriba) {
            format_set_top(f, LXW_BORDER_THIN);
            format_set_top_color(f, lxw_color_t(*e.bordeArriba));
        }
        if (e.bordeAbajo) {
            format_set_bottom(f, LXW_BORDER_THIN);
            format_set_bottom_color(f, lxw_color_t(*e.bordeAbajo));
        }
        if (e.bordeIzquierda) {
            format_set_left(f, LXW_BORDER_THIN);
            format_set_left_color(f, lxw_color_t(*e.bordeIzquierda));
        }
        if (e.bordeDerecha) {
            format_set_right(f, LXW_BORDER_THIN);
            format_set_right_color(f, lxw_color_t(*e.bordeDerecha));
        }
        // Centring wins over top alignment when both are set, and right wins over centred just
        // below. Vertical and horizontal alignment are kept apart in the format, so one of each
        // can apply.
        if (e.centroVertical)
            format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        else if (e.arriba)
            format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
        if (e.derecha)
            format_set_align(f, LXW_ALIGN_RIGHT);
        else if (e.centrado)
            format_set_align(f, LXW_ALIGN_CENTER);
        if (e.ajustarTexto)
            format_set_text_wrap(f);
        if (!e.formatoNumero.isEmpty())
            format_set_num_format(f, e.formatoNumero.toUtf8().constData());
        m_cache.insert(clave, f);
        return f;
    }

private:
    lxw_workbook *m_libro;
    QHash<QByteArray, lxw_format *> m_cache;
};

// Lo que la planilla admite en una celda, en caracteres (puntos de código).
constexpr qsizetype kMaxTextoCelda = 32'767;

// El texto como lo admite una celda: sin caracteres de control (un NUL cortaría el texto y los
// demás dejan el XML inválido; el tabulador y los saltos de línea sí valen) y, si pasa del
// límite, cortado con "…" al final. `cortado` dice si hubo que cortarlo.
QByteArray textoCelda(const QString &texto, bool *cortado)
{
    QString limpio;
    limpio.reserve(texto.size());
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        // U+FFFE and U+FFFF are dropped as well because XML 1.0 does not allow them.
        if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0xFFFE || u == 0xFFFF)
            continue;
        limpio += c;
    }
    // El límite cuenta caracteres, no unidades UTF-16: un par sustituto es uno solo.
    qsizetype caracteres = 0;
    qsizetype corte = -1; // dónde empieza el carácter que ya no cabe junto a la elipsis
    for (qsizetype i = 0; i < limpio.size(); ++i) {
        // A surrogate pair is counted at its first half, so corte never falls between the two
        // halves.
        if (limpio.at(i).isLowSurrogate())
            continue;
        // Marks the start of the last character allowed, whose place the ellipsis takes. If the
        // limit were 5, "abcdefg" would be cut at index 4 and give "abcd…", five characters in
        // all. The mark is used only if the text turns out to be too long.
        if (caracteres == kMaxTextoCelda - 1)
            corte = i;
        ++caracteres;
    }
    *cortado = caracteres > kMaxTextoCelda;
    if (*cortado) {
        limpio.truncate(corte);
        limpio += u'…';
    }
    return limpio.toUtf8();
}

// Escribe la celda; el error es el de libxlsxwriter.
lxw_error escribirCelda(lxw_worksheet *hoja, int f, int c, const ValorCelda &valor, lxw_format *fmt,
                        int *cortados)
{
    // A number cell cannot hold infinity or NaN, so those are written as 0.
    if (const double *n = std::get_if<double>(&valor))
        return worksheet_write_number(hoja, lxw_row_t(f), lxw_col_t(c),
                                      std::isfinite(*n) ? *n : 0.0, fmt);
    // An empty text does not count as text here; it goes on to the blank case below.
    if (const QString *t = std::get_if<QString>(&valor); t && !t->isEmpty()) {
        bool cortado = false;
        const QByteArray utf8 = textoCelda(*t, &cortado);
        *cortados += cortado ? 1 : 0;
        // write_string guarda el texto como cadena compartida: nunca se interpreta.
        return worksheet_write_string(hoja, lxw_row_t(f), lxw_col_t(c), utf8.constData(), fmt);
    }
    // A blank cell is written only for its format, so that borders and fills show where there is
    // no value. Without a format there is nothing to write.
    if (fmt)
        return worksheet_write_blank(hoja, lxw_row_t(f), lxw_col_t(c), fmt);
    return LXW_NO_ERROR;
}

QString mensajeLxw(const QString &que, lxw_error error)
{
    return u"No se pudo escribir el libro (%1): %2"_s.arg(que,
                                                          QString::fromUtf8(lxw_strerror(error)));
}

} // namespace

// textosCortados may be null, and it is filled in only when the book has been written and its file
// opened; on an error the caller's value stays as it was.
std::expected<QByteArray, QString> escribirLibro(const QList<HojaLibro> &hojas, int *textosCortados)
{
    // The folder and all it holds are deleted when dir goes out of scope, on any return, so the
    // file has to be read before leaving.
    QTemporaryDir dir;
    if (!dir.isValid())
        return std::unexpected(u"No se pudo crear una carpeta temporal"_s);
    const QString ruta = dir.filePath(u"libro.xlsx"_s);
    // Both encoded paths are kept in variables because the library receives bare pointers to their
    // bytes.
    const QByteArray rutaLocal = QFile::encodeName(ruta);
    const QByteArray tmp = QFile::encodeName(dir.path());
    lxw_workbook_options opciones{};
    // The library's own temporary files go to the same folder and disappear with it. The cast is
    // needed because the option is a non-const pointer.
    opciones.tmpdir = const_cast<char *>(tmp.constData());
    lxw_workbook *libro = workbook_new_opt(rutaLocal.constData(), &opciones);
    if (!libro)
        return std::unexpected(u"No se pudo crear el libro"_s);
    // Cualquier error deja el libro a medias: se cierra (libera) y se informa el primero.
    const auto abandonar = [libro](const QString &mensaje) {
        // The result of closing is ignored so that the first error is the one reported. The book
        // is freed here, so the caller must return at once.
        workbook_close(libro);
        return std::unexpected(mensaje);
    };
    int cortados = 0;
    Formatos formatos(libro);
    for (const HojaLibro &h : hojas) {
        lxw_worksheet *hoja
            = workbook_add_worksheet(libro, nombreHojaValido(h.nombre).toUtf8().constData());
        // The library returns null for a name it rejects, for instance one already used in the
        // book, which can happen when two long names share their first 31 characters.
        if (!hoja)
            return abandonar(u"Nombre de hoja inválido: "_s + h.nombre);
        const HojaArmada &a = h.hoja;
        // Rows may have different lengths, so the inner limit is that of each row. Positions
        // without a cell are skipped.
        for (qsizetype f = 0; f < a.filas.size(); ++f)
            for (qsizetype c = 0; c < a.filas[f].size(); ++c)
                if (const auto &celda = a.filas[f][c])
                    if (const lxw_error e = escribirCelda(hoja, int(f), int(c), celda->valor,
                                                          formatos.de(celda->estilo), &cortados);
                        e != LXW_NO_ERROR)
                        return abandonar(
                            mensajeLxw(u"celda %1 de «%2»"_s.arg(f + 1).arg(h.nombre), e));
        // The merges come after the cells because merging writes the first cell again and fills
        // the others with blanks.
        for (const RangoCombinado &m : a.combinadas) {
            // The first cell may not exist; the range is then merged with empty text and no
            // format.
            const CeldaArmada *primera = a.celda(m.fila, m.colDesde);
            const QString *texto = primera ? std::get_if<QString>(&primera->valor) : nullptr;
            lxw_format *fmt = primera ? formatos.de(primera->estilo) : nullptr;
            // This flag is not added to the count, since the same text was already counted when
            // its cell was written.
            bool cortado = false;
            const QByteArray utf8 = texto ? textoCelda(*texto, &cortado) : QByteArray();
            lxw_error e = worksheet_merge_range(hoja, lxw_row_t(m.fila), lxw_col_t(m.colDesde),
                                                lxw_row_t(m.fila), lxw_col_t(m.colHasta),
                                                utf8.constData(), fmt);
            // La combinación escribe texto en la primera celda; un número se vuelve a poner.
            int sinContar = 0; // el texto ya se contó al escribir la celda
            if (e == LXW_NO_ERROR && primera && std::holds_alternative<double>(primera->valor))
                e = escribirCelda(hoja, m.fila, m.colDesde, primera->valor, fmt, &sinContar);
            if (e != LXW_NO_ERROR)
                return abandonar(mensajeLxw(u"combinación en «%1»"_s.arg(h.nombre), e));
        }
        // Widths go by position, one column at a time, and the null format leaves the cells' own
        // formats alone.
        for (qsizetype c = 0; c < a.anchos.size(); ++c)
            if (const lxw_error e
                = worksheet_set_column(hoja, lxw_col_t(c), lxw_col_t(c), a.anchos[c], nullptr);
                e != LXW_NO_ERROR)
                return abandonar(mensajeLxw(u"ancho de columna en «%1»"_s.arg(h.nombre), e));
    }
    // Closing is what assembles the file on disk, so errors from the whole book can show up here.
    // It also frees the book even when it fails, so abandonar must not be called from this point
    // on.
    const lxw_error error = workbook_close(libro);
    if (error != LXW_NO_ERROR)
        return std::unexpected(mensajeLxw(u"al cerrarlo"_s, error));
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return std::unexpected(archivo.errorString());
    if (textosCortados)
        *textosCortados = cortados;
    return archivo.readAll();
}

// An empty result means there is nothing to warn about. The limit is written out in both messages,
// so it has to be changed together with kMaxTextoCelda.
QString avisoTextosCortados(int cortados)
{
    if (cortados <= 0)
        return {};
    return cortados == 1
               ? u"Un texto pasaba de 32.767 caracteres, lo más que admite una celda de Excel, "
                 "y se cortó (termina en «…»)."_s
               : u"%1 textos pasaban de 32.767 caracteres, lo más que admite una celda de "
                 "Excel, y se cortaron (terminan en «…»)."_s.arg(cortados);
}

// Builds the sheet with its format and passes it on as a book of one sheet; the errors and the
// count of cut texts are those of escribirLibro.
std::expected<QByteArray, QString> libroDeHoja(const HojaReporte &hoja, const FormatoHoja &formato,
                                               const QString &nombreHoja, int *textosCortados)
{
    return escribirLibro({HojaLibro{nombreHoja, armarHoja(hoja, formato)}}, textosCortados);
}

} // namespace zarvo::documents
