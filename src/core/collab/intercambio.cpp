/*
 * Shares projects through JSON files in a folder that a sync service replicates, one file per
 * code. compartirProyecto creates the file and unirseConCodigo turns it into a local project; both
 * leave a record in the settings with the version, revision, lineage and content hash last agreed
 * on. sincronizar compares that record with the local document and the file, then takes, uploads
 * or does nothing. Local changes the shared version lacks, and conflict copies found in the
 * folder, are saved as separate projects. A record is updated only after the file or project it
 * describes has been written.
 */
#include "core/collab/intercambio.h"

#include "core/comun/almacen_ajustes.h"
#include "core/host/comandos_host.h"
#include "core/store/almacen_proyectos.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>

#include <future>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::collab {

namespace {

// Bounds the lineage, which travels in the shared file and in the local record; the oldest
// revisions drop off the end.
constexpr qsizetype kMaximoLinaje = 64;

QString clave(const QString &id)
{
    return QLatin1StringView(kPrefijoRegistro) + id;
}

QString fechaHoraLocal(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms).toString(u"dd-MM-yyyy HH:mm"_s);
}

// Puts rev first and drops its repeats from the rest: C with B, A, C gives C, B, A. The newest
// revision is therefore at the front and the cut falls on the oldest.
QStringList conCabeza(const QString &rev, const QStringList &resto)
{
    QStringList l{rev};
    for (const QString &x : resto) {
        if (l.size() >= kMaximoLinaje)
            break;
        if (x != rev)
            l.append(x);
    }
    return l;
}

// Firma barata del contenido de un archivo, para no volver a leer como documento una copia
// ya revisada.
QString firma(const QByteArray &bytes)
{
    // Size and hash together: two contents share a signature only if both match.
    return QString::number(bytes.size()) + u':'
           + QString::number(qHashBits(bytes.constData(), size_t(bytes.size())), 16);
}

std::optional<QByteArray> leerAcotado(const QString &ruta)
{
    // The size is checked before reading, so an oversized file is not loaded into memory.
    if (QFileInfo(ruta).size() > kMaximoArchivo)
        return std::nullopt;
    auto bytes = host::leer_texto_utf8(ruta);
    if (!bytes)
        return std::nullopt;
    return std::move(*bytes);
}

} // namespace

QString msgSinCarpeta()
{
    return u"Primero elige la carpeta compartida (Drive/OneDrive)."_s;
}
QString msgCodigoVacio()
{
    return u"Pega el código de proyecto (ej. ZARVO-XXXXX)."_s;
}
QString msgCodigoNoEncontrado()
{
    return u"No se encontró ese código. Si tu colega recién lo compartió, espera a que Google "
           "Drive / OneDrive termine de bajar el archivo y reintenta."_s;
}

QString nombreMisCambios(const QString &nombre, qint64 ahoraMs)
{
    return u"%1 (mis cambios %2)"_s.arg(nombre, fechaHoraLocal(ahoraMs));
}

QString nombreCopiaConflicto(const QString &nombre, qint64 ahoraMs)
{
    return u"%1 (copia en conflicto %2)"_s.arg(nombre, fechaHoraLocal(ahoraMs));
}

Intercambio::Intercambio(comun::AlmacenAjustes &ajustes, store::AlmacenProyectos &proyectos)
    : m_ajustes(ajustes)
    , m_proyectos(proyectos)
{}

QString Intercambio::carpetaCompartida() const
{
    return m_ajustes.leer(QLatin1StringView(kClaveCarpeta)).value_or(QString()).trimmed();
}

void Intercambio::fijarCarpeta(const QString &ruta)
{
    m_ajustes.escribir(QLatin1StringView(kClaveCarpeta), ruta.trimmed());
}

// The files live in a subfolder of the chosen one, which is ensured on each call. No value means
// that no folder is set or that the subfolder could not be ensured.
std::optional<QString> Intercambio::carpetaRaiz() const
{
    const QString f = carpetaCompartida();
    if (f.isEmpty())
        return std::nullopt;
    const QString raiz = QDir(f).filePath(u"zarvo"_s);
    if (!host::ensure_dir(raiz))
        return std::nullopt;
    return raiz;
}

// Every failure gives nullopt: invalid code, no folder, file too large or unreadable, or text that
// does not parse. With leerDatos false, the document has to be loaded later with cargarDatos.
std::optional<ArchivoCompartido> Intercambio::leerCompartido(const QString &codigo,
                                                             bool leerDatos) const
{
    const auto c = normalizarCodigo(codigo);
    const auto raiz = carpetaRaiz();
    if (!c || !raiz)
        return std::nullopt;
    const auto bytes = leerAcotado(QDir(*raiz).filePath(*c + u".json"_s));
    if (!bytes)
        return std::nullopt;
    auto a = archivoDesdeTexto(*bytes, leerDatos);
    // The code inside must match the file name, so a renamed file is not taken for another
    // project.
    if (!a || a->codigo.trimmed().toUpper() != *c)
        return std::nullopt;
    return a;
}

bool Intercambio::escribirCompartido(const ArchivoCompartido &archivo,
                                     const QByteArray &compacto) const
{
    const auto c = normalizarCodigo(archivo.codigo);
    const auto raiz = carpetaRaiz();
    if (!c || !raiz)
        return false;
    // Escritura atómica: temporal con punto en la misma carpeta, al disco y cambio de nombre.
    return host::escribir_archivo(QDir(*raiz).filePath(*c + u".json"_s),
                                  archivoATexto(archivo, compacto))
        .has_value();
}

// A missing record and one that is not a JSON object are treated alike: the project counts as not
// shared.
std::optional<RegistroNube> Intercambio::leerRegistroNube(const QString &id) const
{
    const auto v = m_ajustes.leerJson(clave(id));
    if (!v || !v->isObject())
        return std::nullopt;
    return RegistroNube::desdeJson(v->toObject());
}

void Intercambio::guardarRegistroNube(const QString &id, const RegistroNube &registro)
{
    m_ajustes.escribirJson(clave(id), registro.aJson());
}

// Deletes only the local record; the shared file and the project are not touched. From then on
// sincronizar returns at once for this id.
void Intercambio::dejarDeSincronizar(const QString &id)
{
    m_ajustes.borrar(clave(id));
}

// Saves under an empty id, which yields a new project and its id. The result is read on the spot,
// so the caller knows whether the copy exists before overwriting anything.
std::optional<QString> Intercambio::conservar(const budget::Presupuesto &doc, const QString &nombre)
{
    budget::Presupuesto copia = doc;
    copia.nombre = nombre;
    const auto r = m_proyectos.guardarProyecto(QString(), copia).result();
    if (!r)
        return std::nullopt;
    return *r;
}

// The file is written before the record. If writing fails, the project keeps its previous sharing
// state.
ResultadoCompartir Intercambio::compartirProyecto(const QString &id, const budget::Presupuesto &doc,
                                                  qint64 ahoraMs)
{
    ResultadoCompartir r;
    if (!carpetaRaiz()) {
        r.error = msgSinCarpeta();
        return r;
    }
    QString codigo;
    // Six attempts at most; a code is accepted only if its file is not there.
    for (int i = 0; i < 6 && codigo.isEmpty(); ++i) {
        const QString c = generarCodigo();
        const auto raiz = carpetaRaiz();
        // Un archivo a medio copiar también ocupa el código: se mira si existe, no si se lee.
        if (raiz && !QFileInfo::exists(QDir(*raiz).filePath(c + u".json"_s)) && !leerCompartido(c))
            codigo = c;
    }
    if (codigo.isEmpty()) {
        r.error = u"No se pudo generar el código, reintenta."_s;
        return r;
    }
    const IdentidadColaborador yo = identidad();
    ArchivoCompartido a;
    a.codigo = codigo;
    a.nombre = doc.nombre;
    a.data = doc;
    a.version = 1;
    a.actualizadoPor = yo.nombre;
    a.actualizadoEn = isoUtc(ahoraMs);
    a.revision = nuevaRevision();
    a.linaje = {a.revision};
    if (!escribirCompartido(a)) {
        r.error = u"No se pudo escribir en la carpeta compartida."_s;
        return r;
    }
    // Starts from the existing record, if there is one, so fields not set below survive when a
    // project is shared again. The new code replaces the old one.
    RegistroNube reg = leerRegistroNube(id).value_or(RegistroNube{});
    reg.codigo = codigo;
    reg.rol = u"dueno"_s;
    reg.version = 1;
    reg.nombre = doc.nombre;
    reg.ultimaSync = isoUtc(ahoraMs);
    // Hash of what was just shared; the next sync detects local changes by comparing against it.
    reg.hash = hashProyecto(doc);
    reg.revision = a.revision;
    reg.anotarVista(a.revision);
    reg.linaje = a.linaje;
    // Signatures noted under an earlier code would make revisarCopias skip files that it must now
    // check against the new code.
    reg.copias = {};
    guardarRegistroNube(id, reg);
    latir(codigo, ahoraMs);
    r.ok = true;
    r.codigo = codigo;
    return r;
}

// The project is saved first because the record is stored under the id that this returns.
ResultadoUnirse Intercambio::unirseConCodigo(const QString &escrito, qint64 ahoraMs)
{
    ResultadoUnirse r;
    if (!carpetaRaiz()) {
        r.error = msgSinCarpeta();
        return r;
    }
    if (escrito.trimmed().isEmpty()) {
        r.error = msgCodigoVacio();
        return r;
    }
    // Un texto que no es un código ("../x", una barra) nunca llega a una ruta.
    const auto codigo = normalizarCodigo(escrito);
    const auto a = codigo ? leerCompartido(*codigo) : std::nullopt;
    if (!a) {
        r.error = msgCodigoNoEncontrado();
        return r;
    }
    const auto id = m_proyectos.guardarProyecto(QString(), a->data).result();
    if (!id) {
        r.error = u"No se pudo guardar la copia del proyecto. "_s + id.error();
        return r;
    }
    RegistroNube reg;
    reg.codigo = *codigo;
    reg.rol = u"colaborador"_s;
    reg.version = a->version;
    reg.nombre = a->nombre;
    reg.ultimaSync = isoUtc(ahoraMs);
    reg.hash = hashProyecto(a->data);
    reg.revision = a->revision;
    reg.anotarVista(a->revision);
    // Without a revision the lineage is kept as it is; conCabeza would put an empty string at its
    // head.
    reg.linaje = a->revision.isEmpty() ? a->linaje : conCabeza(a->revision, a->linaje);
    guardarRegistroNube(*id, reg);
    latir(*codigo, ahoraMs);
    r.ok = true;
    r.id = *id;
    r.nombre = a->nombre;
    return r;
}

// Looks for extra JSON files in the folder that belong to this code, and saves as projects those
// whose content is not already included. It updates reg but does not store it; the caller does.
void Intercambio::revisarCopias(const QString &codigo, RegistroNube &reg,
                                const ArchivoCompartido &actual, qint64 ahoraMs, ResultadoSync &r)
{
    // "ZARVO-AB12C.json" is a regular shared file and is skipped; "ZARVO-AB12C (1).json" does not
    // match and is examined.
    static const QRegularExpression canonico(u"^ZARVO-[A-Z0-9]{5}\\.json$"_s);
    const auto raiz = carpetaRaiz();
    if (!raiz)
        return;
    const auto nombres = host::list_dir(*raiz);
    if (!nombres)
        return;
    const QByteArray codigoUtf8 = codigo.toUtf8();
    for (const QString &n : *nombres) {
        if (n.startsWith(u'.') || !n.endsWith(u".json"_s, Qt::CaseInsensitive)
            || canonico.match(n).hasMatch())
            continue;
        const QString ruta = QDir(*raiz).filePath(n);
        const auto bytes = leerAcotado(ruta);
        // No signature is noted for an unreadable file, so the next sync tries it again.
        if (!bytes)
            continue;
        const QString f = firma(*bytes);
        if (reg.copias.value(n).toString() == f)
            continue;
        bool revisada = true;
        // A plain byte search saves parsing JSON files of other projects. Those are still marked
        // as checked.
        if (bytes->contains(codigoUtf8)) {
            const auto copia = archivoDesdeTexto(*bytes);
            if (!copia) {
                // A medio copiar: se revisa de nuevo cuando el servicio termine.
                revisada = false;
            } else if (copia->codigo.trimmed().toUpper() == codigo) {
                // A copy is included if its revision was seen before, or appears in our lineage or
                // in that of the current file: nothing in it would be lost.
                const QString rev = copia->revision;
                bool incluida = reg.vio(rev) || reg.linaje.contains(rev) || rev == actual.revision
                                || actual.linaje.contains(rev);
                if (rev.isEmpty()) {
                    // Copia escrita sin revisiones (rara): se compara el contenido.
                    ArchivoCompartido vigente = actual;
                    const QString h = hashProyecto(copia->data);
                    // The recorded hash is compared first; the current document, possibly not
                    // loaded yet, is converted only if that fails.
                    incluida = h == reg.hash
                               || (cargarDatos(vigente) && h == hashProyecto(vigente.data));
                }
                if (!incluida) {
                    const QString nombre = nombreCopiaConflicto(
                        copia->nombre.isEmpty() ? copia->data.nombre : copia->nombre, ahoraMs);
                    if (const auto id = conservar(copia->data, nombre)) {
                        r.conservados.append({*id, nombre, true});
                        r.avisos.append(u"La carpeta compartida tenía una copia en conflicto "
                                        "del proyecto: quedó guardada como «%1»."_s.arg(nombre));
                        // Another file with this same revision will then not be saved a second
                        // time.
                        reg.anotarVista(rev);
                    } else {
                        // If saving failed, the signature is left out so that the next sync tries
                        // again.
                        revisada = false;
                    }
                }
            }
        }
        if (revisada)
            reg.copias.insert(n, f);
    }
}

// Decides by content hash and revision, not by dates. ahoraMs only stamps records and names, and
// huellaConocida, if given, must be the hash of this same doc. A project without a sharing record
// returns the default result.
ResultadoSync Intercambio::sincronizar(const QString &id, const budget::Presupuesto &doc,
                                       qint64 ahoraMs, const QString &huellaConocida)
{
    using Estado = ResultadoSync::Estado;
    ResultadoSync r;
    const auto leido = leerRegistroNube(id);
    if (!leido || !leido->compartido())
        return r;
    RegistroNube reg = *leido;
    if (carpetaCompartida().isEmpty()) {
        r.estado = Estado::SinConexion;
        return r;
    }
    latir(reg.codigo, ahoraMs);
    r.miembros = leerMiembros(reg.codigo, ahoraMs);
    // Sin huella conocida, el documento local se serializa (una sola vez: la huella y, si se
    // sube, el archivo) en otro hilo mientras este lee la carpeta.
    struct Serializado
    {
        QByteArray texto;
        QString huella;
    };
    // The task uses doc by reference. The future of std::async waits for it when destroyed, so the
    // early return below cannot leave the thread running on a document that is gone.
    std::future<Serializado> serializando;
    if (huellaConocida.isEmpty())
        serializando = std::async(std::launch::async, [&doc] {
            Serializado s{budget::presupuestoATexto(doc, true), {}};
            s.huella = hashTextoJson(s.texto);
            return s;
        });
    // El documento compartido se convierte solo si se va a tomar.
    auto archivo = leerCompartido(reg.codigo, false);
    if (!archivo) {
        r.estado = Estado::SinConexion;
        // Tells a file that has not arrived or cannot be read yet from a folder that was not
        // configured.
        r.esperando = true;
        return r;
    }

    // Stays empty when the hash was supplied by the caller; the text is then produced only if
    // there is an upload.
    QByteArray compacto;
    QString h = huellaConocida;
    if (serializando.valid()) {
        Serializado s = serializando.get();
        compacto = std::move(s.texto);
        h = std::move(s.huella);
    }
    // Local changes are measured against the last synced content, not against the file.
    const bool cambiosLocales = h != reg.hash;
    // An unseen revision is taken if its version is not lower than ours: with ours at 4, a file at
    // 4 or 5 is taken and one at 3 is overwritten. A revision already seen but not our latest is
    // stale, so ours goes up even without new changes.
    enum class Accion { Tomar, Subir, Nada } accion;
    const QString rev = archivo->revision;
    if (rev.isEmpty()) // escrito sin revisiones: solo mandan las versiones
        accion = archivo->version > reg.version ? Accion::Tomar
                 : cambiosLocales               ? Accion::Subir
                                                : Accion::Nada;
    else if (rev == reg.revision)
        accion = cambiosLocales ? Accion::Subir : Accion::Nada;
    else if (reg.vio(rev)) // la carpeta volvió a una revisión anterior: falta la nuestra
        accion = Accion::Subir;
    else // otro equipo escribió
        accion = archivo->version >= reg.version ? Accion::Tomar : Accion::Subir;

    const IdentidadColaborador yo = identidad();
    r.estado = Estado::Ok;
    // El texto del archivo, ya convertido, presta su memoria a la serialización de lo recibido.
    QByteArray textoArchivo;
    if (accion == Accion::Tomar && !cargarDatos(*archivo, &textoArchivo)) {
        // Lo compartido no es un presupuesto legible: se espera a que llegue bien.
        r.estado = Estado::SinConexion;
        r.esperando = true;
        return r;
    }
    if (accion == Accion::Tomar) {
        // Lo que la copia compartida no trae (cambios propios, o una revisión nuestra que no
        // está en su linaje) queda antes como proyecto aparte.
        const bool desciende = reg.revision.isEmpty() || archivo->linaje.contains(reg.revision);
        // Una sola serialización de lo recibido: su huella y lo que guarda el almacén.
        const QByteArray compactoArchivo
            = budget::presupuestoATexto(archivo->data, true, std::move(textoArchivo));
        const QString hArchivo = hashTextoJson(compactoArchivo);
        // Equal contents need no copy, whatever the revisions say. Otherwise one is made if there
        // are unsynced edits or if the file does not descend from our last revision.
        if (h != hArchivo && (cambiosLocales || !desciende)) {
            const QString nombre = nombreMisCambios(doc.nombre, ahoraMs);
            const auto copia = conservar(doc, nombre);
            if (!copia) {
                // Stops before the project is overwritten. The record stays the same, so the next
                // sync repeats the attempt.
                r.estado = Estado::SinConexion;
                r.avisos.append(u"No se pudo guardar una copia de tus cambios; la versión "
                                "compartida no se tomó todavía."_s);
                return r;
            }
            // The last value tells the two kinds apart: false for our own changes, true for a
            // conflict copy found in the folder.
            r.conservados.append({*copia, nombre, false});
            r.avisos.append(u"Tus cambios quedaron guardados como «%1» antes de recibir la "
                            "versión compartida."_s.arg(nombre));
        }
        // Saving under the existing id replaces the local project, which is why the separate copy
        // has to be made earlier.
        const auto g = m_proyectos.guardarProyecto(id, archivo->data, compactoArchivo).result();
        if (!g) {
            r.estado = Estado::SinConexion;
            r.avisos.append(u"No se pudo guardar la versión recibida. "_s + g.error());
            guardarRegistroNube(id, reg);
            return r;
        }
        reg.version = std::max(archivo->version, reg.version);
        // Hash of what was received, so the next sync does not take it for a local change.
        reg.hash = hArchivo;
        reg.ultimaSync = isoUtc(ahoraMs);
        reg.nombre = archivo->nombre;
        // A file without revisions leaves our revision and lineage as they were.
        if (!rev.isEmpty()) {
            reg.revision = rev;
            reg.anotarVista(rev);
            reg.linaje = conCabeza(rev, archivo->linaje);
        }
        r.bajado = true;
        r.huella = hArchivo;
        r.data = archivo->data;
        r.version = reg.version;
        r.por = archivo->actualizadoPor;
    } else if (accion == Accion::Subir) {
        ArchivoCompartido nuevo;
        nuevo.codigo = reg.codigo;
        nuevo.nombre = doc.nombre;
        nuevo.data = doc;
        // Higher than both sides: file at 7 and record at 9 give 10, so other machines with a
        // lower version take it.
        nuevo.version = std::max(archivo->version, reg.version) + 1;
        nuevo.actualizadoPor = yo.nombre;
        nuevo.actualizadoEn = isoUtc(ahoraMs);
        nuevo.revision = nuevaRevision();
        // The revision this upload starts from; the lineage below carries it too, which lets
        // others see that their version is contained in this one.
        nuevo.base = reg.revision;
        nuevo.linaje = conCabeza(nuevo.revision, reg.linaje);
        // Only when the hash came from the caller. It is computed again from this text, so that
        // the record matches exactly what is written.
        if (compacto.isEmpty()) {
            compacto = budget::presupuestoATexto(doc, true);
            h = hashTextoJson(compacto);
        }
        if (!escribirCompartido(nuevo, compacto)) {
            // El registro no cambia: la próxima vuelta lo intenta de nuevo.
            r.estado = Estado::SinConexion;
            return r;
        }
        reg.version = nuevo.version;
        reg.hash = h;
        reg.ultimaSync = isoUtc(ahoraMs);
        reg.nombre = doc.nombre;
        reg.revision = nuevo.revision;
        reg.anotarVista(nuevo.revision);
        reg.linaje = nuevo.linaje;
        r.subido = true;
        r.huella = h;
        r.version = reg.version;
    } else {
        reg.ultimaSync = isoUtc(ahoraMs);
        r.huella = h;
        r.version = reg.version;
    }
    // Runs with reg already updated, so the revision just taken or uploaded counts as seen, and
    // before the record is stored, so that the new signatures are saved with it.
    revisarCopias(reg.codigo, reg, *archivo, ahoraMs, r);
    guardarRegistroNube(id, reg);
    return r;
}

} // namespace zarvo::collab
