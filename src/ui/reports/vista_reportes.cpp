/*
 * Presents the report catalogue as cards grouped by section and produces the chosen report as a
 * PDF preview, an Excel file or a Word file. mostrar rebuilds the cards for each document,
 * crearTarjeta wires their buttons and acomodar spreads them over as many columns as fit. Buttons
 * pass on just the card's id; vistaPrevia, exportarExcel and guardarWordDe look it up again in
 * m_tarjetas and generate from the document current at that moment. Results of saving come back in
 * callbacks that check whether the view still exists.
 */
#include "ui/reports/vista_reportes.h"

#include "core/comun/formato.h"
#include "documents/reportes.h"
#include "ui/documents/guardar_archivo.h"
#include "ui/documents/iconos_documentos.h"
#include "ui/documents/visor_pdf.h"
#include "ui/frame/soporte_documento.h"
#include "ui/theme/iconos.h"
#include "ui/theme/tema.h"
#include "ui/widgets/toast.h"

#include <QEvent>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {

// Card width and gap in px; acomodar derives the column count from both, and the grids use the
// same gap.
constexpr int kAnchoTarjeta = 280;
constexpr int kSeparacion = 12;

QLabel *plana(const QString &t)
{
    auto *l = new QLabel(t);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// Tarjeta que se eleva y marca su borde al pasar el ratón.
class MarcoTarjeta : public QFrame
{
public:
    MarcoTarjeta()
    {
        setProperty("clase", u"tarjeta"_s);
        setObjectName(u"tarjetaReporte"_s);
        setMinimumWidth(kAnchoTarjeta);
        setMinimumHeight(200);
    }

protected:
    // Lifts the card by moving it 3 px behind the layout's back, without telling the layout. The
    // selector by object name limits the border to the frame, so the labels inside do not get one.
    // The widget owns the effect.
    void enterEvent(QEnterEvent *) override
    {
        if (!isEnabled())
            return;
        auto *sombra = new QGraphicsDropShadowEffect(this);
        sombra->setBlurRadius(24);
        sombra->setOffset(0, 6);
        sombra->setColor(QColor(0, 0, 0, 40));
        setGraphicsEffect(sombra);
        setStyleSheet(
            u"#tarjetaReporte { border: 1px solid %1; }"_s.arg(coloresActuales().acento.name()));
        setContentsMargins(0, 0, 0, 3);
        move(x(), y() - 3);
    }
    // Undoes what enterEvent set; passing null deletes the shadow. The 3 px move is left to the
    // parent's layout, which places the card in its cell again on its next pass.
    void leaveEvent(QEvent *) override
    {
        setGraphicsEffect(nullptr);
        setStyleSheet(QString());
        setContentsMargins(0, 0, 0, 0);
        if (auto *p = parentWidget())
            p->layout()->invalidate();
    }
};

} // namespace

VistaReportes::VistaReportes(QWidget *parent, store::AlmacenProyectos *almacen,
                             std::function<QDateTime()> ahora)
    : VistaDocumento(parent, almacen)
    , m_tarjetas(documents::catalogoReportes(std::move(ahora)))
{
    // Runs before armar and crearTarjeta ask for icons by name.
    cargarIconosDocumentos();
    // Solo se lee: la vista nunca guarda. Una carga que llega tarde (de un proyecto
    // anterior) la descarta el soporte.
    m_capa = armar({.icono = u"grafico-columnas"_s,
                    .titulo = u"Reportes"_s,
                    .estilo = EstiloTitulo::Grande,
                    .nombreSubtitulo = u"subtituloReportes"_s,
                    .espacioTextos = -1,
                    .margenes = {20, 16, 20, 20},
                    .desplazable = false,
                    .margenesContenido = {},
                    .espaciado = 12});
    avisoEspera()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void VistaReportes::antesDeCargar()
{
    // An open preview belongs to the outgoing document, so it is closed before another one loads.
    if (m_visor)
        m_visor->cerrar();
}

void VistaReportes::actualizarEspera(QLabel *aviso)
{
    aviso->setText(textoEstado());
}

VisorPdf *VistaReportes::visor() const
{
    return m_visor;
}

void VistaReportes::aviso(const QString &texto)
{
    mostrarToast(window(), texto, 1800);
}

// Replaces the whole content widget. The old one is hidden at once because deleteLater waits for
// the event loop, and the lists of grids and cards are emptied so that acomodar does not touch
// widgets about to be deleted.
void VistaReportes::mostrar(const budget::Presupuesto &)
{
    if (m_contenido) {
        m_contenido->hide();
        m_contenido->deleteLater();
    }
    m_grillas.clear();
    m_tarjetasPorSeccion.clear();
    // 0 is a count acomodar cannot produce, so its early return is skipped and the new cards get
    // placed even if the width has not changed.
    m_columnas = 0;
    // Las tarjetas dependen del documento: se rehacen con cada carga, bajo la cabecera.
    m_contenido = new QWidget;
    auto *v = new QVBoxLayout(m_contenido);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(12);
    m_capa->addWidget(m_contenido, 1);
    const ColoresTema &c = coloresActuales();
    for (const QString &seccion : documents::seccionesReportes()) {
        auto *h = plana(seccion.toUpper());
        h->setStyleSheet(
            u"font-size: 11px; font-weight: bold; letter-spacing: 0.5px; color: %1;"_s.arg(
                c.textoSuave.name()));
        v->addWidget(h);
        auto *g = new QGridLayout;
        g->setSpacing(kSeparacion);
        v->addLayout(g);
        m_grillas << g;
        QList<QWidget *> tarjetas;
        // Cards keep the catalogue's order within their section. They have no parent until
        // acomodar adds them to the grid.
        for (const documents::TarjetaReporte &t : std::as_const(m_tarjetas))
            if (t.seccion == seccion)
                tarjetas << crearTarjeta(t);
        m_tarjetasPorSeccion << tarjetas;
    }
    v->addStretch();
    acomodar();
}

QWidget *VistaReportes::crearTarjeta(const documents::TarjetaReporte &t)
{
    const ColoresTema &c = coloresActuales();
    auto *marco = new MarcoTarjeta;
    marco->setProperty("idTarjeta", t.id);
    auto *v = new QVBoxLayout(marco);
    v->setContentsMargins(14, 14, 14, 14);
    v->setSpacing(8);
    auto *tile = new QLabel;
    tile->setFixedSize(42, 42);
    tile->setAlignment(Qt::AlignCenter);
    tile->setStyleSheet(
        u"background: %1; border-radius: 11px;"_s.arg(c.acentoSuave.name(QColor::HexArgb)));
    tile->setPixmap(pixmapIcono(t.icono, c.acento, 20, devicePixelRatioF()));
    v->addWidget(tile);
    auto *titulo = plana(t.titulo);
    titulo->setStyleSheet(u"font-size: 14.5px; font-weight: 600;"_s);
    titulo->setWordWrap(true);
    v->addWidget(titulo);
    auto *desc = plana(t.descripcion);
    desc->setWordWrap(true);
    desc->setStyleSheet(u"font-size: 12px; color: %1;"_s.arg(c.textoSuave.name()));
    desc->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    v->addWidget(desc, 1);
    if (!t.disponible) {
        auto *motivo = plana(t.motivo);
        motivo->setObjectName(u"motivo"_s);
        motivo->setWordWrap(true);
        motivo->setStyleSheet(
            u"font-size: 11.5px; font-style: italic; color: %1;"_s.arg(c.textoSuave.name()));
        v->addWidget(motivo);
    }
    auto *botones = new QHBoxLayout;
    auto *previa = new QPushButton(u"Vista previa"_s);
    previa->setObjectName(u"previa_"_s + t.id);
    // Una tarjeta no disponible no lleva el botón principal en color: no invita a un clic.
    if (t.disponible)
        previa->setProperty("clase", u"primario"_s);
    previa->setIcon(icono(u"archivo-texto"_s, t.disponible ? c.sobreAcento : c.textoSuave));
    previa->setCursor(Qt::PointingHandCursor);
    connect(previa, &QPushButton::clicked, this, [this, id = t.id] { vistaPrevia(id); });
    botones->addWidget(previa, 1);
    // At most one second button: Excel if the card has a tipo, otherwise Word if it can generate
    // one.
    if (t.tipo) {
        auto *excel = new QPushButton(u"Excel"_s);
        excel->setObjectName(u"excel_"_s + t.id);
        excel->setIcon(icono(u"hoja-calculo"_s, c.texto));
        excel->setCursor(Qt::PointingHandCursor);
        connect(excel, &QPushButton::clicked, this, [this, id = t.id] { exportarExcel(id); });
        botones->addWidget(excel, 1);
    } else if (t.word) {
        auto *word = new QPushButton(u"Word"_s);
        word->setObjectName(u"word_"_s + t.id);
        word->setIcon(icono(u"archivo-texto"_s, c.texto));
        word->setCursor(Qt::PointingHandCursor);
        connect(word, &QPushButton::clicked, this, [this, id = t.id] { guardarWordDe(id); });
        botones->addWidget(word, 1);
    }
    v->addLayout(botones);
    // Has to come after addLayout: the buttons become children of marco when their row joins its
    // layout, and findChildren would not find them earlier.
    if (!t.disponible) {
        // Nunca un botón que falla: la tarjeta entera queda deshabilitada con su motivo.
        for (QPushButton *b : marco->findChildren<QPushButton *>())
            b->setEnabled(false);
        marco->setToolTip(t.motivo);
    }
    return marco;
}

void VistaReportes::resizeEvent(QResizeEvent *evento)
{
    VistaDocumento::resizeEvent(evento);
    acomodar();
}

// The 40 px are the left and right margins of 20. One gap is added to the width because n cards
// need n - 1 gaps: a view 1000 px wide leaves 960, and (960 + 12) / 292 gives 3 columns, which
// need 864. A very narrow view still gets one column.
void VistaReportes::acomodar()
{
    const int ancho = std::max(kAnchoTarjeta, width() - 40);
    const int columnas = std::max(1, (ancho + kSeparacion) / (kAnchoTarjeta + kSeparacion));
    if (columnas == m_columnas)
        return;
    m_columnas = columnas;
    for (qsizetype s = 0; s < m_grillas.size(); ++s) {
        // Adding a card that is already in the grid moves it to its new cell. With 3 columns, card
        // 4 goes to row 1, column 1.
        QGridLayout *g = m_grillas[s];
        for (int i = 0; i < m_tarjetasPorSeccion[s].size(); ++i)
            g->addWidget(m_tarjetasPorSeccion[s][i], i / columnas, i % columnas);
        // Going from 4 columns to 3 sets the stretch of column 3 back to 0; otherwise the empty
        // column would keep taking width.
        for (int c = 0; c < 8; ++c)
            g->setColumnStretch(c, c < columnas ? 1 : 0);
    }
}

// Cards with a tipo go through construirReporte, which can fail with a message; the rest call
// their own pdf function. That call is not guarded, so an available card without a tipo must bring
// one. An unknown or unavailable id does nothing.
void VistaReportes::vistaPrevia(const QString &idTarjeta)
{
    if (!hayDocumento())
        return;
    for (const documents::TarjetaReporte &t : std::as_const(m_tarjetas)) {
        if (t.id != idTarjeta || !t.disponible)
            continue;
        const QString fecha = comun::fechaHoy();
        QByteArray bytes;
        QString nombre;
        if (t.tipo) {
            const auto a = documents::construirReporte(soporte()->documento(), *t.tipo,
                                                       documents::FormatoReporte::Pdf, fecha);
            if (!a) {
                mostrarToast(window(), a.error(), TipoToast::Falla);
                return;
            }
            bytes = a->bytes;
            nombre = a->nombre;
        } else {
            const documents::ArchivoGenerado a = t.pdf(soporte()->documento(), fecha);
            bytes = a.bytes;
            nombre = a.nombre;
        }
        m_seleccion = idTarjeta;
        // The viewer is opened on window(), so its callbacks may run after this view is gone; the
        // pointer is null then and they do nothing.
        QPointer<VistaReportes> yo(this);
        // Una sola vista previa: la nueva reemplaza a la anterior.
        if (m_visor)
            m_visor->cerrar();
        m_visor = VisorPdf::abrir(
            window(), bytes, nombre,
            [yo] {
                if (yo)
                    yo->m_seleccion.clear();
            },
            [yo](const QString &mensaje) {
                if (yo)
                    yo->aviso(mensaje);
            });
        return;
    }
}

void VistaReportes::exportarExcel(const QString &idTarjeta)
{
    if (m_exportando || !hayDocumento())
        return;
    for (const documents::TarjetaReporte &t : std::as_const(m_tarjetas)) {
        if (t.id != idTarjeta || !t.tipo || !t.disponible)
            continue;
        // Blocks a second export until the callback clears it, so exportarReporte has to call back
        // on each outcome, cancelling included.
        m_exportando = true;
        QPointer<VistaReportes> yo(this);
        exportarReporte(
            window(), soporte()->documento(), *t.tipo, documents::FormatoReporte::Excel,
            comun::fechaHoy(), [yo](const ResultadoGuardado &r) {
                if (!yo)
                    return;
                yo->m_exportando = false;
                // Three outcomes: no result is a failure, a result with a value is a saved file,
                // and a result holding an empty optional means the user cancelled.
                if (!r)
                    mostrarToast(yo->window(), u"No se pudo exportar"_s, TipoToast::Falla);
                else if (r->has_value())
                    yo->aviso(u"Excel exportado ✓"_s);
                else
                    mostrarToast(yo->window(), u"Exportación cancelada"_s, TipoToast::Falla);
            });
        return;
    }
}

// Generates the file first and then hands its bytes to guardarWord. Failure and success show a
// notice, while cancelling, a result without a value, stays silent.
void VistaReportes::guardarWordDe(const QString &idTarjeta)
{
    if (!hayDocumento())
        return;
    for (const documents::TarjetaReporte &t : std::as_const(m_tarjetas)) {
        if (t.id != idTarjeta || !t.word)
            continue;
        const documents::ArchivoGenerado a = t.word(soporte()->documento(), comun::fechaHoy());
        QPointer<VistaReportes> yo(this);
        guardarWord(window(), a.bytes, a.nombre, [yo](const ResultadoGuardado &r) {
            if (!yo)
                return;
            if (!r)
                mostrarToast(yo->window(), u"No se pudo guardar el archivo"_s, TipoToast::Falla);
            else if (r->has_value())
                yo->aviso(u"Word (.doc) guardado ✓"_s);
        });
        return;
    }
}

} // namespace zarvo::ui
