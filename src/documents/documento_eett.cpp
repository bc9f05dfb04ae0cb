// Especificaciones técnicas: las partidas con EETT, en el orden del documento, con sus cuatro
// textos (la planilla los muestra todos; el PDF deja fuera los vacíos).

#include "core/budget/numeracion.h"
#include "core/quantities/eett.h"
#include "documents/documentos_cantidades.h"
#include "documents/membrete_pdf.h"
#include "documents/tipo_reporte.h"

using namespace Qt::Literals::StringLiterals;

namespace zarvo::documents {

namespace {

using quantities::CampoEett;
using quantities::EspecificacionTecnica;

// Las partidas con especificación, con su registro ya leído.
QList<std::pair<qsizetype, EspecificacionTecnica>> conEett(const budget::Presupuesto &doc)
{
    QList<std::pair<qsizetype, EspecificacionTecnica>> r;
    for (qsizetype i = 0; i < doc.lineas.size(); ++i) {
        const budget::LineaPresupuesto &l = doc.lineas.at(i);
        if (!l.esPartida() || !l.eett)
            continue;
        EspecificacionTecnica e = EspecificacionTecnica::desdeJson(*l.eett);
        if (quantities::tieneEett(e))
            r.append({i, std::move(e)});
    }
    return r;
}

constexpr double kLineaEett = 11; // espacio reservado por línea de texto

} // namespace

HojaReporte hojaEett(const budget::Presupuesto &doc)
{
    const budget::ResultadoNumeracion num = budget::numerarLineas(doc);
    HojaReporte h;
    h.titulo(u"Especificaciones técnicas (EETT)"_s);
    h.sub(doc.nombre + u"  ·  "_s + doc.archivo);
    h.blank();
    const auto lista = conEett(doc);
    if (lista.isEmpty()) {
        h.dato({u"(Las partidas aún no tienen especificaciones técnicas.)"_s});
        return h;
    }
    for (const auto &[i, e] : lista) {
        h.seccion({QString(num.codigo(i) + u"  "_s + doc.lineas.at(i).descripcion), QString()});
        for (CampoEett c : quantities::kCamposEett) {
            const QString &texto = e.campo(c);
            h.dato({quantities::etiquetaCampoEett(c), texto.trimmed().isEmpty() ? u"—"_s : texto});
        }
        h.blank();
    }
    return h;
}

LienzoPdf pdfEett(const budget::Presupuesto &doc, const QString &fecha)
{
    const budget::ResultadoNumeracion num = budget::numerarLineas(doc);
    LienzoPdf pdf(orientacionReporte(TipoReporte::Eett));
    const double ancho = pdf.anchoPagina();
    const double alto = pdf.altoPagina();
    double y = encabezadoPdf(pdf, doc, fecha, tituloReporte(TipoReporte::Eett));
    const auto lista = conEett(doc);
    if (lista.isEmpty()) {
        // Bajo el membrete, nunca encima de él.
        pdf.fijarFuente(false, 10);
        pdf.fijarColorTexto(QColor(60, 56, 48));
        pdf.texto(u"Las partidas aún no tienen especificaciones técnicas."_s, 40, y + 10);
        return pdf;
    }
    const double limite = alto - 50;
    auto espacio = [&](double n) {
        if (y + n > limite) {
            pdf.agregarPagina();
            y = 50;
        }
    };
    for (const auto &[i, e] : lista) {
        espacio(40);
        pdf.fijarFuente(false, 11);
        pdf.fijarColorTexto(QColor(40, 40, 40));
        pdf.texto(num.codigo(i) + u"  "_s + doc.lineas.at(i).descripcion, 40, y);
        y += 16;
        for (CampoEett c : quantities::kCamposEett) {
            const QString texto = e.campo(c).trimmed();
            if (texto.isEmpty())
                continue;
            const QStringList lineas = pdf.dividirTexto(texto, ancho - 80, false, 9);
            const double bloque = 16 + kLineaEett * lineas.size() + 6;
            // Un bloque que cabe en una página se mueve entero; uno más largo empieza donde
            // quepan la etiqueta y su primera línea y sigue en las páginas siguientes.
            espacio(bloque <= limite - 50 ? bloque : 16 + kLineaEett + 6);
            pdf.fijarFuente(true, 9.5);
            pdf.fijarColorTexto(QColor(26, 21, 3));
            pdf.texto(quantities::etiquetaCampoEett(c), 40, y);
            y += 13;
            pdf.fijarFuente(false, 9);
            pdf.fijarColorTexto(QColor(60, 56, 48));
            qsizetype k = 0;
            while (k < lineas.size()) {
                if (k > 0) {
                    pdf.agregarPagina();
                    y = 50;
                    pdf.fijarFuente(false, 9);
                    pdf.fijarColorTexto(QColor(60, 56, 48));
                }
                // Las líneas que caben antes del margen inferior (al menos una).
                const qsizetype caben
                    = std::max<qsizetype>(1, qsizetype((limite - y) / kLineaEett));
                const qsizetype hasta = std::min(lineas.size(), k + caben);
                for (qsizetype j = k; j < hasta; ++j)
                    pdf.texto(lineas.at(j), 48, y + (j - k) * 9 * 1.15);
                y += kLineaEett * (hasta - k);
                k = hasta;
            }
            y += 8;
        }
        y += 8;
        pdf.fijarColorLinea(QColor(231, 224, 208));
        pdf.fijarAnchoLinea(0.5);
        pdf.linea(40, y, ancho - 40, y);
        y += 14;
    }
    return pdf;
}

} // namespace zarvo::documents
