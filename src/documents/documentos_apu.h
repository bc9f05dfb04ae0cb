#pragma once
// Documentos de los análisis de precio unitario: el APU de cada partida (planilla y PDF), los
// insumos consolidados de la obra y la mano de obra con sus leyes sociales (PDF).

#include "core/budget/presupuesto.h"
#include "documents/archivo_generado.h"
#include "documents/hoja_reporte.h"
#include "documents/lienzo_pdf.h"

namespace zarvo::documents {

// Toda partida con análisis (también uno vacío), en el orden del documento.
HojaReporte hojaApu(const budget::Presupuesto &doc);
// PDF sin el pie (lo agrega el despachador).
LienzoPdf pdfApu(const budget::Presupuesto &doc, const QString &fecha);

// "Insumos - {nombre} - {fecha}.pdf" y "Mano de obra - {nombre} - {fecha}.pdf", con pie.
ArchivoGenerado pdfInsumos(const budget::Presupuesto &doc, const QString &fecha);
ArchivoGenerado pdfManoObra(const budget::Presupuesto &doc, const QString &fecha);

// "45.0%": el porcentaje de leyes sociales de los documentos, un decimal con punto.
QString textoPctLeyes(double pct);

} // namespace zarvo::documents
