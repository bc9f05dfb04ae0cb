/*
 * Builds the evidence panel of one nonconformity: a header with the photo count, a progress label
 * and the add button, then a grid with one card per photo. The NoConformidad is read only while
 * the constructor runs; afterwards the panel works with copied ids and the context reference.
 * Date, note and removal edits go through editarRegistro, which hands over the record to change,
 * so nothing is stored here. Removing a photo also asks for the page to be rebuilt, while date and
 * note edits leave the widgets in place.
 */
#include "ui/quality/panel_evidencias.h"

#include "core/quality/edicion_calidad.h"
#include "ui/quality/contexto_calidad.h"
#include "ui/quality/controles_calidad.h"
#include "ui/quality/fotos_calidad.h"
#include "ui/theme/imagen_datos.h"
#include "ui/theme/tema.h"
#include "ui/widgets/campo_fecha.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

using namespace quality;

namespace {

// Miniatura recortada para llenar su caja; un clic la muestra a pantalla completa.
class Miniatura : public QWidget
{
public:
    // The data URL is decoded once here, so repaints and the full-screen view reuse the same
    // image.
    explicit Miniatura(const QString &dataUrl)
        : m_imagen(imagenDeDataUrl(dataUrl))
    {
        setFixedHeight(120);
        setMinimumWidth(180);
        setCursor(Qt::PointingHandCursor);
        setObjectName(u"miniatura"_s);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath borde;
        borde.addRoundedRect(QRectF(rect()), 8, 8);
        p.setClipPath(borde);
        // The background is filled before the null check, so an image that could not be decoded
        // still shows as an empty rounded box.
        p.fillRect(rect(), coloresActuales().superficie2);
        if (m_imagen.isNull())
            return;
        // Scales to cover the box and centres the excess outside it, where the clip cuts it. A
        // 400x300 image in a 200x120 box becomes 200x150 and is drawn at y = -15, losing 15 pixels
        // at the top and bottom.
        const QSize s = m_imagen.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s),
                    m_imagen);
    }
    void mousePressEvent(QMouseEvent *) override { mostrarFotoCompleta(this, m_imagen); }

private:
    QImage m_imagen;
};

} // namespace

PanelEvidencias::PanelEvidencias(ContextoCalidad &ctx, const NoConformidad &nc, QWidget *parent)
    : QFrame(parent)
    , m_ctx(ctx)
{
    setObjectName(u"panelEvidencias"_s);
    // The selector uses the object name so that the background does not spread to the child
    // widgets.
    setStyleSheet(u"#panelEvidencias { background: %1; border-radius: 10px; }"_s.arg(
        coloresActuales().superficie2.name()));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(12, 10, 12, 12);
    auto *cab = new QHBoxLayout;
    cab->addWidget(etiquetaPlana(u"Evidencias de la NC N° %1 — %2 foto(s)"_s.arg(nc.numero).arg(
                       nc.evidencias.size())),
                   1);
    // The panel may be built while a batch is already running, so the label starts with a generic
    // text until the next progress signal brings the counts.
    auto *avance
        = etiquetaPlana(m_ctx.procesandoFotos() ? u"Procesando fotos…"_s : QString(), u"suave"_s);
    avance->setObjectName(u"avanceFotos"_s);
    m_ctx.mostrarAvanceFotosEn(avance);
    cab->addWidget(avance);
    auto *agregar = boton(u"Agregar fotos"_s, u"subir"_s, true);
    agregar->setObjectName(u"agregarFotos"_s);
    agregar->setEnabled(!m_ctx.procesandoFotos());
    // Copied because the lambdas outlive the constructor, and an edit may replace the record that
    // nc belongs to.
    const QString id = nc.id;
    connect(agregar, &QPushButton::clicked, this, [this, id] {
        const QStringList rutas = QFileDialog::getOpenFileNames(
            window(), u"Agregar fotos"_s, QString(),
            u"Imágenes (*.jpg *.jpeg *.png *.webp *.gif *.bmp *.heic);;Todos los archivos (*)"_s);
        // Cancelling the dialog gives an empty list, which agregarFotos ignores.
        m_ctx.agregarFotos(id, rutas);
    });
    cab->addWidget(agregar);
    v->addLayout(cab);
    if (nc.evidencias.isEmpty()) {
        v->addWidget(etiquetaPlana(
            u"Sin fotos. Usa “Agregar fotos” para adjuntar la evidencia del hallazgo."_s,
            u"suave"_s));
        return;
    }
    auto *g = new QGridLayout;
    g->setSpacing(10);
    int i = 0;
    for (const Evidencia &e : nc.evidencias) {
        const QString eid = e.id;
        // Captures ids by value because the field callbacks keep their own copy after the loop
        // ends. Both ids are looked up again at edit time; if either is gone, f never runs and the
        // record stays equal, so nothing is written.
        auto cambiar = [this, id, eid](auto f, bool rehacer = false) {
            m_ctx.editarRegistro(
                [&](RegistroCalidad &reg) {
                    for (NoConformidad &x : reg.noConformidades)
                        if (x.id == id)
                            for (Evidencia &y : x.evidencias)
                                if (y.id == eid)
                                    f(y);
                },
                rehacer);
        };
        auto *card = new QFrame;
        card->setProperty("clase", u"tarjeta"_s);
        card->setMinimumWidth(180);
        auto *cv = new QVBoxLayout(card);
        cv->setContentsMargins(8, 8, 8, 8);
        cv->addWidget(new Miniatura(e.img));
        auto *fechas = new QGridLayout;
        fechas->addWidget(etiquetaPlana(u"Foto"_s, u"suave"_s), 0, 0);
        fechas->addWidget(campoFecha(e.fechaFoto,
                                     [cambiar](const QString &s) {
                                         cambiar([&](Evidencia &y) { y.fechaFoto = s; });
                                     }),
                          0, 1);
        fechas->addWidget(etiquetaPlana(u"Hallazgo"_s, u"suave"_s), 1, 0);
        fechas->addWidget(campoFecha(e.fechaHallazgo,
                                     [cambiar](const QString &s) {
                                         cambiar([&](Evidencia &y) { y.fechaHallazgo = s; });
                                     }),
                          1, 1);
        cv->addLayout(fechas);
        cv->addWidget(campoTexto(e.nota, u"Nota / descripción"_s, [cambiar](const QString &s) {
            cambiar([&](Evidencia &y) { y.nota = s; });
        }));
        auto *quitar = boton(u"Quitar"_s, u"basura"_s);
        connect(quitar, &QPushButton::clicked, this, [this, id, eid] {
            m_ctx.editarRegistro([&](RegistroCalidad &reg) { reg = quitarEvidencia(reg, id, eid); },
                                 true);
        });
        cv->addWidget(quitar);
        // Four cards per row: the sixth photo has i = 5 and lands in row 1, column 1.
        g->addWidget(card, i / 4, i % 4);
        ++i;
    }
    v->addLayout(g);
}

} // namespace zarvo::ui
