#include "core/store/almacen_proyectos.h"

#include "core/budget/totales.h"
#include "core/host/rutas.h"
#include "core/store/mensajes_almacen.h"

#include <QDir>
#include <QFileInfo>
#include <QPromise>
#include <QThreadPool>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::store {

namespace {

const QString kArchivo = u"quelt-zarvo.db"_s;

const QString kCrearTabla = uR"(CREATE TABLE IF NOT EXISTS proyectos (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    nombre TEXT,
    archivo TEXT,
    total REAL DEFAULT 0,
    datos TEXT,
    creado TEXT DEFAULT (datetime('now','localtime')),
    modificado TEXT DEFAULT (datetime('now','localtime'))
))"_s;

// `modificado` es hora local al segundo: dos guardados en el mismo segundo empatan y, al
// atrasar la hora en abril, un guardado nuevo parece anterior. El orden lo da `guardado`, un
// contador que sube con cada escritura; las filas de antes de la columna (0) van al final,
// entre ellas por fecha.
const QString kColumnaGuardado = u"ALTER TABLE proyectos ADD COLUMN guardado INTEGER DEFAULT 0"_s;
const QString kSiguienteGuardado = u"(SELECT coalesce(max(guardado), 0) + 1 FROM proyectos)"_s;
const QString kListar = u"SELECT id, nombre, archivo, total, modificado FROM proyectos "
                        "ORDER BY guardado DESC, modificado DESC, id DESC"_s;
const QString kCargar = u"SELECT datos FROM proyectos WHERE id = $1"_s;
// Los bytes tal como están en la base, sin pasar por QString (dos conversiones de varios MB):
// son UTF-8 si la base lo es, como las que crea el programa.
const QString kCargarBytes = u"SELECT CAST(datos AS BLOB) FROM proyectos WHERE id = $1"_s;
const QString kActualizar = u"UPDATE proyectos SET nombre=$1, archivo=$2, total=$3, datos=$4, "
                            "modificado=datetime('now','localtime'), guardado="_s
                            + kSiguienteGuardado + u" WHERE id=$5"_s;
const QString kInsertar = u"INSERT INTO proyectos (nombre, archivo, total, datos, guardado) "
                          "VALUES ($1, $2, $3, $4, "_s
                          + kSiguienteGuardado + u')';
const QString kEliminar = u"DELETE FROM proyectos WHERE id = $1"_s;

// Los ids de la interfaz son texto; uno que no es un número no tiene fila.
std::optional<qint64> idNumerico(const QString &id)
{
    bool ok = false;
    const qint64 n = id.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

} // namespace

QString mensajeDatosInvalidos(const QString &id)
{
    return u"los datos del proyecto %1 no son un presupuesto JSON válido"_s.arg(id);
}

QJsonObject FilaProyecto::aJson() const
{
    QJsonObject o;
    if (const auto n = idNumerico(id))
        o.insert("id"_L1, double(*n));
    else
        o.insert("id"_L1, id);
    o.insert("nombre"_L1, nombre);
    o.insert("archivo"_L1, archivo);
    o.insert("total"_L1, total);
    o.insert("modificado"_L1, modificado);
    return o;
}

struct AlmacenProyectos::Privado
{
    QString carpeta;
    QThreadPool hilo;
    // Solo se tocan desde el hilo del almacén.
    BaseDatos bd;
    std::optional<ResultadoBd<void>> apertura;
    struct Causa
    {
        int codigo;
        int errnoSistema;
        QString detalle;
    };
    std::optional<Causa> causaSoloLectura; // abierta solo para leer, y por qué

    bool puntoDeControlPendiente = false;

    // Tras una escritura ya confirmada: el registro pasa a la base en la tarea siguiente del
    // hilo del almacén, sin demorar la respuesta de quien guardó. Varias escrituras seguidas
    // comparten un solo paso.
    void programarPuntoDeControl()
    {
        if (puntoDeControlPendiente)
            return;
        puntoDeControlPendiente = true;
        hilo.start([this] {
            puntoDeControlPendiente = false;
            (void)bd.seleccionar(u"PRAGMA wal_checkpoint(PASSIVE)"_s);
        });
    }

    ResultadoBd<void> asegurarAbierta()
    {
        if (!apertura)
            apertura = abrirBaseDatos();
        return *apertura;
    }

    // El fallo de la última sentencia, explicado para el usuario.
    QString falla(OperacionAlmacen operacion, const QString &detalle) const
    {
        // Abierta solo para leer, un fallo al escribir se explica por lo que impidió abrirla
        // para escribir (disco lleno, carpeta protegida), no por el «solo lectura» de SQLite.
        if (causaSoloLectura && operacion != OperacionAlmacen::Listar
            && operacion != OperacionAlmacen::Cargar)
            return mensajeBaseSoloLectura(operacion, causaSoloLectura->codigo,
                                          causaSoloLectura->errnoSistema,
                                          causaSoloLectura->detalle);
        return mensajeFalloAlmacen(operacion, bd.ultimoCodigo(), bd.ultimoErrno(), detalle);
    }

    ResultadoBd<void> abrirBaseDatos()
    {
        const QString ruta = carpeta + u'/' + kArchivo;
        auto escritura = abrirParaEscribir(ruta);
        if (escritura)
            return {};
        const QString error = falla(OperacionAlmacen::Abrir, escritura.error());
        const Causa causa{bd.ultimoCodigo(), bd.ultimoErrno(), escritura.error()};
        // Sin permiso de escritura (carpeta o archivo de solo lectura, disco protegido) la
        // lista y los proyectos se pueden ver igual: se abre solo para leer, y guardar dirá
        // que la base es de solo lectura. Un archivo dañado no se toca.
        if (puedeSerFaltaDeEscritura(causa.codigo) && QFileInfo(ruta).isFile()) {
            for (const auto modo : {BaseDatos::Modo::Lectura, BaseDatos::Modo::Inmutable})
                if (bd.abrir(ruta, modo) && bd.ejecutar(u"PRAGMA busy_timeout = 5000"_s)
                    && bd.seleccionar(u"SELECT count(*) FROM proyectos"_s)) {
                    causaSoloLectura = causa;
                    return {};
                }
            bd.cerrar();
        }
        return std::unexpected(error);
    }

    ResultadoBd<void> abrirParaEscribir(const QString &ruta)
    {
        QDir().mkpath(carpeta);
        if (auto r = bd.abrir(ruta); !r)
            return r;
        // Durabilidad: WAL con synchronous=FULL sincroniza el registro en cada confirmación,
        // así un guardado informado como hecho sobrevive a un corte de luz. El tiempo de
        // espera deja convivir al programa con zarvo-cli sobre el mismo archivo. El paso del
        // registro a la base no va dentro de la confirmación sino después, como tarea aparte
        // (programarPuntoDeControl): un guardado de 18 MB no espera a escribirlos dos veces.
        const QString ajustes[]
            = {u"PRAGMA busy_timeout = 5000"_s, u"PRAGMA journal_mode = WAL"_s,
               u"PRAGMA synchronous = FULL"_s, u"PRAGMA wal_autocheckpoint = 0"_s, kCrearTabla};
        for (const QString &sql : ajustes) {
            if (auto r = bd.ejecutar(sql); !r) {
                bd.cerrar();
                return std::unexpected(r.error());
            }
        }
        const auto columnas = bd.seleccionar(u"SELECT name FROM pragma_table_info('proyectos') "
                                             "WHERE name = 'guardado'"_s);
        if (!columnas || columnas->isEmpty()) {
            const auto r = columnas
                               ? bd.ejecutar(kColumnaGuardado)
                               : ResultadoBd<ResultadoEjecucion>(std::unexpected(columnas.error()));
            if (!r) {
                bd.cerrar();
                return std::unexpected(r.error());
            }
        }
        return {};
    }

    // Las bases creadas con otra codificación (UTF-16) se leen como texto y se convierten.
    std::optional<bool> baseUtf8;

    ResultadoBd<std::optional<QByteArray>> cargarTexto(const QString &id)
    {
        if (auto a = asegurarAbierta(); !a)
            return std::unexpected(a.error());
        const auto n = idNumerico(id);
        if (!n)
            return std::nullopt;
        if (!baseUtf8) {
            const auto cod = bd.seleccionar(u"PRAGMA encoding"_s);
            if (!cod)
                return std::unexpected(falla(OperacionAlmacen::Cargar, cod.error()));
            baseUtf8 = !cod->isEmpty() && cod->first().value(0).toString() == "UTF-8"_L1;
        }
        const auto filas = bd.seleccionar(*baseUtf8 ? kCargarBytes : kCargar, {*n});
        if (!filas)
            return std::unexpected(falla(OperacionAlmacen::Cargar, filas.error()));
        if (filas->isEmpty())
            return std::nullopt;
        // Sin datos (NULL) queda un texto vacío, que no es un documento.
        const QVariant datos = filas->first().value(0);
        return std::optional<QByteArray>(datos.typeId() == QMetaType::QByteArray
                                             ? datos.toByteArray()
                                             : datos.toString().toUtf8());
    }

    ResultadoBd<std::optional<budget::Presupuesto>> cargar(const QString &id)
    {
        const auto texto = cargarTexto(id);
        if (!texto)
            return std::unexpected(texto.error());
        if (!*texto)
            return std::nullopt;
        auto doc = budget::presupuestoDesdeTexto(**texto);
        if (!doc)
            return std::unexpected(mensajeDatosInvalidos(id));
        return doc;
    }

    ResultadoBd<QString> guardar(const QString &id, const budget::Presupuesto &doc,
                                 const QByteArray &escrito = {})
    {
        if (auto a = asegurarAbierta(); !a)
            return std::unexpected(a.error());
        const double total = budget::calcularTotales(doc).total;
        const QByteArray json = escrito.isEmpty() ? budget::presupuestoATexto(doc, true) : escrito;
        if (id.isEmpty()) {
            const auto r = bd.ejecutar(kInsertar, {doc.nombre, doc.archivo, total, json});
            if (!r)
                return std::unexpected(falla(OperacionAlmacen::Guardar, r.error()));
            programarPuntoDeControl();
            return QString::number(r->ultimoIdInsertado);
        }
        if (const auto n = idNumerico(id)) {
            const auto r = bd.ejecutar(kActualizar, {doc.nombre, doc.archivo, total, json, *n});
            if (!r)
                return std::unexpected(falla(OperacionAlmacen::Guardar, r.error()));
            programarPuntoDeControl();
        }
        return id;
    }
};

AlmacenProyectos &AlmacenProyectos::instancia()
{
    static AlmacenProyectos almacen(host::carpetaDatos());
    return almacen;
}

AlmacenProyectos::AlmacenProyectos(const QString &carpeta)
    : d(std::make_unique<Privado>())
{
    d->carpeta = QDir::cleanPath(carpeta);
    // Un solo hilo que no caduca: las sentencias salen en orden y la conexión no cambia
    // de hilo.
    d->hilo.setMaxThreadCount(1);
    d->hilo.setExpiryTimeout(-1);
}

AlmacenProyectos::~AlmacenProyectos()
{
    esperarPendientes();
}

QString AlmacenProyectos::rutaArchivo() const
{
    return d->carpeta + u'/' + kArchivo;
}

void AlmacenProyectos::esperarPendientes()
{
    d->hilo.waitForDone();
}

// Con QPromise y no QtConcurrent::run: esperar un futuro de QtConcurrent puede correr la
// tarea en el hilo que espera, lo que rompería el orden y el hilo único de la conexión.
template<typename T, typename F>
QFuture<T> AlmacenProyectos::enCola(F &&tarea)
{
    auto promesa = std::make_shared<QPromise<T>>();
    QFuture<T> futuro = promesa->future();
    promesa->start();
    d->hilo.start([promesa, tarea = std::forward<F>(tarea)]() mutable {
        promesa->addResult(tarea());
        promesa->finish();
    });
    return futuro;
}

QFuture<ResultadoBd<void>> AlmacenProyectos::abrir()
{
    return enCola<ResultadoBd<void>>([p = d.get()] { return p->asegurarAbierta(); });
}

QFuture<ResultadoBd<QList<FilaProyecto>>> AlmacenProyectos::listarProyectos()
{
    return enCola<ResultadoBd<QList<FilaProyecto>>>(
        [p = d.get()]() -> ResultadoBd<QList<FilaProyecto>> {
            if (auto a = p->asegurarAbierta(); !a)
                return std::unexpected(a.error());
            const auto filas = p->bd.seleccionar(kListar);
            if (!filas)
                return std::unexpected(p->falla(OperacionAlmacen::Listar, filas.error()));
            QList<FilaProyecto> lista;
            lista.reserve(filas->size());
            for (const FilaBd &f : *filas)
                lista.append({QString::number(f.value(0).toLongLong()), f.value(1).toString(),
                              f.value(2).toString(), f.value(3).toDouble(), f.value(4).toString()});
            return lista;
        });
}

QFuture<ResultadoBd<std::optional<budget::Presupuesto>>>
AlmacenProyectos::cargarProyecto(const QString &id)
{
    return enCola<ResultadoBd<std::optional<budget::Presupuesto>>>(
        [p = d.get(), id] { return p->cargar(id); });
}

QFuture<ResultadoBd<std::optional<QByteArray>>>
AlmacenProyectos::cargarTextoProyecto(const QString &id)
{
    return enCola<ResultadoBd<std::optional<QByteArray>>>(
        [p = d.get(), id] { return p->cargarTexto(id); });
}

QFuture<ResultadoBd<QString>> AlmacenProyectos::guardarProyecto(const QString &id,
                                                                const budget::Presupuesto &doc)
{
    return enCola<ResultadoBd<QString>>([p = d.get(), id, doc] { return p->guardar(id, doc); });
}

QFuture<ResultadoBd<QString>> AlmacenProyectos::guardarProyecto(const QString &id,
                                                                const budget::Presupuesto &doc,
                                                                const QByteArray &jsonCompacto)
{
    return enCola<ResultadoBd<QString>>(
        [p = d.get(), id, doc, jsonCompacto] { return p->guardar(id, doc, jsonCompacto); });
}

QFuture<ResultadoBd<QString>> AlmacenProyectos::crearProyecto(const budget::Presupuesto &doc)
{
    return guardarProyecto(QString(), doc);
}

QFuture<ResultadoBd<void>> AlmacenProyectos::eliminarProyecto(const QString &id)
{
    return enCola<ResultadoBd<void>>([p = d.get(), id]() -> ResultadoBd<void> {
        if (auto a = p->asegurarAbierta(); !a)
            return a;
        const auto n = idNumerico(id);
        if (!n)
            return {};
        if (auto r = p->bd.ejecutar(kEliminar, {*n}); !r)
            return std::unexpected(p->falla(OperacionAlmacen::Eliminar, r.error()));
        p->programarPuntoDeControl();
        return {};
    });
}

QFuture<ResultadoBd<std::optional<QString>>> AlmacenProyectos::duplicarProyecto(const QString &id)
{
    return enCola<ResultadoBd<std::optional<QString>>>(
        [p = d.get(), id]() -> ResultadoBd<std::optional<QString>> {
            auto doc = p->cargar(id);
            if (!doc)
                return std::unexpected(doc.error());
            if (!*doc)
                return std::nullopt;
            budget::Presupuesto copia = **doc;
            copia.nombre += u" (copia)"_s;
            auto nuevo = p->guardar(QString(), copia);
            if (!nuevo)
                return std::unexpected(nuevo.error());
            return *nuevo;
        });
}

} // namespace zarvo::store
