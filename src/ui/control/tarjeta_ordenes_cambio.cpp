/*
 * Shows the change orders as a table of live editors under a one-line contract summary. llenar()
 * rebuilds the rows from the list and ties each editor to the id of its order. An edit is then
 * wrapped as a function over the order and passed to the m_alEditar callback, while adding and
 * deleting go out as signals. The card never changes the list itself, so the owner applies each
 * edit and calls llenar() or mostrarResumen() when the view must follow.
 */
#include "ui/control/tarjeta_ordenes_cambio.h"

#include "core/comun/formato.h"
#include "ui/control/piezas_obra.h"
#include "ui/theme/iconos.h"
#include "ui/theme/tema.h"
#include "ui/widgets/campo_fecha.h"
#include "ui/widgets/campo_numero.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {

constexpr int kAltoFila = 36;

// Orden de las opciones del selector de estado.
const control::EstadoOrden kEstados[]
    = {control::EstadoOrden::Pendiente, control::EstadoOrden::Aprobada,
       control::EstadoOrden::Rechazada};

} // namespace

TarjetaOrdenesCambio::TarjetaOrdenesCambio(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(u"tarjetaOrdenes"_s);
    setProperty("clase", u"tarjeta"_s);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(18, 16, 18, 16);
    v->setSpacing(10);
    auto *cab = new QHBoxLayout;
    cab->addWidget(obra::tituloTarjeta(u"Órdenes de cambio"_s), 1);
    auto *nueva = new QPushButton(u"Nueva OC"_s);
    nueva->setObjectName(u"nuevaOrden"_s);
    nueva->setIcon(icono(u"mas"_s, coloresActuales().texto));
    nueva->setCursor(Qt::PointingHandCursor);
    connect(nueva, &QPushButton::clicked, this, &TarjetaOrdenesCambio::nuevaPedida);
    cab->addWidget(nueva);
    v->addLayout(cab);

    m_resumen = new QLabel;
    m_resumen->setObjectName(u"resumenOrdenes"_s);
    m_resumen->setTextFormat(Qt::RichText); // solo cifras y textos fijos
    v->addWidget(m_resumen);

    m_tabla = new QTableWidget(0, 6);
    m_tabla->setObjectName(u"tablaOrdenes"_s);
    m_tabla->setHorizontalHeaderLabels(
        {u"N°"_s, u"Fecha"_s, u"Descripción"_s, u"Estado"_s, u"Monto (neto)"_s, QString()});
    m_tabla->horizontalHeaderItem(4)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_tabla->verticalHeader()->hide();
    m_tabla->verticalHeader()->setDefaultSectionSize(kAltoFila);
    m_tabla->setSelectionMode(QAbstractItemView::NoSelection);
    m_tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabla->setFocusPolicy(Qt::NoFocus);
    m_tabla->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tabla->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_tabla->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    // Column 2 stretches to take the remaining width, so its 0 is never applied and the loop below
    // skips it.
    const int anchos[] = {44, 128, 0, 118, 130, 36};
    for (int c : {0, 1, 3, 4, 5})
        m_tabla->setColumnWidth(c, anchos[c]);
    v->addWidget(m_tabla);

    auto *nota
        = new QLabel(u"Solo las OC <b>aprobadas</b> modifican el contrato vigente. Usa monto "
                     "negativo para disminuciones de obra."_s);
    nota->setObjectName(u"notaOrdenes"_s);
    nota->setTextFormat(Qt::RichText);
    nota->setProperty("clase", u"suave"_s);
    nota->setWordWrap(true);
    v->addWidget(nota);
}

void TarjetaOrdenesCambio::mostrarResumen(const control::ResumenFinanciero &f)
{
    const ColoresTema &col = coloresActuales();
    // The sign is written by hand, so the amount is formatted without one: -500 goes through
    // std::abs as 500, after a minus sign and in the negative colour. Zero takes the first branch
    // and shows a plus.
    const QString modificaciones
        = f.montoOC >= 0 ? u"+ "_s + comun::formatearMonto(f.montoOC)
                         : u"<span style=\"color:%1\">\u2212 %2</span>"_s.arg(
                             col.negativo.name(), comun::formatearMonto(std::abs(f.montoOC)));
    m_resumen->setText(
        u"Contrato base <b>%1</b>&nbsp;&nbsp;·&nbsp;&nbsp;Modificaciones aprobadas "
        "%2&nbsp;&nbsp;·&nbsp;&nbsp;Contrato vigente <b style=\"color:%3\">%4</b>"_s.arg(
            comun::formatearMonto(f.contratoBase), modificaciones, col.acento.name(),
            comun::formatearMonto(f.total)));
}

// Every cell is replaced on each call, so an editor that is open at that moment loses its focus
// and cursor. That is why plain text, date and amount edits are reported with estructura false.
void TarjetaOrdenesCambio::llenar(const QList<control::OrdenCambio> &ordenes)
{
    m_tabla->setRowCount(int(ordenes.size()));
    // With no orders the whole table goes, header included, and only the summary and the note
    // remain.
    m_tabla->setVisible(!ordenes.isEmpty());
    // Common exit for the row editors. Without a callback the edit is dropped. Note that the
    // callback takes the change before the flag, the reverse of this lambda.
    const auto editar = [this](const QString &id, bool estructura, auto cambio) {
        if (m_alEditar)
            m_alEditar(id, cambio, estructura);
    };
    for (int i = 0; i < ordenes.size(); ++i) {
        const control::OrdenCambio &o = ordenes[i];
        // The handlers outlive this call, so they capture a copy of the id and not the reference
        // o, which belongs to the caller's list.
        const QString id = o.id;
        auto *n = new QTableWidgetItem(u"N° %1"_s.arg(o.numero));
        n->setForeground(coloresActuales().textoSuave);
        m_tabla->setItem(i, 0, n);

        auto *fecha = new CampoFecha;
        fecha->setTexto(o.fecha);
        // The inner lambda refers to iso by reference, so the callback must apply the change
        // before it returns and not keep it for later. The description handler below has the same
        // limit.
        connect(fecha, &CampoFecha::fechaCambiada, this, [editar, id](const QString &iso) {
            editar(id, false, [&](control::OrdenCambio &x) { x.fecha = iso; });
        });
        m_tabla->setCellWidget(i, 1, fecha);

        auto *desc = new QLineEdit(o.descripcion);
        desc->setPlaceholderText(u"Aumento de obra, partida extraordinaria…"_s);
        // textEdited fires only for what the user types, not when code sets the text.
        connect(desc, &QLineEdit::textEdited, this, [editar, id](const QString &t) {
            editar(id, false, [&](control::OrdenCambio &x) { x.descripcion = t; });
        });
        m_tabla->setCellWidget(i, 2, desc);

        auto *estado = new QComboBox;
        estado->addItems({u"Pendiente"_s, u"Aprobada"_s, u"Rechazada"_s});
        // The position in kEstados is also the index in the combo, so the texts above must keep
        // the same order: Rechazada is found at position 2 and selects the third text.
        estado->setCurrentIndex(int(std::find(std::begin(kEstados), std::end(kEstados), o.estado)
                                    - std::begin(kEstados)));
        // Connected after the initial selection, so filling a row does not report an edit.
        connect(estado, &QComboBox::currentIndexChanged, this, [editar, id](int k) {
            if (k < 0 || k >= int(std::size(kEstados)))
                return;
            const control::EstadoOrden e = kEstados[k];
            // Cambia qué órdenes se certifican y el contrato vigente.
            editar(id, true, [e](control::OrdenCambio &x) { x.estado = e; });
        });
        m_tabla->setCellWidget(i, 3, estado);

        auto *monto = new CampoNumero;
        monto->setAlignment(Qt::AlignRight);
        monto->setPlaceholderText(u"0"_s);
        // A zero amount leaves the field blank, so the grey 0 of the placeholder shows instead of
        // a value to erase.
        if (o.monto != 0)
            monto->setValor(o.monto);
        connect(monto, &CampoNumero::valorCambiado, this, [editar, id](double x) {
            // A value that is not finite is stored as 0, so NaN or infinity never reaches the
            // order; -500 passes unchanged.
            const double v = std::isfinite(x) ? x : 0; // negativo: disminución de obra
            editar(id, false, [v](control::OrdenCambio &o) { o.monto = v; });
        });
        m_tabla->setCellWidget(i, 4, monto);

        auto *borrar = new QToolButton;
        borrar->setIcon(icono(u"basura"_s, coloresActuales().negativo));
        borrar->setToolTip(u"Eliminar"_s);
        borrar->setAutoRaise(true);
        connect(borrar, &QToolButton::clicked, this, [this, id] { emit borrarPedido(id); });
        m_tabla->setCellWidget(i, 5, borrar);
    }
    // The vertical scroll bar is off, so the table must be tall enough for all its rows: three
    // orders take 3 × 36 = 108 px, plus the header and 4 px of margin.
    m_tabla->setFixedHeight(m_tabla->horizontalHeader()->sizeHint().height() + 4
                            + kAltoFila * int(ordenes.size()));
}

} // namespace zarvo::ui
