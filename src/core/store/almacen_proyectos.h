#pragma once
// Almacén de proyectos: una fila por proyecto en la tabla `proyectos` del archivo SQLite
// "quelt-zarvo.db" de la carpeta de datos, con el documento completo como JSON.
//
// Cada operación devuelve un QFuture que termina con un ResultadoBd: el valor, o el texto
// de error de la base de datos. Las sentencias corren en un único hilo propio, en el orden
// en que se pidieron, así que de dos guardados del mismo proyecto gana el último pedido.
//
// Desde la interfaz, la respuesta se recibe en el hilo de la interfaz con una continuación
// ligada a un objeto (si el objeto muere antes, la continuación no corre):
//
//     almacen.cargarProyecto(id).then(this, [this](const ResultadoBd<...> &r) { ... });
//
// Desde la línea de comandos o las pruebas, `.result()` espera el resultado (bloquea).
//
// La base se abre una sola vez, en la primera operación; si no se pudo abrir, el error se
// recuerda y todas las operaciones lo devuelven hasta que el programa se reinicia. Nunca se
// borra ni se recrea un archivo que no se pudo abrir.

#include "core/budget/presupuesto.h"
#include "core/store/base_datos.h"

#include <QFuture>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace zarvo::store {

// Fila de la lista de proyectos. `id` es el número de la fila escrito en decimal.
struct FilaProyecto
{
    QString id;
    QString nombre;
    QString archivo;
    double total = 0;   // total del documento sin redondear, al último guardado
    QString modificado; // "yyyy-mm-dd hh:mm:ss", hora local

    // Objeto JSON con `id` numérico.
    QJsonObject aJson() const;
};

// El error de un proyecto cuyos datos guardados no son un documento.
QString mensajeDatosInvalidos(const QString &id);

class AlmacenProyectos
{
public:
    // El almacén del programa, sobre la carpeta de datos del usuario (host::carpetaDatos()
    // en el momento de la primera llamada).
    static AlmacenProyectos &instancia();

    // Un almacén sobre "quelt-zarvo.db" dentro de `carpeta` (que se crea si falta).
    explicit AlmacenProyectos(const QString &carpeta);
    // Espera a que terminen las sentencias pendientes.
    ~AlmacenProyectos();
    AlmacenProyectos(const AlmacenProyectos &) = delete;
    AlmacenProyectos &operator=(const AlmacenProyectos &) = delete;

    QString rutaArchivo() const;

    // Abre la base si aún no se abrió y devuelve el resultado (recordado) de esa apertura.
    QFuture<ResultadoBd<void>> abrir();

    // Proyectos, el guardado más reciente primero.
    QFuture<ResultadoBd<QList<FilaProyecto>>> listarProyectos();
    // El documento del proyecto; nullopt si no hay fila con ese id. Falla si los datos de
    // la fila no son un documento JSON.
    QFuture<ResultadoBd<std::optional<budget::Presupuesto>>> cargarProyecto(const QString &id);
    // El texto JSON guardado del proyecto, en UTF-8 y sin leerlo como documento (quien lo
    // pide lo lee fuera del hilo del almacén); nullopt si no hay fila con ese id o sin datos.
    QFuture<ResultadoBd<std::optional<QByteArray>>> cargarTextoProyecto(const QString &id);
    // Con id: reemplaza el documento de esa fila (un id sin fila no cambia nada) y devuelve
    // el mismo id. Con id vacío: inserta una fila nueva y devuelve su id. El documento se
    // copia (barato: datos compartidos); el JSON y el total se calculan en el hilo propio.
    QFuture<ResultadoBd<QString>> guardarProyecto(const QString &id,
                                                  const budget::Presupuesto &doc);
    // Lo mismo con el JSON compacto de `doc` ya escrito (presupuestoATexto(doc, true)), para
    // quien ya lo tiene: no se serializa otra vez.
    QFuture<ResultadoBd<QString>> guardarProyecto(const QString &id, const budget::Presupuesto &doc,
                                                  const QByteArray &jsonCompacto);
    // Inserta el documento como proyecto nuevo y devuelve su id.
    QFuture<ResultadoBd<QString>> crearProyecto(const budget::Presupuesto &doc);
    // Borra la fila; un id inexistente no es error.
    QFuture<ResultadoBd<void>> eliminarProyecto(const QString &id);
    // Inserta una copia con el nombre seguido de " (copia)"; nullopt si el origen no existe.
    QFuture<ResultadoBd<std::optional<QString>>> duplicarProyecto(const QString &id);

    // Bloquea hasta que no quede ninguna sentencia pendiente (al cerrar el programa).
    void esperarPendientes();

private:
    struct Privado;
    template<typename T, typename F>
    QFuture<T> enCola(F &&tarea);

    std::unique_ptr<Privado> d;
};

} // namespace zarvo::store
