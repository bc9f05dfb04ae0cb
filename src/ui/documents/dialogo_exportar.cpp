/*
 * Lets the user choose a report, a format and a date, then builds the file from a budget. abrir()
 * puts the form in a modal dialog, and accepting it runs exportar(), which reads the choices
 * through tipo(), formato() and fecha(). PDF goes to the viewer, while Excel goes to
 * guardarArchivo(). Results reach the caller as text through the aviso function.
 */
#include "ui/documents/dialogo_exportar.h"

#include "documents/reportes.h"
#include "ui/documents/guardar_archivo.h"
#include "ui/documents/visor_pdf.h"
#include "ui/widgets/dialogo_modal.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {

using documents::FormatoReporte;
using documents::TipoReporte;

// The order here is the order of the radio buttons on the form.
const std::pair<TipoReporte, const char16_t *> kReportes[] = {
    {TipoReporte::Itemizado, u" Itemizado"},
    {TipoReporte::Apt, u" APT"},
    {TipoReporte::Apu, u" APU"},
    {TipoReporte::Eett, u" EETT"},
    {TipoReporte::Cubicacion, u" Cubicación"},
    {TipoReporte::Control, u" Informe de avance"},
};

const QString kErrorExportar = u"No se pudo exportar el archivo"_s;

} // namespace

DialogoExportar::DialogoExportar(QWidget *parent)
    : QWidget(parent)
    , m_tipos(new QButtonGroup(this))
    , m_formatos(new QButtonGroup(this))
    , m_fecha(new QDateEdit(this))
{
    auto *formulario = new QFormLayout;
    formulario->setLabelAlignment(Qt::AlignLeft);
    formulario->setHorizontalSpacing(14);
    formulario->setVerticalSpacing(10);

    auto *reportes = new QVBoxLayout;
    reportes->setSpacing(4);
    for (const auto &[tipo, etiqueta] : kReportes) {
        // Solo se ofrece lo que el programa sabe construir; cada módulo habilita el suyo.
        if (!documents::reporteDisponible(tipo))
            continue;
        auto *b = new QRadioButton(QString::fromUtf16(etiqueta), this);
        // The enum value serves as the button id, which lets tipo() turn checkedId() straight back
        // into a TipoReporte and setTipo() find the button.
        m_tipos->addButton(b, int(tipo));
        reportes->addWidget(b);
    }
    // button() gives null for an id that was never added, so this line needs Itemizado to be among
    // the available reports.
    m_tipos->button(int(TipoReporte::Itemizado))->setChecked(true);
    formulario->addRow(u"Reporte"_s, reportes);

    auto *formatos = new QHBoxLayout;
    auto *excel = new QRadioButton(u" Excel (.xlsx)"_s, this);
    auto *pdf = new QRadioButton(u" PDF"_s, this);
    m_formatos->addButton(excel, int(FormatoReporte::Excel));
    m_formatos->addButton(pdf, int(FormatoReporte::Pdf));
    excel->setChecked(true);
    formatos->addWidget(excel);
    formatos->addWidget(pdf);
    formatos->addStretch();
    formulario->addRow(u"Formato"_s, formatos);

    // La fecha por defecto es la de hoy en UTC, como texto año-mes-día.
    m_fecha->setDisplayFormat(u"dd-MM-yyyy"_s); // como se leen las fechas en todo el programa
    m_fecha->setCalendarPopup(true);
    m_fecha->setMaximumWidth(160);
    // UTC can differ from the local day: at 22:00 in a zone four hours behind, the form already
    // proposes tomorrow.
    m_fecha->setDate(QDateTime::currentDateTimeUtc().date());
    formulario->addRow(u"Fecha"_s, m_fecha);

    auto *nota = new QLabel(
        u"Al exportar se abrirá el diálogo para elegir <b>dónde guardar</b> el archivo."_s, this);
    nota->setTextFormat(Qt::RichText);
    nota->setWordWrap(true);
    nota->setProperty("clase", u"suave"_s);

    auto *columna = new QVBoxLayout(this);
    columna->setContentsMargins(18, 14, 18, 14);
    columna->addLayout(formulario);
    columna->addSpacing(6);
    columna->addWidget(nota);
}

TipoReporte DialogoExportar::tipo() const
{
    return TipoReporte(m_tipos->checkedId());
}
FormatoReporte DialogoExportar::formato() const
{
    return FormatoReporte(m_formatos->checkedId());
}
// Returns year-month-day whatever the display format, which puts the day first; construirReporte()
// receives this text.
QString DialogoExportar::fecha() const
{
    return m_fecha->date().toString(Qt::ISODate);
}

// A report that is not available has no button; asking for it leaves the current selection as it
// was.
void DialogoExportar::setTipo(TipoReporte tipo)
{
    if (QAbstractButton *b = m_tipos->button(int(tipo)))
        b->setChecked(true);
}

// Needs no check, unlike setTipo(), because the constructor adds both formats unconditionally.
void DialogoExportar::setFormato(FormatoReporte formato)
{
    m_formatos->button(int(formato))->setChecked(true);
}

// Both branches stop with the error notice if the report could not be built. sobre is the window
// that the viewer or the save step is given to work over.
void DialogoExportar::exportar(QWidget *sobre, const budget::Presupuesto &doc,
                               const std::function<void(const QString &)> &aviso) const
{
    if (formato() == FormatoReporte::Pdf) {
        const auto archivo = documents::construirReporte(doc, tipo(), FormatoReporte::Pdf, fecha());
        if (!archivo) {
            aviso(kErrorExportar);
            return;
        }
        VisorPdf::abrir(sobre, archivo->bytes, archivo->nombre, {}, aviso);
        return;
    }
    const auto archivo = documents::construirReporte(doc, tipo(), FormatoReporte::Excel, fecha());
    if (!archivo) {
        aviso(kErrorExportar);
        return;
    }
    // Lo que cambió al escribir (textos cortados) va junto al aviso de la exportación.
    const QString avisos = archivo->avisos.join(u'\n');
    // The result has two levels. An empty r means failure and gives the error notice; a filled r
    // with nothing inside ends without a notice; a filled one inside carries the saved file, whose
    // name is shown, followed by any warnings on new lines. The lambda holds copies of aviso and
    // avisos, so it does not depend on this form or on local variables still existing.
    guardarArchivo(sobre, archivo->bytes, archivo->nombre, FormatoReporte::Excel,
                   [aviso, avisos](const ResultadoGuardado &r) {
                       if (!r)
                           aviso(kErrorExportar);
                       else if (*r)
                           aviso(u"Exportado: "_s + nombreVisible(**r) + u" ✓"_s
                                 + (avisos.isEmpty() ? QString() : u'\n' + avisos));
                   });
}

// Returns the form after calling abrir() on the modal, so the caller can preset it with setTipo()
// or setFormato().
DialogoExportar *DialogoExportar::abrir(QWidget *sobre, const budget::Presupuesto &doc,
                                        std::function<void(const QString &)> aviso)
{
    auto *modal = new DialogoModal(sobre, u"Exportar presupuesto"_s);
    auto *cuerpo = new DialogoExportar;
    modal->setCuerpo(cuerpo);
    modal->setAncho(510);
    modal->setAceptar(u"Exportar"_s);
    // The window may be destroyed while the dialog is open; the pointer then turns null and the
    // dialog's own window is used instead.
    QPointer<QWidget> destino(sobre);
    // The lambda keeps its own copy of doc, so the export uses the budget as it was when the
    // dialog opened and the caller's object need not outlive it. With modal as context, the
    // connection ends when the dialog is destroyed. The export runs before cerrar() because it
    // reads the choices from the form.
    QObject::connect(modal, &DialogoModal::aceptado, modal,
                     [modal, cuerpo, destino, doc, aviso = std::move(aviso)] {
                         QWidget *ventana = destino ? destino.data() : modal->window();
                         cuerpo->exportar(ventana, doc, aviso);
                         modal->cerrar();
                     });
    modal->abrir();
    return cuerpo;
}

} // namespace zarvo::ui
