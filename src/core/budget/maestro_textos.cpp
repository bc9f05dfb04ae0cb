/*
 * Keeps the list of heading texts as one JSON array in the settings store, filling it with
 * built-in construction headings when no array is there yet. Each change reads the whole list,
 * edits it in memory and writes the whole array back, so the stored array is the only state
 * between calls. A null store pointer means the shared settings throughout.
 */
#include "core/budget/maestro_textos.h"

#include "core/comun/almacen_ajustes.h"
#include "core/comun/ids.h"
#include "core/comun/json_lectura.h"

#include <QCollator>
#include <QJsonArray>
#include <QLocale>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::budget {

namespace {

constexpr const char16_t *kTitulos[] = {
    u"Obras preliminares",
    u"Instalación de faena",
    u"Movimiento de tierras",
    u"Obras de hormigón",
    u"Albañilería",
    u"Estructura de techumbre",
    u"Cubiertas",
    u"Revestimientos",
    u"Pavimentos",
    u"Pinturas y terminaciones",
    u"Instalaciones sanitarias",
    u"Instalaciones eléctricas",
    u"Instalaciones de gas",
    u"Obras exteriores",
    u"Aseo y entrega",
};

constexpr const char16_t *kSubtitulos[] = {
    u"Agua potable",
    u"Alcantarillado",
    u"Aguas lluvias",
    u"Artefactos sanitarios",
    u"Excavaciones",
    u"Rellenos y compactación",
    u"Fundaciones",
    u"Sobrecimientos",
    u"Muros",
    u"Losas",
    u"Cadenas y pilares",
    u"Tabiques",
    u"Cielos",
    u"Puertas",
    u"Ventanas",
};

comun::AlmacenAjustes &almacenDe(comun::AlmacenAjustes *almacen)
{
    return almacen ? *almacen : comun::ajustes();
}

// Replaces the stored array as a whole, so `lista` must hold the entries to keep and not just a
// new one.
void guardar(const QList<TextoMaestro> &lista, comun::AlmacenAjustes *almacen)
{
    QJsonArray arreglo;
    for (const TextoMaestro &t : lista)
        arreglo.append(t.aJson());
    almacenDe(almacen).escribirJson(QString(kClaveMaestroTextos), arreglo);
}

TextoMaestro nuevoTexto(TipoLinea tipo, const QString &texto)
{
    return {comun::generarId(), tipo, texto, {}};
}

} // namespace

TextoMaestro TextoMaestro::desdeJson(const QJsonObject &o)
{
    TextoMaestro t;
    t.id = o.value("id"_L1).toString();
    // Un tipo desconocido se lee como partida: nunca se sugiere.
    t.tipo = tipoLineaDesde(o.value("tipo"_L1).toString(), TipoLinea::Partida);
    t.texto = o.value("texto"_L1).toString();
    // Keys other than these three are kept in `extra`, so that aJson() can write them back.
    t.extra = json::sinClaves(o, {"id"_L1, "tipo"_L1, "texto"_L1});
    return t;
}

QJsonObject TextoMaestro::aJson() const
{
    // Starts from `extra` and sets the own fields last, so they win if a key coincides.
    QJsonObject o = extra;
    o.insert("id"_L1, id);
    o.insert("tipo"_L1, aTexto(tipo));
    o.insert("texto"_L1, texto);
    return o;
}

QList<TextoMaestro> textosMaestrosIniciales()
{
    QList<TextoMaestro> lista;
    for (const char16_t *t : kTitulos)
        lista.append(nuevoTexto(TipoLinea::Titulo, QString::fromUtf16(t)));
    for (const char16_t *t : kSubtitulos)
        lista.append(nuevoTexto(TipoLinea::Subtitulo, QString::fromUtf16(t)));
    return lista;
}

QList<TextoMaestro> leerTextosMaestros(comun::AlmacenAjustes *almacen)
{
    const auto valor = almacenDe(almacen).leerJson(QString(kClaveMaestroTextos));
    // An empty array counts as a saved list: someone who removes all the texts does not get the
    // initial ones back. Elements that are not objects are skipped.
    if (valor && valor->isArray()) {
        QList<TextoMaestro> lista;
        for (const QJsonValue &v : valor->toArray())
            if (v.isObject())
                lista.append(TextoMaestro::desdeJson(v.toObject()));
        return lista;
    }
    // Saved at once because each call generates new ids; otherwise an id returned here would not
    // match the one in the next reading, and removing by id would find nothing.
    const QList<TextoMaestro> iniciales = textosMaestrosIniciales();
    guardar(iniciales, almacen);
    return iniciales;
}

QStringList textosDeTipo(TipoLinea tipo, comun::AlmacenAjustes *almacen)
{
    QStringList textos;
    for (const TextoMaestro &t : leerTextosMaestros(almacen))
        if (t.tipo == tipo && !textos.contains(t.texto))
            textos.append(t.texto);
    // A plain comparison goes by character code and would put "Áridos" after "Zócalos"; the
    // collator files it under A.
    QCollator colador{QLocale(QLocale::Spanish, QLocale::Chile)};
    std::sort(textos.begin(), textos.end(), colador);
    return textos;
}

bool agregarTextoMaestro(TipoLinea tipo, const QString &texto, comun::AlmacenAjustes *almacen)
{
    const QString limpio = texto.trimmed();
    if (limpio.isEmpty())
        return false;
    QList<TextoMaestro> lista = leerTextosMaestros(almacen);
    // The type must match too, so the same words may exist once as a title and once as a subtitle.
    const bool repetido = std::ranges::any_of(lista, [&](const TextoMaestro &t) {
        return t.tipo == tipo && t.texto.compare(limpio, Qt::CaseInsensitive) == 0;
    });
    if (repetido)
        return false;
    lista.append(nuevoTexto(tipo, limpio));
    guardar(lista, almacen);
    return true;
}

void quitarTextoMaestro(const QString &id, comun::AlmacenAjustes *almacen)
{
    QList<TextoMaestro> lista = leerTextosMaestros(almacen);
    lista.removeIf([&](const TextoMaestro &t) { return t.id == id; });
    guardar(lista, almacen);
}

void quitarTextoMaestro(TipoLinea tipo, const QString &texto, comun::AlmacenAjustes *almacen)
{
    QList<TextoMaestro> lista = leerTextosMaestros(almacen);
    const auto it = std::ranges::find_if(
        lista, [&](const TextoMaestro &t) { return t.tipo == tipo && t.texto == texto; });
    if (it == lista.end())
        return;
    lista.erase(it);
    guardar(lista, almacen);
}

// Each text goes through agregarTextoMaestro(), which saves before the next one is checked, so a
// heading repeated in the budget is added and counted once.
int cargarTextosDelPresupuesto(const QList<LineaPresupuesto> &lineas,
                               comun::AlmacenAjustes *almacen)
{
    int agregados = 0;
    for (const LineaPresupuesto &l : lineas)
        if (l.esEncabezado() && !l.descripcion.trimmed().isEmpty()
            && agregarTextoMaestro(l.tipo, l.descripcion, almacen))
            ++agregados;
    return agregados;
}

} // namespace zarvo::budget
