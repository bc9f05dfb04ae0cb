/*
 * Runs sharing, joining and syncing on a worker thread and hands each result back on the thread of
 * the service. These three operations wrap their call in a lambda and pass it to one template,
 * which refuses work while the busy flag is up, raises it, starts the job and lowers it before
 * calling back. Folder and registry requests skip that path: they run at once on the caller's
 * thread, with a short-lived exchange object over the same two stores.
 */
#include "ui/collab/servicio_nube.h"

#include "core/comun/almacen_ajustes.h"
#include "core/store/almacen_proyectos.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {
std::function<QString(QWidget *)> &selector()
{
    // Created on first use and shared by the whole process; while it holds no function,
    // elegirCarpeta() opens the system dialog.
    static std::function<QString(QWidget *)> s;
    return s;
}
} // namespace

// Both stores are kept as plain pointers without ownership, so they must outlive the service and a
// job still running.
ServicioNube::ServicioNube(QObject *parent, store::AlmacenProyectos *proyectos,
                           comun::AlmacenAjustes *ajustes)
    : QObject(parent)
    , m_proyectos(proyectos ? proyectos : &store::AlmacenProyectos::instancia())
    , m_ajustes(ajustes ? ajustes : &comun::ajustes())
{}

QString ServicioNube::carpeta() const
{
    return collab::Intercambio(*m_ajustes, *m_proyectos).carpetaCompartida();
}

void ServicioNube::fijarCarpeta(const QString &ruta)
{
    collab::Intercambio(*m_ajustes, *m_proyectos).fijarCarpeta(ruta);
}

std::optional<collab::RegistroNube> ServicioNube::registro(const QString &id) const
{
    if (id.isEmpty())
        return std::nullopt;
    return collab::Intercambio(*m_ajustes, *m_proyectos).leerRegistroNube(id);
}

void ServicioNube::dejarDeSincronizar(const QString &id)
{
    collab::Intercambio(*m_ajustes, *m_proyectos).dejarDeSincronizar(id);
}

void ServicioNube::fijarOcupado(bool ocupado)
{
    // Repeating the current value emits nothing, so ocupadoCambiado marks real changes only.
    if (m_ocupado == ocupado)
        return;
    m_ocupado = ocupado;
    emit ocupadoCambiado(ocupado);
}

template<typename R, typename F>
bool ServicioNube::correr(F trabajo, std::function<void(const R &)> listo)
{
    // The flag has no lock, so calls belong on the service's own thread; a refused call never runs
    // listo.
    if (m_ocupado)
        return false;
    fijarOcupado(true);
    auto *ajustes = m_ajustes;
    auto *proyectos = m_proyectos;
    // The time is fixed when the operation is requested, not when the worker gets to it.
    const qint64 ahora = QDateTime::currentMSecsSinceEpoch();
    // Lo que viaja (el documento) va por copia con datos compartidos: la huella y el JSON se
    // calculan en el hilo de trabajo.
    QtConcurrent::run([ajustes, proyectos, ahora, trabajo = std::move(trabajo)] {
        collab::Intercambio nube(*ajustes, *proyectos);
        return R(trabajo(nube, ahora));
    }).then(this, [this, listo = std::move(listo)](const R &r) {
        // Lowered before listo so that the callback can start another operation; in the opposite
        // order correr() would refuse it.
        fijarOcupado(false);
        listo(r);
    });
    return true;
}

bool ServicioNube::sincronizar(const QString &id, const budget::Presupuesto &doc,
                               const QString &huella,
                               std::function<void(const collab::ResultadoSync &)> listo)
{
    return correr<collab::ResultadoSync>(
        [id, doc, huella](collab::Intercambio &n, qint64 ahora) {
            return n.sincronizar(id, doc, ahora, huella);
        },
        std::move(listo));
}

bool ServicioNube::compartir(const QString &id, const budget::Presupuesto &doc,
                             std::function<void(const collab::ResultadoCompartir &)> listo)
{
    return correr<collab::ResultadoCompartir>(
        [id, doc](collab::Intercambio &n, qint64 ahora) {
            return n.compartirProyecto(id, doc, ahora);
        },
        std::move(listo));
}

bool ServicioNube::unirse(const QString &codigo,
                          std::function<void(const collab::ResultadoUnirse &)> listo)
{
    return correr<collab::ResultadoUnirse>(
        [codigo](collab::Intercambio &n, qint64 ahora) { return n.unirseConCodigo(codigo, ahora); },
        std::move(listo));
}

std::optional<QString> elegirCarpeta(QWidget *padre, ServicioNube &servicio)
{
    const QString titulo = u"Elige la carpeta compartida (Drive/OneDrive)"_s;
    const QString ruta
        = selector() ? selector()(padre) : QFileDialog::getExistingDirectory(padre, titulo);
    // Cancelling gives an empty path and a path of blanks counts the same: neither reaches the
    // setting.
    if (ruta.trimmed().isEmpty())
        return std::nullopt;
    servicio.fijarCarpeta(ruta.trimmed());
    return ruta.trimmed();
}

void fijarSelectorCarpeta(std::function<QString(QWidget *)> s)
{
    selector() = std::move(s);
}

} // namespace zarvo::ui
