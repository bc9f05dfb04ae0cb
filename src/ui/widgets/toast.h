#pragma once
// Mensaje breve al pie de la ventana, centrado, que desaparece solo. Un mensaje nuevo en
// la misma ventana reemplaza al anterior. No recibe clics.

#include <QString>

class QWidget;

namespace zarvo::ui {

// `icono` es el nombre de un ícono de data/icons ("check"), o vacío.
void mostrarToast(QWidget *ventana, const QString &texto, int ms = 1800,
                  const QString &icono = QString());

} // namespace zarvo::ui
