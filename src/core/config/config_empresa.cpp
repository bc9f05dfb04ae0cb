/*
 * Loads and saves the company configuration and the user profile as two independent JSON entries
 * of the settings store, and derives the display texts that come from them. Nothing is cached
 * here: each read goes to the store, and an entry that is missing or is not an object gives a
 * default-built struct.
 */
#include "core/config/config_empresa.h"

#include "core/comun/almacen_ajustes.h"

#include <QRegularExpression>
#include <QStringList>

namespace zarvo::config {

namespace {

// Reading and writing share this key; if it changed, configurations already saved would no longer
// be found and would read as defaults.
const QString kClaveConfig = QStringLiteral("quelt_config");
const QString kClavePerfil = QStringLiteral("zr_perfil");

comun::AlmacenAjustes &almacenDe(comun::AlmacenAjustes *a)
{
    return a ? *a : comun::ajustes();
}

} // namespace

ConfigEmpresa leerConfig(comun::AlmacenAjustes *almacen)
{
    const auto valor = almacenDe(almacen).leerJson(kClaveConfig);
    if (!valor || !valor->isObject())
        return {};
    return ConfigEmpresa::desdeJson(valor->toObject());
}

void guardarConfig(const ConfigEmpresa &config, comun::AlmacenAjustes *almacen)
{
    almacenDe(almacen).escribirJson(kClaveConfig, config.aJson());
}

PerfilUsuario leerPerfil(comun::AlmacenAjustes *almacen)
{
    const auto valor = almacenDe(almacen).leerJson(kClavePerfil);
    if (!valor || !valor->isObject())
        return {};
    return PerfilUsuario::desdeJson(valor->toObject());
}

void guardarPerfil(const PerfilUsuario &perfil, comun::AlmacenAjustes *almacen)
{
    almacenDe(almacen).escribirJson(kClavePerfil, perfil.aJson());
}

QString nombreUsuario(const PerfilUsuario &perfil)
{
    const QString n = perfil.nombre.trimmed();
    return n.isEmpty() ? QStringLiteral("Usuario") : n;
}

QString inicialesUsuario(const PerfilUsuario &perfil)
{
    static const QRegularExpression espacios(QStringLiteral("\\s+"));
    // nombreUsuario never returns an empty text, so a blank profile becomes "Usuario" and gives
    // "U", while "obra norte sur" gives "ON".
    const QStringList palabras = nombreUsuario(perfil).split(espacios, Qt::SkipEmptyParts);
    QString iniciales;
    for (qsizetype i = 0; i < palabras.size() && i < 2; ++i)
        iniciales += palabras.at(i).left(1).toUpper();
    return iniciales.isEmpty() ? QStringLiteral("U") : iniciales;
}

QString lineaContacto(const DatosEmpresa &e)
{
    // Address and comuna are joined first so that they count as a single part with a comma between
    // them; if both are empty the join is empty and the filter below drops it.
    QStringList lugar;
    if (!e.direccion.isEmpty())
        lugar << e.direccion;
    if (!e.comuna.isEmpty())
        lugar << e.comuna;
    QStringList partes;
    for (const QString &parte : {e.rut, lugar.join(QStringLiteral(", ")), e.telefono, e.email})
        if (!parte.trimmed().isEmpty())
            partes << parte;
    if (partes.isEmpty())
        return QStringLiteral("Presupuestos y gestión económica de obras");
    return partes.join(QStringLiteral("   ·   "));
}

} // namespace zarvo::config
