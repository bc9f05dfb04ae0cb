#pragma once
// Gastos generales detallados: el catálogo incorporado de gastos típicos, el catálogo
// propio del usuario (clave "quelt_gg_user", el más nuevo primero), la búsqueda sobre
// ambos y el resultado del diálogo que el editor aplica como un solo cambio.

#include "core/budget/presupuesto.h"

#include <QList>
#include <QString>

namespace zarvo::comun {
class AlmacenAjustes;
}

namespace zarvo::budget {

inline constexpr QLatin1StringView kClaveGastosUsuario{"quelt_gg_user"};

// Las 48 entradas incorporadas, en su orden (sin cantidad).
const QList<GastoGeneral> &catalogoGastosGenerales();

// Entradas del usuario, la más nueva primero; ausente o ilegible da una lista vacía.
QList<GastoGeneral> leerGastosUsuario(comun::AlmacenAjustes *almacen = nullptr);
// Tamaño del catálogo completo: incorporadas más las del usuario.
qsizetype tamanoCatalogoGastos(comun::AlmacenAjustes *almacen = nullptr);

struct BusquedaGastos
{
    QList<GastoGeneral> entradas; // a lo más `maximo`
    qsizetype total = 0;          // todas las coincidencias
};

// Busca en las entradas del usuario y luego en las incorporadas. La consulta se recorta y
// se pliega (minúsculas, sin tildes); vacía coincide con todo; si no, coincide el nombre o
// la familia plegados que la contienen.
BusquedaGastos buscarGastosGenerales(const QString &consulta, qsizetype maximo = 200,
                                     comun::AlmacenAjustes *almacen = nullptr);

// Guarda al frente del catálogo del usuario una entrada nueva (id nuevo, textos
// recortados, precio redondeado al peso) y la devuelve. Si el almacén no se puede
// escribir, la entrada se pierde en silencio.
GastoGeneral agregarGastoUsuario(const GastoGeneral &entrada,
                                 comun::AlmacenAjustes *almacen = nullptr);

// Ítem del proyecto a partir de una entrada del catálogo: id nuevo y cantidad 1.
GastoGeneral gastoParaProyecto(const GastoGeneral &entrada);

// Lo que devuelve el diálogo de gastos generales al pulsar "Aplicar".
struct AjusteGastosGenerales
{
    GgModo ggModo = GgModo::Porcentaje;
    double ggPct = 0;
    QList<GastoGeneral> ggItems;
    bool operator==(const AjusteGastosGenerales &) const = default;
};

// Documento con el modo, el porcentaje y la lista del ajuste.
Presupuesto aplicarGastosGenerales(Presupuesto doc, const AjusteGastosGenerales &ajuste);

// Monto de gastos generales para un modo dado: cd × pct / 100 o la suma de la lista.
double montoGastosGenerales(GgModo modo, double cd, double pct, const QList<GastoGeneral> &items);
// Participación del monto en el costo directo con un decimal; 0 cuando cd es 0.
double participacionEnCd(double monto, double cd);

} // namespace zarvo::budget
