#pragma once
// Comandos de zarvo-cli. Cada uno recibe sus argumentos (sin el nombre del comando) y
// devuelve el código de salida: 0 bien, 2 entrada inválida.

#include <QCommandLineParser>
#include <QJsonObject>
#include <QStringList>

#include <optional>

namespace zarvo::cli {

struct Comando
{
    const char *nombre;
    const char *uso;
    const char *ayuda;
    int (*ejecutar)(const QStringList &args);
    // Dibuja documentos: necesita una aplicación gráfica (sin pantalla). Su función va en
    // documentos/ y en la tabla como ZARVO_GRAFICO(funcion): zarvo-cli, que no enlaza Qt
    // Gui, lo corre ejecutando zarvo-cli-documentos con los mismos argumentos.
    bool grafico = false;
};

// Tabla de comandos; los módulos agregan los suyos aquí.
const QList<Comando> &comandos();
const Comando *buscarComando(const QString &nombre);

// Analiza los argumentos del comando con `parser`, ya cargado con sus opciones y posicionales.
// Agrega --help/-h (la ayuda del comando, a stdout). Devuelve el código con que el comando
// debe terminar ya (0 tras la ayuda, 2 ante un error de uso o una cantidad de posicionales
// fuera de [minimo, maximo]) o nada si puede seguir.
std::optional<int> analizarArgumentos(QCommandLineParser &parser, const char *comando,
                                      const QStringList &args, qsizetype minimo, qsizetype maximo);
// Texto de ayuda de un comando (uso, descripción, opciones y posicionales).
QString ayudaComando(QCommandLineParser &parser, const Comando &c);
// Ayuda general: todos los comandos.
QString ayudaGeneral();
// Traduce los textos propios de QCommandLineParser (errores, encabezados de la ayuda).
void instalarTraduccionOpciones();

// Salida y errores (UTF-8).
void escribirSalida(const QByteArray &texto);
int fallar(const QString &mensaje);        // escribe el mensaje en stderr y devuelve 2
int fallarTrabajo(const QString &mensaje); // lo mismo para un trabajo que falló: devuelve 1

// JSON con sangría, como lo escriben todos los comandos.
QByteArray jsonBonito(const QJsonObject &o);

int comandoEjemplo(const QStringList &args);
int comandoCalcular(const QStringList &args);
int comandoProyectos(const QStringList &args);
int comandoGuardar(const QStringList &args);
int comandoExportar(const QStringList &args);
int comandoRecursos(const QStringList &args);
int comandoPartidas(const QStringList &args);
int comandoImportar(const QStringList &args);
int comandoLeerPlanilla(const QStringList &args);
int comandoPreciosAPlanilla(const QStringList &args);
int comandoAvance(const QStringList &args);
int comandoPagos(const QStringList &args);
int comandoLiquidacion(const QStringList &args);
int comandoCartera(const QStringList &args);
int comandoCalidad(const QStringList &args);
int comandoCalidadPlantilla(const QStringList &args);
int comandoDocumento(const QStringList &args);
int comandoRecursosProyecto(const QStringList &args);
int comandoInsumos(const QStringList &args);
int comandoUnificar(const QStringList &args);
int comandoCubicar(const QStringList &args);
int comandoEett(const QStringList &args);
int comandoCertificado(const QStringList &args);
int comandoActualizacion(const QStringList &args);
int comandoReportes(const QStringList &args);
int comandoNube(const QStringList &args);
int comandoResponsabilidades(const QStringList &args);

} // namespace zarvo::cli
