// El comando «documento»: escribe los documentos de calidad (dibuja, así que corre en
// zarvo-cli-documentos).

#include "cli/comandos.h"
#include "cli/entrada.h"
#include "core/comun/formato.h"
#include "core/quality/calculos_calidad.h"
#include "documents/documentos_apu.h"
#include "documents/documentos_calidad.h"

using namespace Qt::Literals::StringLiterals;

namespace zarvo::cli {

namespace {

// Páginas de un PDF escrito por el lienzo: cuenta los objetos de página.
int contarPaginasPdf(const QByteArray &pdf)
{
    // The text searched for has 11 characters, so i + 11 is the character just after it. In "/Type
    // /Pages" that is the 's' of a page tree node, which is skipped; in "/Type /Page" followed by
    // a line break or a slash, the page counts. A match that ends exactly at the end of the data
    // counts too, and the size test keeps the index in range.
    int n = 0;
    for (qsizetype i = pdf.indexOf("/Type /Page"); i >= 0; i = pdf.indexOf("/Type /Page", i + 1))
        if (i + 11 >= pdf.size() || pdf[i + 11] != 's')
            ++n;
    return n;
}

// Pairs a document name with the kind of record it is built from, so the command knows before
// drawing whether a protocol or a procedure has to be found.
struct DocumentoCalidad
{
    const char *nombre;
    enum class Registro { Ninguno, Protocolo, Procedimiento } registro;
};

// The names the command accepts, also listed in its error message. A name added here needs its own
// branch in comandoDocumento, because one that matches no branch reaches the last else and comes
// out as the quality guide.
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

// Returns a pointer into the list itself, so the list must outlive it and stay unchanged. An empty
// id picks the first element; an id that isn't found gives null, as an empty list does.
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
    QCommandLineParser p;
    p.addPositionalArgument(u"NOMBRE"_s, u"Documento a escribir (insumos, pac, protocolo, ...)."_s);
    agregarArchivo(p);
    p.addOption({u"id"_s, u"Protocolo o procedimiento (por omisión el primero)."_s, u"ID"_s});
    p.addOption({u"fecha"_s, u"Fecha impresa en el documento (por omisión hoy)."_s, u"TEXTO"_s});
    p.addOption(opcionAhora(u"Instante del informe de calidad."_s));
    p.addOption({{u"o"_s, u"salida"_s},
                 u"Archivo a escribir (por omisión el nombre del documento)."_s,
                 u"SALIDA"_s});
    if (const auto fin = analizarArgumentos(p, "documento", args, 2, 2))
        return *fin;
    const QString nombre = p.positionalArguments().at(0);
    const DocumentoCalidad *tipo = nullptr;
    QStringList nombres;
    // The loop goes on after a match because it also gathers the names for the error message
    // below. Names in the table are unique, so tipo can be set once at the most.
    for (const DocumentoCalidad &d : kDocumentos) {
        nombres << QString::fromLatin1(d.nombre);
        if (nombre == QLatin1StringView(d.nombre))
            tipo = &d;
    }
    if (!tipo)
        return fallar(
            u"Documento desconocido: «%1». Documentos: %2."_s.arg(nombre, nombres.join(u", "_s)));
    // An invalid instant stops the command for whatever document was asked, though only
    // informe-calidad uses it. It is checked before the budget is read.
    const auto ahora = leerAhora(p);
    if (!ahora)
        return 2;
    const auto doc = leerPresupuesto(p.positionalArguments().at(1), Redaccion::Registros);
    if (!doc)
        return 2;
    const QString fecha = p.isSet(u"fecha"_s) ? p.value(u"fecha"_s) : comun::fechaHoy();
    const QString id = p.value(u"id"_s);
    // Must stay alive until the document is built: protocolo and procedimiento point into its
    // lists.
    const quality::RegistroCalidad r = quality::normalizarCalidad(*doc);

    const quality::Protocolo *protocolo = nullptr;
    const quality::Procedimiento *procedimiento = nullptr;
    // The search runs only for documents built from a protocol, so --id has no effect on the
    // others. With an empty id the search can fail only on an empty list, which is why the message
    // then says that there are no protocols instead of naming an id.
    if (tipo->registro == DocumentoCalidad::Registro::Protocolo
        && !(protocolo = buscarPorId(r.protocolos, id)))
        return fallar(id.isEmpty() ? u"El presupuesto no tiene protocolos."_s
                                   : u"No hay un protocolo con id «%1»."_s.arg(id));
    // Same rule as for protocols. Once past this point, the pointer that the chosen document needs
    // is not null, and the branches below dereference it without asking again.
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
        // Unlike the other builders called here, this one can return an error, so its result is
        // checked before it is copied to g.
        auto x = excelProtocolo(*doc, *protocolo, fecha);
        if (!x)
            return fallarTrabajo(x.error());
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

    // The name proposed by the builder is used only when -o was not given. A relative path falls
    // in the current folder.
    const QString destino = p.isSet(u"o"_s) ? p.value(u"o"_s) : g.nombre;
    if (!escribirArchivo(destino, g.bytes))
        return 1;
    // Pages are counted only in PDF output. For Word and Excel files "paginas" is a JSON null, so
    // a reader can tell "not counted" from a count of 0.
    const bool esPdf = g.mime == "application/pdf"_L1;
    escribirSalida(jsonBonito({{"archivo"_L1, destino},
                               {"bytes"_L1, double(g.bytes.size())},
                               {"paginas"_L1, esPdf ? QJsonValue(contarPaginasPdf(g.bytes))
                                                    : QJsonValue(QJsonValue::Null)}}));
    return 0;
}

} // namespace zarvo::cli
