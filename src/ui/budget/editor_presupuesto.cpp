/*
 * Ties the budget session to the widgets that show and edit it. User actions from the ribbon, the
 * selection bar, the grid and the dialogs become calls on the session; its documentoCambiado
 * signal then refreshes the header, panels, status bar and undo buttons, and hands the document to
 * the support object for saving. Loading takes the same route with m_abriendo raised, so it
 * refreshes the view without scheduling a save. The session is the only holder of the open
 * document, so callbacks that arrive later look their line up again by id. The widgets have to be
 * built before the session signals are connected, because the handlers use them without checking.
 */
#include "ui/budget/editor_presupuesto.h"

#include "core/budget/gastos_generales.h"
#include "core/budget/presupuesto.h"
#include "core/comun/almacen_ajustes.h"
#include "core/comun/formato.h"
#include "core/store/almacen_proyectos.h"
#include "ui/apu/dialogo_biblioteca.h"
#include "ui/apu/dialogo_unificar.h"
#include "ui/apu/editor_apu.h"
#include "ui/budget/anchos_itemizado.h"
#include "ui/budget/barra_seleccion.h"
#include "ui/budget/cabecera_editor.h"
#include "ui/budget/cinta_editor.h"
#include "ui/budget/delegado_itemizado.h"
#include "ui/budget/dialogo_importar_excel.h"
#include "ui/budget/dialogos_maestros.h"
#include "ui/budget/divisor_itemizado.h"
#include "ui/budget/modelo_itemizado.h"
#include "ui/budget/paneles_resumen.h"
#include "ui/budget/sugerencias_titulos.h"
#include "ui/budget/tabla_itemizado.h"
#include "ui/documents/dialogo_exportar.h"
#include "ui/frame/soporte_documento.h"
#include "ui/planillas/devolver_precios.h"
#include "ui/theme/iconos.h"
#include "ui/theme/tema.h"
#include "ui/widgets/dialogo_modal.h"
#include "ui/widgets/toast.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace zarvo::budget;

// Íconos propios del editor (la biblioteca es estática: sin esta llamada el enlazador
// descartaría los recursos).
static void iniciarRecursosEditor()
{
    // This function sits outside the zarvo::ui namespace because the macro declares an external
    // function and does not work inside one.
    Q_INIT_RESOURCE(recursos_editor);
}

namespace zarvo::ui {

EditorPresupuesto::EditorPresupuesto(QWidget *parent, store::AlmacenProyectos *almacen)
    : VistaDocumento(parent, almacen)
{
    iniciarRecursosEditor();
    setObjectName(QStringLiteral("editorPresupuesto"));
    // Goes before the connections below, whose handlers dereference the header, the model, the
    // panels and the ribbon.
    construir();
    connect(&m_sesion, &SesionEditor::documentoCambiado, this,
            &EditorPresupuesto::documentoCambiado);
    // Solo una edición programa el guardado; abrir el proyecto o cambiar de tema no.
    connect(&m_sesion, &SesionEditor::documentoCambiado, this, [this] {
        // Connected after the refresh, and direct connections run in that order, so the view is
        // already up to date when the document is handed over for saving.
        if (!m_abriendo)
            soporte()->cambiar(m_sesion.documento());
    });
    connect(&m_sesion, &SesionEditor::seleccionCambiada, this,
            &EditorPresupuesto::seleccionCambiada);
    // A filter on the application sees the events of every object in it, not just those of this
    // editor, so whatever handles them has to check where they belong.
    qApp->installEventFilter(this);
}

EditorPresupuesto::~EditorPresupuesto()
{
    // Removed first, so events raised while alSalir runs no longer reach an editor that is being
    // torn down. Both calls happen here, in this destructor, while the members of this class still
    // exist.
    qApp->removeEventFilter(this);
    alSalir();
}

// The order matters in several places: the model is created before the table that shows it, the
// table before the selection bar that floats on it and the splitter that holds it, and the search
// is applied only once the header and the model are both there.
void EditorPresupuesto::construir()
{
    // Sin título de vista: el encabezado es el nombre del proyecto.
    QVBoxLayout *v
        = armar({.margenes = {}, .desplazable = false, .margenesContenido = {}, .espaciado = 10});
    // "Cargando proyecto…", o por qué no se pudo abrir (el texto puede traer el error del
    // almacén: nunca es marcado).
    avisoEspera()->setWordWrap(true);
    avisoEspera()->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    avisoEspera()->setContentsMargins(0, 40, 0, 40);

    // Encabezado: nombre, búsqueda y línea de datos del proyecto.
    m_cabecera = new CabeceraEditor;
    m_busqueda = m_cabecera->busqueda();
    v->addWidget(m_cabecera);
    connect(m_busqueda, &QLineEdit::textChanged, this, &EditorPresupuesto::actualizarBusqueda);
    // Enter moves on from the last match found, whereas typing starts again from the top.
    connect(m_busqueda, &QLineEdit::returnPressed, this, [this] { irACoincidencia(true); });

    m_cinta = new CintaEditor;
    connect(m_cinta, &CintaEditor::accion, this, &EditorPresupuesto::accionCinta);
    v->addWidget(m_cinta);

    // Barra de selección múltiple.
    m_barraSeleccion = new BarraSeleccion;
    connect(m_barraSeleccion, &BarraSeleccion::accion, this, [this](const QString &clave) {
        if (clave == u"copiar") {
            mostrarAviso(m_sesion.copiar());
            // Copying leaves the selection as it was, so this refreshes the paste button and the
            // clipboard count by hand.
            seleccionCambiada();
        } else if (clave == u"pegar") {
            mostrarAviso(m_sesion.pegar());
        } else if (clave == u"duplicar") {
            mostrarAviso(m_sesion.duplicarSeleccion());
        } else if (clave == u"eliminar") {
            mostrarAviso(m_sesion.eliminarSeleccion());
        } else if (clave == u"todo") {
            m_sesion.seleccionarTodo();
        } else {
            // Any key not named above ends up here and clears the selection, so a new button on
            // the bar needs its own branch before this one.
            m_sesion.limpiarSeleccion();
        }
    });

    // Grilla y, debajo, los paneles de totales.
    m_modelo = new ModeloItemizado(&m_sesion, this);
    m_tabla = new TablaItemizado(&m_sesion, m_modelo);
    // La barra de selección flota sobre el pie de la grilla: aparecer no corre las filas, así
    // el siguiente Ctrl+clic cae donde se apuntó.
    m_barraSeleccion->setParent(m_tabla);
    // A child widget is transparent by default; without its own background the rows underneath
    // would show through the bar.
    m_barraSeleccion->setAutoFillBackground(true);
    // Los encabezados sugieren los textos del maestro mientras se escribe.
    m_sugerencias = new SugerenciasTitulos(this);
    // The delegate gets a factory instead of a completer, so each text editor can own one built
    // for its kind of line. The type travels as an int and has to hold a valid TipoLinea value.
    m_tabla->delegado()->fijarCompletador([this](QObject *padre, int tipo) {
        return m_sugerencias->crearCompletador(TipoLinea(tipo), padre);
    });
    connect(m_tabla, &TablaItemizado::botonApu, this, &EditorPresupuesto::abrirEditorApu);
    connect(m_tabla, &TablaItemizado::botonObservacion, this,
            &EditorPresupuesto::dialogoObservacion);
    connect(m_tabla, &TablaItemizado::botonDuplicar, this,
            [this](const QString &id) { mostrarAviso(m_sesion.duplicarLinea(id)); });
    connect(m_tabla, &TablaItemizado::botonEliminar, this,
            [this](const QString &id) { m_sesion.eliminarLinea(id); });
    connect(m_tabla, &TablaItemizado::menuContextual, this,
            &EditorPresupuesto::abrirMenuContextual);

    // Debajo de la grilla, los paneles de totales.
    m_divisor = new DivisorItemizado(m_tabla);
    // Shortcuts to panels that the splitter holds; documentoCambiado updates them directly through
    // these pointers.
    m_capitulos = m_divisor->capitulos();
    m_resumen = m_divisor->resumen();
    connect(m_resumen, &PanelResumenEconomico::ajustarPorcentajes, this,
            &EditorPresupuesto::dialogoPorcentajes);
    connect(m_capitulos, &PanelTotalesCapitulo::abrirMaestro, this, [this] {
        auto *maestro = abrirDialogoMaestroTextos(this, m_sesion.documento().lineas);
        // Changes made in the dialog reload the suggestions straight away, so the next heading
        // typed in the grid already offers the new texts.
        connect(maestro, &DialogoMaestroTextos::textosCambiados, m_sugerencias,
                &SugerenciasTitulos::recargar);
    });
    // The stretch factor gives the splitter all the height left over by the header, the ribbon and
    // the status bar.
    v->addWidget(m_divisor, 1);

    m_barraEstado = new BarraEstadoEditor;
    v->addWidget(m_barraEstado);

    m_anchos = new AnchosItemizado(m_tabla);
    m_anchos->cargar();
    // Nothing has been typed yet, so this call just puts the model and the match counter in their
    // "no search" state.
    actualizarBusqueda();
    // La barra de selección sigue al pie del área visible de la grilla.
    m_tabla->viewport()->installEventFilter(this);
    connect(NotificadorTema::instancia(), &NotificadorTema::cambiado, this, [this] {
        // The method is called directly and the signal is not emitted, so the panels are redrawn
        // with the new colours while the lambda that schedules a save stays out of it.
        documentoCambiado();
        m_tabla->viewport()->update();
    });
}

// ---- Carga y guardado ----

void EditorPresupuesto::antesDeCargar()
{
    // -1 means there is no earlier document to compare with. Otherwise, opening a project of 50
    // lines after one of 10 would look like an insertion and start editing a cell.
    m_lineasAntes = -1;
    m_filaBusqueda = -1;
}

void EditorPresupuesto::mostrar(const Presupuesto &doc)
{
    // La carga no es una edición: no se programa ningún guardado.
    m_abriendo = true;
    // The signal has to arrive while the flag is still raised, which is why the flag wraps just
    // this call and drops right after it.
    m_sesion.cargar(doc);
    m_abriendo = false;
}

void EditorPresupuesto::actualizarEspera(QLabel *aviso)
{
    // All the states are listed and there is no default, so a compiler can warn when a new one is
    // added without its text.
    switch (soporte()->estado()) {
    case SoporteDocumento::Estado::NoEncontrado:
        aviso->setText(QStringLiteral(
            "Este proyecto ya no está en la base de datos. Elige otro en Proyectos."));
        break;
    case SoporteDocumento::Estado::Ilegible:
        // The error comes from the support object and is joined as is; the second line tells the
        // user that the stored data was left alone.
        aviso->setText(QStringLiteral("No se pudo abrir el proyecto: ") + soporte()->error()
                       + QStringLiteral("\nSus datos guardados no se modificaron."));
        break;
    case SoporteDocumento::Estado::SinProyecto:
    case SoporteDocumento::Estado::Cargando:
    case SoporteDocumento::Estado::Cargado:
        aviso->setText(QStringLiteral("Cargando proyecto…"));
        break;
    }
}

void EditorPresupuesto::entregar(const Presupuesto &doc)
{
    // Cada edición deja su paso para deshacer; la sesión la lleva al soporte.
    m_sesion.aplicarCambio([&](Presupuesto &d) { d = doc; });
}

void EditorPresupuesto::alFallarGuardado(const QString &error)
{
    mostrarFalla(mensajeGuardadoFallido(error));
}

QToolButton *EditorPresupuesto::botonPlegarPaneles() const
{
    return m_divisor->botonPlegar();
}

QWidget *EditorPresupuesto::barraSeleccion() const
{
    return m_barraSeleccion;
}

QSplitter *EditorPresupuesto::divisor() const
{
    return m_divisor;
}

QString EditorPresupuesto::idProyecto() const
{
    return soporte()->idProyecto();
}

bool EditorPresupuesto::guardadoPendiente() const
{
    return soporte()->hayCambiosSinGuardar();
}

void EditorPresupuesto::guardarAhora(int msAviso)
{
    // Without a loaded document there is nothing to save, so the button does nothing and no notice
    // appears.
    if (!hayDocumento())
        return;
    // El aviso sale cuando el almacén responde; un fallo lo avisa guardadoFallido.
    soporte()->guardarAhora([this, msAviso](const QString &error) {
        if (error.isEmpty())
            mostrarAviso(QStringLiteral("Proyecto guardado ✓"), msAviso);
    });
}

// The session methods return their notice as text and callers pass it on unchecked; an empty
// string means there is nothing to say, so no toast is shown and avisoMostrado is not emitted.
void EditorPresupuesto::mostrarAviso(const QString &texto, int ms)
{
    if (texto.isEmpty())
        return;
    mostrarToast(window(), texto, tipoDeAviso(texto), ms);
    emit avisoMostrado(texto);
}

// The kind is fixed as a failure instead of being worked out from the wording, since these texts
// often end with an error message from the store whose content is not known in advance.
void EditorPresupuesto::mostrarFalla(const QString &texto, int ms)
{
    mostrarToast(window(), texto, TipoToast::Falla, ms);
    emit avisoMostrado(texto);
}

// ---- Reacciones a la sesión ----

void EditorPresupuesto::documentoCambiado()
{
    const Presupuesto &doc = m_sesion.documento();
    m_cabecera->mostrar(doc);
    m_capitulos->actualizar(doc, m_modelo->numeracion(), m_modelo->totales());
    m_resumen->actualizar(doc, m_modelo->totales());
    m_barraEstado->actualizar(doc, m_modelo->totales());
    m_cinta->habilitarAccion(QStringLiteral("deshacer"), m_sesion.historial().puedeDeshacer());
    m_cinta->habilitarAccion(QStringLiteral("rehacer"), m_sesion.historial().puedeRehacer());
    // An edit can add or remove matches, so the counter is recalculated here as well as when the
    // search text changes. A search of nothing but blanks counts as no search.
    m_cabecera->mostrarCuenta(m_busqueda->text().trimmed().isEmpty()
                                  ? QString()
                                  : QString::number(m_modelo->coincidencias()));
    // Una línea nueva (encabezado, partida de la biblioteca, pegado) que pasó a ser la actual
    // se muestra y recibe el cursor.
    const QString actual = m_sesion.seleccion().actual;
    // All the conditions must hold. Going from 10 to 11 lines with a new current line brings the
    // cursor to it; going from 10 to 9, or gaining lines while the current one stays the same,
    // does not. The zero timer puts the work off until the handling of this change is over, so a
    // cell editor is not opened in the middle of the notification.
    if (m_lineasAntes >= 0 && doc.lineas.size() > m_lineasAntes && actual != m_actualAntes
        && !actual.isEmpty())
        QTimer::singleShot(0, this, &EditorPresupuesto::enfocarInsertada);
    // Updated on every pass, even when nothing was inserted, so the next change is compared with
    // the state just before it.
    m_lineasAntes = doc.lineas.size();
    m_actualAntes = actual;
}

void EditorPresupuesto::enfocarInsertada()
{
    // Looked up again because this runs from a timer: by then the current line may be another one
    // or may have been deleted, and in that case nothing is done.
    const QString id = m_sesion.seleccion().actual;
    const int fila = m_modelo->filaDeId(id);
    if (fila < 0)
        return;
    // La marca queda solo en la línea nueva, no en las que estaban seleccionadas.
    m_sesion.pulsarFila(id, false, false);
    m_tabla->scrollTo(m_modelo->index(fila, ModeloItemizado::ColDescripcion));
    // Con la biblioteca abierta se siguen eligiendo partidas: el foco no se le quita.
    if (!DialogoModal::abiertoEn(this))
        m_tabla->editarCelda(id, ModeloItemizado::ColDescripcion);
}

// Serves both selection changes and clipboard changes, and is therefore also called by hand after
// each copy.
void EditorPresupuesto::seleccionCambiada()
{
    const auto &s = m_sesion.seleccion();
    const bool hayPortapapeles = !SesionEditor::portapapeles().isEmpty();
    m_barraSeleccion->mostrarCuenta(s.ids.size(), hayPortapapeles);
    m_cinta->habilitarAccion(QStringLiteral("pegar"), hayPortapapeles);
    m_cinta->boton(QStringLiteral("pegar"))
        ->setToolTip(hayPortapapeles
                         ? u"Pegar (" + QString::number(SesionEditor::portapapeles().size()) + u")"
                         : QStringLiteral("Pegar"));
    // The bar is placed after its visibility is set. It overlaps the grid instead of taking part
    // in a layout, so nobody else positions it.
    m_barraSeleccion->setVisible(s.multiple());
    ubicarBarraSeleccion();
}

void EditorPresupuesto::ubicarBarraSeleccion()
{
    // The viewport geometry is expressed in the coordinates of the table, which is also the bar's
    // parent, so it can be used without mapping.
    m_barraSeleccion->ubicar(m_tabla->viewport()->geometry());
}

void EditorPresupuesto::actualizarBusqueda()
{
    // The model receives the text before the count is read and before the jump, as both depend on
    // the matches for the new text.
    m_modelo->fijarBusqueda(m_busqueda->text());
    const bool activa = !m_busqueda->text().trimmed().isEmpty();
    m_cabecera->mostrarCuenta(activa ? QString::number(m_modelo->coincidencias()) : QString());
    if (activa)
        irACoincidencia(false);
}

void EditorPresupuesto::irACoincidencia(bool siguiente)
{
    // Starting from -1 looks for the first match; starting from m_filaBusqueda looks for the one
    // after the last found. When there is no match, the current line and the remembered row stay
    // as they were.
    const int fila = m_modelo->siguienteCoincidencia(siguiente ? m_filaBusqueda : -1);
    if (fila < 0)
        return;
    m_filaBusqueda = fila;
    // La línea encontrada pasa a ser la actual; el foco queda en la búsqueda.
    m_sesion.fijarActual(m_modelo->linea(fila).id);
    m_tabla->scrollTo(m_modelo->index(fila, ModeloItemizado::ColDescripcion),
                      QAbstractItemView::PositionAtCenter);
}

// ---- Cinta ----

void EditorPresupuesto::abrirBiblioteca()
{
    // Cada partida elegida entra tras la actual y pasa a ser la actual: varias seguidas
    // quedan en el orden en que se eligieron.
    DialogoBiblioteca::abrir(this, [this](const PartidaInsertada &p) {
        // Starts from a fresh line of the right type and fills in only what the library provides.
        // The price and its APU come from the same chosen item, so they agree with each other.
        LineaPresupuesto l = nuevaLinea(TipoLinea::Partida);
        l.descripcion = p.nombre;
        l.unidad = p.unidad;
        l.precioUnitario = p.precio;
        l.apu = p.apu;
        m_sesion.insertarLineas({l});
        mostrarAviso(QStringLiteral("Partida insertada ✓"));
    });
}

// Anything that is not a partida is ignored, as only those carry an APU. The check is made here
// because the grid button and the menu both call this method.
void EditorPresupuesto::abrirEditorApu(const QString &id)
{
    const qsizetype i = m_sesion.indiceDe(id);
    if (i < 0 || !m_sesion.documento().lineas.at(i).esPartida())
        return;
    const LineaPresupuesto &l = m_sesion.documento().lineas.at(i);
    EditorApu::abrir(this, l.descripcion, l.unidad, l.apu, [this, id](const ResultadoEditorApu &r) {
        // The line may have moved or disappeared since the editor was opened, so its position is
        // found again by id; a deleted line discards the result and no notice is shown.
        const qsizetype k = m_sesion.indiceDe(id);
        if (k < 0)
            return;
        // Name, unit, price and APU are written in one change, so a single undo restores all four
        // and the price never stays out of step with its breakdown.
        m_sesion.aplicarCambioLinea(k, [&](LineaPresupuesto &linea) {
            linea.descripcion = r.nombre;
            linea.unidad = r.unidad;
            linea.precioUnitario = r.precio;
            linea.apu = r.apu;
        });
        mostrarAviso(QStringLiteral("APU de la partida guardado ✓"));
    });
}

void EditorPresupuesto::accionCinta(const QString &clave)
{
    if (!hayDocumento())
        return;
    // A copy, not a reference, because the actions below can change the selection while they run.
    const QString actual = m_sesion.seleccion().actual;
    if (clave == u"guardar")
        guardarAhora();
    else if (clave == u"deshacer")
        m_sesion.deshacer();
    else if (clave == u"rehacer")
        m_sesion.rehacer();
    else if (clave == u"buscar") {
        m_busqueda->setFocus();
        m_busqueda->selectAll();
    } else if (clave == u"copiar") {
        // Copies from the current line given by id, unlike the selection bar, which calls copiar()
        // with no argument for the lines selected.
        mostrarAviso(m_sesion.copiar(actual));
        seleccionCambiada();
    } else if (clave == u"pegar")
        mostrarAviso(m_sesion.pegar());
    else if (clave == u"duplicar")
        mostrarAviso(m_sesion.duplicarDesdeCinta());
    else if (clave == u"partida")
        abrirBiblioteca();
    else if (clave == u"titulo")
        m_sesion.insertarEncabezado(TipoLinea::Titulo);
    else if (clave == u"subtitulo")
        m_sesion.insertarEncabezado(TipoLinea::Subtitulo);
    else if (clave == u"subir")
        mostrarAviso(m_sesion.moverActual(-1));
    else if (clave == u"bajar")
        mostrarAviso(m_sesion.moverActual(+1));
    else if (clave == u"disminuir")
        mostrarAviso(m_sesion.cambiarNivelActual(-1));
    else if (clave == u"aumentar")
        mostrarAviso(m_sesion.cambiarNivelActual(+1));
    else if (clave == u"numerar")
        dialogoNumeracion();
    else if (clave == u"antecedentes")
        dialogoAntecedentes();
    else if (clave == u"porcentajes")
        dialogoPorcentajes();
    else if (clave == u"ajustePrecios")
        dialogoAjusteValores();
    else if (clave == u"recalcularApu")
        mostrarAviso(m_sesion.recalcularApu());
    else if (clave == u"unificar")
        DialogoUnificar::abrirEnEditor(this, m_sesion,
                                       [this](const QString &t) { mostrarAviso(t); });
    else if (clave == u"guardarComo")
        dialogoGuardarComo();
    else if (clave == u"gastos")
        abrirDialogoGastosGenerales(
            this, m_sesion.documento(), [this](const AjusteGastosGenerales &ajuste) {
                // The document is moved into the function and its result assigned back, which
                // avoids copying the whole budget; in between d holds no usable value.
                editar([&](Presupuesto &d) { d = aplicarGastosGenerales(std::move(d), ajuste); });
                mostrarAviso(QStringLiteral("Gastos generales actualizados ✓"));
            });
    else if (clave == u"importar")
        dialogoImportar();
    else if (clave == u"exportar")
        DialogoExportar::abrir(this, m_sesion.documento(),
                               [this](const QString &mensaje) { mostrarAviso(mensaje); });
    else if (clave == u"devolverPrecios")
        devolverPreciosAPlanilla(this, m_sesion.documento(),
                                 [this](const QString &m) { mostrarAviso(m); });
}

void EditorPresupuesto::dialogoImportar()
{
    auto *dialogo = new DialogoImportarExcel(this);
    // The lines and the chosen mode come with the signal, but the origin is asked of the panel, so
    // the dialog must still be alive at that point and is closed as the last step.
    connect(dialogo, &DialogoImportarExcel::importar, this,
            [this, dialogo](const QList<LineaPresupuesto> &lineas, const QString &modo) {
                // Reemplazar o agregar es un solo cambio, que se puede deshacer. El documento
                // recuerda de qué planilla vienen sus líneas para devolverle los precios; al
                // agregar se conserva la planilla de la primera importación.
                const QJsonObject origen = dialogo->panel()->planillaOrigen();
                editar([&](Presupuesto &d) {
                    if (modo == kModoReemplazar)
                        d.lineas = lineas;
                    else
                        d.lineas.append(lineas);
                    // Replacing always takes the new origin, adding takes it only if the document
                    // has none yet, and an empty origin never overwrites the one already stored.
                    if (!origen.isEmpty()
                        && (modo == kModoReemplazar
                            || !d.extra.contains(QLatin1StringView("planillaOrigen"))))
                        d.extra.insert(QLatin1StringView("planillaOrigen"), origen);
                });
                // Only partidas are counted for the notice: importing 12 lines of which 2 are
                // titles reports 10.
                const auto partidas
                    = std::count_if(lineas.cbegin(), lineas.cend(),
                                    [](const LineaPresupuesto &l) { return l.esPartida(); });
                mostrarAviso(u"Importadas " + QString::number(partidas) + u" partidas ✓");
                dialogo->cerrar();
            });
    dialogo->abrir();
}

void EditorPresupuesto::resizeEvent(QResizeEvent *e)
{
    // The base class goes first, and the column widths and the split of the height are then
    // adjusted by hand, since neither follows from the layout alone.
    VistaDocumento::resizeEvent(e);
    m_anchos->ajustarDescripcion();
    m_divisor->repartirAlto();
}

} // namespace zarvo::ui
