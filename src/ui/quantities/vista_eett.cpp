/*
 * Lists the partidas of a project with their EETT state, filters them as the user types and opens
 * a dialog to edit one. mostrar builds the search index and the summary for each document it
 * receives, and llenarTabla hands document and rows to the model; a keystroke goes through
 * filtrar, which changes just the rows. m_mostradas links the parts: it holds, in row order,
 * indices into the lineas of the current document. Saving goes from the dialog to grabar, which
 * finds the line by id and reports the outcome once the store has answered.
 */
#include "ui/quantities/vista_eett.h"

#include "core/budget/numeracion.h"
#include "ui/frame/soporte_documento.h"
#include "ui/quantities/dialogo_eett.h"
#include "ui/quantities/modelo_eett.h"
#include "ui/theme/tema.h"
#include "ui/widgets/delegado_insignia.h"
#include "ui/widgets/dialogo_modal.h"
#include "ui/widgets/toast.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

using namespace zarvo::quantities;

VistaEett::VistaEett(QWidget *parent, store::AlmacenProyectos *proyectos)
    : VistaDocumento(parent, proyectos, {},
                     {.redibujo = Redibujo::AlReemplazar, .anunciarGuardados = false})
{
    m_resumen = new QLabel;
    m_resumen->setObjectName(u"resumenEett"_s);
    // El nombre del proyecto va escapado: el resto son cifras y textos fijos.
    m_resumen->setTextFormat(Qt::RichText);
    m_resumen->setProperty("clase", u"suave"_s);
    QVBoxLayout *v = armar({.titulo = u"Especificaciones técnicas (EETT)"_s,
                            .estilo = EstiloTitulo::Vista,
                            .bajoTitulo = m_resumen,
                            .espacioTextos = -1,
                            .margenes = {20, 16, 20, 16},
                            .desplazable = false,
                            .margenesContenido = {},
                            .espaciado = 10});
    m_busqueda = new QLineEdit;
    m_busqueda->setObjectName(u"busquedaEett"_s);
    m_busqueda->setPlaceholderText(u"Buscar partida…"_s);
    m_busqueda->setFixedWidth(280);
    m_busqueda->setClearButtonEnabled(true);
    connect(m_busqueda, &QLineEdit::textChanged, this, &VistaEett::filtrar);
    agregarAcciones({m_busqueda}, Qt::AlignBottom);

    m_modelo = new ModeloEett(this);
    m_tabla = new QTableView;
    m_tabla->setObjectName(u"tablaEett"_s);
    m_modelo->fijarFuente(m_tabla->font());
    m_tabla->setModel(m_modelo);
    m_tabla->verticalHeader()->hide();
    // Filas de alto fijo: filtrar 5.000 partidas no mide ninguna.
    m_tabla->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_tabla->verticalHeader()->setDefaultSectionSize(32);
    m_tabla->setSelectionMode(QAbstractItemView::NoSelection);
    m_tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabla->setTextElideMode(Qt::ElideRight);
    m_tabla->setWordWrap(false);
    // The view does not take ownership of a column delegate, so m_tabla is passed as its parent to
    // have it deleted with the table.
    m_tabla->setItemDelegateForColumn(
        ModeloEett::kColEett,
        new DelegadoInsignia({u"Especificada"_s, u"Sin EETT"_s, 82, u"portapapeles-check"_s,
                              ModeloEett::RolTieneEett},
                             m_tabla));
    m_tabla->setCursor(Qt::PointingHandCursor);
    auto *h = m_tabla->horizontalHeader();
    h->setSectionResizeMode(QHeaderView::Fixed);
    // setModel has to come first, since section 1 does not exist until the model provides columns.
    // In 900 px, columns 0, 2 and 3 take 246 and this one gets about 654.
    h->setSectionResizeMode(1, QHeaderView::Stretch);
    m_tabla->setColumnWidth(0, 70);
    m_tabla->setColumnWidth(2, 56);
    m_tabla->setColumnWidth(3, 120);
    connect(m_tabla, &QTableView::clicked, this, [this](const QModelIndex &i) {
        const qsizetype linea = m_modelo->linea(i.row());
        if (linea >= 0)
            abrirPartida(linea);
    });
    m_pilaTabla = new QStackedWidget;
    m_pilaTabla->addWidget(m_tabla);
    m_vacia = new QLabel;
    m_vacia->setObjectName(u"eettVacia"_s);
    m_vacia->setProperty("clase", u"suave"_s);
    m_vacia->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_vacia->setContentsMargins(0, 40, 0, 0);
    m_pilaTabla->addWidget(m_vacia);
    v->addWidget(m_pilaTabla, 1);
}

VistaEett::~VistaEett() = default;

void VistaEett::mostrarSinDocumento()
{
    // filtrar tests this index, so typing in the search box without a document does nothing.
    m_indice.reset();
}

void VistaEett::mostrar(const budget::Presupuesto &doc)
{
    // Las descripciones se pliegan una vez por documento; cada tecla de la búsqueda compara.
    m_indice = std::make_unique<IndiceBusquedaEett>(doc);
    int conEett = 0;
    // The conditional covers the whole && expression, so a line adds 1 when it is a partida and
    // has EETT, and 0 otherwise.
    for (const auto &l : doc.lineas)
        conEett += l.esPartida() && tieneEett(l.eett) ? 1 : 0;
    // Passing the four strings in one arg call replaces them in a single pass, so a project called
    // Obra %2 is shown as written.
    m_resumen->setText(u"%1 · <b style=\"color:%2\">%3</b> de %4 partidas con EETT"_s.arg(
        doc.nombre.toHtmlEscaped(), coloresActuales().acento.name(), QString::number(conEett),
        QString::number(m_indice->partidas())));
    llenarTabla();
}

// Applies the text already in the search box, so a search survives a change of document. m_indice
// must exist; mostrar creates it just before this call.
void VistaEett::llenarTabla()
{
    m_vacioSinPartidas = m_indice->partidas() == 0;
    m_mostradas = m_indice->buscar(m_busqueda->text());
    m_modelo->fijarDocumento(soporte()->documento(), m_mostradas);
    mostrarVacia();
}

void VistaEett::filtrar()
{
    if (!m_indice)
        return;
    // Las descripciones ya están plegadas: cada tecla compara y cambia la lista de filas.
    m_mostradas = m_indice->buscar(m_busqueda->text());
    m_modelo->fijarMostradas(m_mostradas);
    mostrarVacia();
}

// An empty result has two causes, a project without partidas or a search without matches, and
// m_vacioSinPartidas picks the message. Page 1 of the stack is the message, page 0 the table.
void VistaEett::mostrarVacia()
{
    if (m_mostradas.isEmpty())
        m_vacia->setText(m_vacioSinPartidas
                             ? u"El proyecto no tiene partidas. Agrégalas en el itemizado."_s
                             : u"Sin coincidencias."_s);
    m_pilaTabla->setCurrentIndex(m_mostradas.isEmpty() ? 1 : 0);
}

DialogoModal *VistaEett::abrirDialogo(int posicion)
{
    if (posicion < 0 || posicion >= m_mostradas.size())
        return nullptr;
    return abrirPartida(m_mostradas.at(posicion));
}

DialogoModal *VistaEett::abrirPartida(qsizetype i)
{
    const budget::Presupuesto &doc = soporte()->documento();
    const auto &l = doc.lineas.at(i);
    const QString etiqueta = budget::numerarLineas(doc).codigo(i) + u"  "_s + l.descripcion;
    std::optional<EspecificacionTecnica> eett;
    if (l.eett)
        eett = EspecificacionTecnica::desdeJson(*l.eett);
    // The dialog's callback keeps the id, not the index or the reference l, since either could
    // stop matching this line if the document changes while the dialog is open.
    const QString id = l.id;
    return DialogoEett::abrir(
        this, etiqueta, eett,
        [this, id](const EspecificacionTecnica &e, DialogoModal *modal) { grabar(id, e, modal); });
}

// The outcome arrives in a callback, where an empty error means saved. The dialog may be gone by
// then, so it is held in a QPointer and tested before each use; the success notice and signals do
// not depend on it.
void VistaEett::grabar(const QString &idLinea, const EspecificacionTecnica &e, DialogoModal *modal)
{
    QPointer<DialogoModal> dialogo(modal);
    editarYGrabar([&](budget::Presupuesto &doc) { return fijarEett(doc, idLinea, e); },
                  [this, dialogo](const QString &error) {
                      if (!error.isEmpty()) {
                          // Lo no guardado no se muestra como especificado: la vista sigue con lo
                          // del almacén y el diálogo queda abierto con lo escrito.
                          if (dialogo)
                              if (auto *cuerpo = qobject_cast<DialogoEett *>(dialogo->cuerpo()))
                                  cuerpo->mostrarError(mensajeGuardadoFallido(error));
                          return;
                      }
                      if (dialogo)
                          dialogo->cerrar();
                      mostrarToast(window(), u"EETT guardadas ✓"_s);
                      emit avisoMostrado(u"EETT guardadas ✓"_s);
                      // Emitted by hand because the constructor sets anunciarGuardados to false.
                      emit proyectoGuardado(soporte()->idProyecto());
                  });
}

} // namespace zarvo::ui
