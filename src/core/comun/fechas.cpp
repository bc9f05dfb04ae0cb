/*
 * Turns strict date text into dates and derives day counts and display text from them. Parsing
 * goes through fechaDesdeTexto, which signals failure with an invalid QDate; leerFecha maps that
 * to nullopt, and the formatters to an empty text or a dash. No mutable state is kept, so call
 * order is free.
 */
#include "core/comun/fechas.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::comun {

namespace {

// Gives -1 at the first character outside ASCII 0-9, so signs and spaces fail; overflow is
// unchecked, as callers pass at most four characters.
int digitos(QStringView t)
{
    int n = 0;
    for (const QChar c : t) {
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

} // namespace

QDate fechaDesdeTexto(const QString &texto)
{
    // The length test must come first: it keeps indexes 4 and 7 in range.
    if (texto.size() != 10 || texto[4] != u'-' || texto[7] != u'-')
        return {};
    const QStringView t(texto);
    const int a = digitos(t.mid(0, 4)), m = digitos(t.mid(5, 2)), d = digitos(t.mid(8, 2));
    if (a < 0 || m < 0 || d < 0)
        return {};
    // QDate no corrige días de más: 2025-02-30 queda inválida.
    return QDate(a, m, d);
}

std::optional<QDateTime> leerFecha(const QString &texto)
{
    const QDate f = fechaDesdeTexto(texto);
    if (!f.isValid())
        return std::nullopt;
    return f.startOfDay();
}

qint64 diasEntre(const QDateTime &a, const QDateTime &b)
{
    const double ms = double(a.msecsTo(b));
    // A 23-hour day gives floor(0.958 + 0.5) = 1; -1.5 days gives -1.
    return qint64(std::floor(ms / 86'400'000.0 + 0.5));
}

QString textoISO(const QDate &fecha)
{
    return fecha.isValid() ? fecha.toString(u"yyyy-MM-dd"_s) : QString();
}

QString hoyISO(const QDateTime &ahora)
{
    // Convert before taking the date: a UTC instant near midnight can fall on another local day.
    return textoISO(ahora.toLocalTime().date());
}

QString formatearFecha(const QString &texto)
{
    return formatearFecha(fechaDesdeTexto(texto));
}

QString formatearFecha(const QDate &fecha)
{
    if (!fecha.isValid())
        return u"—"_s;
    return fecha.toString(u"dd-MM-yyyy"_s);
}

QString mesAbreviado(int mes)
{
    static const char16_t *const kMeses[] = {u"ene", u"feb", u"mar", u"abr", u"may", u"jun",
                                             u"jul", u"ago", u"sep", u"oct", u"nov", u"dic"};
    return mes >= 1 && mes <= 12 ? QString::fromUtf16(kMeses[mes - 1]) : QString();
}

} // namespace zarvo::comun
