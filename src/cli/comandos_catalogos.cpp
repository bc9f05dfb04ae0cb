// Comandos de los catálogos: búsqueda de recursos y de partidas modelo, con la capa del
// usuario del almacén de ajustes, igual que en las pantallas.

#include "apu/catalogos.h"
#include "comandos.h"

#include <QJsonArray>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::cli {

namespace {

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
    QString consulta, familia;
    bool manoObra = false, hayConsulta = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == "--mano-obra"_L1) {
            manoObra = true;
        } else if (a == "--familia"_L1) {
            if (++i >= args.size())
                return fallar(u"Falta el nombre de la familia después de --familia."_s);
            familia = args.at(i);
        } else if (a.startsWith("--"_L1) || hayConsulta) {
            return fallar(u"Uso: zarvo-cli recursos BUSQUEDA [--familia F] [--mano-obra]"_s);
        } else {
            consulta = a;
            hayConsulta = true;
        }
    }
    const apu::ResultadoRecursos r
        = apu::Catalogos().buscarRecursos(consulta, familia, apu::kMaximoRecursos, manoObra);
    escribirSalida(jsonBonito(resultado(r.items, r.total)));
    return 0;
}

int comandoPartidas(const QStringList &args)
{
    if (args.size() > 1 || (!args.isEmpty() && args.first().startsWith("--"_L1)))
        return fallar(u"Uso: zarvo-cli partidas BUSQUEDA"_s);
    const apu::ResultadoPartidas r
        = apu::Catalogos().buscarPartidasModelo(args.value(0), apu::kMaximoPartidas);
    escribirSalida(jsonBonito(resultado(r.items, r.total)));
    return 0;
}

} // namespace zarvo::cli
