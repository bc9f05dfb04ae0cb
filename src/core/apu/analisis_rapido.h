#pragma once
// Lectura directa de un análisis desde el texto del documento (uso interno de la lectura
// del presupuesto).

#include "core/apu/analisis.h"
#include "core/comun/lector_json.h"

namespace zarvo::apu {

ItemApu leerItemApu(json::rapido::od::object o);
AnalisisPrecioUnitario leerAnalisis(json::rapido::od::object o);

} // namespace zarvo::apu
