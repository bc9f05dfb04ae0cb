// Lector XLS (formato binario anterior) sobre FreeXL. FreeXL solo abre rutas, así que los
// bytes pasan por un archivo temporal propio que se borra al terminar.

#include "core/budget/importacion/lectores.h"

#include <QTemporaryFile>

#include <cmath>
#include <freexl.h>

namespace zarvo::budget::detalle {

namespace {

// Cierra el libro de FreeXL en cualquier salida (también tras un fallo al abrir).
struct ManijaXls
{
    // Stays null until freexl_open fills it, so the destructor has nothing to close if no handle
    // was ever delivered.
    const void *h = nullptr;
    ~ManijaXls()
    {
        if (h)
            freexl_close(h);
    }
};

QString mensajeFreexl(int codigo)
{
    switch (codigo) {
    case FREEXL_INSUFFICIENT_MEMORY:
        return QStringLiteral("No hay memoria suficiente para leer el archivo XLS.");
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return QStringLiteral("El archivo no contiene un libro de Excel legible (¿está protegido "
                              "con contraseña o es otro tipo de documento?).");
    case FREEXL_CRAFTED_FILE:
        return QStringLiteral("El archivo XLS está dañado o fue alterado; no se leerá.");
    default:
        return QStringLiteral("El archivo XLS está dañado o incompleto (código %1).").arg(codigo);
    }
}

// Maps each FreeXL cell type to a Celda: integers widen to double, and null or unknown types
// become an empty cell, as do empty texts and dates that cannot be parsed.
Celda valorCelda(const FreeXL_CellValue &v, bool sistema1904)
{
    switch (v.type) {
    case FREEXL_CELL_INT:
        return Celda(double(v.value.int_value));
    case FREEXL_CELL_DOUBLE:
        // Infinities and NaN become an empty cell, so later arithmetic on the sheet never meets
        // them.
        return std::isfinite(v.value.double_value) ? Celda(v.value.double_value) : Celda();
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT: {
        const QString t = QString::fromUtf8(v.value.text_value);
        return t.isEmpty() ? Celda() : Celda(t);
    }
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME: {
        // FreeXL entrega las fechas como texto; se devuelven a su número de serie como en XLSX.
        QString t = QString::fromUtf8(v.value.text_value);
        // A date with time arrives as "2024-03-15 10:30:00"; index 10 is the space, and putting T
        // there gives the ISO form serialDeTextoIso expects. The size check keeps the write inside
        // the string.
        if (v.type == FREEXL_CELL_DATETIME && t.size() > 10)
            t[10] = u'T';
        const auto serial = serialDeTextoIso(t, sistema1904);
        return serial ? Celda(*serial) : Celda();
    }
    default:
        return Celda();
    }
}

} // namespace

std::expected<QList<Hoja>, QString> leerXls(const QByteArray &bytes)
{
    QTemporaryFile temporal;
    // The flush matters because FreeXL opens the path through its own handle and would miss bytes
    // still held in Qt's write buffer. A short write also counts as failure.
    if (!temporal.open() || temporal.write(bytes) != bytes.size() || !temporal.flush())
        return std::unexpected(
            QStringLiteral("No se pudo preparar la lectura del archivo XLS: %1 (%2)")
                .arg(temporal.errorString())
                .arg(int(temporal.error())));

    // Declared after the temporary file on purpose: destruction runs in reverse, so the workbook
    // is closed before its file is deleted.
    ManijaXls libro;
    if (const int r = freexl_open(QFile::encodeName(temporal.fileName()).constData(), &libro.h);
        r != FREEXL_OK)
        return std::unexpected(mensajeFreexl(r));

    unsigned int info = 0;
    if (freexl_get_info(libro.h, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK
        && info == FREEXL_BIFF_OBFUSCATED)
        return std::unexpected(QStringLiteral("El libro está protegido con contraseña."));
    // The 1900 date system is assumed when FreeXL cannot report the mode; the flag decides which
    // epoch the serial numbers count from.
    bool sistema1904 = false;
    if (freexl_get_info(libro.h, FREEXL_BIFF_DATEMODE, &info) == FREEXL_OK)
        sistema1904 = info == FREEXL_BIFF_DATEMODE_1904;
    unsigned int cantidad = 0;
    if (const int r = freexl_get_info(libro.h, FREEXL_BIFF_SHEET_COUNT, &cantidad); r != FREEXL_OK)
        return std::unexpected(mensajeFreexl(r));
    if (cantidad == 0)
        return std::unexpected(QStringLiteral("El libro no tiene hojas."));

    QList<Hoja> hojas;
    // One count shared by every sheet, so the limits apply to the whole workbook and not to each
    // sheet separately.
    CuentaLibro cuenta;
    // The counter is 16 bits wide while the sheet count is 32. Without the second bound, a count
    // of 70000 would let it wrap from 65535 to 0 and loop forever.
    for (unsigned short i = 0; i < cantidad && i < 0xFFFF; ++i) {
        const char *nombre = nullptr;
        if (const int r = freexl_get_worksheet_name(libro.h, i, &nombre); r != FREEXL_OK)
            return std::unexpected(mensajeFreexl(r));
        Hoja hoja{nombre ? QString::fromUtf8(nombre) : QString(), {}, {}};
        unsigned int filas = 0;
        unsigned short columnas = 0;
        // Dimensions and cell values are read from the active sheet, so this selection has to come
        // before both calls.
        if (const int r = freexl_select_active_worksheet(libro.h, i); r != FREEXL_OK)
            return std::unexpected(mensajeFreexl(r));
        if (const int r = freexl_worksheet_dimensions(libro.h, &filas, &columnas); r != FREEXL_OK)
            return std::unexpected(mensajeFreexl(r));
        AcumuladorFilas acumulador(hoja.nombre, &cuenta);
        for (unsigned int f = 0; f < filas; ++f)
            for (unsigned short c = 0; c < columnas; ++c) {
                FreeXL_CellValue v{};
                // A cell that cannot be read is skipped and the rest of the sheet goes on, unlike
                // the sheet-level failures above, which abandon the whole import.
                if (freexl_get_cell_value(libro.h, f, c, &v) != FREEXL_OK)
                    continue;
                if (!acumulador.poner(f, c, valorCelda(v, sistema1904)))
                    return std::unexpected(acumulador.error());
            }
        // This call consumes the accumulator, hence the move; it also fills hoja.numeros with the
        // spreadsheet row number of each row kept.
        hoja.filas = std::move(acumulador).filas(&hoja.numeros);
        hojas.append(std::move(hoja));
    }
    return hojas;
}

} // namespace zarvo::budget::detalle
