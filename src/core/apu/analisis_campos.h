#pragma once
// Tabla de campos del análisis y de sus filas: la usan su propio JSON y el del documento, que
// lleva un análisis en cada partida.

#include "core/apu/analisis.h"
#include "core/comun/campos_json.h"

namespace zarvo::apu {

inline constexpr auto kCamposItemApu = json::campos<ItemApu>(
    json::campo("cantidad", &ItemApu::cantidad), json::campo("descripcion", &ItemApu::descripcion),
    json::campo("id", &ItemApu::id), json::campo("precioUnitario", &ItemApu::precioUnitario),
    json::campo("unidad", &ItemApu::unidad));

// Al leer, un porcentaje de leyes sociales ausente vale 0, como en el cálculo.
inline AnalisisPrecioUnitario analisisSinLeyes()
{
    AnalisisPrecioUnitario a;
    a.leyesSocialesPct = 0;
    return a;
}

inline constexpr auto kCamposAnalisis = json::campos<AnalisisPrecioUnitario>(
    analisisSinLeyes,
    json::campo("equipos", &AnalisisPrecioUnitario::equipos, json::lista(kCamposItemApu)),
    json::campo("leyesSocialesPct", &AnalisisPrecioUnitario::leyesSocialesPct),
    json::campo("manoObra", &AnalisisPrecioUnitario::manoObra, json::lista(kCamposItemApu)),
    json::campo("materiales", &AnalisisPrecioUnitario::materiales, json::lista(kCamposItemApu)),
    json::campo("varios", &AnalisisPrecioUnitario::varios, json::lista(kCamposItemApu)));

} // namespace zarvo::apu
