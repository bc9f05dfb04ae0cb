// Pestañas Riesgos, Objetivos y PCDC de la vista de calidad.

#include "core/comun/formato.h"
#include "core/quality/calculos_calidad.h"
#include "documents/documentos_calidad.h"
#include "ui/frame/soporte_documento.h"
#include "ui/frame/tema.h"
#include "ui/quality/controles_calidad.h"
#include "ui/quality/graficos_calidad.h"
#include "ui/quality/vista_calidad.h"
#include "ui/widgets/campo_fecha.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

using namespace quality;

namespace {

// Envoltura que desplaza de lado una tabla más ancha que la vista.
QWidget *desplazableLateral(QWidget *contenido)
{
    // The scroll area takes ownership of the table. Being resizable, it stretches the table to
    // fill a wide view, and scrolls sideways once the view is narrower than the table's minimum
    // width.
    auto *s = new QScrollArea;
    s->setFrameShape(QFrame::NoFrame);
    s->setWidgetResizable(true);
    s->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    s->setWidget(contenido);
    // The vertical bar is off, so the area must be tall enough for the whole table or its last
    // rows would be cut off. A size hint of 400 gives a minimum height of 418.
    s->setMinimumHeight(contenido->sizeHint().height() + 18);
    return s;
}

// Builds the five options of a 1 to 5 scale as "value · text". Option i stands for the value i +
// 1, and indiceEscala and the selectors' callbacks depend on that offset. The number is inserted
// before the text, so a percent sign in the text is not taken for a placeholder.
QStringList escala(QString (*texto)(int))
{
    QStringList r;
    for (int v = 1; v <= 5; ++v)
        r << u"%1 · %2"_s.arg(v).arg(texto(v));
    return r;
}

// Turns a stored score into an option index of escala. It rounds first and then clamps, so the
// result stays within 0 to 4: 2.5 rounds to 3 and gives index 2, 0 is raised to 1 and gives index
// 0, and 7.2 is lowered to 5 and gives index 4.
int indiceEscala(double v)
{
    return std::clamp(int(std::lround(v)), 1, 5) - 1;
}

// Text and colour both come from the computed level, so a pill shows the level as it was when the
// row was built. Changing a score needs a rebuild to update it.
QLabel *pildoraNivel(const NivelCalculado &n)
{
    return pildora(u"%1 · %2"_s.arg(n.valor).arg(n.label), QColor(n.color), true);
}

// Hint shown in place of an empty table. It wraps because the texts are long sentences that would
// otherwise force a wide page.
QLabel *vacio(const QString &texto)
{
    auto *l = etiquetaPlana(texto, u"suave"_s);
    l->setWordWrap(true);
    return l;
}

} // namespace

// Builds the risks tab from m_reg: the heat map first, then the editable matrix. The fields do not
// write to m_reg themselves; each change goes through editar, which also receives whether the page
// has to be rebuilt because something drawn depends on the value.
QWidget *VistaCalidad::paginaRiesgos()
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(12);
    Tarjeta mapa = tarjeta(u"Mapa de calor · probabilidad × impacto (riesgos abiertos)"_s);
    auto *calor = new MapaCalorRiesgos(m_reg.riesgos);
    calor->setObjectName(u"mapaCalor"_s);
    mapa.cuerpo->addWidget(calor);
    v->addWidget(mapa.marco);

    Tarjeta tj = tarjeta(u"Matriz de riesgos y oportunidades"_s);
    auto *nuevo = boton(u"Nuevo riesgo"_s, u"mas"_s, true);
    nuevo->setObjectName(u"nuevoRiesgo"_s);
    // The new risk is created inside the edit, from the registry as it stands before the append.
    // Passing true rebuilds the page so that the row appears.
    connect(nuevo, &QPushButton::clicked, this,
            [this] { editar([](RegistroCalidad &r) { r.riesgos.append(nuevoRiesgo(r)); }, true); });
    tj.botones->addWidget(nuevo);
    // The document is requested inside the callbacks, so an export works with its state when the
    // button is used and not when the page was built.
    botonesDocumento(
        tj.botones, u"Vista previa PDF"_s,
        [this] { return documents::pdfRiesgos(m_soporte->documento(), comun::fechaHoy()); },
        [this] { return documents::wordRiesgos(m_soporte->documento(), comun::fechaHoy()); });
    // With no risks the page ends here, with the heat map and the hint but no table.
    if (m_reg.riesgos.isEmpty()) {
        tj.cuerpo->addWidget(vacio(
            u"Agrega riesgos con “Nuevo riesgo”. Nivel = probabilidad × impacto (1–5 cada uno). "
            "Pr/Ir = riesgo residual tras la acción; el Nivel res. debería bajar de banda."_s));
        v->addWidget(tj.marco);
        return w;
    }
    // Headers, widths and the cells given to agregarFila are matched by position, fourteen of
    // each, so a new column has to be added in the three lists at the same place. The width 0
    // belongs to the description, whose field is also created without a width.
    TablaWidgets t = tablaWidgets(
        {u"Código"_s, u"Proceso / partida"_s, u"Descripción"_s, u"Tipo"_s, u"P · Probabilidad"_s,
         u"I · Impacto"_s, u"Nivel"_s, u"Acción"_s, u"Responsable"_s, u"Pr · residual"_s,
         u"Ir · residual"_s, u"Nivel res."_s, u"Estado"_s, QString()},
        {56, 170, 0, 92, 150, 150, 84, 96, 120, 150, 150, 92, 108, 28}, 1760);
    const budget::Presupuesto &doc = m_soporte->documento();
    for (const Riesgo &r : m_reg.riesgos) {
        // The handlers keep a copy of the id and not a reference to r, because they run after this
        // loop has ended and the list may have changed by then.
        const QString id = r.id;
        // Applies f to the risk with this id inside an edit. The risk is looked up again on each
        // call, so if it has been deleted f does not run. rehacer stays false for plain text,
        // since a rebuild would replace the field while the user is typing in it.
        auto cambiar = [this, id](auto f, bool rehacer = false) {
            editar(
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
        // Choosing a work item rebuilds the page because the free-text process field below exists
        // just for risks without one.
        pv->addWidget(selectorPartida(
            doc, r.partidaId, u"— proceso general —"_s,
            [cambiar](std::optional<QString> p) {
                cambiar([&](Riesgo &x) { x.partidaId = p; }, true);
            },
            170));
        // Without a work item the process is described by hand. The text typed here is not cleared
        // when a work item is chosen, so it shows again if the choice is undone.
        if (!r.partidaId)
            pv->addWidget(campoTexto(
                r.proceso, u"Proceso / actividad"_s,
                [cambiar](const QString &s) { cambiar([&](Riesgo &x) { x.proceso = s; }); }, 170));
        // Both pills are computed once, while the row is built, which is why the four score
        // selectors ask for a rebuild.
        auto *nivel = pildoraNivel(nivelRiesgo(r.probabilidad, r.impacto));
        auto *nivelRes = pildoraNivel(nivelResidual(r));
        nivelRes->setToolTip(u"Nivel de riesgo residual (Pr × Ir)"_s);
        // Las escalas cambian el nivel: se vuelve a dibujar la fila y el mapa.
        auto escalaSel = [&](double valor, const QString &ayuda, QString (*texto)(int),
                             double Riesgo::*campo) {
            // One helper serves the four scores, with campo as a pointer to the member to write.
            // Options count from 0 and scores from 1, so choosing index 3 stores 4, and the
            // rebuilt row turns that 4 back into index 3. The inner callback copies cambiar and
            // campo because it outlives this iteration.
            auto *c = selector(
                escala(texto), indiceEscala(valor),
                [cambiar, campo](int i) { cambiar([&](Riesgo &x) { x.*campo = i + 1; }, true); },
                150);
            c->setToolTip(ayuda);
            return c;
        };
        // The cells follow the header order. The action and status selectors use the enum value as
        // the option index and cast the index back, so their labels must be listed in the numeric
        // order of the enum; swapping two labels would store the wrong value.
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
                    // Index 1 is Oportunidad and 0 is Riesgo, the order of the two texts above.
                    // Neither pill is touched, so no rebuild is requested.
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
                // Deletes by id and not by row position, which could have shifted since the row
                // was built. The rebuild removes the row and redraws the heat map.
                editar(
                    [&](RegistroCalidad &reg) {
                        reg.riesgos.removeIf([&](const Riesgo &x) { return x.id == id; });
                    },
                    true);
            }),
        });
    }
    // The fixed columns alone add up to 1446 pixels, so the table is wrapped to scroll sideways in
    // narrower windows.
    tj.cuerpo->addWidget(desplazableLateral(t.widget));
    v->addWidget(tj.marco);
    return w;
}

// Builds the objectives tab. Unlike the risk matrix, edits here do not rebuild the page: the one
// derived cell, the compliance percentage, is repainted in place, so the user can keep typing in
// the target or current value.
QWidget *VistaCalidad::paginaObjetivos()
{
    Tarjeta tj = tarjeta(u"Objetivos de calidad"_s);
    auto *nuevo = boton(u"Nuevo objetivo"_s, u"mas"_s, true);
    nuevo->setObjectName(u"nuevoObjetivo"_s);
    connect(nuevo, &QPushButton::clicked, this, [this] {
        editar([](RegistroCalidad &r) { r.objetivos.append(nuevoObjetivo()); }, true);
    });
    tj.botones->addWidget(nuevo);
    botonesDocumento(
        tj.botones, u"Vista previa PDF"_s,
        [this] { return documents::pdfObjetivos(m_soporte->documento(), comun::fechaHoy()); },
        [this] { return documents::wordObjetivos(m_soporte->documento(), comun::fechaHoy()); });
    // An empty list returns the card with its buttons and a hint, without a table.
    if (m_reg.objetivos.isEmpty()) {
        tj.cuerpo->addWidget(
            vacio(u"Define objetivos medibles (meta vs valor actual) con “Nuevo objetivo”."_s));
        return tj.marco;
    }
    // Nine headers, nine widths and nine cells per row, matched by position. The objective text
    // has width 0 and no width in its field.
    TablaWidgets t = tablaWidgets({u"Objetivo"_s, u"Indicador"_s, u"Meta"_s, u"Actual"_s, u"Unid"_s,
                                   u"Cumpl."_s, u"Responsable"_s, u"Estado"_s, QString()},
                                  {0, 160, 78, 78, 62, 86, 130, 118, 28}, 1000);
    for (const ObjetivoCalidad &o : m_reg.objetivos) {
        const QString id = o.id;
        auto *cumpl = new QLabel;
        // The id in the name tells apart the compliance labels of different rows.
        cumpl->setObjectName(u"cumplimiento_"_s + id);
        // El cumplimiento se recalcula al escribir meta o actual, sin rehacer la fila.
        auto pintar = [cumpl](const ObjetivoCalidad &x) {
            // From 100 up the figure is green, from 60 to 99 it takes the accent colour and below
            // 60 it is red. A result of 75 is shown as "75%" in the accent colour.
            const int c = cumplimientoObjetivo(x);
            const QColor color = c >= 100  ? QColor(0x2E, 0x8B, 0x57)
                                 : c >= 60 ? coloresActuales().acento
                                           : QColor(0xC2, 0x41, 0x2F);
            cumpl->setText(u"%1%"_s.arg(c));
            cumpl->setStyleSheet(u"font-weight: 600; color: %1;"_s.arg(color.name()));
        };
        // First paint, from the stored values; later ones come from cambiar.
        pintar(o);
        // Edits the objective with this id and then repaints its label. The order matters: the
        // second loop reads m_reg again, so the edit must already be applied or the label would
        // show the previous percentage. No rebuild is requested, which keeps the captured label
        // pointer valid while the user types.
        auto cambiar = [this, id, pintar](auto f) {
            editar([&](RegistroCalidad &reg) {
                for (ObjetivoCalidad &x : reg.objetivos)
                    if (x.id == id)
                        f(x);
            });
            // If the objective is gone, no match is found and the label is left alone.
            for (const ObjetivoCalidad &x : m_reg.objetivos)
                if (x.id == id)
                    pintar(x);
        };
        t.agregarFila({
            campoTexto(o.objetivo, u"Objetivo de calidad"_s,
                       [cambiar](const QString &s) {
                           cambiar([&](ObjetivoCalidad &x) { x.objetivo = s; });
                       }),
            campoTexto(
                o.indicador, u"Indicador"_s,
                [cambiar](const QString &s) {
                    cambiar([&](ObjetivoCalidad &x) { x.indicador = s; });
                },
                160),
            campoNumero(
                o.meta, [cambiar](double d) { cambiar([&](ObjetivoCalidad &x) { x.meta = d; }); },
                78),
            campoNumero(
                o.actual,
                [cambiar](double d) { cambiar([&](ObjetivoCalidad &x) { x.actual = d; }); }, 78),
            campoTexto(
                o.unidad, {},
                [cambiar](const QString &s) { cambiar([&](ObjetivoCalidad &x) { x.unidad = s; }); },
                62),
            cumpl,
            campoTexto(
                o.responsable, {},
                [cambiar](const QString &s) {
                    cambiar([&](ObjetivoCalidad &x) { x.responsable = s; });
                },
                130),
            selector(
                {etiqueta(EstadoObjetivo::EnCurso), etiqueta(EstadoObjetivo::Cumplido),
                 etiqueta(EstadoObjetivo::NoCumplido)},
                int(o.estado),
                [cambiar](int i) {
                    // The status is what the user picks; it is not derived here from the
                    // percentage, so an objective at 100% can remain in progress. The labels must
                    // follow the numeric order of EstadoObjetivo.
                    cambiar([&](ObjetivoCalidad &x) { x.estado = EstadoObjetivo(i); });
                },
                118),
            botonBorrar([this, id] {
                // Here the page is rebuilt, because a row disappears and its label goes with it.
                editar(
                    [&](RegistroCalidad &reg) {
                        reg.objetivos.removeIf(
                            [&](const ObjetivoCalidad &x) { return x.id == id; });
                    },
                    true);
            }),
        });
    }
    tj.cuerpo->addWidget(desplazableLateral(t.widget));
    return tj.marco;
}

// Builds the control plan tab, with one row per control point. It follows the scheme of the risk
// matrix: edits find their entry by id, and a rebuild is requested when rows come or go or when
// the work item changes.
QWidget *VistaCalidad::paginaPcdc()
{
    Tarjeta tj = tarjeta(u"Plan de Control de Calidad · matriz (ITP)"_s);
    auto *nuevo = boton(u"Nueva fila"_s, u"mas"_s, true);
    nuevo->setObjectName(u"nuevaFilaPcdc"_s);
    connect(nuevo, &QPushButton::clicked, this, [this] {
        // The new point is appended at the end and the rows follow the stored order, so it appears
        // as the last row.
        editar([](RegistroCalidad &r) { r.pcdc.append(nuevoPuntoControl()); }, true);
    });
    tj.botones->addWidget(nuevo);
    botonesDocumento(
        tj.botones, u"Vista previa PDF"_s,
        [this] { return documents::pdfPcdc(m_soporte->documento(), comun::fechaHoy()); },
        [this] { return documents::wordPcdc(m_soporte->documento(), comun::fechaHoy()); });
    if (m_reg.pcdc.isEmpty()) {
        tj.cuerpo->addWidget(vacio(
            u"Agrega controles con “Nueva fila”. R = registro · P = inspección · H = retención."_s));
        return tj.marco;
    }
    // Eight headers, eight widths and eight cells, in the same order. The characteristic, with
    // width 0, has no fixed width.
    TablaWidgets t = tablaWidgets({u"Partida / actividad"_s, u"Característica a controlar"_s,
                                   u"Norma / criterio"_s, u"Tolerancia"_s, u"Frecuencia"_s,
                                   u"Tipo"_s, u"Responsable"_s, QString()},
                                  {190, 0, 130, 100, 110, 92, 120, 28}, 980);
    const budget::Presupuesto &doc = m_soporte->documento();
    for (const PuntoControl &p : m_reg.pcdc) {
        const QString id = p.id;
        // Same contract as in the risk matrix: the lookup happens when the change arrives, an
        // unknown id changes nothing, and text fields leave rehacer at false.
        auto cambiar = [this, id](auto f, bool rehacer = false) {
            editar(
                [&](RegistroCalidad &reg) {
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
        // The rebuild shows or hides the activity field, which is created just for points without
        // a work item.
        pv->addWidget(selectorPartida(
            doc, p.partidaId, u"— actividad general —"_s,
            [cambiar](std::optional<QString> pid) {
                cambiar([&](PuntoControl &x) { x.partidaId = pid; }, true);
            },
            190));
        if (!p.partidaId)
            pv->addWidget(campoTexto(
                p.actividad, u"Actividad"_s,
                [cambiar](const QString &s) { cambiar([&](PuntoControl &x) { x.actividad = s; }); },
                190));
        // The type selector casts between index and TipoPunto, so the texts R, P and H must stay
        // in the numeric order of that enum. The other cells store their text unchanged.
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
                // The id is captured by value, so the button still finds its own point after other
                // rows have been deleted.
                editar(
                    [&](RegistroCalidad &reg) {
                        reg.pcdc.removeIf([&](const PuntoControl &x) { return x.id == id; });
                    },
                    true);
            }),
        });
    }
    tj.cuerpo->addWidget(desplazableLateral(t.widget));
    return tj.marco;
}

} // namespace zarvo::ui
