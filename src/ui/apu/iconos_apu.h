#pragma once
// Íconos propios de los diálogos de análisis y de biblioteca (data/icons_apu), además de
// los comunes de data/icons.

#include <QColor>
#include <QIcon>
#include <QString>

namespace zarvo::ui {

// Como icono(), pero asegura antes que los íconos de estos diálogos estén registrados.
QIcon iconoApu(const QString &nombre, const QColor &color);

} // namespace zarvo::ui
