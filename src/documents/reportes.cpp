#include "documents/reportes.h"

#include "documents/documentos_apu.h"
#include "documents/documentos_cantidades.h"
#include "documents/documentos_presupuesto.h"
#include "documents/libro_xlsx.h"
#include "documents/membrete_pdf.h"

using namespace Qt::Literals::StringLiterals;

namespace zarvo::documents {

namespace {

using ConstructorHoja = HojaReporte (*)(const budget::Presupuesto &);
using ConstructorPdf = LienzoPdf (*)(const budget::Presupuesto &, const QString &);

struct Constructores
{
    ConstructorHoja hoja = nullptr;
    ConstructorPdf pdf = nullptr;
};

// Cada módulo agrega aquí los constructores de sus tipos.
Constructores constructores(TipoReporte tipo)
{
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

bool reporteDisponible(TipoReporte tipo)
{
    const Constructores c = constructores(tipo);
    return c.hoja && c.pdf;
}

ResultadoDoc<QByteArray> generarExcel(const budget::Presupuesto &doc, TipoReporte tipo,
                                      int *textosCortados)
{
    const Constructores c = constructores(tipo);
    if (!c.hoja)
        return std::unexpected(noDisponible(tipo));
    return libroDeHoja(c.hoja(doc), formatosHoja(tipo), etiquetaReporte(tipo), textosCortados);
}

ResultadoDoc<QByteArray> generarPdf(const budget::Presupuesto &doc, TipoReporte tipo,
                                    const QString &fecha)
{
    const Constructores c = constructores(tipo);
    if (!c.pdf)
        return std::unexpected(noDisponible(tipo));
    LienzoPdf pdf = c.pdf(doc, fecha);
    piePaginas(pdf, fecha);
    QByteArray bytes = pdf.bytes();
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
                                               FormatoReporte formato, const QString &fecha)
{
    int cortados = 0;
    ResultadoDoc<QByteArray> bytes = formato == FormatoReporte::Excel
                                         ? generarExcel(doc, tipo, &cortados)
                                         : generarPdf(doc, tipo, fecha);
    if (!bytes)
        return std::unexpected(bytes.error());
    ArchivoGenerado archivo{*std::move(bytes), nombreReporte(doc, tipo, formato, fecha),
                            mimeFormato(formato)};
    if (cortados > 0)
        archivo.avisos.append(avisoTextosCortados(cortados));
    return archivo;
}

} // namespace zarvo::documents
