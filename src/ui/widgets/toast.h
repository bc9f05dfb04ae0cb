#pragma once
// Mensaje breve al pie de la ventana, centrado, que desaparece solo. Un mensaje nuevo en
// la misma ventana reemplaza al anterior. No recibe clics.
//
// Dos clases: éxito (ícono de visto, fondo oscuro) y falla (ícono de alerta, fondo rojo).
// Una falla nunca lleva el visto. El widget lleva la propiedad "tipo" ("exito" o "falla").

#include <QString>

class QWidget;

namespace zarvo::ui {

enum class TipoToast { Exito, Falla };

void mostrarToast(QWidget *ventana, const QString &texto, TipoToast tipo, int ms = 1800);

// La clase se deduce del texto con tipoDeAviso; `icono` ya no se usa y queda por las
// llamadas existentes.
void mostrarToast(QWidget *ventana, const QString &texto, int ms = 1800,
                  const QString &icono = QString());

// Un aviso cuyo texto termina en "✓" es una confirmación; cualquier otro se muestra como
// falla (p. ej. "Nada que copiar"). Sirve a las vistas que reciben mensajes ya armados.
TipoToast tipoDeAviso(const QString &texto);

} // namespace zarvo::ui
