/*
 * Builds the editing form for one cubicación and keeps its figures current without recreating the
 * input fields. Each control hands a small change to editar(), which applies it to a copy of m_c
 * and emits cambiada() if something differs. The figures are not recalculated there: they change
 * when actualizar() is called with a cubicación, which also replaces m_c and feeds the table
 * model. The constructor creates every widget first and ends with actualizar(), so first display
 * and later refreshes share one path. firma() condenses what the built fields depend on, so a
 * caller can compare it with firmaArmada() and decide between refreshing and building a new panel.
 */
#include "ui/quantities/detalle_cubicacion.h"

#include "core/budget/numeracion.h"
#include "core/comun/formato.h"
#include "core/quantities/columnas_cubicacion.h"
#include "ui/quantities/modelo_elementos.h"
#include "ui/quantities/tabla_elementos.h"
#include "ui/theme/iconos.h"
#include "ui/theme/tema.h"
#include "ui/widgets/campo_numero.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {

using namespace zarvo::quantities;

// Números de esta vista: es-CL con hasta 2 decimales.
QString num(double x)
{
    // NaN and infinities are shown as 0, so a calculation that gives no usable number still leaves
    // a readable label.
    return comun::formatearNumero(std::isfinite(x) ? x : 0, 0, 2);
}

// Plain text is forced because QLabel otherwise detects rich text by itself, and a material name
// containing tags would be rendered instead of shown as written. The label has no parent until a
// layout adopts it.
QLabel *etiqueta(const QString &texto, bool suave = false)
{
    auto *l = new QLabel(texto);
    l->setTextFormat(Qt::PlainText);
    if (suave)
        l->setProperty("clase", u"suave"_s);
    return l;
}

QFrame *tarjeta()
{
    auto *f = new QFrame;
    f->setProperty("clase", u"tarjeta"_s);
    return f;
}

} // namespace

// Joins id, type and element ids in order: cubicación "c7" of type "losa" with elements "a" and
// "b" gives "c7|losa|a|b". Adding, removing or reordering elements changes the result, while
// editing a name, a dimension or a parameter does not, so typing does not call for a rebuild.
QString DetalleCubicacion::firma(const Cubicacion &c)
{
    QString f = c.id + u'|' + c.tipo;
    for (const ElementoCubicacion &e : c.elementos)
        f += u'|' + e.id;
    return f;
}

// m_c and m_firma are set before any widget exists, because armarParametros() and armarTabla()
// read m_c. Initial values are placed in the controls before their signals are connected, so
// filling the form does not count as an edit.
DetalleCubicacion::DetalleCubicacion(const Cubicacion &c, const budget::Presupuesto &doc,
                                     QWidget *parent)
    : QWidget(parent)
    , m_c(c)
    , m_firma(firma(c))
{
    setObjectName(u"detalleCubicacion"_s);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(12);

    // 1. Nombre, partida vinculada y unidad de entrada.
    auto *fila = new QHBoxLayout;
    auto *nombre = new QLineEdit(c.nombre);
    nombre->setObjectName(u"nombreCubicacion"_s);
    // textEdited fires for typing but not for setText(). The text can be captured by reference
    // because editar() runs the change before it returns.
    connect(nombre, &QLineEdit::textEdited, this,
            [this](const QString &t) { editar([&t](Cubicacion &x) { x.nombre = t; }); });
    fila->addWidget(nombre, 2);
    auto *partida = new QComboBox;
    partida->setObjectName(u"partidaVinculada"_s);
    partida->addItem(u"Sin vincular a partida"_s, QString());
    // Numbering covers every line of the budget, not just the partidas, so the loop below walks by
    // index and passes that same index to codigo() even though it skips the other lines.
    const budget::ResultadoNumeracion numeracion = budget::numerarLineas(doc);
    for (qsizetype i = 0; i < doc.lineas.size(); ++i) {
        const budget::LineaPresupuesto &l = doc.lineas.at(i);
        if (l.esPartida())
            partida->addItem(numeracion.codigo(i) + u" · "_s
                                 + (l.descripcion.isEmpty() ? u"(sin nombre)"_s : l.descripcion),
                             l.id);
    }
    // Un vínculo a una partida borrada no tiene opción: se muestra sin elegir ninguna.
    partida->setCurrentIndex(c.partidaId ? partida->findData(*c.partidaId) : 0);
    // activated fires on a user's choice, not on setCurrentIndex(). The first entry carries an
    // empty id, which is turned into nullopt so that "unlinked" has a single representation, the
    // one actualizar() tests with has_value().
    connect(partida, &QComboBox::activated, this, [this, partida](int i) {
        const QString id = partida->itemData(i).toString();
        editar([&id](Cubicacion &x) {
            x.partidaId = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
        });
    });
    fila->addWidget(partida, 3);
    fila->addWidget(etiqueta(u"Dimensiones en"_s, true));
    auto *unidad = new QComboBox;
    unidad->setObjectName(u"unidadEntrada"_s);
    unidad->setToolTip(u"Unidad en que ingresas las dimensiones (L, A, H). Se convierte a metros "
                       "para el cálculo."_s);
    for (const UnidadEntrada &u : unidadesEntrada())
        unidad->addItem(u.label, u.codigo);
    // findData() returns -1 for a unit that is not in the list; max() turns that into 0 and the
    // first unit is displayed. m_c keeps its stored unit until the user picks one.
    unidad->setCurrentIndex(std::max(0, unidad->findData(c.unidadEntrada)));
    connect(unidad, &QComboBox::activated, this, [this, unidad](int i) {
        const QString u = unidad->itemData(i).toString();
        editar([&u](Cubicacion &x) { x.unidadEntrada = u; });
    });
    fila->addWidget(unidad, 1);
    v->addLayout(fila);

    // 2. Parámetros del tipo.
    if (QWidget *p = armarParametros())
        v->addWidget(p);

    // 3 y 4. Elementos.
    v->addWidget(armarTabla());

    // 5. Totales.
    auto *barra = tarjeta();
    barra->setObjectName(u"barraTotales"_s);
    auto *hb = new QHBoxLayout(barra);
    hb->setContentsMargins(12, 8, 12, 8);
    QFont chica = font();
    chica.setPixelSize(12);
    auto *subtotal = etiqueta(u"Subtotal "_s, true);
    m_subtotal = etiqueta({}, true);
    m_subtotal->setObjectName(u"subtotalCubicacion"_s);
    // The fixed size keeps the loss field beside it from moving as the figure gains or loses
    // digits.
    m_subtotal->setFixedSize(110, 20);
    m_subtotal->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto *perdidas = etiqueta(u" · Pérdidas "_s, true);
    for (QLabel *l : {subtotal, m_subtotal, perdidas})
        l->setFont(chica);
    auto *perdida = new CampoNumero;
    perdida->setObjectName(u"perdidaPct"_s);
    perdida->setFixedWidth(44);
    perdida->setAlignment(Qt::AlignRight);
    perdida->setValor(c.perdidaPct);
    connect(perdida, &CampoNumero::valorCambiado, this, [this](double x) {
        editar([x](Cubicacion &c) { c.perdidaPct = std::isfinite(x) ? x : 0; });
    });
    auto *pct = etiqueta(u" %"_s, true);
    pct->setFont(chica);
    hb->addWidget(subtotal);
    hb->addWidget(m_subtotal);
    hb->addWidget(perdidas);
    hb->addWidget(perdida);
    hb->addWidget(pct);
    hb->addStretch();
    hb->addWidget(etiqueta(u"Total "_s));
    m_total = etiqueta({});
    m_total->setObjectName(u"totalCubicacion"_s);
    QFont grande = font();
    grande.setPixelSize(17);
    grande.setBold(true);
    m_total->setFont(grande);
    m_total->setFixedSize(200, 28);
    m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    hb->addWidget(m_total);
    v->addWidget(barra);

    // 6. Materiales derivados.
    m_panelDerivados = tarjeta();
    m_panelDerivados->setObjectName(u"panelDerivados"_s);
    auto *vd = new QVBoxLayout(m_panelDerivados);
    vd->setContentsMargins(12, 8, 12, 8);
    auto *td = etiqueta(u"Materiales derivados"_s);
    QFont ftd = td->font();
    ftd.setWeight(QFont::DemiBold);
    td->setFont(ftd);
    vd->addWidget(td);
    m_derivadosGrid = new QGridLayout;
    m_derivadosGrid->setColumnStretch(0, 1);
    vd->addLayout(m_derivadosGrid);
    v->addWidget(m_panelDerivados);

    // 7 y 8. Envíos.
    auto *botones = new QHBoxLayout;
    m_enviar = new QPushButton(u"Enviar cantidad"_s);
    m_enviar->setObjectName(u"enviarCantidad"_s);
    m_enviar->setIcon(icono(u"flecha-abajo"_s, coloresActuales().texto));
    // The buttons just forward their click as a signal; whoever owns this panel does the sending.
    connect(m_enviar, &QPushButton::clicked, this, &DetalleCubicacion::enviarPedido);
    m_derivados = new QPushButton(u"Cantidad + derivados al APU"_s);
    m_derivados->setObjectName(u"cargarDerivados"_s);
    m_derivados->setProperty("clase", u"primario"_s);
    connect(m_derivados, &QPushButton::clicked, this, &DetalleCubicacion::derivadosPedido);
    botones->addWidget(m_enviar);
    botones->addWidget(m_derivados);
    botones->addStretch();
    v->addLayout(botones);
    m_notaVinculo = etiqueta(u"Vincula una partida para enviar la cantidad."_s, true);
    m_notaVinculo->setObjectName(u"notaVinculo"_s);
    v->addWidget(m_notaVinculo);
    v->addStretch();

    // Must come after all the widgets are created: it writes to the labels, the derived materials
    // grid, the buttons and the table model without checking for null.
    actualizar(c, doc);
}

// Returns null when the type has no parameters, and the constructor then adds no panel. The
// controls follow the type held at construction, which is why the type is part of firma().
QWidget *DetalleCubicacion::armarParametros()
{
    const QList<ParametroCubicacion> params = parametrosTipo(m_c.tipoCalculo());
    if (params.isEmpty())
        return nullptr;
    auto *panel = tarjeta();
    panel->setObjectName(u"panelParametros"_s);
    auto *h = new QHBoxLayout(panel);
    h->setContentsMargins(12, 8, 12, 8);
    h->setSpacing(8);
    for (const ParametroCubicacion &p : params) {
        h->addWidget(etiqueta(p.label, true));
        // Copied so that the lambdas can hold it by value; params is gone by the time the user
        // edits a control.
        const QString campo = p.campo;
        const QJsonValue actual = m_c.params.value(campo);
        switch (p.tipo) {
        case TipoControl::Seleccion: {
            auto *sel = new QComboBox;
            sel->setObjectName(u"param_"_s + campo);
            for (const OpcionParametro &o : p.opciones)
                sel->addItem(o.t, o.v);
            // A missing or unknown value gives -1, so the selector appears with nothing chosen
            // instead of suggesting an option that is not stored.
            sel->setCurrentIndex(sel->findData(actual.toString()));
            connect(sel, &QComboBox::activated, this, [this, sel, campo](int i) {
                const QString v = sel->itemData(i).toString();
                editar([&](Cubicacion &c) { fijarParametro(c, campo, v); });
            });
            h->addWidget(sel);
            break;
        }
        case TipoControl::Numero: {
            auto *n = new CampoNumero;
            n->setObjectName(u"param_"_s + campo);
            n->setFixedWidth(80);
            // A parameter that is missing or is not a number in the JSON reads as 0 here.
            n->setValor(actual.toDouble());
            connect(n, &CampoNumero::valorCambiado, this, [this, campo](double x) {
                editar([&](Cubicacion &c) { fijarParametro(c, campo, std::isfinite(x) ? x : 0); });
            });
            h->addWidget(n);
            break;
        }
        case TipoControl::Texto: {
            auto *t = new QLineEdit(actual.toString());
            t->setObjectName(u"param_"_s + campo);
            t->setFixedWidth(90);
            connect(t, &QLineEdit::textEdited, this, [this, campo](const QString &x) {
                editar([&](Cubicacion &c) { fijarParametro(c, campo, x); });
            });
            h->addWidget(t);
            break;
        }
        }
        h->addSpacing(10);
    }
    h->addStretch();
    return panel;
}

// Creates m_modelo and m_tabla, both needed before the first actualizar().
QWidget *DetalleCubicacion::armarTabla()
{
    auto *caja = new QWidget;
    auto *v = new QVBoxLayout(caja);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
    auto *marco = tarjeta();
    auto *g = new QVBoxLayout(marco);
    g->setContentsMargins(8, 6, 8, 6);
    m_modelo = new ModeloElementos(m_c, this);
    // The model delivers a whole edited cubicación, which replaces the current one. Its copy must
    // therefore stay in step with m_c, which is why actualizar() passes it every new state; a
    // stale copy would undo a name or parameter changed elsewhere in the form.
    connect(m_modelo, &ModeloElementos::edicionPedida, this,
            [this](const Cubicacion &c) { editar([&c](Cubicacion &x) { x = c; }); });
    m_tabla = new TablaElementos(m_modelo);
    g->addWidget(m_tabla);
    v->addWidget(marco);

    auto *agregar = new QPushButton(u"Agregar elemento"_s);
    agregar->setObjectName(u"agregarElemento"_s);
    agregar->setIcon(icono(u"mas"_s, coloresActuales().texto));
    agregar->setStyleSheet(
        u"QPushButton { border: 1px dashed %1; }"_s.arg(coloresActuales().linea.name()));
    connect(agregar, &QPushButton::clicked, this, [this] {
        // The extra element makes firma() differ from the stored m_firma, which is how the owner
        // can tell that this panel no longer matches its rows.
        editar([](Cubicacion &c) { c.elementos.append(crearElementoCubicacion()); });
    });
    v->addWidget(agregar);
    return caja;
}

// Single exit for the form's edits. The change works on a copy, so it can be compared with the
// current state: choosing the unit already selected, for example, emits nothing.
void DetalleCubicacion::editar(const std::function<void(Cubicacion &)> &cambio)
{
    Cubicacion c = m_c;
    cambio(c);
    if (c == m_c)
        return;
    // m_c is updated before emitting, so a further edit starts from this one even if the receiver
    // has not answered yet. The signal carries the local copy, which stays valid if a slot calls
    // actualizar() and overwrites m_c meanwhile.
    m_c = c;
    emit cambiada(c);
}

namespace {

// Cambiar el texto de una etiqueta invalida la disposición de todo el detalle: solo si cambió.
void fijarTexto(QLabel *l, const QString &t)
{
    if (l->text() != t)
        l->setText(t);
}

} // namespace

// Leaves the name, partida, unit, loss and parameter controls untouched, so focus and cursor
// survive. A cubicación with another firma() needs a new panel, since m_firma is not recalculated
// here.
void DetalleCubicacion::actualizar(const Cubicacion &c, const budget::Presupuesto &doc)
{
    Q_UNUSED(doc);
    m_c = c;
    const QString unidad = unidadCubicacion(c);
    m_modelo->actualizar(c);
    const ResultadoCubicacion res = calcularCubicacion(c);
    fijarTexto(m_subtotal, num(res.subtotal) + u' ' + unidad);
    fijarTexto(m_total, num(res.total) + u' ' + unidad);
    const QString color = u"color: %1;"_s.arg(coloresActuales().acento.name());
    // Setting a style sheet makes Qt restyle the label, so it is applied only when the accent
    // colour differs from the one in use.
    if (m_total->styleSheet() != color)
        m_total->setStyleSheet(color);

    m_panelDerivados->setVisible(!res.derivados.isEmpty());
    // Las filas de derivados se arman una vez (la lista de un tipo no cambia de largo) y
    // luego solo cambian sus cifras.
    if (m_derivadosGrid->rowCount() != res.derivados.size() || m_derivadosGrid->isEmpty()) {
        // takeAt() hands over the layout item but not its widget, so both are deleted, the widget
        // first because it is reached through the item. An empty QGridLayout already reports one
        // row; without the isEmpty() test, a single derived material would match that count and
        // the loop further down would dereference a null item.
        while (QLayoutItem *it = m_derivadosGrid->takeAt(0)) {
            delete it->widget();
            delete it;
        }
        for (int k = 0; k < res.derivados.size(); ++k) {
            m_derivadosGrid->addWidget(etiqueta({}, true), k, 0);
            auto *cant = etiqueta({});
            QFont fb = cant->font();
            fb.setBold(true);
            cant->setFont(fb);
            cant->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            cant->setFixedSize(120, 20);
            m_derivadosGrid->addWidget(cant, k, 1);
            m_derivadosGrid->addWidget(etiqueta({}), k, 2);
        }
    }
    for (int k = 0; k < res.derivados.size(); ++k) {
        const MaterialDerivado &m = res.derivados.at(k);
        if (auto *l = qobject_cast<QLabel *>(m_derivadosGrid->itemAtPosition(k, 0)->widget()))
            fijarTexto(l, m.nombre);
        if (auto *l = qobject_cast<QLabel *>(m_derivadosGrid->itemAtPosition(k, 1)->widget()))
            fijarTexto(l, num(m.cantidad));
        if (auto *l = qobject_cast<QLabel *>(m_derivadosGrid->itemAtPosition(k, 2)->widget()))
            fijarTexto(l, m.unidad);
    }

    const bool vinculada = c.partidaId.has_value();
    m_enviar->setEnabled(vinculada);
    // Loading derived materials also needs a positive total: a linked cubicación with total 0 can
    // send its quantity but not its derived materials. A NaN total fails the comparison too, so
    // the button stays disabled.
    m_derivados->setEnabled(vinculada && res.total > 0);
    m_notaVinculo->setVisible(!vinculada);
}

} // namespace zarvo::ui
