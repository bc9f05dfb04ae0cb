// Comandos de calidad: indicadores y derivados del registro de calidad de un presupuesto, y
// aplicación de una plantilla por tipo de obra.

#include "cli/comandos.h"
#include "cli/entrada.h"
#include "core/quality/calculos_calidad.h"

#include <QJsonArray>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::cli {

// Computes everything from one normalised register and a single instant, then writes one JSON
// object. Nothing is saved: the budget file is only read.
int comandoCalidad(const QStringList &args)
{
    QCommandLineParser p;
    agregarArchivo(p);
    p.addOption(opcionAhora(u"Instante de los indicadores y de la tendencia."_s));
    if (const auto fin = analizarArgumentos(p, "calidad", args, 1, 1))
        return *fin;
    // Options are settled before the file is opened, so a bad instant ends with 2 without reading
    // the budget.
    const auto ahora = leerAhora(p);
    if (!ahora)
        return 2;
    const auto doc = leerPresupuesto(p.positionalArguments().constFirst(), Redaccion::Registros);
    if (!doc)
        return 2;

    using namespace quality;
    const RegistroCalidad r = normalizarCalidad(*doc);
    // The indicators and the trend below take the same register and the same `ahora`, so their
    // figures refer to the same moment.
    const IndicadoresCalidad k = indicadoresCalidad(r, *ahora);
    const QJsonObject indicadores{{"indiceAceptacion"_L1, k.indiceAceptacion},
                                  {"ncCerradasPct"_L1, k.ncCerradasPct},
                                  {"ncAbiertas"_L1, k.ncAbiertas},
                                  {"antiguedadNC"_L1, k.antiguedadNC},
                                  {"cumplimientoPCDC"_L1, k.cumplimientoPCDC},
                                  {"riesgosCriticos"_L1, k.riesgosCriticos},
                                  {"riesgosAbiertos"_L1, k.riesgosAbiertos},
                                  {"pacPct"_L1, k.pacPct},
                                  {"objetivosCumplidos"_L1, k.objetivosCumplidos},
                                  {"objetivosTotal"_L1, k.objetivosTotal},
                                  {"cumplimientoObjetivos"_L1, k.cumplimientoObjetivos}};
    QJsonArray tendencia;
    for (const MesTendencia &m : tendenciaNC(r, *ahora))
        tendencia.append(QJsonObject{{"key"_L1, m.key},
                                     {"label"_L1, m.label},
                                     {"detectadas"_L1, m.detectadas},
                                     {"cerradas"_L1, m.cerradas}});
    // This checks the whole register once; `faltan` goes out as a list of texts next to `ok`.
    const RevisionPac rev = revisarPac(r);
    QJsonArray riesgos, protocolos, objetivos;
    for (const Riesgo &x : r.riesgos) {
        // Value, level and colour are worked out here from probabilidad and impacto, so the three
        // agree with each other in the output.
        const NivelCalculado n = nivelRiesgo(x.probabilidad, x.impacto);
        riesgos.append(QJsonObject{{"id"_L1, x.id},
                                   {"codigo"_L1, x.codigo},
                                   {"valor"_L1, n.valor},
                                   {"nivel"_L1, aTexto(n.nivel)},
                                   {"color"_L1, n.color}});
    }
    // This `p` hides the parser of the same name, which is no longer needed at this point.
    for (const Protocolo &p : r.protocolos)
        protocolos.append(
            QJsonObject{{"id"_L1, p.id}, {"resultado"_L1, aTexto(resultadoProtocolo(p))}});
    for (const ObjetivoCalidad &o : r.objetivos)
        objetivos.append(
            QJsonObject{{"id"_L1, o.id}, {"cumplimiento"_L1, cumplimientoObjetivo(o)}});

    escribirSalida(jsonBonito(
        {{"indicadores"_L1, indicadores},
         {"tendencia"_L1, tendencia},
         {"revisarPac"_L1,
          QJsonObject{{"ok"_L1, rev.ok}, {"faltan"_L1, QJsonArray::fromStringList(rev.faltan)}}},
         {"riesgos"_L1, riesgos},
         {"protocolos"_L1, protocolos},
         {"objetivos"_L1, objetivos}}));
    return 0;
}

// Reads a budget, applies the template to its quality register and writes the whole document to
// the -o path. The input file changes only if -o names it.
int comandoCalidadPlantilla(const QStringList &args)
{
    QCommandLineParser p;
    p.addPositionalArgument(u"TIPO"_s, u"Tipo de obra de la plantilla."_s);
    agregarArchivo(p);
    p.addOption({{u"o"_s, u"salida"_s},
                 u"Archivo donde escribir el presupuesto con la plantilla."_s,
                 u"SALIDA.json"_s});
    p.addOption(opcionAhora(u"Instante que fecha los registros de la plantilla."_s));
    if (const auto fin = analizarArgumentos(p, "calidad-plantilla", args, 2, 2))
        return *fin;
    // The parser does not enforce options, so -o is required by hand, before any file is read.
    // Asking for "o" also covers --salida, since both names belong to one option.
    if (!p.isSet(u"o"_s))
        return fallar(u"Uso: zarvo-cli calidad-plantilla TIPO ARCHIVO.json -o SALIDA.json "
                      "[--ahora ISO]"_s);
    const QString tipo = p.positionalArguments().at(0);
    // The accepted types come from the templates themselves, so a new template is valid here, and
    // listed in the error, with no change to this command.
    QStringList tipos;
    for (const quality::PlantillaObra &p : quality::plantillasObra())
        tipos << p.id;
    if (!tipos.contains(tipo))
        return fallar(
            u"Tipo de obra desconocido: «%1». Tipos: %2."_s.arg(tipo, tipos.join(u", "_s)));
    const auto ahora = leerAhora(p);
    if (!ahora)
        return 2;
    // Position 1, since TIPO comes first; the order of the two addPositionalArgument calls only
    // affects the help. The document is not const because its register is replaced below.
    auto doc = leerPresupuesto(p.positionalArguments().at(1), Redaccion::Registros);
    if (!doc)
        return 2;

    quality::RegistroCalidad r = quality::normalizarCalidad(*doc);
    // The template changes `r` in place, and `r` is separate from the document: without the
    // assignment that follows, the output would carry the old register.
    quality::aplicarPlantilla(r, tipo, *ahora);
    doc->calidad = r.aJson();
    const QString destino = p.value(u"o"_s);
    // Failing to write returns 1, as the input was fine; the cases above that reject input return
    // 2.
    if (!escribirArchivo(destino, budget::presupuestoATexto(*doc, false)))
        return 1;
    // The path is printed only after a successful write, so a script can take stdout as the name
    // of the finished file.
    escribirSalida(destino.toUtf8() + '\n');
    return 0;
}

} // namespace zarvo::cli
