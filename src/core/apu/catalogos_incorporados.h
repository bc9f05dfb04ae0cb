#pragma once
// Datos incorporados ya plegados para buscar: uso interno de los catálogos.

#include "apu/catalogos.h"

#include <QSet>

namespace zarvo::apu::detalle {

struct RecursosIncorporados
{
    QList<RecursoCatalogo> filas;   // orden del catálogo: materiales y luego mano de obra
    QList<QString> nombresPlegados; // normalizarTexto(nombre) de cada fila
    QList<QString> claves;          // claveRecurso de cada fila
    QList<qsizetype> familia;       // índice de la familia de cada fila en `familias`
    QStringList familias;           // familias distintas, en orden de aparición
    qsizetype inicioManoObra = 0;   // primera fila de mano de obra y subcontratos
};

struct PartidasIncorporadas
{
    QList<PartidaModelo> filas;
    QList<QString> nombresPlegados;
    QList<QString> codigos; // código en texto decimal
    QSet<QString> claves;   // claveModelo de nombre y unidad incorporados
};

const RecursosIncorporados &recursosIncorporados();
const PartidasIncorporadas &partidasIncorporadas();

// normalizarTexto(nombre) + "|" + normalizarTexto(unidad) de una partida modelo.
QString claveModelo(QStringView nombre, QStringView unidad);
// Precio en pesos enteros; lo que no es un número finito vale 0.
double pesosEnteros(double x);

} // namespace zarvo::apu::detalle
