#pragma once
// Comandos de zarvo-cli. Cada uno recibe sus argumentos (sin el nombre del comando) y
// devuelve el código de salida: 0 bien, 2 entrada inválida.

#include <QJsonObject>
#include <QStringList>

namespace zarvo::cli {

struct Comando
{
    const char *nombre;
    const char *uso;
    const char *ayuda;
    int (*ejecutar)(const QStringList &args);
    bool grafico = false; // dibuja documentos: necesita una aplicación gráfica (sin pantalla)
};

// Tabla de comandos; los módulos agregan los suyos aquí.
const QList<Comando> &comandos();

// Salida y errores (UTF-8).
void escribirSalida(const QByteArray &texto);
int fallar(const QString &mensaje); // escribe el mensaje en stderr y devuelve 2

// Utilidades comunes a los comandos.
QByteArray jsonBonito(const QJsonObject &o);

int comandoEjemplo(const QStringList &args);
int comandoCalcular(const QStringList &args);
int comandoProyectos(const QStringList &args);
int comandoGuardar(const QStringList &args);
int comandoExportar(const QStringList &args);
int comandoRecursos(const QStringList &args);
int comandoPartidas(const QStringList &args);
int comandoImportar(const QStringList &args);
int comandoAvance(const QStringList &args);
int comandoPagos(const QStringList &args);
int comandoLiquidacion(const QStringList &args);
int comandoCartera(const QStringList &args);

} // namespace zarvo::cli
