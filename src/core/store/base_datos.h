#pragma once
// Conexión SQLite con parámetros posicionales $1, $2, … ligados en orden. Clase RAII: el
// destructor cierra la conexión. No es segura entre hilos: la usa un solo hilo a la vez.

#include <QList>
#include <QString>
#include <QVariant>

#include <expected>

struct sqlite3;

namespace zarvo::store {

template<typename T>
using ResultadoBd = std::expected<T, QString>;

struct ResultadoEjecucion
{
    qint64 filasAfectadas = 0;
    qint64 ultimoIdInsertado = 0;
};

// Una fila de una consulta: un valor por columna, en el orden de la consulta. NULL llega
// como QVariant nulo, INTEGER como qint64, REAL como double, TEXT como QString y BLOB como
// QByteArray.
using FilaBd = QList<QVariant>;

class BaseDatos
{
public:
    BaseDatos() = default;
    ~BaseDatos();
    BaseDatos(const BaseDatos &) = delete;
    BaseDatos &operator=(const BaseDatos &) = delete;

    enum class Modo { Escritura, Lectura, Inmutable };
    // Abre el archivo. En Escritura lo crea si falta; Lectura no escribe nada (tampoco los
    // archivos auxiliares si ya existen); Inmutable lee el archivo tal cual, sin bloqueos ni
    // registro, para una carpeta donde ni siquiera esos se pueden crear. Falla con el texto
    // de error de SQLite.
    ResultadoBd<void> abrir(const QString &ruta, Modo modo = Modo::Escritura);
    bool abierta() const { return m_bd != nullptr; }
    void cerrar();

    // Ejecuta una sentencia. Los valores admitidos: nulo, enteros, double y texto.
    ResultadoBd<ResultadoEjecucion> ejecutar(const QString &sql, const QVariantList &valores = {});
    // Ejecuta una consulta y devuelve todas sus filas.
    ResultadoBd<QList<FilaBd>> seleccionar(const QString &sql, const QVariantList &valores = {});

    // Código extendido de SQLite del último fallo (0 si no hubo), para que quien llama
    // explique el fallo con sus palabras.
    int ultimoCodigo() const { return m_ultimoCodigo; }
    // errno del sistema en ese fallo (0 si no vino del sistema): distingue un disco lleno
    // o de solo lectura de otros fallos de entrada y salida.
    int ultimoErrno() const { return m_ultimoErrno; }

private:
    QString errorActual();
    template<typename T>
    ResultadoBd<T> fallo(const QString &texto);

    sqlite3 *m_bd = nullptr;
    int m_ultimoCodigo = 0;
    int m_ultimoErrno = 0;
};

} // namespace zarvo::store
