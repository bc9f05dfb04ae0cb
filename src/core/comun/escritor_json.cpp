#include "core/comun/escritor_json.h"

#include <QCborValue>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace zarvo::json {

EscritorJson::EscritorJson(bool compacto, qsizetype reserva)
    : m_compacto(compacto)
{
    tamano(reserva > 0 ? reserva : 4096);
}

EscritorJson::EscritorJson(bool compacto, QByteArray bufer)
    : m_buf(std::move(bufer))
    , m_compacto(compacto)
{
    // Se aprovecha toda la memoria del búfer prestado; uno compartido se copiaría, así que
    // se deja y se pide uno nuevo.
    if (!m_buf.isDetached())
        m_buf = QByteArray();
    m_buf.resize(0); // su contenido no se copia si hay que moverlo
    tamano(std::max<qsizetype>(m_buf.capacity(), 4096));
}

// La memoria se pide justa (reserve) y después se ocupa entera (resize dentro de la
// capacidad). resize solo pediría de más, y pasado cierto tamaño malloc entrega cada bloque
// como memoria nueva del sistema, que se paga página a página en cada escritura.
void EscritorJson::tamano(qsizetype n)
{
    m_buf.reserve(n);
    m_buf.resize(n);
    m_ini = m_buf.data();
}

void EscritorJson::crecer(qsizetype n)
{
    const qsizetype nuevo = std::max(m_buf.size() * 2, m_pos + n + 4096);
    m_buf.resize(m_pos); // al mudarse se copia solo lo escrito
    tamano(nuevo);
}

void EscritorJson::sangria()
{
    const qsizetype n = qsizetype(4) * m_nivel;
    std::memset(reservar(n), ' ', size_t(n));
    m_pos += n;
}

// Coma, salto y sangría antes de cada valor, salvo el que sigue a su clave.
void EscritorJson::antesDeValor()
{
    if (m_trasClave) {
        m_trasClave = false;
        return;
    }
    if (!m_primero) {
        if (m_compacto)
            poner(',');
        else
            poner(",\n");
    }
    if (!m_compacto && m_nivel > 0)
        sangria();
    m_primero = false;
}

void EscritorJson::abrirObjeto()
{
    antesDeValor();
    if (m_compacto)
        poner('{');
    else
        poner("{\n");
    ++m_nivel;
    m_primero = true;
}

void EscritorJson::cerrarObjeto()
{
    --m_nivel;
    if (!m_compacto) {
        if (!m_primero)
            poner('\n');
        sangria();
    }
    poner('}');
    m_primero = false;
}

void EscritorJson::abrirArreglo()
{
    antesDeValor();
    if (m_compacto)
        poner('[');
    else
        poner("[\n");
    ++m_nivel;
    m_primero = true;
}

void EscritorJson::cerrarArreglo()
{
    --m_nivel;
    if (!m_compacto) {
        if (!m_primero)
            poner('\n');
        sangria();
    }
    poner(']');
    m_primero = false;
}

void EscritorJson::clave(QLatin1StringView k)
{
    antesDeValor();
    // Las claves propias son ASCII sin caracteres que escapar.
    char *p = reservar(k.size() + 4);
    *p++ = '"';
    std::memcpy(p, k.data(), size_t(k.size()));
    p += k.size();
    *p++ = '"';
    *p++ = ':';
    if (!m_compacto)
        *p++ = ' ';
    m_pos = p - m_ini;
    m_trasClave = true;
}

namespace {

constexpr char hexa(unsigned v)
{
    return char(v < 10 ? '0' + v : 'a' + v - 10);
}

// Copia como bytes las unidades desde `c` (hay al menos 8, y 8 bytes libres en `p`) que van
// tal cual: ASCII imprimible salvo comillas y barra invertida. Devuelve cuántas fueron; los
// bytes escritos después de esas no cuentan.
inline int tramoAscii(const char16_t *c, char *p)
{
#if defined(__SSE2__)
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(c));
    const __m128i ascii
        = _mm_cmpeq_epi16(_mm_and_si128(x, _mm_set1_epi16(short(0xFF80))), _mm_setzero_si128());
    // Entre unidades bajo 0x80 la comparación con signo vale.
    const __m128i especiales = _mm_or_si128(_mm_cmplt_epi16(x, _mm_set1_epi16(0x20)),
                                            _mm_or_si128(_mm_cmpeq_epi16(x, _mm_set1_epi16('"')),
                                                         _mm_cmpeq_epi16(x, _mm_set1_epi16('\\'))));
    const __m128i van = _mm_andnot_si128(especiales, ascii);
    _mm_storel_epi64(reinterpret_cast<__m128i *>(p), _mm_packus_epi16(x, x));
    const unsigned noVan = ~unsigned(_mm_movemask_epi8(van)) & 0xFFFFu;
    return noVan == 0 ? 8 : std::countr_zero(noVan) / 2;
#else
    int n = 0;
    while (n < 8 && c[n] >= 0x20 && c[n] < 0x80 && c[n] != '"' && c[n] != '\\') {
        p[n] = char(c[n]);
        ++n;
    }
    return n;
#endif
}

} // namespace

// Texto JSON entre comillas con los escapes de QJsonDocument: comillas, barra invertida y
// controles; el resto en UTF-8, y un sustituto suelto como \uXXXX.
//
// Se reservan 3 bytes por unidad UTF-16 y 2 para las comillas. Alcanza para todo salvo los
// escapes \u00XX y \uXXXX (6 bytes por unidad), que antes de escribirse vuelven a asegurar
// el peor caso de lo que queda.
void EscritorJson::escapar(QStringView s)
{
    char *p = reservar(s.size() * 3 + 2);
    const char16_t *c = s.utf16();
    const char16_t *const finS = c + s.size();
    const auto escapeLargo = [&](char16_t u) {
        m_pos = p - m_ini;
        p = reservar(6 + (finS - c) * 3 + 1);
        *p++ = '\\';
        *p++ = 'u';
        *p++ = hexa(u >> 12);
        *p++ = hexa((u >> 8) & 0xF);
        *p++ = hexa((u >> 4) & 0xF);
        *p++ = hexa(u & 0xF);
    };
    *p++ = '"';
    while (c != finS) {
        while (finS - c >= 8) {
            const int n = tramoAscii(c, p);
            p += n;
            c += n;
            if (n < 8)
                break;
        }
        if (c == finS)
            break;
        const char16_t u = *c++;
        if (u >= 0x20 && u < 0x80 && u != '"' && u != '\\') {
            *p++ = char(u);
        } else if (u < 0x80) {
            char corto = 0;
            switch (u) {
            case '"':
                corto = '"';
                break;
            case '\\':
                corto = '\\';
                break;
            case '\b':
                corto = 'b';
                break;
            case '\f':
                corto = 'f';
                break;
            case '\n':
                corto = 'n';
                break;
            case '\r':
                corto = 'r';
                break;
            case '\t':
                corto = 't';
                break;
            default:
                break;
            }
            if (corto) {
                *p++ = '\\';
                *p++ = corto;
            } else {
                escapeLargo(u);
            }
        } else if (u < 0x800) {
            *p++ = char(0xC0 | (u >> 6));
            *p++ = char(0x80 | (u & 0x3F));
        } else if (QChar::isHighSurrogate(u) && c != finS && QChar::isLowSurrogate(*c)) {
            const char32_t cp = QChar::surrogateToUcs4(u, *c++);
            *p++ = char(0xF0 | (cp >> 18));
            *p++ = char(0x80 | ((cp >> 12) & 0x3F));
            *p++ = char(0x80 | ((cp >> 6) & 0x3F));
            *p++ = char(0x80 | (cp & 0x3F));
        } else if (QChar::isSurrogate(u)) {
            escapeLargo(u);
        } else {
            *p++ = char(0xE0 | (u >> 12));
            *p++ = char(0x80 | ((u >> 6) & 0x3F));
            *p++ = char(0x80 | (u & 0x3F));
        }
    }
    *p++ = '"';
    m_pos = p - m_ini;
}

void EscritorJson::clave(QStringView k)
{
    antesDeValor();
    escapar(k);
    if (m_compacto)
        poner(':');
    else
        poner(": ");
    m_trasClave = true;
}

void EscritorJson::texto(QStringView s)
{
    antesDeValor();
    escapar(s);
}

void EscritorJson::numero(double x)
{
    antesDeValor();
    if (!std::isfinite(x)) {
        poner("null");
        return;
    }
    // Un entero de menos de 17 cifras se escribe con todas ellas, como QJsonDocument (que lo
    // guarda como entero): 1000000 y no 1e+06. También -0, que queda "0".
    if (std::abs(x) < 1e16 && std::trunc(x) == x) {
        char t[24];
        const auto r = std::to_chars(t, t + sizeof t, qint64(x));
        poner(t, r.ptr - t);
        return;
    }
    // La forma más corta que vuelve al mismo double. Para enteros de más de 17 cifras
    // to_chars da todas las cifras exactas; QJsonDocument da las significativas y ceros.
    char t[64];
    const auto r = std::to_chars(t, t + sizeof t, x);
    qsizetype n = r.ptr - t;
    const qsizetype cifras = n - (x < 0 ? 1 : 0);
    if (cifras > 17
        && std::find_if(t, r.ptr, [](char c) { return c == '.' || c == 'e'; }) == r.ptr) {
        char s[64];
        const auto rs = std::to_chars(s, s + sizeof s, x, std::chars_format::scientific);
        const std::string_view cient(s, rs.ptr - s);
        const size_t e = cient.find('e');
        // El búfer no termina en NUL: el exponente se lee solo hasta rs.ptr (atoi seguía
        // leyendo lo que hubiera en la pila y a veces daba otro exponente).
        const char *inicioExp = cient.data() + e + 1;
        if (inicioExp < rs.ptr && *inicioExp == '+')
            ++inicioExp;
        int exponente = 0;
        std::from_chars(inicioExp, rs.ptr, exponente);
        QByteArray d;
        for (size_t i = 0; i < e; ++i)
            if (cient[i] >= '0' && cient[i] <= '9')
                d.append(cient[i]);
        d.append(qsizetype(exponente + 1) - d.size(), '0');
        if (x < 0)
            poner('-');
        poner(d.constData(), d.size());
        return;
    }
    poner(t, n);
}

void EscritorJson::entero(qint64 n)
{
    antesDeValor();
    char t[24];
    const auto r = std::to_chars(t, t + sizeof t, n);
    poner(t, r.ptr - t);
}

void EscritorJson::booleano(bool b)
{
    antesDeValor();
    if (b)
        poner("true");
    else
        poner("false");
}

void EscritorJson::nulo()
{
    antesDeValor();
    poner("null");
}

void EscritorJson::valor(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        nulo();
        break;
    case QJsonValue::Bool:
        booleano(v.toBool());
        break;
    case QJsonValue::Double: {
        // Un entero leído como tal se escribe como entero (mismo texto que QJsonDocument).
        const QCborValue c = QCborValue::fromJsonValue(v);
        if (c.isInteger())
            entero(c.toInteger());
        else
            numero(c.toDouble());
        break;
    }
    case QJsonValue::String:
        texto(v.toString());
        break;
    case QJsonValue::Array:
        arreglo(v.toArray());
        break;
    case QJsonValue::Object:
        objeto(v.toObject());
        break;
    }
}

void EscritorJson::objeto(const QJsonObject &o)
{
    abrirObjeto();
    for (auto it = o.begin(); it != o.end(); ++it) {
        clave(it.key());
        valor(it.value());
    }
    cerrarObjeto();
}

void EscritorJson::arreglo(const QJsonArray &a)
{
    abrirArreglo();
    for (const QJsonValue &v : a)
        valor(v);
    cerrarArreglo();
}

QByteArray EscritorJson::terminar()
{
    if (!m_compacto)
        poner('\n');
    m_buf.resize(m_pos); // conserva la capacidad: quien lo recibe puede prestarla de nuevo
    m_ini = nullptr;
    m_pos = 0;
    return std::move(m_buf);
}

ObjetoOrdenado::ObjetoOrdenado(EscritorJson &e, const QJsonObject &extra)
    : m_e(e)
    , m_extra(extra)
    , m_it(extra.constBegin())
    , m_fin(extra.constEnd())
{
    m_e.abrirObjeto();
}

void ObjetoOrdenado::extrasHasta(QLatin1StringView k, bool incluirIgual)
{
    while (m_it != m_fin) {
        const QString clave = m_it.key();
        const int c = k.isNull() ? -1 : QStringView(clave).compare(k);
        if (c > 0 || (c == 0 && !incluirIgual))
            break;
        if (c < 0) {
            m_e.clave(QStringView(clave));
            m_e.valor(m_it.value());
        }
        ++m_it; // una clave igual a una propia se descarta
    }
}

EscritorJson &ObjetoOrdenado::clave(QLatin1StringView k)
{
    extrasHasta(k, true);
    m_e.clave(k);
    return m_e;
}

void ObjetoOrdenado::cerrar()
{
    extrasHasta(QLatin1StringView(), false);
    m_e.cerrarObjeto();
}

} // namespace zarvo::json
