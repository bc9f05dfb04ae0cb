#pragma once
// Intercambio de proyectos por una carpeta que un servicio de sincronización copia entre
// equipos: compartir, unirse, sincronizar y presencia.
//
// Todo es síncrono y bloquea (lee y escribe archivos, espera al almacén de proyectos): la
// interfaz lo llama fuera de su hilo; la línea de comandos y las pruebas, directo. "Ahora"
// llega siempre como parámetro (milisegundos desde 1970, UTC).
//
// Nada se pierde: antes de tomar la copia compartida sobre un documento con cambios propios
// (o que la copia compartida no contiene), el documento local queda como proyecto nuevo; las
// copias en conflicto que deja el servicio en la carpeta también quedan como proyectos.

#include "core/collab/nube.h"

#include <QString>

#include <optional>

namespace zarvo::comun {
class AlmacenAjustes;
}
namespace zarvo::store {
class AlmacenProyectos;
} // namespace zarvo::store

namespace zarvo::collab {

struct ResultadoCompartir
{
    bool ok = false;
    QString codigo;
    QString error;
};

struct ResultadoUnirse
{
    bool ok = false;
    QString id;
    QString nombre;
    QString error;
};

// Mensajes del intercambio, exactos.
QString msgSinCarpeta();
QString msgCodigoVacio();
QString msgCodigoNoEncontrado();

class Intercambio
{
public:
    Intercambio(comun::AlmacenAjustes &ajustes, store::AlmacenProyectos &proyectos);

    // Carpeta compartida elegida (vacía: modo local) y su cambio (vacío la quita).
    QString carpetaCompartida() const;
    void fijarCarpeta(const QString &ruta);

    // F/zarvo y F/zarvo/presencia, creadas si faltan; nada sin carpeta o si no se pudieron crear.
    std::optional<QString> carpetaRaiz() const;
    std::optional<QString> carpetaPresencia() const;

    std::optional<ArchivoCompartido> leerCompartido(const QString &codigo,
                                                    bool leerDatos = true) const;
    bool escribirCompartido(const ArchivoCompartido &archivo,
                            const QByteArray &compacto = {}) const;
    void latir(const QString &codigo, qint64 ahoraMs) const;
    QList<MiembroEnLinea> leerMiembros(const QString &codigo, qint64 ahoraMs) const;

    ResultadoCompartir compartirProyecto(const QString &id, const budget::Presupuesto &doc,
                                         qint64 ahoraMs);
    ResultadoUnirse unirseConCodigo(const QString &escrito, qint64 ahoraMs);
    // `huellaConocida`: la huella de `doc` si quien llama la sabe (el documento no cambió
    // desde la vuelta anterior, que la devolvió en ResultadoSync::huella); así no se
    // serializa el documento para compararlo. Vacía: se calcula.
    ResultadoSync sincronizar(const QString &id, const budget::Presupuesto &doc, qint64 ahoraMs,
                              const QString &huellaConocida = {});
    void dejarDeSincronizar(const QString &id);

    std::optional<RegistroNube> leerRegistroNube(const QString &id) const;
    void guardarRegistroNube(const QString &id, const RegistroNube &registro);

    IdentidadColaborador identidad() const;

private:
    // Guarda el documento como proyecto nuevo; devuelve su id o nada si el almacén falló.
    std::optional<QString> conservar(const budget::Presupuesto &doc, const QString &nombre);
    // Copias en conflicto del proyecto en la carpeta, cada una como proyecto local.
    void revisarCopias(const QString &codigo, RegistroNube &reg, const ArchivoCompartido &actual,
                       qint64 ahoraMs, ResultadoSync &r);

    comun::AlmacenAjustes &m_ajustes;
    store::AlmacenProyectos &m_proyectos;
};

// "{nombre} (mis cambios 05-01-2026 14:03)" y "{nombre} (copia en conflicto …)", hora local.
QString nombreMisCambios(const QString &nombre, qint64 ahoraMs);
QString nombreCopiaConflicto(const QString &nombre, qint64 ahoraMs);

} // namespace zarvo::collab
