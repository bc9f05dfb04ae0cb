/*
 * Derives the company's name, initials, window title, logo and accent from its configuration, with
 * defaults for a missing name, logo or accent. marcaActual reads the configuration on each call
 * and hands it to marcaDesde, so no result is cached here.
 */
#include "ui/theme/marca.h"

#include "core/config/config_empresa.h"
#include "ui/theme/tema.h"

#include <QRegularExpression>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

MarcaAplicacion marcaDesde(const config::ConfigEmpresa &config)
{
    const QString porDefecto = u"Mi empresa"_s;
    MarcaAplicacion m;
    m.nombre = config.empresa.nombre.trimmed();
    if (m.nombre.isEmpty())
        m.nombre = porDefecto;
    const QStringList palabras = m.nombre.split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
    // "Acme del Norte" gives "AD"; a single word gives one letter, since the limit is the smaller
    // of 2 and the word count.
    for (qsizetype i = 0; i < qMin<qsizetype>(2, palabras.size()); ++i)
        m.mono += palabras.at(i).left(1).toUpper();
    m.sub = u"Zarvo"_s;
    m.titulo = m.nombre != porDefecto ? m.nombre + u" · Zarvo"_s : u"Zarvo"_s;
    m.logo = config.logo.isEmpty() ? QString::fromLatin1(kLogoProducto) : config.logo;
    m.acento = config.acento.trimmed().isEmpty() ? QString::fromLatin1(kAcentoPorDefecto)
                                                 : config.acento;
    return m;
}

MarcaAplicacion marcaActual(comun::AlmacenAjustes *almacen)
{
    return marcaDesde(config::leerConfig(almacen));
}

} // namespace zarvo::ui
