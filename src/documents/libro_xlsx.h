#pragma once
// Escritura de libros XLSX a partir de hojas armadas. Los textos se escriben siempre como
// texto: uno que empieza con "=" nunca se vuelve fórmula. Pierden los caracteres de control y
// los que pasan de 32.767 caracteres (el límite de una celda) se cortan con "…"; cuántos se
// cortaron queda en `textosCortados` para decírselo al usuario. Cualquier error de
// libxlsxwriter es un error del libro entero.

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

std::expected<QByteArray, QString> escribirLibro(const QList<HojaLibro> &hojas,
                                                 int *textosCortados = nullptr);

// Un libro de una sola hoja, armada con el formato dado.
std::expected<QByteArray, QString> libroDeHoja(const HojaReporte &hoja, const FormatoHoja &formato,
                                               const QString &nombreHoja,
                                               int *textosCortados = nullptr);

// El aviso para el usuario cuando se cortaron textos; vacío si no se cortó ninguno.
QString avisoTextosCortados(int cortados);

} // namespace zarvo::documents
