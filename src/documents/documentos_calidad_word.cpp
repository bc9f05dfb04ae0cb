// Registros de calidad como documentos de procesador de texto: mismas columnas que los PDF,
// fechas con la forma de los documentos de texto.

#include "core/quality/calculos_calidad.h"
#include "documents/calidad_comun.h"
#include "documents/documento_word.h"
#include "documents/documentos_calidad.h"

#include <QLocale>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::documents {

using namespace calidad;

namespace {

// Gives the fewest digits that still read back as the same double, with a point as decimal mark
// whatever the system locale: 3.0 becomes "3" and 0.25 becomes "0.25".
QString numeroCorto(double x)
{
    return QString::number(x, 'g', QLocale::FloatingPointShortest);
}

// Identifies the record in the file name: the code wins, and the title stands in only when the
// code is empty.
QString codigoOTitulo(const QString &codigo, const QString &titulo)
{
    return !codigo.isEmpty() ? codigo : titulo;
}

// Builds the heading of a single record. Code "P-01" and title "Muros" after base "Protocolo de
// inspección" give "Protocolo de inspección P-01 — Muros"; without a code, neither the code nor
// its leading space is added.
QString tituloConCodigo(const QString &base, const QString &codigo, const QString &titulo)
{
    // The explicit QString turns the concatenation into a real string before trimmed() is called
    // on it, since with QStringBuilder enabled the + operators may yield an expression object
    // instead.
    return QString(base + (codigo.isEmpty() ? QString() : u" "_s + codigo) + u" — "_s + titulo)
        .trimmed();
}

} // namespace

// Builds one row per control point, in the order of the normalised register, and hands them to
// documentoWord as a table under a note that explains the point types. The eight cells of a row
// follow the order of the eight headings, so a column must be added or moved in both places.
ArchivoGenerado wordPcdc(const budget::Presupuesto &doc, const QString &fecha)
{
    const quality::RegistroCalidad r = quality::normalizarCalidad(doc);
    // Built once before the loop, so that the rows share one lookup from partida id to text.
    const PartidasDoc partidas(doc);
    QList<QStringList> filas;
    // A point with a non-zero partidaId shows the text of that partida; with id 0 it falls back to
    // its free-text activity.
    for (const quality::PuntoControl &p : r.pcdc)
        filas.append({p.partidaId ? partidas.texto(p.partidaId) : oGuion(p.actividad),
                      oGuion(p.caracteristica), oGuion(p.norma), oGuion(p.tolerancia),
                      oGuion(p.frecuencia), quality::aTexto(p.tipo), oGuion(p.responsable),
                      oGuion(p.registro)});
    return documentoWord(
        doc, fecha, u"Plan de Control de Calidad (PCDC · matriz ITP)"_s,
        {BloqueWord::nota(u"Tipo de punto:  R = registro  ·  P = punto de inspección  ·  H = punto "
                          "de retención (hold)"_s),
         BloqueWord::tabla({u"Partida / actividad"_s, u"Característica a controlar"_s,
                            u"Norma / criterio"_s, u"Tolerancia"_s, u"Frecuencia"_s, u"Tipo"_s,
                            u"Responsable"_s, u"Registro"_s},
                           filas)},
        u"PCDC "_s + doc.nombre);
}

// Works on the protocol it receives, without going through normalizarCalidad as the register
// documents do. The block order is the reading order of the page: identification, checks, overall
// result, remarks and signatures.
ArchivoGenerado wordProtocolo(const budget::Presupuesto &doc, const quality::Protocolo &p,
                              const QString &fecha)
{
    const PartidasDoc partidas(doc);
    QList<QStringList> filas;
    // The loop uses an index because the first column is the position counted from 1; it isn't
    // stored in the item, so reordering the items renumbers them.
    for (qsizetype i = 0; i < p.items.size(); ++i) {
        const quality::ItemProtocolo &it = p.items[i];
        filas.append({QString::number(i + 1), oGuion(it.descripcion), oGuion(it.criterio),
                      quality::etiqueta(it.resultado), it.obs});
    }
    // The overall result is computed from the protocol by resultadoProtocolo at this moment. Each
    // signature falls back to a generic role when its name is empty, so the signing block keeps
    // both captions.
    return documentoWord(
        doc, fecha, tituloConCodigo(u"Protocolo de inspección"_s, p.codigo, p.titulo),
        {BloqueWord::nota(u"Partida: "_s + partidas.texto(p.partidaId) + u"  ·  Ubicación: "_s
                          + oGuion(p.ubicacion) + u"  ·  Fecha: "_s + fechaDocumentoPlano(p.fecha)),
         BloqueWord::tabla({u"N°"_s, u"Punto de verificación"_s, u"Criterio de aceptación"_s,
                            u"Resultado"_s, u"Observación"_s},
                           filas),
         BloqueWord::parrafo(u"Resultado global"_s,
                             quality::etiqueta(quality::resultadoProtocolo(p))),
         BloqueWord::parrafo(u"Observaciones"_s, p.observaciones),
         BloqueWord::firmas(p.responsable.isEmpty() ? u"Ejecuta / Contratista"_s : p.responsable,
                            p.ito.isEmpty() ? u"Inspección Técnica (ITO)"_s : p.ito)},
        u"Protocolo "_s + codigoOTitulo(p.codigo, p.titulo) + u" "_s + doc.nombre);
}

// The five texts are passed to their paragraphs as they are, with no dash for an empty one; how an
// empty paragraph looks is left to BloqueWord::parrafo.
ArchivoGenerado wordProcedimiento(const budget::Presupuesto &doc, const quality::Procedimiento &p,
                                  const QString &fecha)
{
    return documentoWord(
        doc, fecha, tituloConCodigo(u"Procedimiento constructivo"_s, p.codigo, p.titulo),
        {BloqueWord::parrafo(u"Objetivo"_s, p.objetivo),
         BloqueWord::parrafo(u"Alcance"_s, p.alcance),
         BloqueWord::parrafo(u"Desarrollo"_s, p.desarrollo),
         BloqueWord::parrafo(u"Controles de calidad"_s, p.controles),
         BloqueWord::parrafo(u"Registros"_s, p.registros)},
        u"Procedimiento "_s + codigoOTitulo(p.codigo, p.titulo) + u" "_s + doc.nombre);
}

// Lists the non-conformities by number, whatever their order in the register, with nine cells per
// row matching the nine headings.
ArchivoGenerado wordNoConformidades(const budget::Presupuesto &doc, const QString &fecha)
{
    const quality::RegistroCalidad r = quality::normalizarCalidad(doc);
    const PartidasDoc partidas(doc);
    // The register is const, so the sort works on a copy of the list and the register keeps its
    // own order.
    QList<quality::NoConformidad> ncs = r.noConformidades;
    // Sorts by the numero field through the projection. Being stable, it leaves records with a
    // repeated number in their register order: numbers 3, 1, 3 come out as 1, then the two 3s as
    // they were.
    std::ranges::stable_sort(ncs, {}, &quality::NoConformidad::numero);
    QList<QStringList> filas;
    for (const quality::NoConformidad &n : ncs) {
        // The closing date is shown only in the closed state; in any other state the cell is a
        // dash, even if the record still holds a date.
        const bool cerrada = n.estado == quality::EstadoNc::Cerrada;
        filas.append({QString::number(n.numero), fechaDocumentoPlano(n.fecha),
                      partidas.texto(n.partidaId), oGuion(n.descripcion), oGuion(n.causa),
                      oGuion(n.accion), oGuion(n.responsable), quality::etiqueta(n.estado),
                      cerrada ? fechaDocumentoPlano(n.fechaCierre) : u"—"_s});
    }
    return documentoWord(
        doc, fecha, u"Registro de No Conformidades"_s,
        {BloqueWord::tabla({u"N°"_s, u"Fecha"_s, u"Partida"_s, u"Descripción"_s, u"Causa"_s,
                            u"Acción correctiva"_s, u"Responsable"_s, u"Estado"_s, u"Cierre"_s},
                           filas)},
        u"No conformidades "_s + doc.nombre);
}

// Each row puts the level before the action next to the residual one, both taken from the quality
// module, so the scale is defined there and not here.
ArchivoGenerado wordRiesgos(const budget::Presupuesto &doc, const QString &fecha)
{
    const quality::RegistroCalidad r = quality::normalizarCalidad(doc);
    const PartidasDoc partidas(doc);
    QList<QStringList> filas;
    for (const quality::Riesgo &x : r.riesgos) {
        const quality::NivelCalculado n = quality::nivelRiesgo(x.probabilidad, x.impacto);
        // The fifth cell spells out the product: probability 3 and impact 4 with a level of 12
        // read "3×4=12". A risk without partida shows its process instead, as the control plan
        // does with the activity.
        filas.append(
            {oGuion(x.codigo), x.partidaId ? partidas.texto(x.partidaId) : oGuion(x.proceso),
             oGuion(x.descripcion), quality::etiqueta(x.tipo),
             numeroCorto(x.probabilidad) + u"×"_s + numeroCorto(x.impacto) + u"="_s
                 + QString::number(n.valor),
             n.label, quality::etiqueta(x.accion), oGuion(x.responsable),
             QString::number(quality::nivelResidual(x).valor), quality::etiqueta(x.estado)});
    }
    return documentoWord(
        doc, fecha, u"Matriz de riesgos (pensamiento basado en riesgos)"_s,
        {BloqueWord::nota(
             u"Nivel = Probabilidad × Impacto (1–5 cada uno). Residual = nivel tras la "
             "acción."_s),
         BloqueWord::tabla({u"Código"_s, u"Proceso / partida"_s, u"Descripción"_s, u"Tipo"_s,
                            u"P×I"_s, u"Nivel"_s, u"Acción"_s, u"Responsable"_s, u"Residual"_s,
                            u"Estado"_s},
                           filas)},
        u"Matriz de riesgos "_s + doc.nombre);
}

// Rows keep the register's order. Partidas aren't looked up, because no column here refers to one.
ArchivoGenerado wordObjetivos(const budget::Presupuesto &doc, const QString &fecha)
{
    const quality::RegistroCalidad r = quality::normalizarCalidad(doc);
    QList<QStringList> filas;
    // Target and current value carry the objective's own unit, so 95 with unit "MPa" reads "95
    // MPa". Compliance comes from cumplimientoObjetivo already as a percentage, and only the sign
    // is added.
    for (const quality::ObjetivoCalidad &o : r.objetivos)
        filas.append(
            {oGuion(o.objetivo), oGuion(o.indicador), numeroCorto(o.meta) + u' ' + o.unidad,
             numeroCorto(o.actual) + u' ' + o.unidad,
             QString::number(quality::cumplimientoObjetivo(o)) + u'%', oGuion(o.responsable),
             fechaDocumentoPlano(o.plazo), quality::etiqueta(o.estado)});
    return documentoWord(
        doc, fecha, u"Objetivos de calidad"_s,
        {BloqueWord::tabla({u"Objetivo"_s, u"Indicador"_s, u"Meta"_s, u"Actual"_s,
                            u"Cumplimiento"_s, u"Responsable"_s, u"Plazo"_s, u"Estado"_s},
                           filas)},
        u"Objetivos de calidad "_s + doc.nombre);
}

} // namespace zarvo::documents
