/*
 * Turns spreadsheet sheets into items for the library. Each sheet is scanned for a header row,
 * whose column mapping then drives the reading of the rows below it. The sheet yielding the most
 * items wins and the others are discarded, so items from different sheets are never mixed. Only a
 * failure to read the file is an error; a workbook without usable items gives an empty result.
 */
#include "core/budget/importacion/libro_partidas.h"

#include "core/budget/importacion/importacion.h"
#include "core/comun/formato.h"

#include <cmath>

namespace zarvo::budget {

namespace {

// Covers both an unmapped column (negative index) and a row shorter than the header; either reads
// as an empty cell.
Celda celdaEn(const Fila &fila, int columna)
{
    return columna >= 0 && columna < fila.size() ? fila.at(columna) : Celda();
}

std::optional<qint64> codigoNumerico(const QString &texto)
{
    if (texto.isEmpty())
        return std::nullopt;
    for (const QChar c : texto)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    // Digits alone do not guarantee a fit: a 20-digit code overflows qint64 and gives no code.
    // Leading zeros are lost, so "007" becomes 7.
    bool ok = false;
    const qint64 n = texto.toLongLong(&ok);
    return ok ? std::optional(n) : std::nullopt;
}

QList<PartidaEntrante> partidasDeHoja(const Hoja &hoja)
{
    QList<PartidaEntrante> partidas;
    const DeteccionEncabezado d = detectarEncabezado(hoja.filas);
    if (d.fila < 0 || d.mapeo.descripcion < 0)
        return partidas;
    for (qsizetype i = d.fila + 1; i < hoja.filas.size(); ++i) {
        const Fila &fila = hoja.filas.at(i);
        const QString nombre = textoCelda(celdaEn(fila, d.mapeo.descripcion)).trimmed();
        if (nombre.isEmpty())
            continue;
        const QString unidad = textoCelda(celdaEn(fila, d.mapeo.unidad)).trimmed();
        double precio = leerNumeroCelda(celdaEn(fila, d.mapeo.precio));
        const double cantidad = leerNumeroCelda(celdaEn(fila, d.mapeo.cantidad));
        const double total = leerNumeroCelda(celdaEn(fila, d.mapeo.total));
        // A missing price is derived from the other two columns: quantity 4 and total 1000 give
        // 250. The test on cantidad avoids dividing by zero.
        if (precio == 0 && cantidad != 0 && total != 0)
            precio = total / cantidad;
        if (!std::isfinite(precio))
            precio = 0;
        if (unidad.isEmpty() && precio == 0)
            continue; // los títulos no traen ni unidad ni precio
        partidas.append({codigoNumerico(textoCelda(celdaEn(fila, d.mapeo.codigo)).trimmed()),
                         nombre, unidad, comun::redondearPeso(precio)});
    }
    return partidas;
}

} // namespace

LibroPartidas partidasDeHojas(const QList<Hoja> &hojas)
{
    LibroPartidas mejor;
    for (const Hoja &h : hojas) {
        QList<PartidaEntrante> partidas = partidasDeHoja(h);
        if (partidas.size() > mejor.partidas.size())
            mejor = {h.nombre, std::move(partidas)};
    }
    return mejor;
}

std::expected<LibroPartidas, QString> leerLibroPartidas(const QByteArray &bytes)
{
    auto hojas = leerHojas(bytes);
    if (!hojas)
        return std::unexpected(hojas.error());
    return partidasDeHojas(*hojas);
}

} // namespace zarvo::budget
