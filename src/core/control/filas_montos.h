#pragma once
// Filas de los cuadros de montos del certificado de pago y de la liquidación final: la
// etiqueta, el monto sin signo y el signo con que se muestra. Los documentos y las vistas solo
// les dan formato.

#include <QString>

namespace zarvo::control {

enum class Signo { Ninguno, Suma, Resta };

struct FilaMonto
{
    QString etiqueta;
    double monto = 0; // sin signo
    Signo signo = Signo::Ninguno;

    // El monto con su signo, para una celda numérica.
    double conSigno() const { return signo == Signo::Resta ? -monto : monto; }
};

// Porcentaje tal como se guardó (5, 12.5), sin ceros de relleno: "Retención (5%)".
QString pctEtiqueta(double pct);

} // namespace zarvo::control
