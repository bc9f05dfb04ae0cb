#pragma once
// Configuración de la empresa (membrete, logo, acento, porcentajes por defecto) y perfil
// del usuario. Ambos viven en el almacén de ajustes y se leen de nuevo en cada uso.

#include <QJsonObject>
#include <QString>

#include <optional>

namespace zarvo::comun {
class AlmacenAjustes;
}

namespace zarvo::config {

struct DatosEmpresa
{
    QString nombre = QStringLiteral("Mi empresa");
    QString rut;
    QString direccion;
    QString comuna;
    QString telefono;
    QString email;
    QString web;
    QJsonObject extra; // claves que esta versión no conoce, devueltas tal cual

    static DatosEmpresa desdeJson(const QJsonObject &o);
    QJsonObject aJson() const;
};

struct ConfigEmpresa
{
    DatosEmpresa empresa;
    QString logo; // data URL, vacío si no hay
    std::optional<double> logoW;
    std::optional<double> logoH;
    QString acento = QStringLiteral("#0A8FB0");
    double ggPct = 15;
    double utilidadPct = 20;
    double ivaPct = 19;
    QJsonObject extra;

    static ConfigEmpresa desdeJson(const QJsonObject &o);
    QJsonObject aJson() const;
};

struct PerfilUsuario
{
    QString nombre;
    QString cargo;
    QString foto; // data URL
    QJsonObject extra;

    static PerfilUsuario desdeJson(const QJsonObject &o);
    QJsonObject aJson() const;
};

// Con `almacen` nulo se usa el almacén del usuario.
ConfigEmpresa leerConfig(comun::AlmacenAjustes *almacen = nullptr);
void guardarConfig(const ConfigEmpresa &config, comun::AlmacenAjustes *almacen = nullptr);
PerfilUsuario leerPerfil(comun::AlmacenAjustes *almacen = nullptr);
void guardarPerfil(const PerfilUsuario &perfil, comun::AlmacenAjustes *almacen = nullptr);

// Nombre visible: el nombre del perfil sin espacios en los bordes, o "Usuario".
QString nombreUsuario(const PerfilUsuario &perfil);
// Primera letra de cada una de las dos primeras palabras del nombre visible, en mayúscula.
QString inicialesUsuario(const PerfilUsuario &perfil);
// Línea de contacto del membrete.
QString lineaContacto(const DatosEmpresa &empresa);

} // namespace zarvo::config
