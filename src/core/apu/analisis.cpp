/*
 * Computes the unit price of an analysis made of four groups of items, and gives the key and
 * titles of each group. The group functions select by GrupoApu: the texts come from one fixed
 * table and the items from the lists of the analysis. calcularApu adds up each list with
 * sumaGrupo, applies the percentage to labour and rounds the final sum.
 */
#include "core/apu/analisis.h"

#include "core/comun/formato.h"
#include "core/comun/ids.h"

using namespace Qt::Literals::StringLiterals;

namespace zarvo::apu {

namespace {

struct EtiquetasGrupo
{
    QLatin1StringView clave;
    const char16_t *seccion;
    const char16_t *tarjeta;
    const char16_t *documento;
};

const EtiquetasGrupo &etiquetas(GrupoApu g)
{
    // Rows are indexed by the numeric value of GrupoApu, so their order must follow the
    // enumerators and a new group needs a row.
    static const EtiquetasGrupo tabla[] = {
        {"materiales"_L1, u"I · Materiales", u"A · Materiales", u"Materiales"},
        {"equipos"_L1, u"II · Equipos, maquinarias y transportes", u"B · Equipos y transp.",
         u"Equipos y transportes"},
        {"manoObra"_L1, u"III · Mano de obra", u"C · Mano de obra", u"Mano de obra"},
        {"varios"_L1, u"IV · Varios", u"D · Varios", u"Varios"},
    };
    return tabla[static_cast<int>(g)];
}

double sumaGrupo(const QList<ItemApu> &filas)
{
    double s = 0;
    for (const auto &f : filas)
        s += totalItemApu(f);
    return s;
}

} // namespace

QLatin1StringView claveGrupo(GrupoApu g)
{
    return etiquetas(g).clave;
}
QString tituloSeccion(GrupoApu g)
{
    return QString::fromUtf16(etiquetas(g).seccion);
}
QString tituloTarjeta(GrupoApu g)
{
    return QString::fromUtf16(etiquetas(g).tarjeta);
}
QString etiquetaDocumento(GrupoApu g)
{
    return QString::fromUtf16(etiquetas(g).documento);
}

const QList<ItemApu> &AnalisisPrecioUnitario::grupo(GrupoApu g) const
{
    switch (g) {
    case GrupoApu::Materiales:
        return materiales;
    case GrupoApu::Equipos:
        return equipos;
    case GrupoApu::ManoObra:
        return manoObra;
    case GrupoApu::Varios:
        // Leaves the switch for the final return, which gives the function a result on every path.
        break;
    }
    return varios;
}

QList<ItemApu> &AnalisisPrecioUnitario::grupo(GrupoApu g)
{
    // as_const selects the const overload; without it this function would call itself forever.
    // Removing const is valid because this object isn't const here.
    return const_cast<QList<ItemApu> &>(std::as_const(*this).grupo(g));
}

bool AnalisisPrecioUnitario::vacio() const
{
    // Only the lists count: an analysis with just a percentage set is still empty.
    return materiales.isEmpty() && equipos.isEmpty() && manoObra.isEmpty() && varios.isEmpty();
}

AnalisisPrecioUnitario crearApuVacio()
{
    return {};
}

ItemApu crearItemApu()
{
    ItemApu i;
    i.id = comun::generarId();
    return i;
}

bool tieneApu(const AnalisisPrecioUnitario &a)
{
    return !a.vacio();
}
bool tieneApu(const std::optional<AnalisisPrecioUnitario> &a)
{
    return a && tieneApu(*a);
}

ResultadoApu calcularApu(const AnalisisPrecioUnitario &a)
{
    ResultadoApu r;
    r.materiales = sumaGrupo(a.materiales);
    r.equipos = sumaGrupo(a.equipos);
    r.moBase = sumaGrupo(a.manoObra);
    // The percentage applies to labour alone. With materials 1000, equipment 500, labour 2000,
    // varios 100 and 30 %, leyes is 600, manoObra 2600 and the sum 4200.
    r.leyes = r.moBase * a.leyesSocialesPct / 100;
    r.manoObra = r.moBase + r.leyes;
    r.varios = sumaGrupo(a.varios);
    // Only the total is rounded; the partial amounts in r keep their decimals.
    r.precioUnitario = comun::redondearPeso(r.materiales + r.equipos + r.manoObra + r.varios);
    return r;
}

} // namespace zarvo::apu
