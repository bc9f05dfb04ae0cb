#pragma once
// Cálculos del registro de calidad: lectura normalizada desde el presupuesto, flujo del PAC,
// fábricas de elementos nuevos, resultado de protocolos, nivel de riesgo, conteos, indicadores,
// tendencia mensual de no conformidades, semáforo y plantillas por tipo de obra.
// "Ahora" lo entrega quien llama: nada aquí lee el reloj.

#include "core/budget/presupuesto.h"
#include "core/quality/calidad.h"

#include <QDateTime>
#include <QStringList>

#include <optional>

namespace zarvo::quality {

RegistroCalidad calidadPorDefecto();
PlanAseguramiento pacPorDefecto();
// El registro "calidad" del documento con sus valores por defecto (uno nuevo si no tiene).
RegistroCalidad normalizarCalidad(const budget::Presupuesto &doc);

struct RevisionPac
{
    bool ok = false;
    QStringList faltan; // nombres de las secciones que faltan, en orden
};
RevisionPac revisarPac(const RegistroCalidad &r);

struct OpcionesEstadoPac
{
    QString aprobadoPor;
    std::optional<QString> nota;
};
// Agrega al frente del historial una entrada con la versión actual del plan.
void registrarHistorial(PlanAseguramiento &pac, EstadoPac estado, const QString &nota,
                        const QString &autor, const QDateTime &ahora);
void cambiarEstadoPac(RegistroCalidad &r, EstadoPac estado, const QString &autor,
                      const OpcionesEstadoPac &op, const QDateTime &ahora);
void nuevaVersionPac(RegistroCalidad &r, const QString &autor, const QString &motivo,
                     const QDateTime &ahora);
void reiniciarPac(RegistroCalidad &r, const QString &autor, const QDateTime &ahora);
// "01" → "02", "09" → "10", "B" → "01", "99" → "100".
QString siguienteVersion(const QString &version);

Norma nuevaNorma();
ResponsableCalidad nuevoResponsable();
CargoOrganigrama nuevoCargo();
Comunicacion nuevaComunicacion();
DocumentoControlado nuevoDocumento();
PuntoControl nuevoPuntoControl(const std::optional<QString> &partidaId = std::nullopt);
Protocolo nuevoProtocolo(const QDateTime &ahora);
ItemProtocolo nuevoItemProtocolo();
Procedimiento nuevoProcedimiento();
NoConformidad nuevaNoConformidad(const RegistroCalidad &r, const QDateTime &ahora);
Riesgo nuevoRiesgo(const RegistroCalidad &r,
                   const std::optional<QString> &partidaId = std::nullopt);
ObjetivoCalidad nuevoObjetivo();

struct NivelCalculado
{
    int valor = 0;
    NivelRiesgo nivel = NivelRiesgo::Bajo;
    QString label;
    QString color; // "#C2412F"
};
// Probabilidad × impacto, cada uno redondeado al entero y al menos 0.
NivelCalculado nivelRiesgo(double probabilidad, double impacto);
NivelCalculado nivelResidual(const Riesgo &r);

ResultadoItem resultadoProtocolo(const Protocolo &p);

struct ConteosCalidad
{
    int normas = 0, responsables = 0, controles = 0, procedimientos = 0, protocolos = 0;
    int protAprobados = 0, protPendientes = 0, protRechazados = 0, protObservados = 0;
    int ncTotal = 0, ncAbiertas = 0, ncCerradas = 0;
};
ConteosCalidad conteosCalidad(const RegistroCalidad &r);

// Porcentajes enteros (medios hacia arriba).
struct IndicadoresCalidad
{
    int indiceAceptacion = 0, ncCerradasPct = 0, ncAbiertas = 0, antiguedadNC = 0;
    int cumplimientoPCDC = 0, riesgosCriticos = 0, riesgosAbiertos = 0, pacPct = 0;
    int objetivosCumplidos = 0, objetivosTotal = 0, cumplimientoObjetivos = 0;
};
IndicadoresCalidad indicadoresCalidad(const RegistroCalidad &r, const QDateTime &ahora);

struct MesTendencia
{
    QString key;   // "2026-03"
    QString label; // "mar"
    int detectadas = 0;
    int cerradas = 0;
};
// Los `meses` meses calendario que terminan en el de `ahora`, el más antiguo primero.
QList<MesTendencia> tendenciaNC(const RegistroCalidad &r, const QDateTime &ahora, int meses = 6);

enum class Semaforo { Ok, Warn, Bad };
QString aTexto(Semaforo s); // "ok", "warn", "bad"
Semaforo semaforo(double valor, double umbralOk, double umbralWarn, bool inverso = false);

int cumplimientoObjetivo(const ObjetivoCalidad &o);

// Tipos de obra con plantilla; sus contenidos vienen de un archivo de datos incorporado.
struct PlantillaObra
{
    QString id, nombre, desc;
};
QList<PlantillaObra> plantillasObra();
// Reemplaza (no mezcla) el contenido del registro por el de la plantilla; un id desconocido
// usa "edificacion".
void aplicarPlantilla(RegistroCalidad &r, const QString &tipoObra, const QDateTime &ahora);

} // namespace zarvo::quality
