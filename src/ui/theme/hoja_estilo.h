#pragma once
// Hoja de estilo de Qt generada con los colores del tema y el acento.

#include <QString>

namespace zarvo::ui {

struct ColoresTema;

QString hojaEstilo(const ColoresTema &c);

} // namespace zarvo::ui
