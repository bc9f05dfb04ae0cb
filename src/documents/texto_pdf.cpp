/*
 * Replaces arrows, comparison signs, check boxes and typographic quotes with ASCII before text
 * reaches a PDF. Each string is scanned first, and only one that contains a listed character is
 * rebuilt.
 */
#include "documents/texto_pdf.h"

#include <utility>

namespace zarvo::documents {

namespace {

// Cada carácter se cambia por su equivalente ASCII; los resultados no vuelven a revisarse.
const std::pair<char16_t, const char16_t *> kReemplazos[] = {
    {u'\u2192', u"->"},  {u'\u2190', u"<-"},  {u'\u2194', u"<->"}, {u'\u2191', u"^"},
    {u'\u2193', u"v"},   {u'\u21D2', u"=>"},  {u'\u21D0', u"<="},  {u'\u2265', u">="},
    {u'\u2264', u"<="},  {u'\u2260', u"!="},  {u'\u2248', u"~"},   {u'\u2610', u"[ ]"},
    {u'\u2611', u"[X]"}, {u'\u2713', u"[X]"}, {u'\u2714', u"[X]"}, {u'\u2717', u"[ ]"},
    {u'\u2718', u"[ ]"}, {u'\u25BA', u">"},   {u'\u25B6', u">"},   {u'\u279C', u">"},
    {u'\u2794', u">"},   {u'\u25C4', u"<"},   {u'\u25C0', u"<"},   {u'\u2026', u"..."},
    {u'\u201C', u"\""},  {u'\u201D', u"\""},  {u'\u2018', u"'"},   {u'\u2019', u"'"},
};

// 0x2018 is the lowest code in kReemplazos, so ordinary letters and accents skip the table search.
// An entry added with a lower code would go unnoticed unless this bound is lowered too.
bool necesitaCambio(const QString &t)
{
    for (const QChar c : t)
        if (c.unicode() >= 0x2018)
            for (const auto &[de, a] : kReemplazos)
                if (c.unicode() == de)
                    return true;
    return false;
}

} // namespace

QString sanearTextoPdf(const QString &texto)
{
    // La mayoría de los textos no trae ninguno de estos caracteres: se devuelven sin copiar.
    if (!necesitaCambio(texto))
        return texto;
    QString r;
    // Substitutes can be longer than the original, as when "→" becomes "->". The extra 8 leaves
    // room for a few; beyond that the string simply grows.
    r.reserve(texto.size() + 8);
    for (const QChar c : texto) {
        const char16_t *sustituto = nullptr;
        for (const auto &[de, a] : kReemplazos)
            if (c.unicode() == de) {
                sustituto = a;
                break;
            }
        if (sustituto)
            r += QString::fromUtf16(sustituto);
        else
            r += c;
    }
    return r;
}

// Keeps the number and order of lines, so positions in the result match those of the input.
QStringList sanearTextoPdf(const QStringList &lineas)
{
    QStringList r;
    r.reserve(lineas.size());
    for (const QString &l : lineas)
        r << sanearTextoPdf(l);
    return r;
}

} // namespace zarvo::documents
