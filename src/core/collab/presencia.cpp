// Presencia en la carpeta compartida: cada colaborador deja un latido por proyecto y lee
// los de los demás para saber quién está en línea.

#include "core/collab/intercambio.h"
#include "core/host/comandos_host.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::collab {

// Gives nullopt when there is no shared root or the folder cannot be ensured; latir then writes
// nothing and leerMiembros returns an empty list.
std::optional<QString> Intercambio::carpetaPresencia() const
{
    const auto raiz = carpetaRaiz();
    if (!raiz)
        return std::nullopt;
    const QString p = QDir(*raiz).filePath(u"presencia"_s);
    if (!host::ensure_dir(p))
        return std::nullopt;
    return p;
}

IdentidadColaborador Intercambio::identidad() const
{
    return identidadActual(m_ajustes);
}

void Intercambio::latir(const QString &codigo, qint64 ahoraMs) const
{
    const auto c = normalizarCodigo(codigo);
    const auto dir = carpetaPresencia();
    if (!c || !dir)
        return;
    // The name joins normalized code and huella, so a collaborator's next beat for the same
    // project goes to the same file. The write result is dropped: the caller is not told of a
    // missed beat.
    const IdentidadColaborador yo = identidad();
    (void)host::escribir_archivo(QDir(*dir).filePath(*c + u"__"_s + yo.huella + u".json"_s),
                                 latidoATexto(yo, *c, ahoraMs));
}

QList<MiembroEnLinea> Intercambio::leerMiembros(const QString &codigo, qint64 ahoraMs) const
{
    QList<MiembroEnLinea> miembros;
    const auto c = normalizarCodigo(codigo);
    const auto dir = carpetaPresencia();
    if (!c || !dir)
        return miembros;
    const auto nombres = host::list_dir(*dir);
    if (!nombres)
        return miembros;
    const QString prefijo = *c + u"__"_s;
    // Built exactly as latir names its file, so the loop can skip this user's own beat by name
    // without opening it. Change both together.
    const QString propio = prefijo + identidad().huella + u".json"_s;
    for (const QString &n : *nombres) {
        if (!n.startsWith(prefijo) || !n.endsWith(u".json"_s) || n == propio)
            continue;
        const auto texto = host::leer_texto_utf8(QDir(*dir).filePath(n));
        if (!texto || texto->size() > 64 * 1024)
            continue;
        // Text that is not a JSON object yields an empty object, so ts is undefined and the
        // isDouble test below discards the file.
        const QJsonObject o = QJsonDocument::fromJson(*texto).object();
        const QJsonValue ts = o.value("ts"_L1);
        // A beat whose age equals kEnLineaMs already counts as offline.
        if (!ts.isDouble() || ahoraMs - qint64(ts.toDouble()) >= kEnLineaMs)
            continue;
        MiembroEnLinea m;
        m.email = o.value("email"_L1).toString();
        m.nombre = o.value("nombre"_L1).toString();
        // Covers a missing name, one that is not a string and an empty one.
        if (m.nombre.isEmpty())
            m.nombre = u"—"_s;
        m.vistoEn = isoUtc(qint64(ts.toDouble()));
        miembros.append(m);
    }
    return miembros;
}

} // namespace zarvo::collab
