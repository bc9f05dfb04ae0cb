#pragma once
// Ayudas comunes de las pruebas: una carpeta de datos temporal propia (ninguna prueba toca
// los datos reales del usuario), la corrida de zarvo-cli y la comprobación de resultados de
// comandos del anfitrión.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <expected>
#include <optional>

namespace zarvo::pruebas {

// Crea una carpeta temporal y la fija como ZARVO_DATOS mientras vive el objeto.
class DatosTemporales
{
public:
    DatosTemporales();
    ~DatosTemporales();
    QString ruta() const { return m_dir.path(); }
    QString archivo(const QString &nombre) const { return m_dir.filePath(nombre); }

private:
    QTemporaryDir m_dir;
    QByteArray m_anterior;
};

// Ruta de un ejecutable del proyecto (zarvo, zarvo-cli), relativa a la carpeta src de la
// compilación.
inline QString rutaEjecutable(const QString &relativa)
{
#ifdef ZARVO_BIN_DIR
    return QStringLiteral(ZARVO_BIN_DIR) + u'/' + relativa;
#else
    return relativa;
#endif
}

// Lo que deja una corrida de zarvo-cli; el código es -1 si el proceso no terminó bien.
struct SalidaCli
{
    int codigo = -1;
    QByteArray out;
    QByteArray err;
};

// Corre zarvo-cli en `carpeta` (vacía: la actual). Con `entrada` se escribe en stdin y se
// cierra (comandos que leen de «-»); sin ella stdin no se toca.
SalidaCli correrCli(const QStringList &args, int esperaMs = 30000, const QString &carpeta = {},
                    const std::optional<QByteArray> &entrada = std::nullopt);

// Corre el guion de sh `guion` en espacios de nombres propios de usuario y de montaje, donde
// puede montar un tmpfs pequeño (disco lleno) o una carpeta de solo lectura sin tocar la
// máquina. `args` llegan como $1, $2…; ZARVO_CLI es la ruta de zarvo-cli. Nada si el sistema
// no deja crear esos espacios (entonces la prueba usa otro camino o se omite).
std::optional<SalidaCli> correrAislado(const QString &guion, const QStringList &args,
                                       int esperaMs = 120000);

} // namespace zarvo::pruebas

// Falla la prueba si el resultado trae un error, mostrando el texto del error.
#define ZARVO_VERIFICAR_OK(expr)                                                                   \
    do {                                                                                           \
        const auto _r = (expr);                                                                    \
        QVERIFY2(_r.has_value(), qPrintable(_r.has_value() ? QString() : _r.error()));             \
    } while (false)
