/*
 * Builds the close-out screen of a project: a reception form, four headline figures and the final
 * settlement table. Loading runs through mostrar, which keeps a normalised copy of the control
 * record in m_control, then fills the fields and then the figures. After that each change to a
 * form field goes through editarCierre, which alters the copy, stores the close-out in the
 * document and redraws the figures. The m_llenando flag separates the two paths, because filling
 * the fields emits the same signals as typing in them. The PDF act is built on demand from the
 * current document.
 */
#include "ui/control/vista_cierre.h"

#include "core/comun/fechas.h"
#include "core/comun/formato.h"
#include "core/control/cierre.h"
#include "core/control/control_obra.h"
#include "documents/reportes.h"
#include "ui/control/piezas_obra.h"
#include "ui/documents/visor_pdf.h"
#include "ui/frame/soporte_documento.h"
#include "ui/theme/iconos.h"
#include "ui/theme/tema.h"
#include "ui/widgets/campo_fecha.h"
#include "ui/widgets/campo_numero.h"
#include "ui/widgets/toast.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {

using obra::etiqueta;
using obra::tarjeta;
using obra::tituloTarjeta;

// Asa bajo el cuadro de texto: arrastrarla cambia su alto (como un área de texto que se
// redimensiona solo en vertical), nunca por debajo del alto inicial.
class AsaAlto : public QWidget
{
public:
    // The target's minimum height is read once, here, so it must be set before the handle is
    // created. It can't be read later during a drag: setFixedHeight also overwrites the widget's
    // minimum, and the box could then grow but not shrink back.
    explicit AsaAlto(QWidget *objetivo)
        : m_objetivo(objetivo)
        , m_minimo(objetivo->minimumHeight())
    {
        setObjectName(u"asaObservaciones"_s);
        setFixedSize(14, 10);
        setCursor(Qt::SizeVerCursor);
    }

protected:
    // Keeps the starting point of the drag in global coordinates. The handle sits under the box
    // and moves with it as the height changes, so a position relative to the handle would shift
    // during the drag.
    void mousePressEvent(QMouseEvent *e) override
    {
        m_desde = e->globalPosition().y();
        m_altoInicial = m_objetivo->height();
    }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        // The height is worked out from the start of the drag, not from the previous move, so
        // truncating to int doesn't add up. With an initial height of 100 pressed at y 400, moving
        // to 430 gives 130; moving to 350 gives 50, which is raised to m_minimo.
        const int alto = std::max(m_minimo, int(m_altoInicial + e->globalPosition().y() - m_desde));
        m_objetivo->setFixedHeight(alto);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(QPen(coloresActuales().textoSuave, 1));
        // In the 14 × 10 handle the long stroke runs from x 2 to 12 at y 7.5, and the next one,
        // shorter, from x 5 to 12 at y 4.5.
        p.drawLine(QPointF(2, height() - 2.5), QPointF(width() - 2, height() - 2.5));
        p.drawLine(QPointF(5, height() - 5.5), QPointF(width() - 2, height() - 5.5));
    }

private:
    QWidget *m_objetivo;
    int m_minimo;
    double m_desde = 0;
    int m_altoInicial = 0;
};

// The value is rounded before it is printed, and the fixed format keeps the decimal of whole
// numbers: a rounded 40 reads "40.0%".
QString pct1(double x)
{
    return QString::number(comun::redondear1(x), 'f', 1) + u'%';
}

} // namespace

// All widgets are created here, once. llenarCampos and actualizarCifras use the member pointers
// without checking them, so any field they touch must be built by the end of this constructor.
VistaCierre::VistaCierre(QWidget *parent, store::AlmacenProyectos *almacen,
                         std::function<QDateTime()> ahora)
    : VistaDocumento(parent, almacen, std::move(ahora))
{
    m_acta = new QPushButton(u"Acta y liquidación (PDF)"_s);
    m_acta->setObjectName(u"actaPdf"_s);
    m_acta->setProperty("clase", u"primario"_s);
    m_acta->setIcon(icono(u"documento-check"_s, coloresActuales().sobreAcento));
    m_acta->setCursor(Qt::PointingHandCursor);
    connect(m_acta, &QPushButton::clicked, this, &VistaCierre::abrirActa);
    QVBoxLayout *v = armar({.icono = u"documento-check"_s, .titulo = u"Cierre de obra"_s});
    agregarAcciones({m_acta});

    auto *tejas = new QHBoxLayout;
    tejas->setSpacing(12);
    m_tejaCertificado
        = obra::agregarTeja(tejas, u"Certificado acumulado"_s, u"tejaCertificado"_s, true);
    m_tejaSaldo = obra::agregarTeja(tejas, u"Saldo por certificar"_s, u"tejaSaldo"_s, false);
    m_tejaRetencion
        = obra::agregarTeja(tejas, u"Retención a devolver"_s, u"tejaRetencion"_s, false);
    m_tejaTotal = obra::agregarTeja(tejas, u"Total final a pagar"_s, u"tejaTotal"_s, true);
    v->addLayout(tejas);

    auto *columnas = new QHBoxLayout;
    columnas->setSpacing(16);
    columnas->addWidget(crearRecepcion(), 1);
    columnas->addWidget(crearLiquidacion(), 1);
    v->addLayout(columnas);
    v->addStretch(1);
}

// Builds the form and connects each field to editarCierre with a small function that sets one
// member of the close-out. The fields have no content of their own until llenarCampos runs.
QWidget *VistaCierre::crearRecepcion()
{
    auto *t = tarjeta(u"tarjetaRecepcion"_s);
    auto *v = new QVBoxLayout(t);
    v->setContentsMargins(18, 16, 18, 18);
    v->setSpacing(10);
    v->addWidget(tituloTarjeta(u"Recepción de la obra"_s));

    auto *form = new QFormLayout;
    form->setHorizontalSpacing(14);
    form->setVerticalSpacing(10);
    m_tipo = new QComboBox;
    m_tipo->setObjectName(u"tipoRecepcion"_s);
    m_tipo->addItem(u"Provisional"_s);
    m_tipo->addItem(u"Definitiva"_s);
    // The position in the list decides the type: index 1 is Definitiva and any other, including -1
    // for no selection, is Provisional. llenarCampos uses the same mapping, so the order of the
    // two addItem calls can't change alone.
    connect(m_tipo, &QComboBox::currentIndexChanged, this, [this](int i) {
        editarCierre([i](control::CierreObra &k) {
            k.tipo
                = i == 1 ? control::TipoRecepcion::Definitiva : control::TipoRecepcion::Provisional;
        });
    });
    form->addRow(u"Tipo de recepción"_s, m_tipo);
    m_fecha = new CampoFecha;
    m_fecha->setObjectName(u"fechaRecepcion"_s);
    connect(m_fecha, &CampoFecha::fechaCambiada, this, [this](const QString &iso) {
        editarCierre([iso](control::CierreObra &k) { k.fechaRecepcion = iso; });
    });
    form->addRow(u"Fecha de recepción"_s, m_fecha);
    v->addLayout(form);

    m_atraso = new QLabel;
    m_atraso->setObjectName(u"lineaAtraso"_s);
    m_atraso->setTextFormat(Qt::RichText); // la fecha guardada se escapa al armar el texto
    m_atraso->setWordWrap(true);
    v->addWidget(m_atraso);

    m_aplicaMulta = new QCheckBox(u"Aplicar multa por atraso"_s);
    m_aplicaMulta->setObjectName(u"aplicaMulta"_s);
    // m_filaMulta is still null when this is connected; it is read when the signal fires, so the
    // box must not be toggled before the row exists. The row is shown or hidden even while
    // loading, since the loading check is inside editarCierre.
    connect(m_aplicaMulta, &QCheckBox::toggled, this, [this](bool marcada) {
        m_filaMulta->setVisible(marcada);
        editarCierre([marcada](control::CierreObra &k) { k.aplicaMulta = marcada; });
    });
    v->addWidget(m_aplicaMulta);
    m_filaMulta = new QWidget;
    auto *fm = new QFormLayout(m_filaMulta);
    fm->setContentsMargins(0, 0, 0, 0);
    m_multaDiaria = new CampoNumero;
    m_multaDiaria->setObjectName(u"multaDiaria"_s);
    m_multaDiaria->setMinimo(0);
    m_multaDiaria->setPlaceholderText(u"0"_s);
    m_multaDiaria->setAlignment(Qt::AlignRight);
    // Values that are not finite are stored as 0 and negatives are raised to 0, whatever the field
    // delivers: -5 and NaN both end as 0.
    connect(m_multaDiaria, &CampoNumero::valorCambiado, this, [this](double x) {
        const double valor = std::isfinite(x) ? std::max(0.0, x) : 0.0;
        editarCierre([valor](control::CierreObra &k) { k.multaDiaria = valor; });
    });
    fm->addRow(u"Multa por día de atraso"_s, m_multaDiaria);
    v->addWidget(m_filaMulta);

    v->addWidget(etiqueta(u"Observaciones"_s));
    m_observaciones = new QPlainTextEdit;
    m_observaciones->setObjectName(u"observaciones"_s);
    m_observaciones->setPlaceholderText(u"Observaciones de la recepción, pendientes, garantías…"_s);
    m_observaciones->setTabChangesFocus(true);
    // Room for four lines of the current font plus 16 px of margin: a line spacing of 17 gives 84.
    // The minimum has to be in place before AsaAlto is built below, because that is its lower
    // limit for dragging.
    const int linea = m_observaciones->fontMetrics().lineSpacing();
    m_observaciones->setMinimumHeight(linea * 4 + 16);
    m_observaciones->setFixedHeight(linea * 4 + 16);
    // The text can be captured by reference because editarCierre applies the change before it
    // returns.
    connect(m_observaciones, &QPlainTextEdit::textChanged, this, [this] {
        const QString texto = m_observaciones->toPlainText();
        editarCierre([&texto](control::CierreObra &k) { k.observaciones = texto; });
    });
    v->addWidget(m_observaciones);
    v->addWidget(new AsaAlto(m_observaciones), 0, Qt::AlignRight);
    v->addStretch(1);
    return t;
}

// Leaves the grid empty: its rows depend on the settlement and are put in by actualizarCifras.
// Column 0 takes the spare width, which pushes the amounts to the right edge.
QWidget *VistaCierre::crearLiquidacion()
{
    auto *t = tarjeta(u"tarjetaLiquidacion"_s);
    auto *v = new QVBoxLayout(t);
    v->setContentsMargins(18, 16, 18, 18);
    v->setSpacing(10);
    v->addWidget(tituloTarjeta(u"Liquidación final"_s));
    auto *filas = new QWidget;
    m_liquidacion = new QGridLayout(filas);
    m_liquidacion->setContentsMargins(0, 0, 0, 0);
    m_liquidacion->setHorizontalSpacing(12);
    m_liquidacion->setVerticalSpacing(7);
    m_liquidacion->setColumnStretch(0, 1);
    v->addWidget(filas);
    auto *nota = etiqueta(u"Resumen referencial. El IVA se aplica al saldo de obra por certificar; "
                          "la devolución de retención corresponde a lo retenido en los estados de "
                          "pago."_s,
                          u"suave"_s);
    nota->setWordWrap(true);
    v->addWidget(nota);
    v->addStretch(1);
    return t;
}

// The record is read first because both calls below work from m_control. actualizarCifras takes
// the document from soporte(), not from doc, so both must be the same document.
void VistaCierre::mostrar(const budget::Presupuesto &doc)
{
    m_control = control::normalizarControl(doc);
    llenarCampos();
    actualizarCifras();
}

void VistaCierre::llenarCampos()
{
    const control::CierreObra k = control::leerCierre(m_control);
    // setCurrentIndex, setChecked and setPlainText emit the same signals as the user's edits.
    // Without the flag, loading would come back through editarCierre halfway, with some fields
    // still showing the previous document.
    m_llenando = true;
    m_tipo->setCurrentIndex(k.tipo == control::TipoRecepcion::Definitiva ? 1 : 0);
    m_fecha->setTexto(k.fechaRecepcion);
    m_aplicaMulta->setChecked(k.aplicaMulta);
    // Set directly and not left to the toggled signal, which isn't emitted when the box already
    // had that state. On a first load without a penalty the row would otherwise stay visible.
    m_filaMulta->setVisible(k.aplicaMulta);
    m_multaDiaria->sincronizar(k.multaDiaria);
    // Vacío cuando es 0, para que se vea el marcador "0".
    if (k.multaDiaria == 0 && !m_multaDiaria->hasFocus())
        m_multaDiaria->clear();
    // setPlainText moves the cursor to the start and drops the undo history, so it is skipped when
    // the text is already the same.
    if (m_observaciones->toPlainText() != k.observaciones)
        m_observaciones->setPlainText(k.observaciones);
    m_llenando = false;
}

// Recalculates the whole settlement from the document and m_control, both on loading and after
// each accepted edit. The fields of the form are left alone, so the user can go on typing.
void VistaCierre::actualizarCifras()
{
    const budget::Presupuesto &doc = soporte()->documento();
    const control::LiquidacionFinal l = control::liquidacionFinal(doc, m_control);
    const auto m = [](double x) {
        return comun::formatearMonto(x);
    };
    m_tejaCertificado->setText(pct1(l.certificadoPct));
    m_tejaSaldo->setText(m(l.saldoPorCertificar));
    m_tejaRetencion->setText(m(l.retencionAcum));
    m_tejaTotal->setText(m(l.totalFinal));

    // Zero or negative days count as no delay. An empty planned date is shown as a dash.
    if (l.diasAtraso > 0) {
        const QString fecha = l.fechaTerminoProg.isEmpty() ? u"—"_s : l.fechaTerminoProg;
        m_atraso->setText(
            u"Respecto al término programado (%1): <b style=\"color:#C2412F\">%2 días "
            "de atraso</b>."_s.arg(fecha.toHtmlEscaped())
                .arg(l.diasAtraso));
    } else {
        m_atraso->setText(u"Sin atraso respecto al término programado."_s);
    }

    // Las filas cambian con las órdenes de cambio: se rehacen en cada actualización.
    while (QLayoutItem *item = m_liquidacion->takeAt(0)) {
        // takeAt hands the item over to the caller, and deleting a layout item doesn't delete its
        // widget. Both have to go, or the old labels would stay on the card under the new ones.
        delete item->widget();
        delete item;
    }
    // The rows are gathered before any label is created because the last one gets the style of the
    // total, and that needs the final count.
    QList<std::pair<QString, QString>> filas;
    for (const auto &[concepto, f] : control::filasLiquidacion(l, doc.ivaPct)) {
        // Las modificaciones negativas llevan el signo menos tipográfico.
        const QString menos
            = concepto == control::ConceptoLiquidacion::Modificaciones ? u"\u2212 "_s : u"- "_s;
        // The sign is text placed before the amount, taken from f.signo; a row that is neither
        // Suma nor Resta shows the bare amount.
        const QString signo = f.signo == control::Signo::Suma    ? u"+ "_s
                              : f.signo == control::Signo::Resta ? menos
                                                                 : QString();
        filas.append({f.etiqueta, signo + m(f.monto)});
    }
    const ColoresTema &c = coloresActuales();
    for (qsizetype i = 0; i < filas.size(); ++i) {
        // The total is recognised by position, so filasLiquidacion has to deliver it last.
        const bool total = i == filas.size() - 1;
        auto *nombre = etiqueta(filas[i].first, total ? QString() : u"suave"_s);
        auto *valor = etiqueta(filas[i].second);
        valor->setObjectName(u"liquidacion:"_s + filas[i].first);
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (total) {
            const QString estilo
                = u"font-size: 16px; font-weight: 700; color: %1;"_s.arg(c.acento.name());
            nombre->setStyleSheet(u"font-size: 15px; font-weight: 700;"_s);
            valor->setStyleSheet(estilo);
        } else if (filas[i].first.startsWith(u"Modificaciones"_s) && l.montoOC < 0) {
            // The row is recognised by the start of its label, so rewording that label in the
            // settlement rows would lose the colour.
            valor->setStyleSheet(u"color: %1;"_s.arg(c.negativo.name()));
        }
        m_liquidacion->addWidget(nombre, int(i), 0);
        m_liquidacion->addWidget(valor, int(i), 1);
        // Con la tarjeta ya visible, el layout los mostraría recién en la vuelta siguiente.
        nombre->show();
        valor->show();
    }
}

// Single way in for edits of the form. The change is tried on a copy, compared with what was
// there, and only then kept in m_control and written to the document.
void VistaCierre::editarCierre(const std::function<void(control::CierreObra &)> &cambio)
{
    if (m_llenando || !hayDocumento())
        return;
    const control::CierreObra antes = control::leerCierre(m_control);
    control::CierreObra k = antes;
    cambio(k);
    // Un cambio que deja todo igual no programa un guardado.
    if (k == antes)
        return;
    // Must come before actualizarCifras, which calculates from m_control and would otherwise show
    // the figures prior to this edit.
    m_control.cierre = k;
    editar([&](budget::Presupuesto &doc) {
        control::guardarCierre(doc, k); // solo el cierre: el resto del control no cambió
    });
    actualizarCifras();
}

void VistaCierre::abrirActa()
{
    if (!hayDocumento())
        return;
    // The clock is read once so that the printed date and the moment passed to the report can't
    // fall on different days around midnight.
    const QDateTime hoy = ahora();
    const QString fecha = comun::formatearFecha(hoy.toLocalTime().date());
    const auto archivo
        = documents::construirReporte(soporte()->documento(), documents::TipoReporte::Cierre,
                                      documents::FormatoReporte::Pdf, fecha, hoy);
    if (!archivo) {
        mostrarToast(window(), u"No se pudo exportar"_s, TipoToast::Falla);
        return;
    }
    VisorPdf::abrir(window(), archivo->bytes, archivo->nombre, {},
                    [this](const QString &m) { mostrarToast(window(), m); });
}

} // namespace zarvo::ui
