// Carga de los catálogos incorporados (recursos comprimidos en el ejecutable), plegado de
// textos y conversión JSON de los registros de catálogo.

#include "core/apu/catalogos_incorporados.h"
#include "core/comun/formato.h"
#include "core/comun/json_lectura.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringMatcher>

#include <algorithm>
#include <array>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

// Fuera de todo espacio de nombres, como exige Q_INIT_RESOURCE.
static void iniciarRecursosCatalogos()
{
    Q_INIT_RESOURCE(catalogos);
}

namespace zarvo::apu {

namespace {

// A path that can't be opened yields empty bytes, which the callers turn into a catalogue with no
// rows instead of an error.
QByteArray leerRecurso(const QString &ruta)
{
    // The comma expression registers the resource set while this static is initialised, so it
    // happens once, before the first open, even when several threads arrive together.
    static const bool iniciado = (iniciarRecursosCatalogos(), true);
    Q_UNUSED(iniciado);
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Recorre un texto separado por tabuladores, una fila por línea.
template<typename F>
void porFila(const QString &texto, F &&alFila)
{
    // The fields are views into texto, so a callback must copy what it keeps. Empty lines are
    // skipped, but empty fields between tabs stay, which keeps every column at its index.
    QList<QStringView> campos;
    for (QStringView linea : QStringView(texto).split(u'\n', Qt::SkipEmptyParts)) {
        campos = linea.split(u'\t');
        alFila(campos);
    }
}

QString campo(const QList<QStringView> &c, qsizetype i)
{
    return i < c.size() ? c.at(i).toString() : QString();
}

} // namespace

namespace {

QString plegarGeneral(QStringView texto)
{
    // Decomposition splits a letter from its accents, and the loop then drops the marks U+0300 to
    // U+036F: "Ñ" becomes "ñ", then "n" plus U+0303, then "n".
    const QString d = texto.toString().toLower().normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(d.size());
    for (QChar c : d)
        if (c.unicode() < 0x300 || c.unicode() > 0x36f)
            r.append(c);
    return r;
}

// Plegado de cada carácter Latin-1 (0x80-0xFF), calculado una vez con la regla general;
// 0 cuando no da un solo carácter.
const std::array<char16_t, 128> &tablaLatin1()
{
    static const std::array<char16_t, 128> tabla = [] {
        std::array<char16_t, 128> t{};
        for (char16_t u = 0x80; u <= 0xff; ++u) {
            // Each character is stored at its code minus 0x80: "é" (0xE9) goes to index 0x69 and
            // holds "e".
            const QString p = plegarGeneral(QStringView(&u, 1));
            t[u - 0x80] = p.size() == 1 ? p.at(0).unicode() : 0;
        }
        return t;
    }();
    return tabla;
}

} // namespace

QString normalizarTexto(QStringView texto)
{
    // Casi todo el texto es Latin-1: se pliega carácter a carácter sin descomponer la cadena.
    const auto &tabla = tablaLatin1();
    // The buffer can start uninitialised because the fast path writes exactly one character for
    // each one read, or else abandons the buffer.
    QString r(texto.size(), Qt::Uninitialized);
    QChar *out = r.data();
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            *out++ = QChar(u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u);
        } else if (u <= 0xff && tabla[u - 0x80] != 0) {
            *out++ = QChar(tabla[u - 0x80]);
        } else {
            // One character outside the table sends the whole text through the general rule, from
            // the start. This also covers text that arrives already decomposed, such as "e"
            // followed by U+0301.
            return plegarGeneral(texto);
        }
    }
    return r;
}

QString claveRecurso(QStringView nombre, QStringView unidad)
{
    return normalizarTexto(nombre) + u'|' + normalizarTexto(unidad);
}

QString familiaSinClasificar()
{
    return u"Sin clasificar"_s;
}

bool RecursoCatalogo::esManoObra() const
{
    return tipo == "manoObra"_L1 || tipo == "subcontrato"_L1;
}

PartidaEntrante PartidaSemilla::comoEntrante() const
{
    // The code stays null, and the analysis goes out as JSON because that is the form
    // PartidaEntrante carries until import.
    PartidaEntrante e;
    e.nombre = nombre;
    e.unidad = unidad;
    e.precio = precio;
    e.apu = apu.aJson();
    return e;
}

namespace detalle {

void TextoPlegado::reservar(qsizetype filas, qsizetype caracteres)
{
    m_filas.reserve(filas);
    m_inicios.reserve(filas);
    m_texto.reserve(caracteres);
}

void TextoPlegado::agregar(const QString &plegado)
{
    // The start is noted before the text grows. After "cemento" and "arena" the starts are 0 and
    // 8, since the line break takes one place.
    m_inicios.append(m_texto.size());
    m_texto += plegado;
    m_texto += u'\n';
    m_filas.append(plegado);
}

QList<char> TextoPlegado::contienen(const QString &consulta) const
{
    QList<char> r(m_filas.size(), 0);
    const QStringMatcher buscador(consulta);
    qsizetype pos = buscador.indexIn(m_texto, 0);
    while (pos >= 0) {
        // The row is the last one starting at or before the hit. With starts 0 and 8, "ren" is
        // found at 9, upper_bound gives index 2, and the row is 1.
        const auto it = std::upper_bound(m_inicios.cbegin(), m_inicios.cend(), pos);
        const qsizetype fila = (it - m_inicios.cbegin()) - 1;
        const qsizetype fin = m_inicios.at(fila) + m_filas.at(fila).size();
        // A hit must end inside its own row, so one that runs across the line break into the next
        // row is not counted. In the example 9 + 3 is within the end, 13.
        if (pos + consulta.size() <= fin) {
            r[fila] = 1;
            pos = fin; // basta una coincidencia por fila
        }
        pos = buscador.indexIn(m_texto, pos + 1);
    }
    return r;
}

QString claveModelo(QStringView nombre, QStringView unidad)
{
    return normalizarTexto(nombre) + u'|' + normalizarTexto(unidad);
}

double pesosEnteros(double x)
{
    // The finite check comes first so that NaN and infinities never reach the rounding.
    return std::isfinite(x) ? comun::redondearPeso(x) : 0.0;
}

const RecursosIncorporados &recursosIncorporados()
{
    // The lists filled here run in parallel: index i means the same row in filas, claves, familia
    // and nombresPlegados, so each row must append to all of them.
    static const RecursosIncorporados datos = [] {
        RecursosIncorporados d;
        const QString texto = QString::fromUtf8(leerRecurso(u":/catalogos/recursos.tsv"_s));
        QHash<QString, qsizetype> indiceFamilia;
        // These figures only reserve memory; a catalogue with more rows still loads whole.
        d.filas.reserve(5100);
        d.nombresPlegados.reservar(5100, texto.size());
        d.claves.reserve(5100);
        d.familia.reserve(5100);
        porFila(texto, [&](const QList<QStringView> &c) {
            RecursoCatalogo r;
            r.familia = campo(c, 0);
            r.nombre = campo(c, 1);
            r.unidad = campo(c, 2);
            r.precio = c.size() > 3 ? c.at(3).toDouble() : 0;
            r.tipo = campo(c, 4);
            // Each material row moves the start to just after itself, so the final value is the
            // index after the last material. With materials in rows 0 to 2 and labour from 3 on,
            // it ends at 3. This relies on materials coming first in the data.
            if (!r.esManoObra())
                d.inicioManoObra = d.filas.size() + 1;
            auto it = indiceFamilia.constFind(r.familia);
            if (it == indiceFamilia.cend()) {
                // The size read before the append is the index the new family is about to take.
                it = indiceFamilia.insert(r.familia, d.familias.size());
                d.familias.append(r.familia);
                d.familiasPlegadas.append(normalizarTexto(r.familia));
            }
            d.familia.append(*it);
            const QString plegado = normalizarTexto(r.nombre);
            // This must match what claveRecurso builds; it is assembled here to reuse the name
            // already folded.
            d.claves.append(plegado + u'|' + normalizarTexto(r.unidad));
            d.nombresPlegados.agregar(plegado);
            // Taken before the append, so it equals the row's own index in filas.
            r.posicion = d.filas.size();
            d.filas.append(std::move(r));
        });
        return d;
    }();
    return datos;
}

const PartidasIncorporadas &partidasIncorporadas()
{
    static const PartidasIncorporadas datos = [] {
        PartidasIncorporadas d;
        const QString texto = QString::fromUtf8(leerRecurso(u":/catalogos/partidas_modelo.tsv"_s));
        d.filas.reserve(1300);
        d.nombresPlegados.reservar(1300, texto.size());
        d.codigos.reserve(1300);
        porFila(texto, [&](const QList<QStringView> &c) {
            PartidaModelo p;
            // A line that isn't empty always splits into at least one field, so at(0) is valid
            // here; text that isn't a number gives code 0.
            p.codigo = c.at(0).toLongLong();
            p.nombre = campo(c, 1);
            p.unidad = campo(c, 2);
            p.precio = c.size() > 3 ? c.at(3).toDouble() : 0;
            const QString plegado = normalizarTexto(p.nombre);
            d.nombresPlegados.agregar(plegado);
            d.codigos.append(c.at(0).toString());
            // Being a set, it keeps one key for rows that share folded name and unit, so it can be
            // smaller than filas.
            d.claves.insert(plegado + u'|' + normalizarTexto(p.unidad));
            d.filas.append(std::move(p));
        });
        return d;
    }();
    return datos;
}

} // namespace detalle

const QList<RecursoCatalogo> &catalogoRecursos()
{
    return detalle::recursosIncorporados().filas;
}

const QList<PartidaModelo> &catalogoPartidasModelo()
{
    return detalle::partidasIncorporadas().filas;
}

QList<PartidaSemilla> semillaPartidas()
{
    // Unlike the two catalogues, the seed is read and parsed again on each call. Content that
    // isn't a JSON array gives an empty list.
    const QJsonArray lista
        = QJsonDocument::fromJson(leerRecurso(u":/catalogos/semilla_partidas.json"_s)).array();
    QList<PartidaSemilla> r;
    r.reserve(lista.size());
    for (const QJsonValue &v : lista) {
        const QJsonObject o = v.toObject();
        PartidaSemilla s;
        s.capitulo = o.value("capitulo"_L1).toString();
        s.nombre = o.value("nombre"_L1).toString();
        s.unidad = o.value("unidad"_L1).toString();
        s.precio = o.value("precio"_L1).toDouble();
        // An analysis that can't be normalised is replaced by an empty one, so the entry still
        // loads with its name, unit and price.
        s.apu = normalizarApu(o.value("apu"_L1)).value_or(crearApuVacio());
        r.append(s);
    }
    return r;
}

} // namespace zarvo::apu
