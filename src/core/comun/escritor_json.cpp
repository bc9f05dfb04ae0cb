#include "comun/escritor_json.h"

#include <QCborValue>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string_view>
#include <cmath>

namespace zarvo::json {

EscritorJson::EscritorJson(bool compacto, qsizetype reserva)
    : m_compacto(compacto)
{
    m_buf.reserve(reserva > 0 ? reserva : 4096);
}

EscritorJson::EscritorJson(bool compacto, QByteArray bufer)
    : m_buf(std::move(bufer))
    , m_compacto(compacto)
{
    m_buf.resize(0); // conserva la capacidad si el búfer no está compartido
    if (m_buf.capacity() < 4096)
        m_buf.reserve(4096);
}

void EscritorJson::sangria()
{
    m_buf.append(qsizetype(4) * m_nivel, ' ');
}

// Coma, salto y sangría antes de cada valor, salvo el que sigue a su clave.
void EscritorJson::antesDeValor()
{
    if (m_trasClave) {
        m_trasClave = false;
        return;
    }
    if (!m_primero)
        m_buf.append(m_compacto ? "," : ",\n");
    if (!m_compacto && m_nivel > 0)
        sangria();
    m_primero = false;
}

void EscritorJson::abrirObjeto()
{
    antesDeValor();
    m_buf.append(m_compacto ? "{" : "{\n");
    ++m_nivel;
    m_primero = true;
}

void EscritorJson::cerrarObjeto()
{
    --m_nivel;
    if (!m_compacto) {
        if (!m_primero)
            m_buf.append('\n');
        sangria();
    }
    m_buf.append('}');
    m_primero = false;
}

void EscritorJson::abrirArreglo()
{
    antesDeValor();
    m_buf.append(m_compacto ? "[" : "[\n");
    ++m_nivel;
    m_primero = true;
}

void EscritorJson::cerrarArreglo()
{
    --m_nivel;
    if (!m_compacto) {
        if (!m_primero)
            m_buf.append('\n');
        sangria();
    }
    m_buf.append(']');
    m_primero = false;
}

void EscritorJson::clave(QLatin1StringView k)
{
    antesDeValor();
    m_buf.append('"');
    // Las claves propias son ASCII sin caracteres que escapar.
    m_buf.append(k.data(), k.size());
    m_buf.append(m_compacto ? "\":" : "\": ");
    m_trasClave = true;
}

namespace {

constexpr char hexa(unsigned v)
{
    return char(v < 10 ? '0' + v : 'a' + v - 10);
}

// Texto JSON entre comillas con los escapes de QJsonDocument: comillas, barra invertida y
// controles; el resto en UTF-8, y un sustituto suelto como \uXXXX.
void escapar(QByteArray &b, QStringView s)
{
    const qsizetype inicio = b.size();
    b.resize(inicio + s.size() * 3 + 2); // el peor caso salvo escapes \u00XX (se crece)
    char *p = b.data() + inicio;
    char *fin = b.data() + b.size();
    const auto asegurar = [&](qsizetype n) {
        if (fin - p >= n)
            return;
        const qsizetype usado = p - b.data();
        b.resize(b.size() * 2 + n);
        p = b.data() + usado;
        fin = b.data() + b.size();
    };
    *p++ = '"';
    const char16_t *c = s.utf16();
    const char16_t *const finS = c + s.size();
    while (c != finS) {
        const char16_t u = *c++;
        if (u >= 0x20 && u < 0x80 && u != '"' && u != '\\') {
            asegurar(2);
            *p++ = char(u);
            continue;
        }
        asegurar(7);
        if (u < 0x80) {
            *p++ = '\\';
            switch (u) {
            case '"': *p++ = '"'; break;
            case '\\': *p++ = '\\'; break;
            case '\b': *p++ = 'b'; break;
            case '\f': *p++ = 'f'; break;
            case '\n': *p++ = 'n'; break;
            case '\r': *p++ = 'r'; break;
            case '\t': *p++ = 't'; break;
            default:
                *p++ = 'u';
                *p++ = '0';
                *p++ = '0';
                *p++ = hexa(u >> 4);
                *p++ = hexa(u & 0xF);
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
            *p++ = '\\';
            *p++ = 'u';
            *p++ = hexa(u >> 12);
            *p++ = hexa((u >> 8) & 0xF);
            *p++ = hexa((u >> 4) & 0xF);
            *p++ = hexa(u & 0xF);
        } else {
            *p++ = char(0xE0 | (u >> 12));
            *p++ = char(0x80 | ((u >> 6) & 0x3F));
            *p++ = char(0x80 | (u & 0x3F));
        }
    }
    asegurar(1);
    *p++ = '"';
    b.resize(p - b.data());
}

} // namespace

void EscritorJson::clave(QStringView k)
{
    antesDeValor();
    escapar(m_buf, k);
    m_buf.append(m_compacto ? ":" : ": ");
    m_trasClave = true;
}

void EscritorJson::texto(QStringView s)
{
    antesDeValor();
    escapar(m_buf, s);
}

void EscritorJson::numero(double x)
{
    antesDeValor();
    if (!std::isfinite(x)) {
        m_buf.append("null");
        return;
    }
    // Un entero de menos de 17 cifras se escribe con todas ellas, como QJsonDocument (que lo
    // guarda como entero): 1000000 y no 1e+06. También -0, que queda "0".
    if (std::abs(x) < 1e16 && std::trunc(x) == x) {
        char t[24];
        const auto r = std::to_chars(t, t + sizeof t, qint64(x));
        m_buf.append(t, r.ptr - t);
        return;
    }
    // La forma más corta que vuelve al mismo double. Para enteros de más de 17 cifras
    // to_chars da todas las cifras exactas; QJsonDocument da las significativas y ceros.
    char t[64];
    const auto r = std::to_chars(t, t + sizeof t, x);
    qsizetype n = r.ptr - t;
    const qsizetype cifras = n - (x < 0 ? 1 : 0);
    if (cifras > 17 && std::find_if(t, r.ptr, [](char c) { return c == '.' || c == 'e'; }) == r.ptr) {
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
            m_buf.append('-');
        m_buf.append(d);
        return;
    }
    m_buf.append(t, n);
}

void EscritorJson::entero(qint64 n)
{
    antesDeValor();
    char t[24];
    const auto r = std::to_chars(t, t + sizeof t, n);
    m_buf.append(t, r.ptr - t);
}

void EscritorJson::booleano(bool b)
{
    antesDeValor();
    m_buf.append(b ? "true" : "false");
}

void EscritorJson::nulo()
{
    antesDeValor();
    m_buf.append("null");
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
        m_buf.append('\n');
    return std::move(m_buf);
}

ObjetoOrdenado::ObjetoOrdenado(EscritorJson &e, const QJsonObject &extra)
    : m_e(e)
    , m_extra(extra)
    , m_it(extra.constBegin())
{
    m_e.abrirObjeto();
}

void ObjetoOrdenado::extrasHasta(QLatin1StringView k, bool incluirIgual)
{
    while (m_it != m_extra.constEnd()) {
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
