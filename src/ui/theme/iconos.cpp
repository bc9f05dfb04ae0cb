#include "ui/theme/iconos.h"

#include "ui/theme/imagen_datos.h"
#include "ui/theme/marca.h"

#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QSvgRenderer>

using namespace Qt::Literals::StringLiterals;

// Los recursos viven en una biblioteca estática: hay que registrarlos a mano.
static void registrarRecursosMarco()
{
    Q_INIT_RESOURCE(recursos_tema);
}

namespace zarvo::ui {

namespace {

void asegurarRecursos()
{
    static const bool registrados = (registrarRecursosMarco(), true);
    Q_UNUSED(registrados);
}

QByteArray svgTenido(const QString &nombre, const QColor &color)
{
    asegurarRecursos();
    static QHash<QString, QByteArray> cache;
    auto it = cache.find(nombre);
    if (it == cache.end()) {
        QFile f(u":/iconos/"_s + nombre + u".svg"_s);
        it = cache.insert(nombre, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
    }
    QByteArray svg = *it;
    svg.replace("currentColor", color.name(QColor::HexRgb).toLatin1());
    if (color.alpha() < 255)
        svg.replace("<svg ",
                    QByteArray("<svg opacity=\"" + QByteArray::number(color.alphaF()) + "\" "));
    return svg;
}

class MotorIcono : public QIconEngine
{
public:
    explicit MotorIcono(QByteArray svg)
        : m_svg(std::move(svg))
    {}
    void paint(QPainter *p, const QRect &r, QIcon::Mode modo, QIcon::State) override
    {
        QSvgRenderer render(m_svg);
        if (modo == QIcon::Disabled)
            p->setOpacity(0.45);
        render.render(p, r);
    }
    QPixmap pixmap(const QSize &tam, QIcon::Mode modo, QIcon::State estado) override
    {
        QPixmap pm(tam);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(), tam), modo, estado);
        return pm;
    }
    QIconEngine *clone() const override { return new MotorIcono(m_svg); }

private:
    QByteArray m_svg;
};

} // namespace

QIcon icono(const QString &nombre, const QColor &color)
{
    QByteArray svg = svgTenido(nombre, color);
    if (svg.isEmpty())
        return QIcon();
    return QIcon(new MotorIcono(std::move(svg)));
}

namespace {

struct ClaveIcono
{
    QString nombre;
    QRgb color;
    int lado;
    qreal escala;
    bool operator==(const ClaveIcono &) const = default;
};

size_t qHash(const ClaveIcono &c, size_t semilla = 0)
{
    return qHashMulti(semilla, c.nombre, c.color, c.lado, c.escala);
}

} // namespace

QPixmap pixmapIcono(const QString &nombre, const QColor &color, int lado, qreal escala)
{
    // Las tablas piden el mismo ícono en cada fila y en cada repintado; interpretar el SVG
    // cada vez era un cuarto de lo que cuesta una tecla en el itemizado. Los colores cambian
    // con el tema y el acento, así que el caché se vacía si crece demasiado.
    static QHash<ClaveIcono, QPixmap> cache;
    const ClaveIcono clave{nombre, color.rgba(), lado, escala};
    if (const auto it = cache.constFind(clave); it != cache.cend())
        return *it;
    if (cache.size() >= 512)
        cache.clear();
    QPixmap pm(QSize(lado, lado) * escala);
    pm.setDevicePixelRatio(escala);
    pm.fill(Qt::transparent);
    QSvgRenderer render(svgTenido(nombre, color));
    QPainter p(&pm);
    render.render(&p, QRectF(0, 0, lado, lado));
    p.end();
    cache.insert(clave, pm);
    return pm;
}

QPixmap imagenLogo(const QString &logo)
{
    asegurarRecursos();
    QPixmap pm;
    if (logo == QLatin1StringView(kLogoProducto)) {
        pm.load(u":/zarvo-logo.png"_s);
    } else {
        pm = QPixmap::fromImage(imagenDeDataUrl(logo));
    }
    return pm;
}

QIcon iconoAplicacion()
{
    asegurarRecursos();
    // El SVG se dibuja a cada tamaño que pida el sistema.
    return QIcon(u":/iconos/zarvo.svg"_s);
}

} // namespace zarvo::ui
