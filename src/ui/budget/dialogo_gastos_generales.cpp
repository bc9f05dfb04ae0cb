/*
 * Builds the body of the general expenses dialog, where the amount is either a percentage of the
 * direct cost or the sum of a list of items. The constructor copies the mode, percentage and items
 * out of the budget, and the edits change those copies until a caller reads them with resultado.
 * Clicks in the catalogue and manual entries append to m_items, and each structural change to that
 * list rebuilds the project table so its widgets match the list again. Changes of mode,
 * percentage, quantity or price all end in refrescarTotales, which recomputes the amounts on view.
 * The top bar and both pages must exist before the mode is applied, because the refresh methods
 * write straight into their widgets.
 */
#include "ui/budget/dialogo_gastos_generales.h"

#include "core/budget/totales.h"
#include "core/comun/formato.h"
#include "ui/theme/iconos.h"
#include "ui/theme/tema.h"
#include "ui/widgets/campo_numero.h"
#include "ui/widgets/etiqueta_recortada.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

using budget::GastoGeneral;
using budget::GgModo;

namespace {

// The order has to match the header labels and the width array in crearListaProyecto, since these
// values are used directly as column numbers.
enum ColumnaProyecto { ColNombre, ColUnidad, ColCantidad, ColPrecio, ColTotal, ColQuitar };

// Plain text keeps a unit, type or name containing markup from being rendered as HTML. The "clase"
// property is set before the label is first shown.
QLabel *etiquetaApagada(const QString &texto, QWidget *padre)
{
    auto *l = new QLabel(texto, padre);
    l->setTextFormat(Qt::PlainText); // puede ser texto del usuario
    l->setProperty("clase", u"suave"_s);
    return l;
}

// Fila del catálogo: nombre (con la marca "nuevo" en las propias), familia · tipo debajo y el
// precio a la derecha. Los textos largos se recortan con "…" (ayuda con el texto entero) para
// que el precio quede siempre a la vista.
QWidget *filaCatalogo(const GastoGeneral &g, QWidget *padre)
{
    // Everything created below hangs from this widget, directly or through its layouts, so
    // destroying the row destroys its labels too.
    auto *fila = new QWidget(padre);
    auto *h = new QHBoxLayout(fila);
    h->setContentsMargins(8, 4, 8, 4);
    auto *textos = new QVBoxLayout;
    textos->setSpacing(0);
    auto *lineaNombre = new QHBoxLayout;
    lineaNombre->setSpacing(6);
    auto *nombre = new EtiquetaRecortada(g.nombre, fila);
    nombre->setObjectName(u"nombreCatalogo"_s);
    // Stretch 1 gives the name all the spare width, so the "nuevo" mark stays at its natural size
    // beside it.
    lineaNombre->addWidget(nombre, 1);
    // An entry whose user flag is absent counts as not user-made and gets no mark.
    if (g.user.value_or(false)) {
        auto *nuevo = new QLabel(u"nuevo"_s, fila);
        nuevo->setObjectName(u"marcaNuevo"_s);
        nuevo->setStyleSheet(u"color:#2e8b57; font-size:11px;"_s);
        lineaNombre->addWidget(nuevo);
    }
    textos->addLayout(lineaNombre);
    // Bajo el nombre, la familia (que cede con "…") y el tipo, que se ve siempre entero.
    auto *lineaTipo = new QHBoxLayout;
    lineaTipo->setSpacing(0);
    auto *familia = new EtiquetaRecortada(g.familia, fila);
    familia->setObjectName(u"familiaCatalogo"_s);
    familia->setProperty("clase", u"suave"_s);
    familia->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred); // el tipo va pegado
    lineaTipo->addWidget(familia);
    auto *tipo = etiquetaApagada(u" · "_s + g.tipo, fila);
    tipo->setObjectName(u"tipoCatalogo"_s);
    lineaTipo->addWidget(tipo);
    lineaTipo->addStretch(1);
    textos->addLayout(lineaTipo);
    h->addLayout(textos, 1);
    auto *precio = new QLabel(comun::formatearMonto(g.precio) + u'/' + g.unidad, fila);
    precio->setTextFormat(Qt::PlainText);
    precio->setObjectName(u"precioCatalogo"_s);
    h->addWidget(precio);
    // Los clics pasan a la lista. Un texto recortado muestra su ayuda con el texto entero;
    // en lo demás la ayuda es la del ítem ("Agregar al proyecto").
    for (QLabel *l : fila->findChildren<QLabel *>())
        if (!qobject_cast<EtiquetaRecortada *>(l))
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return fila;
}

} // namespace

// Takes its own copy of the items and computes the direct cost once. m_cd is not read again from
// the budget, so the percentages refer to the cost at the moment the dialog was built.
DialogoGastosGenerales::DialogoGastosGenerales(const budget::Presupuesto &doc, QWidget *parent,
                                               comun::AlmacenAjustes *almacen)
    : QWidget(parent)
    , m_almacen(almacen)
    , m_cd(budget::costoDirecto(doc))
    , m_modo(doc.ggModo)
    , m_items(doc.ggItems)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(18, 14, 18, 14);
    v->addWidget(crearBarraSuperior());
    m_paginas = new QStackedWidget(this);
    // The order of these two calls fixes the page numbers that cambiarModo uses: 0 for the
    // percentage, 1 for the detail.
    m_paginas->addWidget(crearPaginaPorcentaje());
    m_paginas->addWidget(crearPaginaDetalle());
    m_paginas->setMinimumHeight(440);
    v->addWidget(m_paginas, 1);

    // The stored percentage goes in before the first cambiarModo, because refrescarTotales takes
    // it from this field and not from the budget.
    m_campoPct->setValor(doc.ggPct);
    (m_modo == GgModo::Detallado ? m_radioDetallado : m_radioPorcentaje)->setChecked(true);
    // Needed for the detailed mode: checking m_radioDetallado does not toggle m_radioPorcentaje,
    // which was never checked, so its handler does not run and the stack would stay on page 0.
    cambiarModo(m_modo);
    refrescarCatalogo();
    refrescarListaProyecto();
}

// Creates the mode buttons and the total box. It runs before the pages are built, so m_total
// already exists when their fields begin to report changes.
QWidget *DialogoGastosGenerales::crearBarraSuperior()
{
    auto *barra = new QWidget(this);
    auto *h = new QHBoxLayout(barra);
    h->setContentsMargins(0, 0, 0, 0);
    m_radioPorcentaje = new QRadioButton(u" Porcentaje global"_s, barra);
    m_radioDetallado = new QRadioButton(u" Detallado por ítems"_s, barra);
    m_radioPorcentaje->setObjectName(u"modoPorcentaje"_s);
    m_radioDetallado->setObjectName(u"modoDetallado"_s);
    auto *grupo = new QButtonGroup(barra);
    grupo->addButton(m_radioPorcentaje);
    grupo->addButton(m_radioDetallado);
    // One connection covers both directions. The group is exclusive, so choosing either button
    // toggles this one: true means percentage, false means detail. Connecting the second button as
    // well would run cambiarModo twice per change.
    connect(m_radioPorcentaje, &QRadioButton::toggled, this,
            [this](bool activo) { cambiarModo(activo ? GgModo::Porcentaje : GgModo::Detallado); });
    h->addWidget(m_radioPorcentaje);
    h->addWidget(m_radioDetallado);
    h->addStretch(1);

    auto *caja = new QFrame(barra);
    caja->setFrameShape(QFrame::StyledPanel);
    auto *cv = new QVBoxLayout(caja);
    cv->setSpacing(0);
    cv->addWidget(etiquetaApagada(u"Total gastos generales"_s, caja));
    m_total = new QLabel(caja);
    m_total->setObjectName(u"totalGastos"_s);
    QFont negrita = m_total->font();
    negrita.setBold(true);
    m_total->setFont(negrita);
    cv->addWidget(m_total);
    h->addWidget(caja);
    return barra;
}

// Builds page 0: the percentage field and, below it, the amount that percentage gives. The direct
// cost goes into the label as fixed text, which is enough because m_cd does not change while the
// dialog lives.
QWidget *DialogoGastosGenerales::crearPaginaPorcentaje()
{
    auto *pagina = new QWidget(this);
    auto *v = new QVBoxLayout(pagina);
    v->addWidget(new QLabel(u"Gastos generales (%)"_s, pagina));
    m_campoPct = new CampoNumero(pagina);
    m_campoPct->setObjectName(u"campoPorcentaje"_s);
    m_campoPct->setMaximumWidth(160);
    connect(m_campoPct, &CampoNumero::valorCambiado, this,
            &DialogoGastosGenerales::refrescarTotales);
    v->addWidget(m_campoPct);
    auto *h = new QHBoxLayout;
    h->addWidget(
        etiquetaApagada(u"Monto (sobre CD "_s + comun::formatearMonto(m_cd) + u')', pagina));
    m_montoPct = new QLabel(pagina);
    m_montoPct->setObjectName(u"montoPorcentaje"_s);
    h->addWidget(m_montoPct);
    h->addStretch(1);
    v->addLayout(h);
    v->addStretch(1);
    return pagina;
}

QWidget *DialogoGastosGenerales::crearPaginaDetalle()
{
    auto *pagina = new QWidget(this);
    auto *h = new QHBoxLayout(pagina);
    h->setContentsMargins(0, 0, 0, 0);
    // The stretch factors split the width 10 to 13, so the project table gets slightly more than
    // half.
    h->addWidget(crearCatalogo(), 10);
    h->addWidget(crearListaProyecto(), 13);
    return pagina;
}

QWidget *DialogoGastosGenerales::crearCatalogo()
{
    auto *panel = new QWidget(this);
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);

    auto *fila = new QHBoxLayout;
    m_buscar = new QLineEdit(panel);
    m_buscar->setObjectName(u"buscarCatalogo"_s);
    m_buscar->setPlaceholderText(u"Buscar en el catálogo…"_s);
    m_buscar->setClearButtonEnabled(true);
    // textChanged also fires when the clear button empties the field, so the full list comes back
    // without a separate handler.
    connect(m_buscar, &QLineEdit::textChanged, this, &DialogoGastosGenerales::refrescarCatalogo);
    fila->addWidget(m_buscar, 1);
    m_cuenta = etiquetaApagada(QString(), panel);
    m_cuenta->setObjectName(u"cuentaCatalogo"_s);
    fila->addWidget(m_cuenta);
    v->addLayout(fila);

    m_catalogo = new QListWidget(panel);
    m_catalogo->setObjectName(u"listaCatalogo"_s);
    // A click adds the item instead of selecting it, so the list keeps no selected row.
    m_catalogo->setSelectionMode(QAbstractItemView::NoSelection);
    m_catalogo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The number stored in the item is a position in m_busqueda.entradas, not in the whole
    // catalogue. It holds only while the list and the search result come from the same
    // refrescarCatalogo call.
    connect(m_catalogo, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        agregarDesdeCatalogo(item->data(Qt::UserRole).toInt());
    });
    v->addWidget(m_catalogo, 1);

    auto *manual = new QHBoxLayout;
    m_nombreManual = new QLineEdit(panel);
    m_nombreManual->setObjectName(u"nombreManual"_s);
    m_nombreManual->setPlaceholderText(u"GG manual…"_s);
    m_unidadManual = new QLineEdit(panel);
    m_unidadManual->setObjectName(u"unidadManual"_s);
    m_unidadManual->setPlaceholderText(u"Unid."_s);
    m_unidadManual->setFixedWidth(56);
    m_precioManual = new CampoNumero(panel);
    m_precioManual->setObjectName(u"precioManual"_s);
    m_precioManual->setPlaceholderText(u"$"_s);
    m_precioManual->setFixedWidth(84);
    auto *agregar = new QToolButton(panel);
    agregar->setObjectName(u"agregarManual"_s);
    agregar->setText(u"+"_s);
    agregar->setToolTip(u"Agregar manual"_s);
    connect(agregar, &QToolButton::clicked, this, &DialogoGastosGenerales::agregarManual);
    manual->addWidget(m_nombreManual, 1);
    manual->addWidget(m_unidadManual);
    manual->addWidget(m_precioManual);
    manual->addWidget(agregar);
    v->addLayout(manual);
    return panel;
}

// Returns a stack whose page 0 is the hint for an empty project and page 1 the table.
// refrescarListaProyecto picks between them by the size of m_items.
QWidget *DialogoGastosGenerales::crearListaProyecto()
{
    m_proyecto = new QStackedWidget(this);
    auto *vacio
        = etiquetaApagada(u"Agrega gastos desde el catálogo de la izquierda."_s, m_proyecto);
    vacio->setObjectName(u"proyectoVacio"_s);
    vacio->setAlignment(Qt::AlignCenter);
    vacio->setWordWrap(true);
    m_proyecto->addWidget(vacio);

    m_tabla = new QTableWidget(0, 6, m_proyecto);
    m_tabla->setObjectName(u"tablaProyecto"_s);
    m_tabla->setHorizontalHeaderLabels(
        {u"Gasto"_s, u"Unid."_s, u"Cant."_s, u"Precio"_s, u"Total"_s, QString()});
    m_tabla->verticalHeader()->hide();
    m_tabla->setSelectionMode(QAbstractItemView::NoSelection);
    // Editing happens in the widgets placed in the cells, so the table's own editors are turned
    // off.
    m_tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QHeaderView *cab = m_tabla->horizontalHeader();
    cab->setSectionResizeMode(ColNombre, QHeaderView::Stretch);
    // Indexed by column. The leading 0 belongs to ColNombre, which stretches, and is skipped by
    // the loop.
    const int anchos[] = {0, 52, 52, 84, 96, 34};
    for (int c = ColUnidad; c <= ColQuitar; ++c)
        m_tabla->setColumnWidth(c, anchos[c]);
    m_proyecto->addWidget(m_tabla);
    return m_proyecto;
}

// Stores the mode before refreshing, because refrescarTotales reads m_modo to decide how the
// amount is computed. Neither the percentage nor the items are cleared, so switching back and
// forth loses nothing.
void DialogoGastosGenerales::cambiarModo(GgModo modo)
{
    m_modo = modo;
    m_paginas->setCurrentIndex(modo == GgModo::Detallado ? 1 : 0);
    refrescarTotales();
}

// Counts the catalogue anew on each call, which is why agregarManual can send an updated title by
// calling it again.
QString DialogoGastosGenerales::titulo() const
{
    return u"Maestro de gastos generales · "_s
           + QString::number(budget::tamanoCatalogoGastos(m_almacen));
}

// Recomputes two amounts. The box at the top follows the current mode, while the label on the
// percentage page is computed with GgModo::Porcentaje and an empty list, so it shows what the
// percentage gives even when the detail is active.
void DialogoGastosGenerales::refrescarTotales()
{
    const double pct = m_campoPct->valor();
    const double monto = budget::montoGastosGenerales(m_modo, m_cd, pct, m_items);
    m_total->setText(comun::formatearMonto(monto) + u" ("_s
                     + comun::formatearNumero(budget::participacionEnCd(monto, m_cd), 1, 1)
                     + u"% del CD)"_s);
    m_montoPct->setText(
        comun::formatearMonto(budget::montoGastosGenerales(GgModo::Porcentaje, m_cd, pct, {})));
}

// Replaces the search result and the rows together. Doing one without the other would leave rows
// whose stored index points at a different entry.
void DialogoGastosGenerales::refrescarCatalogo()
{
    m_busqueda = budget::buscarGastosGenerales(m_buscar->text(), 200, m_almacen);
    // The counter shows the total reported by the search, not the number of rows in the list.
    m_cuenta->setText(QString::number(m_busqueda.total));
    m_catalogo->clear();
    for (qsizetype i = 0; i < m_busqueda.entradas.size(); ++i) {
        QWidget *fila = filaCatalogo(m_busqueda.entradas.at(i), m_catalogo);
        auto *item = new QListWidgetItem(m_catalogo);
        item->setData(Qt::UserRole, int(i));
        item->setToolTip(u"Agregar al proyecto"_s);
        // The list does not size a row from its embedded widget, so the height is passed by hand.
        // Width 0 leaves the width to the list.
        item->setSizeHint(QSize(0, fila->sizeHint().height()));
        m_catalogo->setItemWidget(item, fila);
    }
}

// Rebuilds the whole table from m_items. The handlers of each row capture its index by value, so
// any insertion or removal has to come through here, or the remaining widgets would edit the wrong
// item.
void DialogoGastosGenerales::refrescarListaProyecto()
{
    m_tabla->setRowCount(0);
    m_tabla->setRowCount(int(m_items.size()));
    for (int i = 0; i < m_items.size(); ++i) {
        const GastoGeneral &g = m_items.at(i);
        auto *nombre = new QLineEdit(g.nombre);
        nombre->setCursorPosition(0); // que se lea el comienzo de los nombres largos
        // textEdited reports only what the user types. Name and unit do not enter the totals, so
        // writing them back is enough and no refresh follows.
        connect(nombre, &QLineEdit::textEdited, this,
                [this, i](const QString &t) { m_items[i].nombre = t; });
        auto *unidad = new QLineEdit(g.unidad);
        connect(unidad, &QLineEdit::textEdited, this,
                [this, i](const QString &t) { m_items[i].unidad = t; });
        // The row total goes through the same sum function with a one-item list, so the row does
        // not repeat the formula here.
        auto *total = new QLabel(comun::formatearMonto(budget::sumaGastosDetallados({g})));
        total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Creates the quantity or price field, chosen by the pointer to member. For example,
        // typing 3 in the quantity of row 2 sets m_items[2].cantidad to 3, rewrites that row's
        // total and then the overall one. The inner handler outlives this function, so it captures
        // index, member and label by value. The value is set before connecting, so filling the
        // field does not reach the handler.
        auto numero = [&](double valor, double GastoGeneral::*campo) {
            auto *c = new CampoNumero;
            c->setAlignment(Qt::AlignRight);
            c->setValor(valor);
            connect(c, &CampoNumero::valorCambiado, this, [this, i, campo, total](double x) {
                m_items[i].*campo = x;
                total->setText(comun::formatearMonto(budget::sumaGastosDetallados({m_items[i]})));
                refrescarTotales();
            });
            return c;
        };
        auto *quitar = new QToolButton;
        quitar->setIcon(icono(u"basura"_s, coloresActuales().textoSuave));
        quitar->setToolTip(u"Eliminar"_s);
        quitar->setAutoRaise(true);
        connect(quitar, &QToolButton::clicked, this, [this, i] { quitarItem(i); });

        m_tabla->setCellWidget(i, ColNombre, nombre);
        m_tabla->setCellWidget(i, ColUnidad, unidad);
        m_tabla->setCellWidget(i, ColCantidad, numero(g.cantidad, &GastoGeneral::cantidad));
        m_tabla->setCellWidget(i, ColPrecio, numero(g.precio, &GastoGeneral::precio));
        m_tabla->setCellWidget(i, ColTotal, total);
        m_tabla->setCellWidget(i, ColQuitar, quitar);
    }
    m_proyecto->setCurrentIndex(m_items.isEmpty() ? 0 : 1);
    refrescarTotales();
}

// Appends the clicked entry without looking for an equal one, so clicking twice adds two rows. An
// index outside the current search result is ignored.
void DialogoGastosGenerales::agregarDesdeCatalogo(int indice)
{
    if (indice < 0 || indice >= m_busqueda.entradas.size())
        return;
    m_items.append(budget::gastoParaProyecto(m_busqueda.entradas.at(indice)));
    refrescarListaProyecto();
    m_tabla->scrollToBottom();
}

// Adds a hand-written expense to the user's catalogue and to the project. Only the name is
// required: a blank one ends the call with the fields untouched, while unit and price may stay
// empty. The catalogue entry is handed over here, at once, whereas the project item waits in
// m_items for resultado.
void DialogoGastosGenerales::agregarManual()
{
    const QString nombre = m_nombreManual->text().trimmed();
    if (nombre.isEmpty())
        return;
    GastoGeneral entrada;
    entrada.nombre = nombre;
    entrada.unidad = m_unidadManual->text().trimmed();
    entrada.precio = m_precioManual->valor();
    // El catálogo guarda el precio redondeado; el proyecto lo conserva tal como se escribió.
    GastoGeneral item = budget::gastoParaProyecto(budget::agregarGastoUsuario(entrada, m_almacen));
    item.precio = entrada.precio;
    m_items.append(item);

    m_nombreManual->clear();
    m_unidadManual->clear();
    m_precioManual->clear();
    m_precioManual->setValor(0);
    // The new entry changes the catalogue, so the search is repeated with the text still in the
    // box. The new row therefore depends on that filter.
    refrescarCatalogo();
    refrescarListaProyecto();
    emit tituloCambiado(titulo());
    m_tabla->scrollToBottom();
}

// Removing an item shifts the ones after it. With three items, removing index 1 turns item 2 into
// item 1, while its widgets still hold 2, which is past the end. The rebuild gives them the right
// index.
void DialogoGastosGenerales::quitarItem(int indice)
{
    if (indice < 0 || indice >= m_items.size())
        return;
    m_items.removeAt(indice);
    refrescarListaProyecto();
}

// Returns the three values whatever the mode, so the item list is kept when the percentage is
// chosen, and the percentage when the detail is.
budget::AjusteGastosGenerales DialogoGastosGenerales::resultado() const
{
    return {m_modo, m_campoPct->valor(), m_items};
}

} // namespace zarvo::ui
