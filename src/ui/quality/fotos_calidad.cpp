/*
 * Turns photo files into JPEG data URLs of limited size and shows a photo over the whole window.
 * ProcesadorFotos runs one batch at a time in a worker thread, which passes each path through
 * comprimirFoto and reports progress after each one. Results come back through queued signals, so
 * the receiving slots run in the view's thread. A file that fails does not stop the batch: its
 * entry carries the error or the mark that it is not an image.
 */
#include "ui/quality/fotos_calidad.h"

#include <QBuffer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {

constexpr int kLadoMaximo = 1280;
constexpr int kCalidadJpeg = 72;
constexpr qint64 kMaximoArchivo = 80LL << 20;

QString dataUrl(const QByteArray &bytes, const QString &mime)
{
    return u"data:"_s + mime + u";base64,"_s + QString::fromLatin1(bytes.toBase64());
}

// Dark layer over the window that closes, and deletes itself, on any click or key. It takes the
// focus so that keys reach it, and filters the window's events to follow its size.
class VisorFoto : public QWidget
{
public:
    VisorFoto(QWidget *ventana, const QImage &imagen)
        : QWidget(ventana)
        , m_imagen(imagen)
    {
        setObjectName(u"visorFoto"_s);
        setAttribute(Qt::WA_DeleteOnClose);
        setGeometry(ventana->rect());
        ventana->installEventFilter(this);
        setCursor(Qt::PointingHandCursor);
        show();
        raise();
        setFocus();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 0, 0, 220));
        if (m_imagen.isNull())
            return;
        // The photo fills up to 92% of the window but grows at most 4 times: a 100x50 image in a
        // 1000x800 window would fit at 920x460 and stays at 400x200.
        const QSize s = m_imagen.size()
                            .scaled(size() * 0.92, Qt::KeepAspectRatio)
                            .boundedTo(m_imagen.size().expandedTo(QSize(1, 1)) * 4);
        const QRect r(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(r, m_imagen);
    }
    void mousePressEvent(QMouseEvent *) override { close(); }
    void keyPressEvent(QKeyEvent *) override { close(); }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == parentWidget() && e->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return false;
    }

private:
    QImage m_imagen;
};

} // namespace

// Scales the longer side down to 1280 and never enlarges: 4000x3000 gives 1280x960. The minimum of
// 1 keeps a very thin image from rounding to a zero side.
QSize tamanoFoto(QSize original)
{
    const int w = original.width(), h = original.height();
    if (w <= kLadoMaximo && h <= kLadoMaximo)
        return original;
    const double f = double(kLadoMaximo) / double(std::max(w, h));
    return QSize(std::max(1, qRound(w * f)), std::max(1, qRound(h * f)));
}

FotoProcesada comprimirFoto(const QString &ruta, const QDate &hoy)
{
    FotoProcesada r;
    r.ruta = ruta;
    const QFileInfo info(ruta);
    r.nombre = info.fileName();
    const QDateTime mod = info.lastModified();
    // The date is that of the file's last change, not one read from the photo's metadata.
    r.fechaFoto = (mod.isValid() ? mod.date() : hoy).toString(Qt::ISODate);
    const QMimeType tipo = QMimeDatabase().mimeTypeForFile(ruta);
    if (!tipo.name().startsWith(u"image/"_s)) {
        r.esImagen = false;
        return r;
    }
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        r.error = f.errorString();
        return r;
    }
    // Checked before readAll, so that an oversized file is never loaded into memory.
    if (f.size() > kMaximoArchivo) {
        r.error = u"archivo demasiado grande"_s;
        return r;
    }
    const QByteArray bytes = f.readAll();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader lector(&buffer);
    lector.setAutoTransform(true);
    QSize natural = lector.size();
    if (!natural.isValid()) {
        r.error = lector.errorString();
        return r;
    }
    // La orientación EXIF se aplica después de escalar: el tamaño pedido va sin girar.
    const bool gira = lector.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    // For a photo stored as 4000x3000 with a quarter turn, the upright size is 3000x4000 and the
    // target 960x1280; the reader is asked for 1280x960 and turns the result afterwards.
    const QSize derecho = gira ? natural.transposed() : natural;
    const QSize destino = tamanoFoto(derecho);
    if (destino != derecho)
        lector.setScaledSize(gira ? destino.transposed() : destino);
    QImage imagen = lector.read();
    if (imagen.isNull()) {
        r.error = lector.errorString();
        return r;
    }
    // Enforces the exact target if the decoder returned another size.
    if (imagen.size() != destino)
        imagen = imagen.scaled(destino, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (imagen.hasAlphaChannel()) {
        // JPEG no tiene transparencia: sobre blanco, como se vería impresa.
        QImage fondo(imagen.size(), QImage::Format_RGB32);
        fondo.fill(Qt::white);
        QPainter p(&fondo);
        p.drawImage(0, 0, imagen);
        p.end();
        imagen = fondo;
    }
    QByteArray jpeg;
    QBuffer salida(&jpeg);
    salida.open(QIODevice::WriteOnly);
    QImageWriter escritor(&salida, "jpeg");
    escritor.setQuality(kCalidadJpeg);
    if (escritor.write(imagen))
        r.dataUrl = dataUrl(jpeg, u"image/jpeg"_s);
    else
        r.dataUrl = dataUrl(bytes, tipo.name()); // sin codificador: la foto tal cual
    return r;
}

void ProcesadorFotos::procesar(const QStringList &rutas, const QDate &hoy)
{
    // A call during a batch is dropped without any signal.
    if (m_ocupado)
        return;
    m_ocupado = true;
    // Queued connections need the list type registered to copy it between threads.
    qRegisterMetaType<QList<FotoProcesada>>();
    emit avance(0, int(rutas.size()));
    // El hilo emite desde un objeto propio; las conexiones llegan en cola al hilo de la vista
    // y se cortan solas si la vista ya no existe.
    auto *emisor = new ProcesadorFotos;
    connect(emisor, &ProcesadorFotos::avance, this, &ProcesadorFotos::avance);
    connect(emisor, &ProcesadorFotos::terminado, this, [this](const QList<FotoProcesada> &f) {
        // Cleared before emitting, so a slot of terminado can start the next batch.
        m_ocupado = false;
        emit terminado(f);
    });
    QThread *hilo = QThread::create([emisor, rutas, hoy] {
        QList<FotoProcesada> fotos;
        for (qsizetype i = 0; i < rutas.size(); ++i) {
            fotos.append(comprimirFoto(rutas.at(i), hoy));
            emit emisor->avance(int(i + 1), int(rutas.size()));
        }
        emit emisor->terminado(fotos);
    });
    // The sender and the thread object have no parent; both are released once the thread ends.
    connect(hilo, &QThread::finished, emisor, &QObject::deleteLater);
    connect(hilo, &QThread::finished, hilo, &QObject::deleteLater);
    hilo->start(QThread::LowPriority);
}

// The returned widget deletes itself on closing, so callers must not keep the bare pointer.
QWidget *mostrarFotoCompleta(QWidget *sobre, const QImage &imagen)
{
    return new VisorFoto(sobre->window(), imagen);
}

} // namespace zarvo::ui
