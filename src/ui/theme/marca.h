#pragma once
// Marca del programa calculada desde la configuración de la empresa, leída en cada uso.

#include <QString>

namespace zarvo::config {
struct ConfigEmpresa;
}
namespace zarvo::comun {
class AlmacenAjustes;
}

namespace zarvo::ui {

// Logo del producto cuando la empresa no configuró uno.
inline constexpr auto kLogoProducto = "/zarvo-logo.png";

struct MarcaAplicacion
{
    QString nombre; // nombre de la empresa sin espacios en los bordes, o "Mi empresa"
    QString mono;   // iniciales de las dos primeras palabras, en mayúsculas
    QString sub;    // "Zarvo"
    QString titulo; // título de la ventana
    QString logo;   // data URL del logo, o kLogoProducto
    QString acento;
};

MarcaAplicacion marcaDesde(const config::ConfigEmpresa &config);
MarcaAplicacion marcaActual(comun::AlmacenAjustes *almacen = nullptr);

} // namespace zarvo::ui
