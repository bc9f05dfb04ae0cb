// Comandos de calidad: indicadores y derivados del registro de calidad de un presupuesto, y
// aplicación de una plantilla por tipo de obra.

#include "cli/comandos.h"
#include "cli/comandos_calidad_comun.h"
#include "core/budget/presupuesto.h"
#include "core/comun/formato.h"
#include "core/host/comandos_host.h"
#include "core/quality/calculos_calidad.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::cli {

std::optional<ArgsCalidad> separarArgs(const QStringList &args, const QStringList &conValor,
                                       const QString &uso)
{
    ArgsCalidad r;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (conValor.contains(a)) {
            if (i + 1 >= args.size()) {
                fallar(u"Falta el valor de %1.\n"_s.arg(a) + uso);
                return std::nullopt;
            }
            r.opciones.insert(a, args[++i]);
        } else if (a.startsWith(u'-') && a != "-"_L1) {
            fallar(u"Argumento no reconocido: «%1».\n"_s.arg(a) + uso);
            return std::nullopt;
        } else {
            r.posicionales << a;
        }
    }
    return r;
}

std::optional<budget::Presupuesto> leerPresupuestoCli(const QString &archivo)
{
    QByteArray bytes;
    if (archivo == "-"_L1) {
        QFile entrada;
        if (entrada.open(stdin, QIODevice::ReadOnly))
            bytes = entrada.readAll();
    } else {
        const auto texto = host::read_text_file(QFileInfo(archivo).absoluteFilePath());
        if (!texto) {
            fallar(u"No se pudo leer el archivo %1: %2"_s.arg(archivo, texto.error()));
            return std::nullopt;
        }
        bytes = texto->toUtf8();
    }
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !json.isObject()) {
        fallar(u"El archivo %1 no contiene un presupuesto en JSON."_s.arg(archivo));
        return std::nullopt;
    }
    return budget::Presupuesto::desdeJson(json.object());
}

std::optional<QDateTime> leerAhoraCli(const QString &texto)
{
    if (texto.isEmpty())
        return QDateTime::currentDateTime();
    const QDateTime t = QDateTime::fromString(texto, Qt::ISODate);
    if (!t.isValid()) {
        fallar(
            u"Fecha y hora inválida en --ahora: «%1» (use, por ejemplo, 2026-03-15T10:00)."_s.arg(
                texto));
        return std::nullopt;
    }
    return t;
}

int comandoCalidad(const QStringList &args)
{
    if (const auto fin = ayudaSiSePide(args, "calidad"))
        return *fin;
    const QString uso = u"Uso: zarvo-cli calidad ARCHIVO.json [--ahora ISO]"_s;
    const auto a = separarArgs(args, {u"--ahora"_s}, uso);
    if (!a)
        return 2;
    if (a->posicionales.size() != 1)
        return fallar(uso);
    const auto ahora = leerAhoraCli(a->opciones.value(u"--ahora"_s));
    if (!ahora)
        return 2;
    const auto doc = leerPresupuestoCli(a->posicionales.first());
    if (!doc)
        return 2;

    using namespace quality;
    const RegistroCalidad r = normalizarCalidad(*doc);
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
    const RevisionPac rev = revisarPac(r);
    QJsonArray riesgos, protocolos, objetivos;
    for (const Riesgo &x : r.riesgos) {
        const NivelCalculado n = nivelRiesgo(x.probabilidad, x.impacto);
        riesgos.append(QJsonObject{{"id"_L1, x.id},
                                   {"codigo"_L1, x.codigo},
                                   {"valor"_L1, n.valor},
                                   {"nivel"_L1, aTexto(n.nivel)},
                                   {"color"_L1, n.color}});
    }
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

int comandoCalidadPlantilla(const QStringList &args)
{
    if (const auto fin = ayudaSiSePide(args, "calidad-plantilla"))
        return *fin;
    const QString uso
        = u"Uso: zarvo-cli calidad-plantilla TIPO ARCHIVO.json -o SALIDA.json [--ahora ISO]"_s;
    const auto a = separarArgs(args, {u"-o"_s, u"--ahora"_s}, uso);
    if (!a)
        return 2;
    if (a->posicionales.size() != 2 || !a->opciones.contains(u"-o"_s))
        return fallar(uso);
    const QString tipo = a->posicionales[0];
    QStringList tipos;
    for (const quality::PlantillaObra &p : quality::plantillasObra())
        tipos << p.id;
    if (!tipos.contains(tipo))
        return fallar(
            u"Tipo de obra desconocido: «%1». Tipos: %2."_s.arg(tipo, tipos.join(u", "_s)));
    const auto ahora = leerAhoraCli(a->opciones.value(u"--ahora"_s));
    if (!ahora)
        return 2;
    auto doc = leerPresupuestoCli(a->posicionales[1]);
    if (!doc)
        return 2;

    quality::RegistroCalidad r = quality::normalizarCalidad(*doc);
    quality::aplicarPlantilla(r, tipo, *ahora);
    doc->calidad = r.aJson();
    const QString destino = a->opciones.value(u"-o"_s);
    if (const auto escrito = host::escribir_archivo(QFileInfo(destino).absoluteFilePath(),
                                                    budget::presupuestoATexto(*doc, false));
        !escrito) {
        fallar(u"No se pudo escribir %1: %2"_s.arg(destino, escrito.error()));
        return 1;
    }
    escribirSalida(destino.toUtf8() + '\n');
    return 0;
}

} // namespace zarvo::cli
