#pragma once
// Códigos de las líneas (numeración jerárquica automática en tres estilos, con códigos
// manuales) y subtotales de capítulos y subcapítulos.

#include "budget/presupuesto.h"

#include <QHash>

namespace zarvo::budget {

// Resultado alineado con las líneas: `codigos[i]` y `subtotales[i]` son los de lineas[i].
// El subtotal de una partida es 0; el de un encabezado es su costo directo sin redondear.
struct ResultadoNumeracion
{
    QList<QString> codigos;
    QList<double> subtotales;

    // Mapas por id de línea (código de cada línea, subtotal de cada encabezado).
    QHash<QString, QString> codigosPorId(const QList<LineaPresupuesto> &lineas) const;
    QHash<QString, double> subtotalesPorId(const QList<LineaPresupuesto> &lineas) const;
};

ResultadoNumeracion numerarLineas(const QList<LineaPresupuesto> &lineas,
                                  EstiloNumeracion numeracion = EstiloNumeracion::Arabico,
                                  int numInicial = 1, bool numCeros = false);
// Atajo con el estilo, inicio y ceros del documento.
ResultadoNumeracion numerarLineas(const Presupuesto &doc);

QString numeroEnEstilo(int n, EstiloNumeracion estilo, bool ceros);
QString aRomano(int n);
QString aLetras(int n);
QString rellenarCero(int n, bool ceros);

} // namespace zarvo::budget
