/*
 * Draws a heat map of the risks above an editable matrix, both from the same list in the register.
 * Current and residual levels are calculated while the rows are built, so changing a scale asks
 * editarRegistro for a rebuild that refreshes the level pills and the map together. Changes to the
 * linked partida or the status rebuild too, whereas text fields, type and action save without one.
 * Row handlers find their risk by id.
 */
#include "ui/quality/pagina_riesgos.h"

#include "core/budget/presupuesto.h"
#include "core/comun/formato.h"
#include "core/quality/calculos_calidad.h"
#include "core/quality/edicion_calidad.h"
#include "documents/documentos_calidad.h"
#include "ui/quality/contexto_calidad.h"
#include "ui/quality/controles_calidad.h"
#include "ui/quality/graficos_calidad.h"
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

namespace {

// Makes the five choices of a scale, with texto supplying the wording: entry 0 is “1 · ” plus
// texto(1), entry 4 is “5 · ” plus texto(5). The position is therefore the value minus one, which
// indiceEscala and the selector handler both rely on.
QStringList escala(QString (*texto)(int))
{
    QStringList r;
    for (int v = 1; v <= 5; ++v)
        r << u"%1 · %2"_s.arg(v).arg(texto(v));
    return r;
}

// Turns a stored value into a position in escala. 3.4 rounds to 3 and gives 2, 2.5 rounds up to 3
// and also gives 2, while 0 and 9 are clamped to 1 and 5 and give 0 and 4. The clamp affects just
// the selection shown; the stored value stays until the user picks another.
int indiceEscala(double v)
{
    return std::clamp(int(std::lround(v)), 1, 5) - 1;
}

// The number, wording and colour come from the same calculated level, so they cannot disagree.
QLabel *pildoraNivel(const NivelCalculado &n)
{
    return pildora(u"%1 · %2"_s.arg(n.valor).arg(n.label), QColor(n.color), true);
}

} // namespace

PaginaRiesgos::PaginaRiesgos(ContextoCalidad &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(12);
    Tarjeta mapa = tarjeta(u"Mapa de calor · probabilidad × impacto (riesgos abiertos)"_s);
    // Created before the check for an empty list, so the map is present even with no risks. It
    // receives the full list; this page does no filtering by status.
    auto *calor = new MapaCalorRiesgos(m_ctx.registro().riesgos);
    calor->setObjectName(u"mapaCalor"_s);
    mapa.cuerpo->addWidget(calor);
    v->addWidget(mapa.marco);

    Tarjeta tj = tarjeta(u"Matriz de riesgos y oportunidades"_s);
    auto *nuevo = boton(u"Nuevo riesgo"_s, u"mas"_s, true);
    nuevo->setObjectName(u"nuevoRiesgo"_s);
    connect(nuevo, &QPushButton::clicked, this, [this] {
        // nuevoRiesgo is given the register as it stands before the append, so the new risk is not
        // yet among those it can see.
        m_ctx.editarRegistro([](RegistroCalidad &r) { r.riesgos.append(nuevoRiesgo(r)); }, true);
    });
    tj.botones->addWidget(nuevo);
    botonesDocumento(
        m_ctx, tj.botones, u"Vista previa PDF"_s,
        [this] { return documents::pdfRiesgos(m_ctx.documento(), comun::fechaHoy()); },
        [this] { return documents::wordRiesgos(m_ctx.documento(), comun::fechaHoy()); });
    // The hint replaces the table, and the card has to be added here because of the early return.
    if (m_ctx.registro().riesgos.isEmpty()) {
        tj.cuerpo->addWidget(vacio(
            u"Agrega riesgos con “Nuevo riesgo”. Nivel = probabilidad × impacto (1–5 cada uno). "
            "Pr/Ir = riesgo residual tras la acción; el Nivel res. debería bajar de banda."_s));
        v->addWidget(tj.marco);
        return;
    }
    // Headers and widths are parallel lists of fourteen entries, and the cells of each row follow
    // the same order. Adding a column means changing the three of them.
    TablaWidgets t = tablaWidgets(
        {u"Código"_s, u"Proceso / partida"_s, u"Descripción"_s, u"Tipo"_s, u"P · Probabilidad"_s,
         u"I · Impacto"_s, u"Nivel"_s, u"Acción"_s, u"Responsable"_s, u"Pr · residual"_s,
         u"Ir · residual"_s, u"Nivel res."_s, u"Estado"_s, QString()},
        {56, 170, 0, 92, 150, 150, 84, 96, 120, 150, 150, 92, 108, 28}, 1760);
    const budget::Presupuesto &doc = m_ctx.documento();
    for (const Riesgo &r : m_ctx.registro().riesgos) {
        const QString id = r.id;
        // Held by value in each handler of the row. Pass true for rehacer when the change affects
        // something else on the page, such as a level or the process field.
        auto cambiar = [this, id](auto f, bool rehacer = false) {
            m_ctx.editarRegistro(
                [&](RegistroCalidad &reg) {
                    for (Riesgo &x : reg.riesgos)
                        if (x.id == id)
                            f(x);
                },
                rehacer);
        };
        auto *proceso = new QWidget;
        auto *pv = new QVBoxLayout(proceso);
        pv->setContentsMargins(0, 0, 0, 0);
        pv->setSpacing(3);
        pv->addWidget(selectorPartida(
            doc, r.partidaId, u"— proceso general —"_s,
            [cambiar](std::optional<QString> p) {
                // Rebuilds because linking or unlinking a partida removes or adds the process
                // field below.
                cambiar([&](Riesgo &x) { x.partidaId = p; }, true);
            },
            170));
        // The free text applies to a risk with no partida. It is not erased when one is linked, so
        // it returns if the link is removed.
        if (!r.partidaId)
            pv->addWidget(campoTexto(
                r.proceso, u"Proceso / actividad"_s,
                [cambiar](const QString &s) { cambiar([&](Riesgo &x) { x.proceso = s; }); }, 170));
        // The current level uses probability and impact, the residual one comes from the risk
        // itself; neither pill updates by itself after an edit.
        auto *nivel = pildoraNivel(nivelRiesgo(r.probabilidad, r.impacto));
        auto *nivelRes = pildoraNivel(nivelResidual(r));
        nivelRes->setToolTip(u"Nivel de riesgo residual (Pr × Ir)"_s);
        // Las escalas cambian el nivel: se vuelve a dibujar la fila y el mapa.
        auto escalaSel = [&](double valor, const QString &ayuda, QString (*texto)(int),
                             double Riesgo::*campo) {
            // One helper serves the four scales through a pointer to the member. The handler
            // stores i + 1 to undo the zero-based position: choosing index 3 saves 4, which
            // indiceEscala maps back to 3. It copies cambiar and campo because it runs after this
            // loop pass has ended.
            auto *c = selector(
                escala(texto), indiceEscala(valor),
                [cambiar, campo](int i) { cambiar([&](Riesgo &x) { x.*campo = i + 1; }, true); },
                150);
            c->setToolTip(ayuda);
            return c;
        };
        // Action and status cast the index straight to their enums, so their labels must stay in
        // enum order. Status also rebuilds, because the heat map is headed as covering open risks.
        t.agregarFila({
            campoTexto(
                r.codigo, {},
                [cambiar](const QString &s) { cambiar([&](Riesgo &x) { x.codigo = s; }); }, 56),
            proceso,
            campoTexto(
                r.descripcion, u"Descripción del riesgo/oportunidad"_s,
                [cambiar](const QString &s) { cambiar([&](Riesgo &x) { x.descripcion = s; }); }),
            selector(
                {u"Riesgo"_s, u"Oportunidad"_s}, r.tipo == TipoRiesgo::Oportunidad ? 1 : 0,
                [cambiar](int i) {
                    // The type is mapped explicitly in both directions, so it does not depend on
                    // the enum's numeric values.
                    cambiar([&](Riesgo &x) {
                        x.tipo = i ? TipoRiesgo::Oportunidad : TipoRiesgo::Riesgo;
                    });
                },
                92),
            escalaSel(r.probabilidad, u"Probabilidad"_s, &etiquetaProbabilidad,
                      &Riesgo::probabilidad),
            escalaSel(r.impacto, u"Impacto"_s, &etiquetaImpacto, &Riesgo::impacto),
            nivel,
            selector(
                {etiqueta(AccionRiesgo::Mitigar), etiqueta(AccionRiesgo::Eliminar),
                 etiqueta(AccionRiesgo::Transferir), etiqueta(AccionRiesgo::Aceptar),
                 etiqueta(AccionRiesgo::Explotar)},
                int(r.accion),
                [cambiar](int i) { cambiar([&](Riesgo &x) { x.accion = AccionRiesgo(i); }); }, 96),
            campoTexto(
                r.responsable, {},
                [cambiar](const QString &s) { cambiar([&](Riesgo &x) { x.responsable = s; }); },
                120),
            escalaSel(r.probResidual, u"Probabilidad residual (tras la acción)"_s,
                      &etiquetaProbabilidad, &Riesgo::probResidual),
            escalaSel(r.impactoResidual, u"Impacto residual (tras la acción)"_s, &etiquetaImpacto,
                      &Riesgo::impactoResidual),
            nivelRes,
            selector(
                {etiqueta(EstadoRiesgo::Abierto), etiqueta(EstadoRiesgo::Tratamiento),
                 etiqueta(EstadoRiesgo::Cerrado)},
                int(r.estado),
                [cambiar](int i) { cambiar([&](Riesgo &x) { x.estado = EstadoRiesgo(i); }, true); },
                108),
            botonBorrar([this, id] {
                // The returned register replaces the current one entirely, and the rebuild then
                // removes the row and redraws the map without that risk.
                m_ctx.editarRegistro([&](RegistroCalidad &reg) { reg = quitarRiesgo(reg, id); },
                                     true);
            }),
        });
    }
    tj.cuerpo->addWidget(desplazableLateral(t.widget));
    v->addWidget(tj.marco);
}

} // namespace zarvo::ui
