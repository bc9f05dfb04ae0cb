#pragma once
// Documentos del presupuesto: el itemizado y el análisis de precios totales (APT), en
// planilla y en PDF.

#include "core/budget/presupuesto.h"
#include "documents/hoja_reporte.h"
#include "documents/lienzo_pdf.h"

namespace zarvo::documents {

// Desglose por unidad de una partida: del análisis cuando lo tiene (aunque esté vacío); si no,
// categorías en 0 y el precio de la línea.
struct DesglosePartida
{
    double materiales = 0;
    double equipos = 0;
    double manoObra = 0;
    double varios = 0;
    double precioUnitario = 0;
};
DesglosePartida desglosePartida(const budget::LineaPresupuesto &linea);

HojaReporte hojaItemizado(const budget::Presupuesto &doc);
// PDF sin el pie (lo agrega el despachador).
LienzoPdf pdfItemizado(const budget::Presupuesto &doc, const QString &fecha);

HojaReporte hojaApt(const budget::Presupuesto &doc);
LienzoPdf pdfApt(const budget::Presupuesto &doc, const QString &fecha);

} // namespace zarvo::documents
