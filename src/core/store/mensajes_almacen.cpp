/*
 * Turns a failed operation on the project database into the text shown to the user: what was being
 * attempted, the likely cause, what to do, and the technical detail in parentheses.
 * mensajeFalloAlmacen picks the cause from the system errno first and the SQLite code second.
 * mensajeBaseSoloLectura narrows the cause to a full disk or a read-only database and then
 * delegates to it. puedeSerFaltaDeEscritura works on the same primary codes, but only answers
 * whether a read-only open is worth trying. No state is kept between calls.
 */
#include "core/store/mensajes_almacen.h"

#include "core/comun/textos_enum.h"

#include <cerrno>
#include <cstring>
#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::store {

namespace {

// The labels are infinitive phrases because the messages insert them after "no se pudo", "para" or
// "al". A new operation needs an entry in that same form or its sentences will not read correctly.
constexpr auto kOperaciones = json::textosEnum<OperacionAlmacen>(
    {{OperacionAlmacen::Abrir, {}, u"abrir la base de proyectos"},
     {OperacionAlmacen::Listar, {}, u"leer la lista de proyectos"},
     {OperacionAlmacen::Cargar, {}, u"abrir el proyecto"},
     {OperacionAlmacen::Guardar, {}, u"guardar el proyecto"},
     {OperacionAlmacen::Eliminar, {}, u"eliminar el proyecto"}});

QString queSeHacia(OperacionAlmacen operacion)
{
    return kOperaciones.etiqueta(operacion);
}

} // namespace

QString mensajeFalloAlmacen(OperacionAlmacen operacion, int codigo, int errnoSistema,
                            const QString &detalle)
{
    const QString accion = queSeHacia(operacion);
    // Lo que dijo el sistema manda: SQLite informa un disco lleno al crear sus archivos
    // auxiliares como un error de entrada y salida.
    int causa = codigo & 0xff;
    // The low byte of an extended code is its primary code: 4874 is 19 * 256 + 10, so the cause
    // starts as 10, SQLITE_IOERR. With ENOSPC that same failure is reported as SQLITE_FULL; with
    // errno 0 it stays an I/O error.
    if (errnoSistema == ENOSPC || errnoSistema == EDQUOT)
        causa = SQLITE_FULL;
    else if (errnoSistema == EROFS || errnoSistema == EACCES || errnoSistema == EPERM)
        causa = SQLITE_READONLY;
    QString texto;
    switch (causa) {
    case SQLITE_FULL:
        texto = u"No hay espacio en el disco para %1. Libere espacio y vuelva a intentarlo; "
                "los proyectos ya guardados no se tocaron."_s.arg(accion);
        break;
    case SQLITE_READONLY:
        texto = u"La base de proyectos es de solo lectura: no se pudo %1. Revise los permisos "
                "de la carpeta de datos o abra el programa con un usuario que pueda escribir "
                "en ella."_s.arg(accion);
        break;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        texto = u"El archivo de la base de proyectos está dañado o no es una base de datos, así "
                "que no se pudo %1. El archivo no se modificó: restáurelo desde una copia de "
                "seguridad."_s.arg(accion);
        break;
    case SQLITE_IOERR:
        texto = u"El disco falló al %1. Revise que el disco esté conectado y tenga espacio, "
                "y vuelva a intentarlo."_s.arg(accion);
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        texto = u"La base de proyectos está ocupada por otro programa y no se pudo %1. Espere "
                "un momento o cierre el otro programa, y vuelva a intentarlo."_s.arg(accion);
        break;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        texto = u"No se pudo abrir el archivo de la base de proyectos para %1. Revise que la "
                "carpeta de datos exista y que su usuario pueda leerla y escribir en ella."_s.arg(
                    accion);
        break;
    default:
        texto = u"No se pudo %1 por un error de la base de proyectos."_s.arg(accion);
        break;
    }
    QString tecnico = detalle;
    // An errno of 0 means the system reported nothing, so only SQLite's text is shown. strerror
    // answers in the locale's encoding, hence fromLocal8Bit.
    if (errnoSistema != 0)
        tecnico += u"; "_s + QString::fromLocal8Bit(std::strerror(errnoSistema)) + u" (error "_s
                   + QString::number(errnoSistema) + u')';
    return texto + u" (Detalle: "_s + tecnico + u')';
}

QString mensajeBaseSoloLectura(OperacionAlmacen operacion, int codigo, int errnoSistema,
                               const QString &detalle)
{
    // Either source is enough to report lack of space. Everything else becomes read-only, so
    // SQLITE_CANTOPEN with errno 0 produces the permissions advice and not the "could not open"
    // text.
    const bool sinEspacio
        = errnoSistema == ENOSPC || errnoSistema == EDQUOT || (codigo & 0xff) == SQLITE_FULL;
    return mensajeFalloAlmacen(operacion, sinEspacio ? SQLITE_FULL : SQLITE_READONLY, errnoSistema,
                               detalle);
}

bool puedeSerFaltaDeEscritura(int codigo)
{
    // Masking lets extended variants match too. SQLITE_IOERR is included because failing to create
    // an auxiliary file can arrive as one, while busy or corrupt databases return false.
    switch (codigo & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_IOERR:
        return true;
    default:
        return false;
    }
}

} // namespace zarvo::store
