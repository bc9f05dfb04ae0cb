/*
 * Edits a unit price analysis on a copy, `m_apu`, and recalculates the amounts after each change
 * to it. Typing in a cell goes through `editarItem`, which changes the item and refreshes only its
 * total; adding or removing items rebuilds the section with `llenarTabla`, because the row
 * handlers hold row numbers. These paths end in `actualizarResumen`, which fills the cards and
 * emits `analisisCambiado`. Name and unit live only in their text fields until `resultado` reads
 * them. `abrir` puts the editor in a modal dialog and hands that result to the caller on saving.
 */
#include "ui/apu/editor_apu.h"

#include "core/comun/formato.h"
#include "ui/apu/iconos_apu.h"
#include "ui/theme/tema.h"
#include "ui/widgets/campo_numero.h"
#include "ui/widgets/confirmacion.h"
#include "ui/widgets/dialogo_modal.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {

// Shared by the row heights and the fixed table height in `llenarTabla`. The two must agree, since
// the tables have no scroll bars to reach a row that is cut off.
constexpr int kAltoFila = 34;

QLabel *etiquetaSuave(const QString &texto)
{
    auto *l = new QLabel(texto);
    l->setTextFormat(Qt::PlainText); // puede ser texto del usuario
    l->setProperty("clase", u"suave"_s);
    return l;
}

QString dorado()
{
    return coloresActuales().acento.name();
}

} // namespace

// The order matters: the header and summary create the fields and cards that the last lines fill,
// and the sections read `m_apu`, already copied in the initializer list.
EditorApu::EditorApu(const QString &nombre, const QString &unidad,
                     const std::optional<apu::AnalisisPrecioUnitario> &apu,
                     comun::AlmacenAjustes *almacen, QWidget *parent)
    : QWidget(parent)
    , m_catalogos(almacen ? *almacen : comun::ajustes())
    , m_apu(apu ? *apu : apu::crearApuVacio())
{
    auto *caja = new QVBoxLayout(this);
    caja->setContentsMargins(18, 14, 18, 14);
    caja->setSpacing(14);
    caja->addWidget(crearEncabezado());
    caja->addWidget(crearResumen());
    for (apu::GrupoApu g : apu::kGruposApu)
        caja->addWidget(crearSeccion(g));
    m_nombre->setText(nombre);
    m_unidad->setText(unidad);
    actualizarResumen();
    // Taken last, once the name and unit are in their fields. Taken earlier it would hold empty
    // texts, and an untouched editor would report changes.
    m_original = resultado();
}

// Compares by value against the opening state, so typing a letter and deleting it again counts as
// no change. The price is left out because it is calculated from the analysis, which is compared.
bool EditorApu::hayCambios() const
{
    const ResultadoEditorApu r = resultado();
    return r.nombre != m_original.nombre || r.unidad != m_original.unidad
           || r.apu != m_original.apu;
}

QWidget *EditorApu::crearEncabezado()
{
    auto *w = new QWidget;
    auto *grilla = new QGridLayout(w);
    grilla->setContentsMargins(0, 0, 0, 0);
    grilla->addWidget(etiquetaSuave(u"Nombre de la partida"_s), 0, 0);
    grilla->addWidget(etiquetaSuave(u"Unidad"_s), 0, 1);
    m_nombre = new QLineEdit;
    m_nombre->setObjectName(u"nombre"_s);
    m_unidad = new QLineEdit;
    m_unidad->setObjectName(u"unidad"_s);
    m_unidad->setFixedWidth(90);
    grilla->addWidget(m_nombre, 1, 0);
    grilla->addWidget(m_unidad, 1, 1);
    grilla->setColumnStretch(0, 1);
    return w;
}

// Creates one card per group, in the order of `kGruposApu`, and a last one for the unit price.
// `actualizarResumen` fills them by position, so a change of order here must be repeated there.
QWidget *EditorApu::crearResumen()
{
    auto *w = new QWidget;
    auto *fila = new QHBoxLayout(w);
    fila->setContentsMargins(0, 0, 0, 0);
    QStringList titulos;
    for (apu::GrupoApu g : apu::kGruposApu)
        titulos << apu::tituloTarjeta(g);
    titulos << u"Precio unitario"_s;
    const ColoresTema &c = coloresActuales();
    for (qsizetype i = 0; i < titulos.size(); ++i) {
        const bool precio = i == titulos.size() - 1;
        auto *tarjeta = new QFrame;
        tarjeta->setProperty("clase", u"tarjeta"_s);
        if (precio) {
            QColor tinte = c.acento;
            // Ten percent opacity, which survives only because the color is written below as
            // `HexArgb`.
            tinte.setAlphaF(0.10f);
            tarjeta->setStyleSheet(
                u"QFrame { border: 1px solid %1; border-radius: 10px; background: %2; }"_s.arg(
                    c.acento.name(), tinte.name(QColor::HexArgb)));
        }
        auto *v = new QVBoxLayout(tarjeta);
        v->setContentsMargins(12, 8, 12, 8);
        auto *titulo = etiquetaSuave(titulos.at(i));
        // `QLabel` derives from `QFrame`, so the `QFrame` rule of the price card would also draw
        // its border and background around the texts inside. Each label cancels them in its own
        // style.
        titulo->setStyleSheet(u"font-size: 11px; border: none; background: transparent;"_s);
        auto *monto = new QLabel;
        monto->setObjectName(precio ? u"tarjeta_precio"_s : u"tarjeta_%1"_s.arg(i));
        monto->setStyleSheet(precio
                                 ? u"font-weight: 700; font-size: 16px; color: %1; border: none; "
                                   "background: transparent;"_s.arg(c.acento.name())
                                 : u"font-weight: 700; border: none; background: transparent;"_s);
        v->addWidget(titulo);
        v->addWidget(monto);
        m_tarjetas << monto;
        fila->addWidget(tarjeta, 1);
    }
    return w;
}

QWidget *EditorApu::crearSeccion(apu::GrupoApu grupo)
{
    const QString clave = QString(apu::claveGrupo(grupo));
    auto *w = new QWidget;
    auto *caja = new QVBoxLayout(w);
    caja->setContentsMargins(0, 0, 0, 0);
    caja->setSpacing(6);

    auto *titulo = new QLabel(apu::tituloSeccion(grupo));
    titulo->setStyleSheet(u"font-size: 12px; font-weight: 600; color: %1;"_s.arg(dorado()));
    caja->addWidget(titulo);

    // Filled locally and stored at the end. The handlers capture the group and look the section up
    // with `seccion`, because a reference into `m_secciones` could be left dangling when the list
    // grows.
    Seccion s;
    s.grupo = grupo;
    s.tabla = new QTableWidget(0, 7);
    s.tabla->setObjectName(u"tabla_"_s + clave);
    s.tabla->setHorizontalHeaderLabels({u"#"_s, u"Descripción del ítem"_s, u"Unidad"_s,
                                        u"Cantidad"_s, u"P. Unitario"_s, u"Total"_s, QString()});
    s.tabla->verticalHeader()->hide();
    s.tabla->setSelectionMode(QAbstractItemView::NoSelection);
    // The table itself takes no focus; the editors placed in its cells keep their own focus
    // policy.
    s.tabla->setFocusPolicy(Qt::NoFocus);
    s.tabla->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    s.tabla->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    s.tabla->setWordWrap(false);
    QHeaderView *h = s.tabla->horizontalHeader();
    // Lowers the limit below the narrowest columns, 26 and 30 pixels, so the style's own minimum
    // does not widen them.
    h->setMinimumSectionSize(20);
    // A width of 0 marks the column that stretches, here the description; the others stay fixed.
    const int anchos[] = {26, 0, 60, 88, 100, 100, 30};
    for (int i = 0; i < 7; ++i) {
        h->setSectionResizeMode(i, anchos[i] ? QHeaderView::Fixed : QHeaderView::Stretch);
        if (anchos[i])
            h->resizeSection(i, anchos[i]);
    }
    for (int i : {3, 4, 5})
        s.tabla->horizontalHeaderItem(i)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caja->addWidget(s.tabla);

    // Only labor carries social charges, so `m_leyesPct` and `m_leyesMonto` remain null until this
    // section is built.
    if (grupo == apu::GrupoApu::ManoObra)
        caja->addWidget(crearLeyesSociales());

    auto *pie = new QHBoxLayout;
    s.selector = new SelectorRecursos(grupo == apu::GrupoApu::ManoObra, m_catalogos, this);
    s.selector->setObjectName(u"buscar_"_s + clave);
    pie->addWidget(s.selector, 1);
    auto *agregar
        = new QPushButton(iconoApu(u"agregar"_s, coloresActuales().acento), u"Agregar ítem"_s);
    agregar->setObjectName(u"agregar_"_s + clave);
    agregar->setStyleSheet(u"QPushButton { border: 1px dashed %1; }"_s.arg(dorado()));
    pie->addWidget(agregar);
    caja->addLayout(pie);

    connect(agregar, &QPushButton::clicked, this, [this, grupo] { agregarItem(grupo); });
    connect(s.selector, &SelectorRecursos::elegido, this,
            [this, grupo](const apu::RecursoCatalogo &r) { agregarRecurso(grupo, r); });

    m_secciones.append(s);
    llenarTabla(m_secciones.last());
    return w;
}

QWidget *EditorApu::crearLeyesSociales()
{
    auto *barra = new QFrame;
    barra->setObjectName(u"barra_leyes"_s);
    barra->setStyleSheet(
        u"#barra_leyes { border-top: 1px dashed %1; }"_s.arg(coloresActuales().linea.name()));
    auto *fila = new QHBoxLayout(barra);
    fila->setContentsMargins(0, 6, 0, 0);
    fila->addStretch(1);
    fila->addWidget(new QLabel(u"Leyes sociales"_s));
    m_leyesPct = new CampoNumero;
    m_leyesPct->setObjectName(u"leyes_pct"_s);
    m_leyesPct->setMinimo(0);
    m_leyesPct->setFixedWidth(56);
    m_leyesPct->setAlignment(Qt::AlignRight);
    // Set before the signal is connected, so loading the stored percentage is not taken for an
    // edit.
    m_leyesPct->setValor(m_apu.leyesSocialesPct);
    fila->addWidget(m_leyesPct);
    fila->addWidget(new QLabel(u"%"_s));
    m_leyesMonto = new QLabel;
    m_leyesMonto->setObjectName(u"leyes_monto"_s);
    m_leyesMonto->setStyleSheet(u"font-weight: 600;"_s);
    fila->addWidget(m_leyesMonto);
    // Only the percentage is stored. The amount beside it is calculated again by
    // `actualizarResumen`.
    connect(m_leyesPct, &CampoNumero::valorCambiado, this, [this](double v) {
        m_apu.leyesSocialesPct = v;
        actualizarResumen();
    });
    return barra;
}

// Requires a group that already has its section; the constructor creates one for each entry of
// `kGruposApu`. Any other value reaches `Q_UNREACHABLE`, which is undefined behavior and not an
// error that can be handled. The reference is good until `m_secciones` changes.
EditorApu::Seccion &EditorApu::seccion(apu::GrupoApu grupo)
{
    for (Seccion &s : m_secciones)
        if (s.grupo == grupo)
            return s;
    Q_UNREACHABLE();
}

// Rebuilds the whole table from `m_apu`. Each row's handlers capture its index, so after an
// insertion or removal the rows must be created again or they would act on the wrong item.
void EditorApu::llenarTabla(Seccion &s)
{
    QTableWidget *t = s.tabla;
    const QList<apu::ItemApu> &items = m_apu.grupo(s.grupo);
    // Removes the span of the empty message; otherwise it would still cover all seven columns of
    // the first real item. Setting the rows to 0 then discards the old cells and their editors.
    t->clearSpans();
    t->setRowCount(0);
    const QColor suave = coloresActuales().textoSuave;
    if (items.isEmpty()) {
        t->setRowCount(1);
        t->setSpan(0, 0, 1, 7);
        auto *vacio = new QTableWidgetItem(u"Sin ítems — agrega uno abajo."_s);
        vacio->setTextAlignment(Qt::AlignCenter);
        vacio->setForeground(suave);
        vacio->setFlags(Qt::ItemIsEnabled);
        t->setItem(0, 0, vacio);
    }
    // An empty group keeps one row for its message: 0 items give 1 row, 3 items give 3.
    t->setRowCount(std::max<int>(1, items.size()));
    const apu::GrupoApu grupo = s.grupo;
    for (int i = 0; i < items.size(); ++i) {
        const apu::ItemApu &it = items.at(i);
        auto *numero = new QTableWidgetItem(QString::number(i + 1));
        numero->setTextAlignment(Qt::AlignCenter);
        numero->setForeground(suave);
        numero->setFlags(Qt::ItemIsEnabled);
        t->setItem(i, 0, numero);

        auto *desc = new QLineEdit(it.descripcion);
        desc->setPlaceholderText(u"Descripción del ítem"_s);
        desc->setFrame(false);
        // `textEdited` fires on typing but not on `setText`. The inner lambda can hold `x` by
        // reference because `editarItem` runs it before returning.
        connect(desc, &QLineEdit::textEdited, this, [this, grupo, i](const QString &x) {
            editarItem(grupo, i, [&x](apu::ItemApu &item) { item.descripcion = x; });
        });
        t->setCellWidget(i, 1, desc);

        auto *unidad = new QLineEdit(it.unidad);
        unidad->setPlaceholderText(u"un"_s);
        unidad->setFrame(false);
        connect(unidad, &QLineEdit::textEdited, this, [this, grupo, i](const QString &x) {
            editarItem(grupo, i, [&x](apu::ItemApu &item) { item.unidad = x; });
        });
        t->setCellWidget(i, 2, unidad);

        // Quantity and unit price share the same field setup; the captured column decides which of
        // the two is written. The value is set before connecting, so filling the table does not
        // count as editing.
        for (int col : {3, 4}) {
            auto *campo = new CampoNumero;
            campo->setMinimo(0);
            campo->setFrame(false);
            campo->setAlignment(Qt::AlignRight);
            campo->setValor(col == 3 ? it.cantidad : it.precioUnitario);
            connect(campo, &CampoNumero::valorCambiado, this, [this, grupo, i, col](double v) {
                editarItem(grupo, i, [col, v](apu::ItemApu &item) {
                    (col == 3 ? item.cantidad : item.precioUnitario) = v;
                });
            });
            t->setCellWidget(i, col, campo);
        }

        // A plain item and not a widget, because `editarItem` finds it with `item(fila, 5)` to
        // update its text.
        auto *total = new QTableWidgetItem(comun::formatearMonto(apu::totalItemApu(it)));
        total->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        total->setFlags(Qt::ItemIsEnabled);
        t->setItem(i, 5, total);

        auto *quitar = new QToolButton;
        quitar->setIcon(iconoApu(u"basura"_s, coloresActuales().negativo));
        quitar->setToolTip(u"Quitar ítem"_s);
        quitar->setAutoRaise(true);
        connect(quitar, &QToolButton::clicked, this, [this, grupo, i] { quitarItem(grupo, i); });
        t->setCellWidget(i, 6, quitar);
    }
    // Each row gets the height that the total below assumes: 3 rows take 102 pixels, to which the
    // header and both frame edges are added.
    for (int r = 0; r < t->rowCount(); ++r)
        t->setRowHeight(r, kAltoFila);
    // La tabla mide lo que sus filas: el desplazamiento es el del diálogo entero.
    t->setFixedHeight(t->horizontalHeader()->sizeHint().height() + t->rowCount() * kAltoFila
                      + 2 * t->frameWidth());
}

// Changes the item in place and rewrites only its total. The table is not rebuilt, because that
// would destroy the field being typed in and lose its focus and cursor. A row outside the list is
// ignored.
void EditorApu::editarItem(apu::GrupoApu grupo, int fila,
                           const std::function<void(apu::ItemApu &)> &f)
{
    QList<apu::ItemApu> &items = m_apu.grupo(grupo);
    if (fila < 0 || fila >= items.size())
        return;
    f(items[fila]);
    if (QTableWidgetItem *total = seccion(grupo).tabla->item(fila, 5))
        total->setText(comun::formatearMonto(apu::totalItemApu(items.at(fila))));
    actualizarResumen();
}

// The table can be rebuilt at once, unlike in `quitarItem`, because the button that leads here
// sits below the table and not in it.
void EditorApu::agregarItem(apu::GrupoApu grupo)
{
    m_apu.grupo(grupo).append(apu::crearItemApu());
    llenarTabla(seccion(grupo));
    actualizarResumen();
}

void EditorApu::agregarRecurso(apu::GrupoApu grupo, const apu::RecursoCatalogo &recurso)
{
    apu::ItemApu item = apu::crearItemApu();
    item.descripcion = recurso.nombre;
    item.unidad = recurso.unidad;
    // Starting at 1 lets the catalog price count from the first moment. Name, unit and price are
    // copied, so the item can then be edited without touching the catalog resource.
    item.cantidad = 1;
    item.precioUnitario = recurso.precio;
    m_apu.grupo(grupo).append(item);
    llenarTabla(seccion(grupo));
    actualizarResumen();
}

// The item leaves `m_apu` and the amounts are updated right away, while the table follows on the
// next turn of the event loop. Removing one of 3 items leaves 2 in the list and, for that moment,
// 3 rows on screen, so the range check is needed for rows that no longer have an item.
void EditorApu::quitarItem(apu::GrupoApu grupo, int fila)
{
    QList<apu::ItemApu> &items = m_apu.grupo(grupo);
    if (fila < 0 || fila >= items.size())
        return;
    items.removeAt(fila);
    // El botón que pidió quitar vive en la tabla: se rehace después de que termine su clic.
    QMetaObject::invokeMethod(
        this, [this, grupo] { llenarTabla(seccion(grupo)); }, Qt::QueuedConnection);
    actualizarResumen();
}

// Recalculates everything from `m_apu` instead of adjusting the previous amounts, so it can be
// called after any change. It also runs once from the constructor, before anyone outside can be
// connected to the signal.
void EditorApu::actualizarResumen()
{
    const apu::ResultadoApu r = apu::calcularApu(m_apu);
    // Must keep the order of the cards from `crearResumen`, with the price last. The loop is
    // bounded by the number of cards, so a new card needs its value here or the read would go past
    // the array.
    const double valores[] = {r.materiales, r.equipos, r.manoObra, r.varios, r.precioUnitario};
    for (int i = 0; i < m_tarjetas.size(); ++i)
        m_tarjetas.at(i)->setText(comun::formatearMonto(valores[i]));
    if (m_leyesMonto)
        m_leyesMonto->setText(comun::formatearMonto(r.leyes));
    emit analisisCambiado();
}

// Returns copies, so the caller can keep them after the editor is gone. The price is calculated at
// this moment and cannot lag behind the items.
ResultadoEditorApu EditorApu::resultado() const
{
    return {m_nombre->text(), m_unidad->text(), apu::calcularApu(m_apu).precioUnitario, m_apu};
}

EditorApu *EditorApu::abrir(QWidget *sobre, const QString &nombre, const QString &unidad,
                            const std::optional<apu::AnalisisPrecioUnitario> &apu,
                            std::function<void(const ResultadoEditorApu &)> alGrabar,
                            std::function<void()> alCerrar, comun::AlmacenAjustes *almacen)
{
    auto *cuerpo = new EditorApu(nombre, unidad, apu, almacen);
    auto *modal = new DialogoModal(sobre, u"Partida modelo — análisis de precio unitario (APU)"_s);
    modal->setCuerpo(cuerpo);
    modal->setAncho(920);
    modal->setAceptar(u"Grabar"_s);
    // The result is handed over before closing, because the body it is read from lives only until
    // the dialog closes. `alGrabar` may be empty; the dialog then just closes.
    QObject::connect(modal, &DialogoModal::aceptado, modal, [modal, cuerpo, alGrabar] {
        if (alGrabar)
            alGrabar(cuerpo->resultado());
        modal->cerrar();
    });
    if (alCerrar)
        QObject::connect(modal, &DialogoModal::cerrado, modal, alCerrar);
    // Lo editado no se pierde de un Escape o un clic fuera sin preguntar.
    modal->setAntesDeCerrar([cuerpo] {
        // The question is asked only when `hayCambios` is true; otherwise the first condition
        // already allows the close. Returning false keeps the dialog open with the edits in place.
        return !cuerpo->hayCambios()
               || confirmarDescarte(cuerpo, u"Análisis sin grabar"_s,
                                    u"El análisis tiene cambios sin grabar. ¿Descartarlos?"_s);
    });
    modal->abrir();
    return cuerpo;
}

} // namespace zarvo::ui
