// PDF de los registros de calidad: matriz de control, protocolo, procedimiento, no
// conformidades con sus fotos, matriz de riesgos con el mapa de calor, y objetivos.

#include "core/quality/calculos_calidad.h"
#include "documents/calidad_comun.h"
#include "documents/documentos_calidad.h"
#include "documents/membrete_pdf.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::documents {

using namespace calidad;

namespace {

const QColor kColorVacio(120, 110, 92);

// Changes the font and text colour of the PDF and does not restore them. Callers draw the table
// first and then place this notice at a fixed offset below the table's top.
void mensajeVacio(LienzoPdf &pdf, const QString &texto, double x, double y)
{
    pdf.fijarFuente(false, 10);
    pdf.fijarColorTexto(kColorVacio);
    pdf.texto(texto, x, y);
}

// Gives the fewest digits that still read back as the same double, so 3.0 prints as "3" and 2.5 as
// "2.5", with a point as decimal separator.
QString numeroCorto(double x)
{
    return QString::number(x, 'g', QLocale::FloatingPointShortest);
}

// Rounds halves upward (2.5 gives 3) and turns negative, infinite or NaN input into 0. The heat
// map counts values from 1 to 5, so that 0 also serves as "not on the map".
int redondeado(double x)
{
    return std::isfinite(x) ? std::max(0, int(std::floor(x + 0.5))) : 0;
}

// Names the file by code, or by title when there is no code. If both are empty the result is empty
// too.
QString codigoOTitulo(const QString &codigo, const QString &titulo)
{
    return !codigo.isEmpty() ? codigo : titulo;
}

} // namespace

// Prints the control matrix from the normalised register, one row per control point in register
// order. The header returns y0, and the legend, table and empty notice are all placed relative to
// it.
ArchivoGenerado pdfPcdc(const budget::Presupuesto &doc, const QString &fecha)
{
    const quality::RegistroCalidad r = quality::normalizarCalidad(doc);
    const PartidasDoc partidas(doc);
    LienzoPdf pdf(Orientacion::Horizontal);
    const double y0
        = encabezadoPdf(pdf, doc, fecha, u"Plan de Control de Calidad (PCDC · matriz ITP)"_s);
    pdf.fijarFuente(false, 8.5);
    pdf.fijarColorTexto(QColor(110, 105, 92));
    pdf.texto(u"Tipo de punto:  R = registro   ·   P = punto de inspección   ·   H = punto de "
              "retención (hold)"_s,
              40, y0);

    // Starts the table 10 units below the legend's baseline; moving the legend means adjusting
    // this offset.
    OpcionesTabla op = tablaRegistro(y0 + 10, 8, 3);
    op.cabecera = {u"Partida / actividad"_s, u"Característica a controlar"_s,
                   u"Norma / criterio"_s,    u"Tolerancia"_s,
                   u"Frecuencia"_s,          u"Tipo"_s,
                   u"Responsable"_s,         u"Registro"_s};
    // Entries pair with op.cabecera by position, and the rows below use the same order. Adding a
    // column means changing all three.
    op.columnas = {columnaFlexible(), columnaFlexible(), columnaFlexible(),
                   columnaFlexible(), columnaFlexible(), columnaFija(30, Alineacion::Centro),
                   columnaFlexible(), columnaFlexible()};
    // A control linked to a budget item shows that item's text; with partidaId zero, the free text
    // in actividad is shown instead.
    for (const quality::PuntoControl &p : r.pcdc)
        op.cuerpo.append({p.partidaId ? partidas.texto(p.partidaId) : oGuion(p.actividad),
                          oGuion(p.caracteristica), oGuion(p.norma), oGuion(p.tolerancia),
                          oGuion(p.frecuencia), quality::aTexto(p.tipo), oGuion(p.responsable),
                          oGuion(p.registro)});
    dibujarTabla(pdf, op);
    if (r.pcdc.isEmpty())
        mensajeVacio(pdf, u"Aún no hay controles definidos en la matriz."_s, 40, y0 + 30);
    return cerrarPdf(pdf, fecha, u"PCDC - "_s + doc.nombre);
}

// Prints the protocol it is given, without looking it up or normalising it here. The table, global
// result, observations and signatures follow one another through y, so their order is also the
// layout order.
ArchivoGenerado pdfProtocolo(const budget::Presupuesto &doc, const quality::Protocolo &p,
                             const QString &fecha)
{
    const PartidasDoc partidas(doc);
    LienzoPdf pdf(Orientacion::Vertical);
    const double w = pdf.anchoPagina();
    const double h = pdf.altoPagina();
    const double y0 = encabezadoPdf(pdf, doc, fecha,
                                    u"Protocolo de inspección"_s
                                        + (p.codigo.isEmpty() ? QString() : u" "_s + p.codigo));
    pdf.fijarFuente(true, 11);
    pdf.fijarColorTexto(QColor(30, 30, 30));
    pdf.texto(p.titulo.isEmpty() ? u"Protocolo"_s : p.titulo, 40, y0);
    pdf.fijarFuente(false, 9);
    pdf.fijarColorTexto(QColor(60, 56, 48));
    pdf.texto(u"Partida: "_s + partidas.texto(p.partidaId) + u"    ·    Ubicación: "_s
                  + oGuion(p.ubicacion) + u"    ·    Fecha: "_s + fechaCorta(p.fecha),
              40, y0 + 15);

    OpcionesTabla op = tablaRegistro(y0 + 26, 8.5, 3);
    op.cabecera = {u"N°"_s, u"Punto de verificación"_s, u"Criterio de aceptación"_s, u"Resultado"_s,
                   u"Observación"_s};
    op.columnas = {columnaFija(26, Alineacion::Centro), columnaFlexible(), columnaFlexible(),
                   columnaFija(66, Alineacion::Centro), columnaFlexible()};
    // Parallel to op.cuerpo: entry i belongs to body row i. Both are filled in the same pass,
    // since the cell handler finds the result by row number.
    QList<quality::ResultadoItem> resultados;
    for (qsizetype i = 0; i < p.items.size(); ++i) {
        const quality::ItemProtocolo &it = p.items[i];
        // Numbering comes from the position in the list, starting at 1. An empty observation
        // leaves its cell blank, as obs does not go through oGuion like the description and
        // criterion.
        op.cuerpo.append({QString::number(i + 1), oGuion(it.descripcion), oGuion(it.criterio),
                          quality::etiqueta(it.resultado), it.obs});
        resultados.append(it.resultado);
    }
    // Captures its own copy of the results, so it does not depend on the local list. Column 3 is
    // "Resultado", counted from zero; inserting a column before it requires changing this index.
    // Pending items keep the table's normal colour.
    op.alCelda = [resultados](CeldaPdf &c) {
        if (c.seccion != SeccionTabla::Cuerpo || c.columna != 3)
            return;
        switch (resultados.value(c.fila)) {
        case quality::ResultadoItem::Aprobado:
            c.estilo.colorTexto = QColor(46, 139, 87);
            break;
        case quality::ResultadoItem::Rechazado:
            c.estilo.colorTexto = QColor(194, 65, 47);
            break;
        case quality::ResultadoItem::Observado:
            c.estilo.colorTexto = QColor(181, 134, 11);
            break;
        case quality::ResultadoItem::Pendiente:
            break;
        }
    };
    // Continues 14 units below the position returned by dibujarTabla, so the text follows the
    // table whatever its length.
    double y = dibujarTabla(pdf, op) + 14;
    pdf.fijarFuente(true, 9.5);
    pdf.fijarColorTexto(QColor(30, 30, 30));
    // The global result is worked out from the protocol by resultadoProtocolo at printing time,
    // not read from a stored field.
    pdf.texto(u"Resultado global: "_s + quality::etiqueta(quality::resultadoProtocolo(p)), 40, y);
    y += 16;
    parrafoTitulado(pdf, u"Observaciones"_s, p.observaciones, y);

    // Keeps the signature block in one piece. The lines go at y + 34 and the names at y + 46, so
    // with y at the limit, h - 90, the names sit at h - 44. Beyond that, the block moves to a new
    // page, with its lines at 94.
    if (y > h - 90) {
        pdf.agregarPagina();
        y = 60;
    }
    const double s = y + 34;
    pdf.fijarColorLinea(QColor(150, 150, 150));
    pdf.fijarAnchoLinea(0.5);
    // The lines run from 70 to 240 and, mirrored, from w - 240 to w - 70. Their midpoints, 155 and
    // w - 155, are where the names are centred, so both pairs must change together.
    pdf.linea(70, s, 240, s);
    pdf.linea(w - 240, s, w - 70, s);
    pdf.fijarFuente(false, 8);
    pdf.fijarColorTexto(QColor(110, 110, 110));
    pdf.texto(p.responsable.isEmpty() ? u"Ejecuta / Contratista"_s : p.responsable, 155, s + 12,
              Alineacion::Centro);
    pdf.texto(p.ito.isEmpty() ? u"Inspección Técnica (ITO)"_s : p.ito, w - 155, s + 12,
              Alineacion::Centro);
    return cerrarPdf(pdf, fecha,
                     u"Protocolo "_s + codigoOTitulo(p.codigo, p.titulo) + u" - "_s + doc.nombre);
}

// Prints the five text sections of the procedure it receives. They share one y, which carries the
// position down the page, so the calls must stay in printing order.
ArchivoGenerado pdfProcedimiento(const budget::Presupuesto &doc, const quality::Procedimiento &p,
                                 const QString &fecha)
{
    LienzoPdf pdf(Orientacion::Vertical);
    const double y0 = encabezadoPdf(pdf, doc, fecha,
                                    u"Procedimiento constructivo"_s
                                        + (p.codigo.isEmpty() ? QString() : u" "_s + p.codigo));
    pdf.fijarFuente(true, 11);
    pdf.fijarColorTexto(QColor(30, 30, 30));
    pdf.texto(p.titulo.isEmpty() ? u"Procedimiento"_s : p.titulo, 40, y0);
    double y = y0 + 16;
    parrafoTitulado(pdf, u"Objetivo"_s, p.objetivo, y);
    parrafoTitulado(pdf, u"Alcance"_s, p.alcance, y);
    parrafoTitulado(pdf, u"Desarrollo"_s, p.desarrollo, y);
    parrafoTitulado(pdf, u"Controles de calidad"_s, p.controles, y);
    parrafoTitulado(pdf, u"Registros"_s, p.registros, y);
    return cerrarPdf(pdf, fecha,
                     u"Procedimiento "_s + codigoOTitulo(p.codigo, p.titulo) + u" - "_s
                         + doc.nombre);
}

ArchivoGenerado pdfNoConformidades(const budget::Presupuesto &doc, const QString &fecha)
{
    const quality::RegistroCalidad r = quality::normalizarCalidad(doc);
    const PartidasDoc partidas(doc);
    // Sorts a copy by number and leaves the register's order alone. The sort is stable, so entries
    // with the same number keep their register order, and the photo pages follow the same sequence
    // as the table.
    QList<quality::NoConformidad> ncs = r.noConformidades;
    std::ranges::stable_sort(ncs, {}, &quality::NoConformidad::numero);

    LienzoPdf pdf(Orientacion::Horizontal);
    const double w = pdf.anchoPagina();
    const double h = pdf.altoPagina();
    const double y0 = encabezadoPdf(pdf, doc, fecha, u"Registro de No Conformidades"_s);
    OpcionesTabla op = tablaRegistro(y0, 8, 3);
    op.cabecera = {u"N°"_s,          u"Fecha"_s,  u"Partida"_s,
                   u"Descripción"_s, u"Causa"_s,  u"Acción correctiva"_s,
                   u"Responsable"_s, u"Estado"_s, u"Cierre"_s};
    op.columnas = {columnaFija(28, Alineacion::Centro),
                   columnaFija(56),
                   columnaFlexible(),
                   columnaFlexible(),
                   columnaFlexible(),
                   columnaFlexible(),
                   columnaFlexible(),
                   columnaFija(58),
                   columnaFija(56)};
    // One flag per table row, filled together with op.cuerpo so that the cell handler can look it
    // up by row.
    QList<bool> abiertas;
    bool hayFotos = false;
    for (const quality::NoConformidad &n : ncs) {
        const bool cerrada = n.estado == quality::EstadoNc::Cerrada;
        // The closing date depends on the state: an entry that is not closed shows a dash even if
        // fechaCierre holds a value.
        op.cuerpo.append({QString::number(n.numero), fechaCorta(n.fecha),
                          partidas.texto(n.partidaId), oGuion(n.descripcion), oGuion(n.causa),
                          oGuion(n.accion), oGuion(n.responsable), quality::etiqueta(n.estado),
                          cerrada ? fechaCorta(n.fechaCierre) : u"—"_s});
        abiertas.append(!cerrada);
        hayFotos = hayFotos || !n.evidencias.isEmpty();
    }
    // Colours "Estado", column 7 counted from zero, in red for entries not yet closed. A row
    // outside the list yields false and keeps its colour.
    op.alCelda = [abiertas](CeldaPdf &c) {
        if (c.seccion == SeccionTabla::Cuerpo && c.columna == 7 && abiertas.value(c.fila))
            c.estilo.colorTexto = QColor(194, 65, 47);
    };
    dibujarTabla(pdf, op);
    if (ncs.isEmpty())
        mensajeVacio(pdf, u"Sin no conformidades registradas."_s, 40, y0 + 20);

    if (hayFotos) {
        pdf.agregarPagina();
        encabezadoPdf(pdf, doc, fecha, u"Evidencias fotográficas de no conformidades"_s);
        // Three photos per row: 80 units go to the side margins and 28 to two gaps. A page 828
        // wide gives t = 240, alto = 168 and fila = 204, where the extra 36 hold the caption
        // lines.
        const double t = (w - 80 - 2 * 14) / 3;
        const double alto = 0.7 * t;
        const double fila = alto + 36;
        // The first photo page starts at 120 to clear the letterhead; later ones have none and
        // start at 60.
        double y = 120;
        // Lives outside the loop over entries, so photos of different non-conformities can share a
        // row. That is why every caption repeats the number.
        int columna = 0;
        for (const quality::NoConformidad &n : ncs) {
            for (const quality::Evidencia &e : n.evidencias) {
                // Checks for space just at the start of a row, so a row is not split between
                // pages. With fila = 204 and a page 595 high, rows at 120 and 324 fit (324 + 204 =
                // 528, within 555), and the next goes to a new page at 60.
                if (columna == 0 && y + fila > h - 40) {
                    pdf.agregarPagina();
                    y = 60;
                }
                const double x = 40 + columna * (t + 14);
                // La foto cabe entera en la celda sin deformarse; si no se puede leer, marco gris.
                if (!pdf.imagenAjustada(e.img, x, y, t, alto)) {
                    pdf.fijarColorLinea(QColor(200, 200, 200));
                    pdf.fijarAnchoLinea(0.6);
                    pdf.rect(x, y, t, alto);
                }
                pdf.fijarFuente(true, 7.5);
                pdf.fijarColorTexto(QColor(40, 40, 40));
                pdf.texto(u"NC N° %1"_s.arg(n.numero), x, y + alto + 10);
                pdf.fijarFuente(false, 7.5);
                pdf.fijarColorTexto(QColor(90, 84, 70));
                pdf.texto(u"Foto: "_s + fechaCorta(e.fechaFoto) + u"   ·   Hallazgo: "_s
                              + fechaCorta(e.fechaHallazgo),
                          x, y + alto + 19);
                // The note gets a single line, since the row height leaves no space for more.
                // Wrapping and measuring must come after the 7.5 font is set, because the widths
                // have to match the font used to print.
                if (!e.nota.trimmed().isEmpty()) {
                    const QStringList lineas = pdf.dividirTexto(e.nota, t);
                    QString primera = lineas.value(0);
                    if (lineas.size() > 1) {
                        // Removes characters from the end until the text plus the ellipsis fits in
                        // t. The empty check ends the loop even if the ellipsis alone were too
                        // wide.
                        while (!primera.isEmpty() && pdf.anchoTexto(primera + u"…"_s) > t)
                            primera.chop(1);
                        primera += u"…"_s;
                    }
                    pdf.texto(primera, x, y + alto + 28);
                }
                if (++columna == 3) {
                    columna = 0;
                    y += fila;
                }
            }
        }
    }
    return cerrarPdf(pdf, fecha, u"No conformidades - "_s + doc.nombre);
}

// Draws a 5×5 heat map with its legend, and below it the table of risks. The map counts open risks
// while the table lists closed ones as well, so the totals can differ.
ArchivoGenerado pdfRiesgos(const budget::Presupuesto &doc, const QString &fecha)
{
    const quality::RegistroCalidad r = quality::normalizarCalidad(doc);
    const PartidasDoc partidas(doc);
    LienzoPdf pdf(Orientacion::Horizontal);
    const double y0
        = encabezadoPdf(pdf, doc, fecha, u"Matriz de riesgos (pensamiento basado en riesgos)"_s);
    // Grid cell size and left edge. The axis titles further down use 65, half of the 5 × 26 = 130
    // grid, as a literal, so a new cell size requires updating it.
    constexpr double kCelda = 26;
    constexpr double x0 = 78;
    const double t0 = y0 + 6;

    // Indexed as [probability - 1][impact - 1]; the drawing loop reads it the same way.
    int cuenta[5][5] = {};
    for (const quality::Riesgo &x : r.riesgos) {
        if (x.estado == quality::EstadoRiesgo::Cerrado)
            continue;
        // Fractional scores go to the nearest cell: probability 3.5 with impact 2 counts in row 4,
        // column 2. Scores that round outside 1 to 5 are left off the map but still appear in the
        // table.
        const int p = redondeado(x.probabilidad);
        const int i = redondeado(x.impacto);
        if (p >= 1 && p <= 5 && i >= 1 && i <= 5)
            ++cuenta[p - 1][i - 1];
    }
    for (int fila = 0; fila < 5; ++fila) {
        for (int col = 0; col < 5; ++col) {
            // Probability grows upward: the top row, fila 0, is 5 and the bottom row is 1. Impact
            // grows from left to right.
            const int p = 5 - fila;
            const int i = col + 1;
            // Takes the colour from nivelRiesgo, the same function the table uses, so map and
            // table follow a single classification.
            const QColor color = colorHex(quality::nivelRiesgo(p, i).color);
            const double cx = x0 + col * kCelda;
            const double cy = t0 + fila * kCelda;
            pdf.fijarRelleno(aclarar(color, 0.5));
            pdf.fijarColorLinea(Qt::white);
            pdf.fijarAnchoLinea(1);
            pdf.rect(cx, cy, kCelda, kCelda, ModoRelleno::RellenoYTrazo);
            // A zero count leaves the cell coloured but without a number. The count uses the
            // unaltered level colour, to stand out from the fill that went through aclarar.
            if (const int n = cuenta[p - 1][i - 1]) {
                pdf.fijarFuente(true, 11);
                pdf.fijarColorTexto(color);
                pdf.texto(QString::number(n), cx + kCelda / 2, cy + kCelda / 2 + 4,
                          Alineacion::Centro);
            }
        }
    }
    pdf.fijarFuente(false, 8);
    pdf.fijarColorTexto(QColor(90, 90, 90));
    // Labels run from 5 down to 1 to match the inverted rows of the grid.
    for (int fila = 0; fila < 5; ++fila)
        pdf.texto(QString::number(5 - fila), x0 - 8, t0 + fila * kCelda + kCelda / 2 + 3,
                  Alineacion::Centro);
    for (int col = 0; col < 5; ++col)
        pdf.texto(QString::number(col + 1), x0 + col * kCelda + kCelda / 2, t0 + 5 * kCelda + 12,
                  Alineacion::Centro);
    pdf.fijarFuente(true, 7);
    pdf.fijarColorTexto(QColor(110, 110, 110));
    pdf.textoRotado(u"Probabilidad"_s, x0 - 40, t0 + 65, 90, Alineacion::Centro);
    pdf.texto(u"Impacto"_s, x0 + 65, t0 + 5 * kCelda + 24, Alineacion::Centro);

    // The legend begins 30 units right of the grid, at 78 + 130 + 30 = 238, and advances 70 per
    // level: 238, 308, 378, 448.
    double x = x0 + 5 * kCelda + 30;
    for (const quality::NivelRiesgo nivel :
         {quality::NivelRiesgo::Bajo, quality::NivelRiesgo::Medio, quality::NivelRiesgo::Alto,
          quality::NivelRiesgo::Critico}) {
        // Picks a sample score for each level and passes it to nivelRiesgo with impact 1 to get
        // the swatch colour. The scores must stay in line with the ranges in nivelRiesgo;
        // otherwise a swatch would show another level's colour beside its label.
        const int valor = nivel == quality::NivelRiesgo::Bajo    ? 0
                          : nivel == quality::NivelRiesgo::Medio ? 5
                          : nivel == quality::NivelRiesgo::Alto  ? 10
                                                                 : 15;
        const QColor color = colorHex(quality::nivelRiesgo(valor, 1).color);
        pdf.fijarRelleno(color);
        pdf.rect(x, t0 + 4, 10, 10, ModoRelleno::Relleno);
        pdf.fijarFuente(false, 8.5);
        pdf.fijarColorTexto(QColor(60, 56, 48));
        pdf.texto(quality::etiqueta(nivel), x + 15, t0 + 13);
        x += 70;
    }

    // Leaves the table 10 units below the "Impacto" title, which is written at t0 + 154; the table
    // starts at t0 + 164.
    const double yTabla = t0 + 5 * kCelda + 34;
    OpcionesTabla op = tablaRegistro(yTabla, 7.5, 2.5);
    op.cabecera
        = {u"Código"_s, u"Proceso / partida"_s, u"Descripción"_s, u"Tipo"_s,  u"P×I"_s, u"Nivel"_s,
           u"Acción"_s, u"Responsable"_s,       u"Residual"_s,    u"Estado"_s};
    op.columnas = {columnaFija(44),
                   columnaFlexible(),
                   columnaFlexible(),
                   columnaFlexible(),
                   columnaFija(46, Alineacion::Centro),
                   columnaFija(44),
                   columnaFlexible(),
                   columnaFlexible(),
                   columnaFija(42, Alineacion::Centro),
                   columnaFlexible()};
    QList<QColor> colores;
    for (const quality::Riesgo &x : r.riesgos) {
        // Uses the scores as stored, without the rounding applied for the map, so a risk of 3.5 ×
        // 2 is shown and classified with 3.5.
        const quality::NivelCalculado n = quality::nivelRiesgo(x.probabilidad, x.impacto);
        op.cuerpo.append(
            {oGuion(x.codigo), x.partidaId ? partidas.texto(x.partidaId) : oGuion(x.proceso),
             oGuion(x.descripcion), quality::etiqueta(x.tipo),
             numeroCorto(x.probabilidad) + u"×"_s + numeroCorto(x.impacto) + u"="_s
                 + QString::number(n.valor),
             n.label, quality::etiqueta(x.accion), oGuion(x.responsable),
             QString::number(quality::nivelResidual(x).valor), quality::etiqueta(x.estado)});
        // Stored per body row, in step with op.cuerpo, for the handler that paints column 5,
        // "Nivel".
        colores.append(colorHex(n.color));
    }
    op.alCelda = [colores](CeldaPdf &c) {
        if (c.seccion == SeccionTabla::Cuerpo && c.columna == 5) {
            c.estilo.negrita = true;
            c.estilo.colorTexto = colores.value(c.fila);
        }
    };
    dibujarTabla(pdf, op);
    if (r.riesgos.isEmpty())
        mensajeVacio(pdf, u"Sin riesgos registrados."_s, x0, t0 + 5 * kCelda + 50);
    return cerrarPdf(pdf, fecha, u"Matriz de riesgos - "_s + doc.nombre);
}

// Prints one row per objective in register order, starting the table directly at the y0 returned
// by the header.
ArchivoGenerado pdfObjetivos(const budget::Presupuesto &doc, const QString &fecha)
{
    const quality::RegistroCalidad r = quality::normalizarCalidad(doc);
    LienzoPdf pdf(Orientacion::Vertical);
    const double y0 = encabezadoPdf(pdf, doc, fecha, u"Objetivos de calidad"_s);
    OpcionesTabla op = tablaRegistro(y0, 8.5, 3);
    op.cabecera = {u"Objetivo"_s,     u"Indicador"_s,   u"Meta"_s,  u"Actual"_s,
                   u"Cumplimiento"_s, u"Responsable"_s, u"Plazo"_s, u"Estado"_s};
    op.columnas = {columnaFlexible(),
                   columnaFlexible(),
                   columnaFlexible(Alineacion::Derecha),
                   columnaFlexible(Alineacion::Derecha),
                   columnaFlexible(Alineacion::Derecha),
                   columnaFlexible(),
                   columnaFlexible(),
                   columnaFlexible()};
    // Target and current value carry the objective's own unit, so 95 with "%" prints as "95 %".
    // Compliance is calculated by cumplimientoObjetivo and is a percentage whatever that unit is.
    for (const quality::ObjetivoCalidad &o : r.objetivos)
        op.cuerpo.append({oGuion(o.objetivo), oGuion(o.indicador),
                          numeroCorto(o.meta) + u' ' + o.unidad,
                          numeroCorto(o.actual) + u' ' + o.unidad,
                          QString::number(quality::cumplimientoObjetivo(o)) + u'%',
                          oGuion(o.responsable), fechaCorta(o.plazo), quality::etiqueta(o.estado)});
    dibujarTabla(pdf, op);
    if (r.objetivos.isEmpty())
        mensajeVacio(pdf, u"Sin objetivos de calidad definidos."_s, 40, y0 + 20);
    return cerrarPdf(pdf, fecha, u"Objetivos de calidad - "_s + doc.nombre);
}

} // namespace zarvo::documents
