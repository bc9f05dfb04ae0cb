#pragma once
// Íconos de línea propios (data/icons/*.svg) teñidos al vuelo con un color, y el logo del
// producto. Los SVG dibujan con "currentColor"; aquí se reemplaza por el color pedido.

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace zarvo::ui {

// Ícono por su nombre de archivo sin extensión ("engranaje", "luna"…), en `color`.
// Un nombre desconocido da un ícono nulo.
QIcon icono(const QString &nombre, const QColor &color);
QPixmap pixmapIcono(const QString &nombre, const QColor &color, int lado, qreal escala = 1.0);

// Ícono del programa (data/icons/zarvo.svg), para la ventana y la barra de tareas.
QIcon iconoAplicacion();

// Imagen de un logo de la marca: un data URL o kLogoProducto. Nula si no se puede leer.
QPixmap imagenLogo(const QString &logo);

} // namespace zarvo::ui
