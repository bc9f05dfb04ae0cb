#pragma once
// Registro de calidad del presupuesto (clave "calidad"): el plan de aseguramiento (PAC) con su
// flujo de aprobación, la matriz de control, protocolos, procedimientos, no conformidades con
// fotos, riesgos y objetivos. Tipos de valor: las fotos (URL de datos) se comparten al copiar.
// Cada registro guarda aparte las claves que no conoce y las devuelve al escribir.

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace zarvo::quality {

enum class EstadoPac { Borrador, Entrega, Aprobado, Obra };
enum class TipoPunto { R, P, H };
enum class ResultadoItem { Pendiente, Aprobado, Rechazado, Observado };
enum class EstadoNc { Abierta, EnProceso, Cerrada };
enum class TipoRiesgo { Riesgo, Oportunidad };
enum class AccionRiesgo { Mitigar, Eliminar, Transferir, Aceptar, Explotar };
enum class EstadoRiesgo { Abierto, Tratamiento, Cerrado };
enum class EstadoObjetivo { EnCurso, Cumplido, NoCumplido };
enum class NivelRiesgo { Bajo, Medio, Alto, Critico };

// Texto guardado de cada valor; el texto visible ("En proceso") con etiqueta(). Un texto
// guardado desconocido se lee como el valor por defecto de su campo.
QString aTexto(EstadoPac v);
QString aTexto(TipoPunto v);
QString aTexto(ResultadoItem v);
QString aTexto(EstadoNc v);
QString aTexto(TipoRiesgo v);
QString aTexto(AccionRiesgo v);
QString aTexto(EstadoRiesgo v);
QString aTexto(EstadoObjetivo v);
QString aTexto(NivelRiesgo v);
QString etiqueta(EstadoPac v);
QString etiqueta(TipoPunto v);
QString etiqueta(ResultadoItem v);
QString etiqueta(EstadoNc v);
QString etiqueta(TipoRiesgo v);
QString etiqueta(AccionRiesgo v);
QString etiqueta(EstadoRiesgo v);
QString etiqueta(EstadoObjetivo v);
QString etiqueta(NivelRiesgo v);
EstadoPac estadoPacDesde(const QString &t);
TipoPunto tipoPuntoDesde(const QString &t);
ResultadoItem resultadoItemDesde(const QString &t);
EstadoNc estadoNcDesde(const QString &t);
TipoRiesgo tipoRiesgoDesde(const QString &t);
AccionRiesgo accionRiesgoDesde(const QString &t);
EstadoRiesgo estadoRiesgoDesde(const QString &t);
EstadoObjetivo estadoObjetivoDesde(const QString &t);

// Color y descripción de cada estado del PAC ("#2E8B57", "Aprobado — listo para usar en obra.").
QString colorEstadoPac(EstadoPac v);
QString descripcionEstadoPac(EstadoPac v);
// Escalas de 1 a 5; vacío fuera de rango.
QString etiquetaProbabilidad(int valor);
QString etiquetaImpacto(int valor);

struct Norma
{
    QString id, codigo, titulo;
    QJsonObject extra;
    bool operator==(const Norma &) const = default;
};

struct ResponsableCalidad
{
    QString id, nombre, cargo, rol;
    QJsonObject extra;
    bool operator==(const ResponsableCalidad &) const = default;
};

struct CargoOrganigrama
{
    QString id, cargo, nombre, dependeDe, funciones;
    QJsonObject extra;
    bool operator==(const CargoOrganigrama &) const = default;
};

struct Comunicacion
{
    QString id, tema, emisor, receptor, frecuencia, medio;
    QJsonObject extra;
    bool operator==(const Comunicacion &) const = default;
};

struct DocumentoControlado
{
    QString id, codigo, nombre;
    QString version = QStringLiteral("01");
    QString control;
    QJsonObject extra;
    bool operator==(const DocumentoControlado &) const = default;
};

struct EntradaHistorial
{
    QString id, version, fecha;
    EstadoPac estado = EstadoPac::Borrador;
    QString nota, autor;
    QJsonObject extra;
    bool operator==(const EntradaHistorial &) const = default;
};

struct PlanAseguramiento
{
    QString objetivo, alcance, politica, auditorias;
    QList<Norma> normas;
    QList<ResponsableCalidad> responsables;
    QList<CargoOrganigrama> organigrama;
    QList<Comunicacion> comunicaciones;
    QList<DocumentoControlado> documentos;
    QString version = QStringLiteral("01");
    EstadoPac estado = EstadoPac::Borrador;
    QString aprobadoPor;
    QString fechaAprobacion;
    QList<EntradaHistorial> historial; // la más reciente primero
    QJsonObject extra;
    bool operator==(const PlanAseguramiento &) const = default;
};

struct PuntoControl
{
    QString id;
    std::optional<QString> partidaId; // sin valor: actividad general
    QString actividad, caracteristica, norma, tolerancia, frecuencia;
    TipoPunto tipo = TipoPunto::P;
    QString responsable, registro;
    QJsonObject extra;
    bool operator==(const PuntoControl &) const = default;
};

struct ItemProtocolo
{
    QString id, descripcion, criterio;
    ResultadoItem resultado = ResultadoItem::Pendiente;
    QString obs;
    QJsonObject extra;
    bool operator==(const ItemProtocolo &) const = default;
};

struct Protocolo
{
    QString id, codigo, titulo;
    std::optional<QString> partidaId;
    QString ubicacion, fecha, responsable, ito, observaciones;
    QList<ItemProtocolo> items;
    QJsonObject extra;
    bool operator==(const Protocolo &) const = default;
};

struct Procedimiento
{
    QString id, codigo, titulo, objetivo, alcance, desarrollo, controles, registros;
    QJsonObject extra;
    bool operator==(const Procedimiento &) const = default;
};

struct Evidencia
{
    QString id;
    QString img; // URL de datos de la foto (normalmente JPEG)
    QString nombre, fechaFoto, fechaHallazgo, nota;
    QJsonObject extra;
    bool operator==(const Evidencia &) const = default;
};

struct NoConformidad
{
    QString id;
    int numero = 0;
    QString fecha;
    std::optional<QString> partidaId;
    QString descripcion, origen, causa, accion, responsable;
    EstadoNc estado = EstadoNc::Abierta;
    QString fechaCierre;
    QList<Evidencia> evidencias;
    QJsonObject extra;
    bool operator==(const NoConformidad &) const = default;
};

struct Riesgo
{
    QString id, codigo, proceso;
    std::optional<QString> partidaId;
    QString descripcion;
    TipoRiesgo tipo = TipoRiesgo::Riesgo;
    double probabilidad = 3;
    double impacto = 3;
    AccionRiesgo accion = AccionRiesgo::Mitigar;
    QString controles, responsable, plazo;
    double probResidual = 2;
    double impactoResidual = 2;
    EstadoRiesgo estado = EstadoRiesgo::Abierto;
    QJsonObject extra;
    bool operator==(const Riesgo &) const = default;
};

struct ObjetivoCalidad
{
    QString id, objetivo, indicador;
    double meta = 100;
    double actual = 0;
    QString unidad = QStringLiteral("%");
    QString responsable, plazo;
    EstadoObjetivo estado = EstadoObjetivo::EnCurso;
    QJsonObject extra;
    bool operator==(const ObjetivoCalidad &) const = default;
};

struct RegistroCalidad
{
    PlanAseguramiento pac;
    QList<PuntoControl> pcdc;
    QList<Protocolo> protocolos;
    QList<Procedimiento> procedimientos;
    QList<NoConformidad> noConformidades;
    QList<Riesgo> riesgos;
    QList<ObjetivoCalidad> objetivos;
    QJsonObject extra;

    // Lectura normalizada: lo ausente o de otro tipo toma su valor por defecto.
    static RegistroCalidad desdeJson(const QJsonObject &o);
    QJsonObject aJson() const;
    bool operator==(const RegistroCalidad &) const = default;
};

// El mismo JSON que nuevo.aJson(), pero las secciones que no cambiaron desde `anterior` (cuyo
// JSON es `jsonAnterior`) y las fotos de cada NC que no cambiaron se toman ya escritas: editar
// un texto no vuelve a escribir megabytes de fotos.
QJsonObject aJsonReutilizando(const RegistroCalidad &nuevo, const RegistroCalidad &anterior,
                              const QJsonObject &jsonAnterior);

} // namespace zarvo::quality
