#pragma once
// Presupuesto como el de un presupuestista real, armado desde los catálogos incorporados:
// 40 capítulos con 4 subcapítulos de 30 partidas (5.000 líneas) y un análisis de precio
// unitario en cada partida (entre 5 y 10 filas). Siempre sale igual: ids, precios y filas
// vienen de un generador con semilla fija, así las cifras se comparan entre corridas.

#include "core/budget/presupuesto.h"

namespace zarvo::bench {

struct FormaPresupuesto
{
    int capitulos = 40;
    int subcapitulos = 4; // por capítulo
    int partidas = 30;    // por subcapítulo
};

budget::Presupuesto presupuestoRealista(FormaPresupuesto forma = {});

// 16 × (1 + 4 × 31) = 2.000 líneas: el tamaño de cada obra de la cartera de 100 proyectos.
inline constexpr FormaPresupuesto k2000Lineas{16, 4, 30};

// El presupuesto realista con su programa repartido en un año de obra, parte de cada
// partida ejecutada y `estadosPago` estados que certifican hasta el avance.
budget::Presupuesto obraConControl(FormaPresupuesto forma, int estadosPago);

// Filas de análisis del documento (para informar el tamaño junto a las cifras).
qsizetype contarFilasAnalisis(const budget::Presupuesto &p);

// Memoria residente actual y máxima del proceso, en MB (Linux).
double memoriaResidenteMb();
double memoriaPicoMb();

} // namespace zarvo::bench
