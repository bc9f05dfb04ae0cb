#include "core/budget/numero_campo.h"

#include "core/budget/presupuesto.h"

#include <QLocale>

#include <cmath>

namespace zarvo::budget {

namespace {

bool esDigito(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Los puntos de la parte entera son de miles: hay al menos uno, hay dígitos antes del
// primero, el texto no empieza con "0." y cada punto va seguido de tres dígitos justos.
bool puntosDeMiles(QStringView entera)
{
    if (!entera.contains(u'.') || entera.isEmpty() || !esDigito(entera.front())
        || entera.startsWith(u"0."))
        return false;
    for (qsizetype i = 0; i < entera.size(); ++i) {
        if (entera.at(i) != u'.')
            continue;
        qsizetype j = i + 1;
        while (j < entera.size() && esDigito(entera.at(j)))
            ++j;
        if (j - i - 1 != 3)
            return false;
    }
    return true;
}

} // namespace

double leerNumeroEsCl(QStringView texto)
{
    // Se salta lo que no puede empezar un número ("$ ", "CLP ").
    qsizetype inicio = 0;
    while (inicio < texto.size() && !esDigito(texto.at(inicio)) && texto.at(inicio) != u'-'
           && texto.at(inicio) != u'.' && texto.at(inicio) != u',')
        ++inicio;
    const bool negativo = inicio < texto.size() && texto.at(inicio) == u'-';
    if (negativo)
        ++inicio;
    // El numeral: la corrida de dígitos, puntos y comas que sigue.
    qsizetype fin = inicio;
    while (fin < texto.size()
           && (esDigito(texto.at(fin)) || texto.at(fin) == u'.' || texto.at(fin) == u','))
        ++fin;
    const QStringView numeral = texto.sliced(inicio, fin - inicio);
    const qsizetype coma = numeral.indexOf(u',');
    const QStringView entera = coma < 0 ? numeral : numeral.first(coma);

    QString t;
    t.reserve(numeral.size() + 1);
    if (negativo)
        t.append(u'-');
    if (puntosDeMiles(entera)) {
        for (const QChar c : entera)
            if (c != u'.')
                t.append(c);
    } else {
        t.append(entera);
    }
    if (coma >= 0) {
        t.append(u'.');
        t.append(numeral.sliced(coma + 1));
    }
    // Prefijo más largo con forma de decimal: -?d*(.d*)? con algún dígito.
    qsizetype i = negativo ? 1 : 0;
    const qsizetype inicioDigitos = i;
    while (i < t.size() && esDigito(t.at(i)))
        ++i;
    bool hayDigitos = i > inicioDigitos;
    if (i < t.size() && t.at(i) == u'.') {
        qsizetype j = i + 1;
        while (j < t.size() && esDigito(t.at(j)))
            ++j;
        hayDigitos |= j > i + 1;
        i = j;
    }
    if (!hayDigitos)
        return 0;
    bool ok = false;
    const double d = QStringView(t).first(i).toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0;
}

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
    double valor = leerNumeroEsCl(texto);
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
