#pragma once
// Partidas para la biblioteca de partidas modelo leídas desde una planilla.

#include "core/budget/importacion/hojas.h"

#include <optional>

namespace zarvo::budget {

// Partida entrante, lista para sumarse a la biblioteca.
struct PartidaEntrante
{
    std::optional<qint64> codigo; // solo cuando la celda trae puros dígitos
    QString nombre;
    QString unidad;
    double precio = 0; // al peso
};

struct LibroPartidas
{
    QString hoja; // hoja de donde salieron; vacío si ninguna trajo partidas
    QList<PartidaEntrante> partidas;
};

// Partidas de la hoja que más aporta (la primera en caso de empate).
LibroPartidas partidasDeHojas(const QList<Hoja> &hojas);
// Lee el archivo y toma sus partidas; el error es el de la lectura de la planilla.
std::expected<LibroPartidas, QString> leerLibroPartidas(const QByteArray &bytes);

} // namespace zarvo::budget
