// El comando «documento»: escribe los documentos de calidad (dibuja, así que corre en
// zarvo-cli-documentos).

#include "cli/comandos.h"
#include "cli/comandos_calidad_comun.h"
#include "core/budget/presupuesto.h"
#include "core/comun/formato.h"
#include "core/host/comandos_host.h"
#include "core/quality/calculos_calidad.h"
#include "documents/documentos_apu.h"
#include "documents/documentos_calidad.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <optional>

using namespace Qt::Literals::StringLiterals;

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
    {"insumos", DocumentoCalidad::Registro::Ninguno},
    {"mano-obra", DocumentoCalidad::Registro::Ninguno},
};

template<typename T>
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
    if (const auto fin = ayudaSiSePide(args, "documento"))
        return *fin;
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
        return fallar(
            u"Documento desconocido: «%1». Documentos: %2."_s.arg(nombre, nombres.join(u", "_s)));
    const auto ahora = leerAhoraCli(a->opciones.value(u"--ahora"_s));
    if (!ahora)
        return 2;
    const auto doc = leerPresupuestoCli(a->posicionales[1]);
    if (!doc)
        return 2;
    const QString fecha = a->opciones.value(u"--fecha"_s, comun::fechaHoy());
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
    else if (n == "insumos"_L1)
        g = pdfInsumos(*doc, fecha);
    else if (n == "mano-obra"_L1)
        g = pdfManoObra(*doc, fecha);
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
