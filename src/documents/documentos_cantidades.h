#pragma once
// Documentos de cantidades y especificaciones: la memoria de cubicación (planilla y PDF) y
// las especificaciones técnicas de las partidas (planilla y PDF).

#include "core/budget/presupuesto.h"
#include "documents/hoja_reporte.h"
#include "documents/lienzo_pdf.h"

namespace zarvo::documents {

// Cada cubicación con sus elementos, su total y sus materiales derivados.
HojaReporte hojaCubicacion(const budget::Presupuesto &doc);
// PDF sin el pie (lo agrega el despachador).
LienzoPdf pdfCubicacion(const budget::Presupuesto &doc, const QString &fecha);

// Las partidas con EETT, con sus cuatro textos.
HojaReporte hojaEett(const budget::Presupuesto &doc);
LienzoPdf pdfEett(const budget::Presupuesto &doc, const QString &fecha);

} // namespace zarvo::documents
