// Plan de Aseguramiento de la Calidad en PDF (portada, índice con páginas y pie propio) y en
// documento de procesador de texto (portada, índice y secciones).

#include "core/config/config_empresa.h"
#include "core/quality/calculos_calidad.h"
#include "documents/calidad_comun.h"
#include "documents/documento_word.h"
#include "documents/documentos_calidad.h"
#include "documents/membrete_pdf.h"

using namespace Qt::Literals::StringLiterals;

namespace zarvo::documents {

using namespace calidad;

namespace {

// Side margin shared by the cover contents, the index, the body and the footer, so that their
// edges line up.
constexpr double kM = 48;

// Neutral form of a section, filled once by seccionesPac and then rendered by the PDF and the
// word-processor builders. A section uses either texto or head and rows, according to esTabla.
struct SeccionPac
{
    QString titulo;
    QString texto;        // secciones de texto
    bool esTabla = false; // si no, de texto
    QStringList head;
    QList<QStringList> rows;
    std::optional<double> primera; // ancho fijo de la primera columna
};

// Builds the executive summary from the plan and the sizes of the register's lists, so the counts
// follow the data on every generation. With conCierre false the paragraph ends right after the
// follow-up sentence.
QString resumenPac(const budget::Presupuesto &doc, const quality::RegistroCalidad &r,
                   bool conCierre)
{
    const quality::PlanAseguramiento &p = r.pac;
    QString t
        = u"Este Plan de Aseguramiento de la Calidad (versión "_s + p.version + u", estado: "_s
          + quality::etiqueta(p.estado)
          + u") establece la organización, los controles y los registros de calidad del proyecto "_s
          + proyectoDe(doc);
    // Without an owner the clause is skipped and the project name is followed directly by the full
    // stop that opens the next piece.
    if (!doc.antecedentes.propietario.isEmpty())
        t += u", para el mandante "_s + doc.antecedentes.propietario;
    // The arg() calls act on this literal before it is appended. A project or owner name
    // containing something like %1 is already in t and is therefore left alone.
    t += u". Contempla %1 norma(s) aplicable(s), %2 responsable(s) de calidad, %3 control(es) "
         "planificado(s) en el PCDC, %4 protocolo(s) de inspección y %5 procedimiento(s) "
         "constructivo(s). El seguimiento se realiza mediante auditorías internas, indicadores de "
         "calidad y el registro y cierre de no conformidades"_s.arg(p.normas.size())
             .arg(p.responsables.size())
             .arg(r.pcdc.size())
             .arg(r.protocolos.size())
             .arg(r.procedimientos.size());
    t += conCierre
             ? u", asegurando la trazabilidad de la evidencia desde la recepción de materiales "
               "hasta la recepción de la obra."_s
             : u"."_s;
    return t;
}

// The word flag changes two things: the date format in the revision history and whether the
// summary carries its closing clause, which only the PDF gets.
QList<SeccionPac> seccionesPac(const budget::Presupuesto &doc, const quality::RegistroCalidad &r,
                               bool word)
{
    const quality::PlanAseguramiento &p = r.pac;
    const auto tabla = [](const QString &titulo, const QStringList &head,
                          const QList<QStringList> &rows, std::optional<double> primera = {}) {
        SeccionPac s;
        s.titulo = titulo;
        s.esTabla = true;
        s.head = head;
        s.rows = rows;
        s.primera = primera;
        return s;
    };
    const auto texto = [](const QString &titulo, const QString &t) {
        SeccionPac s;
        s.titulo = titulo;
        s.texto = t;
        return s;
    };
    // Lists with no entries stay empty here; the two renderers detect that and print their own
    // notice in place of a table.
    QList<QStringList> normas, responsables, organigrama, comunicaciones, documentos, historial;
    for (const auto &x : p.normas)
        normas.append({oGuion(x.codigo), oGuion(x.titulo)});
    for (const auto &x : p.responsables)
        responsables.append({oGuion(x.nombre), oGuion(x.cargo), oGuion(x.rol)});
    for (const auto &x : p.organigrama)
        organigrama.append(
            {oGuion(x.cargo), oGuion(x.nombre), oGuion(x.dependeDe), oGuion(x.funciones)});
    for (const auto &x : p.comunicaciones)
        comunicaciones.append({oGuion(x.tema), oGuion(x.emisor), oGuion(x.receptor),
                               oGuion(x.frecuencia), oGuion(x.medio)});
    for (const auto &x : p.documentos)
        documentos.append(
            {oGuion(x.codigo), oGuion(x.nombre), oGuion(x.version), oGuion(x.control)});
    // Cells must follow the order of the heading given below: version, state, date, note, author.
    for (const auto &x : p.historial)
        historial.append({u"v"_s + x.version, quality::etiqueta(x.estado),
                          word ? fechaDocumentoPlano(x.fecha) : fechaCorta(x.fecha), oGuion(x.nota),
                          oGuion(x.autor)});
    // The order of this list is the order of the document and the source of its numbering, in the
    // index as well as in the body. Inserting a section renumbers those after it in both formats.
    // The trailing number in some tables fixes the width of the first column and is used by the
    // PDF alone.
    return {
        texto(u"Resumen ejecutivo"_s, resumenPac(doc, r, !word)),
        texto(u"Objetivo"_s, p.objetivo),
        texto(u"Alcance"_s, p.alcance),
        texto(u"Política de calidad"_s, p.politica),
        tabla(u"Normas aplicables"_s, {u"Código"_s, u"Título / referencia"_s}, normas, 120),
        tabla(u"Organización y responsables de calidad"_s,
              {u"Nombre"_s, u"Cargo"_s, u"Rol en calidad"_s}, responsables),
        tabla(u"Organigrama de calidad"_s,
              {u"Cargo"_s, u"Nombre"_s, u"Depende de"_s, u"Funciones"_s}, organigrama, 110),
        tabla(u"Matriz de comunicaciones"_s,
              {u"Información / tema"_s, u"Emisor"_s, u"Receptor"_s, u"Frecuencia"_s, u"Medio"_s},
              comunicaciones),
        texto(u"Plan de auditorías"_s, p.auditorias),
        tabla(u"Control de documentos"_s,
              {u"Código"_s, u"Documento"_s, u"Versión"_s, u"Estado / control"_s}, documentos, 100),
        tabla(u"Control de revisiones"_s,
              {u"Versión"_s, u"Estado"_s, u"Fecha"_s, u"Nota"_s, u"Autor"_s}, historial),
    };
}

// Draws on the current page at fixed heights, so it has to run while the document still has just
// its first page. Only the signature block moves, since it follows the end of the identification
// table.
void portadaPdf(LienzoPdf &pdf, const budget::Presupuesto &doc, const quality::RegistroCalidad &r,
                const QString &fecha)
{
    const double w = pdf.anchoPagina();
    const double h = pdf.altoPagina();
    const config::ConfigEmpresa cfg = config::leerConfig();

    pdf.fijarColorLinea(QColor(150, 150, 150));
    pdf.fijarAnchoLinea(1);
    // The frame runs from 40 down to h - 42, and the version text at h - 54 therefore falls inside
    // it.
    pdf.rect(34, 40, w - 68, h - 82);

    pdf.fijarFuente(true, 15);
    pdf.fijarColorTexto(QColor(26, 21, 3));
    // With no company name configured, the title supplied by marcaDocumento takes its place.
    pdf.texto(cfg.empresa.nombre.isEmpty() ? marcaDocumento(cfg.empresa.nombre).titulo
                                           : cfg.empresa.nombre,
              w / 2, 92, Alineacion::Centro);
    pdf.fijarFuente(false, 9);
    pdf.fijarColorTexto(QColor(120, 110, 92));
    pdf.texto(config::lineaContacto(cfg.empresa), w / 2, 108, Alineacion::Centro);

    pdf.fijarFuente(false, 10.5);
    pdf.fijarColorTexto(QColor(90, 84, 70));
    pdf.texto(u"SISTEMA DE GESTIÓN DE CALIDAD"_s, w / 2, 196, Alineacion::Centro);
    pdf.fijarFuente(true, 22);
    pdf.fijarColorTexto(QColor(30, 30, 30));
    pdf.texto(u"PLAN DE ASEGURAMIENTO"_s, w / 2, 232, Alineacion::Centro);
    pdf.texto(u"DE LA CALIDAD (PAC)"_s, w / 2, 258, Alineacion::Centro);

    // Un nombre largo baja de a 15 puntos; más de dos líneas no caben antes de la tabla.
    pdf.fijarFuente(false, 13);
    pdf.fijarColorTexto(QColor(10, 143, 176));
    const QStringList lineas = pdf.dividirTexto(proyectoDe(doc), w - 2 * kM - 20);
    // Baselines fall at 292 and 307, ahead of the table that starts at 330; further lines are
    // dropped.
    for (qsizetype i = 0; i < std::min<qsizetype>(lineas.size(), 2); ++i)
        pdf.texto(lineas[i], w / 2, 292 + 15 * double(i), Alineacion::Centro);

    OpcionesTabla id;
    id.cuerpo = identificacionPac(doc, r.pac, fecha);
    // Label and value alternate twice across the row, so identificacionPac has to deliver four
    // cells per row. The cell hook below shades columns 0 and 2, the labels.
    id.columnas = {columnaFija(105), columnaFlexible(), columnaFija(92), columnaFlexible()};
    id.tema = TemaTabla::Rejilla;
    id.inicioY = 330;
    id.margenIzq = id.margenDer = kM;
    id.tamanoFuente = 9;
    id.relleno = 5;
    id.colorLinea = QColor(180, 180, 180);
    id.anchoLinea = 0.4;
    id.colorTexto = QColor(40, 40, 40);
    id.alCelda = [](CeldaPdf &c) {
        if (c.columna == 0 || c.columna == 2) {
            c.estilo.negrita = true;
            c.estilo.relleno = QColor(238, 238, 238);
        }
    };
    // The gap of 26 leaves room for the heading, which is drawn at this height and not below it.
    double y = dibujarTabla(pdf, id) + 26;

    pdf.fijarFuente(true, 9.5);
    pdf.fijarColorTexto(QColor(40, 40, 40));
    pdf.texto(u"Responsables del documento"_s, kM, y);

    OpcionesTabla firmas;
    firmas.cabecera = {u"Elaboró"_s, u"Revisó"_s, u"Aprobó"_s};
    // Row 0 holds the names, row 1 is the blank space to sign in and row 2 its caption. The cell
    // hook refers to rows 1 and 2 by number, so reordering them means changing it too.
    firmas.cuerpo = {firmantesPac(r.pac),
                     {QString(), QString(), QString()},
                     {u"(firma)"_s, u"(firma)"_s, u"(firma)"_s}};
    firmas.columnas = {columnaFlexible(Alineacion::Centro), columnaFlexible(Alineacion::Centro),
                       columnaFlexible(Alineacion::Centro)};
    firmas.tema = TemaTabla::Rejilla;
    firmas.estiloCabecera = estiloCabecera();
    firmas.inicioY = y + 6;
    firmas.margenIzq = firmas.margenDer = kM;
    firmas.tamanoFuente = 9;
    firmas.relleno = 6;
    firmas.centrarVertical = true;
    firmas.colorLinea = QColor(180, 180, 180);
    firmas.anchoLinea = 0.4;
    firmas.alCelda = [](CeldaPdf &c) {
        if (c.seccion != SeccionTabla::Cuerpo)
            return;
        // An empty row would otherwise be only about as tall as a line of text, too little for a
        // signature.
        if (c.fila == 1)
            c.estilo.altoMinimo = 30;
        if (c.fila == 2) {
            c.estilo.colorTexto = QColor(150, 150, 150);
            c.estilo.tamano = 7.5;
        }
    };
    dibujarTabla(pdf, firmas);

    pdf.fijarFuente(false, 8);
    pdf.fijarColorTexto(QColor(120, 110, 92));
    pdf.texto(u"PAC-v"_s + r.pac.version + u"  ·  "_s + fecha, w / 2, h - 54, Alineacion::Centro);
}

// One index line, recorded when the section title is drawn, since its page is not known earlier.
struct EntradaIndice
{
    int numero;
    QString titulo;
    int pagina;
};

// Fills the page that pdfPac left blank behind the cover, so it must run after the body. There is
// no page break in the loop: the eleven sections put the last baseline at 116 + 10 × 22 = 336.
void indicePdf(LienzoPdf &pdf, const QList<EntradaIndice> &entradas)
{
    pdf.irAPagina(2);
    const double w = pdf.anchoPagina();
    pdf.fijarFuente(true, 15);
    pdf.fijarColorTexto(QColor(30, 30, 30));
    pdf.texto(u"ÍNDICE"_s, kM, 84);
    pdf.fijarColorLinea(QColor(200, 200, 200));
    pdf.fijarAnchoLinea(0.8);
    pdf.linea(kM, 92, w - kM, 92);

    double y = 116;
    for (const EntradaIndice &e : entradas) {
        pdf.fijarFuente(false, 10.5);
        pdf.fijarColorTexto(QColor(50, 50, 50));
        const QString izquierda = u"%1.   "_s.arg(e.numero) + e.titulo;
        const QString pagina = QString::number(e.pagina);
        pdf.texto(izquierda, kM, y);
        pdf.texto(pagina, w - kM, y, Alineacion::Derecha);
        // Both ends of the dotted leader are measured with the font just used for the texts and
        // keep a gap of 8. A title 150 wide starts its leader at 48 + 150 + 8 = 206.
        const double desde = kM + pdf.anchoTexto(izquierda) + 8;
        const double hasta = w - kM - pdf.anchoTexto(pagina) - 8;
        // A title that reaches the page number gets no leader, which would otherwise run
        // backwards.
        if (hasta > desde) {
            pdf.fijarColorLinea(QColor(195, 195, 195));
            pdf.fijarAnchoLinea(0.5);
            pdf.lineaDiscontinua(desde, y - 2, hasta, y - 2, 1, 2);
        }
        y += 22;
    }
}

// Needs the final page count, so it runs once all pages exist; pages added later would lack a
// footer and make the total wrong.
void piePac(LienzoPdf &pdf, const QString &version)
{
    const QString empresa = nombreEmpresa();
    const int n = pdf.numeroPaginas();
    // Starting at 2 leaves the cover without a footer, yet the cover still counts: in a document
    // of five pages the first footer reads "Página 2 de 5".
    for (int t = 2; t <= n; ++t) {
        pdf.irAPagina(t);
        const double w = pdf.anchoPagina();
        const double h = pdf.altoPagina();
        pdf.fijarColorLinea(QColor(215, 215, 215));
        pdf.fijarAnchoLinea(0.5);
        // The rule lies at h - 42, below the h - 50 limit the body keeps to, so text and footer do
        // not meet.
        pdf.linea(kM, h - 42, w - kM, h - 42);
        pdf.fijarFuente(false, 7.5);
        pdf.fijarColorTexto(QColor(140, 140, 140));
        pdf.texto(empresa + u"  ·  PAC-v"_s + version, kM, h - 30);
        pdf.texto(u"Página %1 de %2"_s.arg(t).arg(n), w - kM, h - 30, Alineacion::Derecha);
    }
}

QString nombrePac(const budget::Presupuesto &doc)
{
    return u"PAC "_s + nombreSeguro(doc.nombre, u"Documento"_s);
}

} // namespace

// Works in two passes: cover, blank index page and body first, noting the page of each title, then
// the index and the footers, which depend on the finished pagination.
ArchivoGenerado pdfPac(const budget::Presupuesto &doc, const QString &fecha)
{
    const quality::RegistroCalidad r = quality::normalizarCalidad(doc);
    LienzoPdf pdf(Orientacion::Vertical);
    const double w = pdf.anchoPagina();
    const double h = pdf.altoPagina();
    portadaPdf(pdf, doc, r, fecha);
    pdf.agregarPagina(); // índice, se llena al final
    pdf.agregarPagina();
    double y = 70;

    QList<EntradaIndice> indice;
    int numero = 0;
    for (const SeccionPac &s : seccionesPac(doc, r, false)) {
        ++numero;
        // Keeps a title from being stranded at the foot of a page: on a page 800 high, a section
        // due to start below 680 moves to the next one.
        if (y > h - 120) {
            pdf.agregarPagina();
            y = 70;
        }
        // Must come after the possible page break, so that the index gets the page where the title
        // really lands.
        indice.append({numero, s.titulo, pdf.paginaActual()});
        pdf.fijarFuente(true, 12);
        pdf.fijarColorTexto(QColor(10, 143, 176));
        pdf.texto(u"%1.  "_s.arg(numero) + s.titulo, kM, y);
        y += 8;
        pdf.fijarColorLinea(QColor(220, 220, 220));
        pdf.fijarAnchoLinea(0.6);
        pdf.linea(kM, y, w - kM, y);
        y += 15;

        // Text made up only of spaces or line breaks counts as empty, as does a table without
        // rows.
        const bool vacia = s.esTabla ? s.rows.isEmpty() : s.texto.trimmed().isEmpty();
        if (vacia) {
            pdf.fijarFuente(false, 9);
            pdf.fijarCursiva(true);
            pdf.fijarColorTexto(QColor(150, 150, 150));
            pdf.texto(u"(Sin información)"_s, kM, y);
            pdf.fijarCursiva(false);
            y += 16;
        } else if (!s.esTabla) {
            pdf.fijarFuente(false, 9.5);
            pdf.fijarColorTexto(QColor(55, 52, 45));
            for (const QString &linea : pdf.dividirTexto(s.texto, w - 2 * kM)) {
                // Checked before each line, so long text flows over as many pages as it needs.
                // Font and colour are set again because the new page is started in the middle of
                // the loop.
                if (y > h - 50) {
                    pdf.agregarPagina();
                    y = 70;
                    pdf.fijarFuente(false, 9.5);
                    pdf.fijarColorTexto(QColor(55, 52, 45));
                }
                pdf.texto(linea, kM, y);
                y += 13;
            }
            y += 8;
        } else {
            OpcionesTabla op;
            op.cabecera = s.head;
            op.cuerpo = s.rows;
            // Columns are counted from the heading, not from the rows, and the first one is fixed
            // only when the section asks for it.
            for (qsizetype c = 0; c < s.head.size(); ++c)
                op.columnas.append(c == 0 && s.primera ? columnaFija(*s.primera)
                                                       : columnaFlexible());
            op.tema = TemaTabla::Rejilla;
            op.estiloCabecera = estiloCabecera();
            op.inicioY = y;
            op.margenIzq = op.margenDer = kM;
            // Same top and bottom limits as the text branch, so a table that continues on another
            // page starts and ends level with running text.
            op.margenSup = 70;
            op.margenInf = 50;
            op.tamanoFuente = 8.5;
            op.relleno = 4;
            op.colorLinea = QColor(195, 195, 195);
            op.anchoLinea = 0.3;
            // Where the table ended plus a gap of 14 becomes the start of the next section, which
            // the check at the top of the loop may still move to a new page.
            y = dibujarTabla(pdf, op) + 14;
        }
    }
    // The index goes before the footers and both before bytes(), which takes the finished
    // document.
    indicePdf(pdf, indice);
    piePac(pdf, r.pac.version);
    return {pdf.bytes(),
            nombreSeguro(nombrePac(doc), u"Documento"_s) + u" - "_s + fecha + u".pdf"_s,
            u"application/pdf"_s};
}

// Assembles the document as one HTML string, cover, index and sections in that order, and hands it
// to envolverWord with the cover styles. It shares the section list with the PDF, but here no page
// numbers are computed.
ArchivoGenerado wordPac(const budget::Presupuesto &doc, const QString &fecha)
{
    const quality::RegistroCalidad r = quality::normalizarCalidad(doc);
    const config::ConfigEmpresa cfg = config::leerConfig();
    const QList<QStringList> id = identificacionPac(doc, r.pac, fecha);
    const QStringList firmantes = firmantesPac(r.pac);

    // Data is escaped piece by piece as it is joined to the markup; a name with & or < would
    // otherwise alter the structure.
    QString c = u"<div class=\"cover\">\n<div class=\"c-emp\">"_s
                + escaparHtml(cfg.empresa.nombre.isEmpty() ? u"Mi empresa"_s : cfg.empresa.nombre)
                + u"</div>\n<div class=\"c-memb\">"_s
                + escaparHtml(config::lineaContacto(cfg.empresa))
                + u"</div>\n<div class=\"c-sgc\">SISTEMA DE GESTIÓN DE CALIDAD</div>\n"
                  "<div class=\"c-title\">PLAN DE ASEGURAMIENTO<br/>DE LA CALIDAD (PAC)</div>\n"
                  "<div class=\"c-proj\">"_s
                + escaparHtml(proyectoDe(doc))
                + u"</div>\n<table class=\"c-id\" width=\"100%\" cellspacing=\"0\">\n"_s;
    // Each identification row is read as four cells, two label and value pairs, so a shorter row
    // would be indexed out of range.
    for (qsizetype i = 0; i < id.size(); ++i) {
        const QStringList &f = id[i];
        // Widths are written in the first row only and add up to 17 + 33 + 17 + 33 = 100 percent,
        // setting the columns for the rows below.
        const bool primera = i == 0;
        c += u"<tr><th"_s + (primera ? u" width=\"17%\""_s : QString()) + u'>' + escaparHtml(f[0])
             + u"</th><td"_s + (primera ? u" width=\"33%\""_s : QString()) + u'>'
             + escaparHtml(f[1]) + u"</td><th"_s + (primera ? u" width=\"17%\""_s : QString())
             + u'>' + escaparHtml(f[2]) + u"</th><td"_s
             + (primera ? u" width=\"33%\""_s : QString()) + u'>' + escaparHtml(f[3])
             + u"</td></tr>\n"_s;
    }
    c += u"</table>\n<div class=\"c-resp-t\">Responsables del documento</div>\n"
         "<table class=\"c-resp\" width=\"100%\" cellspacing=\"0\">\n"
         "<tr><th width=\"33%\">Elaboró</th><th width=\"33%\">Revisó</th><th width=\"34%\">Aprobó</th></tr>\n<tr>"_s;
    // One cell per signatory; the heading above has three columns, so three names are expected.
    for (const QString &n : firmantes)
        c += u"<td>"_s + escaparHtml(n) + u"</td>"_s;
    c += u"</tr>\n<tr class=\"firma\"><td>(firma)</td><td>(firma)</td><td>(firma)</td></tr>\n"
         "</table>\n</div>\n"_s;

    // Kept in a variable because index and body both walk it, which guarantees that their numbers
    // and titles agree.
    const QList<SeccionPac> secciones = seccionesPac(doc, r, true);
    c += u"<div class=\"pb\">\n<h1>Índice</h1>\n"_s;
    for (qsizetype i = 0; i < secciones.size(); ++i)
        c += u"<div class=\"toc-i\">%1. "_s.arg(i + 1) + escaparHtml(secciones[i].titulo)
             + u"</div>\n"_s;
    // Closes the index block and opens the one that holds all the sections; it is closed after the
    // loop.
    c += u"</div>\n<div class=\"pb\">\n"_s;
    for (qsizetype i = 0; i < secciones.size(); ++i) {
        const SeccionPac &s = secciones[i];
        c += u"<h2>%1.&nbsp;&nbsp;"_s.arg(i + 1) + escaparHtml(s.titulo) + u"</h2>\n"_s;
        const bool vacia = s.esTabla ? s.rows.isEmpty() : s.texto.trimmed().isEmpty();
        // Emptiness is tested first, so tablaHtml is called only with at least one row.
        if (vacia)
            c += u"<p class=\"empty\">(Sin información)</p>\n"_s;
        else if (s.esTabla)
            c += tablaHtml(s.head, s.rows);
        else
            c += u"<p>"_s + escaparMultilinea(s.texto) + u"</p>\n"_s;
    }
    c += u"</div>\n"_s;
    // The third member stays empty here, whereas the PDF builder states its content type.
    return {envolverWord(u"PAC "_s + doc.nombre, estilosWordPortada(), c),
            nombreWord(nombrePac(doc), fecha),
            {}};
}

} // namespace zarvo::documents
