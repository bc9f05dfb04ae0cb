// Guía de llenado del módulo de calidad: contenido fijo con la hoja de ruta, un bloque por
// sección con ejemplos y el reparto del control entre oficina y terreno.

#include "documents/calidad_comun.h"
#include "documents/documentos_calidad.h"
#include "documents/membrete_pdf.h"

using namespace Qt::Literals::StringLiterals;

namespace zarvo::documents {

using namespace calidad;

namespace {

// Fixed content of one section of the guide, which the loop in pdfGuiaCalidad prints as a heading,
// a description, a table of examples and a closing note in italics.
struct BloqueGuia
{
    // The pointers refer to string literals, which last as long as the program and end in a null,
    // as QString::fromUtf16 needs when it gets no length. Text built at run time would have to be
    // kept alive elsewhere.
    const char16_t *nombre;
    const char16_t *lugar;
    const char16_t *descripcion;
    // Each row holds two texts, the field and its example, in the order of the two columns that
    // the table of examples declares.
    QList<QStringList> ejemplos;
    const char16_t *control;
};

// Builds the blocks in the order in which they are printed, which is also that of the first seven
// rows of the route table. The two lists are not linked in code, so a section that is added,
// renamed or moved has to be changed in both.
QList<BloqueGuia> bloquesGuia()
{
    // Adjacent literals are joined with nothing between them, so a piece that stops in the middle
    // of a sentence carries its own trailing space; without it two words would run together.
    return {
        {u"PAC — Plan de Aseguramiento de la Calidad",
         u"Oficina · al inicio",
         u"La portada del sistema de calidad de la obra. Se define una vez y se actualiza si "
         u"cambian "
         u"responsables o normas.",
         {{u"Objetivo"_s,
           u"Asegurar que la obra cumpla los estándares del contrato y la normativa vigente."_s},
          {u"Norma aplicable"_s, u"NCh 170 (hormigón), NCh 204 (acero), NCh 1537 (cargas)."_s},
          {u"Responsable"_s, u"Rolo Quintana — Jefe de Calidad; Irma Valdés — ITO."_s}},
         u"Oficina lo redacta y la ITO lo aprueba al inicio de la obra."},
        {u"Objetivos de calidad",
         u"Oficina",
         u"Metas medibles para saber si el sistema funciona. Cada objetivo lleva un indicador y "
         u"una meta.",
         {{u"Objetivo / indicador"_s, u"Protocolos aprobados a la primera inspección"_s},
          {u"Meta / actual"_s, u"95 % / (se actualiza con el avance)"_s},
          {u"Otro ejemplo"_s, u"≤ 3 no conformidades abiertas por mes"_s}},
         u"Oficina fija las metas y las revisa en el Tablero cada mes."},
        {u"Matriz de riesgos",
         u"Oficina, revisar en obra",
         u"Pensamiento basado en riesgos: qué puede salir mal en cada proceso y cómo evitarlo. "
         u"Nivel = "
         u"probabilidad × impacto (1–5 cada uno).",
         {{u"Descripción / partida"_s, u"Fisuración por curado deficiente — Hormigón G25"_s},
          {u"Prob. × Impacto"_s, u"3 × 4 = 12 (Alto)"_s},
          {u"Acción / control"_s, u"Mitigar: curado húmedo 7 días; responsable Jefe de terreno"_s},
          {u"Residual"_s, u"2 × 2 (tras la acción)"_s}},
         u"Oficina la arma; en terreno se verifica que las acciones se cumplan; se revisa "
         u"periódicamente."},
        {u"PCDC — Plan de Control de Calidad (matriz / ITP)",
         u"Oficina",
         u"El plan de QUÉ se controla en cada partida y cómo. Es la base de los protocolos.",
         {{u"Partida / característica"_s, u"Hormigón G25 fundaciones / resistencia"_s},
          {u"Norma / tolerancia"_s, u"NCh 1037 / ≥ 25 MPa a 28 días"_s},
          {u"Frecuencia / tipo"_s, u"Cada 50 m³ / H (punto de retención)"_s},
          {u"Responsable / registro"_s, u"Laboratorio / informe de ensayo"_s}},
         u"Oficina define la matriz; marca los puntos de retención (H) que detienen el avance "
         u"hasta aprobar."},
        {u"Procedimientos constructivos",
         u"Oficina",
         u"El cómo se ejecuta correctamente una partida crítica (método de trabajo, controles y "
         u"registros).",
         {{u"Título"_s, u"PC-01 Hormigonado de fundaciones"_s},
          {u"Objetivo"_s,
           u"Definir el método de colocación, compactación y curado del hormigón."_s},
          {u"Controles"_s, u"Asentamiento de cono, tiempo de vibrado, curado."_s}},
         u"Oficina los redacta; en terreno se ejecutan y se verifica su cumplimiento con los "
         u"protocolos."},
        {u"Protocolos de inspección",
         u"Terreno",
         u"Las listas de verificación que se llenan y firman en obra. Registran la evidencia de "
         u"los "
         u"controles del PCDC. Cada ítem se marca Aprobado / Rechazado / Observado.",
         {{u"Título / partida"_s, u"Recepción de enfierradura — Fundaciones"_s},
          {u"Punto de verificación"_s,
           u"Diámetro de barras conforme a plano — criterio: según plano — Aprobado"_s},
          {u"Otro punto"_s, u"Traslapos ≥ 40Ø — criterio: ≥ 40Ø — Aprobado"_s},
          {u"Firmas"_s, u"Ejecuta (contratista) e ITO"_s}},
         u"En terreno se completan antes de continuar (sobre todo en puntos de retención) y se "
         u"firman."},
        {u"No conformidades (NC)",
         u"Terreno → oficina",
         u"Cuando un control falla, se abre una NC: se describe la desviación, se analiza la causa "
         u"raíz "
         u"y se define la acción correctiva hasta cerrarla.",
         {{u"Descripción"_s, u"Hormigón con resistencia bajo lo especificado (22 vs 25 MPa)"_s},
          {u"Causa / acción"_s, u"Dosificación deficiente / evaluación estructural y refuerzo"_s},
          {u"Estado"_s, u"Abierta → En proceso → Cerrada (con fecha de cierre)"_s}},
         u"Se detecta en terreno; oficina analiza causa, define y verifica la acción, y la "
         u"cierra."},
    };
}

} // namespace

// Lays the guide out from top to bottom with `y` as the running position: each part draws at `y`
// and moves it down for the next. The guide's own text is the same for every budget; `doc` only
// feeds the page heading and the name given on closing.
ArchivoGenerado pdfGuiaCalidad(const budget::Presupuesto &doc, const QString &fecha)
{
    LienzoPdf pdf(Orientacion::Vertical);
    const double w = pdf.anchoPagina();
    const double h = pdf.altoPagina();
    double y = encabezadoPdf(pdf, doc, fecha, u"Guía de llenado · Módulo de Calidad"_s);

    // El título vacío igual baja la Y como un título.
    parrafoTitulado(pdf, QString(),
                    u"Esta pauta explica el orden y la forma de completar el módulo de Calidad "
                    "(QA/QC) según ISO 9001, y cómo se controla la información en oficina "
                    "(planificación y seguimiento) y en terreno (ejecución de los controles)."_s,
                    y);

    pdf.fijarFuente(true, 11);
    pdf.fijarColorTexto(QColor(30, 30, 30));
    pdf.texto(u"Hoja de ruta (orden recomendado)"_s, 40, y);
    // The table starts 8 below the baseline of its title, and the 60 set as its top margin is the
    // same `y` used after each page added by hand.
    OpcionesTabla ruta = tablaRegistro(y + 8, 8.5, 3);
    ruta.margenSup = 60;
    ruta.cabecera = {u"#"_s, u"Sección"_s, u"Dónde"_s, u"Qué hacer"_s};
    // One column for each of the four cells in the header and in every row; the three fixed ones
    // add up to 196, and the long explanations go in the flexible one.
    ruta.columnas = {columnaFija(20, Alineacion::Centro), columnaFija(92), columnaFija(84),
                     columnaFlexible()};
    // The numbers are plain text, so inserting a row means renumbering those after it. The eighth
    // row, the Tablero, has no block of its own in bloquesGuia.
    ruta.cuerpo = {
        {u"1"_s, u"PAC"_s, u"Oficina"_s,
         u"Objetivo, alcance, política, normas aplicables y responsables de calidad."_s},
        {u"2"_s, u"Objetivos"_s, u"Oficina"_s, u"Metas medibles del sistema (indicador + meta)."_s},
        {u"3"_s, u"Riesgos"_s, u"Oficina / obra"_s,
         u"Identificar riesgos por proceso, evaluar prob.×impacto y definir acción."_s},
        {u"4"_s, u"PCDC (ITP)"_s, u"Oficina"_s,
         u"Por partida: qué se controla, norma, tolerancia, frecuencia, punto R/P/H."_s},
        {u"5"_s, u"Procedimientos"_s, u"Oficina"_s,
         u"Procedimientos constructivos de las partidas críticas."_s},
        {u"6"_s, u"Protocolos"_s, u"Terreno"_s,
         u"Listas de verificación firmables que registran los controles del PCDC."_s},
        {u"7"_s, u"No conformidades"_s, u"Terreno → oficina"_s,
         u"Registrar desviaciones, causa, acción correctiva y cierre."_s},
        {u"8"_s, u"Tablero"_s, u"Oficina"_s,
         u"Seguir los KPIs y la tendencia; auditar y mejorar."_s},
    };
    // dibujarTabla returns the position from which the layout goes on; the 18 separates the table
    // from the first block.
    y = dibujarTabla(pdf, ruta) + 18;

    // The list is a temporary that lives until the loop ends, so the reference `b` and the
    // pointers in it can be used throughout the body.
    for (const BloqueGuia &b : bloquesGuia()) {
        // A block starts only with at least 150 units left on the page: if the page were 800 high,
        // a `y` of 650 would still fit and 651 would open a new one. This reserves room for the
        // start of the block, not for its whole length, which depends on its texts.
        if (y > h - 150) {
            pdf.agregarPagina();
            y = 60;
        }
        pdf.fijarFuente(true, 10.5);
        pdf.fijarColorTexto(QColor(30, 30, 30));
        pdf.texto(QString::fromUtf16(b.nombre), 40, y);
        pdf.fijarFuente(false, 8);
        pdf.fijarColorTexto(QColor(120, 110, 92));
        // Same `y` as the name: one text starts at the left margin of 40 and the other ends at the
        // right one, so `y` moves down only after both.
        pdf.texto(QString::fromUtf16(b.lugar), w - 40, y, Alineacion::Derecha);
        y += 13;
        pdf.fijarFuente(false, 9);
        pdf.fijarColorTexto(QColor(60, 56, 48));
        // The call draws the text and its result is used as the number of lines: three lines move
        // `y` by 3 × 11 + 4 = 37. The width `w - 80` leaves 40 on each side.
        y += 11 * double(textoMultilinea(pdf, QString::fromUtf16(b.descripcion), 40, y, w - 80))
             + 4;

        OpcionesTabla ej = tablaRegistro(y, 8.5, 3);
        ej.margenSup = 60;
        ej.cabecera = {u"Campo"_s, u"Ejemplo tipo"_s};
        ej.columnas = {columnaFija(150, Alineacion::Izquierda, true), columnaFlexible()};
        ej.cuerpo = b.ejemplos;
        y = dibujarTabla(pdf, ej) + 5;

        pdf.fijarFuente(false, 8.5);
        pdf.fijarCursiva(true);
        pdf.fijarColorTexto(QColor(90, 84, 70));
        // The count is kept because `y` must not move until the note is drawn; the note starts 8
        // lower, which with the 5 added after the table puts it 13 below.
        const qsizetype n = textoMultilinea(pdf, u"Control: "_s + QString::fromUtf16(b.control), 40,
                                            y + 8, w - 80);
        // Italics are switched on and off apart from the font, so they are turned off here before
        // the next heading is written.
        pdf.fijarCursiva(false);
        // Two lines give 2 × 10 + 14 = 34; of the 14, 8 make up for the offset at which the note
        // began and 6 are left as a gap.
        y += 10 * double(n) + 14;
    }

    // Same check as in the loop, but the closing section asks for only 120 units, enough to keep
    // its title from being left at the foot of a page.
    if (y > h - 120) {
        pdf.agregarPagina();
        y = 60;
    }
    pdf.fijarFuente(true, 11);
    pdf.fijarColorTexto(QColor(30, 30, 30));
    pdf.texto(u"Control en oficina y en terreno"_s, 40, y);
    OpcionesTabla etapas = tablaRegistro(y + 10, 8.5, 3);
    etapas.margenSup = 60;
    etapas.cabecera = {u"Etapa"_s, u"Dónde"_s, u"Qué se hace"_s};
    etapas.columnas
        = {columnaFija(92, Alineacion::Izquierda, true), columnaFija(70), columnaFlexible()};
    etapas.cuerpo = {
        {u"Planificación"_s, u"Oficina"_s,
         u"PAC, objetivos, matriz de riesgos, PCDC y procedimientos (antes de ejecutar)."_s},
        {u"Ejecución"_s, u"Terreno"_s,
         u"Llenar y firmar los protocolos según el PCDC; detectar no conformidades."_s},
        {u"Seguimiento"_s, u"Oficina"_s,
         u"Cerrar NC, verificar acciones de riesgos, revisar KPIs/tendencia y auditar."_s},
        {u"Mejora"_s, u"Oficina"_s,
         u"Ajustar objetivos y controles con lo aprendido (mejora continua)."_s},
    };
    // The returned position is dropped because nothing is drawn below this table.
    dibujarTabla(pdf, etapas);
    return cerrarPdf(pdf, fecha, u"Guia de calidad - "_s + doc.nombre);
}

} // namespace zarvo::documents
