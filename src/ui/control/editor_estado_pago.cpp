/*
 * Edits one payment statement: its date, retention, advance amortisation, accumulated quantities
 * and change order percentages, with the resulting amounts below. User changes are wrapped as
 * functions over EstadoPago and pass through editar() to the owner's callback; the editor doesn't
 * modify the statement itself. cargar() fills the whole form for a statement and finishes with
 * actualizar(), which rewrites only computed texts. While cargar() fills the fields, m_llenando
 * blocks editar(), so loading is not taken for user input.
 */
#include "ui/control/editor_estado_pago.h"

#include "core/budget/presupuesto.h"
#include "core/comun/formato.h"
#include "core/control/certificado.h"
#include "ui/control/modelo_cantidades_ep.h"
#include "ui/control/piezas_obra.h"
#include "ui/theme/iconos.h"
#include "ui/theme/tema.h"
#include "ui/widgets/campo_fecha.h"
#include "ui/widgets/campo_numero.h"
#include "ui/widgets/columnas_ajustables.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {

constexpr int kAltoFilaCantidades = 28;
// Limit applied in cargar() to the height of the quantities table.
constexpr int kAltoMaxCantidades = 320; // más filas: la tabla se desplaza
constexpr int kAltoFilaCertOC = 34;

// Column keys in table order. They have to match the keys given with the default widths in the
// constructor.
const QStringList &columnasCantidades()
{
    static const QStringList c{u"cod"_s,   u"partida"_s, u"unid"_s,    u"contrac"_s, u"pvunit"_s,
                               u"acant"_s, u"acact"_s,   u"periodo"_s, u"monto"_s};
    return c;
}

QString textoOrden(const control::OrdenCambio &o)
{
    // The number is substituted first and the description last, so a description containing
    // something like "%1" is shown as written.
    return u"N° %1 · %2"_s.arg(o.numero).arg(o.descripcion.isEmpty() ? u"(sin descripción)"_s
                                                                     : o.descripcion);
}

// Returns an item without an owner; the table takes it over in setItem().
QTableWidgetItem *celdaDerecha(const QString &texto)
{
    auto *it = new QTableWidgetItem(texto);
    it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return it;
}

// "Ac. actual" se edita con el campo numérico de siempre (coma decimal, nunca negativo,
// marcador "0"); cada cambio aceptado va al modelo al momento, como en el itemizado.
class DelegadoCantidad : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *padre, const QStyleOptionViewItem &,
                          const QModelIndex &i) const override
    {
        auto *campo = new CampoNumero(padre);
        campo->setObjectName(u"campoCantidad"_s);
        campo->setMinimo(0.0);
        campo->setPlaceholderText(u"0"_s);
        campo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        campo->setFrame(false);
        auto *modelo = const_cast<QAbstractItemModel *>(i.model());
        // The editor can outlive the row positions it was opened with. A persistent index follows
        // its cell when rows move and turns invalid if the cell disappears, and then the value is
        // dropped.
        const QPersistentModelIndex indice(i);
        // Using the field as context ends the connection together with the editor.
        connect(campo, &CampoNumero::valorCambiado, campo, [modelo, indice](double v) {
            if (indice.isValid())
                modelo->setData(indice, v, Qt::EditRole);
        });
        return campo;
    }
    void setEditorData(QWidget *editor, const QModelIndex &i) const override
    {
        auto *campo = static_cast<CampoNumero *>(editor);
        // Con 0 el campo queda vacío y se ve el marcador.
        campo->setValor(i.data(ModeloCantidadesEp::RolValor).toDouble());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *modelo,
                      const QModelIndex &i) const override
    {
        modelo->setData(i, static_cast<CampoNumero *>(editor)->valor(), Qt::EditRole);
    }
};

// Sets how many rows the totals box has and their first texts; actualizar() replaces the texts
// with those of cadenaMontos(). That chain must have no more rows than this list, and its final
// amount has to come last, since the highlighted style goes by position.
const QStringList kNombresTotales{
    u"Bruto del período"_s, u"Retención"_s, u"Amortización anticipo"_s,
    u"Subtotal"_s,          u"IVA"_s,       u"Neto a pagar"_s};

} // namespace

EditorEstadoPago::EditorEstadoPago(QWidget *parent, comun::AlmacenAjustes *ajustes)
    : QFrame(parent)
{
    setObjectName(u"editorEstado"_s);
    setProperty("clase", u"tarjeta"_s);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(18, 16, 18, 18);
    v->setSpacing(10);

    auto *cab = new QHBoxLayout;
    m_titulo = obra::tituloTarjeta(QString());
    m_titulo->setObjectName(u"tituloEditor"_s);
    cab->addWidget(m_titulo, 1);
    auto *cert = new QPushButton(u"Certificado PDF"_s);
    cert->setObjectName(u"certificadoPdf"_s);
    cert->setIcon(icono(u"recibo"_s, coloresActuales().texto));
    cert->setCursor(Qt::PointingHandCursor);
    connect(cert, &QPushButton::clicked, this, &EditorEstadoPago::certificadoPedido);
    cab->addWidget(cert);
    v->addLayout(cab);

    auto *campos = new QHBoxLayout;
    campos->setSpacing(8);
    campos->addWidget(obra::etiqueta(u"Fecha"_s, u"suave"_s));
    m_fecha = new CampoFecha;
    m_fecha->setObjectName(u"fechaEstado"_s);
    // The lambda holds the date by reference, which is valid only during this signal; see
    // editar().
    connect(m_fecha, &CampoFecha::fechaCambiada, this,
            [this](const QString &iso) { editar([&](control::EstadoPago &e) { e.fecha = iso; }); });
    campos->addWidget(m_fecha);
    campos->addSpacing(10);
    campos->addWidget(obra::etiqueta(u"Retención %"_s, u"suave"_s));
    m_retencion = new CampoNumero;
    m_retencion->setObjectName(u"retencionPct"_s);
    m_retencion->setMinimo(0);
    m_retencion->setAlignment(Qt::AlignRight);
    m_retencion->setFixedWidth(70);
    connect(m_retencion, &CampoNumero::valorCambiado, this, [this](double x) {
        // Negative or non-finite input is stored as 0: -5 and NaN both give 0, while 7.5 passes
        // unchanged. There is no upper limit here.
        const double v = std::isfinite(x) ? std::max(0.0, x) : 0;
        editar([v](control::EstadoPago &e) { e.retencionPct = v; });
    });
    campos->addWidget(m_retencion);
    campos->addSpacing(10);
    campos->addWidget(obra::etiqueta(u"Amortización anticipo"_s, u"suave"_s));
    m_amortiza = new CampoNumero;
    m_amortiza->setObjectName(u"amortizaAnticipo"_s);
    m_amortiza->setMinimo(0);
    m_amortiza->setPlaceholderText(u"0"_s);
    m_amortiza->setAlignment(Qt::AlignRight);
    m_amortiza->setFixedWidth(130);
    connect(m_amortiza, &CampoNumero::valorCambiado, this, [this](double x) {
        const double v = std::isfinite(x) ? std::max(0.0, x) : 0;
        editar([v](control::EstadoPago &e) { e.amortizaAnticipo = v; });
    });
    campos->addWidget(m_amortiza);
    campos->addStretch(1);
    v->addLayout(campos);

    m_aviso = obra::etiqueta(QString());
    m_aviso->setObjectName(u"avisoRecalculo"_s);
    m_aviso->setWordWrap(true);
    m_aviso->setStyleSheet(u"color: %1;"_s.arg(coloresActuales().aviso.name()));
    m_aviso->hide();
    v->addWidget(m_aviso);

    m_modelo = new ModeloCantidadesEp(this);
    // An edited quantity replaces the accumulated value of that item in the statement; it is not
    // added to the previous one.
    m_modelo->setAlEditar([this](const QString &idPartida, double x) {
        editar([&](control::EstadoPago &ep) { ep.acum.insert(idPartida, x); });
    });
    m_tablaCantidades = new QTableView;
    m_tablaCantidades->setObjectName(u"tablaCantidades"_s);
    m_tablaCantidades->setModel(m_modelo);
    m_tablaCantidades->setItemDelegateForColumn(ModeloCantidadesEp::AcAct,
                                                new DelegadoCantidad(m_tablaCantidades));
    m_tablaCantidades->verticalHeader()->hide();
    m_tablaCantidades->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_tablaCantidades->verticalHeader()->setDefaultSectionSize(kAltoFilaCantidades);
    // Editing starts with a single click or just by moving to the cell, so the quantities behave
    // like ordinary form fields.
    m_tablaCantidades->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_tablaCantidades->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tablaCantidades->setTextElideMode(Qt::ElideRight);
    m_columnas = columnasAjustables(u"quelt_anchos_ep"_s,
                                    {{u"cod"_s, 56},
                                     {u"partida"_s, 210},
                                     {u"unid"_s, 46},
                                     {u"contrac"_s, 74},
                                     {u"pvunit"_s, 92},
                                     {u"acant"_s, 70},
                                     {u"acact"_s, 100},
                                     {u"periodo"_s, 64},
                                     {u"monto"_s, 116}},
                                    kAnchoMinimoColumna, this, ajustes);
    m_columnas->aplicarA(m_tablaCantidades, columnasCantidades());
    // Con la letra de la tabla, "Período" y "Monto período" no caben en sus anchos por defecto.
    m_tablaCantidades->horizontalHeader()->setStyleSheet(
        u"QHeaderView::section { padding: 6px 4px; font-size: 12px; }"_s);
    v->addWidget(m_tablaCantidades);

    m_tituloCertOC = obra::tituloTarjeta(u"Certificación de órdenes de cambio"_s);
    v->addWidget(m_tituloCertOC);
    m_tablaCertOC = new QTableWidget(0, 5);
    m_tablaCertOC->setObjectName(u"tablaCertificacionOC"_s);
    m_tablaCertOC->setHorizontalHeaderLabels(
        {u"Orden de cambio"_s, u"Monto (neto)"_s, u"% ant."_s, u"% actual"_s, u"Monto período"_s});
    // Starts at 1 because the first column holds the description and keeps its default alignment.
    for (int c = 1; c < 5; ++c)
        m_tablaCertOC->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_tablaCertOC->verticalHeader()->hide();
    m_tablaCertOC->verticalHeader()->setDefaultSectionSize(kAltoFilaCertOC);
    m_tablaCertOC->setSelectionMode(QAbstractItemView::NoSelection);
    m_tablaCertOC->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tablaCertOC->setFocusPolicy(Qt::NoFocus);
    // No scroll bar is needed, as cargar() makes this table tall enough for its rows.
    m_tablaCertOC->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tablaCertOC->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_tablaCertOC->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Indexed by column; the first entry is a filler, since column 0 stretches over the remaining
    // width.
    const int anchosCert[] = {0, 120, 78, 92, 120};
    for (int c = 1; c < 5; ++c)
        m_tablaCertOC->setColumnWidth(c, anchosCert[c]);
    v->addWidget(m_tablaCertOC);

    // Cuadro de montos: filas fijas, solo cambian sus textos.
    auto *caja = new QFrame;
    caja->setObjectName(u"cuadroTotales"_s);
    // The selector by object name limits the background to the frame; without it the labels inside
    // would inherit the rule.
    caja->setStyleSheet(u"#cuadroTotales { background: %1; border-radius: 8px; }"_s.arg(
        coloresActuales().superficie2.name()));
    auto *grilla = new QGridLayout(caja);
    grilla->setContentsMargins(14, 10, 14, 10);
    grilla->setHorizontalSpacing(16);
    grilla->setVerticalSpacing(6);
    grilla->setColumnStretch(0, 1);
    for (int i = 0; i < kNombresTotales.size(); ++i) {
        // The last row is the final amount and stands out in size and colour.
        const bool total = i == kNombresTotales.size() - 1;
        auto *nombre = obra::etiqueta(kNombresTotales[i], total ? QString() : u"suave"_s);
        auto *valor = obra::etiqueta(QString());
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (total) {
            nombre->setStyleSheet(u"font-size: 15px; font-weight: 700;"_s);
            valor->setStyleSheet(u"font-size: 16px; font-weight: 700; color: %1;"_s.arg(
                coloresActuales().acento.name()));
        }
        grilla->addWidget(nombre, i, 0);
        grilla->addWidget(valor, i, 1);
        m_nombresTotales.append(nombre);
        m_valoresTotales.append(valor);
    }
    auto *filaCaja = new QHBoxLayout;
    filaCaja->addStretch(1);
    caja->setMinimumWidth(340);
    filaCaja->addWidget(caja);
    v->addLayout(filaCaja);
}

// Single exit for user changes. Some callers capture local variables by reference, so the callback
// must run the change before returning and must not keep it for later.
void EditorEstadoPago::editar(const std::function<void(control::EstadoPago &)> &cambio)
{
    if (!m_llenando && m_alEditar)
        m_alEditar(cambio);
}

// Needed when another statement is shown or when the approved orders change, because it rebuilds
// the order rows. A null previo means there is no earlier statement, and its accumulated values
// count as empty.
void EditorEstadoPago::cargar(const budget::Presupuesto &doc, double factor,
                              const control::CalculoEstadoPago &calc,
                              const control::CalculoEstadoPago *previo,
                              const QList<control::OrdenCambio> &aprobadas)
{
    m_llenando = true;
    const control::EstadoPago &ep = calc.ep;
    m_titulo->setText(u"Estado de pago N° %1"_s.arg(ep.numero));
    m_aviso->hide();
    m_fecha->setTexto(ep.fecha);
    m_retencion->sincronizar(ep.retencionPct);
    m_amortiza->sincronizar(ep.amortizaAnticipo); // con 0, vacío: se ve el marcador
    m_modelo->cargar(doc, factor, ep.acum, previo ? previo->ep.acum : control::MapaCantidades{});
    const int filas = m_modelo->rowCount();
    // The table grows with its rows up to the limit. With a 30 pixel header, 5 rows need 30 + 140
    // + 4 = 174; 20 rows would need 594, so it stays at 320 and scrolls.
    m_tablaCantidades->setFixedHeight(
        std::min(kAltoMaxCantidades, m_tablaCantidades->horizontalHeader()->sizeHint().height()
                                         + kAltoFilaCantidades * filas + 4));

    // ocAcum is optional: a statement that has no certified orders yet is read as an empty map,
    // without creating one in it.
    const control::MapaCantidades actual = ep.ocAcum.value_or(control::MapaCantidades{});
    m_tituloCertOC->setVisible(!aprobadas.isEmpty());
    m_tablaCertOC->setVisible(!aprobadas.isEmpty());
    // Rows left from an earlier load are reused, but their items and percentage fields are
    // replaced below, and the table deletes the old ones. Old connections go with them, so an edit
    // is not reported twice.
    m_tablaCertOC->setRowCount(int(aprobadas.size()));
    for (int i = 0; i < aprobadas.size(); ++i) {
        const control::OrdenCambio &o = aprobadas[i];
        // Created empty on purpose: actualizar() writes the texts of columns 0, 1, 2 and 4 and
        // expects these items to exist.
        m_tablaCertOC->setItem(i, 0, new QTableWidgetItem);
        auto *monto = celdaDerecha(QString());
        monto->setForeground(coloresActuales().textoSuave);
        m_tablaCertOC->setItem(i, 1, monto);
        m_tablaCertOC->setItem(i, 2, celdaDerecha(QString()));
        auto *pct = new CampoNumero;
        pct->setMinimo(0);
        pct->setPlaceholderText(u"0"_s);
        pct->setAlignment(Qt::AlignRight);
        // Zero is left out so that the field stays empty and shows its marker.
        if (actual.value(o.id) != 0)
            pct->setValor(actual.value(o.id));
        // Copied because the field outlives this call, while o refers to an element of the
        // caller's list.
        const QString idOC = o.id;
        connect(pct, &CampoNumero::valorCambiado, this, [this, idOC](double x) {
            // Percentages are kept between 0 and 100: 120 becomes 100, -3 becomes 0, and so does a
            // non-finite value.
            const double v = std::isfinite(x) ? std::clamp(x, 0.0, 100.0) : 0;
            editar([&](control::EstadoPago &e) {
                // The map is created by the first edit of a percentage, so a statement nobody
                // certifies orders in keeps it unset.
                if (!e.ocAcum)
                    e.ocAcum = control::MapaCantidades{};
                e.ocAcum->insert(idOC, v);
            });
        });
        m_tablaCertOC->setCellWidget(i, 3, pct);
        auto *periodo = celdaDerecha(QString());
        QFont negrita = periodo->font();
        negrita.setBold(true);
        periodo->setFont(negrita);
        m_tablaCertOC->setItem(i, 4, periodo);
    }
    m_tablaCertOC->setFixedHeight(m_tablaCertOC->horizontalHeader()->sizeHint().height() + 4
                                  + kAltoFilaCertOC * int(aprobadas.size()));
    // Released before actualizar(), which only writes labels and read-only cells and so has no
    // edits to hold back.
    m_llenando = false;
    actualizar(calc, previo, aprobadas, doc.ivaPct);
}

// Refreshes the results after an edit without touching the input fields, so the cursor and a
// half-typed number survive. Rows are matched by position: aprobadas must be the same list, in the
// same order, as in the last cargar().
void EditorEstadoPago::actualizar(const control::CalculoEstadoPago &calc,
                                  const control::CalculoEstadoPago *previo,
                                  const QList<control::OrdenCambio> &aprobadas, double ivaPct)
{
    const QList<control::OrdenCertificada> ordenes = control::ordenesCertificadas(
        aprobadas,
        previo ? previo->ep.ocAcum.value_or(control::MapaCantidades{}) : control::MapaCantidades{},
        calc.ep.ocAcum.value_or(control::MapaCantidades{}));
    // The second condition protects against a list longer than the rows built by cargar().
    for (int i = 0; i < ordenes.size() && i < m_tablaCertOC->rowCount(); ++i) {
        const control::OrdenCertificada &o = ordenes[i];
        m_tablaCertOC->item(i, 0)->setText(textoOrden(o.orden));
        m_tablaCertOC->item(i, 1)->setText(comun::formatearMonto(o.orden.monto));
        // A dash stands for nothing certified before, which sets it apart from a real percentage.
        m_tablaCertOC->item(i, 2)->setText(
            o.pctAnterior == 0 ? u"—"_s : control::pctEtiqueta(o.pctAnterior) + u'%');
        m_tablaCertOC->item(i, 4)->setText(comun::formatearMonto(o.monto));
    }

    const QList<control::FilaMonto> filas = control::cadenaMontos(calc, ivaPct);
    for (int i = 0; i < filas.size(); ++i) {
        const control::FilaMonto &f = filas[i];
        m_nombresTotales[i]->setText(f.etiqueta);
        // The sign comes from the kind of row, not from the amount: a deduction gets "- " in front
        // of its formatted value.
        m_valoresTotales[i]->setText((f.signo == control::Signo::Resta ? u"- "_s : QString())
                                     + comun::formatearMonto(f.monto));
        // The name follows the label, so a total can be looked up by the text it is shown with,
        // even if the chain changes it.
        m_valoresTotales[i]->setObjectName(u"total:"_s + f.etiqueta);
    }
}

// The notice stays until ocultarAviso() or the next cargar(), which hides it; to be seen after a
// reload it has to be requested afterwards.
void EditorEstadoPago::avisarRecalculo(int numero)
{
    m_aviso->setText(
        u"Este cambio recalculó los estados de pago posteriores al N° %1."_s.arg(numero));
    m_aviso->show();
}

void EditorEstadoPago::ocultarAviso()
{
    m_aviso->hide();
}

} // namespace zarvo::ui
