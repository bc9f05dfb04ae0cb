/*
 * Lays out a fixed user manual as a PDF held in memory. The page header is drawn at absolute
 * heights, then a small writer pours headings, paragraphs and two-column tables down the page,
 * each block starting where the previous one left the shared cursor. The calls therefore run in
 * reading order, and moving one shifts what is drawn after it. Footers go in last, once the page
 * count is final.
 */
#include "documents/manual_colaboracion.h"

#include "core/config/config_empresa.h"
#include "documents/lienzo_pdf.h"
#include "documents/membrete_pdf.h"
#include "documents/tabla_pdf.h"

using namespace Qt::Literals::StringLiterals;

namespace zarvo::documents {

namespace {

// Holds a reference to the canvas, not a copy, so the canvas must outlive it. Between calls it
// carries just the vertical position; font and colour live in the canvas.
class Escritor
{
public:
    explicit Escritor(LienzoPdf &pdf)
        : m_pdf(pdf)
    {}
    // Height where the next block starts, in points from the top edge. The first value leaves 19
    // points under the header's last line, which sits at 103.
    double y = 122;

    // Checks the room first so that a heading isn't left alone at the foot of a page. On upright
    // A4 the limit is 841.89 - 90 = 751.89: a heading at 751 moves the cursor to 767, and a
    // paragraph after it still fits lines at 767 and 780 under its own limit of 786.89.
    void seccion(const QString &titulo)
    {
        if (y > m_pdf.altoPagina() - 90) {
            m_pdf.agregarPagina();
            // Later pages carry no header, so their content starts higher than on the first one.
            y = 60;
        }
        m_pdf.fijarFuente(true, 11.5);
        m_pdf.fijarColorTexto(QColor(10, 143, 176));
        m_pdf.texto(titulo, 40, y);
        y += 16;
    }

    // Checks the room line by line, so a long paragraph can continue on the next page.
    void parrafo(const QString &texto)
    {
        // The font has to be set before dividirTexto, which measures with the current one;
        // otherwise the lines would be split for the font of the previous block.
        m_pdf.fijarFuente(false, 9.5);
        m_pdf.fijarColorTexto(QColor(60, 56, 48));
        for (const QString &linea : m_pdf.dividirTexto(texto, m_pdf.anchoPagina() - 80)) {
            // A last baseline at 786.89 stays 23 points above the footer rule. Font and colour
            // persist in the canvas across pages, so they aren't set again after the break.
            if (y > m_pdf.altoPagina() - 55) {
                m_pdf.agregarPagina();
                y = 60;
            }
            m_pdf.texto(linea, 40, y);
            y += 13;
        }
        y += 8;
    }

    // Two columns are declared, the first with a fixed width and the second with none given, so
    // header and rows should bring two cells each.
    void tabla(const QStringList &cabecera, const QList<QStringList> &cuerpo, double primera)
    {
        OpcionesTabla op;
        op.cabecera = cabecera;
        op.cuerpo = cuerpo;
        op.columnas = {ColumnaPdf{primera, false, Alineacion::Izquierda, true},
                       ColumnaPdf{std::nullopt, true, Alineacion::Izquierda, false}};
        op.estiloCabecera = estiloCabecera();
        op.inicioY = y;
        op.tamanoFuente = 8.7;
        op.relleno = 4;
        // The end of the table comes from dibujarTabla, as the row heights aren't known here; 16
        // more points make room for the next heading.
        y = dibujarTabla(m_pdf, op) + 16;
    }

private:
    LienzoPdf &m_pdf;
};

} // namespace

// Draws its own header because encabezadoPdf needs a project and this manual has none. The heights
// from 42 to 103 are fixed, so a line added below them also needs a later start for the writer.
ArchivoGenerado manualColaboracion(const QString &fecha, comun::AlmacenAjustes *ajustes)
{
    const config::ConfigEmpresa cfg = config::leerConfig(ajustes);
    LienzoPdf pdf;
    const double w = pdf.anchoPagina();
    // Trimming makes a name of blanks count as empty, and the title is then the bare brand that
    // marcaDocumento returns.
    const QString empresa = cfg.empresa.nombre.trimmed();
    pdf.fijarFuente(true, 14);
    pdf.fijarColorTexto(QColor(26, 21, 3));
    pdf.texto(empresa.isEmpty() ? marcaDocumento(empresa).titulo : empresa, 40, 42);
    pdf.fijarFuente(false, 8.5);
    pdf.fijarColorTexto(QColor(120, 110, 92));
    pdf.texto(config::lineaContacto(cfg.empresa), 40, 54);
    pdf.fijarColorLinea(QColor(170, 170, 170));
    pdf.fijarAnchoLinea(0.8);
    pdf.linea(40, 66, w - 40, 66);
    pdf.fijarFuente(true, 15);
    pdf.fijarColorTexto(QColor(30, 30, 30));
    pdf.texto(u"Manual de uso · Colaboración en equipo"_s, 40, 88);
    pdf.fijarFuente(false, 9.5);
    pdf.fijarColorTexto(QColor(90, 84, 70));
    pdf.texto(u"Trabaja el mismo proyecto con tus colegas usando una carpeta compartida en la nube "
              "(Google Drive / OneDrive)."_s,
              40, 103);

    Escritor e(pdf);
    e.parrafo(
        u"Corvana Zarvo permite que varios profesionales trabajen sobre el mismo proyecto sin "
        "una base de datos ni servidores: los proyectos compartidos se guardan como archivos "
        "dentro de una carpeta que tú sincronizas con la nube (Drive u OneDrive). Cada colega "
        "apunta a la misma carpeta y la aplicación mantiene todo al día automáticamente. Tus "
        "datos viven en TU nube, no en servidores de Corvana."_s);
    e.seccion(u"1. Requisitos (una sola vez)"_s);
    e.tabla({u"Requisito"_s, u"Detalle"_s},
            {{u"Nube instalada"_s, u"Tener Google Drive para escritorio u OneDrive instalado y con "
                                   "una carpeta que se sincronice en tu PC."_s},
             {u"Carpeta compartida"_s, u"Esa carpeta debe estar compartida con los colegas del "
                                       "equipo (desde Drive/OneDrive), para que todos tengan los "
                                       "mismos archivos."_s},
             {u"Misma versión"_s, u"Todos con Corvana Zarvo instalado."_s}},
            120);
    e.seccion(u"2. Configurar la carpeta (cada colega, una vez)"_s);
    e.parrafo(
        u"En el menú Configuración → Colaboración en equipo, pulsa «Elegir carpeta» y "
        "selecciona la carpeta sincronizada de Drive/OneDrive. Todos los colegas deben elegir "
        "la MISMA carpeta compartida en sus equipos."_s);
    e.seccion(u"3. Compartir un proyecto (el dueño)"_s);
    // The first column holds one-digit step numbers, so 44 points replace the 120 or 150 used for
    // worded labels.
    e.tabla({u"Paso"_s, u"Qué hacer"_s},
            {{u"1"_s, u"Abre el proyecto y entra al módulo «Responsabilidades»."_s},
             {u"2"_s, u"En la barra de nube, pulsa «Compartir proyecto»."_s},
             {u"3"_s, u"La app genera un código como ZARVO-4KX9 y guarda el proyecto en la carpeta "
                      "compartida."_s},
             {u"4"_s, u"Copia el código (clic sobre él) y envíaselo a tu equipo por correo o "
                      "WhatsApp."_s}},
            44);
    e.seccion(u"4. Unirse a un proyecto (el colaborador)"_s);
    e.tabla({u"Paso"_s, u"Qué hacer"_s},
            {{u"1"_s, u"Asegúrate de tener elegida la MISMA carpeta compartida (paso 2)."_s},
             {u"2"_s, u"En «Responsabilidades», pulsa «Unirme con un código»."_s},
             {u"3"_s, u"Pega el código (ZARVO-XXXXX) y confirma."_s},
             {u"4"_s, u"Se descarga una copia del proyecto completo. Ábrelo desde «Proyectos»."_s}},
            44);
    e.seccion(u"5. Trabajar en línea"_s);
    // The 6 seconds here and the 70 in the next table are plain text, not read from any setting,
    // so a change in those times must be copied by hand.
    e.parrafo(
        u"Con el módulo «Responsabilidades» abierto, la aplicación sincroniza cada 6 segundos: "
        "sube tus cambios y baja los de tus colegas. Cuando un colega modifica algo, verás el "
        "aviso «Cambios recibidos de …» y el proyecto se actualiza solo."_s);
    e.tabla(
        {u"Señal en pantalla"_s, u"Significado"_s},
        {{u"Punto verde · En línea"_s, u"La carpeta está conectada y sincronizando."_s},
         {u"Punto gris · Sin conexión"_s, u"Falta elegir carpeta o la nube aún no sincroniza."_s},
         {u"Avatares de colegas"_s, u"Quiénes están trabajando en línea ahora (últimos ~70 s)."_s},
         {u"«sincronizado hace X s»"_s, u"Cuándo fue la última sincronización correcta."_s},
         {u"Botón Sincronizar"_s, u"Fuerza una sincronización inmediata."_s}},
        150);
    e.seccion(u"6. Asignar responsabilidades"_s);
    e.parrafo(u"En «Responsabilidades» cada proceso del proyecto (partidas, ítems de Calidad y "
              "módulos) puede tener un responsable y un estado: Pendiente, En curso, Hecho o "
              "Aprobado. Todo cambio queda registrado en la Bitácora con el autor y la hora, y se "
              "sincroniza con el equipo. Antes de asignar, agrega a tus colegas en la pestaña "
              "«Equipo»."_s);
    e.seccion(u"7. Recomendaciones y buenas prácticas"_s);
    e.tabla(
        {u"Recomendación"_s, u"Por qué"_s},
        {{u"Repártanse el trabajo"_s, u"Que cada quien edite partidas/procesos distintos evita "
                                      "choques al guardar."_s},
         {u"Espera la sincronización"_s, u"Drive/OneDrive tarda unos segundos en propagar; no "
                                         "es instantáneo."_s},
         {u"Mantén la nube encendida"_s, u"La carpeta debe estar sincronizándose localmente (no "
                                         "solo en la web)."_s},
         {u"Un dueño por proyecto"_s, u"Idealmente quien creó el proyecto coordina; los demás "
                                      "colaboran."_s}},
        150);
    e.seccion(u"8. Solución de problemas"_s);
    e.tabla(
        {u"Problema"_s, u"Solución"_s},
        {{u"No veo el proyecto del colega"_s, u"Verifica que ambos eligieron la MISMA carpeta y "
                                              "que Drive/OneDrive ya la sincronizó."_s},
         {u"Aparece «Sin conexión»"_s, u"Falta elegir la carpeta compartida, o la nube todavía "
                                       "no baja el archivo. Espera o pulsa Sincronizar."_s},
         {u"El código no funciona"_s, u"Revisa que esté completo (ZARVO-XXXXX) y que el archivo "
                                      "ya haya sincronizado en tu equipo."_s},
         {u"«Copia en conflicto» (Drive)"_s, u"Dos personas guardaron a la vez. Gana la versión "
                                             "más nueva; revisen y borren la copia sobrante."_s},
         {u"Quiero dejar de compartir"_s, u"En la barra de nube usa la «X» (dejar de "
                                          "sincronizar); el proyecto queda local en tu PC."_s}},
        150);
    e.seccion(u"9. Dónde se guarda todo"_s);
    e.parrafo(
        u"Dentro de la carpeta compartida, la app crea una subcarpeta «zarvo» con un archivo "
        "por proyecto (por ejemplo ZARVO-4KX9.json) y una subcarpeta «presencia» con el latido "
        "de cada colega en línea. Son archivos de datos: no los edites ni los borres a mano."_s);
    // Must stay the last step: it stamps "Página n de N" on the pages that exist at this point,
    // and a page added later would have no footer.
    return cerrarPdf(pdf, fecha, u"Manual de colaboracion"_s);
}

} // namespace zarvo::documents
