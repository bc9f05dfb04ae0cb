#pragma once
// Pregunta síncrona antes de perder algo que el usuario escribió ("¿Descartar los cambios?").
// Devuelve verdadero si el usuario acepta la acción destructiva. Las pruebas fijan una
// respuesta para no quedar esperando un diálogo.

#include <QString>

#include <functional>

class QWidget;

namespace zarvo::ui {

// `titulo` de la caja, `texto` (texto plano) y la etiqueta del botón que acepta perder lo
// escrito; el otro botón es "Seguir editando" y es el predeterminado.
bool confirmarDescarte(QWidget *sobre, const QString &titulo, const QString &texto,
                       const QString &aceptar = QStringLiteral("Descartar cambios"));

// Reemplaza la pregunta (pruebas): recibe el texto y devuelve la respuesta. Vacía: la real.
using RespuestaConfirmacion = std::function<bool(const QString &texto)>;
void fijarRespuestaConfirmacion(RespuestaConfirmacion respuesta);

} // namespace zarvo::ui
