#pragma once
// Comandos de archivo del anfitrión. Todo acceso a archivos de las funciones del programa
// pasa por aquí. Los errores son el texto del sistema operativo con su código entre
// paréntesis, sin prefijo propio; quien llama los informa con sus palabras.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <expected>
#include <functional>

namespace zarvo::host {

template<typename T>
using Resultado = std::expected<T, QString>;
using Hecho = Resultado<void>;

// Escribe los bytes, creando o reemplazando el archivo. La carpeta debe existir. El
// reemplazo es atómico (temporal en la misma carpeta, al disco, cambio de nombre): si falla,
// el archivo anterior queda intacto y no queda ningún resto.
Hecho escribir_archivo(const QString &path, const QByteArray &datos);
// Crea la carpeta padre (ignorando si falla) y escribe el texto en UTF-8.
Hecho save_text_file(const QString &path, const QString &contents);
// Lee el archivo entero como UTF-8; falla si falta, no se puede leer o no es UTF-8 válido.
Resultado<QString> read_text_file(const QString &path);
// El mismo archivo de texto como bytes UTF-8, sin convertirlo a QString (para los lectores que
// trabajan sobre UTF-8, como el de JSON); falla igual que read_text_file si no es UTF-8.
Resultado<QByteArray> leer_texto_utf8(const QString &path);
// Crea la carpeta con todos sus ancestros; una carpeta existente es éxito.
Hecho ensure_dir(const QString &path);
// Nombres de las entradas de la carpeta, en el orden del sistema, sin "." ni "..". Una
// entrada ilegible o cuyo nombre no es UTF-8 se omite sin error.
Resultado<QStringList> list_dir(const QString &path);
// Borra el archivo; uno que no existe (o cuya carpeta no existe) es éxito.
Hecho delete_file(const QString &path);
// Abre el archivo, carpeta o dirección con la aplicación predeterminada del sistema, sin
// pasar nunca por un intérprete de órdenes. No espera a la aplicación abierta; falla solo si
// no se pudo lanzar el abridor.
Hecho open_file(const QString &path);
// El programa gráfico instala aquí el abridor del escritorio (el núcleo no enlaza QtGui);
// sin abridor instalado, open_file lanza el abridor del sistema con la ruta como argumento.
using Abridor = std::function<bool(const QString &path)>;
void fijarAbridor(Abridor abridor);
// Frase para el usuario sobre el error de un comando de archivo: qué pasó y qué hacer, en
// español, seguida del texto del sistema como detalle ("… (Detalle: No space left on
// device (error 28))").
QString explicarError(const QString &error);
// Texto de la versión de la aplicación.
QString app_version();

} // namespace zarvo::host
