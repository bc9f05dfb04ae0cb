#include "core/config/config_empresa.h"

#include "core/comun/almacen_ajustes.h"
#include "core/comun/json_lectura.h"

#include <QRegularExpression>
#include <QStringList>

namespace zarvo::config {

namespace {

const QString kClaveConfig = QStringLiteral("quelt_config");
const QString kClavePerfil = QStringLiteral("zr_perfil");

comun::AlmacenAjustes &almacenDe(comun::AlmacenAjustes *a)
{
    return a ? *a : comun::ajustes();
}

} // namespace

DatosEmpresa DatosEmpresa::desdeJson(const QJsonObject &o)
{
    DatosEmpresa d;
    json::leerTexto(o, QLatin1StringView("nombre"), d.nombre);
    json::leerTexto(o, QLatin1StringView("rut"), d.rut);
    json::leerTexto(o, QLatin1StringView("direccion"), d.direccion);
    json::leerTexto(o, QLatin1StringView("comuna"), d.comuna);
    json::leerTexto(o, QLatin1StringView("telefono"), d.telefono);
    json::leerTexto(o, QLatin1StringView("email"), d.email);
    json::leerTexto(o, QLatin1StringView("web"), d.web);
    d.extra = json::sinClaves(o, {QLatin1StringView("nombre"), QLatin1StringView("rut"),
                                  QLatin1StringView("direccion"), QLatin1StringView("comuna"),
                                  QLatin1StringView("telefono"), QLatin1StringView("email"),
                                  QLatin1StringView("web")});
    return d;
}

QJsonObject DatosEmpresa::aJson() const
{
    QJsonObject o = extra;
    o.insert(QLatin1StringView("nombre"), nombre);
    o.insert(QLatin1StringView("rut"), rut);
    o.insert(QLatin1StringView("direccion"), direccion);
    o.insert(QLatin1StringView("comuna"), comuna);
    o.insert(QLatin1StringView("telefono"), telefono);
    o.insert(QLatin1StringView("email"), email);
    o.insert(QLatin1StringView("web"), web);
    return o;
}

ConfigEmpresa ConfigEmpresa::desdeJson(const QJsonObject &o)
{
    ConfigEmpresa c;
    const QJsonValue empresa = o.value(QLatin1StringView("empresa"));
    if (empresa.isObject())
        c.empresa = DatosEmpresa::desdeJson(empresa.toObject());
    json::leerTexto(o, QLatin1StringView("logo"), c.logo);
    if (o.value(QLatin1StringView("logoW")).isDouble())
        c.logoW = o.value(QLatin1StringView("logoW")).toDouble();
    if (o.value(QLatin1StringView("logoH")).isDouble())
        c.logoH = o.value(QLatin1StringView("logoH")).toDouble();
    json::leerTexto(o, QLatin1StringView("acento"), c.acento);
    json::leerNumero(o, QLatin1StringView("ggPct"), c.ggPct);
    json::leerNumero(o, QLatin1StringView("utilidadPct"), c.utilidadPct);
    json::leerNumero(o, QLatin1StringView("ivaPct"), c.ivaPct);
    c.extra = json::sinClaves(o, {QLatin1StringView("empresa"), QLatin1StringView("logo"),
                                  QLatin1StringView("logoW"), QLatin1StringView("logoH"),
                                  QLatin1StringView("acento"), QLatin1StringView("ggPct"),
                                  QLatin1StringView("utilidadPct"), QLatin1StringView("ivaPct")});
    return c;
}

QJsonObject ConfigEmpresa::aJson() const
{
    QJsonObject o = extra;
    o.insert(QLatin1StringView("empresa"), empresa.aJson());
    o.insert(QLatin1StringView("logo"), logo);
    if (logoW)
        o.insert(QLatin1StringView("logoW"), *logoW);
    if (logoH)
        o.insert(QLatin1StringView("logoH"), *logoH);
    o.insert(QLatin1StringView("acento"), acento);
    o.insert(QLatin1StringView("ggPct"), ggPct);
    o.insert(QLatin1StringView("utilidadPct"), utilidadPct);
    o.insert(QLatin1StringView("ivaPct"), ivaPct);
    return o;
}

PerfilUsuario PerfilUsuario::desdeJson(const QJsonObject &o)
{
    PerfilUsuario p;
    json::leerTexto(o, QLatin1StringView("nombre"), p.nombre);
    json::leerTexto(o, QLatin1StringView("cargo"), p.cargo);
    json::leerTexto(o, QLatin1StringView("foto"), p.foto);
    p.extra = json::sinClaves(
        o, {QLatin1StringView("nombre"), QLatin1StringView("cargo"), QLatin1StringView("foto")});
    return p;
}

QJsonObject PerfilUsuario::aJson() const
{
    QJsonObject o = extra;
    o.insert(QLatin1StringView("nombre"), nombre);
    o.insert(QLatin1StringView("cargo"), cargo);
    o.insert(QLatin1StringView("foto"), foto);
    return o;
}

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
    const QStringList palabras = nombreUsuario(perfil).split(espacios, Qt::SkipEmptyParts);
    QString iniciales;
    for (qsizetype i = 0; i < palabras.size() && i < 2; ++i)
        iniciales += palabras.at(i).left(1).toUpper();
    return iniciales.isEmpty() ? QStringLiteral("U") : iniciales;
}

QString lineaContacto(const DatosEmpresa &e)
{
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
