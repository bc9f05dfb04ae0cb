#include "ui/apu/iconos_apu.h"

#include "ui/theme/iconos.h"

// Recursos de una biblioteca estática: se registran a mano una sola vez.
static void registrarIconosApu()
{
    Q_INIT_RESOURCE(iconos_apu);
}

namespace zarvo::ui {

QIcon iconoApu(const QString &nombre, const QColor &color)
{
    static const bool registrados = (registrarIconosApu(), true);
    Q_UNUSED(registrados);
    return icono(nombre, color);
}

} // namespace zarvo::ui
