#pragma once
// Escritura de libros XLSX a partir de hojas armadas. Los textos se escriben siempre como
// texto: uno que empieza con "=" nunca se vuelve fórmula.

#include "documents/hoja_reporte.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <expected>

namespace zarvo::documents {

struct HojaLibro
{
    QString nombre;
    HojaArmada hoja;
};

std::expected<QByteArray, QString> escribirLibro(const QList<HojaLibro> &hojas);

// Un libro de una sola hoja, armada con el formato dado.
std::expected<QByteArray, QString> libroDeHoja(const HojaReporte &hoja, const FormatoHoja &formato,
                                               const QString &nombreHoja);

} // namespace zarvo::documents
