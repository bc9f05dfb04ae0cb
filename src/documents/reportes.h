#pragma once
// Despachadores de los documentos estándar: (presupuesto, tipo) → bytes de la planilla o del
// PDF, y el archivo generado con su nombre. Cada tipo llama al constructor de su módulo; un
// tipo cuyo módulo aún no está en el programa da un error que lo dice.

#include "core/budget/presupuesto.h"
#include "documents/archivo_generado.h"
#include "documents/tipo_reporte.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <expected>

namespace zarvo::documents {

template<typename T>
using ResultadoDoc = std::expected<T, QString>;

bool reporteDisponible(TipoReporte tipo);

// Libro de una hoja, con el formato del tipo, nombrada con su etiqueta. Cuántos textos se
// cortaron al límite de una celda queda en `textosCortados`. `ahora` fija el corte de los
// informes de control cuando el proyecto no guarda uno (los demás tipos no lo usan).
ResultadoDoc<QByteArray> generarExcel(const budget::Presupuesto &doc, TipoReporte tipo,
                                      int *textosCortados = nullptr,
                                      const QDateTime &ahora = QDateTime::currentDateTime());
// PDF del tipo con el pie en todas las páginas.
ResultadoDoc<QByteArray> generarPdf(const budget::Presupuesto &doc, TipoReporte tipo,
                                    const QString &fecha,
                                    const QDateTime &ahora = QDateTime::currentDateTime());
// "<nombre> - <etiqueta> - <fecha>.<ext>", con "Presupuesto" si el nombre está vacío.
QString nombreReporte(const budget::Presupuesto &doc, TipoReporte tipo, FormatoReporte formato,
                      const QString &fecha);
ResultadoDoc<ArchivoGenerado>
construirReporte(const budget::Presupuesto &doc, TipoReporte tipo, FormatoReporte formato,
                 const QString &fecha, const QDateTime &ahora = QDateTime::currentDateTime());

} // namespace zarvo::documents
