/*
 * Builds the control matrix in the constructor, with one row of editable cells per control point
 * in the register. The widgets are filled once from the context's data; later edits travel back
 * through editarRegistro, which finds the record again by id. Its last argument asks for the page
 * to be remade, and is set where an edit changes which rows or fields must exist. Plain text edits
 * leave it unset, so the field being typed in is not replaced.
 */
#include "ui/quality/pagina_pcdc.h"

#include "core/budget/presupuesto.h"
#include "core/comun/formato.h"
#include "core/quality/calculos_calidad.h"
#include "core/quality/edicion_calidad.h"
#include "documents/documentos_calidad.h"
#include "ui/quality/contexto_calidad.h"
#include "ui/quality/controles_calidad.h"
#include "ui/theme/tema.h"
#include "ui/widgets/campo_fecha.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

using namespace quality;

PaginaPcdc::PaginaPcdc(ContextoCalidad &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    auto *pagina = new QVBoxLayout(this);
    pagina->setContentsMargins(0, 0, 0, 0);
    Tarjeta tj = tarjeta(u"Plan de Control de Calidad · matriz (ITP)"_s);
    auto *nuevo = boton(u"Nueva fila"_s, u"mas"_s, true);
    nuevo->setObjectName(u"nuevaFilaPcdc"_s);
    connect(nuevo, &QPushButton::clicked, this, [this] {
        // The current table has no row for the new point, so the edit asks for a rebuild, which
        // also replaces the empty hint on the first one.
        m_ctx.editarRegistro([](RegistroCalidad &r) { r.pcdc.append(nuevoPuntoControl()); }, true);
    });
    tj.botones->addWidget(nuevo);
    // Both producers read the document and today's date when they are called, so the output
    // includes edits made after the page was built.
    botonesDocumento(
        m_ctx, tj.botones, u"Vista previa PDF"_s,
        [this] { return documents::pdfPcdc(m_ctx.documento(), comun::fechaHoy()); },
        [this] { return documents::wordPcdc(m_ctx.documento(), comun::fechaHoy()); });
    // With no rows the card holds just a hint. This branch has to add the card to the page itself,
    // since the return skips the code at the end.
    if (m_ctx.registro().pcdc.isEmpty()) {
        tj.cuerpo->addWidget(vacio(
            u"Agrega controles con “Nueva fila”. R = registro · P = inspección · H = retención."_s));
        pagina->addWidget(tj.marco);
        return;
    }
    // The widths follow the header order, with the untitled last column for the delete button. The
    // cells below repeat them (190, 130, 100, 110, 92, 120), so a width must be changed in both
    // places; the 0 column's field is given no width.
    TablaWidgets t = tablaWidgets({u"Partida / actividad"_s, u"Característica a controlar"_s,
                                   u"Norma / criterio"_s, u"Tolerancia"_s, u"Frecuencia"_s,
                                   u"Tipo"_s, u"Responsable"_s, QString()},
                                  {190, 0, 130, 100, 110, 92, 120, 28}, 980);
    const budget::Presupuesto &doc = m_ctx.documento();
    for (const PuntoControl &p : m_ctx.registro().pcdc) {
        // Copied because p refers into the register's list, while the handlers run later, when
        // that list may have changed.
        const QString id = p.id;
        // Captured by value because the handlers outlive this loop pass. The inner lambda holds f
        // and id by reference, so it must run before editarRegistro returns.
        auto cambiar = [this, id](auto f, bool rehacer = false) {
            m_ctx.editarRegistro(
                [&](RegistroCalidad &reg) {
                    // Matching by id rather than by position keeps an edit on its own record after
                    // other rows are added or removed; an id that is gone changes nothing.
                    for (PuntoControl &x : reg.pcdc)
                        if (x.id == id)
                            f(x);
                },
                rehacer);
        };
        auto *partida = new QWidget;
        auto *pv = new QVBoxLayout(partida);
        pv->setContentsMargins(0, 0, 0, 0);
        pv->setSpacing(3);
        pv->addWidget(selectorPartida(
            doc, p.partidaId, u"— actividad general —"_s,
            [cambiar](std::optional<QString> pid) {
                // The rebuild is needed because the choice decides whether the activity field
                // below exists.
                cambiar([&](PuntoControl &x) { x.partidaId = pid; }, true);
            },
            190));
        // Free text is offered just when no partida is linked. Linking one leaves actividad
        // untouched, so the text shows again if the link is removed.
        if (!p.partidaId)
            pv->addWidget(campoTexto(
                p.actividad, u"Actividad"_s,
                [cambiar](const QString &s) { cambiar([&](PuntoControl &x) { x.actividad = s; }); },
                190));
        // Cells go in header order. The type selector casts its index to TipoPunto, so its three
        // labels must keep the order of the enum values: index 2, “H · Retención”, is stored as
        // TipoPunto(2).
        t.agregarFila({
            partida,
            campoTexto(p.caracteristica, u"Ej: resistencia, verticalidad…"_s,
                       [cambiar](const QString &s) {
                           cambiar([&](PuntoControl &x) { x.caracteristica = s; });
                       }),
            campoTexto(
                p.norma, u"Norma"_s,
                [cambiar](const QString &s) { cambiar([&](PuntoControl &x) { x.norma = s; }); },
                130),
            campoTexto(
                p.tolerancia, u"± / criterio"_s,
                [cambiar](const QString &s) {
                    cambiar([&](PuntoControl &x) { x.tolerancia = s; });
                },
                100),
            campoTexto(
                p.frecuencia, u"c/ vaciado…"_s,
                [cambiar](const QString &s) {
                    cambiar([&](PuntoControl &x) { x.frecuencia = s; });
                },
                110),
            selector(
                {u"R · Registro"_s, u"P · Inspección"_s, u"H · Retención"_s}, int(p.tipo),
                [cambiar](int i) { cambiar([&](PuntoControl &x) { x.tipo = TipoPunto(i); }); }, 92),
            campoTexto(
                p.responsable, u"Responsable"_s,
                [cambiar](const QString &s) {
                    cambiar([&](PuntoControl &x) { x.responsable = s; });
                },
                120),
            botonBorrar([this, id] {
                // The helper returns a whole register that replaces the old one, so references
                // into the old list must not be kept across this call.
                m_ctx.editarRegistro(
                    [&](RegistroCalidad &reg) { reg = quitarPuntoControl(reg, id); }, true);
            }),
        });
    }
    tj.cuerpo->addWidget(desplazableLateral(t.widget));
    pagina->addWidget(tj.marco);
}

} // namespace zarvo::ui
