#include "core/comun/almacen_ajustes.h"

#include "core/host/rutas.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

namespace zarvo::comun {

namespace {
// Las claves del programa llevan "_" y no llevan "/" ni "\": se guardan en el grupo
// General del INI tal cual. Se guarda todo bajo un grupo fijo para no mezclar con
// claves que Qt pudiera agregar.
const QString kGrupo = QStringLiteral("zarvo/");
} // namespace

AlmacenAjustes &AlmacenAjustes::instancia()
{
    static AlmacenAjustes almacen(host::rutaEnDatos(QStringLiteral("zarvo-ajustes.ini")));
    return almacen;
}

AlmacenAjustes::AlmacenAjustes(const QString &rutaIni)
{
    QDir().mkpath(QFileInfo(rutaIni).absolutePath());
    m_ajustes = new QSettings(rutaIni, QSettings::IniFormat);
}

AlmacenAjustes::~AlmacenAjustes()
{
    m_ajustes->sync();
    delete m_ajustes;
}

std::optional<QString> AlmacenAjustes::leer(const QString &clave) const
{
    const QMutexLocker cerrojo(&m_mutex);
    const QVariant v = m_ajustes->value(kGrupo + clave);
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

void AlmacenAjustes::escribir(const QString &clave, const QString &valor)
{
    const QMutexLocker cerrojo(&m_mutex);
    const QVariant anterior = m_ajustes->value(kGrupo + clave);
    m_ajustes->setValue(kGrupo + clave, valor);
    m_ajustes->sync();
    if (m_ajustes->status() != QSettings::NoError)
        deshacer(clave, anterior);
}

void AlmacenAjustes::borrar(const QString &clave)
{
    const QMutexLocker cerrojo(&m_mutex);
    const QVariant anterior = m_ajustes->value(kGrupo + clave);
    m_ajustes->remove(kGrupo + clave);
    m_ajustes->sync();
    if (m_ajustes->status() != QSettings::NoError)
        deshacer(clave, anterior);
}

void AlmacenAjustes::deshacer(const QString &clave, const QVariant &anterior)
{
    // La escritura no llegó al disco: la memoria vuelve al valor anterior para que la
    // siguiente lectura dé lo que de verdad está guardado.
    if (anterior.isValid())
        m_ajustes->setValue(kGrupo + clave, anterior);
    else
        m_ajustes->remove(kGrupo + clave);
}

std::optional<QJsonValue> AlmacenAjustes::leerJson(const QString &clave) const
{
    const auto texto = leer(clave);
    if (!texto)
        return std::nullopt;
    // QJsonDocument solo acepta objetos y arreglos: se envuelve para leer cualquier valor.
    QJsonParseError error{};
    const QByteArray envuelto = "[" + texto->toUtf8() + "]";
    const QJsonDocument doc = QJsonDocument::fromJson(envuelto, &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray() || doc.array().size() != 1)
        return std::nullopt;
    return doc.array().at(0);
}

void AlmacenAjustes::escribirJson(const QString &clave, const QJsonValue &valor)
{
    QByteArray texto = QJsonDocument(QJsonArray{valor}).toJson(QJsonDocument::Compact);
    texto = texto.mid(1, texto.size() - 2);
    escribir(clave, QString::fromUtf8(texto));
}

QString AlmacenAjustes::ruta() const
{
    return m_ajustes->fileName();
}

} // namespace zarvo::comun
