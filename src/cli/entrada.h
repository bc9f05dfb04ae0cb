#pragma once
// Lo que leen los comandos: el presupuesto (un archivo, o - para la entrada estándar) y el
// instante de --ahora, con una sola regla para todos.

#include "core/budget/presupuesto.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDateTime>
#include <QString>

#include <optional>

namespace zarvo::cli {

// Con qué palabras dice cada grupo de comandos que el presupuesto no se pudo leer: las de
// siempre, que los guiones de los usuarios pueden estar esperando. El código es 2 en todos.
enum class Redaccion {
    Control,   // avance, pagos, liquidacion: el detalle del lector de JSON
    Registros, // los comandos de módulos: "no contiene un presupuesto en JSON"
    Exportar,  // como Registros, con el error de archivo explicado
    Calculo,   // calcular, precios-a-planilla: el detalle con su posición
    Guardar,   // guardar: "La entrada …" con qué revisar
};

// El presupuesto de `archivo` (o de la entrada estándar con "-"), normalizado como al abrirlo
// en el programa; `avisos` recibe lo que la lectura corrigió. Sin él, el mensaje ya está en la
// salida de errores y el comando termina con 2.
std::optional<budget::Presupuesto> leerPresupuesto(const QString &archivo, Redaccion redaccion,
                                                   budget::AvisosLectura *avisos = nullptr);
// Posicional ARCHIVO de los comandos que leen un presupuesto.
void agregarArchivo(QCommandLineParser &p);

// --ahora: "yyyy-MM-dd" es la medianoche local de ese día; con hora, el instante ISO 8601
// (2026-03-15T10:00, con segundos, milisegundos o desfase si se quiere); vacía o sin la
// opción, la hora del reloj. `para` dice qué fija el instante en ese comando.
QCommandLineOption opcionAhora(const QString &para);
std::optional<QDateTime> instanteDesdeTexto(const QString &texto);
// El instante de --ahora del comando; nada (con el mensaje ya escrito) si no es válido.
std::optional<QDateTime> leerAhora(const QCommandLineParser &p);

// Escribe `bytes` en `destino` (en la carpeta actual si es relativo). Si no se puede, escribe
// "No se pudo escribir …" con el error del sistema (explicado con `explicar`) y da false: el
// comando termina con 1.
bool escribirArchivo(const QString &destino, const QByteArray &bytes, bool explicar = false);

} // namespace zarvo::cli
