#pragma once
// Devolución de los precios a la planilla del mandante: una copia del libro XLSX original en
// la que solo cambian las celdas de precio unitario (y de total sin fórmula) de las filas de
// donde salieron las líneas importadas. El resto del paquete se copia tal cual, byte a byte.

#include "core/budget/importacion/hojas.h"
#include "core/budget/presupuesto.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <expected>

namespace zarvo::budget {

struct FilaOmitida
{
    qint64 fila = 0; // número de fila en la planilla (desde 1)
    QString motivo;
};

struct PreciosDevueltos
{
    QByteArray libro; // la copia con los precios
    int escritas = 0;
    QList<FilaOmitida> omitidas; // en orden de fila

    QJsonObject aJson() const; // {"escritas", "omitidas": [{"fila", "motivo"}]}
};

// Escribe en una copia de `original` (los bytes del .xlsx del mandante, ya leído en `hojas`)
// el precio unitario de cada línea de `doc` que recuerda su origen, directo o integrado. El
// error explica por qué no se puede (no es XLSX, falta la hoja, el documento no se importó
// de una planilla…); las filas que no se escriben van a `omitidas` con su motivo.
std::expected<PreciosDevueltos, QString> devolverPrecios(const QByteArray &original,
                                                         const QList<Hoja> &hojas,
                                                         const Presupuesto &doc, bool integrado);

// Un .xls (formato binario anterior) no se puede escribir: el mensaje lo explica y ofrece el
// camino por .xlsx.
QString mensajeXlsNoSeEscribe();

} // namespace zarvo::budget
