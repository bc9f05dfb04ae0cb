#pragma once
// Cálculos de la vista del itemizado que no son dinero: líneas visibles con capítulos
// contraídos, búsqueda, vista previa de la numeración y el ajuste porcentual de valores.

#include "core/budget/numeracion.h"
#include "core/budget/presupuesto.h"

#include <QSet>

namespace zarvo::budget {

// Índices de las líneas visibles, en orden. Contraer es solo de la vista: códigos,
// subtotales y totales siguen cubriendo todas las líneas.
QList<qsizetype> lineasVisibles(const QList<LineaPresupuesto> &lineas,
                                const QSet<QString> &contraidos);

// Texto de búsqueda normalizado: sin espacios en los bordes, en minúsculas y sin tildes.
QString normalizarBusqueda(const QString &texto);
// Una línea coincide si su descripción o su código, plegados igual, contienen el texto.
// `busqueda` ya normalizada; vacía no coincide con nada.
bool coincideBusqueda(const LineaPresupuesto &l, QStringView codigo, const QString &busqueda);

// "Ejemplo: …" del diálogo de numeración (sin el prefijo).
QString vistaPreviaNumeracion(EstiloNumeracion estilo, int inicio, bool ceros);

enum class DatoAjuste { Precios, Cantidades };
// Multiplica el precio (o la cantidad) de cada partida por 1 ± pct/100; con `redondear`,
// al entero más cercano con las mitades hacia arriba. Los análisis no se tocan.
void ajustarValores(Presupuesto &doc, bool aumentar, double pct, DatoAjuste dato, bool redondear);

} // namespace zarvo::budget
