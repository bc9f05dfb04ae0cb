/*
 * Gives each budget line its hierarchical code and adds up the amounts under each heading, in one
 * pass over the lines in document order. The codes go end to end into a single string, with the
 * end position of each kept apart, which avoids one string per line. The lookups by id pair
 * results with lines by index, so they need the same list, in the same order, that was numbered.
 */
#include "core/budget/numeracion.h"

#include "core/budget/totales.h"

namespace zarvo::budget {

namespace {

// Escribe n en decimal al final de `dest` (con un cero a la izquierda si se pide).
void agregarNumero(QString &dest, int n, bool ceros)
{
    char16_t buf[16];
    int i = 16;
    const bool negativo = n < 0;
    // Negating as unsigned also works for the smallest int, whose positive value does not fit in
    // an int.
    unsigned v = negativo ? 0u - unsigned(n) : unsigned(n);
    do {
        buf[--i] = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v);
    // 5 becomes 05 and 0 becomes 00, while 10 and negative numbers get no zero.
    if (ceros && !negativo && n < 10)
        buf[--i] = u'0';
    if (negativo)
        buf[--i] = u'-';
    dest.append(reinterpret_cast<const QChar *>(buf + i), 16 - i);
}

} // namespace

QString rellenarCero(int n, bool ceros)
{
    QString r;
    agregarNumero(r, n, ceros);
    return r;
}

QString aRomano(int n)
{
    if (n <= 0)
        return QString::number(n);
    // Ordered from high to low with the subtractive pairs included, so taking the largest value
    // that fits is enough: 1994 gives M, CM, XC and IV.
    static constexpr struct
    {
        int valor;
        const char16_t *letras;
    } kPares[] = {{1000, u"M"}, {900, u"CM"}, {500, u"D"}, {400, u"CD"}, {100, u"C"},
                  {90, u"XC"},  {50, u"L"},   {40, u"XL"}, {10, u"X"},   {9, u"IX"},
                  {5, u"V"},    {4, u"IV"},   {1, u"I"}};
    QString r;
    for (const auto &p : kPares) {
        while (n >= p.valor) {
            r += QString::fromUtf16(p.letras);
            n -= p.valor;
        }
    }
    return r;
}

QString aLetras(int n)
{
    if (n <= 0)
        return QStringLiteral("A");
    QString r;
    while (n > 0) {
        // No letter stands for zero, hence the n - 1: 26 is Z, 27 is AA, and 28 gives B first and
        // then A in front, AB.
        const int resto = (n - 1) % 26;
        r.prepend(QChar(u'A' + resto));
        n = (n - 1) / 26;
    }
    return r;
}

QString numeroEnEstilo(int n, EstiloNumeracion estilo, bool ceros)
{
    switch (estilo) {
    case EstiloNumeracion::Romano:
        return aRomano(n);
    case EstiloNumeracion::Alfabeto:
        return aLetras(n);
    case EstiloNumeracion::Arabico:
        break;
    }
    return rellenarCero(n, ceros);
}

ResultadoNumeracion numerarLineas(const QList<LineaPresupuesto> &lineas,
                                  EstiloNumeracion numeracion, int numInicial, bool numCeros)
{
    ResultadoNumeracion r;
    const qsizetype n = lineas.size();
    r.finCodigo.resize(n);
    r.subtotales.resize(n);
    r.texto.reserve(n * 8);
    // Los ceros a la izquierda solo valen en el estilo arábigo.
    const bool ceros = numCeros && numeracion == EstiloNumeracion::Arabico;

    int c = 0, s = 0, i = 0;
    QString capitulo;      // texto del número del capítulo actual
    qsizetype capIdx = -1; // índice del capítulo abierto (para su subtotal)
    qsizetype subIdx = -1; // índice del subcapítulo abierto
    const LineaPresupuesto *datos = lineas.constData();
    qsizetype *fin = r.finCodigo.data();
    double *subtotales = r.subtotales.data();
    QString &texto = r.texto;

    for (qsizetype k = 0; k < n; ++k) {
        const LineaPresupuesto &l = datos[k];
        // Un código manual no mueve los contadores: se cuentan igual y se escribe el manual.
        QStringView manual;
        if (l.codigoManual)
            manual = QStringView(*l.codigoManual).trimmed();
        const bool usarManual = !manual.isEmpty();
        switch (l.tipo) {
        case TipoLinea::Titulo:
            ++c;
            s = 0;
            i = 0;
            // With numInicial 5 the first title is 5. It is computed even when the title has a
            // manual code, because the lines below take their prefix from here.
            capitulo = numeroEnEstilo(c + numInicial - 1, numeracion, ceros);
            if (!usarManual)
                texto += capitulo;
            capIdx = k;
            subIdx = -1;
            break;
        case TipoLinea::Subtitulo:
            ++s;
            i = 0;
            if (!usarManual) {
                if (c > 0) {
                    texto += capitulo;
                    texto += u'.';
                }
                agregarNumero(texto, s, ceros);
            }
            subIdx = k;
            break;
        // Only the chapter part follows the chosen style: the third item under subtitle 1 of
        // chapter II is II.1.3, or II.3 if the chapter has had no subtitle.
        case TipoLinea::Partida: {
            ++i;
            if (!usarManual) {
                if (c > 0) {
                    texto += capitulo;
                    texto += u'.';
                }
                if (s > 0) {
                    agregarNumero(texto, s, ceros);
                    texto += u'.';
                }
                agregarNumero(texto, i, ceros);
            }
            // Only items add amounts, once to the open title and once to the open subtitle. A new
            // title clears subIdx, so its direct items do not go to the previous chapter's
            // subtitle.
            const double importe = importeLinea(l);
            if (capIdx >= 0)
                subtotales[capIdx] += importe;
            if (subIdx >= 0)
                subtotales[subIdx] += importe;
            break;
        }
        }
        if (usarManual)
            texto += manual;
        // The code of line k runs from the previous end (0 for the first line) to here, so this is
        // recorded after any manual code has been appended.
        fin[k] = texto.size();
    }
    return r;
}

QList<QString> ResultadoNumeracion::codigos() const
{
    QList<QString> lista;
    lista.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        lista.append(codigo(i));
    return lista;
}

ResultadoNumeracion numerarLineas(const Presupuesto &doc)
{
    return numerarLineas(doc.lineas, doc.numeracion, doc.numInicial, doc.numCeros.value_or(false));
}

QHash<QString, QString>
ResultadoNumeracion::codigosPorId(const QList<LineaPresupuesto> &lineas) const
{
    // If an id is repeated, insert() replaces the value and the last line wins.
    QHash<QString, QString> m;
    m.reserve(lineas.size());
    for (qsizetype k = 0; k < lineas.size() && k < size(); ++k)
        m.insert(lineas.at(k).id, codigo(k));
    return m;
}

QHash<QString, double>
ResultadoNumeracion::subtotalesPorId(const QList<LineaPresupuesto> &lineas) const
{
    QHash<QString, double> m;
    for (qsizetype k = 0; k < lineas.size() && k < subtotales.size(); ++k)
        if (lineas.at(k).esEncabezado())
            m.insert(lineas.at(k).id, subtotales.at(k));
    return m;
}

} // namespace zarvo::budget
