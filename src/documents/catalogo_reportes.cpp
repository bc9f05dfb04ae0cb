/*
 * Builds the cards of the report centre, with the texts, icon and means of producing each
 * document. Cards come in two kinds: `estandar` ties one to a `TipoReporte` and asks whether that
 * type can be built, while `conConstructor` stores functions that return the finished file.
 * Building the catalogue generates no document, because those functions run only when someone
 * calls them. Section names are shared constants, so cards can be grouped by comparing them with
 * `seccionesReportes`.
 */
#include "documents/catalogo_reportes.h"

#include "documents/documentos_apu.h"
#include "documents/documentos_calidad.h"
#include "documents/reportes.h"

using namespace Qt::Literals::StringLiterals;

namespace zarvo::documents {

namespace {

// Use these constants for each new card: a section typed by hand with a small difference would
// match none of the listed ones. They are initialised at program start, so the catalogue must not
// be requested from the static initialiser of another source file.
const QString kGestion = u"Gestión de obra"_s;
const QString kPresupuesto = u"Presupuesto y técnicos"_s;
const QString kRecursos = u"Recursos"_s;
const QString kCalidad = u"Calidad (QA/QC)"_s;

// Leaves `pdf` and `word` empty, so whoever opens the card has to go by `tipo`. The id is derived
// from the type through `claveReporte`, which keeps the two from drifting apart.
TarjetaReporte estandar(const QString &seccion, TipoReporte tipo, const QString &titulo,
                        const QString &descripcion, const QString &icono)
{
    TarjetaReporte t;
    t.id = claveReporte(tipo);
    t.seccion = seccion;
    t.titulo = titulo;
    t.descripcion = descripcion;
    t.icono = icono;
    t.tipo = tipo;
    t.disponible = reporteDisponible(tipo);
    // The reason is filled in only here, so an available card has an empty `motivo`.
    if (!t.disponible)
        t.motivo = u"Aún no disponible en esta versión del programa."_s;
    return t;
}

// The counterpart of `estandar`: `tipo` stays without a value and `disponible` keeps its default
// of true. Leaving out the last argument stores an empty function, which the header defines as
// having no Word button; calling an empty std::function throws, so test it first.
TarjetaReporte conConstructor(const QString &id, const QString &seccion, const QString &titulo,
                              const QString &descripcion, const QString &icono,
                              ConstructorTarjeta pdf, ConstructorTarjeta word = {})
{
    TarjetaReporte t;
    t.id = id;
    t.seccion = seccion;
    t.titulo = titulo;
    t.descripcion = descripcion;
    t.icono = icono;
    // The builders arrive by value and are moved into the card, which avoids copying them a second
    // time.
    t.pdf = std::move(pdf);
    t.word = std::move(word);
    return t;
}

} // namespace

// This sets the order of the sections. A new section constant has to be added here as well, or its
// cards would belong to a section that is not listed.
QStringList seccionesReportes()
{
    return {kGestion, kPresupuesto, kRecursos, kCalidad};
}

QList<TarjetaReporte> catalogoReportes(std::function<QDateTime()> ahora)
{
    // An empty `ahora` is replaced by the system clock, so `reloj` can be called without a check.
    // The condition is evaluated before the move, so testing and moving the same object in one
    // expression is valid.
    auto reloj = ahora ? std::move(ahora) : [] {
        return QDateTime::currentDateTime();
    };
    // Within a section the cards follow the order written here. Ids given by hand must differ from
    // one another and from the keys of the standard types. In the split descriptions, adjacent
    // literals are joined before `_s` applies, so each piece needs its own trailing space or the
    // words run together.
    return {
        estandar(
            kGestion, TipoReporte::Mensual, u"Informe mensual de obra"_s,
            u"Avance físico y financiero, curva S, pronóstico de término y recomendaciones. El "
            "entregable clásico del mes."_s,
            u"grafico-linea"_s),
        estandar(
            kGestion, TipoReporte::Ejecutivo, u"Dashboard ejecutivo"_s,
            u"Una hoja con los KPIs clave (avance, SPI, probabilidad de plazo, certificado) para "
            "la gerencia o el mandante."_s,
            u"grafico-columnas"_s),
        estandar(
            kGestion, TipoReporte::AvancePartida, u"Avance por partida"_s,
            u"Programado vs real por partida, ordenado de mayor a menor atraso. Detecta la ruta "
            "crítica de atrasos."_s,
            u"portapapeles-lista"_s),
        estandar(kGestion, TipoReporte::Comparativo, u"Físico vs financiero"_s,
                 u"Contrato, avance físico y certificación por capítulo. Revela sobre o "
                 "sub-certificación."_s,
                 u"recibo"_s),
        estandar(
            kGestion, TipoReporte::Cierre, u"Acta de cierre y liquidación"_s,
            u"Recepción de la obra, saldo final (retención, multa, anticipo) y bloque de firmas."_s,
            u"documento-check"_s),
        estandar(
            kPresupuesto, TipoReporte::Itemizado, u"Itemizado"_s,
            u"Partidas con cantidades, precios unitarios y resumen económico (CD, GG, utilidad, "
            "IVA)."_s,
            u"tabla"_s),
        estandar(
            kPresupuesto, TipoReporte::Apt, u"APT — Precios Totales"_s,
            u"Desglose por categoría (materiales, equipos, mano de obra, varios) de cada partida."_s,
            u"tabla"_s),
        estandar(kPresupuesto, TipoReporte::Apu, u"APU — Precios Unitarios"_s,
                 u"Análisis de precio unitario detallado de cada partida con leyes sociales."_s,
                 u"tabla"_s),
        estandar(kPresupuesto, TipoReporte::Control, u"Informe de avance"_s,
                 u"Control de obra a la fecha de corte: KPIs, curva S y proyección de término."_s,
                 u"grafico-linea"_s),
        estandar(kPresupuesto, TipoReporte::Cubicacion, u"Cubicaciones"_s,
                 u"Memoria de metrados por elemento y partida, con pérdidas y derivados."_s,
                 u"regla"_s),
        estandar(kPresupuesto, TipoReporte::Eett, u"Especificaciones (EETT)"_s,
                 u"Especificaciones técnicas por partida."_s, u"portapapeles-check"_s),
        conConstructor(
            u"insumos"_s, kRecursos, u"Insumos consolidados"_s,
            u"Todos los recursos del proyecto (materiales, equipos, mano de obra, varios) "
            "con su cantidad y costo total, agrupados por categoría."_s,
            u"paquete"_s, &pdfInsumos),
        conConstructor(
            u"mano-obra"_s, kRecursos, u"Mano de obra y leyes sociales"_s,
            u"Mano de obra consolidada por recurso, con el desglose de leyes sociales y el "
            "total."_s,
            u"casco"_s, &pdfManoObra),
        conConstructor(
            u"pac"_s, kCalidad, u"PAC — Plan de Aseguramiento de la Calidad"_s,
            u"Documento formal de entrega (carátula, índice, resumen ejecutivo, secciones). "
            "En PDF y Word."_s,
            u"escudo-check"_s, &pdfPac, &wordPac),
        conConstructor(
            u"informe-calidad"_s, kCalidad, u"Informe de calidad (KPIs)"_s,
            u"Índice de aceptación, no conformidades, tendencia y semáforo de calidad."_s,
            u"grafico-columnas"_s,
            [reloj](const budget::Presupuesto &d, const QString &f) {
                // A lambda is needed because this builder takes the time as a third argument,
                // which `ConstructorTarjeta` does not have. The clock is captured by copy, so it
                // remains valid after `catalogoReportes` returns, and it is read when the report
                // is built: a catalogue created at 9:00 and used at 11:00 asks for the time at
                // 11:00.
                return pdfInformeCalidad(d, f, reloj());
            }),
        conConstructor(u"riesgos"_s, kCalidad, u"Matriz de riesgos"_s,
                       u"Mapa de calor y evaluación probabilidad × impacto por proceso."_s,
                       u"alerta"_s, &pdfRiesgos),
        conConstructor(
            u"pcdc"_s, kCalidad, u"PCDC — matriz de control (ITP)"_s,
            u"Plan de qué se controla en cada partida: norma, tolerancia, frecuencia y punto "
            "R/P/H."_s,
            u"tabla"_s, &pdfPcdc),
        conConstructor(u"no-conformidades"_s, kCalidad, u"No conformidades"_s,
                       u"Registro de NC con causa, acción correctiva y evidencias fotográficas."_s,
                       u"portapapeles-lista"_s, &pdfNoConformidades),
        conConstructor(u"objetivos"_s, kCalidad, u"Objetivos de calidad"_s,
                       u"Metas e indicadores del sistema con su cumplimiento."_s, u"diana"_s,
                       &pdfObjetivos),
    };
}

} // namespace zarvo::documents
