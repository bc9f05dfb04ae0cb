/*
 * Rounds numbers and turns them into es-CL text. formatearMonto and fmtCantidad are thin wrappers
 * over formatearNumero, which rounds with redondearDecimales, prints the absolute value and then
 * places the separators and the sign by hand. Two rounding rules live side by side and differ only
 * for negative halves, so they are not interchangeable.
 */
#include "core/comun/formato.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace zarvo::comun {

double redondearPeso(double x)
{
    // Halves go up for negatives too: -2.5 gives -2, where std::round would give -3.
    return std::floor(x + 0.5);
}

double redondearDecimales(double x, int decimales)
{
    const double f = std::pow(10.0, decimales);
    // El épsilon relativo corrige representaciones como 1.005 → 1.00499999…
    const double v = std::round(x * f * (1 + 2 * std::numeric_limits<double>::epsilon()));
    return v / f;
}

QString formatearNumero(double x, int minDec, int maxDec)
{
    // Un valor que no es finito nunca se disfraza de cero.
    if (std::isnan(x))
        return QStringLiteral("—");
    if (std::isinf(x))
        return x > 0 ? QStringLiteral("∞") : QStringLiteral("-∞");
    // If minDec is the larger of the two it wins, so the trimming below can still leave minDec
    // digits.
    maxDec = std::max(maxDec, minDec);
    x = redondearDecimales(x, maxDec);
    const bool negativo = x < 0;
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", maxDec, std::fabs(x));
    QByteArray texto(buf);
    QByteArray entero = texto, fraccion;
    if (const qsizetype punto = texto.indexOf('.'); punto >= 0) {
        entero = texto.left(punto);
        fraccion = texto.mid(punto + 1);
    }
    // Trims zeros only down to minDec: 12.500 with limits 0 and 3 ends as "12,5".
    while (fraccion.size() > minDec && fraccion.endsWith('0'))
        fraccion.chop(1);
    QString r;
    r.reserve(entero.size() + entero.size() / 3 + fraccion.size() + 2);
    const qsizetype n = entero.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A dot goes wherever the digits still to come are a multiple of three: for 1234568 (n =
        // 7) that is before i = 1 and i = 4, giving 1.234.568.
        if (i > 0 && (n - i) % 3 == 0)
            r += u'.';
        r += QLatin1Char(entero.at(i));
    }
    if (!fraccion.isEmpty()) {
        r += u',';
        r += QString::fromLatin1(fraccion);
    }
    const bool esCero
        = entero.count('0') == entero.size() && fraccion.count('0') == fraccion.size();
    if (negativo && !esCero)
        r.prepend(u'-');
    return r;
}

QString formatearMonto(double x)
{
    return u'$' + formatearNumero(x, 0, 0);
}

double redondear1(double x)
{
    return std::floor(x * 10 + 0.5) / 10;
}

QString fmtCantidad(double x)
{
    return formatearNumero(x, 0, 3);
}

QString fechaHoy()
{
    return QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
}

} // namespace zarvo::comun
