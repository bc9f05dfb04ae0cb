#pragma once
// Documentos de control de obra: los cinco informes de avance (planilla y PDF), el
// certificado de un estado de pago y el acta de recepción y liquidación final. Las cifras son
// las de core/control; cada documento analiza el avance una sola vez, a un único corte.
// `ahora` da el corte cuando el control no guarda uno, y la fecha del texto del corte.

#include "core/budget/presupuesto.h"
#include "documents/archivo_generado.h"
#include "documents/hoja_reporte.h"
#include "documents/lienzo_pdf.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace zarvo::documents {

// Los PDF salen sin el pie (lo agrega el despachador).
HojaReporte hojaInformeAvance(const budget::Presupuesto &doc, const QDateTime &ahora);
LienzoPdf pdfInformeAvance(const budget::Presupuesto &doc, const QString &fecha,
                           const QDateTime &ahora);
HojaReporte hojaInformeMensual(const budget::Presupuesto &doc, const QDateTime &ahora);
LienzoPdf pdfInformeMensual(const budget::Presupuesto &doc, const QString &fecha,
                            const QDateTime &ahora);
HojaReporte hojaDashboardEjecutivo(const budget::Presupuesto &doc, const QDateTime &ahora);
LienzoPdf pdfDashboardEjecutivo(const budget::Presupuesto &doc, const QString &fecha,
                                const QDateTime &ahora);
HojaReporte hojaAvancePorPartida(const budget::Presupuesto &doc, const QDateTime &ahora);
LienzoPdf pdfAvancePorPartida(const budget::Presupuesto &doc, const QString &fecha,
                              const QDateTime &ahora);
HojaReporte hojaComparativo(const budget::Presupuesto &doc, const QDateTime &ahora);
LienzoPdf pdfComparativo(const budget::Presupuesto &doc, const QString &fecha,
                         const QDateTime &ahora);

// Acta de recepción y liquidación final (no depende del corte).
HojaReporte hojaActaCierre(const budget::Presupuesto &doc);
LienzoPdf pdfActaCierre(const budget::Presupuesto &doc, const QString &fecha);

// Certificado del estado de pago `idEstadoPago`, con el pie y su nombre de archivo
// "<proyecto> - EP N <número> - <fecha>.pdf"; nada si el documento no tiene ese estado.
std::optional<ArchivoGenerado> certificadoEstadoPago(const budget::Presupuesto &doc,
                                                     const QString &idEstadoPago,
                                                     const QString &fecha);

} // namespace zarvo::documents
