#pragma once
// Piezas internas de la lectura de planillas, compartidas por los lectores XLSX y XLS.

#include "core/budget/importacion/hojas.h"

#include <QDateTime>

#include <map>
#include <optional>

namespace zarvo::budget::detalle {

std::expected<QList<Hoja>, QString> leerXlsx(const QByteArray &bytes);
std::expected<QList<Hoja>, QString> leerXls(const QByteArray &bytes);

// Dónde están, dentro del paquete XLSX, el libro y cada hoja (nombre → parte; parte vacía si
// la hoja no tiene relación).
struct PartesXlsx
{
    QString libro;
    QList<std::pair<QString, QString>> hojas;
};
std::expected<PartesXlsx, QString> partesXlsx(const QByteArray &bytes);

// Número de serie de una fecha (y hora) como lo guardan las planillas: días desde
// 1899-12-30, o desde 1904-01-01 en los libros con el sistema de fechas 1904.
double serialDeFecha(const QDateTime &momento, bool sistema1904);
// Lo mismo desde un texto ISO ("2024-03-15", "2024-03-15T10:30:00", "10:30:00");
// nada si el texto no es una fecha ni una hora.
std::optional<double> serialDeTextoIso(const QString &texto, bool sistema1904);

// Lo ya leído de todo el libro, contra sus topes.
struct CuentaLibro
{
    qsizetype celdas = 0;   // con contenido
    qsizetype casillas = 0; // ocupadas por las filas, vacías incluidas
};

// Junta las celdas de una hoja en filas que empiezan en la columna A, descarta las filas sin
// ningún valor y cuenta las celdas de todo el libro contra los topes.
class AcumuladorFilas
{
public:
    AcumuladorFilas(const QString &hoja, CuentaLibro *cuenta)
        : m_hoja(hoja)
        , m_cuenta(cuenta)
    {}

    // Falso cuando el libro pasó un tope; el motivo queda en error().
    bool poner(qint64 fila, qint64 columna, Celda valor);
    QString error() const { return m_error; }
    // Las filas en orden; `numeros` recibe el número de cada una en la planilla (desde 1).
    QList<Fila> filas(QList<qint64> *numeros = nullptr) &&;

private:
    std::map<qint64, Fila> m_filas;
    QString m_hoja;
    CuentaLibro *m_cuenta;
    QString m_error;
};

} // namespace zarvo::budget::detalle
