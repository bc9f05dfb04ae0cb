#pragma once
// Acceso directo al archivo de la base, sin pasar por el almacén: para preparar casos y
// comprobar lo que quedó escrito.

#include <QString>
#include <QStringList>

#include <sqlite3.h>
#include <utility>

class SqliteDirecto
{
public:
    explicit SqliteDirecto(const QString &ruta)
    {
        sqlite3_open_v2(ruta.toUtf8().constData(), &m_bd, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(m_bd, 5000);
    }
    // Solo el archivo principal, tal como está en el disco: sin mirar el registro (WAL).
    static SqliteDirecto soloArchivoPrincipal(const QString &ruta)
    {
        return SqliteDirecto(u"file:"_qs + ruta + u"?immutable=1"_qs,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    }
    SqliteDirecto(SqliteDirecto &&otra) noexcept
        : m_bd(std::exchange(otra.m_bd, nullptr))
    {}
    ~SqliteDirecto() { sqlite3_close(m_bd); }

    bool ejecutar(const QString &sql)
    {
        return sqlite3_exec(m_bd, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // Primera columna de cada fila, como texto.
    QStringList columna(const QString &sql)
    {
        QStringList valores;
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(m_bd, sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK)
            return {u"<error: "_qs + QString::fromUtf8(sqlite3_errmsg(m_bd)) + u'>'};
        while (sqlite3_step(s) == SQLITE_ROW) {
            const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(s, 0));
            valores.append(t ? QString::fromUtf8(t) : QString());
        }
        sqlite3_finalize(s);
        return valores;
    }
    QString valor(const QString &sql)
    {
        const QStringList c = columna(sql);
        return c.isEmpty() ? QString() : c.first();
    }

private:
    SqliteDirecto(const QString &uri, int modo)
    {
        sqlite3_open_v2(uri.toUtf8().constData(), &m_bd, modo, nullptr);
    }
    sqlite3 *m_bd = nullptr;
};
