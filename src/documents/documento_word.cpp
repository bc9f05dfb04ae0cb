/*
 * Builds HTML files that a word processor opens as ".doc" documents. Content arrives as a list of
 * BloqueWord values made by the static factories; documentoWord writes the letterhead, turns the
 * blocks into markup in list order and passes that body with a style sheet to envolverWord, which
 * adds the Office header and encodes the result as UTF-8. Plain text is escaped at the point where
 * it joins the markup, so the factories store it raw and text already escaped must not go through
 * the helpers again. Configuration is read afresh for each document, and no state is kept between
 * calls.
 */
#include "documents/documento_word.h"

#include "core/comun/fechas.h"
#include "core/config/config_empresa.h"

using namespace Qt::Literals::StringLiterals;

namespace zarvo::documents {

namespace {

struct Regla
{
    const char16_t *selector;
    const char16_t *declaraciones;
};

// Writes one "selector { declarations }" line per rule, in list order. That order matters: between
// selectors of equal specificity, CSS lets the later rule win.
QString hoja(std::initializer_list<Regla> reglas)
{
    QString s;
    for (const Regla &r : reglas)
        s += QString::fromUtf16(r.selector) + u" { "_s + QString::fromUtf16(r.declaraciones)
             + u" }\n"_s;
    return s;
}

// The named rules from here to kTh go into both style sheets, so changing one alters the simple
// and the cover layout together.
constexpr Regla kPage{u"@page", u"size: A4; margin: 2cm;"};
constexpr Regla kBody{u"body",
                      u"font-family: Calibri, Arial, sans-serif; font-size: 11pt; color: #222222;"};
constexpr Regla kH2{u"h2", u"font-size: 12pt; color: #0a8fb0; margin: 12pt 0 3pt 0;"};
constexpr Regla kP{u"p", u"margin: 2pt 0 6pt 0; line-height: 1.4; text-align: justify;"};
constexpr Regla kPEmpty{u"p.empty", u"color: #999999; font-style: italic;"};
constexpr Regla kTable{u"table", u"border-collapse: collapse; width: 100%; margin: 4pt 0 8pt 0; "
                                 u"mso-table-lspace: 0pt; mso-table-rspace: 0pt;"};
constexpr Regla kTh{u"th", u"background: #ededed; font-weight: bold;"};

// Inserts the text without escaping it; the callers pass fixed literals. A caller with user text
// has to escape it first.
QString parrafoVacio(const QString &texto)
{
    return u"<p class=\"empty\">"_s + texto + u"</p>\n"_s;
}

} // namespace

// Like the other factories, fills just the fields that its Tipo uses and leaves the rest empty.
// documentoWord picks the fields to read from tipo, so a block built by hand must keep the two in
// agreement.
BloqueWord BloqueWord::parrafo(const QString &label, const QString &texto)
{
    BloqueWord b;
    b.tipo = Tipo::Parrafo;
    b.label = label;
    b.texto = texto;
    return b;
}

BloqueWord BloqueWord::sub(const QString &texto)
{
    BloqueWord b;
    b.tipo = Tipo::Sub;
    b.texto = texto;
    return b;
}

BloqueWord BloqueWord::nota(const QString &texto)
{
    BloqueWord b;
    b.tipo = Tipo::Nota;
    b.texto = texto;
    return b;
}

BloqueWord BloqueWord::firmas(const QString &izq, const QString &der)
{
    BloqueWord b;
    b.tipo = Tipo::Firmas;
    b.izq = izq;
    b.der = der;
    return b;
}

BloqueWord BloqueWord::tabla(const QStringList &head, const QList<QStringList> &rows)
{
    BloqueWord b;
    b.tipo = Tipo::Tabla;
    b.head = head;
    b.rows = rows;
    return b;
}

// Works character by character in a single pass, so the "&" of an entity just written is not
// escaped again: "a<b&c" becomes "a&lt;b&amp;c". Quotes pass through unchanged, which suits
// element text but not attribute values.
QString escaparHtml(const QString &texto)
{
    QString r;
    // Reserves an eighth more than the input as room for entities; text that needs more still
    // grows normally.
    r.reserve(texto.size() + texto.size() / 8);
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (u < 32 && u != u'\t' && u != u'\n' && u != u'\r')
            continue;
        if (u == u'&')
            r += u"&amp;"_s;
        else if (u == u'<')
            r += u"&lt;"_s;
        else if (u == u'>')
            r += u"&gt;"_s;
        else
            r += c;
    }
    return r;
}

QString escaparMultilinea(const QString &texto)
{
    // Escaping has to come first; in the opposite order the "<" and ">" of the inserted "<br>"
    // would be escaped and printed as text.
    return escaparHtml(texto).replace(u'\n', u"<br>"_s);
}

QString fechaDocumentoPlano(const QString &iso)
{
    if (iso.isEmpty())
        return u"—"_s;
    // Lectura estricta: "2026-02-30" no se corre al 2 de marzo, se imprime tal cual.
    const QDate f = comun::fechaDesdeTexto(iso);
    if (!f.isValid())
        return iso;
    // Pads the day to two digits and the year to four, so day 5 prints as "05".
    return u"%1 %2 %3"_s.arg(f.day(), 2, 10, QChar(u'0'))
        .arg(comun::mesAbreviado(f.month()))
        .arg(f.year(), 4, 10, QChar(u'0'));
}

QString fechaDocumento(const QString &iso)
{
    return escaparHtml(fechaDocumentoPlano(iso));
}

QString tablaHtml(const QStringList &head, const QList<QStringList> &rows)
{
    // Without rows the header is dropped too, so callers wanting a visible notice must test for
    // this case, as documentoWord does.
    if (rows.isEmpty())
        return {};
    QString h = u"<table>\n<thead><tr>"_s;
    for (const QString &t : head)
        h += u"<th>"_s + escaparHtml(t) + u"</th>"_s;
    h += u"</tr></thead>\n<tbody>\n"_s;
    // Rows are written with the cells they have; their length is not compared with head, so the
    // caller keeps both in step.
    for (const QStringList &fila : rows) {
        h += u"<tr>"_s;
        for (const QString &t : fila)
            h += u"<td>"_s + escaparHtml(t) + u"</td>"_s;
        h += u"</tr>\n"_s;
    }
    h += u"</tbody>\n</table>\n"_s;
    return h;
}

QString estilosWordSimple()
{
    // The signature table relies on specificity. "table.firmas td" overrides the general "th, td"
    // borders, and "table.firmas .fl", with two classes, overrides it in turn to draw the line
    // above the names.
    return hoja(
        {kPage,
         kBody,
         kH2,
         kP,
         kPEmpty,
         {u"p.nota", u"font-size: 9pt; color: #6b6a5c; margin: 0 0 8pt 0;"},
         kTable,
         {u"th, td", u"border: 0.75pt solid #9a9a9a; padding: 3pt 5pt; font-size: 9pt; "
                     u"vertical-align: top; text-align: left;"},
         kTh,
         {u".wh", u"margin-bottom: 10pt; border-bottom: 1pt solid #999999; padding-bottom: 6pt;"},
         {u".wh-emp", u"font-size: 14pt; font-weight: bold; color: #1a1503;"},
         {u".wh-memb", u"font-size: 8.5pt; color: #6b6a5c; margin-bottom: 6pt;"},
         {u".wh-title", u"font-size: 14pt; font-weight: bold; color: #222222; margin-top: 6pt;"},
         {u".wh-sub", u"font-size: 9pt; color: #5a5446;"},
         {u"table.firmas", u"border: none; margin-top: 34pt;"},
         {u"table.firmas td", u"border: none; text-align: center;"},
         {u"table.firmas .fl", u"border-top: 0.75pt solid #888888; padding-top: 3pt; "
                               u"font-size: 8.5pt; color: #666666;"}});
}

QString estilosWordPortada()
{
    // Keeps the same base rules but adds h1, cover, identification, approval and index classes.
    // ".c-resp .firma td" outranks "th, td", so its 8pt size replaces the general 9.5pt while the
    // centring from ".c-resp td" remains.
    return hoja(
        {kPage,
         kBody,
         {u"h1", u"font-size: 15pt; margin: 0 0 8pt 0; border-bottom: 1pt solid #999999; "
                 u"padding-bottom: 3pt;"},
         kH2,
         kP,
         kPEmpty,
         kTable,
         {u"th, td", u"border: 0.75pt solid #9a9a9a; padding: 3pt 5pt; font-size: 9.5pt; "
                     u"vertical-align: top; text-align: left;"},
         kTh,
         {u".cover", u"text-align: center;"},
         {u".pb", u"page-break-before: always;"},
         {u".c-emp", u"font-size: 16pt; font-weight: bold; color: #1a1503; margin-top: 24pt;"},
         {u".c-memb", u"font-size: 8.5pt; color: #6b6a5c; margin-bottom: 48pt;"},
         {u".c-sgc", u"font-size: 11pt; color: #5a5446;"},
         {u".c-title", u"font-size: 22pt; font-weight: bold; color: #222222; margin: 8pt 0;"},
         {u".c-proj", u"font-size: 13pt; color: #0a8fb0; margin-bottom: 32pt;"},
         {u".c-id td, .c-id th", u"text-align: left;"},
         {u".c-id th", u"background: #eeeeee;"},
         {u".c-resp-t", u"font-weight: bold; text-align: left; font-size: 10pt; "
                        u"margin: 10pt 0 4pt 0;"},
         {u".c-resp td, .c-resp th", u"text-align: center;"},
         {u".c-resp .firma td", u"color: #999999; font-size: 8pt; height: 32pt; "
                                u"vertical-align: bottom;"},
         {u".toc-i", u"font-size: 11pt; padding: 3pt 0; border-bottom: 0.5pt dotted #cccccc;"}});
}

// Escapes titulo here but inserts estilos and cuerpo as they come, because both are already
// markup. Callers must therefore escape user text before it reaches cuerpo.
QByteArray envolverWord(const QString &titulo, const QString &estilos, const QString &cuerpo)
{
    const QString html
        = u"\uFEFF<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
          "xmlns:w=\"urn:schemas-microsoft-com:office:word\" "
          "xmlns=\"http://www.w3.org/TR/REC-html40\">\n<head>\n<meta charset=\"utf-8\">\n<title>"_s
          + escaparHtml(titulo)
          + u"</title>\n<!--[if gte mso 9]><xml><w:WordDocument><w:View>Print</w:View>"
            "<w:Zoom>100</w:Zoom></w:WordDocument></xml><![endif]-->\n<style>\n"_s
          + estilos + u"</style>\n</head>\n<body>\n"_s + cuerpo + u"</body>\n</html>\n"_s;
    return html.toUtf8();
}

QString nombreWord(const QString &nombreBase, const QString &fecha)
{
    // fecha is appended without passing through nombreSeguro, so it must already be valid in a
    // file name.
    return nombreSeguro(nombreBase, u"Documento"_s) + u" - "_s + fecha + u".doc"_s;
}

ArchivoGenerado documentoWord(const budget::Presupuesto &doc, const QString &fecha,
                              const QString &titulo, const QList<BloqueWord> &bloques,
                              const QString &nombreBase)
{
    const config::ConfigEmpresa cfg = config::leerConfig();
    // The pieces are escaped before joining because the separator itself contains entities;
    // escaping the joined line would print "&middot;" literally.
    QStringList proyecto{escaparHtml(doc.nombre.isEmpty() ? u"Presupuesto"_s : doc.nombre)};
    if (!doc.antecedentes.propietario.isEmpty())
        proyecto << u"Cliente: "_s + escaparHtml(doc.antecedentes.propietario);
    proyecto << u"Archivo: "_s + (doc.archivo.isEmpty() ? u"—"_s : escaparHtml(doc.archivo));
    proyecto << u"Fecha: "_s + escaparHtml(fecha);

    QString c = u"<div class=\"wh\">\n<div class=\"wh-emp\">"_s
                + escaparHtml(cfg.empresa.nombre.isEmpty() ? u"Mi empresa"_s : cfg.empresa.nombre)
                + u"</div>\n<div class=\"wh-memb\">"_s
                + escaparHtml(config::lineaContacto(cfg.empresa))
                + u"</div>\n<div class=\"wh-title\">"_s + escaparHtml(titulo)
                + u"</div>\n<div class=\"wh-sub\">"_s + proyecto.join(u"&nbsp; &middot; &nbsp;"_s)
                + u"</div>\n</div>\n"_s;

    for (const BloqueWord &b : bloques) {
        switch (b.tipo) {
        case BloqueWord::Tipo::Parrafo:
            if (!b.label.isEmpty())
                c += u"<p><b>"_s + escaparHtml(b.label) + u"</b></p>\n"_s;
            // Trimming serves the test alone: a text of blanks gets the notice, while real text
            // keeps its own spacing and line breaks.
            if (b.texto.trimmed().isEmpty())
                c += parrafoVacio(u"(Sin información)"_s);
            else
                c += u"<p>"_s + escaparMultilinea(b.texto) + u"</p>\n"_s;
            break;
        case BloqueWord::Tipo::Sub:
            c += u"<h2>"_s + escaparHtml(b.texto) + u"</h2>\n"_s;
            break;
        case BloqueWord::Tipo::Nota:
            c += u"<p class=\"nota\">"_s + escaparHtml(b.texto) + u"</p>\n"_s;
            break;
        case BloqueWord::Tipo::Firmas:
            // The row of non-breaking spaces keeps an empty line above the signature names.
            c += u"<table class=\"firmas\" width=\"100%\" cellspacing=\"0\">\n"
                 "<tr><td>&nbsp;</td><td>&nbsp;</td></tr>\n<tr><td class=\"fl\">"_s
                 + escaparHtml(b.izq) + u"</td><td class=\"fl\">"_s + escaparHtml(b.der)
                 + u"</td></tr>\n</table>\n"_s;
            break;
        case BloqueWord::Tipo::Tabla:
            // tablaHtml returns nothing for zero rows, so the notice takes its place and the
            // section does not vanish silently.
            c += b.rows.isEmpty() ? parrafoVacio(u"(Sin datos registrados)"_s)
                                  : tablaHtml(b.head, b.rows);
            break;
        }
    }
    return {envolverWord(titulo, estilosWordSimple(), c), nombreWord(nombreBase, fecha), {}};
}

} // namespace zarvo::documents
