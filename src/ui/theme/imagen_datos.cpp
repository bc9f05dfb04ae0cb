/*
 * Turns image files into data URLs, decodes data URLs back into images and paints the round
 * avatar. The data URL is the text form that passes between these steps: pintarAvatar gives its
 * photo to imagenDeDataUrl and treats a null image as having no photo, so an unreadable one falls
 * back to the initials or the user icon. The fallback takes its colours from coloresActuales(), so
 * a painted avatar keeps the theme it was made with.
 */
#include "ui/theme/imagen_datos.h"

#include "ui/theme/iconos.h"
#include "ui/theme/tema.h"

#include <QFile>
#include <QMimeDatabase>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

std::expected<QString, QString> dataUrlDeArchivo(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return std::unexpected(f.errorString());
    const QByteArray bytes = f.readAll();
    const QString tipo = QMimeDatabase().mimeTypeForFileNameAndData(ruta, bytes).name();
    return u"data:"_s + tipo + u";base64,"_s + QString::fromLatin1(bytes.toBase64());
}

QImage imagenDeDataUrl(const QString &dataUrl)
{
    if (!dataUrl.startsWith(u"data:"))
        return QImage();
    const qsizetype coma = dataUrl.indexOf(u',');
    if (coma < 0)
        return QImage();
    const QByteArray datos = dataUrl.mid(coma + 1).toLatin1();
    // The header before the comma decides the decoding: "data:image/png;base64,…" is read as
    // base64, while "data:image/svg+xml,…" is percent-decoded.
    const bool base64 = dataUrl.left(coma).endsWith(u";base64");
    return QImage::fromData(base64 ? QByteArray::fromBase64(datos)
                                   : QByteArray::fromPercentEncoding(datos));
}

QPixmap pintarAvatar(const QString &foto, const QString &iniciales, int lado, qreal escala)
{
    // The pixmap is sized in physical pixels but painted in logical ones: lado 40 at escala 2
    // gives 80 x 80 pixels, still drawn with coordinates 0 to 40.
    QPixmap pm(QSize(lado, lado) * escala);
    pm.setDevicePixelRatio(escala);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circulo;
    circulo.addEllipse(QRectF(0, 0, lado, lado));
    p.setClipPath(circulo);

    const QImage imagen = imagenDeDataUrl(foto);
    if (!imagen.isNull()) {
        // Recorte para llenar: el lado corto cubre el círculo.
        const QSize tam = imagen.size().scaled(QSize(lado, lado), Qt::KeepAspectRatioByExpanding);
        // A 200 x 100 photo with lado 40 scales to 80 x 40, so it starts at x = -20 and the clip
        // drops what lies outside the circle.
        const QRectF destino((lado - tam.width()) / 2.0, (lado - tam.height()) / 2.0, tam.width(),
                             tam.height());
        p.drawImage(destino, imagen);
        return pm;
    }
    const ColoresTema &c = coloresActuales();
    QLinearGradient g(0, 0, lado, lado);
    g.setColorAt(0, c.monogramaDesde);
    g.setColorAt(1, c.monogramaHasta);
    p.fillRect(QRectF(0, 0, lado, lado), g);
    if (iniciales.isEmpty()) {
        const int ic = int(lado * 0.55);
        p.drawPixmap(QPointF((lado - ic) / 2.0, (lado - ic) / 2.0),
                     pixmapIcono(u"usuario"_s, c.sobreAcento, ic, escala));
    } else {
        QFont f = p.font();
        f.setPixelSize(qMax(8, int(lado * 0.4)));
        f.setBold(true);
        p.setFont(f);
        p.setPen(c.sobreAcento);
        p.drawText(QRectF(0, 0, lado, lado), Qt::AlignCenter, iniciales);
    }
    return pm;
}

} // namespace zarvo::ui
