#pragma once
// Abre los diálogos de gastos generales y del maestro de textos en el diálogo modal común.
//
// Gastos generales (ancho 900, botón "Aplicar"): al aplicar llama a `alAplicar` con el
// modo, el porcentaje y la lista, y cierra; al cancelar no llama a nada. El editor aplica
// el ajuste como un solo cambio:
//     abrirDialogoGastosGenerales(this, doc, [this](const budget::AjusteGastosGenerales &a) {
//         // cambio deshacible con budget::aplicarGastosGenerales(doc, a)
//         mostrarAviso(u"Gastos generales actualizados ✓"_s);
//     });
//
// Maestro de textos (ancho 660, sin botón de aceptar): sus avisos salen como toast en la
// ventana; quien lo abre solo recarga sus sugerencias:
//     auto *m = abrirDialogoMaestroTextos(this, doc.lineas);
//     connect(m, &DialogoMaestroTextos::textosCambiados,
//             sugerencias, &SugerenciasTitulos::recargar);
//
// Ambas devuelven el cuerpo, que vive hasta que el diálogo se cierra.

#include "core/budget/gastos_generales.h"
#include "ui/budget/dialogo_gastos_generales.h"
#include "ui/budget/dialogo_maestro_textos.h"

#include <functional>

namespace zarvo::ui {

DialogoGastosGenerales *
abrirDialogoGastosGenerales(QWidget *sobre, const budget::Presupuesto &doc,
                            std::function<void(const budget::AjusteGastosGenerales &)> alAplicar,
                            comun::AlmacenAjustes *almacen = nullptr);

DialogoMaestroTextos *abrirDialogoMaestroTextos(QWidget *sobre,
                                                const QList<budget::LineaPresupuesto> &lineas,
                                                comun::AlmacenAjustes *almacen = nullptr);

} // namespace zarvo::ui
