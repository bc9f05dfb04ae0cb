#pragma once
// Imágenes guardadas como data URL (fotos del perfil, logos).

#include <QImage>
#include <QPixmap>
#include <QString>

#include <expected>

namespace zarvo::ui {

// Lee el archivo y lo devuelve como "data:<tipo>;base64,…" en su propio formato, sin
// reescalar. Falla con el texto del error del sistema.
std::expected<QString, QString> dataUrlDeArchivo(const QString &ruta);
// Decodifica un data URL de imagen; imagen nula si no es una imagen legible.
QImage imagenDeDataUrl(const QString &dataUrl);

// Avatar redondo de `lado` píxeles: la foto recortada para llenar el círculo; sin foto, las
// iniciales sobre el degradado del acento, o el ícono de usuario si `iniciales` es vacío.
QPixmap pintarAvatar(const QString &foto, const QString &iniciales, int lado, qreal escala = 1.0);

} // namespace zarvo::ui
