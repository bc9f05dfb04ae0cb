/*
 * Shows a project's payment statements and change orders and writes the user's edits back to the
 * document. Loading reads the document into m_control, along with the base, planned curve and
 * window that stay fixed while editing, and reconstruir() fills the cards, the list and the
 * editor. Edits pass through editarControl(), editarOrdenes() or editarEstado(), which drop those
 * that change nothing, save the part they handle and call recalcular() to renew the chain m_cadena
 * and its figures. Changes to the rows also end in reconstruir(), queued or direct. What the
 * editor shows is decided by idMostrado().
 */
#include "ui/control/vista_estados_pago.h"

#include "core/comun/fechas.h"
#include "core/comun/formato.h"
#include "documents/documentos_control.h"
#include "ui/control/editor_estado_pago.h"
#include "ui/control/piezas_obra.h"
#include "ui/control/tarjeta_curva_financiera.h"
#include "ui/control/tarjeta_ordenes_cambio.h"
#include "ui/documents/visor_pdf.h"
#include "ui/frame/soporte_documento.h"
#include "ui/theme/iconos.h"
#include "ui/theme/tema.h"
#include "ui/widgets/toast.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {

// Sets both the row height and the fixed table height worked out in llenarLista(), so the two stay
// in step.
constexpr int kAltoFilaLista = 54;

// Una fila de la lista: "EP N° {n}" con el neto a la derecha y debajo "{fecha} · acum {p}%".
// Los clics pasan a la tabla, que elige la fila.
class RotuloEstado : public QWidget
{
public:
    RotuloEstado()
        : m_numero(obra::etiqueta(QString()))
        , m_neto(obra::etiqueta(QString()))
        , m_detalle(obra::etiqueta(QString(), u"suave"_s))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *g = new QGridLayout(this);
        g->setContentsMargins(8, 5, 6, 5);
        g->setHorizontalSpacing(8);
        g->setVerticalSpacing(1);
        m_numero->setObjectName(u"numeroEstado"_s);
        m_neto->setObjectName(u"netoEstado"_s);
        m_detalle->setObjectName(u"detalleEstado"_s);
        QFont f = m_numero->font();
        f.setWeight(QFont::DemiBold);
        m_numero->setFont(f);
        f.setWeight(QFont::Bold);
        m_neto->setFont(f);
        m_neto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(m_numero, 0, 0);
        g->addWidget(m_neto, 0, 1);
        // The detail spans both columns, and the stretch on column 0 pushes the net amount to the
        // right edge.
        g->addWidget(m_detalle, 1, 0, 1, 2);
        g->setColumnStretch(0, 1);
    }

    // Refills the labels in place, so recalcular() can refresh a row without replacing its widget.
    // An acumPct of 42.6 reads "acum 43%".
    void mostrar(const control::CalculoEstadoPago &e)
    {
        m_numero->setText(u"EP N° %1"_s.arg(e.ep.numero));
        m_neto->setText(comun::formatearMonto(e.neto));
        m_detalle->setText(
            u"%1 · acum %2%"_s.arg(comun::formatearFecha(e.ep.fecha))
                .arg(QString::number(comun::redondearDecimales(e.acumPct, 0), 'f', 0)));
    }

private:
    QLabel *m_numero;
    QLabel *m_neto;
    QLabel *m_detalle;
};

} // namespace

// Builds the widgets once, without figures, which arrive with mostrar(). The empty-state card and
// the two-column block both go into the layout here, and recalcular() later decides which one is
// visible.
VistaEstadosPago::VistaEstadosPago(QWidget *parent, store::AlmacenProyectos *almacen,
                                   std::function<QDateTime()> ahora, comun::AlmacenAjustes *ajustes)
    : VistaDocumento(parent, almacen, std::move(ahora))
{
    auto *nuevo = new QPushButton(u"Nuevo estado de pago"_s);
    nuevo->setObjectName(u"nuevoEstado"_s);
    nuevo->setProperty("clase", u"primario"_s);
    nuevo->setIcon(icono(u"mas"_s, coloresActuales().sobreAcento));
    nuevo->setCursor(Qt::PointingHandCursor);
    connect(nuevo, &QPushButton::clicked, this, &VistaEstadosPago::nuevoEstado);
    QVBoxLayout *v = armar({.icono = u"recibo"_s, .titulo = u"Estados de pago"_s});
    agregarAcciones({nuevo});

    auto *tejas = new QHBoxLayout;
    tejas->setSpacing(12);
    m_tejaVigente = obra::agregarTeja(tejas, u"Contrato vigente (neto)"_s, u"tejaVigente"_s, false);
    m_tejaCertificado
        = obra::agregarTeja(tejas, u"Certificado acumulado"_s, u"tejaCertificado"_s, true);
    m_tejaPorCertificar
        = obra::agregarTeja(tejas, u"Por certificar"_s, u"tejaPorCertificar"_s, false);
    m_tejaRetencion = obra::agregarTeja(tejas, u"Retención acumulada"_s, u"tejaRetencion"_s, false);
    v->addLayout(tejas);

    m_ordenes = new TarjetaOrdenesCambio;
    // The card hands over an order's id and a function that changes it. It runs on a copy of the
    // list, so an id that is no longer there alters nothing and nothing is saved. Capturing by
    // reference works because editarOrdenes() calls the inner lambda before it returns.
    m_ordenes->setAlEditar([this](const QString &id, const auto &cambio, bool estructura) {
        editarOrdenes(
            [&](QList<control::OrdenCambio> &lista) {
                for (control::OrdenCambio &o : lista)
                    if (o.id == id)
                        cambio(o);
            },
            estructura);
    });
    connect(m_ordenes, &TarjetaOrdenesCambio::nuevaPedida, this, &VistaEstadosPago::nuevaOrden);
    connect(m_ordenes, &TarjetaOrdenesCambio::borrarPedido, this, [this](const QString &id) {
        editarOrdenes(
            [&](QList<control::OrdenCambio> &lista) {
                lista.removeIf([&](const auto &o) { return o.id == id; });
            },
            true);
    });
    v->addWidget(m_ordenes);

    m_curva = new TarjetaCurvaFinanciera;
    v->addWidget(m_curva);

    m_sinEstados = obra::tarjeta(u"sinEstados"_s);
    auto *vs = new QVBoxLayout(m_sinEstados);
    vs->setContentsMargins(18, 22, 18, 22);
    auto *vacio
        = new QLabel(u"Aún no hay estados de pago. Crea el primero con “<b>Nuevo estado de "
                     "pago</b>”; se prellenará con el avance registrado en Control de obra."_s);
    vacio->setObjectName(u"textoSinEstados"_s);
    vacio->setTextFormat(Qt::RichText); // texto fijo
    vacio->setWordWrap(true);
    vs->addWidget(vacio);
    v->addWidget(m_sinEstados);

    m_columnas = new QWidget;
    auto *h = new QHBoxLayout(m_columnas);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(16);
    auto *izq = obra::tarjeta(u"tarjetaLista"_s);
    auto *vl = new QVBoxLayout(izq);
    vl->setContentsMargins(14, 14, 14, 14);
    vl->addWidget(obra::tituloTarjeta(u"Estados de pago"_s));
    m_lista = new QTableWidget(0, 2);
    m_lista->setObjectName(u"listaEstados"_s);
    m_lista->horizontalHeader()->hide();
    m_lista->verticalHeader()->hide();
    m_lista->verticalHeader()->setDefaultSectionSize(kAltoFilaLista);
    m_lista->setShowGrid(false);
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lista->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lista->setFocusPolicy(Qt::NoFocus);
    m_lista->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_lista->setColumnWidth(1, 34);
    m_lista->setCursor(Qt::PointingHandCursor);
    // The id sits in the item of column 0, so it is read there whichever column was clicked.
    connect(m_lista, &QTableWidget::cellClicked, this, [this](int fila, int) {
        if (QTableWidgetItem *it = m_lista->item(fila, 0))
            elegir(it->data(Qt::UserRole).toString());
    });
    vl->addWidget(m_lista, 1);
    izq->setFixedWidth(330);
    h->addWidget(izq, 0, Qt::AlignTop);
    m_editor = new EditorEstadoPago(nullptr, ajustes);
    // The id is asked for at each edit, not when the editor is built, so the change lands on the
    // statement shown at that moment.
    m_editor->setAlEditar([this](const auto &cambio) { editarEstado(idMostrado(), cambio); });
    connect(m_editor, &EditorEstadoPago::certificadoPedido, this,
            &VistaEstadosPago::abrirCertificado);
    h->addWidget(m_editor, 1, Qt::AlignTop);
    v->addWidget(m_columnas);
    v->addStretch(1);
}

QTableView *VistaEstadosPago::tablaCantidades() const
{
    return m_editor->tablaCantidades();
}

// A choice made in the previous project must not reach the next one, which then opens on its
// highest-numbered statement.
void VistaEstadosPago::antesDeCargar()
{
    m_elegido.clear();
    m_elegidoBorrado = false;
}

// m_control has to come first, because the cut-off date and the window are worked out from it.
// Edits to statements and orders reuse the base, the planned curve and the window, so a change to
// what those depend on has to come back through this method.
void VistaEstadosPago::mostrar(const budget::Presupuesto &doc)
{
    m_control = control::normalizarControl(doc);
    m_base = control::baseContrato(doc);
    m_programada = control::curvaS(doc, control::fechaDeCorte(m_control, ahora()));
    m_ventana = control::ventanaProyecto(doc, m_control);
    reconstruir();
}

// With statements 1, 2 and 3 and no choice made, this gives the id of 3. A chosen id counts only
// while m_control still holds it; otherwise the answer is empty and the editor hides instead of
// jumping to another statement.
QString VistaEstadosPago::idMostrado() const
{
    if (!m_elegido.isEmpty()) {
        for (const control::EstadoPago &ep : m_control.estadosPago)
            if (ep.id == m_elegido)
                return ep.id;
        return {};
    }
    // Borrado el que el usuario eligió, el editor queda vacío hasta que elija otro.
    if (m_elegidoBorrado)
        return {};
    const QList<control::EstadoPago> ordenados = control::estadosPagoOrdenados(m_control);
    return ordenados.isEmpty() ? QString() : ordenados.last().id;
}

QList<control::OrdenCambio> VistaEstadosPago::aprobadas() const
{
    return control::ocAprobadas(m_control);
}

// The pointer leads into m_cadena and is valid only until recalcular() replaces that list, so it
// must not be stored. It is null when no statement has the id, which is how an empty idMostrado()
// ends up hiding the editor.
const control::CalculoEstadoPago *VistaEstadosPago::calculoDe(const QString &id) const
{
    for (const control::CalculoEstadoPago &c : m_cadena)
        if (c.ep.id == id)
            return &c;
    return nullptr;
}

// El estado anterior en la cadena (que va en orden de número).
const control::CalculoEstadoPago *VistaEstadosPago::anteriorDe(const QString &id) const
{
    // Starts at 1 because the first link has nothing before it: in a chain 1, 2, 3, asking for 3
    // gives 2, while asking for 1 gives null, as does an unknown id.
    for (qsizetype i = 1; i < m_cadena.size(); ++i)
        if (m_cadena[i].ep.id == id)
            return &m_cadena[i - 1];
    return nullptr;
}

// recalcular() must renew m_cadena before the list and the editor read it. The guard also serves
// the queued calls, which run later, when another project may already be loading.
void VistaEstadosPago::reconstruir()
{
    if (!hayDocumento())
        return;
    m_ordenes->llenar(m_control.ordenesCambio.value_or(QList<control::OrdenCambio>{}));
    recalcular();
    llenarLista();
    cargarEditor();
}

// Creates and destroys no list rows, so it can run inside a signal sent by a button in one of
// them.
void VistaEstadosPago::recalcular()
{
    const budget::Presupuesto &doc = soporte()->documento();
    m_cadena = control::calcularEstadosPago(doc, m_control, m_base);
    const control::ResumenFinanciero f = control::resumenFinanciero(m_control, m_base, m_cadena);
    m_tejaVigente->setText(comun::formatearMonto(f.total));
    // One decimal is written even for whole numbers: 42 reads "42.0%".
    m_tejaCertificado->setText(QString::number(comun::redondear1(f.certificadoPct), 'f', 1) + u'%');
    m_tejaPorCertificar->setText(comun::formatearMonto(f.porCertificar));
    m_tejaRetencion->setText(comun::formatearMonto(f.retencionAcum));
    m_ordenes->mostrarResumen(f);
    m_curva->mostrar(control::curvaFinanciera(m_programada, m_ventana, m_cadena, f.total));

    // The two conditions are opposites, so one block is shown and the other hidden.
    m_sinEstados->setVisible(m_cadena.isEmpty());
    m_columnas->setVisible(!m_cadena.isEmpty());
    // La lista cambia de filas solo con la estructura; aquí, sus textos.
    if (m_lista->rowCount() == m_cadena.size()) {
        // Just after a statement is added or removed the counts differ and the rows wait for
        // llenarLista(). The cast below relies on that method putting a RotuloEstado in column 0
        // of every row.
        for (int i = 0; i < m_cadena.size(); ++i) {
            static_cast<RotuloEstado *>(m_lista->cellWidget(i, 0))->mostrar(m_cadena[i]);
        }
    }
    const QString id = idMostrado();
    // Edits refresh the editor through actualizar(); the full cargar() is left to cargarEditor(),
    // on a new choice or a rebuild.
    if (const control::CalculoEstadoPago *calc = calculoDe(id))
        m_editor->actualizar(*calc, anteriorDe(id), aprobadas(), doc.ivaPct);
}

// Replaces every row. The table owns its items and cell widgets and deletes the old ones when they
// are replaced or the row count drops, so pointers to them must not be kept across this call.
void VistaEstadosPago::llenarLista()
{
    const QString mostrado = idMostrado();
    m_lista->clearSelection();
    m_lista->setRowCount(int(m_cadena.size()));
    for (int i = 0; i < m_cadena.size(); ++i) {
        const control::CalculoEstadoPago &e = m_cadena[i];
        auto *clave = new QTableWidgetItem;
        clave->setData(Qt::UserRole, e.ep.id);
        m_lista->setItem(i, 0, clave);
        auto *rotulo = new RotuloEstado;
        rotulo->mostrar(e);
        m_lista->setCellWidget(i, 0, rotulo);
        auto *borrar = new QToolButton;
        borrar->setIcon(icono(u"basura"_s, coloresActuales().negativo));
        borrar->setToolTip(u"Eliminar"_s);
        borrar->setAutoRaise(true);
        // A copy for the lambda, since e refers into m_cadena, which may have been replaced by the
        // time the button is clicked.
        const QString id = e.ep.id;
        connect(borrar, &QToolButton::clicked, this, [this, id] { borrarEstado(id); });
        m_lista->setCellWidget(i, 1, borrar);
        if (id == mostrado)
            m_lista->selectRow(i);
    }
    // The table is as tall as its rows: three statements give 54 * 3 + 4 = 166 pixels, and an
    // empty list is sized as one row, 58.
    m_lista->setFixedHeight(kAltoFilaLista * std::max<int>(1, int(m_cadena.size())) + 4);
}

void VistaEstadosPago::cargarEditor()
{
    const QString id = idMostrado();
    const control::CalculoEstadoPago *calc = calculoDe(id);
    m_editor->setVisible(calc != nullptr);
    if (calc)
        m_editor->cargar(soporte()->documento(), m_base.factor, *calc, anteriorDe(id), aprobadas());
}

// Applies the change to a copy and compares, so one without effect neither writes to the document
// nor recalculates. This path saves the whole control; editarOrdenes() and editarEstado() save
// narrower parts.
void VistaEstadosPago::editarControl(const std::function<void(control::ControlObra &)> &cambio,
                                     bool estructura)
{
    if (!hayDocumento())
        return;
    control::ControlObra c = m_control;
    // Done before the comparison copy is taken, so that turning a missing list into an empty one
    // does not count as an edit.
    if (!c.ordenesCambio)
        c.ordenesCambio = QList<control::OrdenCambio>{};
    const control::ControlObra antes = c;
    cambio(c);
    if (c == antes)
        return;
    m_control = c;
    editar([&](budget::Presupuesto &doc) { control::guardarControl(doc, m_control); });
    recalcular();
    // Rehacer las filas borraría el control que emitió la señal: se deja para la vuelta
    // siguiente del bucle.
    if (estructura)
        QMetaObject::invokeMethod(this, &VistaEstadosPago::reconstruir, Qt::QueuedConnection);
}

// The same steps as editarControl(), on the order list alone. A missing list is edited as an empty
// one, and if it stays empty m_control is left without a list.
void VistaEstadosPago::editarOrdenes(
    const std::function<void(QList<control::OrdenCambio> &)> &cambio, bool estructura)
{
    if (!hayDocumento())
        return;
    QList<control::OrdenCambio> lista
        = m_control.ordenesCambio.value_or(QList<control::OrdenCambio>{});
    const QList<control::OrdenCambio> antes = lista;
    cambio(lista);
    if (lista == antes)
        return;
    m_control.ordenesCambio = lista;
    // Solo la lista de órdenes: reescribir los estados (miles de cantidades cada uno) en cada
    // letra de una descripción no tiene sentido.
    editar([&](budget::Presupuesto &doc) { control::guardarOrdenesCambio(doc, lista); });
    recalcular();
    if (estructura)
        QMetaObject::invokeMethod(this, &VistaEstadosPago::reconstruir, Qt::QueuedConnection);
}

// Changes the statement in place inside m_control and keeps a copy for the comparison. An id that
// is not found, such as an empty one when nothing is shown, is ignored.
void VistaEstadosPago::editarEstado(const QString &id,
                                    const std::function<void(control::EstadoPago &)> &cambio)
{
    if (!hayDocumento())
        return;
    auto ep = std::find_if(m_control.estadosPago.begin(), m_control.estadosPago.end(),
                           [&](const control::EstadoPago &e) { return e.id == id; });
    if (ep == m_control.estadosPago.end())
        return;
    const control::EstadoPago antes = *ep;
    cambio(*ep);
    if (*ep == antes)
        return;
    // Solo se escribe el estado editado: el resto del control no cambió.
    editar([&](budget::Presupuesto &doc) { control::guardarEstadoPago(doc, *ep); });
    const int numero = ep->numero;
    recalcular();
    // Los estados no se bloquean: editar uno anterior cambia el bruto de los siguientes, y se
    // dice.
    const bool hayPosteriores
        = std::any_of(m_control.estadosPago.cbegin(), m_control.estadosPago.cend(),
                      [numero](const control::EstadoPago &e) { return e.numero > numero; });
    // With statements 1, 2 and 3, an edit to 2 gives the notice and an edit to 3 does not.
    if (hayPosteriores)
        m_editor->avisarRecalculo(numero);
}

// Selects the row itself, so it also works when the call does not come from a click. An id missing
// from the list is still kept as the choice, and the editor then hides.
void VistaEstadosPago::elegir(const QString &idEstado)
{
    m_elegido = idEstado;
    m_elegidoBorrado = false;
    for (int i = 0; i < m_lista->rowCount(); ++i)
        if (m_lista->item(i, 0)->data(Qt::UserRole).toString() == idEstado)
            m_lista->selectRow(i);
    cargarEditor();
}

// agregarEstadoPago() writes to the document itself, so m_control is read back from there, the
// reverse of the edit methods. The new statement becomes the choice before reconstruir(), which
// then selects and loads it.
void VistaEstadosPago::nuevoEstado()
{
    if (!hayDocumento())
        return;
    control::EstadoPago ep;
    editar([&](budget::Presupuesto &doc) { ep = control::agregarEstadoPago(doc, ahora()); });
    m_control = control::normalizarControl(soporte()->documento());
    m_elegido = ep.id;
    m_elegidoBorrado = false;
    reconstruir();
    mostrarToast(window(), u"Estado de pago N° %1 creado ✓"_s.arg(ep.numero));
}

// Follows the same route as nuevoEstado() but leaves the chosen statement as it was.
void VistaEstadosPago::nuevaOrden()
{
    if (!hayDocumento())
        return;
    control::OrdenCambio o;
    editar([&](budget::Presupuesto &doc) { o = control::agregarOrdenCambio(doc, ahora()); });
    m_control = control::normalizarControl(soporte()->documento());
    reconstruir();
    mostrarToast(window(), u"Orden de cambio N° %1 creada ✓"_s.arg(o.numero));
}

// The choice is cleared before the edit because the recalculation inside it already asks
// idMostrado(). A statement shown only by default does not set the mark, so the editor moves to
// the highest number left: with no choice made, deleting 3 out of 1, 2, 3 shows 2.
void VistaEstadosPago::borrarEstado(const QString &idEstado)
{
    if (idEstado == m_elegido) {
        m_elegido.clear();
        m_elegidoBorrado = true;
    }
    editarControl(
        [&](control::ControlObra &c) {
            c.estadosPago.removeIf([&](const auto &e) { return e.id == idEstado; });
        },
        true);
}

// The certificate is built from the document and not from m_cadena, which works because edits are
// written there as they happen. A missing result and an empty one are both reported as a failure.
void VistaEstadosPago::abrirCertificado()
{
    const QString id = idMostrado();
    if (id.isEmpty() || !hayDocumento())
        return;
    const QString fecha = comun::formatearFecha(ahora().toLocalTime().date());
    const auto archivo = documents::certificadoEstadoPago(soporte()->documento(), id, fecha);
    if (!archivo || archivo->bytes.isEmpty()) {
        mostrarToast(window(), u"No se pudo exportar"_s, TipoToast::Falla);
        return;
    }
    VisorPdf::abrir(window(), archivo->bytes, archivo->nombre, {},
                    [this](const QString &m) { mostrarToast(window(), m); });
}

} // namespace zarvo::ui
