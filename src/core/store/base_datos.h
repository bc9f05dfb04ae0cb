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
// como QVariant nulo, INTEGER como qint64, REAL como double y TEXT como QString.
using FilaBd = QList<QVariant>;

class BaseDatos
{
public:
    BaseDatos() = default;
    ~BaseDatos();
    BaseDatos(const BaseDatos &) = delete;
    BaseDatos &operator=(const BaseDatos &) = delete;

    // Abre (o crea) el archivo. Falla con el texto de error de SQLite.
    ResultadoBd<void> abrir(const QString &ruta);
    bool abierta() const { return m_bd != nullptr; }
    void cerrar();

    // Ejecuta una sentencia. Los valores admitidos: nulo, enteros, double y texto.
    ResultadoBd<ResultadoEjecucion> ejecutar(const QString &sql, const QVariantList &valores = {});
    // Ejecuta una consulta y devuelve todas sus filas.
    ResultadoBd<QList<FilaBd>> seleccionar(const QString &sql, const QVariantList &valores = {});

private:
    QString errorActual() const;

    sqlite3 *m_bd = nullptr;
};

} // namespace zarvo::store
