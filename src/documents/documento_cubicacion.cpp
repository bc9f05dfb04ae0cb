// Memoria de cubicación: por cada cubicación, su encabezado con la partida vinculada, la tabla
// de elementos con sus parciales, el total con la pérdida y los materiales derivados.

#include "core/budget/numeracion.h"
#include "core/comun/formato.h"
#include "core/quantities/columnas_cubicacion.h"
#include "documents/documentos_cantidades.h"
#include "documents/membrete_pdf.h"
#include "documents/tabla_pdf.h"
#include "documents/tipo_reporte.h"

#include <QHash>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::documents {

namespace {

using namespace zarvo::quantities;

// Índice de cada partida por id, para resolver los vínculos sin recorrer el documento.
QHash<QString, qsizetype> indicePartidas(const budget::Presupuesto &doc)
{
    // Headings stay out, so a link to one is not found later. If two items shared an id, the later
    // one would replace the earlier.
    QHash<QString, qsizetype> r;
    for (qsizetype i = 0; i < doc.lineas.size(); ++i)
        if (doc.lineas.at(i).esPartida())
            r.insert(doc.lineas.at(i).id, i);
    return r;
}

// Lo que dicen el encabezado de la planilla y el del PDF después del nombre y el tipo. El
// vínculo solo se resuelve a una línea de partida.
QString notasCubicacion(const Cubicacion &c, const budget::Presupuesto &doc,
                        const budget::ResultadoNumeracion &num,
                        const QHash<QString, qsizetype> &partidas)
{
    QString notas;
    if (c.partidaId) {
        // The -1 stands for an id that is not in the index. In that case the note is left out and
        // the takeoff is still printed.
        const qsizetype i = partidas.value(*c.partidaId, -1);
        if (i >= 0)
            notas += u"  →  "_s + num.codigo(i) + u' ' + doc.lineas.at(i).descripcion;
    }
    // Metres are taken as the usual unit and not mentioned; any other is noted because the
    // dimensions in the table are shown as entered.
    if (c.unidadEntrada != "m"_L1)
        notas += u"  ·  dimensiones en "_s + c.unidadEntrada;
    return notas;
}

QString pctTexto(double pct)
{
    return QString::number(pct, 'g', QLocale::FloatingPointShortest);
}

// The partial of one element for display. The element is scaled by the input unit factor before
// the calculation, while the dimension columns keep the original values.
double parcialMostrado(const Cubicacion &c, const ElementoCubicacion &e, double factor)
{
    const double p = parcialElemento(c, escalarElemento(e, factor));
    // An infinite or undefined result is shown as 0, and so is a negative one: -2 gives 0. The
    // finite test is needed because the maximum alone would let infinity through.
    return std::isfinite(p) ? std::max(0.0, p) : 0.0;
}

} // namespace

// Writes one block per takeoff, whose columns depend on its calculation type. The numbering and
// the index of items are prepared once and reused for all the links.
HojaReporte hojaCubicacion(const budget::Presupuesto &doc)
{
    const QList<Cubicacion> lista = cubicacionesDe(doc);
    const budget::ResultadoNumeracion num = budget::numerarLineas(doc);
    const QHash<QString, qsizetype> partidas = indicePartidas(doc);
    HojaReporte h;
    h.titulo(u"Cubicaciones"_s);
    h.sub(doc.nombre + u"  ·  "_s + doc.archivo);
    h.blank();
    if (lista.isEmpty()) {
        h.dato({u"El proyecto no tiene cubicaciones."_s});
        return h;
    }
    for (const Cubicacion &c : lista) {
        const TipoCubicacion tipo = c.tipoCalculo();
        const QList<ColumnaCubicacion> cols = columnasTipo(tipo);
        const QString unidad = unidadCubicacion(c);
        const double f = factorUnidadEntrada(c);
        const ResultadoCubicacion r = calcularCubicacion(c);
        h.seccion({QString(c.nombre + u" ("_s + nombreTipo(tipo) + u')'
                           + notasCubicacion(c, doc, num, partidas))});
        // The header has the description, the columns of the type and the partial. The element and
        // total rows below must keep that same width, the number of columns plus two.
        QList<Celda> cab{u"Elemento"_s};
        for (const ColumnaCubicacion &col : cols)
            cab.append(col.label);
        cab.append(QString(u"Parcial ("_s + unidad + u')'));
        h.header(cab);
        for (const ElementoCubicacion &e : c.elementos) {
            QList<Celda> fila{e.descripcion};
            for (const ColumnaCubicacion &col : cols) {
                // A missing diameter leaves an empty cell instead of a 0, and the cell is still
                // added so that the following values stay under their headings.
                if (col.campo == CampoElemento::Diametro && !e.diametro)
                    fila.append(Celda());
                else
                    fila.append(valorCampo(e, col.campo));
            }
            // Rounded to three decimals just for the cell. The total further down comes from
            // calcularCubicacion, not from adding these figures.
            fila.append(celdaNum(comun::redondearDecimales(parcialMostrado(c, e, f), 3)));
            h.dato(fila);
        }
        // The empty cells push the total under the partial column: with three columns of the type
        // there are four blanks and the text goes fifth.
        QList<Celda> total(cols.size() + 1);
        total.append(QString(u"Total "_s + QString::number(r.total, 'f', 2) + u' ' + unidad
                             + u" (pérdida "_s + pctTexto(c.perdidaPct) + u"%)"_s));
        h.total(total);
        if (!r.derivados.isEmpty()) {
            h.dato({u"Derivados:"_s});
            for (const MaterialDerivado &m : r.derivados)
                if (m.cantidad > 0)
                    h.dato({QString(), m.nombre, m.unidad,
                            celdaNum(comun::redondearDecimales(m.cantidad, 2))});
        }
        h.blank();
    }
    return h;
}

// Draws each takeoff as a title, a table and a paragraph of derived materials, with `y` carrying
// the position from one to the next and across pages.
LienzoPdf pdfCubicacion(const budget::Presupuesto &doc, const QString &fecha)
{
    const QList<Cubicacion> lista = cubicacionesDe(doc);
    const budget::ResultadoNumeracion num = budget::numerarLineas(doc);
    const QHash<QString, qsizetype> partidas = indicePartidas(doc);
    LienzoPdf pdf(orientacionReporte(TipoReporte::Cubicacion));
    const double alto = pdf.altoPagina();
    const double ancho = pdf.anchoPagina();
    double y = encabezadoPdf(pdf, doc, fecha, tituloReporte(TipoReporte::Cubicacion));
    // Ends with the notice under the header, since there is nothing to paginate.
    if (lista.isEmpty()) {
        pdf.fijarFuente(false, 10);
        pdf.fijarColorTexto(QColor(60, 56, 48));
        pdf.texto(u"El proyecto no tiene cubicaciones."_s, 40, y + 10);
        return pdf;
    }
    for (const Cubicacion &c : lista) {
        const TipoCubicacion tipo = c.tipoCalculo();
        const QList<ColumnaCubicacion> cols = columnasTipo(tipo);
        const QString unidad = unidadCubicacion(c);
        const double f = factorUnidadEntrada(c);
        const ResultadoCubicacion r = calcularCubicacion(c);
        // Leaves at least 150 units for the title and the start of the table. It is a fixed
        // reserve: the height of the table is not measured beforehand.
        if (y > alto - 150) {
            pdf.agregarPagina();
            y = 50;
        }
        pdf.fijarFuente(true, 10.5);
        pdf.fijarColorTexto(QColor(40, 40, 40));
        pdf.texto(c.nombre + u"  ·  "_s + nombreTipo(tipo) + notasCubicacion(c, doc, num, partidas),
                  40, y);
        y += 8;

        OpcionesTabla tabla;
        tabla.cabecera = {u"Elemento"_s};
        tabla.columnas = {{std::nullopt, true}};
        // Heading and column format are added in pairs, so both lists end with the same length
        // whatever the type.
        for (const ColumnaCubicacion &col : cols) {
            tabla.cabecera.append(col.label);
            tabla.columnas.append({std::nullopt, false, Alineacion::Derecha});
        }
        tabla.cabecera.append(u"Parcial ("_s + unidad + u')');
        tabla.columnas.append({std::nullopt, false, Alineacion::Derecha});
        for (const ElementoCubicacion &e : c.elementos) {
            // An element without a description shows a dash, so the row does not look as if it had
            // lost its first cell.
            QStringList fila{e.descripcion.isEmpty() ? u"—"_s : e.descripcion};
            for (const ColumnaCubicacion &col : cols)
                fila.append(col.campo == CampoElemento::Diametro && !e.diametro
                                ? QString()
                                : comun::fmtCantidad(valorCampo(e, col.campo)));
            fila.append(comun::fmtCantidad(parcialMostrado(c, e, f)));
            tabla.cuerpo.append(fila);
        }
        QStringList total(cols.size() + 1);
        total.append(u"Total: "_s + comun::fmtCantidad(r.total) + u' ' + unidad + u" · pérdida "_s
                     + pctTexto(c.perdidaPct) + u'%');
        tabla.cuerpo.append(total);
        // Taken after adding the total, so it points to the last body row. The callback keeps a
        // copy of the index and also checks the section, as header cells carry row numbers too.
        const int filaTotal = int(tabla.cuerpo.size()) - 1;
        tabla.alCelda = [filaTotal](CeldaPdf &celda) {
            if (celda.seccion == SeccionTabla::Cuerpo && celda.fila == filaTotal) {
                celda.estilo.negrita = true;
                celda.estilo.relleno = rellenoResalte();
            }
        };
        tabla.estiloCabecera = estiloCabecera();
        tabla.tamanoFuente = 8;
        tabla.relleno = 2.5;
        tabla.inicioY = y + 4;
        y = dibujarTabla(pdf, tabla);

        // Gathers the materials with a positive amount first, so that the paragraph and its label
        // appear only if there is something to list.
        QStringList partes;
        for (const MaterialDerivado &m : r.derivados)
            if (m.cantidad > 0)
                partes.append(m.nombre + u' ' + comun::fmtCantidad(m.cantidad) + u' ' + m.unidad);
        if (!partes.isEmpty()) {
            // Split for regular text of size 8, the same font set before drawing; if one changed
            // without the other, the lines could run past the width. The 80 is the two side
            // margins.
            const QStringList lineas = pdf.dividirTexto(
                u"Derivados: "_s + partes.join(u"   ·   "_s), ancho - 80, false, 8);
            // El párrafo no se corta al pie: si no cabe, pasa entero a la página siguiente.
            if (y + 11 + 10 * lineas.size() > alto - 50) {
                pdf.agregarPagina();
                y = 50;
            }
            pdf.fijarFuente(false, 8);
            pdf.fijarColorTexto(QColor(90, 84, 70));
            // Lines are drawn 9.2 apart, but 10 are counted for each in the page test and in the
            // advance. Three lines go at 11, 20.2 and 29.4 below y, and y then moves down 41,
            // leaving a little slack.
            for (qsizetype k = 0; k < lineas.size(); ++k)
                pdf.texto(lineas.at(k), 40, y + 11 + k * 8 * 1.15);
            y += 11 + 10 * lineas.size();
        }
        // Space before the next title, added whether or not there were derived materials; the
        // reserve at the top of the loop then decides if the page still has room.
        y += 18;
    }
    return pdf;
}

} // namespace zarvo::documents
