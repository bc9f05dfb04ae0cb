#pragma once
// "Devolver precios a la planilla del mandante…": pide el .xlsx original, muestra qué se
// escribirá y qué no (y por qué) y, si el usuario lo confirma, guarda una copia con los precios.

#include "core/budget/presupuesto.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QWidget;

namespace zarvo::ui {

class DialogoModal;

// Abre el diálogo con el original ya elegido (`ruta`, sus `bytes`); `aviso` recibe el mensaje
// final ("Precios devueltos… ✓"). Devuelve el diálogo abierto.
DialogoModal *abrirDevolverPrecios(QWidget *sobre, const budget::Presupuesto &doc,
                                   const QString &ruta, const QByteArray &bytes,
                                   std::function<void(const QString &)> aviso);
// Pide el original con el diálogo del sistema y abre el diálogo anterior.
void devolverPreciosAPlanilla(QWidget *sobre, const budget::Presupuesto &doc,
                              std::function<void(const QString &)> aviso);

} // namespace zarvo::ui
