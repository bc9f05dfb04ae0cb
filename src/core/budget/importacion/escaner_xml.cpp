/*
 * Pulls XML events one at a time from a device through a sliding buffer. Each call to siguiente
 * either consumes text up to the next '<' or lets etiqueta consume one mark, and llenar adds a
 * block whenever the buffer runs short. Names, attributes and text are views into that buffer, so
 * a caller must use or copy them before asking for the next event. The first failure is stored and
 * ends the scan: from then on siguiente returns Error. A stack of open names checks that closing
 * marks match.
 */
#include "core/budget/importacion/escaner_xml.h"

#include "core/budget/importacion/sintaxis_xml.h"

#include <algorithm>
#include <cstring>

namespace zarvo::budget::detalle {

namespace {

constexpr qsizetype kBloque = 1 << 16;
// Counts open elements: with 256 already open, the next start mark is refused, even one that
// closes itself.
constexpr std::size_t kMaxProfundidad = 256;
// Una marca o un texto seguido no pasa de esto (una celda tiene a lo más 32.767 caracteres):
// lo que se está leyendo nunca ocupa más memoria que esto.
constexpr qsizetype kMaxTramo = 8 << 20;

// "x:row" → "row".
QByteArrayView sinPrefijo(QByteArrayView nombre)
{
    const qsizetype dos = nombre.lastIndexOf(':');
    return dos < 0 ? nombre : nombre.sliced(dos + 1);
}

bool soloEspacios(QByteArrayView t)
{
    return std::all_of(t.begin(), t.end(), esEspacio);
}

} // namespace

// Keeps only a reference to the device, which must be open for reading and outlive the scanner.
EscanerXml::EscanerXml(QIODevice &dispositivo)
    : m_dispositivo(dispositivo)
{
    m_buf.reserve(2 * kBloque);
}

EscanerXml::Evento EscanerXml::fallar(const char *motivo)
{
    // The first reason wins. A caller that adds its own message after buscar or llenar failed does
    // not hide the deeper cause, such as a read error.
    if (m_error.isEmpty())
        m_error = QString::fromUtf8(motivo);
    return Evento::Error;
}

qint64 EscanerXml::linea() const
{
    // Adds the line breaks already dropped from the buffer to those before m_pos. It recounts the
    // buffer on each call, which suits error messages rather than use on every event.
    const qsizetype hasta = std::min(m_pos, m_buf.size());
    return 1 + m_lineasConsumidas + std::count(m_buf.cbegin(), m_buf.cbegin() + hasta, '\n');
}

bool EscanerXml::llenar()
{
    if (m_fin)
        return false;
    // Lo ya consumido se descarta cuando ocupa la mitad del búfer: las vistas entregadas
    // solo valen hasta la próxima lectura.
    if (m_pos > 0 && m_pos * 2 >= m_buf.size()) {
        // The breaks must be counted before the bytes are removed, or linea would fall behind.
        // Waiting until half is consumed avoids shifting the buffer on every read: with 100,000
        // bytes buffered, nothing moves until m_pos reaches 50,000.
        m_lineasConsumidas += std::count(m_buf.cbegin(), m_buf.cbegin() + m_pos, '\n');
        m_buf.remove(0, m_pos);
        m_pos = 0;
    }
    char bloque[kBloque];
    const qint64 n = m_dispositivo.read(bloque, sizeof bloque);
    if (n <= 0) {
        // A read of zero bytes is taken as the end for good, and the device is not asked again.
        // Only a negative result is an error.
        m_fin = true;
        if (n < 0)
            fallar("no se pudo leer el contenido");
        return false;
    }
    // The decoder keeps its state between calls, so a character split across two blocks is
    // completed by the next one. The buffer therefore holds UTF-8 whatever the source encoding.
    if (m_decodificador)
        m_buf.append((*m_decodificador)(QByteArrayView(bloque, n)).operator QString().toUtf8());
    else
        m_buf.append(bloque, n);
    return true;
}

// Posición (relativa a m_pos) de `c` desde `desde`, leyendo más si hace falta.
bool EscanerXml::buscar(char c, qsizetype desde, qsizetype *pos)
{
    // False means either that the data ended or that an error was stored; fallo tells them apart.
    // Offsets are relative to m_pos because llenar may shift the buffer between rounds.
    for (;;) {
        const qsizetype i = m_buf.indexOf(c, m_pos + desde);
        if (i >= 0) {
            *pos = i - m_pos;
            return true;
        }
        // Everything pending has been searched, so the next round looks only at the new bytes and
        // a long text is not scanned again from its start.
        desde = m_buf.size() - m_pos;
        if (desde > kMaxTramo) {
            fallar("un texto o una marca es demasiado largo");
            return false;
        }
        if (!llenar())
            return false;
    }
}

bool EscanerXml::buscar(QByteArrayView patron, qsizetype desde, qsizetype *pos)
{
    for (;;) {
        const qsizetype i = QByteArrayView(m_buf).indexOf(patron, m_pos + desde);
        if (i >= 0) {
            *pos = i - m_pos;
            return true;
        }
        // Steps back by the pattern length less one, since the pattern may be split between two
        // blocks. With 10 pending bytes and a 3-byte pattern, the search resumes at offset 8.
        desde = std::max<qsizetype>(0, m_buf.size() - m_pos - patron.size() + 1);
        if (desde > kMaxTramo) {
            fallar("un texto o una marca es demasiado largo");
            return false;
        }
        if (!llenar())
            return false;
    }
}

EscanerXml::Evento EscanerXml::siguiente()
{
    if (fallo())
        return Evento::Error;
    // A self-closing element was never pushed on the stack, so its Fin comes from this flag.
    // Nothing is read in between, so m_nombre still holds its name.
    if (m_finPendiente) {
        m_finPendiente = false;
        return Evento::Fin;
    }
    if (m_inicio) {
        m_inicio = false;
        // A device may return fewer bytes than asked for, so reading goes on until the byte order
        // mark can be seen whole or the data ends.
        while (m_buf.size() - m_pos < 4 && llenar()) {
        }
        const QByteArrayView cab(m_buf.constData() + m_pos, m_buf.size() - m_pos);
        auto decodificarDesdeAqui = [this](QStringConverter::Encoding cod) {
            m_decodificador.emplace(cod);
            // Bytes already buffered were read raw and must be converted here; llenar converts
            // only later blocks. Replacing the buffer invalidates every view taken from it.
            const QByteArray resto = m_buf.mid(m_pos);
            m_buf = (*m_decodificador)(resto).operator QString().toUtf8();
            m_pos = 0;
        };
        if (cab.startsWith("\xEF\xBB\xBF")) {
            m_pos += 3;
        } else if (cab.startsWith("\xFF\xFE") || cab.startsWith("\xFE\xFF")) {
            const bool le = cab.startsWith("\xFF\xFE");
            m_pos += 2;
            decodificarDesdeAqui(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        }
        while (m_buf.size() - m_pos < 6 && llenar()) {
        }
        if (QByteArrayView(m_buf).sliced(m_pos).startsWith("<?xml") && m_buf.size() > m_pos + 5
            && esEspacio(m_buf.at(m_pos + 5))) {
            // La declaración puede pedir Latin-1; otra que no sea UTF-8 (o la UTF-16 que ya
            // dijo la marca de orden) no se admite.
            qsizetype fin = 0;
            if (!buscar(QByteArrayView("?>"), 5, &fin))
                return fallar("la declaración XML no termina");
            // Skips the five bytes of "<?xml" so that atributo can read the declaration like any
            // start mark. m_pos does not move: the main loop later skips the declaration as a
            // processing instruction.
            m_atributos = QByteArrayView(m_buf.constData() + m_pos + 5, fin - 5);
            if (!atributosBienFormados(m_atributos))
                return fallar("la declaración XML está mal escrita");
            // Copied with toByteArray because the decoding below replaces the buffer this view
            // points into. A declaration without an encoding counts as UTF-8.
            const QByteArray cod
                = atributo("encoding").value_or(QByteArrayView("utf-8")).toByteArray().toLower();
            if (cod == "iso-8859-1" || cod == "latin1" || cod == "latin-1") {
                if (!m_decodificador)
                    decodificarDesdeAqui(QStringConverter::Latin1);
            } else if (cod != "utf-8" && cod != "utf8" && cod != "us-ascii"
                       && !(m_decodificador && cod.startsWith("utf-16"))) {
                return fallar("el contenido usa una codificación que no se admite");
            }
            m_atributos = {};
        }
    }
    for (;;) {
        if (m_pos >= m_buf.size() && !llenar()) {
            if (fallo())
                return Evento::Error;
            // A clean end needs an empty stack and a root already seen, so an empty input is an
            // error too.
            if (!m_pila.empty() || !m_hubo)
                return fallar("el documento termina antes de cerrar sus elementos");
            return Evento::FinDocumento;
        }
        if (m_buf.at(m_pos) == '<') {
            const auto e = etiqueta();
            if (e)
                return *e;
            continue;
        }
        qsizetype fin = 0;
        const bool hay = buscar('<', 0, &fin);
        if (fallo())
            return Evento::Error;
        // Without another '<' the text runs to the end of the data. That is accepted only outside
        // the root, for example a final line break.
        if (!hay)
            fin = m_buf.size() - m_pos;
        m_texto = QByteArrayView(m_buf.constData() + m_pos, fin);
        m_textoCdata = false;
        m_pos += fin;
        if (m_pila.empty()) {
            // Fuera del elemento raíz solo caben espacios.
            if (!soloEspacios(m_texto))
                return fallar("hay texto fuera del elemento raíz");
            continue;
        }
        if (!hay)
            return fallar("el documento termina antes de cerrar sus elementos");
        if (!textoBienFormado())
            return Evento::Error;
        return Evento::Texto;
    }
}

std::optional<EscanerXml::Evento> EscanerXml::etiqueta()
{
    // Nine bytes are the length of "<![CDATA[", the longest opening compared below. The view is
    // taken after this loop because llenar can move the buffer.
    while (m_buf.size() - m_pos < 9 && llenar()) {
    }
    const QByteArrayView resto(m_buf.constData() + m_pos, m_buf.size() - m_pos);
    if (resto.size() < 2)
        return fallar("el documento termina dentro de una marca");
    const char c = resto.at(1);
    qsizetype fin = 0;
    if (c == '/') {
        if (!buscar('>', 2, &fin))
            return fallar("el documento termina dentro de una marca");
        QByteArrayView nombre(m_buf.constData() + m_pos + 2, fin - 2);
        while (!nombre.isEmpty() && esEspacio(nombre.back()))
            nombre.chop(1);
        // Compared with the prefix included, so "</row>" does not close "<x:row>". The stack holds
        // offsets into one joined string: with a and x:row open, it is "ax:row" with offsets 0 and
        // 1, and closing x:row truncates it back to "a".
        if (m_pila.empty() || m_pilaNombres.sliced(m_pila.back()) != nombre)
            return fallar("una marca de cierre no corresponde a la abierta");
        m_pilaNombres.truncate(m_pila.back());
        m_pila.pop_back();
        m_nombre = sinPrefijo(nombre);
        m_pos += fin + 1;
        return Evento::Fin;
    }
    if (c == '?') {
        if (!buscar(QByteArrayView("?>"), 2, &fin))
            return fallar("una instrucción de proceso no termina");
        m_pos += fin + 2;
        return std::nullopt;
    }
    if (c == '!') {
        if (resto.startsWith("<!--")) {
            // Searching from offset 4 keeps "<!-->" from being closed by its own opening dashes.
            if (!buscar(QByteArrayView("-->"), 4, &fin))
                return fallar("un comentario no termina");
            m_pos += fin + 3;
            return std::nullopt;
        }
        if (resto.startsWith("<![CDATA[")) {
            if (!buscar(QByteArrayView("]]>"), 9, &fin))
                return fallar("una sección CDATA no termina");
            if (m_pila.empty())
                return fallar("hay texto fuera del elemento raíz");
            m_texto = QByteArrayView(m_buf.constData() + m_pos + 9, fin - 9);
            m_textoCdata = true;
            m_pos += fin + 3;
            if (!textoBienFormado())
                return Evento::Error;
            return Evento::Texto;
        }
        return fallar("el documento trae una declaración que no se admite");
    }
    // Marca de inicio: termina en el primer '>' fuera de comillas.
    qsizetype i = 1;
    char comilla = 0;
    for (;;) {
        // Size and pointer are taken again after each llenar, while i and comilla carry over, so
        // the scan resumes where it stopped, even inside a quoted value such as "a>b".
        const qsizetype n = m_buf.size() - m_pos;
        const char *p = m_buf.constData() + m_pos;
        for (; i < n; ++i) {
            const char ch = p[i];
            if (comilla) {
                if (ch == comilla)
                    comilla = 0;
                else if (ch == '<')
                    return fallar("un atributo contiene '<'");
            } else if (ch == '"' || ch == '\'') {
                comilla = ch;
            } else if (ch == '>') {
                break;
            } else if (ch == '<') {
                return fallar("una marca contiene '<'");
            }
        }
        if (i < n)
            break;
        if (n > kMaxTramo)
            return fallar("una marca es demasiado larga");
        if (!llenar())
            return fallar("el documento termina dentro de una marca");
    }
    // For <c r="A1"/> the '>' is at i = 10, so this view is the nine bytes c r="A1"/. Dropping the
    // slash leaves c as the name and the rest as attributes.
    QByteArrayView contenido(m_buf.constData() + m_pos + 1, i - 1);
    const bool vacia = contenido.endsWith('/');
    if (vacia)
        contenido.chop(1);
    qsizetype k = 0;
    while (k < contenido.size() && !esEspacio(contenido.at(k)))
        ++k;
    const QByteArrayView nombre = contenido.first(k);
    if (!nombreValido(nombre))
        return fallar("una marca no tiene un nombre válido");
    if (m_pila.empty() && m_hubo)
        return fallar("hay contenido después del elemento raíz");
    if (m_pila.size() >= kMaxProfundidad)
        return fallar("los elementos se anidan demasiado");
    m_hubo = true;
    m_nombre = sinPrefijo(nombre);
    m_atributos = contenido.sliced(k);
    if (!atributosBienFormados(m_atributos))
        return fallar("una marca tiene atributos mal escritos");
    m_pos += i + 1;
    if (vacia) {
        m_finPendiente = true;
    } else {
        // The offset is stored before the name is appended, so it marks where that name begins.
        m_pila.push_back(m_pilaNombres.size());
        m_pilaNombres.append(nombre);
    }
    return Evento::Inicio;
}

// Walks the attributes from the start on each call, with no table built. The name must match with
// its prefix, and the view returned ends with the next read.
std::optional<QByteArrayView> EscanerXml::atributo(QByteArrayView buscado) const
{
    const QByteArrayView a = m_atributos;
    qsizetype i = 0;
    const qsizetype n = a.size();
    while (i < n) {
        while (i < n && esEspacio(a.at(i)))
            ++i;
        const qsizetype ini = i;
        while (i < n && a.at(i) != '=' && !esEspacio(a.at(i)))
            ++i;
        const QByteArrayView nombre = a.sliced(ini, i - ini);
        while (i < n && esEspacio(a.at(i)))
            ++i;
        if (i >= n || a.at(i) != '=')
            return std::nullopt;
        ++i;
        while (i < n && esEspacio(a.at(i)))
            ++i;
        if (i >= n || (a.at(i) != '"' && a.at(i) != '\''))
            return std::nullopt;
        const char q = a.at(i++);
        const qsizetype vini = i;
        while (i < n && a.at(i) != q)
            ++i;
        if (i >= n)
            return std::nullopt;
        if (nombre == buscado)
            return a.sliced(vini, i - vini);
        ++i;
    }
    return std::nullopt;
}

// Un texto se revisa aunque nadie lo lea: las entidades y la codificación rotas son daño.
bool EscanerXml::textoBienFormado()
{
    const bool alto = std::any_of(m_texto.begin(), m_texto.end(),
                                  [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (alto && !utf8Valido(m_texto)) {
        fallar("el texto no está en UTF-8 válido");
        return false;
    }
    // Only a '&' outside CDATA can make the text fail to resolve, so just those texts are resolved
    // once here, into a scratch buffer whose content is not used.
    if (!m_textoCdata && m_texto.contains('&')) {
        m_revision.clear();
        return anexarTexto(m_revision);
    }
    return true;
}

bool EscanerXml::anexarTexto(QByteArray &d)
{
    const QByteArrayView t = m_texto;
    const char *p = t.data();
    const char *fin = p + t.size();
    while (p < fin) {
        // Tramos sin nada que resolver van de una vez.
        const char *q = p;
        // CDATA takes '&' literally but still has its line breaks normalised.
        while (q < fin && *q != '\r' && (m_textoCdata || *q != '&'))
            ++q;
        d.append(p, q - p);
        if (q == fin)
            break;
        if (*q == '\r') {
            // Los saltos "\r\n" y "\r" valen "\n".
            d.append('\n');
            p = q + 1;
            if (p < fin && *p == '\n')
                ++p;
            continue;
        }
        // The ';' must lie within 12 bytes of the '&', which leaves at most 10 for the name. This
        // bounds the search when a stray '&' is followed by long text.
        const char *pc
            = static_cast<const char *>(std::memchr(q, ';', std::min<qsizetype>(fin - q, 12)));
        if (!pc || !resolverEntidad(QByteArrayView(q + 1, pc - q - 1), d)) {
            fallar("el texto trae una entidad desconocida");
            return false;
        }
        p = pc + 1;
    }
    return true;
}

bool EscanerXml::textoDelElemento(QByteArray &d)
{
    return recorrerElemento(&d);
}

bool EscanerXml::saltarElemento()
{
    return recorrerElemento(nullptr);
}

// Hasta el cierre del elemento abierto, juntando su texto en `destino` si lo hay.
bool EscanerXml::recorrerElemento(QByteArray *destino)
{
    // Starts at 1 for the element already open. For <si><t>a</t></si> it goes to 2, back to 1 and
    // then to 0. Counting is enough because siguiente has already matched the names.
    int profundidad = 1;
    for (;;) {
        switch (siguiente()) {
        case Evento::Inicio:
            ++profundidad;
            break;
        case Evento::Fin:
            if (--profundidad == 0)
                return true;
            break;
        case Evento::Texto:
            if (destino && !anexarTexto(*destino))
                return false;
            break;
        // Both Error and FinDocumento end here, so the loop cannot spin once the events run out.
        default:
            return false;
        }
    }
}

} // namespace zarvo::budget::detalle
