/*
 * Turns a budget and a document type into spreadsheet bytes, PDF bytes or a named file ready to
 * deliver. A lookup by type yields function pointers to the module builders, and the generators
 * call whichever variant is filled in. construirReporte picks the generator by format, then adds
 * the file name, the MIME type and a notice if cell texts were cut. Failures travel back as the
 * error string of std::expected, and no state is kept between calls.
 */
#include "documents/reportes.h"

#include "documents/documentos_apu.h"
#include "documents/documentos_cantidades.h"
#include "documents/documentos_control.h"
#include "documents/documentos_presupuesto.h"
#include "documents/libro_xlsx.h"
#include "documents/membrete_pdf.h"

using namespace Qt::Literals::StringLiterals;

namespace zarvo::documents {

namespace {

using ConstructorHoja = HojaReporte (*)(const budget::Presupuesto &);
using ConstructorPdf = LienzoPdf (*)(const budget::Presupuesto &, const QString &);
// Los documentos que dependen del corte reciben además el instante actual.
using ConstructorHojaCorte = HojaReporte (*)(const budget::Presupuesto &, const QDateTime &);
using ConstructorPdfCorte
    = LienzoPdf (*)(const budget::Presupuesto &, const QString &, const QDateTime &);

// A type fills one pair of pointers: the plain one, or the one that also takes the current
// instant. The has-functions accept either, so callers must test them first and then call the
// pointer that is not null.
struct Constructores
{
    ConstructorHoja hoja = nullptr;
    ConstructorPdf pdf = nullptr;
    ConstructorHojaCorte hojaCorte = nullptr;
    ConstructorPdfCorte pdfCorte = nullptr;

    bool tieneHoja() const { return hoja || hojaCorte; }
    bool tienePdf() const { return pdf || pdfCorte; }
};

// Cada módulo agrega aquí los constructores de sus tipos.
Constructores constructores(TipoReporte tipo)
{
    // The braces fill the fields by position. Types that depend on the cut-off therefore put two
    // nullptr first, so their builders land in hojaCorte and pdfCorte.
    switch (tipo) {
    case TipoReporte::Itemizado:
        return {&hojaItemizado, &pdfItemizado};
    case TipoReporte::Apt:
        return {&hojaApt, &pdfApt};
    case TipoReporte::Apu:
        return {&hojaApu, &pdfApu};
    case TipoReporte::Eett:
        return {&hojaEett, &pdfEett};
    case TipoReporte::Cubicacion:
        return {&hojaCubicacion, &pdfCubicacion};
    case TipoReporte::Control:
        return {nullptr, nullptr, &hojaInformeAvance, &pdfInformeAvance};
    case TipoReporte::Mensual:
        return {nullptr, nullptr, &hojaInformeMensual, &pdfInformeMensual};
    case TipoReporte::Ejecutivo:
        return {nullptr, nullptr, &hojaDashboardEjecutivo, &pdfDashboardEjecutivo};
    case TipoReporte::AvancePartida:
        return {nullptr, nullptr, &hojaAvancePorPartida, &pdfAvancePorPartida};
    case TipoReporte::Comparativo:
        return {nullptr, nullptr, &hojaComparativo, &pdfComparativo};
    case TipoReporte::Cierre:
        return {&hojaActaCierre, &pdfActaCierre};
    // Four null pointers mean there is no builder: reporteDisponible answers false and the
    // generators return the noDisponible error instead of calling through null.
    default:
        return {};
    }
}

QString noDisponible(TipoReporte tipo)
{
    return u"El documento «%1» aún no está disponible en esta versión."_s.arg(
        etiquetaReporte(tipo));
}

} // namespace

// Asks for both formats, which is stricter than the generators: each of those checks just the
// format it is about to produce.
bool reporteDisponible(TipoReporte tipo)
{
    const Constructores c = constructores(tipo);
    return c.tieneHoja() && c.tienePdf();
}

ResultadoDoc<QByteArray> generarExcel(const budget::Presupuesto &doc, TipoReporte tipo,
                                      int *textosCortados, const QDateTime &ahora)
{
    const Constructores c = constructores(tipo);
    if (!c.tieneHoja())
        return std::unexpected(noDisponible(tipo));
    // tieneHoja() has already passed, so if the plain pointer is null the cut-off one is set and
    // can be called.
    return libroDeHoja(c.hoja ? c.hoja(doc) : c.hojaCorte(doc, ahora), formatosHoja(tipo),
                       etiquetaReporte(tipo), textosCortados);
}

ResultadoDoc<QByteArray> generarPdf(const budget::Presupuesto &doc, TipoReporte tipo,
                                    const QString &fecha, const QDateTime &ahora)
{
    const Constructores c = constructores(tipo);
    if (!c.tienePdf())
        return std::unexpected(noDisponible(tipo));
    LienzoPdf pdf = c.pdf ? c.pdf(doc, fecha) : c.pdfCorte(doc, fecha, ahora);
    // The footer goes on after the builder has laid out its pages and before the bytes are taken;
    // a page added later would go without it.
    piePaginas(pdf, fecha);
    QByteArray bytes = pdf.bytes();
    // An empty array is how a failed write shows up here, so it becomes an error rather than an
    // empty file.
    if (bytes.isEmpty())
        return std::unexpected(u"No se pudo escribir el PDF"_s);
    return bytes;
}

QString nombreReporte(const budget::Presupuesto &doc, TipoReporte tipo, FormatoReporte formato,
                      const QString &fecha)
{
    // La fecha es un texto libre (--fecha): se limpia como el nombre, nunca es una ruta.
    return nombreSeguro(doc.nombre, u"Presupuesto"_s) + u" - "_s + etiquetaReporte(tipo) + u" - "_s
           + nombreSeguro(fecha, QString()) + u'.' + extensionFormato(formato);
}

ResultadoDoc<ArchivoGenerado> construirReporte(const budget::Presupuesto &doc, TipoReporte tipo,
                                               FormatoReporte formato, const QString &fecha,
                                               const QDateTime &ahora)
{
    // Only the Excel branch receives this counter. For a PDF it stays at 0 and no notice is added.
    int cortados = 0;
    ResultadoDoc<QByteArray> bytes = formato == FormatoReporte::Excel
                                         ? generarExcel(doc, tipo, &cortados, ahora)
                                         : generarPdf(doc, tipo, fecha, ahora);
    if (!bytes)
        return std::unexpected(bytes.error());
    // The bytes are moved out of the result, so `bytes` must not be read again after this line.
    ArchivoGenerado archivo{*std::move(bytes), nombreReporte(doc, tipo, formato, fecha),
                            mimeFormato(formato)};
    if (cortados > 0)
        archivo.avisos.append(avisoTextosCortados(cortados));
    return archivo;
}

} // namespace zarvo::documents
