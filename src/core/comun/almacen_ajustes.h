#pragma once
// Almacén de ajustes: un mapa persistente de claves de texto a valores de texto, privado
// del usuario y común a todos los proyectos. Los valores son texto JSON salvo que la clave
// diga otra cosa. Un valor ausente o ilegible se lee como ausente; una escritura fallida se
// ignora (la siguiente lectura devuelve el valor anterior).

#include <QJsonValue>
#include <QMutex>
#include <QString>
#include <QVariant>

#include <optional>

class QSettings;

namespace zarvo::comun {

class AlmacenAjustes
{
public:
    // El almacén del usuario: "zarvo-ajustes.ini" en la carpeta de datos.
    static AlmacenAjustes &instancia();

    // Un almacén sobre un archivo INI propio (pruebas, herramientas).
    explicit AlmacenAjustes(const QString &rutaIni);
    ~AlmacenAjustes();
    AlmacenAjustes(const AlmacenAjustes &) = delete;
    AlmacenAjustes &operator=(const AlmacenAjustes &) = delete;

    std::optional<QString> leer(const QString &clave) const;
    void escribir(const QString &clave, const QString &valor);
    void borrar(const QString &clave);

    // Lee el valor como JSON; ausente o ilegible da nullopt.
    std::optional<QJsonValue> leerJson(const QString &clave) const;
    // Escribe el valor como JSON compacto.
    void escribirJson(const QString &clave, const QJsonValue &valor);

    QString ruta() const;

private:
    void deshacer(const QString &clave, const QVariant &anterior);

    QSettings *m_ajustes;
    // La sincronización de proyectos compartidos lee y escribe desde otro hilo.
    mutable QMutex m_mutex;
};

// Atajo al almacén del usuario.
inline AlmacenAjustes &ajustes()
{
    return AlmacenAjustes::instancia();
}

} // namespace zarvo::comun
