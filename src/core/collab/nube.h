#pragma once
// Registros del intercambio por carpeta compartida: el archivo del proyecto, el latido de
// presencia, el registro local de sincronización y el resultado de una sincronización, con
// los cálculos puros que los acompañan (código, huella del documento, tiempos relativos).

#include "core/budget/presupuesto.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zarvo::comun {
class AlmacenAjustes;
}

namespace zarvo::collab {

// Un colega cuenta como en línea durante este tiempo tras su último latido.
inline constexpr qint64 kEnLineaMs = 70000;
// Mayor archivo compartido que se acepta (el documento viaja entero en cada intercambio).
inline constexpr qint64 kMaximoArchivo = qint64(256) << 20;

inline constexpr char kClaveCarpeta[] = "kv_carpeta_compartida";
inline constexpr char kPrefijoRegistro[] = "quelt_nube_";

struct IdentidadColaborador
{
    QString email;
    QString nombre;
    QString huella;
};

struct ArchivoCompartido
{
    QString codigo;
    QString nombre;
    budget::Presupuesto data;
    qint64 version = 1;
    QString actualizadoPor;
    QString actualizadoEn;
    // Campos propios para no perder ediciones: la revisión escrita, aquella de la que se
    // partió y las últimas revisiones del linaje (la propia primero). Un lector que no los
    // conoce los ignora.
    QString revision;
    QString base;
    QStringList linaje;
    // Texto de `data` tal como vino, cuando se leyó sin convertirlo (ver archivoDesdeTexto):
    // un tramo de textoLeido, el archivo entero, que lo mantiene vivo.
    QByteArrayView datosCrudos;
    QByteArray textoLeido;
};

struct MiembroEnLinea
{
    QString email;
    QString nombre;
    QString rol;
    QString vistoEn;
    bool enLinea = true;

    QJsonObject aJson() const;
};

struct RegistroNube
{
    QString codigo;
    QString rol = QStringLiteral("colaborador");
    qint64 version = 0;
    QString nombre;
    QString ultimaSync;
    QString hash;
    // Última revisión tomada o escrita, revisiones ya vistas (las más recientes primero) y
    // copias en conflicto ya revisadas (nombre → firma del contenido).
    QString revision;
    QStringList vistas;
    QJsonObject copias;
    // Revisiones cuyo contenido está en el documento local (la última primero).
    QStringList linaje;
    QJsonObject extra;

    bool compartido() const { return !codigo.isEmpty(); }
    bool vio(const QString &rev) const
    {
        return !rev.isEmpty() && (rev == revision || vistas.contains(rev));
    }
    // Anota una revisión vista (con tope, las más viejas salen).
    void anotarVista(const QString &rev);

    static RegistroNube desdeJson(const QJsonObject &o);
    QJsonObject aJson() const;
};

// Proyecto local creado para no perder contenido: la copia local con cambios propios o una
// copia en conflicto encontrada en la carpeta.
struct ProyectoConservado
{
    QString id;
    QString nombre;
    bool copiaEnConflicto = false;
};

struct ResultadoSync
{
    enum class Estado { Local, SinConexion, Ok };
    Estado estado = Estado::Local;
    bool bajado = false;
    bool subido = false;
    std::optional<budget::Presupuesto> data;
    qint64 version = 0;
    QString por;
    std::optional<QList<MiembroEnLinea>> miembros;
    bool esperando = false;
    QList<ProyectoConservado> conservados;
    // Huella del documento local al terminar (lo recibido si se bajó); vacía si la vuelta no
    // llegó a compararlo.
    QString huella;
    // Lo que el usuario debe saber y no es un estado: copias guardadas, fallos al guardar.
    QStringList avisos;

    QJsonObject aJson() const;
};

QString aTexto(ResultadoSync::Estado e);

// "ZARVO-" y cinco caracteres del alfabeto sin I, O, 0 ni 1, de una fuente criptográfica.
QString generarCodigo();
// El código escrito por el usuario, sin espacios en los bordes y en mayúsculas; nada si no
// tiene la forma de un código (así nunca llega a una ruta algo como "../x").
std::optional<QString> normalizarCodigo(const QString &escrito);
// Una revisión nueva (aleatoria).
QString nuevaRevision();

// Huella del documento: djb2 de 32 bits sobre las unidades UTF-16 de su JSON compacto.
QString hashProyecto(const budget::Presupuesto &doc);
QString hashTextoJson(const QByteArray &jsonUtf8);

// "recién", "hace 12 s", "hace 3 min", "hace 2 h".
QString tiempoRelativo(qint64 msDesde);
// Instante en ISO 8601 UTC con milisegundos (2026-01-05T14:03:22.123Z).
QString isoUtc(qint64 msEpoca);

// Texto del archivo compartido: campos en su orden con sangría de dos espacios y `data` en
// una sola línea (el mismo JSON compacto de la huella: se serializa una vez y el archivo pesa
// menos). `compacto`, si se da, es presupuestoATexto(a.data) ya calculado.
QByteArray archivoATexto(const ArchivoCompartido &a, const QByteArray &compacto = {});
// Lee un archivo compartido; nada si no es JSON, si es un archivo a medio copiar o si
// `data` no es un presupuesto.
// Con `leerDatos` falso, `data` queda como texto en datosCrudos (la vuelta sin cambios no
// necesita convertir el documento); cargarDatos lo convierte después.
std::optional<ArchivoCompartido> archivoDesdeTexto(const QByteArray &texto, bool leerDatos = true);
// Con `textoLeido`, el texto del archivo pasa ahí en vez de liberarse (para reutilizar su
// memoria).
bool cargarDatos(ArchivoCompartido &a, QByteArray *textoLeido = nullptr);
// Latido de presencia en JSON compacto.
QByteArray latidoATexto(const IdentidadColaborador &yo, const QString &codigo, qint64 ts);

// Identidad del usuario de este equipo. La huella es un id aleatorio guardado en el
// almacén de ajustes la primera vez, nunca un dato del equipo.
IdentidadColaborador identidadActual(comun::AlmacenAjustes &ajustes);

} // namespace zarvo::collab
