/*
 * Edits the technical texts of one budget item as a column of labelled plain text boxes and
 * produces a complete record when the user accepts. The constructor copies the given record, or an
 * empty one, into m_base and creates one box per entry of kCamposEett. resultado() overlays the
 * current box contents on a copy of m_base, so it can be called repeatedly without side effects.
 * abrir() places the body in a modal and ties its accept signal to the caller's callback.
 */
#include "ui/quantities/dialogo_eett.h"

#include "ui/theme/tema.h"
#include "ui/widgets/dialogo_modal.h"

#include <QAbstractTextDocumentLayout>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

using namespace zarvo::quantities;

namespace {

QLabel *texto(const QString &t, int px, bool seminegrita, bool suave)
{
    auto *l = new QLabel(t);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    QFont f = l->font();
    f.setPixelSize(px);
    if (seminegrita)
        f.setWeight(QFont::DemiBold);
    l->setFont(f);
    if (suave)
        l->setProperty("clase", u"suave"_s);
    return l;
}

} // namespace

DialogoEett::DialogoEett(const QString &etiquetaPartida,
                         const std::optional<EspecificacionTecnica> &eett, QWidget *parent)
    : QWidget(parent)
    , m_base(eett.value_or(crearEettVacia()))
{
    setObjectName(u"dialogoEett"_s);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(18, 12, 18, 12);
    v->setSpacing(4);
    auto *partida
        = texto(etiquetaPartida.trimmed().isEmpty() ? u"(partida sin nombre)"_s : etiquetaPartida,
                13, true, false);
    partida->setObjectName(u"partidaEett"_s);
    v->addWidget(partida);
    auto *sep = new QFrame;
    sep->setFrameShape(QFrame::HLine);
    sep->setStyleSheet(u"color: %1;"_s.arg(coloresActuales().linea.name()));
    v->addWidget(sep);
    for (CampoEett c : kCamposEett) {
        v->addSpacing(6);
        v->addWidget(texto(etiquetaCampoEett(c), 12, true, false));
        v->addWidget(texto(ayudaCampoEett(c), 10, false, true));
        auto *campo = new QPlainTextEdit(m_base.campo(c));
        campo->setObjectName(u"eett_"_s + claveCampoEett(c));
        campo->setPlaceholderText(ayudaCampoEett(c));
        campo->setTabChangesFocus(true);
        // Cuatro líneas visibles; crece solo hacia abajo, nunca a lo ancho.
        // Cuatro líneas visibles; con más texto crece hacia abajo (hasta doce líneas, luego se
        // desplaza), nunca a lo ancho.
        campo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        campo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        // A QPlainTextEdit document reports its height in lines, not pixels, so the value is
        // clamped as a line count before being turned into pixels. With a line spacing of 15, 7
        // lines give 15 * 7 + 16 = 121 px, while an empty box is held at 4 lines, 76 px.
        auto ajustar = [campo] {
            const int linea = campo->fontMetrics().lineSpacing();
            const int lineas = std::clamp(int(campo->document()->size().height()), 4, 12);
            campo->setFixedHeight(linea * lineas + 16);
        };
        // The signal connected next reports changes only, so the height for the initial text has
        // to be set here.
        ajustar();
        connect(campo->document()->documentLayout(),
                &QAbstractTextDocumentLayout::documentSizeChanged, campo, ajustar);
        m_campos.append(campo);
        v->addWidget(campo);
    }
    m_error = texto({}, 12, true, false);
    m_error->setObjectName(u"errorEett"_s);
    m_error->setStyleSheet(u"color: %1;"_s.arg(coloresActuales().negativo.name()));
    m_error->hide();
    v->addWidget(m_error);
}

void DialogoEett::mostrarError(const QString &t)
{
    m_error->setText(t);
    m_error->setVisible(!t.isEmpty());
}

EspecificacionTecnica DialogoEett::resultado() const
{
    EspecificacionTecnica e = m_base;
    // Box k belongs to kCamposEett[k] because the constructor appended the boxes in that order.
    for (int k = 0; k < m_campos.size(); ++k)
        e.campo(kCamposEett[k]) = m_campos.at(k)->toPlainText();
    return e;
}

QPlainTextEdit *DialogoEett::campo(CampoEett c) const
{
    // Relies on each CampoEett value being equal to its position in kCamposEett; an out-of-range
    // value gives nullptr.
    return m_campos.value(int(c));
}

DialogoModal *
DialogoEett::abrir(QWidget *sobre, const QString &etiquetaPartida,
                   const std::optional<EspecificacionTecnica> &eett,
                   std::function<void(const EspecificacionTecnica &, DialogoModal *)> alGrabar)
{
    auto *cuerpo = new DialogoEett(etiquetaPartida, eett);
    auto *modal = new DialogoModal(sobre, u"Especificaciones técnicas (EETT)"_s);
    modal->setCuerpo(cuerpo);
    modal->setAncho(720);
    modal->setAceptar(u"Grabar"_s);
    // The texts are read when the signal fires, so the callback gets what the boxes hold at that
    // moment. alGrabar must hold a callable, because an empty std::function throws when invoked.
    QObject::connect(
        modal, &DialogoModal::aceptado, modal,
        [modal, cuerpo, alGrabar = std::move(alGrabar)] { alGrabar(cuerpo->resultado(), modal); });
    modal->abrir();
    return modal;
}

} // namespace zarvo::ui
