#pragma once
// Comandos de archivo del anfitrión. Todo acceso a archivos de las funciones del programa
// pasa por aquí. Los errores son el texto del sistema operativo con su código entre
// paréntesis, sin prefijo propio; quien llama los informa con sus palabras.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <expected>
#include <functional>

namespace zarvo::host {

template <typename T>
using Resultado = std::expected<T, QString>;
using Hecho = Resultado<void>;

// Escribe los bytes, creando o reemplazando el archivo. La carpeta debe existir.
Hecho escribir_archivo(const QString &path, const QByteArray &datos);
// Crea la carpeta padre (ignorando si falla) y escribe el texto en UTF-8.
Hecho save_text_file(const QString &path, const QString &contents);
// Lee el archivo entero como UTF-8; falla si falta, no se puede leer o no es UTF-8 válido.
Resultado<QString> read_text_file(const QString &path);
// Crea la carpeta con todos sus ancestros; una carpeta existente es éxito.
Hecho ensure_dir(const QString &path);
// Nombres de las entradas de la carpeta, en el orden del sistema, sin "." ni "..".
Resultado<QStringList> list_dir(const QString &path);
// Borra el archivo; uno que no existe (o cuya carpeta no existe) es éxito.
Hecho delete_file(const QString &path);
// Abre el archivo o la carpeta con la aplicación predeterminada del sistema, siempre como
// archivo (nunca pasa por un intérprete de órdenes: un nombre con & o comillas no se
// ejecuta). No espera a la aplicación abierta; falla si el camino no existe o no se pudo
// lanzar el abridor.
Hecho open_file(const QString &path);
// Abridor del programa con interfaz (QDesktopServices::openUrl, que vive fuera del núcleo).
// Sin abridor instalado, Linux y macOS lanzan xdg-open u open con el camino como único
// argumento.
using AbridorArchivos = std::function<bool(const QUrl &archivo)>;
void fijarAbridorArchivos(AbridorArchivos abridor);
// Texto de la versión de la aplicación.
QString app_version();

} // namespace zarvo::host
