/*
 * Describes the document types: their key, label, title and orientation come from one table, and
 * their sheet format from a switch. Text from outside is converted to a type or a format here,
 * with a default where the caller needs an answer in any case. The functions keep no state and
 * only read constant data.
 */
#include "documents/tipo_reporte.h"

using namespace Qt::Literals::StringLiterals;

namespace zarvo::documents {

namespace {

// `clave` is what incoming text is compared with, while `etiqueta` is the short name that also
// ends up in file names and error messages.
struct DatosTipo
{
    TipoReporte tipo;
    QLatin1StringView clave;
    const char16_t *etiqueta;
    const char16_t *titulo;
    Orientacion orientacion;
};

// Rows are found by their `tipo` field and not by position, so they can be reordered, except that
// the first one also serves as the fallback in datos().
const DatosTipo kDatos[] = {
    {TipoReporte::Itemizado, "itemizado"_L1, u"Itemizado", u"Itemizado", Orientacion::Vertical},
    {TipoReporte::Apt, "apt"_L1, u"APT", u"Análisis de Precios Totales (APT)",
     Orientacion::Horizontal},
    {TipoReporte::Apu, "apu"_L1, u"APU", u"Análisis de Precios Unitarios (APU)",
     Orientacion::Vertical},
    {TipoReporte::Eett, "eett"_L1, u"EETT", u"Especificaciones Técnicas (EETT)",
     Orientacion::Vertical},
    {TipoReporte::Cubicacion, "cubicacion"_L1, u"Cubicación", u"Memoria de Cubicación",
     Orientacion::Vertical},
    {TipoReporte::Control, "control"_L1, u"Informe de avance", u"Informe de avance de obra",
     Orientacion::Vertical},
    {TipoReporte::Mensual, "mensual"_L1, u"Informe mensual", u"Informe mensual de obra",
     Orientacion::Vertical},
    {TipoReporte::Ejecutivo, "ejecutivo"_L1, u"Dashboard ejecutivo", u"Dashboard ejecutivo",
     Orientacion::Vertical},
    {TipoReporte::AvancePartida, "avancepartida"_L1, u"Avance por partida", u"Avance por partida",
     Orientacion::Vertical},
    {TipoReporte::Comparativo, "comparativo"_L1, u"Físico vs financiero",
     u"Comparativo físico vs financiero", Orientacion::Vertical},
    {TipoReporte::Cierre, "cierre"_L1, u"Acta de cierre", u"Acta de recepción y liquidación final",
     Orientacion::Vertical},
};

const DatosTipo &datos(TipoReporte tipo)
{
    for (const DatosTipo &d : kDatos)
        if (d.tipo == tipo)
            return d;
    // A type without a row gets the data of Itemizado, so the reference returned is valid in any
    // case.
    return kDatos[0];
}

} // namespace

QString claveReporte(TipoReporte tipo)
{
    return datos(tipo).clave;
}

// The comparison is exact and case-sensitive: "apt" gives Apt, while "APT" or an empty text gives
// no value.
std::optional<TipoReporte> tipoReporteDesde(const QString &clave)
{
    for (const DatosTipo &d : kDatos)
        if (clave == d.clave)
            return d.tipo;
    return std::nullopt;
}

// For callers that need a type whatever the text says: an unknown key silently becomes Itemizado.
TipoReporte tipoReporteOItemizado(const QString &clave)
{
    return tipoReporteDesde(clave).value_or(TipoReporte::Itemizado);
}

QString etiquetaReporte(TipoReporte tipo)
{
    return QString::fromUtf16(datos(tipo).etiqueta);
}
QString tituloReporte(TipoReporte tipo)
{
    return QString::fromUtf16(datos(tipo).titulo);
}
Orientacion orientacionReporte(TipoReporte tipo)
{
    return datos(tipo).orientacion;
}

// Only the exact text "excel" selects the spreadsheet. Anything else, including "Excel" or "xlsx",
// gives PDF.
FormatoReporte formatoReporteDesde(const QString &texto)
{
    return texto == "excel"_L1 ? FormatoReporte::Excel : FormatoReporte::Pdf;
}

QString extensionFormato(FormatoReporte formato)
{
    return formato == FormatoReporte::Excel ? u"xlsx"_s : u"pdf"_s;
}

// Must keep the same split as extensionFormato, with Excel on one side and the rest as PDF, so
// that the extension and the declared type of a file agree.
QString mimeFormato(FormatoReporte formato)
{
    return formato == FormatoReporte::Excel
               ? u"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"_s
               : u"application/pdf"_s;
}

// The four lists fill FormatoHoja by position, so an empty one has to stay in its place to keep
// the next from shifting. Values belong to the column layout of each sheet and must be revised
// when its builder adds or moves columns.
FormatoHoja formatosHoja(TipoReporte tipo)
{
    switch (tipo) {
    case TipoReporte::Itemizado:
        return {{10, 44, 9, 12, 16, 16}, {4, 5}, {}, {3}};
    case TipoReporte::Apt:
        return {{12, 40, 9, 11, 14, 14, 14, 12, 15}, {4, 5, 6, 7, 8}, {}, {3}};
    case TipoReporte::Apu:
        return {{18, 40, 12, 12, 14, 15}, {4, 5}, {}, {3}};
    case TipoReporte::Eett:
        return {{26, 92}, {}, {}, {}};
    case TipoReporte::Cubicacion:
        return {{30, 14, 14, 14, 14, 16}, {}, {}, {}};
    case TipoReporte::Control:
    case TipoReporte::Mensual:
        return {{16, 34, 16, 14, 12, 12, 13, 13, 10, 16}, {}, {}, {}};
    case TipoReporte::Ejecutivo:
    case TipoReporte::Cierre:
        return {{30, 22}, {}, {}, {}};
    case TipoReporte::AvancePartida:
        return {{14, 42, 10, 15, 12, 16, 16, 16, 15}, {}, {}, {}};
    case TipoReporte::Comparativo:
        return {{12, 38, 16, 12, 16, 12, 16, 15}, {}, {}, {}};
    }
    // Reached only by a value with no case above, which gets an empty format. As the switch has no
    // default, compilers that check enums can warn when a new type is left out.
    return {};
}

} // namespace zarvo::documents
