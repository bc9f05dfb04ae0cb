#pragma once
// Los once tipos de documento estándar: clave, etiqueta (nombre de la hoja y parte del nombre
// del archivo), título del PDF, orientación y formato de la hoja de cálculo.

#include "documents/lienzo_pdf.h"

#include <QList>
#include <QString>

#include <optional>

namespace zarvo::documents {

enum class TipoReporte {
    Itemizado,
    Apt,
    Apu,
    Eett,
    Cubicacion,
    Control,
    Mensual,
    Ejecutivo,
    AvancePartida,
    Comparativo,
    Cierre,
};

inline constexpr TipoReporte kTiposReporte[] = {
    TipoReporte::Itemizado,   TipoReporte::Apt,        TipoReporte::Apu,
    TipoReporte::Eett,        TipoReporte::Cubicacion, TipoReporte::Control,
    TipoReporte::Mensual,     TipoReporte::Ejecutivo,  TipoReporte::AvancePartida,
    TipoReporte::Comparativo, TipoReporte::Cierre,
};

enum class FormatoReporte { Excel, Pdf };

QString claveReporte(TipoReporte tipo);
// Clave desconocida: nada (quien la reciba de afuera decide qué hacer).
std::optional<TipoReporte> tipoReporteDesde(const QString &clave);
// Clave desconocida: itemizado, como hacen los despachadores.
TipoReporte tipoReporteOItemizado(const QString &clave);
QString etiquetaReporte(TipoReporte tipo);
QString tituloReporte(TipoReporte tipo);
Orientacion orientacionReporte(TipoReporte tipo);

// "excel" da Excel; cualquier otro texto, PDF.
FormatoReporte formatoReporteDesde(const QString &texto);
QString extensionFormato(FormatoReporte formato);
QString mimeFormato(FormatoReporte formato);

// Anchos de columna (caracteres) y columnas cuyos números simples toman cada formato.
struct FormatoHoja
{
    QList<double> cols;
    QList<int> money;
    QList<int> pct;
    QList<int> num;
};

FormatoHoja formatosHoja(TipoReporte tipo);

} // namespace zarvo::documents
