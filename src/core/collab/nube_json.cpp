// JSON de los registros del intercambio: archivo compartido, latido, registro local y
// resultado de una sincronización.

#include "core/collab/nube.h"
#include "core/comun/escritor_json.h"
#include "core/comun/lector_json.h"
#include "core/comun/textos_enum.h"

#include <QJsonDocument>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::collab {

namespace {

// Applies when a stored record is read and when a revision is noted, so the list in memory stays
// at 200 entries or fewer through either path.
constexpr qsizetype kMaximoVistas = 200;
// Used on reading both records and on writing the shared file. RegistroNube::aJson writes its list
// as it stands, so whoever fills it there sets its length.
constexpr qsizetype kMaximoLinaje = 64;

QString textoDe(const QJsonObject &o, QLatin1StringView k)
{
    return o.value(k).toString();
}

// Keeps the first `maximo` non-empty strings in order; other entries are skipped and don't use up
// the limit. With a limit of 2, ["a", 7, "", "b", "c"] gives a, b. The lists put the newest first,
// so the cut drops the oldest. A value that isn't an array gives an empty list.
QStringList textos(const QJsonValue &v, qsizetype maximo)
{
    QStringList r;
    for (const QJsonValue &x : v.toArray()) {
        if (x.isString() && !x.toString().isEmpty())
            r.append(x.toString());
        if (r.size() >= maximo)
            break;
    }
    return r;
}

// The result is a complete JSON value with its quotes, so callers append it right after the key
// and add none.
QByteArray textoJson(const QString &s)
{
    json::EscritorJson e(true);
    e.texto(s);
    return e.terminar();
}

bool esPresupuesto(const QJsonObject &o)
{
    return o.value("lineas"_L1).isArray();
}

} // namespace

void RegistroNube::anotarVista(const QString &rev)
{
    // A revision already in the list keeps its place; seeing it again doesn't move it to the
    // front.
    if (rev.isEmpty() || vistas.contains(rev))
        return;
    vistas.prepend(rev);
    // The new entry is at the front, so trimming 201 entries to 200 removes the oldest.
    if (vistas.size() > kMaximoVistas)
        vistas.resize(kMaximoVistas);
}

RegistroNube RegistroNube::desdeJson(const QJsonObject &o)
{
    RegistroNube r;
    r.codigo = textoDe(o, "codigo"_L1);
    // Assigned only when a string is present, so a record without a role keeps the default
    // "colaborador" instead of an empty one.
    if (o.value("rol"_L1).isString())
        r.rol = o.value("rol"_L1).toString();
    r.version = qint64(o.value("version"_L1).toDouble());
    r.nombre = textoDe(o, "nombre"_L1);
    r.ultimaSync = textoDe(o, "ultimaSync"_L1);
    r.hash = textoDe(o, "hash"_L1);
    r.revision = textoDe(o, "revision"_L1);
    r.vistas = textos(o.value("vistas"_L1), kMaximoVistas);
    r.copias = o.value("copias"_L1).toObject();
    r.linaje = textos(o.value("linaje"_L1), kMaximoLinaje);
    // Starts as the whole object and then loses the known keys. What remains is fields this code
    // doesn't know, which aJson writes back, so reading and saving a record doesn't erase them. A
    // new field needs its key in this list and in aJson.
    r.extra = o;
    for (const char *k : {"codigo", "rol", "version", "nombre", "ultimaSync", "hash", "revision",
                          "vistas", "copias", "linaje"})
        r.extra.remove(QLatin1StringView(k));
    return r;
}

QJsonObject RegistroNube::aJson() const
{
    // The unknown fields go in first, so a known field wins if both share a key.
    QJsonObject o = extra;
    o.insert("codigo"_L1, codigo);
    o.insert("rol"_L1, rol);
    o.insert("version"_L1, double(version));
    o.insert("nombre"_L1, nombre);
    o.insert("ultimaSync"_L1, ultimaSync);
    o.insert("hash"_L1, hash);
    o.insert("revision"_L1, revision);
    o.insert("vistas"_L1, QJsonArray::fromStringList(vistas));
    o.insert("copias"_L1, copias);
    o.insert("linaje"_L1, QJsonArray::fromStringList(linaje));
    return o;
}

QJsonObject MiembroEnLinea::aJson() const
{
    return QJsonObject{{"email"_L1, email},
                       {"nombre"_L1, nombre},
                       {"rol"_L1, rol},
                       {"visto_en"_L1, vistoEn},
                       {"en_linea"_L1, enLinea}};
}

QString aTexto(ResultadoSync::Estado e)
{
    static constexpr auto kEstados = json::textosEnum<ResultadoSync::Estado>(
        {{ResultadoSync::Estado::Local, "local"_L1},
         {ResultadoSync::Estado::SinConexion, "sin-conexion"_L1},
         {ResultadoSync::Estado::Ok, "ok"_L1}});
    return kEstados.texto(e);
}

// Keys appear according to the state: a local project gives only "estado", and "version" needs Ok.
// The converted document and its hash are not included.
QJsonObject ResultadoSync::aJson() const
{
    QJsonObject o{{"estado"_L1, aTexto(estado)}};
    if (estado == Estado::Local)
        return o;
    o.insert("bajado"_L1, bajado);
    o.insert("subido"_L1, subido);
    if (estado == Estado::Ok)
        o.insert("version"_L1, double(version));
    if (bajado)
        o.insert("por"_L1, por);
    // No value leaves the key out, while an empty list is written as []; a reader can tell "not
    // looked up" from "nobody there".
    if (miembros) {
        QJsonArray m;
        for (const auto &x : *miembros)
            m.append(x.aJson());
        o.insert("miembros"_L1, m);
    }
    if (esperando)
        o.insert("esperando"_L1, true);
    QJsonArray c;
    for (const auto &p : conservados)
        c.append(QJsonObject{
            {"id"_L1, p.id}, {"nombre"_L1, p.nombre}, {"copiaEnConflicto"_L1, p.copiaEnConflicto}});
    o.insert("conflictos"_L1, c);
    if (!avisos.isEmpty())
        o.insert("avisos"_L1, QJsonArray::fromStringList(avisos));
    return o;
}

// Assembled by hand because QJsonObject would sort the keys and the document text has to go in
// byte for byte. `compacto` is inserted unchecked, so it must be valid JSON for this same
// document.
QByteArray archivoATexto(const ArchivoCompartido &a, const QByteArray &compacto)
{
    const QByteArray doc = compacto.isEmpty() ? budget::presupuestoATexto(a.data, true) : compacto;
    QByteArray s;
    s.reserve(doc.size() + 1024);
    s.append("{\n  \"codigo\": ").append(textoJson(a.codigo));
    s.append(",\n  \"nombre\": ").append(textoJson(a.nombre));
    s.append(",\n  \"data\": ").append(doc);
    s.append(",\n  \"version\": ").append(QByteArray::number(a.version));
    s.append(",\n  \"actualizado_por\": ").append(textoJson(a.actualizadoPor));
    s.append(",\n  \"actualizado_en\": ").append(textoJson(a.actualizadoEn));
    s.append(",\n  \"revision\": ").append(textoJson(a.revision));
    s.append(",\n  \"base\": ").append(textoJson(a.base));
    s.append(",\n  \"linaje\": [");
    // Only the first 64 revisions are written, which keeps the file's own and drops the oldest.
    for (qsizetype i = 0; i < a.linaje.size() && i < kMaximoLinaje; ++i)
        s.append(i ? ", " : "").append(textoJson(a.linaje.at(i)));
    s.append("]\n}\n");
    return s;
}

namespace {

// Always converts `data`, even when the caller asked to postpone it. datosCrudos then stays null,
// and a later cargarDatos returns true without doing anything.
std::optional<ArchivoCompartido> archivoCompleto(const QByteArray &texto)
{
    // Lector completo: lo que la lectura rápida no acepta (marca de orden de bytes, etc.).
    QJsonParseError e{};
    const QJsonDocument d = QJsonDocument::fromJson(texto, &e);
    if (e.error != QJsonParseError::NoError || !d.isObject())
        return std::nullopt;
    const QJsonObject o = d.object();
    if (!o.value("data"_L1).isObject() || !esPresupuesto(o.value("data"_L1).toObject()))
        return std::nullopt;
    ArchivoCompartido a;
    a.codigo = textoDe(o, "codigo"_L1);
    a.nombre = textoDe(o, "nombre"_L1);
    a.data = budget::Presupuesto::desdeJson(o.value("data"_L1).toObject());
    budget::normalizarLeido(a.data);
    a.version = qint64(o.value("version"_L1).toDouble());
    a.actualizadoPor = textoDe(o, "actualizado_por"_L1);
    a.actualizadoEn = textoDe(o, "actualizado_en"_L1);
    a.revision = textoDe(o, "revision"_L1);
    a.base = textoDe(o, "base"_L1);
    a.linaje = textos(o.value("linaje"_L1), kMaximoLinaje);
    return a;
}

} // namespace

bool cargarDatos(ArchivoCompartido &a, QByteArray *textoLeido)
{
    // A null view means there is no pending text: the document was already converted, so calling
    // this twice is harmless. In that case `textoLeido` isn't touched.
    if (a.datosCrudos.isNull())
        return true;
    // Un presupuesto: un objeto con su lista de líneas. Se lee en su lugar, dentro del texto
    // del archivo, sin copiarlo.
    const qsizetype legibles
        = a.textoLeido.constData() + a.textoLeido.capacity() - a.datosCrudos.data();
    // `legibles` runs from the start of `data` to the end of the buffer's allocation, beyond the
    // view itself. With a capacity of 1000 and `data` at offset 40, it is 960: the reader may look
    // past the object into the rest of the file and the padding.
    const auto p = budget::presupuestoDesdeTexto(a.datosCrudos, legibles);
    // On failure `a` is left as it was, with its raw text still pending.
    if (!p || !a.datosCrudos.contains("\"lineas\""))
        return false;
    a.data = *p;
    // The view points into textoLeido, so it is cleared before that buffer is handed over or
    // released.
    a.datosCrudos = {};
    if (textoLeido)
        *textoLeido = std::move(a.textoLeido);
    a.textoLeido = QByteArray();
    return true;
}

std::optional<ArchivoCompartido> archivoDesdeTexto(const QByteArray &texto, bool leerDatos)
{
    // Checked before any parsing or copying; a file of exactly 256 MiB still passes.
    if (texto.size() > kMaximoArchivo)
        return std::nullopt;
    namespace r = json::rapido;
    // El texto se recorre en su lugar (con el relleno que pide el lector al final; si no lo
    // trae, en una copia que lo tenga) y `data` queda como un tramo suyo, sin copiarlo.
    QByteArray leido = texto;
    // A text of 1000 bytes with capacity 1010 has only 10 spare, so it is copied into a buffer
    // with room for 1064. Starting from an empty array makes that a single copy.
    if (leido.capacity() - leido.size() < 64) {
        leido = QByteArray();
        leido.reserve(texto.size() + 64);
        leido.append(texto);
    }
    ArchivoCompartido a;
    bool conData = false;
    try {
        r::Documento doc(leido);
        for (auto campo : doc.raiz()) {
            const std::string_view k = campo.unescaped_key().value();
            r::od::value v = campo.value();
            if (k == "codigo")
                a.codigo = r::texto(v);
            else if (k == "nombre")
                a.nombre = r::texto(v);
            else if (k == "version")
                a.version = qint64(r::numero(v));
            else if (k == "actualizado_por")
                a.actualizadoPor = r::texto(v);
            else if (k == "actualizado_en")
                a.actualizadoEn = r::texto(v);
            else if (k == "revision")
                a.revision = r::texto(v);
            else if (k == "base")
                a.base = r::texto(v);
            else if (k == "linaje") {
                const QJsonValue l = r::valor(v);
                a.linaje = textos(l, kMaximoLinaje);
            } else if (k == "data") {
                // Valid JSON of the wrong type ends here, since the full reader would reject it as
                // well.
                if (r::tipo(v) != r::od::json_type::object)
                    return std::nullopt;
                const std::string_view crudo = v.get_object().value().raw_json().value();
                a.datosCrudos = QByteArrayView(crudo.data(), qsizetype(crudo.size()));
                // Shares the buffer the view points into, so the view outlives `leido`. Modifying
                // textoLeido while datosCrudos is set could move the bytes and leave the view
                // dangling.
                a.textoLeido = leido;
                conData = true;
            } else {
                (void)r::valor(v);
            }
        }
        doc.terminar();
    } catch (const simdjson::simdjson_error &) {
        // The parser reports errors as it advances, so some fields may already be filled in. That
        // partial result is dropped and the original text is read again from the start.
        return archivoCompleto(texto);
    }
    // With `leerDatos` false, `data` is known only to be an object; whether it is a budget is
    // decided when cargarDatos runs, so its result must be checked.
    if (!conData || (leerDatos && !cargarDatos(a)))
        return std::nullopt;
    return a;
}

QByteArray latidoATexto(const IdentidadColaborador &yo, const QString &codigo, qint64 ts)
{
    // Orden fijo de los campos: huella, email, nombre, codigo, ts.
    QByteArray s("{\"huella\":");
    s.append(textoJson(yo.huella)).append(",\"email\":").append(textoJson(yo.email));
    s.append(",\"nombre\":").append(textoJson(yo.nombre));
    s.append(",\"codigo\":").append(textoJson(codigo));
    s.append(",\"ts\":").append(QByteArray::number(ts)).append('}');
    return s;
}

} // namespace zarvo::collab
