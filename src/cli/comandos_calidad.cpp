// Comandos de calidad: indicadores y derivados del registro de calidad de un presupuesto, y
// aplicación de una plantilla por tipo de obra.

#include "budget/formato.h"
#include "budget/presupuesto.h"
#include "comandos.h"
#include "documents/documentos_calidad.h"
#include "host/comandos_host.h"
#include "quality/calculos_calidad.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::cli {

namespace {

// Argumentos: posicionales y opciones con valor (las de `conValor`).
struct ArgsCalidad
{
    QStringList posicionales;
    QHash<QString, QString> opciones;
};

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
        fallar(u"Fecha y hora inválida en --ahora: «%1» (use, por ejemplo, 2026-03-15T10:00)."_s
                   .arg(texto));
        return std::nullopt;
    }
    return t;
}

} // namespace

int comandoCalidad(const QStringList &args)
{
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
        objetivos.append(QJsonObject{{"id"_L1, o.id}, {"cumplimiento"_L1, cumplimientoObjetivo(o)}});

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
        return fallar(u"Tipo de obra desconocido: «%1». Tipos: %2."_s.arg(tipo, tipos.join(u", "_s)));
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

namespace zarvo::cli {

namespace {

// Páginas de un PDF escrito por el lienzo: cuenta los objetos de página.
int contarPaginasPdf(const QByteArray &pdf)
{
    int n = 0;
    for (qsizetype i = pdf.indexOf("/Type /Page"); i >= 0; i = pdf.indexOf("/Type /Page", i + 1))
        if (i + 11 >= pdf.size() || pdf[i + 11] != 's')
            ++n;
    return n;
}

struct DocumentoCalidad
{
    const char *nombre;
    enum class Registro { Ninguno, Protocolo, Procedimiento } registro;
};

constexpr DocumentoCalidad kDocumentos[] = {
    {"pac", DocumentoCalidad::Registro::Ninguno},
    {"pac-word", DocumentoCalidad::Registro::Ninguno},
    {"pcdc", DocumentoCalidad::Registro::Ninguno},
    {"pcdc-word", DocumentoCalidad::Registro::Ninguno},
    {"protocolo", DocumentoCalidad::Registro::Protocolo},
    {"protocolo-word", DocumentoCalidad::Registro::Protocolo},
    {"protocolo-excel", DocumentoCalidad::Registro::Protocolo},
    {"procedimiento", DocumentoCalidad::Registro::Procedimiento},
    {"procedimiento-word", DocumentoCalidad::Registro::Procedimiento},
    {"no-conformidades", DocumentoCalidad::Registro::Ninguno},
    {"no-conformidades-word", DocumentoCalidad::Registro::Ninguno},
    {"riesgos", DocumentoCalidad::Registro::Ninguno},
    {"riesgos-word", DocumentoCalidad::Registro::Ninguno},
    {"informe-calidad", DocumentoCalidad::Registro::Ninguno},
    {"objetivos", DocumentoCalidad::Registro::Ninguno},
    {"objetivos-word", DocumentoCalidad::Registro::Ninguno},
    {"guia-calidad", DocumentoCalidad::Registro::Ninguno},
};

template <typename T>
const T *buscarPorId(const QList<T> &lista, const QString &id)
{
    if (lista.isEmpty())
        return nullptr;
    if (id.isEmpty())
        return &lista.first();
    for (const T &x : lista)
        if (x.id == id)
            return &x;
    return nullptr;
}

} // namespace

int comandoDocumento(const QStringList &args)
{
    const QString uso = u"Uso: zarvo-cli documento NOMBRE ARCHIVO.json [--id ID] [--fecha TEXTO] "
                        "[--ahora ISO] [-o SALIDA]"_s;
    const auto a = separarArgs(args, {u"--id"_s, u"--fecha"_s, u"--ahora"_s, u"-o"_s}, uso);
    if (!a)
        return 2;
    if (a->posicionales.size() != 2)
        return fallar(uso);
    const QString nombre = a->posicionales[0];
    const DocumentoCalidad *tipo = nullptr;
    QStringList nombres;
    for (const DocumentoCalidad &d : kDocumentos) {
        nombres << QString::fromLatin1(d.nombre);
        if (nombre == QLatin1StringView(d.nombre))
            tipo = &d;
    }
    if (!tipo)
        return fallar(u"Documento desconocido: «%1». Documentos: %2."_s.arg(nombre, nombres.join(u", "_s)));
    const auto ahora = leerAhoraCli(a->opciones.value(u"--ahora"_s));
    if (!ahora)
        return 2;
    const auto doc = leerPresupuestoCli(a->posicionales[1]);
    if (!doc)
        return 2;
    const QString fecha = a->opciones.value(u"--fecha"_s, budget::fechaHoy());
    const QString id = a->opciones.value(u"--id"_s);
    const quality::RegistroCalidad r = quality::normalizarCalidad(*doc);

    const quality::Protocolo *protocolo = nullptr;
    const quality::Procedimiento *procedimiento = nullptr;
    if (tipo->registro == DocumentoCalidad::Registro::Protocolo
        && !(protocolo = buscarPorId(r.protocolos, id)))
        return fallar(id.isEmpty() ? u"El presupuesto no tiene protocolos."_s
                                   : u"No hay un protocolo con id «%1»."_s.arg(id));
    if (tipo->registro == DocumentoCalidad::Registro::Procedimiento
        && !(procedimiento = buscarPorId(r.procedimientos, id)))
        return fallar(id.isEmpty() ? u"El presupuesto no tiene procedimientos."_s
                                   : u"No hay un procedimiento con id «%1»."_s.arg(id));

    using namespace documents;
    const QString n = nombre;
    ArchivoGenerado g;
    if (n == "pac"_L1)
        g = pdfPac(*doc, fecha);
    else if (n == "pac-word"_L1)
        g = wordPac(*doc, fecha);
    else if (n == "pcdc"_L1)
        g = pdfPcdc(*doc, fecha);
    else if (n == "pcdc-word"_L1)
        g = wordPcdc(*doc, fecha);
    else if (n == "protocolo"_L1)
        g = pdfProtocolo(*doc, *protocolo, fecha);
    else if (n == "protocolo-word"_L1)
        g = wordProtocolo(*doc, *protocolo, fecha);
    else if (n == "protocolo-excel"_L1) {
        auto x = excelProtocolo(*doc, *protocolo, fecha);
        if (!x) {
            fallar(x.error());
            return 1;
        }
        g = *x;
    } else if (n == "procedimiento"_L1)
        g = pdfProcedimiento(*doc, *procedimiento, fecha);
    else if (n == "procedimiento-word"_L1)
        g = wordProcedimiento(*doc, *procedimiento, fecha);
    else if (n == "no-conformidades"_L1)
        g = pdfNoConformidades(*doc, fecha);
    else if (n == "no-conformidades-word"_L1)
        g = wordNoConformidades(*doc, fecha);
    else if (n == "riesgos"_L1)
        g = pdfRiesgos(*doc, fecha);
    else if (n == "riesgos-word"_L1)
        g = wordRiesgos(*doc, fecha);
    else if (n == "informe-calidad"_L1)
        g = pdfInformeCalidad(*doc, fecha, *ahora);
    else if (n == "objetivos"_L1)
        g = pdfObjetivos(*doc, fecha);
    else if (n == "objetivos-word"_L1)
        g = wordObjetivos(*doc, fecha);
    else
        g = pdfGuiaCalidad(*doc, fecha);

    const QString destino = a->opciones.value(u"-o"_s, g.nombre);
    if (const auto escrito = host::escribir_archivo(QFileInfo(destino).absoluteFilePath(), g.bytes);
        !escrito) {
        fallar(u"No se pudo escribir %1: %2"_s.arg(destino, escrito.error()));
        return 1;
    }
    const bool esPdf = g.mime == "application/pdf"_L1;
    escribirSalida(jsonBonito({{"archivo"_L1, destino},
                               {"bytes"_L1, double(g.bytes.size())},
                               {"paginas"_L1, esPdf ? QJsonValue(contarPaginasPdf(g.bytes))
                                                    : QJsonValue(QJsonValue::Null)}}));
    return 0;
}

} // namespace zarvo::cli
