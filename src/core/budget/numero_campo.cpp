#include "budget/numero_campo.h"
#include "budget/presupuesto.h"

#include <QLocale>

#include <cmath>

namespace zarvo::budget {

bool textoNumeroAceptable(QStringView texto)
{
    qsizetype i = 0;
    if (!texto.isEmpty() && texto.front() == u'-')
        i = 1;
    for (; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (!(c.isDigit() && c.unicode() < 128) && c != u'.' && c != u',')
            return false;
    }
    return true;
}

double leerNumeroCampo(QStringView texto, std::optional<double> minimo)
{
    QString t = texto.toString().trimmed();
    if (const qsizetype coma = t.indexOf(u','); coma >= 0)
        t[coma] = u'.';
    // Prefijo más largo con forma de decimal: -?d*(.d*)? con al menos un dígito.
    qsizetype i = 0;
    if (i < t.size() && (t.at(i) == u'-' || t.at(i) == u'+'))
        ++i;
    const qsizetype inicioDigitos = i;
    while (i < t.size() && t.at(i).unicode() >= u'0' && t.at(i).unicode() <= u'9')
        ++i;
    bool hayDigitos = i > inicioDigitos;
    if (i < t.size() && t.at(i) == u'.') {
        qsizetype j = i + 1;
        while (j < t.size() && t.at(j).unicode() >= u'0' && t.at(j).unicode() <= u'9')
            ++j;
        if (j > i + 1)
            hayDigitos = true;
        i = j;
    }
    double valor = 0;
    if (hayDigitos) {
        bool ok = false;
        valor = t.left(i).toDouble(&ok);
        if (!ok || !std::isfinite(valor))
            valor = 0;
    }
    if (minimo && valor < *minimo)
        valor = *minimo;
    return acotarMagnitud(valor);
}

QString textoCampoNumero(double valor)
{
    if (!std::isfinite(valor) || valor == 0)
        return {};
    QString t = QString::number(valor, 'f', QLocale::FloatingPointShortest);
    t.replace(u'.', u',');
    return t;
}

} // namespace zarvo::budget
