#pragma once
// Soporte del documento de una vista: carga el proyecto desde el almacén, guarda 700 ms
// después del último cambio y lleva a cabo lo pendiente al salir. Un guardado se anuncia
// solo cuando el almacén lo confirma; si falla, el cambio sigue pendiente y se reintenta con
// el siguiente cambio y al salir.
//
// Uso desde una vista:
//     m_soporte = new SoporteDocumento(almacen, this);
//     connect(m_soporte, &SoporteDocumento::cargado, this, [this] {
//     mostrar(m_soporte->documento()); }); m_soporte->cargar(id);              // al cambiar de
//     proyecto m_soporte->cambiar(copiaEditada);   // tras cada edición bool seguir =
//     m_soporte->confirmarSalida(this);   // antes de dejar la vista
//
// Cargar no guarda, salvo que la vista lo pida con setGuardarAlCargar (las vistas que
// refrescan la fecha de modificación del proyecto al abrirse): entonces el documento tal como
// se cargó se guarda a los 700 ms, igual que tras un cambio.
//
// documentoReemplazado() es la única señal que una vista necesita para redibujar: sale tras
// cada carga con documento y tras cada cambio().

#include "core/budget/presupuesto.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QWidget;

namespace zarvo::store {
class AlmacenProyectos;
}

namespace zarvo::ui {

class SoporteDocumento : public QObject
{
    Q_OBJECT
public:
    enum class Estado {
        SinProyecto, // no hay proyecto actual
        Cargando,
        Cargado,
        NoEncontrado, // el almacén no tiene fila con ese id
        Ilegible,     // la fila existe pero no se pudo leer (error())
    };

    // Sin almacén se usa el del programa.
    explicit SoporteDocumento(store::AlmacenProyectos *almacen = nullptr,
                              QObject *parent = nullptr);
    ~SoporteDocumento() override;

    // Empieza a cargar el proyecto (vacío: ninguno). Lo pendiente del anterior se guarda ya.
    void cargar(const QString &idProyecto);

    Estado estado() const { return m_estado; }
    QString idProyecto() const { return m_id; }
    // Mensaje del almacén del último fallo (de carga o de guardado).
    QString error() const { return m_error; }
    const budget::Presupuesto &documento() const { return m_doc; }
    store::AlmacenProyectos *almacen() const { return m_almacen; }

    // Guardar el documento recién cargado, sin cambios, a los 700 ms de abrirlo.
    void setGuardarAlCargar(bool guardar) { m_guardarAlCargar = guardar; }
    bool guardarAlCargar() const { return m_guardarAlCargar; }

    // La vista cambió el documento: se guarda 700 ms después del último cambio. Un documento
    // igual al actual se descarta.
    void cambiar(const budget::Presupuesto &doc);
    // Hay cambios que el almacén todavía no confirmó (esperando, en curso o fallidos).
    bool hayCambiosSinGuardar() const { return m_revision != m_revisionGuardada; }
    // El guardado diferido está esperando su turno.
    bool guardadoProgramado() const { return m_temporizador.isActive(); }

    // Escribe `doc` en el almacén y solo cuando lo confirma pasa a ser el documento (las vistas
    // que graban cada cambio al momento y no muestran lo que no quedó guardado). Si falla, el
    // documento sigue siendo el de antes y `alTerminar` recibe el error.
    void guardarCambio(const budget::Presupuesto &doc,
                       std::function<void(const QString &error)> alTerminar = {});
    // Reemplaza el documento por uno que el almacén ya tiene (recibido de la carpeta
    // compartida) sin volver a guardarlo; el guardado diferido pendiente se cancela, así nunca
    // escribe el contenido anterior encima. Con `reescribir` se guarda de todos modos: un
    // guardado pedido antes pudo llegar al almacén después del recibido.
    void reemplazarGuardado(const budget::Presupuesto &doc, bool reescribir);
    // Sube con cada cambio; los guardados pedidos al almacén, en orden.
    quint64 revision() const { return m_revision; }
    quint64 guardadosPedidos() const { return m_pedidos; }

    // Guarda ya. `alTerminar` recibe vacío si el almacén confirmó, o su mensaje de error.
    void guardarAhora(std::function<void(const QString &error)> alTerminar = {});
    // Guarda lo pendiente y espera la respuesta del almacén (salir de la vista, cerrar).
    // Devuelve vacío si quedó guardado o no había nada, o el mensaje de error.
    QString guardarYEsperar();
    // Antes de dejar la vista o cerrar: guarda lo pendiente y, si el guardado falla,
    // pregunta si se descartan los cambios. Devuelve si se puede salir.
    bool confirmarSalida(QWidget *ventana);

signals:
    // Terminó una carga: estado() dice si hay documento.
    void cargado();
    // documento() es otro: recién cargado o cambiado por la vista.
    void documentoReemplazado();
    // El almacén confirmó un guardado del proyecto.
    void guardado(const QString &idProyecto);
    // Falló un guardado; el cambio sigue pendiente.
    void guardadoFallido(const QString &error);

private:
    void guardarDiferido();
    void terminarGuardado(quint64 revision, quint64 pedido, const QString &error);

    store::AlmacenProyectos *m_almacen;
    QTimer m_temporizador;
    QString m_id;
    Estado m_estado = Estado::SinProyecto;
    QString m_error;
    budget::Presupuesto m_doc;
    quint64 m_generacion = 0; // descarta respuestas de cargas anteriores
    quint64 m_revision = 0;   // sube con cada cambio
    quint64 m_revisionGuardada = 0;
    quint64 m_pedidos = 0; // guardados pedidos al almacén, en orden
    quint64 m_pedidoConfirmado = 0;
    bool m_guardarAlCargar = false;
};

// Texto del aviso de un guardado fallido.
QString mensajeGuardadoFallido(const QString &error);

} // namespace zarvo::ui
