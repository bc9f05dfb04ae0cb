/*
 * Shows the document's work items in a table, filters them by description and writes changed or
 * added items back to the document. The document is the source of truth: llenarTabla rebuilds the
 * rows from it and records in m_mostradas which line each row stands for, and abrirEditor turns a
 * clicked row back into a line through that list. Editing and inserting follow the same path:
 * change the document through editar, redraw, then save through guardarYAvisar, which reports the
 * outcome. A row number is therefore valid only until the next fill, and the editor keeps the
 * line's id instead.
 */
#include "ui/apu/vista_apu.h"

#include "core/apu/catalogos.h"
#include "core/budget/numeracion.h"
#include "core/budget/totales.h"
#include "core/comun/formato.h"
#include "core/comun/ids.h"
#include "ui/apu/dialogo_biblioteca.h"
#include "ui/apu/editor_apu.h"
#include "ui/apu/iconos_apu.h"
#include "ui/frame/soporte_documento.h"
#include "ui/theme/tema.h"
#include "ui/widgets/columnas_ajustables.h"
#include "ui/widgets/confirmacion.h"
#include "ui/widgets/delegado_insignia.h"
#include "ui/widgets/dialogo_modal.h"
#include "ui/widgets/toast.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {

// Must stay equal to the position of "analisis" in columnasApu and of its header label, since the
// delegate and the cell are placed by this number.
constexpr int kColAnalisis = 6;
// Item role under which llenarTabla stores whether the line has an analysis; the badge delegate
// receives the same role.
constexpr int kRolTieneApu = Qt::UserRole + 1;

// Column keys in table order. The order must follow the header labels and the column numbers used
// in llenarTabla, and the keys must match those given to columnasAjustables.
const QStringList &columnasApu()
{
    static const QStringList c{u"cod"_s,   u"partida"_s, u"unid"_s,    u"cantidad"_s,
                               u"punit"_s, u"total"_s,   u"analisis"_s};
    return c;
}

// Builds an item that has no owner yet; the table takes ownership when setItem is called.
QTableWidgetItem *celda(const QString &texto, bool derecha = false)
{
    auto *i = new QTableWidgetItem(texto);
    if (derecha)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

} // namespace

// The base class is told not to announce saves, as guardarYAvisar shows this view's own messages.
// The name and the count use separate labels so that the name can stay plain text beside a rich
// text count.
VistaApu::VistaApu(QWidget *parent, store::AlmacenProyectos *proyectos,
                   comun::AlmacenAjustes *ajustes)
    : VistaDocumento(parent, proyectos, {}, {.anunciarGuardados = false})
    , m_ajustes(ajustes)
{
    auto *linea = new QWidget;
    auto *filaNombre = new QHBoxLayout(linea);
    filaNombre->setContentsMargins(0, 0, 0, 0);
    filaNombre->setSpacing(0);
    m_nombre = new QLabel;
    m_nombre->setObjectName(u"nombreProyecto"_s);
    m_nombre->setTextFormat(Qt::PlainText); // nombre del usuario: nunca marcado
    m_nombre->setProperty("clase", u"suave"_s);
    m_resumen = new QLabel;
    m_resumen->setObjectName(u"resumenApu"_s);
    m_resumen->setTextFormat(Qt::RichText); // solo cifras y textos fijos
    m_resumen->setProperty("clase", u"suave"_s);
    filaNombre->addWidget(m_nombre);
    filaNombre->addWidget(m_resumen);
    filaNombre->addStretch();
    QVBoxLayout *v = armar({.titulo = u"Análisis de Precios Unitarios"_s,
                            .estilo = EstiloTitulo::Vista,
                            .bajoTitulo = linea,
                            .espacioTextos = -1,
                            .margenes = {20, 16, 20, 16},
                            .desplazable = false,
                            .margenesContenido = {},
                            .espaciado = 10});
    auto *biblioteca = new QPushButton(u"Biblioteca / Importar APU"_s);
    biblioteca->setObjectName(u"abrirBiblioteca"_s);
    biblioteca->setIcon(iconoApu(u"libro"_s, coloresActuales().acento));
    biblioteca->setCursor(Qt::PointingHandCursor);
    connect(biblioteca, &QPushButton::clicked, this, &VistaApu::abrirBiblioteca);
    m_busqueda = new QLineEdit;
    m_busqueda->setObjectName(u"busquedaApu"_s);
    m_busqueda->setPlaceholderText(u"Buscar partida…"_s);
    m_busqueda->setFixedWidth(240);
    m_busqueda->setClearButtonEnabled(true);
    // Each keystroke rebuilds the table from the document in memory; nothing is read from the
    // store.
    connect(m_busqueda, &QLineEdit::textChanged, this, &VistaApu::llenarTabla);
    agregarAcciones({biblioteca, m_busqueda}, {});

    m_tabla = new QTableWidget(0, 7);
    m_tabla->setObjectName(u"tablaApu"_s);
    m_tabla->setHorizontalHeaderLabels({u"Código"_s, u"Partida"_s, u"Unid"_s, u"Cantidad"_s,
                                        u"P. Unitario"_s, u"Total"_s, u"Análisis"_s});
    for (int c = 0; c < 7; ++c)
        m_tabla->horizontalHeaderItem(c)->setTextAlignment(
            (c >= 3 && c <= 5 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    m_tabla->verticalHeader()->hide();
    m_tabla->verticalHeader()->setDefaultSectionSize(30);
    m_tabla->setSelectionMode(QAbstractItemView::NoSelection);
    m_tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabla->setTextElideMode(Qt::ElideRight);
    m_tabla->setItemDelegateForColumn(
        kColAnalisis,
        new DelegadoInsignia({u"APU"_s, u"—"_s, 38, u"calculadora"_s, kRolTieneApu}, m_tabla));
    m_tabla->setCursor(Qt::PointingHandCursor);
    m_columnas = columnasAjustables(u"quelt_anchos_apu"_s,
                                    {{u"cod"_s, 70},
                                     {u"partida"_s, 240},
                                     {u"unid"_s, 56},
                                     {u"cantidad"_s, 90},
                                     {u"punit"_s, 120},
                                     {u"total"_s, 130},
                                     {u"analisis"_s, 96}},
                                    kAnchoMinimoColumna, this, ajustes);
    m_columnas->aplicarA(m_tabla, columnasApu());
    // A click on any column opens the editor. A click on the row holding the empty message does
    // nothing, because m_mostradas is empty then and abrirEditor rejects the index.
    connect(m_tabla, &QTableWidget::cellClicked, this,
            [this](int fila, int) { abrirEditor(fila); });
    v->addWidget(m_tabla, 1);
}

// The summary counts all the work items of the document, whatever the search text is, so filtering
// never changes it. With 10 items of which 4 have an analysis, it reads "4 de 10".
void VistaApu::mostrar(const budget::Presupuesto &doc)
{
    int partidas = 0;
    int conApu = 0;
    for (const auto &l : doc.lineas)
        if (l.esPartida()) {
            ++partidas;
            conApu += apu::tieneApu(l.apu) ? 1 : 0;
        }
    m_nombre->setText(doc.nombre + u" · "_s);
    m_resumen->setText(u"<b style=\"color:%1\">%2</b> de %3 partidas con análisis"_s
                           .arg(coloresActuales().acento.name())
                           .arg(conApu)
                           .arg(partidas));
    llenarTabla();
}

void VistaApu::llenarTabla()
{
    // The search field can change while no document is loaded, and the code below needs one.
    if (!hayDocumento())
        return;
    const budget::Presupuesto &doc = soporte()->documento();
    // The query and the descriptions go through the same normalisation, so both sides are compared
    // in the same form.
    const QString consulta = apu::normalizarTexto(m_busqueda->text().trimmed());
    // Numbering runs over the whole document before filtering, so an item keeps its code when the
    // search hides its neighbours.
    const budget::ResultadoNumeracion numeracion = budget::numerarLineas(doc);
    m_mostradas.clear();
    // Tells an empty project from a search without matches, which show different messages.
    bool hayPartidas = false;
    for (qsizetype i = 0; i < doc.lineas.size(); ++i) {
        const auto &l = doc.lineas.at(i);
        if (!l.esPartida())
            continue;
        hayPartidas = true;
        if (consulta.isEmpty() || apu::normalizarTexto(l.descripcion).contains(consulta))
            m_mostradas.append(i);
    }

    const ColoresTema &c = coloresActuales();
    // Painting is suspended during the rebuild; both ways out of the method below this point have
    // to enable it again.
    m_tabla->setUpdatesEnabled(false);
    // The empty message spans all seven columns. Without this call that span would survive into
    // the next fill and cover the cells of the first row.
    m_tabla->clearSpans();
    m_tabla->setRowCount(0);
    if (m_mostradas.isEmpty()) {
        m_tabla->setRowCount(1);
        auto *vacio
            = celda(hayPartidas ? u"Sin coincidencias."_s
                                : u"El proyecto no tiene partidas. Agrégalas en el itemizado."_s);
        vacio->setTextAlignment(Qt::AlignCenter);
        vacio->setForeground(c.textoSuave);
        vacio->setFlags(Qt::ItemIsEnabled);
        m_tabla->setItem(0, 0, vacio);
        m_tabla->setSpan(0, 0, 1, 7);
        m_tabla->setUpdatesEnabled(true);
        return;
    }
    m_tabla->setRowCount(int(m_mostradas.size()));
    QFont chica = m_tabla->font();
    chica.setPixelSize(12);
    QFont media = m_tabla->font();
    media.setWeight(QFont::Medium);
    for (int f = 0; f < m_mostradas.size(); ++f) {
        const qsizetype i = m_mostradas.at(f);
        const auto &l = doc.lineas.at(i);
        auto *cod = celda(numeracion.codigo(i));
        cod->setForeground(c.textoSuave);
        cod->setFont(chica);
        m_tabla->setItem(f, 0, cod);
        auto *desc = celda(l.descripcion.isEmpty() ? u"(sin nombre)"_s : l.descripcion);
        desc->setFont(media);
        desc->setToolTip(l.descripcion);
        m_tabla->setItem(f, 1, desc);
        m_tabla->setItem(f, 2, celda(l.unidad));
        // A zero quantity is left blank, while a zero price is still formatted as an amount.
        m_tabla->setItem(f, 3,
                         celda(l.cantidad == 0 ? QString() : comun::fmtCantidad(l.cantidad), true));
        m_tabla->setItem(f, 4, celda(comun::formatearMonto(l.precioUnitario), true));
        m_tabla->setItem(f, 5, celda(comun::formatearMonto(budget::importeLinea(l)), true));
        // The cell has no text of its own; its state travels in the role set on the next line.
        auto *analisis = celda({});
        analisis->setData(kRolTieneApu, apu::tieneApu(l.apu));
        analisis->setToolTip(u"Editar APU"_s);
        m_tabla->setItem(f, kColAnalisis, analisis);
    }
    m_tabla->setUpdatesEnabled(true);
}

void VistaApu::abrirEditor(int fila)
{
    if (fila < 0 || fila >= m_mostradas.size())
        return;
    const auto &l = soporte()->documento().lineas.at(m_mostradas.at(fila));
    // The id is copied because the editor stays open while the document may change; a row or line
    // index could by then point to another item.
    const QString id = l.id;
    // Como el editor del presupuesto, pero la tarjeta se cierra solo cuando el almacén
    // confirma: si el guardado falla, lo editado sigue a la vista.
    auto *cuerpo = new EditorApu(l.descripcion, l.unidad, l.apu, m_ajustes);
    auto *modal = new DialogoModal(this, u"Partida modelo — análisis de precio unitario (APU)"_s);
    modal->setCuerpo(cuerpo);
    modal->setAncho(920);
    modal->setAceptar(u"Grabar"_s);
    // Grabar starts the save, and the callback closes the dialog once it hears success.
    connect(modal, &DialogoModal::aceptado, this, [this, modal, cuerpo, id] {
        grabarAnalisis(id, cuerpo->resultado(), [modal](bool guardado) {
            if (guardado)
                modal->cerrar();
        });
    });
    // Gives true when nothing has changed or when the user agrees to discard. hayCambios is tested
    // first, so the question appears only if there is something to lose.
    modal->setAntesDeCerrar([cuerpo] {
        return !cuerpo->hayCambios()
               || confirmarDescarte(cuerpo, u"Análisis sin grabar"_s,
                                    u"El análisis tiene cambios sin grabar. ¿Descartarlos?"_s);
    });
    modal->abrir();
}

void VistaApu::grabarAnalisis(const QString &idLinea, const ResultadoEditorApu &r,
                              std::function<void(bool)> alTerminar)
{
    // The lambda captures by reference, so it has to run before editar returns. The line is found
    // by id, and its quantity, type and id are left as they were.
    editar([&](budget::Presupuesto &doc) {
        for (auto &l : doc.lineas)
            if (l.id == idLinea) {
                l.descripcion = r.nombre;
                l.unidad = r.unidad;
                l.precioUnitario = r.precio;
                l.apu = r.apu;
            }
    });
    // Redrawing comes before the save, so the table does not wait for the store's answer and keeps
    // showing the edit if the save fails.
    redibujar();
    guardarYAvisar(u"APU guardado ✓"_s, std::move(alTerminar));
}

void VistaApu::insertarPartida(const PartidaInsertada &p)
{
    budget::LineaPresupuesto l;
    // A fresh id lets grabarAnalisis find this line later without confusing it with another
    // insertion of the same library item.
    l.id = comun::generarId();
    l.tipo = budget::TipoLinea::Partida;
    l.descripcion = p.nombre;
    l.unidad = p.unidad;
    // The quantity starts at zero, which llenarTabla shows as a blank cell until one is entered.
    l.cantidad = 0;
    // An infinite or NaN price becomes 0 instead of entering the document; finite prices are
    // rounded.
    l.precioUnitario = std::isfinite(p.precio) ? comun::redondearPeso(p.precio) : 0;
    // Without an analysis the line keeps its default one.
    if (p.apu)
        l.apu = *p.apu;
    editar([&](budget::Presupuesto &doc) { doc.lineas.append(l); });
    redibujar();
    guardarYAvisar(u"«"_s + (p.nombre.isEmpty() ? u"Partida"_s : p.nombre)
                   + u"» agregada al proyecto ✓"_s);
}

void VistaApu::guardarYAvisar(const QString &exito, std::function<void(bool)> alTerminar)
{
    // An empty error string means success, and only then is proyectoGuardado emitted. The callback
    // is optional and runs after the message in both cases, receiving true or false.
    soporte()->guardarAhora(
        [this, exito, alTerminar = std::move(alTerminar)](const QString &error) {
            if (error.isEmpty()) {
                aviso(exito);
                emit proyectoGuardado(soporte()->idProyecto());
            } else {
                // El cambio sigue pendiente: se reintenta con el próximo y al dejar la vista.
                aviso(mensajeGuardadoFallido(error));
            }
            if (alTerminar)
                alTerminar(error.isEmpty());
        });
}

void VistaApu::abrirBiblioteca()
{
    // Inserting needs a document to append to, so the library does not open without one.
    if (!hayDocumento())
        return;
    DialogoBiblioteca::abrir(
        this, [this](const PartidaInsertada &p) { insertarPartida(p); }, m_ajustes);
}

void VistaApu::aviso(const QString &texto)
{
    // The same text goes to the toast and to the signal, so listeners learn of every message shown
    // through here.
    mostrarToast(window(), texto);
    emit avisoMostrado(texto);
}

} // namespace zarvo::ui
