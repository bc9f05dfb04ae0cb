#pragma once
// Libros de prueba escritos con libxlsxwriter, para leerlos como los escribe ese programa.

#include "core/budget/importacion/hojas.h"

#include <QDate>

namespace zarvo::pruebas {

struct HojaPrueba
{
    QString nombre;
    // Celdas nulas, QString, double, bool o QDate (fecha con formato de fecha).
    QList<QList<QVariant>> filas;
    QList<QList<int>> combinadas; // {fila1, col1, fila2, col2} desde 0
};

// Escribe el libro; falso si libxlsxwriter falló.
bool escribirXlsx(const QString &ruta, const QList<HojaPrueba> &hojas);

// El presupuesto de tests/fixtures/hojas/generar.py, celda por celda.
QList<HojaPrueba> libroPresupuesto();

} // namespace zarvo::pruebas
