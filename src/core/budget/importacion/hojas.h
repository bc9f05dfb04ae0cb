#pragma once
// Lectura de planillas (XLSX y XLS): los nombres de las hojas en orden y, de cada hoja, sus
// filas como listas de valores crudos. Los números siguen siendo números (las fechas, su
// número de serie), las celdas vacías son nulas y las filas en blanco se omiten. Cada fila
// empieza en la columna A, así el índice de una celda es su columna real.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <expected>

namespace zarvo::budget {

// Valor crudo de una celda: QVariant nulo, double, QString o bool.
using Celda = QVariant;
using Fila = QList<Celda>;

struct Hoja
{
    QString nombre;
    QList<Fila> filas;
    // Número de cada fila en la planilla (desde 1): las filas en blanco no están en `filas`.
    // Vacío si no se conoce; entonces la fila i es la i + 1.
    QList<qint64> numeros = {};

    qint64 numeroFila(qsizetype i) const { return i < numeros.size() ? numeros.at(i) : i + 1; }
};

// Número de fila de la planilla de la fila `indice` de la hoja.
qint64 numeroDeFila(const Hoja &hoja, qsizetype indice);
// Índice de la fila con ese número de la planilla o, si esa fila está en blanco, de la
// siguiente con datos (filas.size() si no hay ninguna).
qsizetype indiceDeFila(const Hoja &hoja, qint64 numero);

// Tope de celdas con contenido que se aceptan en un libro: una planilla de presupuesto real
// queda muy por debajo y así un archivo desmesurado no agota la memoria.
inline constexpr qsizetype kMaxCeldasLibro = 1'000'000;
// Tope de casillas que ocupan las filas, contando las vacías a la izquierda de cada dato (las
// filas empiezan en la columna A): acota la memoria de datos dispersos en columnas lejanas.
inline constexpr qsizetype kMaxCasillasLibro = 4'000'000;
// Tope de todo el XML descomprimido de un archivo XLSX (defensa ante bombas zip). Un millón de
// celdas con estilos y referencias ocupa bastante menos.
inline constexpr qint64 kMaxBytesXml = 128LL * 1024 * 1024;
// Tope del archivo mismo: se lee entero a memoria.
inline constexpr qint64 kMaxBytesArchivo = 100LL * 1024 * 1024;

// Las hojas del libro. El error es un mensaje en español que explica qué falla.
std::expected<QList<Hoja>, QString> leerHojas(const QByteArray &bytes);
// Los bytes de un archivo elegido por el usuario, leídos de una vez: si el archivo cambia o
// desaparece después, la lectura sigue sobre la copia en memoria.
std::expected<QByteArray, QString> leerArchivoPlanilla(const QString &ruta);

// Mensaje con que la importación informa un archivo que no se pudo leer.
QString mensajeArchivoIlegible();

} // namespace zarvo::budget
