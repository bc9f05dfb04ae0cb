// Catálogo de recursos con la capa del usuario: entradas propias, filas ocultas, familias
// registradas y familias renombradas. Cada operación relee y reescribe su clave completa.

#include "core/apu/catalogos_incorporados.h"
#include "core/comun/ids.h"

#include <QCollator>
#include <QHash>
#include <QJsonArray>
#include <QLocale>
#include <QSet>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::apu {

namespace {

// Presents a fixed resource catalogue as if it could be edited, by combining it with four stored
// values: user rows, hidden entries, registered family names and family renames. Searches, counts
// and family lists start from the user rows and the built-in rows of one class, labour or the
// rest, and translate built-in families to their displayed names. Editing a built-in row stores a
// user copy and hides the original. Families have no record of their own: they arise from the rows
// plus the registered names, so a rename has to touch several stored values.
const QString kUsuario = u"quelt_recursos_user"_s;
const QString kOcultos = u"quelt_recursos_hidden"_s;
const QString kFamilias = u"quelt_familias_user"_s;
const QString kRenombres = u"quelt_fam_rename"_s;

QJsonArray leerLista(const comun::AlmacenAjustes &a, const QString &clave)
{
    const auto v = a.leerJson(clave);
    return v && v->isArray() ? v->toArray() : QJsonArray();
}

QJsonObject leerObjeto(const comun::AlmacenAjustes &a, const QString &clave)
{
    const auto v = a.leerJson(clave);
    return v && v->isObject() ? v->toObject() : QJsonObject();
}

QList<RecursoCatalogo> leerUsuario(const comun::AlmacenAjustes &a)
{
    QList<RecursoCatalogo> r;
    for (const QJsonValue &v : leerLista(a, kUsuario))
        if (v.isObject())
            r.append(RecursoCatalogo::desdeJson(v.toObject()));
    return r;
}

void escribirUsuario(comun::AlmacenAjustes &a, const QList<RecursoCatalogo> &lista)
{
    QJsonArray arr;
    for (const auto &r : lista)
        arr.append(r.aJson());
    a.escribirJson(kUsuario, arr);
}

QStringList leerTextos(const comun::AlmacenAjustes &a, const QString &clave)
{
    QStringList r;
    for (const QJsonValue &v : leerLista(a, clave))
        if (v.isString())
            r.append(v.toString());
    return r;
}

// Lista de filas ocultas. Cada entrada nombra una sola fila incorporada por su posición,
// con su clave para no ocultar otra si el catálogo cambia de orden: "#" la ocultó el usuario
// (se puede volver a mostrar), "~" la reemplaza una copia editada. Una entrada que es solo
// una clave (listas escritas antes) oculta todas las filas con esa clave.
const QChar kMarcaOculta = u'#';
const QChar kMarcaEditada = u'~';

// Row 12 hidden by the user becomes "#12@" followed by its resource key. `posicionDe` checks that
// key against the catalogue's own, so both must be built alike.
QString entradaOculta(QChar marca, const RecursoCatalogo &fila)
{
    return marca + QString::number(fila.posicion) + u'@' + claveRecurso(fila.nombre, fila.unidad);
}

bool esEntradaPorPosicion(const QString &e)
{
    return e.startsWith(kMarcaOculta) || e.startsWith(kMarcaEditada);
}

// Posición de la fila que nombra una entrada por posición, o -1 si ya no corresponde a
// ninguna fila del catálogo.
qsizetype posicionDe(const QString &e)
{
    const auto &d = detalle::recursosIncorporados();
    const qsizetype arroba = e.indexOf(u'@');
    bool ok = false;
    // The first "@" ends the number, so the key itself may contain others. In "#12@..." it sits at
    // index 3 and the two characters after the mark are parsed; in "#@..." it sits at index 1,
    // nothing is parsed and `ok` stays false.
    const qsizetype pos = arroba > 1 ? e.mid(1, arroba - 1).toLongLong(&ok) : -1;
    // The stored key must still match the row at that position; otherwise a reordered catalogue
    // would make the entry hide a different resource.
    if (!ok || pos < 0 || pos >= d.claves.size()
        || QStringView(e).mid(arroba + 1) != d.claves.at(pos))
        return -1;
    return pos;
}

// Snapshot of the hidden rows taken when it is built, so it does not see entries written later.
// Both marks hide a row equally here, entries that no longer match a row are ignored, and entries
// that are a bare key go to a separate set compared by key.
class Ocultos
{
public:
    explicit Ocultos(const comun::AlmacenAjustes &a)
    {
        for (const QString &e : leerTextos(a, kOcultos)) {
            if (!esEntradaPorPosicion(e))
                m_claves.insert(e);
            else if (const qsizetype pos = posicionDe(e); pos >= 0)
                m_posiciones.insert(pos);
        }
    }
    bool vacio() const { return m_posiciones.isEmpty() && m_claves.isEmpty(); }
    bool oculta(qsizetype i) const
    {
        return m_posiciones.contains(i)
               || (!m_claves.isEmpty()
                   && m_claves.contains(detalle::recursosIncorporados().claves.at(i)));
    }

private:
    QSet<qsizetype> m_posiciones;
    QSet<QString> m_claves;
};

// Compares the full text, so the same row can hold one "#" entry and one "~" entry at once, and
// removing one leaves the other in force.
void agregarOculto(comun::AlmacenAjustes &a, const QString &entrada)
{
    QStringList l = leerTextos(a, kOcultos);
    if (l.contains(entrada))
        return;
    l.append(entrada);
    a.escribirJson(kOcultos, QJsonArray::fromStringList(l));
}

// The range check matters to callers that go on to store the position: a row that does not come
// from the built-in catalogue must not produce a hidden entry.
bool esFilaIncorporada(const RecursoCatalogo &r)
{
    const auto &d = detalle::recursosIncorporados();
    return !r.user && r.posicion >= 0 && r.posicion < d.filas.size();
}

// Nombre mostrado de cada familia incorporada, alineado con `familias`.
QStringList familiasMostradas(const detalle::RecursosIncorporados &d, const QJsonObject &renombres)
{
    // Renames are looked up by the original built-in name and applied once, without chaining. The
    // result keeps the order and size of `familias`, which lets callers index it with a row's
    // family number.
    QStringList r = d.familias;
    if (!renombres.isEmpty())
        for (QString &f : r)
            if (const QJsonValue v = renombres.value(f); v.isString())
                f = v.toString();
    return r;
}

// Half-open interval of catalogue positions: `desde` is included and `hasta` is not.
struct Rango
{
    qsizetype desde;
    qsizetype hasta;
};

// Relies on the catalogue being stored with its labour rows together at the end. With 100 rows and
// labour starting at 80, labour is 80 to 99 and the rest is 0 to 79.
Rango rangoDeClase(const detalle::RecursosIncorporados &d, bool manoObra)
{
    return manoObra ? Rango{d.inicioManoObra, d.filas.size()} : Rango{0, d.inicioManoObra};
}

// Plain code-unit comparison would put "Áridos" after "Zinc"; the collator follows the
// alphabetical order of the locale.
void ordenarLocal(QStringList &l)
{
    QCollator c(QLocale(QLocale::Spanish, QLocale::Chile));
    std::sort(l.begin(), l.end(),
              [&](const QString &a, const QString &b) { return c.compare(a, b) < 0; });
}

// Builds a user row with a new id, trimmed texts and the unclassified family when none is given.
// `tipo` is left for the caller to set.
RecursoCatalogo nuevaEntrada(const QString &nombre, const QString &familia, const QString &unidad,
                             double precio)
{
    RecursoCatalogo r;
    r.id = comun::generarId();
    r.familia = familia.trimmed().isEmpty() ? familiaSinClasificar() : familia.trimmed();
    r.nombre = nombre.trimmed();
    r.unidad = unidad.trimmed();
    r.precio = detalle::pesosEnteros(precio);
    r.user = true;
    return r;
}

} // namespace

Catalogos::Catalogos(comun::AlmacenAjustes &almacen)
    : m_almacen(almacen)
{}

// Takes the original built-in name, not a displayed one, since renames are stored under the
// original.
QString Catalogos::nombreFamilia(const QString &familiaIncorporada) const
{
    const QJsonValue v = leerObjeto(m_almacen, kRenombres).value(familiaIncorporada);
    return v.isString() ? v.toString() : familiaIncorporada;
}

// Returns up to `maximo` rows and the total number of matches. `familia` must equal the displayed
// name exactly and an empty one admits all families, while the query may appear in either the row
// name or the family name. User rows come first and so fill the limited places before built-in
// ones.
ResultadoRecursos Catalogos::buscarRecursos(const QString &consulta, const QString &familia,
                                            qsizetype maximo, bool manoObra) const
{
    const auto &d = detalle::recursosIncorporados();
    const QString q = normalizarTexto(consulta.trimmed());
    ResultadoRecursos r;
    auto tomar = [&](const RecursoCatalogo &fila, const QString &familiaMostrada) {
        if (r.total++ < maximo) {
            r.items.append(fila);
            // Changes the family on the copy held in the result, so the built-in row keeps its
            // original one.
            r.items.last().familia = familiaMostrada;
        }
    };

    for (const auto &u : leerUsuario(m_almacen)) {
        if (u.esManoObra() != manoObra || (!familia.isEmpty() && u.familia != familia))
            continue;
        if (q.isEmpty() || normalizarTexto(u.nombre).contains(q)
            || normalizarTexto(u.familia).contains(q))
            tomar(u, u.familia);
    }

    // Lo que vale para toda una familia se decide una vez por familia, no por fila.
    const QStringList mostradas = familiasMostradas(d, leerObjeto(m_almacen, kRenombres));
    // Both lists are indexed by family number. `admitida` says whether the family filter lets its
    // rows in; `todaCoincide` says that the query already matches the family name, so its rows
    // qualify whatever they are called.
    QList<char> admitida(mostradas.size()), todaCoincide(mostradas.size());
    for (qsizetype f = 0; f < mostradas.size(); ++f) {
        admitida[f] = familia.isEmpty() || mostradas.at(f) == familia;
        // The prepared folded text belongs to the original name, so a renamed family has to be
        // folded again.
        const QString plegada = mostradas.at(f) == d.familias.at(f)
                                    ? d.familiasPlegadas.at(f)
                                    : normalizarTexto(mostradas.at(f));
        todaCoincide[f] = q.isEmpty() || plegada.contains(q);
    }
    const Ocultos ocultos(m_almacen);
    const QList<char> nombreCoincide = q.isEmpty() ? QList<char>() : d.nombresPlegados.contienen(q);
    const auto [desde, hasta] = rangoDeClase(d, manoObra);
    for (qsizetype i = desde; i < hasta; ++i) {
        const qsizetype f = d.familia.at(i);
        if (!admitida.at(f))
            continue;
        // With an empty query `todaCoincide` is true for each family, which keeps the empty
        // `nombreCoincide` from being indexed.
        if (!todaCoincide.at(f) && !nombreCoincide.at(i))
            continue;
        if (!ocultos.vacio() && ocultos.oculta(i))
            continue;
        tomar(d.filas.at(i), mostradas.at(f));
    }
    return r;
}

// Counts what a search without query or family filter would find: the visible built-in rows of the
// class plus the user rows of that class.
qsizetype Catalogos::contarRecursos(bool manoObra) const
{
    const auto &d = detalle::recursosIncorporados();
    const Ocultos ocultos(m_almacen);
    const auto [desde, hasta] = rangoDeClase(d, manoObra);
    qsizetype n = 0;
    for (qsizetype i = desde; i < hasta; ++i)
        n += ocultos.oculta(i) ? 0 : 1;
    for (const auto &u : leerUsuario(m_almacen))
        n += u.esManoObra() == manoObra ? 1 : 0;
    return n;
}

// Collects displayed names without repeats and sorts them at the end. Hidden rows are not filtered
// out, so a family whose built-in rows are all hidden is still listed. Registered names carry no
// class and therefore appear for both.
QStringList Catalogos::listarFamilias(bool manoObra) const
{
    const auto &d = detalle::recursosIncorporados();
    QStringList r;
    QSet<QString> vistas;
    auto agregar = [&](const QString &f) {
        if (!f.isEmpty() && !vistas.contains(f)) {
            vistas.insert(f);
            r.append(f);
        }
    };
    for (const auto &u : leerUsuario(m_almacen))
        if (u.esManoObra() == manoObra)
            agregar(u.familia);
    const QStringList mostradas = familiasMostradas(d, leerObjeto(m_almacen, kRenombres));
    const auto [desde, hasta] = rangoDeClase(d, manoObra);
    for (qsizetype i = desde; i < hasta; ++i)
        agregar(mostradas.at(d.familia.at(i)));
    for (const QString &f : leerTextos(m_almacen, kFamilias))
        agregar(f);
    ordenarLocal(r);
    return r;
}

QList<ConteoFamilia> Catalogos::contarPorFamilia(bool manoObra) const
{
    const auto &d = detalle::recursosIncorporados();
    QHash<QString, qsizetype> cuenta;
    for (const auto &u : leerUsuario(m_almacen))
        if (u.esManoObra() == manoObra)
            ++cuenta[u.familia];
    const QStringList mostradas = familiasMostradas(d, leerObjeto(m_almacen, kRenombres));
    const Ocultos ocultos(m_almacen);
    const auto [desde, hasta] = rangoDeClase(d, manoObra);
    for (qsizetype i = desde; i < hasta; ++i)
        if (!ocultos.oculta(i))
            ++cuenta[mostradas.at(d.familia.at(i))];
    // A registered family without visible rows is added with zero; one already counted keeps its
    // number.
    for (const QString &f : leerTextos(m_almacen, kFamilias))
        if (!cuenta.contains(f))
            cuenta.insert(f, 0);
    QStringList nombres = cuenta.keys();
    ordenarLocal(nombres);
    QList<ConteoFamilia> r;
    r.reserve(nombres.size());
    for (const QString &f : nombres)
        r.append({f, cuenta.value(f)});
    return r;
}

void Catalogos::agregarRecurso(const QString &nombre, const QString &familia, const QString &unidad,
                               double precio, const QString &tipo)
{
    QList<RecursoCatalogo> lista = leerUsuario(m_almacen);
    RecursoCatalogo r = nuevaEntrada(nombre, familia, unidad, precio);
    r.tipo = tipo;
    lista.prepend(r);
    escribirUsuario(m_almacen, lista);
}

// Edits a user row in place, or replaces a built-in one with a user copy. A blank name keeps the
// one shown, whereas a blank family moves the row to the unclassified one.
void Catalogos::editarRecurso(const RecursoCatalogo &mostrado, const QString &nombre,
                              const QString &familia, const QString &unidad, double precio)
{
    const RecursoCatalogo nuevo = nuevaEntrada(
        nombre.trimmed().isEmpty() ? mostrado.nombre : nombre, familia, unidad, precio);
    QList<RecursoCatalogo> lista = leerUsuario(m_almacen);
    if (mostrado.user && !mostrado.id.isEmpty()) {
        for (auto &u : lista)
            if (u.id == mostrado.id) {
                // Just these four fields are copied, so the row keeps its id, its `tipo` and its
                // place in the list.
                u.familia = nuevo.familia;
                u.nombre = nuevo.nombre;
                u.unidad = nuevo.unidad;
                u.precio = nuevo.precio;
                escribirUsuario(m_almacen, lista);
                return;
            }
        return;
    }
    // Una fila incorporada no se cambia: se oculta y la reemplaza una copia del usuario.
    RecursoCatalogo copia = nuevo;
    copia.tipo = mostrado.tipo;
    copia.edited = true;
    lista.prepend(copia);
    // The copy is saved before the original is hidden: stopping between the two writes would leave
    // the resource listed twice rather than missing.
    escribirUsuario(m_almacen, lista);
    if (esFilaIncorporada(mostrado))
        agregarOculto(m_almacen, entradaOculta(kMarcaEditada, mostrado));
}

// Acts on user rows alone. Deleting an edited copy leaves the "~" entry of the built-in row it
// replaced, so that row stays hidden.
void Catalogos::eliminarRecurso(const QString &id)
{
    QList<RecursoCatalogo> lista = leerUsuario(m_almacen);
    if (lista.removeIf([&](const RecursoCatalogo &r) { return r.id == id; }) > 0)
        escribirUsuario(m_almacen, lista);
}

void Catalogos::ocultarRecurso(const RecursoCatalogo &incorporado)
{
    if (esFilaIncorporada(incorporado))
        agregarOculto(m_almacen, entradaOculta(kMarcaOculta, incorporado));
}

// Undoes `ocultarRecurso` by removing the exact "#" entry. A "~" entry or a bare key for the same
// row is left alone and keeps hiding it.
void Catalogos::mostrarRecurso(const RecursoCatalogo &incorporado)
{
    if (!esFilaIncorporada(incorporado))
        return;
    QStringList l = leerTextos(m_almacen, kOcultos);
    if (l.removeAll(entradaOculta(kMarcaOculta, incorporado)) > 0)
        m_almacen.escribirJson(kOcultos, QJsonArray::fromStringList(l));
}

// Shows again the rows of one class that the user hid, leaving edited originals and bare keys as
// they are.
void Catalogos::mostrarOcultos(bool manoObra)
{
    const auto &d = detalle::recursosIncorporados();
    const auto [desde, hasta] = rangoDeClase(d, manoObra);
    QStringList l = leerTextos(m_almacen, kOcultos);
    const qsizetype antes = l.size();
    l.removeIf([&](const QString &e) {
        if (!e.startsWith(kMarcaOculta))
            return false;
        const qsizetype pos = posicionDe(e);
        // An entry that no longer matches a row gives -1, which falls below any range, so it stays
        // in the list.
        return pos >= desde && pos < hasta;
    });
    if (l.size() != antes)
        m_almacen.escribirJson(kOcultos, QJsonArray::fromStringList(l));
}

// Applies the same test as `mostrarOcultos`, so it counts the rows whose "#" entries that method
// would remove. The set counts a row once even if its entry is repeated.
qsizetype Catalogos::contarOcultos(bool manoObra) const
{
    const auto &d = detalle::recursosIncorporados();
    const auto [desde, hasta] = rangoDeClase(d, manoObra);
    QSet<qsizetype> vistas;
    for (const QString &e : leerTextos(m_almacen, kOcultos)) {
        if (!e.startsWith(kMarcaOculta))
            continue;
        if (const qsizetype pos = posicionDe(e); pos >= desde && pos < hasta)
            vistas.insert(pos);
    }
    return vistas.size();
}

// Registers a name so that the family exists before it has rows. Returns false for a blank name or
// one already displayed, ignoring case: "pinturas" is refused if "Pinturas" is listed.
bool Catalogos::crearFamilia(const QString &nombre, bool manoObra)
{
    const QString n = nombre.trimmed();
    if (n.isEmpty())
        return false;
    for (const QString &f : listarFamilias(manoObra))
        if (f.compare(n, Qt::CaseInsensitive) == 0)
            return false;
    QStringList registradas = leerTextos(m_almacen, kFamilias);
    registradas.append(n);
    m_almacen.escribirJson(kFamilias, QJsonArray::fromStringList(registradas));
    return true;
}

// Moves a displayed family to another name in the user rows, the built-in renames and the
// registered names, for both classes. A blank target means the unclassified family, and using the
// name of an existing family merges the two.
void Catalogos::renombrarFamilia(const QString &de, const QString &a)
{
    const QString destino = a.trimmed().isEmpty() ? familiaSinClasificar() : a.trimmed();
    if (de.isEmpty() || de == destino)
        return;

    QList<RecursoCatalogo> lista = leerUsuario(m_almacen);
    bool cambio = false;
    for (auto &u : lista)
        if (u.familia == de) {
            u.familia = destino;
            cambio = true;
        }
    if (cambio)
        escribirUsuario(m_almacen, lista);

    const auto &d = detalle::recursosIncorporados();
    QJsonObject renombres = leerObjeto(m_almacen, kRenombres);
    const QStringList mostradas = familiasMostradas(d, renombres);
    // Matches by displayed name but stores under the original. If built-in A is shown as B,
    // renaming B to C records A as C; if several families are shown as B, they all move.
    for (qsizetype f = 0; f < d.familias.size(); ++f)
        if (mostradas.at(f) == de)
            renombres.insert(d.familias.at(f), destino);
    m_almacen.escribirJson(kRenombres, renombres);

    QStringList registradas = leerTextos(m_almacen, kFamilias);
    registradas.removeAll(de);
    // The unclassified family is not registered, so it is listed just when some row belongs to it
    // or it was registered by other means.
    if (destino != familiaSinClasificar() && !registradas.contains(destino))
        registradas.append(destino);
    m_almacen.escribirJson(kFamilias, QJsonArray::fromStringList(registradas));
}

// Deletes no rows: they pass to the unclassified family. Calling it on that family itself changes
// nothing, because source and target are equal.
void Catalogos::borrarFamilia(const QString &nombre)
{
    renombrarFamilia(nombre, familiaSinClasificar());
}

} // namespace zarvo::apu
