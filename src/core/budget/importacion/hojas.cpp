/*
 * Holds the common ground of the spreadsheet readers and the entry points for importing. A file is
 * read whole into memory, then leerHojas picks the XLSX or XLS reader from the first bytes. The
 * helpers in detalle turn dates into serial numbers and gather cells into rows, stopping when a
 * book grows past its limits. The last group converts between positions in the row list and row
 * numbers in the sheet, which differ because blank rows are left out.
 */
#include "core/budget/importacion/hojas.h"

#include "core/budget/importacion/lectores.h"
#include "core/comun/formato.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace zarvo::budget {

namespace detalle {

double serialDeFecha(const QDateTime &momento, bool sistema1904)
{
    // The base day has serial 0. 1 January 2024 at noon gives 45292.5, or 43830.5 in the 1904
    // system, which starts 1462 days later.
    const QDate base = sistema1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    const double dias = double(base.daysTo(momento.date()));
    const double segundos
        = momento.time().isValid() ? momento.time().msecsSinceStartOfDay() / 1000.0 : 0.0;
    return dias + segundos / 86400.0;
}

std::optional<double> serialDeTextoIso(const QString &texto, bool sistema1904)
{
    const QString t = texto.trimmed();
    // The first ten characters must be a date; otherwise the whole text is tried as a time alone,
    // so "18:00:00" gives 0.75. With a date, "2024-01-01T06:00:00Z" gives 45292.25.
    if (const QDate d = QDate::fromString(t.left(10), Qt::ISODate); d.isValid()) {
        QTime hora(0, 0);
        if (t.size() > 11) {
            // Se ignora la zona horaria: la planilla guarda la hora local tal cual.
            QString h = t.mid(11);
            for (qsizetype i = 0; i < h.size(); ++i)
                if (h.at(i) == u'Z' || h.at(i) == u'+' || h.at(i) == u'-') {
                    h.truncate(i);
                    break;
                }
            hora = QTime::fromString(h, Qt::ISODateWithMs);
            // A broken time rejects the whole value instead of passing it off as midnight.
            if (!hora.isValid())
                return std::nullopt;
        }
        return serialDeFecha(QDateTime(d, hora), sistema1904);
    }
    if (const QTime h = QTime::fromString(t, Qt::ISODateWithMs); h.isValid())
        return h.msecsSinceStartOfDay() / 86'400'000.0;
    return std::nullopt;
}

bool AcumuladorFilas::poner(qint64 fila, qint64 columna, Celda valor)
{
    // Null cells return before the row is looked up, so a row holding nothing but nulls is never
    // created.
    if (valor.isNull())
        return true;
    Fila &f = m_filas[fila];
    if (columna >= f.size()) {
        // Counts only the growth of the row, and before resizing, so the limit acts ahead of the
        // allocation. Putting column 4 in a row of size 2 adds 3.
        m_cuenta->casillas += columna + 1 - f.size();
        if (m_cuenta->casillas > kMaxCasillasLibro) {
            m_error = QStringLiteral("La hoja «%1» es demasiado grande para importarla: sus datos "
                                     "llegan a columnas muy lejanas en demasiadas filas.")
                          .arg(m_hoja);
            return false;
        }
        f.resize(columna + 1);
    }
    // A cell written twice counts once and keeps the last value.
    if (f.at(columna).isNull() && ++m_cuenta->celdas > kMaxCeldasLibro) {
        m_error
            = QStringLiteral("La hoja «%1» es demasiado grande para importarla (más de %2 celdas).")
                  .arg(m_hoja, comun::formatearNumero(double(kMaxCeldasLibro)));
        return false;
    }
    f[columna] = std::move(valor);
    return true;
}

// Callable only on an rvalue because it moves the rows out and leaves the accumulator empty.
// Stored indexes start at 0, hence the + 1.
QList<Fila> AcumuladorFilas::filas(QList<qint64> *numeros) &&
{
    QList<Fila> filas;
    filas.reserve(qsizetype(m_filas.size()));
    if (numeros)
        numeros->reserve(qsizetype(m_filas.size()));
    for (auto &[indice, fila] : m_filas) {
        filas.append(std::move(fila));
        if (numeros)
            numeros->append(indice + 1);
    }
    m_filas.clear();
    return filas;
}

} // namespace detalle

qint64 numeroDeFila(const Hoja &hoja, qsizetype indice)
{
    if (indice >= 0 && indice < hoja.numeros.size())
        return hoja.numeros.at(indice);
    // Sin números (o pasado el final): se cuenta desde el último conocido.
    const qsizetype conocidos = std::min(hoja.numeros.size(), std::max<qsizetype>(indice, 0));
    const qint64 base = conocidos > 0 ? hoja.numeros.at(conocidos - 1) : 0;
    // With numbers 2, 5, 6 and index 4, three are known and the last is 6, so the result is 6 + 4
    // - 3 + 1 = 8.
    return base + indice - conocidos + 1;
}

qsizetype indiceDeFila(const Hoja &hoja, qint64 numero)
{
    if (hoja.numeros.isEmpty())
        return std::clamp<qsizetype>(numero - 1, 0, hoja.filas.size());
    // The binary search needs the numbers in ascending order. With 2, 5, 6, asking for row 3 gives
    // index 1, and row 7 gives 3, past the end.
    const auto it = std::lower_bound(hoja.numeros.begin(), hoja.numeros.end(), numero);
    return std::min(qsizetype(it - hoja.numeros.begin()), hoja.filas.size());
}

std::expected<QByteArray, QString> leerArchivoPlanilla(const QString &ruta)
{
    QFile f(ruta);
    // Checked before reading so that an oversized file never reaches memory. A missing file
    // reports size 0 and is caught by open below.
    if (f.size() > kMaxBytesArchivo)
        return std::unexpected(
            QStringLiteral("«%1» pesa más de %2 MB; no parece una planilla de presupuesto.")
                .arg(QFileInfo(ruta).fileName())
                .arg(kMaxBytesArchivo >> 20));
    if (!f.open(QIODevice::ReadOnly))
        return std::unexpected(QStringLiteral("No se pudo abrir «%1»: %2 (%3)")
                                   .arg(QFileInfo(ruta).fileName(), f.errorString())
                                   .arg(int(f.error())));
    QByteArray bytes = f.readAll();
    // readAll has no error result of its own, so a read cut short shows only in the file's error
    // state.
    if (f.error() != QFileDevice::NoError)
        return std::unexpected(QStringLiteral("No se pudo leer «%1»: %2 (%3)")
                                   .arg(QFileInfo(ruta).fileName(), f.errorString())
                                   .arg(int(f.error())));
    return bytes;
}

QString mensajeArchivoIlegible()
{
    return QStringLiteral("No se pudo leer el archivo. ¿Es un Excel válido?");
}

std::expected<QList<Hoja>, QString> leerHojas(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return std::unexpected(QStringLiteral("El archivo está vacío."));
    // The content decides, not the file extension, so a renamed workbook still reaches the right
    // reader.
    if (bytes.startsWith("PK"))
        return detalle::leerXlsx(bytes);
    if (bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return detalle::leerXls(bytes);
    return std::unexpected(
        QStringLiteral("El archivo no es una planilla de Excel (se esperaba XLSX o XLS)."));
}

} // namespace zarvo::budget
