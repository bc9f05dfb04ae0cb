#pragma once
// Responsabilidades del proyecto: procesos (partidas, registros de calidad y módulos), su
// responsable, estado y nota, la bitácora de cambios y el equipo de colegas del computador.

#include "core/budget/presupuesto.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zarvo::comun {
class AlmacenAjustes;
}

namespace zarvo::collab {

inline constexpr qsizetype kMaximoBitacora = 250;

// Colores de los avatares, en orden: el colega n toma el n módulo 8.
const QStringList &coloresEquipo();

struct EstadoTarea
{
    QString valor;
    QString etiqueta;
    QString color;
};
// pendiente, en-curso, hecho, aprobado.
const QList<EstadoTarea> &estadosTarea();
// Color del estado; gris para uno desconocido.
QString colorEstado(const QString &valor);

struct Colega
{
    QString id;
    QString nombre;
    QString rol;
    QString correo;
    QString color;
    QJsonObject extra;

    static Colega desdeJson(const QJsonObject &o);
    QJsonObject aJson() const;
};

struct Asignacion
{
    std::optional<QString> responsableId;
    // El nombre del colega al asignarlo: en otro computador su equipo no lo conoce.
    QString responsableNombre;
    QString estado = QStringLiteral("pendiente");
    QString nota;
    QString actualizado;
    QJsonObject extra;

    static Asignacion desdeJson(const QJsonObject &o);
    QJsonObject aJson() const;
};

struct EntradaBitacora
{
    QString id;
    QString ts;
    QString autor;
    QString texto;
    QJsonObject extra;

    static EntradaBitacora desdeJson(const QJsonObject &o);
    QJsonObject aJson() const;
    bool operator==(const EntradaBitacora &) const = default;
};

// La parte `colab` del documento.
struct Colab
{
    QHash<QString, Asignacion> asignaciones;
    QList<EntradaBitacora> bitacora; // la más reciente primero
    QJsonObject extra;

    static Colab desdeDocumento(const budget::Presupuesto &doc);
    // El documento con esta parte escrita.
    budget::Presupuesto enDocumento(budget::Presupuesto doc) const;
    Asignacion asignacion(const QString &key) const { return asignaciones.value(key); }
};

struct Proceso
{
    QString key;
    QString modulo;
    QString nombre;
};

QList<Proceso> listarProcesos(const budget::Presupuesto &doc);

// Cambios de una asignación; un campo ausente no cambia. `responsableId` con nullopt
// dentro quita el responsable.
struct CambiosAsignacion
{
    std::optional<std::optional<QString>> responsableId;
    std::optional<QString> estado;
    std::optional<QString> nota;
};

void asignar(Colab &colab, const QString &key, const QString &nombreProceso,
             const CambiosAsignacion &cambios, const QString &autor,
             const QString &nombreResponsable, qint64 ahoraMs);

struct ResumenResponsabilidades
{
    int total = 0;
    int asignados = 0;
    int pendientes = 0;
    int aprobados = 0;
};
ResumenResponsabilidades resumenResponsabilidades(const QList<Proceso> &procesos,
                                                  const Colab &colab);
ResumenResponsabilidades resumenResponsabilidades(const budget::Presupuesto &doc);

// "05-ene, 14:03" (hora local); "—" si el texto no es un instante.
QString fechaHoraBitacora(const QString &ts);

// Nombre que se muestra para el responsable: el del equipo de este computador, si no el
// guardado con la asignación, si no "(colega desconocido)". Vacío sin responsable.
QString nombreResponsable(const Asignacion &a, const QList<Colega> &equipo);

// Equipo del computador (clave quelt_equipo).
QList<Colega> leerEquipo(comun::AlmacenAjustes &ajustes);
void guardarEquipo(comun::AlmacenAjustes &ajustes, const QList<Colega> &equipo);
// Agrega al final (nombre, rol y correo sin blancos en los bordes) y devuelve el nuevo.
Colega agregarColega(comun::AlmacenAjustes &ajustes, const QString &nombre, const QString &rol,
                     const QString &correo);
void quitarColega(comun::AlmacenAjustes &ajustes, const QString &id);

// Primera letra del nombre en mayúscula, o "?".
QString inicial(const QString &nombre);

} // namespace zarvo::collab
