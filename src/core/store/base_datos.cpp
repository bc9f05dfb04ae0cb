/*
 * Wraps a single SQLite connection: opens it in one of three modes, runs statements with bound
 * values and returns rows as variants. ejecutar and seleccionar share the same path: preparar
 * compiles and binds, then they step until SQLite reports the end. Errors travel as text in the
 * result, while m_ultimoCodigo and m_ultimoErrno keep the numeric cause; the next statement resets
 * them, so read them before running another.
 */
#include "core/store/base_datos.h"

#include <memory>
#include <sqlite3.h>

namespace zarvo::store {

namespace {

// Ties the statement to its scope, so it is finalized on each return path, even when binding fails
// halfway.
struct BorrarSentencia
{
    void operator()(sqlite3_stmt *s) const { sqlite3_finalize(s); }
};
using Sentencia = std::unique_ptr<sqlite3_stmt, BorrarSentencia>;

// With a connection, the message is that of its most recent failure, so call this before using the
// connection again. Without one, only the generic text for the code is available. The code goes at
// the end, as in " (14)".
QString textoError(sqlite3 *bd, int codigo)
{
    const char *msg = bd ? sqlite3_errmsg(bd) : sqlite3_errstr(codigo);
    return QString::fromUtf8(msg) + QStringLiteral(" (%1)").arg(codigo);
}

int ligar(sqlite3_stmt *s, int indice, const QVariant &v)
{
    // In Qt 6 a variant holding a null QString does not count as null, so it is stored as empty
    // text rather than NULL.
    if (!v.isValid() || v.isNull())
        return sqlite3_bind_null(s, indice);
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return sqlite3_bind_int64(s, indice, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(s, indice, v.toDouble());
    case QMetaType::QByteArray: {
        // Texto ya en UTF-8 (el JSON de un documento): sin pasar por QString, que con un
        // documento grande son dos conversiones de decenas de MB.
        const QByteArray texto = v.toByteArray();
        // Bound as text and not as a blob, so SQLite treats the value as a string.
        // SQLITE_TRANSIENT makes SQLite take its own copy, needed because texto dies on return.
        return sqlite3_bind_text(s, indice, texto.constData(), int(texto.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray texto = v.toString().toUtf8();
        return sqlite3_bind_text(s, indice, texto.constData(), int(texto.size()), SQLITE_TRANSIENT);
    }
    }
}

} // namespace

BaseDatos::~BaseDatos()
{
    cerrar();
}

ResultadoBd<void> BaseDatos::abrir(const QString &ruta, Modo modo)
{
    // Reopening drops the previous connection first, so a failed attempt leaves the object closed
    // and another mode can be tried.
    cerrar();
    sqlite3 *bd = nullptr;
    QByteArray nombre = ruta.toUtf8();
    // Without SQLite's own mutex, the caller must keep two threads from using this connection at
    // once.
    int banderas = SQLITE_OPEN_NOMUTEX;
    switch (modo) {
    case Modo::Escritura:
        banderas |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    case Modo::Lectura:
        banderas |= SQLITE_OPEN_READONLY;
        break;
    case Modo::Inmutable:
        // Como URI, con la ruta codificada: «?» o «#» en el nombre de una carpeta no se
        // leen como parámetros.
        banderas |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        // The slash is left unencoded so the path keeps its folders: "/a?b/c.db" becomes
        // "file:/a%3Fb/c.db?immutable=1". With immutable, SQLite skips locking and change
        // detection, so the file must not change while open.
        nombre = "file:" + nombre.toPercentEncoding("/") + "?immutable=1";
        break;
    }
    const int rc = sqlite3_open_v2(nombre.constData(), &bd, banderas, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands over a handle even when opening fails. The codes and message are
        // read from it before it is closed, and the extended code is requested explicitly because
        // extended results are not yet enabled.
        m_ultimoCodigo = bd ? sqlite3_extended_errcode(bd) : rc;
        m_ultimoErrno = bd ? sqlite3_system_errno(bd) : 0;
        const QString error = textoError(bd, m_ultimoCodigo);
        sqlite3_close(bd);
        return std::unexpected(error);
    }
    m_ultimoCodigo = 0;
    sqlite3_extended_result_codes(bd, 1);
    m_bd = bd;
    return {};
}

void BaseDatos::cerrar()
{
    if (m_bd) {
        // Clearing the pointer makes a second call harmless, as when the destructor runs after an
        // explicit close.
        sqlite3_close_v2(m_bd);
        m_bd = nullptr;
    }
}

// Call it right after the failing step, while the statement is still alive and the connection
// still holds that error.
QString BaseDatos::errorActual()
{
    m_ultimoCodigo = m_bd ? sqlite3_extended_errcode(m_bd) : SQLITE_MISUSE;
    m_ultimoErrno = m_bd ? sqlite3_system_errno(m_bd) : 0;
    return textoError(m_bd, m_ultimoCodigo);
}

// Records the codes like errorActual but keeps the given text, since preparar also reports
// problems that SQLite never saw, such as a wrong number of values.
template<typename T>
ResultadoBd<T> BaseDatos::fallo(const QString &texto)
{
    m_ultimoCodigo = m_bd ? sqlite3_extended_errcode(m_bd) : SQLITE_MISUSE;
    m_ultimoErrno = m_bd ? sqlite3_system_errno(m_bd) : 0;
    return std::unexpected(texto);
}

// Prepara y liga. Los marcadores $N se buscan por nombre, así un valor va a su $N aunque
// la sentencia los escriba en otro orden.
static ResultadoBd<Sentencia> preparar(sqlite3 *bd, const QString &sql, const QVariantList &valores)
{
    if (!bd)
        return std::unexpected(QStringLiteral("la base de datos no está abierta"));
    sqlite3_stmt *crudo = nullptr;
    const QByteArray texto = sql.toUtf8();
    // The null last argument discards the tail: only the first statement in the text is compiled.
    int rc = sqlite3_prepare_v2(bd, texto.constData(), int(texto.size()), &crudo, nullptr);
    Sentencia s(crudo);
    if (rc != SQLITE_OK)
        return std::unexpected(textoError(bd, rc));
    // Without this check, a marker left without a value would silently run as NULL. A marker
    // repeated in the statement counts once.
    if (sqlite3_bind_parameter_count(s.get()) != valores.size())
        return std::unexpected(QStringLiteral("la sentencia espera %1 valores y recibió %2")
                                   .arg(sqlite3_bind_parameter_count(s.get()))
                                   .arg(valores.size()));
    for (int i = 0; i < valores.size(); ++i) {
        // Values count from 0 and markers from 1: valores.at(0) goes to "$1".
        const QByteArray nombre = "$" + QByteArray::number(i + 1);
        const int indice = sqlite3_bind_parameter_index(s.get(), nombre.constData());
        if (indice == 0)
            return std::unexpected(QStringLiteral("la sentencia no tiene el marcador %1")
                                       .arg(QString::fromUtf8(nombre)));
        rc = ligar(s.get(), indice, valores.at(i));
        if (rc != SQLITE_OK)
            return std::unexpected(textoError(bd, rc));
    }
    return s;
}

ResultadoBd<ResultadoEjecucion> BaseDatos::ejecutar(const QString &sql, const QVariantList &valores)
{
    m_ultimoCodigo = m_ultimoErrno = 0;
    auto s = preparar(m_bd, sql, valores);
    if (!s)
        return fallo<ResultadoEjecucion>(s.error());
    int rc;
    while ((rc = sqlite3_step(s->get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        return std::unexpected(errorActual());
    // Both figures belong to the connection, not the statement: the row id means something only
    // after an INSERT, otherwise it is left over from an earlier one.
    return ResultadoEjecucion{sqlite3_changes64(m_bd), sqlite3_last_insert_rowid(m_bd)};
}

ResultadoBd<QList<FilaBd>> BaseDatos::seleccionar(const QString &sql, const QVariantList &valores)
{
    m_ultimoCodigo = m_ultimoErrno = 0;
    auto s = preparar(m_bd, sql, valores);
    if (!s)
        return fallo<QList<FilaBd>>(s.error());
    QList<FilaBd> filas;
    const int columnas = sqlite3_column_count(s->get());
    int rc;
    while ((rc = sqlite3_step(s->get())) == SQLITE_ROW) {
        FilaBd fila;
        fila.reserve(columnas);
        for (int c = 0; c < columnas; ++c) {
            // The type is asked for each cell because SQLite types values, not columns; one column
            // can mix them between rows.
            switch (sqlite3_column_type(s->get(), c)) {
            case SQLITE_INTEGER:
                fila.append(qint64(sqlite3_column_int64(s->get(), c)));
                break;
            case SQLITE_FLOAT:
                fila.append(sqlite3_column_double(s->get(), c));
                break;
            case SQLITE_NULL:
                fila.append(QVariant());
                break;
            case SQLITE_BLOB: {
                const auto *p = static_cast<const char *>(sqlite3_column_blob(s->get(), c));
                // The bytes are copied here, as SQLite's pointer stops being valid at the next
                // step.
                fila.append(QByteArray(p, sqlite3_column_bytes(s->get(), c)));
                break;
            }
            default: {
                // Text is fetched before its length: in a UTF-16 database this call converts to
                // UTF-8, and the byte count then refers to the converted text.
                const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(s->get(), c));
                fila.append(QString::fromUtf8(p, sqlite3_column_bytes(s->get(), c)));
            }
            }
        }
        filas.append(fila);
    }
    // A failure midway discards the rows already read, so a caller never takes a partial list for
    // a complete one.
    if (rc != SQLITE_DONE)
        return std::unexpected(errorActual());
    return filas;
}

} // namespace zarvo::store
