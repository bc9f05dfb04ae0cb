// Formulario del protocolo para terreno: una hoja imprimible, armada celda a celda, con las
// filas numeradas para marcar a mano y los espacios de firma.

#include "core/config/config_empresa.h"
#include "documents/calidad_comun.h"
#include "documents/documentos_calidad.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <xlsxwriter.h>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::documents {

namespace {

// Zero-based and inclusive. The column widths and the header texts need one entry for each column
// from 0 to 6, because the loops below index them up to this value.
constexpr lxw_col_t kUltimaColumna = 6; // G

// The defaults describe a plain cell, so each format below names just what differs. Designated
// initializers must follow the order in which these fields are declared.
struct EstiloForm
{
    bool negrita = false;
    bool cursiva = false;
    double tamano = 10;
    lxw_color_t color = LXW_COLOR_BLACK;
    uint8_t alineacion = LXW_ALIGN_NONE;
    uint8_t vertical = LXW_ALIGN_NONE;
    bool ajustar = false;
    bool borde = false;      // fino, AAAAAA, en los cuatro lados
    bool bordeFirma = false; // fino arriba, 999999
    lxw_color_t relleno = LXW_COLOR_UNSET;
};

// Turns a style into a library format and skips whatever still has its default value. The workbook
// owns the result and releases it on closing, so it must not be freed here.
lxw_format *formato(lxw_workbook *libro, const EstiloForm &e)
{
    lxw_format *f = workbook_add_format(libro);
    if (e.negrita)
        format_set_bold(f);
    if (e.cursiva)
        format_set_italic(f);
    format_set_font_size(f, e.tamano);
    if (e.color != LXW_COLOR_BLACK)
        format_set_font_color(f, e.color);
    if (e.alineacion != LXW_ALIGN_NONE)
        format_set_align(f, e.alineacion);
    // The library keeps horizontal and vertical alignment apart, so this second call doesn't undo
    // the first.
    if (e.vertical != LXW_ALIGN_NONE)
        format_set_align(f, e.vertical);
    if (e.ajustar)
        format_set_text_wrap(f);
    if (e.borde) {
        format_set_border(f, LXW_BORDER_THIN);
        format_set_border_color(f, 0xAAAAAA);
    }
    if (e.bordeFirma) {
        format_set_top(f, LXW_BORDER_THIN);
        format_set_top_color(f, 0x999999);
    }
    if (e.relleno != LXW_COLOR_UNSET) {
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, e.relleno);
    }
    return f;
}

// An empty text is still written, as a blank cell with its format; that is what draws the border
// of the boxes to be filled in by hand.
void texto(lxw_worksheet *h, lxw_row_t f, lxw_col_t c, const QString &t, lxw_format *fmt)
{
    if (t.isEmpty())
        worksheet_write_blank(h, f, c, fmt);
    else
        worksheet_write_string(h, f, c, t.toUtf8().constData(), fmt);
}

// Merges within one row. The library rejects a range of a single cell, so `hasta` must be greater
// than `desde`.
void combinar(lxw_worksheet *h, lxw_row_t f, lxw_col_t desde, lxw_col_t hasta, const QString &t,
              lxw_format *fmt)
{
    worksheet_merge_range(h, f, desde, f, hasta, t.toUtf8().constData(), fmt);
}

} // namespace

// Builds the workbook in a temporary folder, reads it back and returns its bytes, since the folder
// disappears when the function ends. Failures to create, write or read the file come back as a
// text for the user.
std::expected<ArchivoGenerado, QString>
excelProtocolo(const budget::Presupuesto &doc, const quality::Protocolo &p, const QString &fecha)
{
    const calidad::PartidasDoc partidas(doc);
    const config::ConfigEmpresa cfg = config::leerConfig();

    QTemporaryDir dir;
    if (!dir.isValid())
        return std::unexpected(u"No se pudo crear una carpeta temporal"_s);
    const QString ruta = dir.filePath(u"protocolo.xlsx"_s);
    // These byte arrays are named variables because the library receives raw pointers into them; a
    // temporary would be gone before the workbook is opened. The library's own working files go to
    // the same folder and vanish with it.
    const QByteArray rutaLocal = QFile::encodeName(ruta);
    const QByteArray tmp = QFile::encodeName(dir.path());
    lxw_workbook_options opciones{};
    opciones.tmpdir = const_cast<char *>(tmp.constData());
    lxw_workbook *libro = workbook_new_opt(rutaLocal.constData(), &opciones);
    if (!libro)
        return std::unexpected(u"No se pudo crear el libro"_s);
    lxw_worksheet *h = workbook_add_worksheet(libro, "Protocolo");

    const double anchos[] = {5, 42, 32, 7, 7, 7, 34};
    for (lxw_col_t c = 0; c <= kUltimaColumna; ++c)
        worksheet_set_column(h, c, c, anchos[c], nullptr);

    // One format per role, shared by the cells that play it. They have to be created while the
    // workbook is open.
    lxw_format *empresa = formato(libro, {.negrita = true, .tamano = 14});
    lxw_format *contacto = formato(libro, {.cursiva = true, .tamano = 9, .color = 0x6E665A});
    lxw_format *titulo
        = formato(libro, {.negrita = true, .tamano = 13, .alineacion = LXW_ALIGN_CENTER});
    lxw_format *subtitulo = formato(libro, {.color = 0x5A5446, .alineacion = LXW_ALIGN_CENTER});
    lxw_format *etiqueta = formato(libro, {.negrita = true, .vertical = LXW_ALIGN_VERTICAL_CENTER});
    lxw_format *valor = formato(libro, {});
    lxw_format *cabecera = formato(libro, {.negrita = true,
                                           .alineacion = LXW_ALIGN_CENTER,
                                           .vertical = LXW_ALIGN_VERTICAL_CENTER,
                                           .ajustar = true,
                                           .borde = true,
                                           .relleno = 0xEDEDED});
    lxw_format *celda
        = formato(libro, {.vertical = LXW_ALIGN_VERTICAL_TOP, .ajustar = true, .borde = true});
    lxw_format *centrada = formato(libro, {.alineacion = LXW_ALIGN_CENTER,
                                           .vertical = LXW_ALIGN_VERTICAL_TOP,
                                           .ajustar = true,
                                           .borde = true});
    lxw_format *firmaEtiqueta = formato(libro, {.negrita = true});
    lxw_format *firma = formato(libro, {.tamano = 8, .color = 0x999999, .bordeFirma = true});

    combinar(h, 0, 0, kUltimaColumna,
             cfg.empresa.nombre.isEmpty() ? u"Empresa"_s : cfg.empresa.nombre, empresa);
    combinar(h, 1, 0, kUltimaColumna, config::lineaContacto(cfg.empresa), contacto);
    combinar(h, 3, 0, kUltimaColumna, u"PROTOCOLO DE INSPECCIÓN Y ENSAYO"_s, titulo);
    combinar(h, 4, 0, kUltimaColumna, QString(p.codigo + u"  ·  "_s + p.titulo).trimmed(),
             subtitulo);

    // The inspection date goes in empty so that it can be written by hand on site.
    const std::pair<QString, QString> datos[] = {
        {u"Proyecto:"_s, doc.nombre},       {u"Partida:"_s, partidas.texto(p.partidaId)},
        {u"Ubicación:"_s, p.ubicacion},     {u"Fecha inspección:"_s, QString()},
        {u"Responsable:"_s, p.responsable}, {u"ITO:"_s, p.ito},
    };
    // Rows count from 0: the six entries fill rows 6 to 11, and row 12 stays empty before the
    // table header in row 13. More entries would need that header, and the fixed 14 used below,
    // moved down.
    lxw_row_t fila = 6;
    for (const auto &[e, v] : datos) {
        texto(h, fila, 0, e, etiqueta);
        combinar(h, fila, 1, kUltimaColumna, v, valor);
        ++fila;
    }

    fila = 13;
    const QStringList head{
        u"N°"_s,   u"Punto de verificación"_s, u"Criterio de aceptación"_s, u"Aprob."_s, u"Rech."_s,
        u"Obs."_s, u"Observaciones"_s};
    for (lxw_col_t c = 0; c <= kUltimaColumna; ++c)
        texto(h, fila, c, head[c], cabecera);
    // Leaves at least five spare rows and never fewer than 12 in total: 3 items give 12 rows, 10
    // items give 15.
    const qsizetype filas = std::max<qsizetype>(p.items.size() + 5, 12);
    for (qsizetype i = 0; i < filas; ++i) {
        const lxw_row_t f = lxw_row_t(14 + i);
        // Null on the spare rows, which still get their number and borders but no text.
        const quality::ItemProtocolo *it = i < p.items.size() ? &p.items[i] : nullptr;
        worksheet_write_number(h, f, 0, double(i + 1), centrada);
        texto(h, f, 1, it ? it->descripcion : QString(), celda);
        texto(h, f, 2, it ? it->criterio : QString(), celda);
        // The approved, rejected and remarks boxes stay blank on every row, to be marked by hand.
        for (lxw_col_t c = 3; c <= 5; ++c)
            worksheet_write_blank(h, f, c, centrada);
        texto(h, f, 6, it ? it->obs : QString(), celda);
    }
    // 14 + filas is the first row after the table, and two rows are left empty. With 12 rows the
    // labels fall on row 28 and the signature lines on row 31, which leaves rows 29 and 30 for
    // signing. Column 3 separates the two blocks.
    const lxw_row_t etiquetas = lxw_row_t(14 + filas + 2);
    combinar(h, etiquetas, 0, 2, u"Ejecuta (contratista):"_s, firmaEtiqueta);
    combinar(h, etiquetas, 4, kUltimaColumna, u"ITO / Inspección:"_s, firmaEtiqueta);
    combinar(h, etiquetas + 3, 0, 2, u"Nombre y firma"_s, firma);
    combinar(h, etiquetas + 3, 4, kUltimaColumna, u"Nombre y firma"_s, firma);

    // Closing is what writes the file, and it also frees the workbook, its sheet and its formats,
    // even on error. None of those pointers may be used from here on, and the file can't be read
    // earlier.
    const lxw_error error = workbook_close(libro);
    if (error != LXW_NO_ERROR)
        return std::unexpected(u"No se pudo escribir el libro: "_s
                               + QString::fromUtf8(lxw_strerror(error)));
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return std::unexpected(archivo.errorString());
    // The file is named after the protocol's code, or after its title when there is no code.
    const QString base = !p.codigo.isEmpty() ? p.codigo : p.titulo;
    return ArchivoGenerado{archivo.readAll(),
                           u"Protocolo "_s + nombreSeguro(base, u"Protocolo"_s) + u" - "_s + fecha
                               + u".xlsx"_s,
                           {}};
}

} // namespace zarvo::documents
