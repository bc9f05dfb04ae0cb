// Biblioteca de partidas modelo: lista incorporada con las ediciones del usuario encima y
// las partidas propias del usuario (creadas o importadas), las más nuevas primero.

#include "core/apu/catalogos_incorporados.h"
#include "core/comun/ids.h"

#include <QJsonArray>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::apu {

namespace {

// Merges a fixed list of built-in model items with two JSON values kept in the settings store: an
// array of the user's own entries and an object of edits laid over built-in ones. Built-in rows
// are not modified; an edit is stored apart under the item's code and applied to a copy when
// reading. Searches and counts read the store afresh, and changes load a whole value, alter it and
// write it back. Newly added or imported entries go to the front of the user's array, which keeps
// the newest first.
const QString kBiblioteca = u"quelt_biblioteca_user"_s;
const QString kSobrescritas = u"quelt_biblioteca_overrides"_s;

// Key of a built-in item's edit: code 120 gives "s:120". The search builds the same text by hand
// from the precomputed codes, so both places must change together.
QString claveSobrescrita(qint64 codigo)
{
    return u"s:"_s + QString::number(codigo);
}

QList<PartidaModelo> leerUsuario(const comun::AlmacenAjustes &a)
{
    QList<PartidaModelo> r;
    const auto v = a.leerJson(kBiblioteca);
    if (!v || !v->isArray())
        return r;
    // Elements that are not objects are skipped, so the next write of the list drops them from the
    // store.
    for (const QJsonValue &e : v->toArray())
        if (e.isObject())
            r.append(PartidaModelo::desdeJson(e.toObject()));
    return r;
}

void escribirUsuario(comun::AlmacenAjustes &a, const QList<PartidaModelo> &lista)
{
    QJsonArray arr;
    for (const auto &p : lista)
        arr.append(p.aJson());
    a.escribirJson(kBiblioteca, arr);
}

QJsonObject leerSobrescritas(const comun::AlmacenAjustes &a)
{
    const auto v = a.leerJson(kSobrescritas);
    return v && v->isObject() ? v->toObject() : QJsonObject();
}

} // namespace

QList<PartidaModelo> Catalogos::partidasModeloVigentes() const
{
    QList<PartidaModelo> r = catalogoPartidasModelo();
    const QJsonObject sobrescritas = leerSobrescritas(m_almacen);
    if (sobrescritas.isEmpty())
        return r;
    // The loop replaces rows of its own list, so the shared catalogue stays as it was. The
    // dereference relies on built-in items having a code.
    for (auto &p : r)
        if (const QJsonValue s = sobrescritas.value(claveSobrescrita(*p.codigo)); s.isObject())
            p = detalle::conEdicion(p, s.toObject());
    return r;
}

// Counts all matches but copies just the first `maximo`: with 5 matches and a limit of 2, `items`
// holds 2 and `total` is 5. User entries are visited first, so they take the limited places before
// built-in ones.
ResultadoPartidas Catalogos::buscarPartidasModelo(const QString &consulta, qsizetype maximo) const
{
    const QString q = normalizarTexto(consulta.trimmed());
    ResultadoPartidas r;
    auto tomar = [&](const PartidaModelo &p) {
        if (r.total++ < maximo)
            r.items.append(p);
    };
    for (const auto &u : leerUsuario(m_almacen))
        if (q.isEmpty() || normalizarTexto(u.nombre).contains(q)
            || (u.codigo && QString::number(*u.codigo).contains(q)))
            tomar(u);

    const auto &d = detalle::partidasIncorporadas();
    const QJsonObject sobrescritas = leerSobrescritas(m_almacen);
    // Name matches for the whole catalogue are worked out in one pass over the folded names. The
    // list is empty when there is no query, so `q.isEmpty()` must be tested before indexing it.
    const QList<char> nombreCoincide = q.isEmpty() ? QList<char>() : d.nombresPlegados.contienen(q);
    for (qsizetype i = 0; i < d.filas.size(); ++i) {
        const PartidaModelo &p = d.filas.at(i);
        const QJsonValue s
            = sobrescritas.isEmpty() ? QJsonValue() : sobrescritas.value(u"s:"_s + d.codigos.at(i));
        if (s.isObject()) {
            // Una entrada editada se busca por su nombre vigente.
            const PartidaModelo vigente = detalle::conEdicion(p, s.toObject());
            if (q.isEmpty() || normalizarTexto(vigente.nombre).contains(q)
                || d.codigos.at(i).contains(q))
                tomar(vigente);
        } else if (q.isEmpty() || nombreCoincide.at(i) || d.codigos.at(i).contains(q)) {
            tomar(p);
        }
    }
    return r;
}

void Catalogos::agregarPartidaModelo(const QString &nombre, const QString &unidad, double precio)
{
    QList<PartidaModelo> lista = leerUsuario(m_almacen);
    PartidaModelo p;
    p.id = comun::generarId();
    p.nombre = nombre.trimmed();
    p.unidad = unidad.trimmed();
    p.precio = detalle::pesosEnteros(precio);
    p.user = true;
    lista.prepend(p);
    escribirUsuario(m_almacen, lista);
}

void Catalogos::quitarPartidaModelo(const QString &id)
{
    QList<PartidaModelo> lista = leerUsuario(m_almacen);
    if (lista.removeIf([&](const PartidaModelo &p) { return p.id == id; }) > 0)
        escribirUsuario(m_almacen, lista);
}

// Saves an edit in one of two ways: a user entry is rewritten in place, found by its id, while a
// built-in item gets an edit stored under its code. An item with neither identity is ignored.
void Catalogos::guardarPartidaModelo(const PartidaModelo &mostrada, const QString &nombre,
                                     const QString &unidad, double precioAnalisis,
                                     const std::optional<AnalisisPrecioUnitario> &apu)
{
    // Un análisis vacío no dice nada del precio: la partida conserva el suyo (grabar el
    // nombre o la unidad no la deja en $0).
    const double precio = tieneApu(apu) ? precioAnalisis : mostrada.precio;
    // This test comes before the one on the code because an imported user entry may carry a code
    // too, and saving it must not create an edit over the built-in item with that code.
    if (mostrada.user && !mostrada.id.isEmpty()) {
        QList<PartidaModelo> lista = leerUsuario(m_almacen);
        for (auto &p : lista)
            if (p.id == mostrada.id) {
                p.nombre = nombre;
                p.unidad = unidad;
                p.precio = precio;
                p.apu = apu;
                escribirUsuario(m_almacen, lista);
                return;
            }
        // The entry is no longer in the store, so nothing is written and it is not created again.
        return;
    }
    if (!mostrada.codigo)
        return;
    PartidaModelo editada;
    editada.precio = precio;
    editada.apu = apu;
    editada.nombre = nombre;
    editada.unidad = unidad;
    QJsonObject sobrescritas = leerSobrescritas(m_almacen);
    // Inserting under an existing key replaces the earlier edit as a whole.
    sobrescritas.insert(claveSobrescrita(*mostrada.codigo), detalle::edicionAJson(editada));
    m_almacen.escribirJson(kSobrescritas, sobrescritas);
}

bool Catalogos::partidaModificada(const PartidaModelo &p) const
{
    return !p.user && p.codigo
           && leerSobrescritas(m_almacen).value(claveSobrescrita(*p.codigo)).isObject();
}

// Gives the same answer as `partidaModificada` for a whole list, in the same order, but reads the
// stored edits once instead of once per item.
QList<bool> Catalogos::partidasModificadas(const QList<PartidaModelo> &partidas) const
{
    const QJsonObject sobrescritas = leerSobrescritas(m_almacen);
    QList<bool> r;
    r.reserve(partidas.size());
    for (const PartidaModelo &p : partidas)
        r.append(!p.user && p.codigo && !sobrescritas.isEmpty()
                 && sobrescritas.value(claveSobrescrita(*p.codigo)).isObject());
    return r;
}

void Catalogos::restablecerPartidaModelo(const PartidaModelo &p)
{
    // Besides avoiding a needless write, this check guarantees that the code dereferenced below is
    // present.
    if (!partidaModificada(p))
        return;
    QJsonObject sobrescritas = leerSobrescritas(m_almacen);
    sobrescritas.remove(claveSobrescrita(*p.codigo));
    m_almacen.escribirJson(kSobrescritas, sobrescritas);
}

// Adds incoming items whose name and unit are not yet known. Blank names are skipped without being
// counted as duplicates, and `total` ends up as built-in plus user entries.
ResultadoImportacion Catalogos::importarPartidasModelo(const QList<PartidaEntrante> &entrantes)
{
    const auto &d = detalle::partidasIncorporadas();
    QList<PartidaModelo> lista = leerUsuario(m_almacen);
    QSet<QString> claves = d.claves;
    for (const auto &u : lista)
        claves.insert(detalle::claveModelo(u.nombre, u.unidad));

    ResultadoImportacion r;
    for (const auto &e : entrantes) {
        const QString nombre = e.nombre.trimmed();
        if (nombre.isEmpty())
            continue;
        const QString clave = detalle::claveModelo(nombre, e.unidad);
        if (claves.contains(clave)) {
            ++r.duplicadas;
            continue;
        }
        // Registering the key at once makes a second equal item within the same batch count as a
        // duplicate.
        claves.insert(clave);
        PartidaModelo p;
        p.id = comun::generarId();
        p.codigo = e.codigo;
        p.nombre = nombre;
        p.unidad = e.unidad.trimmed();
        p.precio = detalle::pesosEnteros(e.precio);
        p.user = true;
        p.apu = normalizarApu(e.apu);
        // Prepending one by one reverses the batch: importing A and then B leaves B ahead of A.
        lista.prepend(p);
        ++r.agregadas;
    }
    escribirUsuario(m_almacen, lista);
    r.total = d.filas.size() + lista.size();
    return r;
}

qsizetype Catalogos::contarPartidasModelo() const
{
    return detalle::partidasIncorporadas().filas.size() + leerUsuario(m_almacen).size();
}

} // namespace zarvo::apu
