#pragma once
// Recursos usados en los análisis de un presupuesto: la lista con su rango de precios, la
// unificación de un precio en todos los análisis y los insumos consolidados de la obra.
//
// Las dos agrupaciones usan claves distintas a propósito: la lista de recursos pliega
// acentos y mayúsculas sin recortar espacios (claveRecurso), mientras que los insumos
// consolidados solo pasan a minúsculas y recortan la descripción, no la unidad.

#include "core/budget/presupuesto.h"

#include <QList>
#include <QString>

namespace zarvo::budget {

struct RecursoDelProyecto
{
    QString nombre; // tal como está escrito en la primera fila encontrada
    QString unidad;
    int usos = 0; // filas de análisis que lo usan
    int apus = 0; // partidas distintas cuyo análisis lo usa
    double min = 0;
    double max = 0;
    bool difiere = false;
};

// Recorre las partidas con análisis en el orden del documento; los que difieren van
// primero, luego los más usados y, a igualdad, en orden de aparición.
QList<RecursoDelProyecto> recursosDelProyecto(const budget::Presupuesto &doc);
// Cuántas entradas tienen precios distintos entre filas.
qsizetype contarConDiferencias(const QList<RecursoDelProyecto> &lista);

// Fija `precio` (sin redondear) en toda fila de análisis con ese nombre y unidad plegados y
// recalcula el precio de cada partida tocada. Devuelve cuántas filas cambió.
int unificarPrecio(budget::Presupuesto &doc, const QString &nombre, const QString &unidad,
                   double precio);

struct InsumoConsolidado
{
    QString descripcion;
    QString unidad;
    double cantidad = 0; // total de la obra
    double costo = 0;
};

struct ResumenInsumos
{
    QList<InsumoConsolidado> materiales;
    QList<InsumoConsolidado> equipos;
    QList<InsumoConsolidado> manoObra;
    QList<InsumoConsolidado> varios;
    double totMateriales = 0;
    double totEquipos = 0;
    double totMOBase = 0; // mano de obra sin leyes sociales
    double totLeyes = 0;
    double totVarios = 0;
    double leyesPct = 0; // promedio ponderado por la mano de obra de cada partida
    double total = 0;
};

// Insumos de toda la obra: cantidad de la partida × consumo de cada fila. Nada se redondea.
ResumenInsumos consolidarInsumos(const budget::Presupuesto &doc);

} // namespace zarvo::budget
