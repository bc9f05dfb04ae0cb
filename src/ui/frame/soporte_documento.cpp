/*
 * Holds the open project's document and keeps it saved in the store. Edits enter through cambiar,
 * which raises a revision number and restarts a timer; when it runs out the document is written,
 * and the reply records which revision is stored. Replies arrive asynchronously, so each carries
 * the load generation it was asked under and does not touch the state if another project has been
 * loaded since. guardarCambio reverses the order and adopts the document only once it is stored,
 * while guardarYEsperar blocks for use on exit.
 */
#include "ui/frame/soporte_documento.h"

#include "core/store/almacen_proyectos.h"
#include "ui/widgets/confirmacion.h"

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

QString mensajeGuardadoFallido(const QString &error)
{
    return u"No se pudo guardar el proyecto: "_s + error;
}

SoporteDocumento::SoporteDocumento(store::AlmacenProyectos *almacen, QObject *parent)
    : QObject(parent)
    , m_almacen(almacen ? almacen : &store::AlmacenProyectos::instancia())
{
    // Each edit restarts the 700 ms, so a burst is written once: edits at 0, 300 and 600 ms lead
    // to a single save at 1300 ms.
    m_temporizador.setSingleShot(true);
    m_temporizador.setInterval(700);
    connect(&m_temporizador, &QTimer::timeout, this, &SoporteDocumento::guardarDiferido);
}

SoporteDocumento::~SoporteDocumento()
{
    // Sin esperar: el almacén ya tiene su copia y termina la sentencia aunque la vista muera.
    if (m_estado == Estado::Cargado && hayCambiosSinGuardar())
        m_almacen->guardarProyecto(m_id, m_doc);
}

void SoporteDocumento::cargar(const QString &idProyecto)
{
    m_temporizador.stop();
    // The outgoing document is handed over before m_id and m_doc change; afterwards it would be
    // lost or written under the new project. Its result is not awaited.
    if (m_estado == Estado::Cargado && hayCambiosSinGuardar())
        m_almacen->guardarProyecto(m_id, m_doc);
    m_id = idProyecto;
    m_error.clear();
    m_doc = budget::Presupuesto();
    m_revision = m_revisionGuardada = 0;
    // Invalidates the replies still on their way. If A is requested as generation 1 and B as 2,
    // A's late reply sees 1 ≠ 2 and is discarded.
    const quint64 generacion = ++m_generacion;
    if (idProyecto.isEmpty()) {
        m_estado = Estado::SinProyecto;
        emit cargado();
        return;
    }
    m_estado = Estado::Cargando;
    m_almacen->cargarProyecto(idProyecto)
        .then(this,
              [this, generacion](const store::ResultadoBd<std::optional<budget::Presupuesto>> &r) {
                  if (generacion != m_generacion)
                      return;
                  if (!r) {
                      m_estado = Estado::Ilegible;
                      m_error = r.error();
                  } else if (!r->has_value()) {
                      m_estado = Estado::NoEncontrado;
                  } else {
                      m_estado = Estado::Cargado;
                      m_doc = **r;
                      if (m_guardarAlCargar) {
                          // Lo cargado cuenta como pendiente: se guarda tal cual a los 700 ms
                          // (o al salir, si se sale antes).
                          ++m_revision;
                          m_temporizador.start();
                      }
                  }
                  // Emitted for every outcome, with state and document already in place, so
                  // listeners can read them. The replacement signal follows only if there is a
                  // document.
                  emit cargado();
                  if (m_estado == Estado::Cargado)
                      emit documentoReemplazado();
              });
}

void SoporteDocumento::cambiar(const budget::Presupuesto &doc)
{
    // Sin documento cargado no hay fila que escribir: nunca se pisa lo que no se pudo leer.
    if (m_estado != Estado::Cargado)
        return;
    // Un cambio que deja el documento igual no es un cambio: nada que guardar ni redibujar.
    if (doc == m_doc)
        return;
    m_doc = doc;
    ++m_revision;
    m_temporizador.start();
    emit documentoReemplazado();
}

void SoporteDocumento::reemplazarGuardado(const budget::Presupuesto &doc, bool reescribir)
{
    if (m_estado != Estado::Cargado)
        return;
    m_temporizador.stop();
    m_doc = doc;
    ++m_revision;
    // Without rewriting, the document is taken as already stored: both revisions are made equal
    // and nothing is written. Unlike cambiar, this does not emit documentoReemplazado.
    if (reescribir)
        guardarAhora();
    else
        m_revisionGuardada = m_revision;
}

void SoporteDocumento::guardarDiferido()
{
    guardarAhora();
}

void SoporteDocumento::guardarAhora(std::function<void(const QString &)> alTerminar)
{
    m_temporizador.stop();
    if (m_estado != Estado::Cargado) {
        if (alTerminar)
            alTerminar(m_error.isEmpty() ? u"no hay un proyecto abierto"_s : m_error);
        return;
    }
    // The revision is noted at the moment of asking. If revision 3 is being written and an edit
    // makes it 4, the reply confirms only 3 and the edit stays pending.
    const quint64 revision = m_revision;
    const quint64 pedido = ++m_pedidos;
    const quint64 generacion = m_generacion;
    m_almacen->guardarProyecto(m_id, m_doc)
        .then(this, [this, revision, pedido, generacion,
                     alTerminar = std::move(alTerminar)](const store::ResultadoBd<QString> &r) {
            const QString error = r ? QString() : r.error();
            if (generacion == m_generacion)
                terminarGuardado(revision, pedido, error);
            // The caller gets its answer even if another project was loaded meanwhile; only the
            // internal state is left alone.
            if (alTerminar)
                alTerminar(error);
        });
}

void SoporteDocumento::guardarCambio(const budget::Presupuesto &doc,
                                     std::function<void(const QString &)> alTerminar)
{
    if (m_estado != Estado::Cargado) {
        if (alTerminar)
            alTerminar(m_error.isEmpty() ? u"no hay un proyecto abierto"_s : m_error);
        return;
    }
    m_temporizador.stop();
    // Lets the reply notice an edit made during the write; in that case m_doc keeps the newer edit
    // instead of being replaced by `doc`.
    const quint64 revision = m_revision;
    const quint64 generacion = m_generacion;
    m_almacen->guardarProyecto(m_id, doc).then(
        this, [this, doc, revision, generacion,
               alTerminar = std::move(alTerminar)](const store::ResultadoBd<QString> &r) {
            const QString error = r ? QString() : r.error();
            if (generacion == m_generacion) {
                if (!error.isEmpty()) {
                    m_error = error;
                    // Lo pendiente de antes (si había) vuelve a esperar su turno.
                    if (hayCambiosSinGuardar())
                        m_temporizador.start();
                } else if (revision == m_revision) {
                    // `doc` partió del documento de entonces: ya lleva todo lo pendiente.
                    m_doc = doc;
                    // The adopted document gets a new revision that is already marked as saved, so
                    // it does not trigger another write.
                    m_revisionGuardada = ++m_revision;
                    emit documentoReemplazado();
                    emit guardado(m_id);
                }
            }
            if (alTerminar)
                alTerminar(error);
        });
}

QString SoporteDocumento::guardarYEsperar()
{
    m_temporizador.stop();
    if (m_estado != Estado::Cargado || !hayCambiosSinGuardar())
        return QString();
    const quint64 revision = m_revision;
    const quint64 pedido = ++m_pedidos;
    // result() blocks this thread until the store answers. A save still awaiting its reply does
    // not count as done, so the document is written again here.
    const auto r = m_almacen->guardarProyecto(m_id, m_doc).result();
    const QString error = r ? QString() : r.error();
    terminarGuardado(revision, pedido, error);
    return error;
}

void SoporteDocumento::terminarGuardado(quint64 revision, quint64 pedido, const QString &error)
{
    if (error.isEmpty()) {
        // The maximum keeps a late reply from moving the mark back: if guardarYEsperar confirmed
        // revision 3 and the reply for revision 2 arrives afterwards, 3 stands.
        m_revisionGuardada = std::max(m_revisionGuardada, revision);
        m_pedidoConfirmado = std::max(m_pedidoConfirmado, pedido);
        emit guardado(m_id);
        return;
    }
    // El fallo de un pedido anterior a uno que ya quedó guardado no cuenta.
    if (pedido < m_pedidoConfirmado)
        return;
    m_error = error;
    emit guardadoFallido(error);
}

// Returns true when it is fine to leave: nothing was pending, it was saved, or the user accepted
// the loss. With both revisions equal after discarding, neither the destructor nor a later cargar
// writes the rejected changes.
bool SoporteDocumento::confirmarSalida(QWidget *ventana)
{
    const QString error = guardarYEsperar();
    if (error.isEmpty())
        return true;
    if (!confirmarDescarte(ventana, u"No se pudo guardar"_s,
                           mensajeGuardadoFallido(error)
                               + u"\n\nSi sales ahora, los cambios sin guardar se pierden."_s))
        return false;
    // El usuario eligió descartar: nada queda pendiente.
    m_revisionGuardada = m_revision;
    return true;
}

} // namespace zarvo::ui
