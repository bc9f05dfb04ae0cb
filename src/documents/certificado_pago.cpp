// Certificado de un estado de pago: cantidades del período por partida, órdenes de cambio
// certificadas, la cadena de montos hasta el neto a pagar y las firmas.

#include "core/comun/formato.h"
#include "core/control/certificado.h"
#include "documents/control_comun.h"
#include "documents/documentos_control.h"
#include "documents/membrete_pdf.h"
#include "documents/tabla_pdf.h"

using namespace Qt::Literals::StringLiterals;

namespace zarvo::documents {

using namespace informes;

namespace {

// Prints the figures already worked out in the certificate, without recalculating. The returned Y
// is where the next block continues.
double tablaCantidades(LienzoPdf &pdf, double y, const control::CertificadoEstadoPago &cert)
{
    OpcionesTabla t = tablaLista(y);
    t.tamanoFuente = 7.5;
    t.relleno = 2.5;
    t.cabecera = {u"Código"_s,   u"Partida"_s,  u"Un"_s,      u"Contrac."_s,     u"P.V. unit"_s,
                  u"Ac. ant."_s, u"Ac. act."_s, u"Período"_s, u"Monto período"_s};
    // The fixed widths add up to 388 and the description is the flexible column. The order must
    // match both the headings and the cells appended below.
    t.columnas = {{46.0},
                  {std::nullopt, true},
                  {28.0, false, Alineacion::Centro},
                  {46.0},
                  {60.0},
                  {46.0},
                  {46.0},
                  {44.0},
                  {72.0, false, Alineacion::Derecha}};
    for (const control::PartidaCertificada &p : cert.partidas)
        t.cuerpo.append({p.codigo, p.descripcion, p.unidad, comun::fmtCantidad(p.cantidad),
                         comun::formatearMonto(p.pv), comun::fmtCantidad(p.anterior),
                         comun::fmtCantidad(p.actual), comun::fmtCantidad(p.periodo),
                         comun::formatearMonto(p.monto)});
    return dibujarTabla(pdf, t);
}

// Órdenes aprobadas con algún porcentaje certificado; devuelve la Y final (o `y` sin ninguna).
double tablaOrdenes(LienzoPdf &pdf, double y, const control::CertificadoEstadoPago &cert)
{
    QList<QStringList> filas;
    for (const control::OrdenCertificada &o : cert.ordenes) {
        // An order is skipped only when neither percentage is above zero, so one certified earlier
        // stays listed even if its current figure is 0. Written as a negated comparison, the test
        // also discards NaN.
        if (!(o.pctAnterior > 0) && !(o.pctActual > 0))
            continue;
        // One decimal at all times: 33.333 prints as 33.3% and 50 as 50.0%.
        const auto p1 = [](double x) -> QString {
            return QString::number(comun::redondear1(x), 'f', 1) + u'%';
        };
        filas.append({u"N° %1"_s.arg(o.orden.numero),
                      o.orden.descripcion.isEmpty() ? u"—"_s : o.orden.descripcion,
                      comun::formatearMonto(o.orden.monto), p1(o.pctAnterior), p1(o.pctActual),
                      comun::formatearMonto(o.monto)});
    }
    // Leaves before the title is drawn and returns the same `y`, so no heading or gap appears
    // without orders.
    if (filas.isEmpty())
        return y;
    // The limit reserves 90 points at the foot for the title and the start of the table. Both are
    // placed from the returned Y, not from the earlier one.
    y = saltoSiPasa(pdf, y + 12, pdf.altoPagina() - 90);
    pdf.fijarFuente(true, 9);
    pdf.fijarColorTexto(QColor(30, 30, 30));
    pdf.texto(u"Órdenes de cambio certificadas"_s, 40, y);
    OpcionesTabla t = tablaLista(y + 4);
    t.tamanoFuente = 8;
    t.relleno = 2.5;
    t.cabecera = {u"OC"_s,     u"Descripción"_s, u"Monto (neto)"_s,
                  u"% ant."_s, u"% act."_s,      u"Monto período"_s};
    t.columnas = {
        {46.0}, {std::nullopt, true}, {90.0}, {50.0}, {50.0}, {84.0, false, Alineacion::Derecha}};
    t.cuerpo = filas;
    return dibujarTabla(pdf, t);
}

} // namespace

// Draws from top to bottom, each block starting at the Y left by the one before. Without a
// certificate for that id there is no file, so the caller must check the result before using it.
std::optional<ArchivoGenerado> certificadoEstadoPago(const budget::Presupuesto &doc,
                                                     const QString &idEstadoPago,
                                                     const QString &fechaDoc)
{
    const auto cert = control::certificadoEstadoPago(doc, idEstadoPago);
    if (!cert)
        return std::nullopt;
    // `calc` and `ep` are references into `cert`, which therefore has to stay alive and unchanged
    // until the end of the function.
    const control::CalculoEstadoPago &calc = cert->calculo;
    const control::EstadoPago &ep = calc.ep;
    LienzoPdf pdf;
    const double y0 = encabezadoPdf(pdf, doc, fechaDoc, u"Estado de pago N° %1"_s.arg(ep.numero));
    const double ancho = pdf.anchoPagina();
    pdf.fijarFuente(false, 9);
    pdf.fijarColorTexto(QColor(60, 56, 48));
    pdf.texto(u"Fecha: %1    ·    Contrato vigente (neto): %2    ·    Avance acumulado: %3%"_s.arg(
                  fecha(ep.fecha), comun::formatearMonto(cert->contratoVigente),
                  QString::number(comun::redondear1(calc.acumPct), 'f', 1)),
              40, y0);
    double y = y0 + 12;
    // The note is optional, so its presence is tested before its content; a blank one takes no
    // space.
    if (ep.glosa && !ep.glosa->trimmed().isEmpty()) {
        // Una glosa larga se parte en líneas y la tabla baja con ellas.
        const QStringList lineas = pdf.dividirTexto(*ep.glosa, ancho - 80);
        double yl = y0 + 13;
        for (const QString &l : lineas) {
            pdf.texto(l, 40, yl);
            yl += 11;
        }
        // Puts the table 11 points below the last line of the note. Three lines are drawn at y0 +
        // 13, + 24 and + 35, and the table starts at y0 + 46; a single line gives y0 + 24.
        y = y0 + 24 + 11 * double(lineas.size() - 1);
    }
    y = tablaCantidades(pdf, y, *cert);
    y = tablaOrdenes(pdf, y, *cert);

    // La cadena de montos no se parte entre páginas.
    y = saltoSiPasa(pdf, y + 18, pdf.altoPagina() - 170);
    y = dibujarTabla(pdf, tablaMontos(ancho - 300, y, 170, 110, cert->cadena));

    // Keeps the signature rules and their captions, 12 points lower, on the same page.
    y = saltoSiPasa(pdf, y + 40, pdf.altoPagina() - 60);
    pdf.fijarColorLinea(QColor(150, 150, 150));
    pdf.fijarAnchoLinea(0.5);
    // Each rule is 160 points long, and its caption is centred on the midpoint: 70 to 230 gives
    // 150, and the right side mirrors it from the page width. Moving a rule means moving its
    // caption.
    pdf.linea(70, y, 230, y);
    pdf.linea(ancho - 230, y, ancho - 70, y);
    pdf.fijarFuente(false, 8);
    pdf.fijarColorTexto(QColor(110, 110, 110));
    pdf.texto(u"Contratista"_s, 150, y + 12, Alineacion::Centro);
    pdf.texto(u"Inspección Técnica de Obra"_s, ancho - 150, y + 12, Alineacion::Centro);

    // Has to run after the last block, when the final number of pages is settled, and before
    // `bytes()`, or the footers would miss the output.
    piePaginas(pdf, fechaDoc);
    ArchivoGenerado archivo;
    archivo.bytes = pdf.bytes();
    // The name is cleaned piece by piece: a budget called Casa 1/2 with payment 3 gives "Casa 1_2
    // - EP N 3 - " followed by the document date, where slashes also become underscores.
    archivo.nombre = nombreSeguro(doc.nombre, u"Presupuesto"_s);
    archivo.nombre += u" - EP N %1 - "_s.arg(ep.numero);
    archivo.nombre += nombreSeguro(fechaDoc, QString()) + u".pdf"_s;
    archivo.mime = u"application/pdf"_s;
    return archivo;
}

} // namespace zarvo::documents
