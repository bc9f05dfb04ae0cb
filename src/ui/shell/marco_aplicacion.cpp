/*
 * Holds the main frame together: the sidebar, the top bar, a single live view and the current
 * project. Each change of view goes through mostrarVista and each change of project through
 * setProyectoActual; both first ask the active view for permission with confirmarSalida and leave
 * everything as it was if it refuses. A new view is connected, placed and only then told the
 * project. Store operations answer later through continuations, so the state may have changed by
 * the time they run. Startup is launched by the first show event and ends in terminarInicio on
 * every path.
 */
#include "ui/shell/marco_aplicacion.h"

#include "core/budget/presupuesto.h"
#include "core/config/config_empresa.h"
#include "core/host/comandos_host.h"
#include "core/store/almacen_proyectos.h"
#include "ui/config/dialogo_perfil.h"
#include "ui/config/vista_configuracion.h"
#include "ui/frame/vista_modulo.h"
#include "ui/shell/barra_lateral.h"
#include "ui/shell/barra_superior.h"
#include "ui/theme/marca.h"
#include "ui/theme/tema.h"
#include "ui/update/actualizador_aplicacion.h"
#include "ui/widgets/dialogo_modal.h"
#include "ui/widgets/toast.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

MarcoAplicacion::MarcoAplicacion(store::AlmacenProyectos *almacen, QWidget *parent)
    : QWidget(parent)
    , m_almacen(almacen ? almacen : &store::AlmacenProyectos::instancia())
{
    setObjectName(u"marcoAplicacion"_s);
    // Antes de dibujar nada: tema guardado y acento de la empresa.
    aplicarTema(temaGuardado());
    aplicarAcento(config::leerConfig());

    auto *fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(0);
    m_lateral = new BarraLateral(this);
    fila->addWidget(m_lateral);

    auto *derecha = new QWidget(this);
    derecha->setObjectName(u"columnaDerecha"_s);
    auto *columna = new QVBoxLayout(derecha);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    m_superior = new BarraSuperior(derecha);
    columna->addWidget(m_superior);
    m_avisoBd = new QLabel(derecha);
    m_avisoBd->setObjectName(u"avisoBaseDatos"_s);
    m_avisoBd->setTextFormat(Qt::PlainText);
    m_avisoBd->setWordWrap(true);
    m_avisoBd->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_avisoBd->hide();
    columna->addWidget(m_avisoBd);

    m_area = new QScrollArea(derecha);
    m_area->setObjectName(u"areaContenido"_s);
    m_area->setWidgetResizable(true);
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *contenido = new QWidget;
    contenido->setObjectName(u"contenidoVista"_s);
    m_contenido = new QVBoxLayout(contenido);
    m_contenido->setContentsMargins(22, 18, 22, 18);
    m_area->setWidget(contenido);
    columna->addWidget(m_area, 1);
    fila->addWidget(derecha, 1);

    connect(m_lateral, &BarraLateral::vistaElegida, this, &MarcoAplicacion::mostrarVista);
    connect(m_superior, &BarraSuperior::editarPerfilPedido, this,
            &MarcoAplicacion::abrirDialogoPerfil);

    // Needs both bars and the content area, so it comes last. There is no current project yet;
    // startup sets it later.
    mostrarVista(u"dashboard"_s);
}

MarcoAplicacion::~MarcoAplicacion() = default;

// Null when there is no view and also when the "en construcción" label occupies its place, so
// callers have to check the result.
VistaModulo *MarcoAplicacion::vistaModulo() const
{
    return qobject_cast<VistaModulo *>(m_widgetVista.data());
}

QString MarcoAplicacion::avisoBaseDatos() const
{
    // isHidden() looks at the explicit hide() or show() of the label, so the notice is reported
    // even while the window itself is not on screen.
    return m_avisoBd->isHidden() ? QString() : m_avisoBd->text();
}

// Runs on each show, not just the first; iniciarAplicacion guards itself against repeats.
void MarcoAplicacion::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    window()->setWindowTitle(marcaActual().titulo);
    iniciarAplicacion();
}

void MarcoAplicacion::mostrarVista(const QString &id)
{
    // Choosing the active view again does not rebuild it. recargarInterfaz clears m_vista
    // precisely to get past this check.
    if (id == m_vista && m_widgetVista)
        return;
    // An unknown id is discarded here, before the current view is touched.
    if (etiquetaVista(id).isEmpty())
        return;
    // Solo existe la vista activa: la anterior guarda lo pendiente y se destruye. Si su
    // guardado falla y el usuario prefiere no descartar, se queda donde está.
    if (QWidget *anterior = m_widgetVista.data()) {
        if (auto *v = qobject_cast<VistaModulo *>(anterior)) {
            if (!v->confirmarSalida()) {
                // The click has already marked the new button, so the mark goes back to the view
                // that stays.
                m_lateral->setVistaActiva(m_vista);
                return;
            }
            v->alSalir();
        }
        m_contenido->removeWidget(anterior);
        anterior->hide();
        // The deletion is deferred because the change may come from a signal of this same view,
        // such as abrirProyectoPedido, whose code is still on the stack. Removing and hiding it
        // first keeps it from sharing the area with the new one.
        anterior->deleteLater();
    }
    m_vista = id;
    m_lateral->setVistaActiva(id);
    m_superior->setTituloVista(etiquetaVista(id));

    QWidget *nuevo = nullptr;
    if (const FabricaVista fabrica = fabricaVista(id)) {
        // Created without a parent; addWidget below gives it one. A missing factory or a null
        // result leads to the placeholder label.
        VistaModulo *vista = fabrica(nullptr);
        if (vista) {
            conectarVista(vista);
            nuevo = vista;
        }
    }
    if (!nuevo) {
        auto *aviso = new QLabel(u"Módulo en construcción"_s);
        aviso->setObjectName(u"enConstruccion"_s);
        aviso->setAlignment(Qt::AlignCenter);
        nuevo = aviso;
    }
    m_contenido->addWidget(nuevo, 1);
    // vistaModulo() reads this pointer, so it must be set before the project is handed over below.
    m_widgetVista = nuevo;
    m_area->verticalScrollBar()->setValue(0);
    if (auto *v = vistaModulo())
        v->proyectoCambiado(m_proyecto);
    refrescarNombreProyecto();
}

// Connected before the view receives its project, so whatever it emits while loading is already
// heard. The connections vanish with the view.
void MarcoAplicacion::conectarVista(VistaModulo *vista)
{
    connect(vista, &VistaModulo::proyectoGuardado, this, [this](const QString &id) {
        // Saving another project does not alter the name in the top bar.
        if (id == m_proyecto)
            refrescarNombreProyecto();
    });
    connect(vista, &VistaModulo::abrirProyectoPedido, this, &MarcoAplicacion::abrirProyecto);
    connect(vista, &VistaModulo::nuevoPresupuestoPedido, this, &MarcoAplicacion::nuevoPresupuesto);
    connect(vista, &VistaModulo::proyectoCreado, this, &MarcoAplicacion::proyectoCreado);
    connect(vista, &VistaModulo::proyectoEliminado, this, [this](const QString &id) {
        if (id == m_proyecto)
            setProyectoActual(QString());
    });
    // En cola: la vista que avisa todavía está dentro de su guardado cuando se la reemplaza.
    if (auto *configuracion = qobject_cast<VistaConfiguracion *>(vista))
        connect(configuracion, &VistaConfiguracion::marcaCambiada, this,
                &MarcoAplicacion::recargarInterfaz, Qt::QueuedConnection);
}

void MarcoAplicacion::recargarInterfaz()
{
    window()->setWindowTitle(marcaActual().titulo);
    m_lateral->actualizarMarca();
    m_superior->actualizarPerfil();
    // La vista activa se vuelve a crear (guarda lo pendiente antes, como al cambiar de vista).
    const QString id = m_vista;
    // With m_vista empty, mostrarVista does not take the request as a repeat. It only fills
    // m_vista once the old view has agreed to leave, so finding it still empty afterwards means a
    // refusal.
    m_vista.clear();
    mostrarVista(id);
    if (m_vista.isEmpty()) {
        // No quiso salir: sigue la misma.
        m_vista = id;
        m_lateral->setVistaActiva(id);
    }
}

// A refusal by the view leaves the old project in place without telling the caller. The id is
// stored before the signal, so listeners that ask the frame already get the new one.
void MarcoAplicacion::setProyectoActual(const QString &id)
{
    if (id == m_proyecto)
        return;
    if (auto *v = vistaModulo(); v && !v->confirmarSalida())
        return;
    m_proyecto = id;
    emit proyectoActualCambiado(id);
    if (auto *v = vistaModulo())
        v->proyectoCambiado(id);
    refrescarNombreProyecto();
}

void MarcoAplicacion::abrirProyecto(const QString &id)
{
    // Project first, view second: a view created by mostrarVista receives the new id, and if
    // "presupuestos" was already active, it was notified here and the next call returns at once.
    setProyectoActual(id);
    mostrarVista(u"presupuestos"_s);
}

void MarcoAplicacion::proyectoCreado(const QString &id)
{
    setProyectoActual(id);
}

// The project is stored first and opened only when the store returns its id. On failure the
// current project stays and a toast gives the reason.
void MarcoAplicacion::nuevoPresupuesto()
{
    m_almacen->crearProyecto(budget::nuevoPresupuesto(config::leerConfig()))
        .then(this, [this](const store::ResultadoBd<QString> &r) {
            if (r)
                abrirProyecto(*r);
            else
                mostrarToast(this, u"No se pudo crear el proyecto: "_s + r.error(),
                             TipoToast::Falla);
        });
}

void MarcoAplicacion::refrescarNombreProyecto()
{
    if (m_proyecto.isEmpty()) {
        m_superior->setProyecto(false);
        return;
    }
    // Solo cuenta la respuesta de la última consulta.
    const int consulta = ++m_consultaNombre;
    const QString id = m_proyecto;
    m_almacen->listarProyectos().then(
        this, [this, consulta, id](const store::ResultadoBd<QList<store::FilaProyecto>> &r) {
            // If query 4 is still pending when query 5 starts, the answer to 4 finds the counter
            // at 5 and is dropped, so a slow reply cannot overwrite a newer name.
            if (consulta != m_consultaNombre || !r)
                return; // un fallo deja el texto anterior
            for (const auto &fila : *r) {
                if (fila.id == id) {
                    m_superior->setProyecto(true, fila.nombre);
                    return;
                }
            }
        });
}

void MarcoAplicacion::iniciarAplicacion()
{
    if (m_inicioLanzado)
        return;
    // Set before the asynchronous work, not after it: a second show event during the opening would
    // otherwise start another chain and could create the initial project twice.
    m_inicioLanzado = true;
    // Cualquier fallo se traga: el marco queda usable sin proyecto actual. Solo el de abrir
    // la base se muestra, para que una lista vacía no parezca una base vacía.
    m_almacen->abrir().then(this, [this](const store::ResultadoBd<void> &apertura) {
        if (!apertura) {
            m_avisoBd->setText(u"No se pudo abrir la base de datos de proyectos: "_s
                               + apertura.error());
            m_avisoBd->show();
            terminarInicio();
            return;
        }
        m_almacen->listarProyectos().then(
            this, [this](const store::ResultadoBd<QList<store::FilaProyecto>> &lista) {
                if (!lista) {
                    terminarInicio();
                    return;
                }
                if (!lista->isEmpty()) {
                    // The first row in the order the store returns them becomes the current
                    // project.
                    setProyectoActual(lista->first().id);
                    terminarInicio();
                    return;
                }
                // An empty database receives the legacy budget if there is one, otherwise the
                // example. value_or evaluates its argument in both cases, so the example is built
                // even when it is not used.
                const budget::Presupuesto primero
                    = budget::leerPresupuestoLegado().value_or(budget::presupuestoEjemplo());
                m_almacen->crearProyecto(primero).then(
                    this, [this](const store::ResultadoBd<QString> &id) {
                        if (id)
                            setProyectoActual(*id);
                        terminarInicio();
                    });
            });
    });
}

// Each startup path ends here exactly once, with or without a project, so the signal means that
// startup has finished and not that it succeeded.
void MarcoAplicacion::terminarInicio()
{
    m_inicioTerminado = true;
    emit inicioCompletado();
}

bool MarcoAplicacion::confirmarCierre()
{
    // Primero lo que está abierto encima (un análisis a medio editar), luego la vista.
    if (DialogoModal *d = DialogoModal::abiertoEn(this); d && !d->puedeCerrarse())
        return false;
    // With the placeholder label there is nothing to ask, and closing is allowed.
    auto *v = vistaModulo();
    return !v || v->confirmarSalida();
}

// Asks for no confirmation, so confirmarCierre belongs before it, the same order mostrarVista
// follows with confirmarSalida and alSalir.
void MarcoAplicacion::salir()
{
    if (auto *v = vistaModulo())
        v->alSalir();
}

void MarcoAplicacion::activarActualizaciones()
{
    ActualizadorAplicacion::Acciones acciones;
    acciones.prepararSalida = [this] {
        if (!confirmarCierre())
            return false;
        // Waiting comes after the confirmation so that writes started while confirming are also
        // covered before the program is replaced.
        m_almacen->esperarPendientes();
        return true;
    };
    acciones.instalar = &ActualizadorAplicacion::instalarPaquete;
    acciones.reiniciar = &ActualizadorAplicacion::reiniciarPrograma;
    auto *a = new ActualizadorAplicacion(this, configuracionPrograma(), std::move(acciones), this);
    a->programar(4000);
}

void MarcoAplicacion::abrirDialogoPerfil()
{
    auto *dialogo = new DialogoPerfil(this);
    // The signal needs to carry no data: actualizarPerfil reads the stored profile again.
    connect(dialogo, &DialogoPerfil::guardado, m_superior, &BarraSuperior::actualizarPerfil);
    dialogo->abrir();
}

} // namespace zarvo::ui
