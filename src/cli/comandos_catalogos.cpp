// Comandos de los catálogos: búsqueda de recursos y de partidas modelo, con la capa del
// usuario del almacén de ajustes, igual que en las pantallas.

#include "cli/comandos.h"
#include "core/apu/catalogos.h"

#include <QJsonArray>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::cli {

namespace {

// Works for any list whose elements offer aJson(). The total comes from the search and is not
// counted from items: both callers pass a maximum to the search, so the two numbers need not
// agree.
template<typename Lista>
QJsonObject resultado(const Lista &items, qsizetype total)
{
    QJsonArray arr;
    for (const auto &i : items)
        arr.append(i.aJson());
    return QJsonObject{{u"items"_s, arr}, {u"total"_s, total}};
}

} // namespace

int comandoRecursos(const QStringList &args)
{
    QCommandLineParser p;
    const QCommandLineOption familia(u"familia"_s, u"Solo los recursos de la familia F."_s, u"F"_s);
    const QCommandLineOption manoObra(u"mano-obra"_s, u"Solo la mano de obra."_s);
    p.addOptions({familia, manoObra});
    p.addPositionalArgument(u"BUSQUEDA"_s, u"Texto a buscar en código y descripción."_s,
                            u"[BUSQUEDA]"_s);
    if (const auto fin = analizarArgumentos(p, "recursos", args, 0, 1))
        return *fin;
    // value(0) gives an empty string when BUSQUEDA is missing, so no bounds check is needed, and
    // p.value(familia) is likewise empty without --familia. Both reach the search as they are.
    const apu::ResultadoRecursos r
        = apu::Catalogos().buscarRecursos(p.positionalArguments().value(0), p.value(familia),
                                          apu::kMaximoRecursos, p.isSet(manoObra));
    escribirSalida(jsonBonito(resultado(r.items, r.total)));
    return 0;
}

int comandoPartidas(const QStringList &args)
{
    QCommandLineParser p;
    p.addPositionalArgument(u"BUSQUEDA"_s, u"Texto a buscar en código y descripción."_s,
                            u"[BUSQUEDA]"_s);
    if (const auto fin = analizarArgumentos(p, "partidas", args, 0, 1))
        return *fin;
    // Takes the same optional BUSQUEDA as comandoRecursos, again empty when absent, but this
    // search has no family or labour filter, only the text and the maximum.
    const apu::ResultadoPartidas r = apu::Catalogos().buscarPartidasModelo(
        p.positionalArguments().value(0), apu::kMaximoPartidas);
    escribirSalida(jsonBonito(resultado(r.items, r.total)));
    return 0;
}

} // namespace zarvo::cli
