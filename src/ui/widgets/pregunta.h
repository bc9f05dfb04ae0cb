#pragma once
// Confirmación y pregunta con un campo de texto, en el diálogo modal común. Asíncronas: la
// respuesta llega a un callback (nada si el usuario canceló). Las pruebas fijan la respuesta.

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace zarvo::ui {

// Texto de varias líneas (texto plano); `aceptar` es la etiqueta del botón que confirma.
void preguntarConfirmacion(QWidget *sobre, const QString &texto,
                           std::function<void(bool acepta)> respuesta,
                           const QString &aceptar = QStringLiteral("Aceptar"));
// Pregunta con un campo prellenado con `inicial`; nada si se canceló.
void preguntarTexto(QWidget *sobre, const QString &texto, const QString &inicial,
                    std::function<void(std::optional<QString>)> respuesta);

// Pruebas: recibe el texto de la pregunta y lo prellenado; nada = cancelar (o no confirmar),
// cualquier texto = aceptar con esa respuesta. Vacía: el diálogo real.
using RespuestaPregunta
    = std::function<std::optional<QString>(const QString &texto, const QString &inicial)>;
void fijarRespuestaPregunta(RespuestaPregunta respuesta);

} // namespace zarvo::ui
