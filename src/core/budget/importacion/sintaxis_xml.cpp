// Reglas de forma de un documento XML que el escáner comprueba sobre lo que lee.

#include "core/budget/importacion/sintaxis_xml.h"

namespace zarvo::budget::detalle {

namespace {

// Caracteres que un documento XML puede contener.
bool caracterXml(char32_t c)
{
    // The gaps leave out most control characters, the surrogates D800 to DFFF, and FFFE and FFFF.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
           || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Splits the code point into six-bit groups behind a lead byte that tells the length: U+00F1
// becomes C3 B1, and U+20AC becomes E2 82 AC. It does not check the range itself; resolverEntidad
// calls caracterXml first.
void anexarUtf8(QByteArray &d, char32_t c)
{
    if (c < 0x80) {
        d.append(char(c));
    } else if (c < 0x800) {
        d.append(char(0xC0 | (c >> 6)));
        d.append(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        d.append(char(0xE0 | (c >> 12)));
        d.append(char(0x80 | ((c >> 6) & 0x3F)));
        d.append(char(0x80 | (c & 0x3F)));
    } else {
        d.append(char(0xF0 | (c >> 18)));
        d.append(char(0x80 | ((c >> 12) & 0x3F)));
        d.append(char(0x80 | ((c >> 6) & 0x3F)));
        d.append(char(0x80 | (c & 0x3F)));
    }
}

} // namespace

// Resuelve una entidad sin "&" ni ";". Falso si no es una de las cinco predefinidas ni una
// referencia numérica a un carácter permitido.
bool resolverEntidad(QByteArrayView e, QByteArray &d)
{
    if (e == "lt") {
        d.append('<');
    } else if (e == "gt") {
        d.append('>');
    } else if (e == "amp") {
        d.append('&');
    } else if (e == "quot") {
        d.append('"');
    } else if (e == "apos") {
        d.append('\'');
    } else if (e.size() >= 2 && e.front() == '#') {
        // Only a lowercase x announces hexadecimal, as XML requires; "#X41" is read as decimal and
        // fails at the X.
        const bool hex = e.at(1) == 'x';
        const QByteArrayView cifras = e.sliced(hex ? 2 : 1);
        // Eight digits at most keep the sum within 32 bits, since FFFFFFFF still fits. A longer
        // number could wrap around into a permitted character.
        if (cifras.isEmpty() || cifras.size() > 8)
            return false;
        char32_t c = 0;
        for (const char ch : cifras) {
            int v;
            if (ch >= '0' && ch <= '9')
                v = ch - '0';
            else if (hex && ch >= 'a' && ch <= 'f')
                v = ch - 'a' + 10;
            else if (hex && ch >= 'A' && ch <= 'F')
                v = ch - 'A' + 10;
            else
                return false;
            // For "#x41" this gives 4 * 16 + 1 = 65, the letter A.
            c = c * (hex ? 16 : 10) + char32_t(v);
        }
        // Checked before anything is appended, so a rejected reference leaves d as it was; "#0"
        // ends here.
        if (!caracterXml(c))
            return false;
        anexarUtf8(d, c);
    } else {
        return false;
    }
    return true;
}

// UTF-8 bien formado (sin secuencias truncadas, largas de más ni sustitutos).
bool utf8Valido(QByteArrayView t)
{
    // Unsigned bytes are needed because plain char may be signed, and then values from 0x80 up
    // would compare as negative.
    const auto *p = reinterpret_cast<const unsigned char *>(t.data());
    const auto *fin = p + t.size();
    while (p < fin) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        int n;
        char32_t c;
        // The lead byte fixes the number n of continuation bytes and supplies the top bits. A
        // stray continuation byte or F8 and above matches no pattern and is refused.
        if ((*p & 0xE0) == 0xC0) {
            n = 1;
            c = *p & 0x1F;
        } else if ((*p & 0xF0) == 0xE0) {
            n = 2;
            c = *p & 0x0F;
        } else if ((*p & 0xF8) == 0xF0) {
            n = 3;
            c = *p & 0x07;
        } else {
            return false;
        }
        // The sequence needs n + 1 bytes. A final C3 leaves one byte where two are required, and
        // p[k] would read past the end.
        if (fin - p <= n)
            return false;
        for (int k = 1; k <= n; ++k) {
            if ((p[k] & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (p[k] & 0x3F);
        }
        // Smallest code point that justifies each length, indexed by n. C0 80 decodes to 0, below
        // 0x80, so it is overlong; ED A0 80 decodes to the surrogate D800.
        static constexpr char32_t kMinimo[] = {0, 0x80, 0x800, 0x10000};
        if (c < kMinimo[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        p += n + 1;
    }
    return true;
}

// Nombre XML: empieza con letra, '_' o ':' y sigue con letras, cifras, '.', '-', '_' o ':'
// (los bytes de 0x80 en adelante, de caracteres no ASCII, se aceptan).
bool nombreValido(QByteArrayView n)
{
    if (n.isEmpty())
        return false;
    const auto letra = [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':'
               || c >= 0x80;
    };
    if (!letra(static_cast<unsigned char>(n.front())))
        return false;
    return std::all_of(n.begin() + 1, n.end(), [&](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return letra(c) || (c >= '0' && c <= '9') || c == '.' || c == '-';
    });
}

// Atributos `nombre="valor"` separados por espacios, con entidades válidas en los valores.
bool atributosBienFormados(QByteArrayView a)
{
    qsizetype i = 0;
    const qsizetype n = a.size();
    // Receives the decoded entities only because resolverEntidad needs a target; the text is
    // discarded and just the verdict counts.
    QByteArray basura;
    for (;;) {
        // Every attribute must have whitespace before it, the first included. In a="1"b="2" with a
        // leading space, the second pass starts at b without having advanced, so the text is
        // refused.
        const qsizetype antes = i;
        while (i < n && esEspacio(a.at(i)))
            ++i;
        if (i >= n)
            return true;
        if (i == antes)
            return false; // dos atributos pegados
        const qsizetype ini = i;
        // Stopping at quotes as well makes a missing '=' show up at once instead of swallowing the
        // value into the name.
        while (i < n && a.at(i) != '=' && !esEspacio(a.at(i)) && a.at(i) != '"' && a.at(i) != '\'')
            ++i;
        if (!nombreValido(a.sliced(ini, i - ini)))
            return false;
        while (i < n && esEspacio(a.at(i)))
            ++i;
        if (i >= n || a.at(i) != '=')
            return false;
        ++i;
        while (i < n && esEspacio(a.at(i)))
            ++i;
        if (i >= n || (a.at(i) != '"' && a.at(i) != '\''))
            return false;
        const char q = a.at(i++);
        while (i < n && a.at(i) != q) {
            if (a.at(i) == '&') {
                const qsizetype pc = a.indexOf(';', i);
                basura.clear();
                // The distance limit leaves room for the longest form resolverEntidad accepts,
                // "&#x" with eight digits, where the semicolon is 11 positions away.
                if (pc < 0 || pc - i > 12 || !resolverEntidad(a.sliced(i + 1, pc - i - 1), basura))
                    return false;
                // Moves to the semicolon, and the increment below then steps over it.
                i = pc;
            }
            ++i;
        }
        // The text ended before the closing quote appeared.
        if (i >= n)
            return false;
        ++i;
    }
}

} // namespace zarvo::budget::detalle
