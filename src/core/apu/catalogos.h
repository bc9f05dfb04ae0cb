#pragma once
// Catálogos incorporados (recursos con precio y biblioteca de partidas modelo) y la capa del
// usuario que los amplía y corrige, guardada en el almacén de ajustes para todos los
// proyectos. Los datos incorporados se cargan y se pliegan una sola vez, al primer uso; la
// capa del usuario se relee del almacén en cada operación.

#include "core/apu/analisis.h"
#include "core/comun/almacen_ajustes.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zarvo::apu {

// Minúsculas, descomposición canónica y sin marcas diacríticas: "Ñ" → "n", "ü" → "u".
QString normalizarTexto(QStringView texto);
// normalizarTexto(nombre) + "|" + normalizarTexto(unidad).
QString claveRecurso(QStringView nombre, QStringView unidad);

QString familiaSinClasificar(); // "Sin clasificar"

struct RecursoCatalogo
{
    QString familia;
    QString nombre;
    QString unidad;
    double precio = 0;
    QString tipo; // "manoObra", "subcontrato" o vacío (materiales y equipos)
    QString id;   // solo entradas del usuario
    bool user = false;
    bool edited = false; // copia del usuario que reemplaza a una fila incorporada
    // Posición de una fila incorporada en el catálogo (-1 en entradas del usuario). No se
    // guarda: identifica la fila al ocultarla o editarla, porque nombre y unidad se repiten.
    qsizetype posicion = -1;
    QJsonObject extra;

    bool esManoObra() const;
    static RecursoCatalogo desdeJson(const QJsonObject &o);
    QJsonObject aJson() const;
    // Igualdad de contenido: la posición no cuenta.
    bool operator==(const RecursoCatalogo &o) const
    {
        return familia == o.familia && nombre == o.nombre && unidad == o.unidad
               && precio == o.precio && tipo == o.tipo && id == o.id && user == o.user
               && edited == o.edited && extra == o.extra;
    }
};

struct ResultadoRecursos
{
    QList<RecursoCatalogo> items;
    qsizetype total = 0; // todas las coincidencias, aunque `items` venga recortado
};

struct ConteoFamilia
{
    QString familia;
    qsizetype n = 0;
    bool operator==(const ConteoFamilia &) const = default;
};

struct PartidaModelo
{
    std::optional<qint64> codigo; // nulo en las partidas creadas por el usuario
    QString nombre;
    QString unidad;
    double precio = 0;
    std::optional<AnalisisPrecioUnitario> apu;
    QString id; // solo entradas del usuario
    bool user = false;
    QJsonObject extra;

    static PartidaModelo desdeJson(const QJsonObject &o);
    QJsonObject aJson() const;
    bool operator==(const PartidaModelo &) const = default;
};

struct ResultadoPartidas
{
    QList<PartidaModelo> items;
    qsizetype total = 0;
};

// Partida que llega de una planilla, del catálogo central o de la semilla.
struct PartidaEntrante
{
    std::optional<qint64> codigo;
    QString nombre;
    QString unidad;
    double precio = 0; // se redondea al peso; un valor no finito cuenta como 0
    QJsonValue apu;    // se normaliza con normalizarApu al importarla

    static PartidaEntrante desdeJson(const QJsonObject &o);
};

struct ResultadoImportacion
{
    int agregadas = 0;
    int duplicadas = 0;
    qsizetype total = 0; // tamaño de la biblioteca después de importar
};

struct PartidaSemilla
{
    QString capitulo; // no se copia a la biblioteca
    QString nombre;
    QString unidad;
    double precio = 0;
    AnalisisPrecioUnitario apu;

    PartidaEntrante comoEntrante() const;
};

// Datos incorporados, en el orden del catálogo.
const QList<RecursoCatalogo> &catalogoRecursos();
const QList<PartidaModelo> &catalogoPartidasModelo();
QList<PartidaSemilla> semillaPartidas();

inline constexpr qsizetype kMaximoRecursos = 150;
inline constexpr qsizetype kMaximoPartidas = 120;

// Operaciones sobre los catálogos con la capa del usuario del almacén dado.
class Catalogos
{
public:
    explicit Catalogos(comun::AlmacenAjustes &almacen = comun::ajustes());

    // Recursos; `manoObra` elige la clase: mano de obra y subcontratos, o materiales y equipos.
    ResultadoRecursos buscarRecursos(const QString &consulta, const QString &familia = {},
                                     qsizetype maximo = kMaximoRecursos,
                                     bool manoObra = false) const;
    qsizetype contarRecursos(bool manoObra) const;
    QStringList listarFamilias(bool manoObra) const;
    QList<ConteoFamilia> contarPorFamilia(bool manoObra) const;
    void agregarRecurso(const QString &nombre, const QString &familia, const QString &unidad,
                        double precio, const QString &tipo = {});
    void editarRecurso(const RecursoCatalogo &mostrado, const QString &nombre,
                       const QString &familia, const QString &unidad, double precio);
    void eliminarRecurso(const QString &id);
    // Oculta solo esa fila incorporada (no las demás con el mismo nombre y unidad plegados).
    void ocultarRecurso(const RecursoCatalogo &incorporado);
    // Vuelve a mostrar una fila ocultada (deshacer), o todas las ocultadas de una clase. Las
    // filas reemplazadas por una copia editada siguen ocultas.
    void mostrarRecurso(const RecursoCatalogo &incorporado);
    void mostrarOcultos(bool manoObra);
    // Filas incorporadas de la clase ocultadas con ocultarRecurso.
    qsizetype contarOcultos(bool manoObra) const;
    bool crearFamilia(const QString &nombre, bool manoObra);
    void renombrarFamilia(const QString &de, const QString &a);
    void borrarFamilia(const QString &nombre);
    QString nombreFamilia(const QString &familiaIncorporada) const;

    // Biblioteca de partidas modelo.
    QList<PartidaModelo> partidasModeloVigentes() const;
    ResultadoPartidas buscarPartidasModelo(const QString &consulta,
                                           qsizetype maximo = kMaximoPartidas) const;
    void agregarPartidaModelo(const QString &nombre, const QString &unidad, double precio);
    void quitarPartidaModelo(const QString &id);
    // Graba lo editado en el análisis de una entrada; con un análisis vacío la entrada
    // conserva su precio.
    void guardarPartidaModelo(const PartidaModelo &mostrada, const QString &nombre,
                              const QString &unidad, double precioAnalisis,
                              const std::optional<AnalisisPrecioUnitario> &apu);
    // Una entrada incorporada que el usuario cambió, y la vuelta a sus valores de fábrica.
    bool partidaModificada(const PartidaModelo &p) const;
    // Lo mismo para una lista entera, leyendo los ajustes una sola vez.
    QList<bool> partidasModificadas(const QList<PartidaModelo> &partidas) const;
    void restablecerPartidaModelo(const PartidaModelo &p);
    ResultadoImportacion importarPartidasModelo(const QList<PartidaEntrante> &entrantes);
    qsizetype contarPartidasModelo() const;

private:
    comun::AlmacenAjustes &m_almacen;
};

} // namespace zarvo::apu
