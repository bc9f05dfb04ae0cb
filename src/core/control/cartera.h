#pragma once
// Cartera de proyectos del tablero: un resumen de avance y certificación por proyecto, los
// totales de la cartera y los textos de cada fila. La carga lee los documentos en el hilo
// del almacén y los resume fuera del hilo de la interfaz.

#include "core/control/avance.h"
#include "core/store/almacen_proyectos.h"

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QString>

#include <functional>
#include <variant>

namespace zarvo::budget {
struct Presupuesto;
}

namespace zarvo::control {

struct ResumenProyecto
{
    store::FilaProyecto meta;
    bool tieneControl = false;
    double realPct = 0;
    double progPct = 0;
    double desviacion = 0;
    double spi = 0;
    EstadoAvance estado = EstadoAvance::SinDatos;
    double certAcum = 0;
    double certPct = 0;
    double contratoNeto = 0; // contrato vigente sin IVA, base del porcentaje certificado
};

// Al corte propio del proyecto (su fecha de corte guardada, o `ahora`); sin simulación.
ResumenProyecto resumirProyecto(const store::FilaProyecto &meta, const budget::Presupuesto &doc,
                                const QDateTime &ahora);

struct TotalesCartera
{
    int proyectos = 0;
    int conAtraso = 0; // leve o atraso
    int conControl = 0;
    double montoPresupuestado = 0; // Σ totales con IVA
    double certificado = 0;        // Σ certificado acumulado (neto)
    double contratosNetos = 0;     // Σ contratos vigentes (neto)
    double avanceMedio = 0;        // ponderado por total, solo proyectos con control
};

TotalesCartera totalesCartera(const QList<ResumenProyecto> &resumenes);
// Por total descendente; los empates conservan el orden de la lista.
QList<ResumenProyecto> ordenarPorTotal(QList<ResumenProyecto> resumenes);

// "45.3%", "45%": un decimal (mitades hacia arriba), forma más corta, punto decimal.
QString pctTexto(double pct);
// Textos de las tejas y de una fila, tal como los muestra el tablero.
QString textoAtrasos(const TotalesCartera &t); // "2 con atraso" o "sin atrasos"
// Certificado sobre contratos netos (el certificado no lleva IVA); "—" sin contratos.
QString textoCertificadoCartera(const TotalesCartera &t);
QString textoEstado(EstadoAvance e); // "sin control", "en plazo", …

struct TextosFila
{
    QString nombre;
    QString archivo;
    QString avance;
    QString programado;
    QString spi;
    QString estado;
    QString certificado;
    bool avanceAtrasado = false; // desviación bajo −0,05 puntos: en rojo
};
TextosFila textosFila(const ResumenProyecto &r);

struct ProyectoOmitido
{
    QString id;
    QString nombre;
    QString error;
};

struct ResultadoCartera
{
    QList<ResumenProyecto> filas; // ya ordenadas por total
    TotalesCartera totales;
    QList<ProyectoOmitido> omitidos; // ilegibles: se informan y el resto se muestra
    std::optional<QString> error;    // no se pudo listar: cartera vacía
};

// Un proyecto ya resumido (o el motivo para omitirlo) y su lugar en la lista del almacén, que
// desempata el orden por total.
struct ParteCartera
{
    qsizetype posicion = 0;
    std::variant<ResumenProyecto, ProyectoOmitido> valor;
};

// Recibe cada proyecto apenas se resume (o se omite), desde los hilos del grupo global (varios
// a la vez) y en el orden en que terminan, para mostrar la cartera a medida que llega.
using AlResumirProyecto = std::function<void(const ParteCartera &)>;

// Lista todos los proyectos del almacén; el almacén lee cada documento en su hilo y el grupo
// de hilos global lo interpreta y lo resume. Un proyecto que no se puede leer no vacía la
// cartera: queda en `omitidos`. Ningún hilo espera a otro.
QFuture<ResultadoCartera> cargarCartera(store::AlmacenProyectos &almacen, const QDateTime &ahora,
                                        AlResumirProyecto alResumir = {});

// JSON de la cartera (cartera_json.cpp): los números y los textos que muestra el tablero.
QJsonObject aJson(const TotalesCartera &t);
QJsonObject aJson(const ResumenProyecto &f);
QJsonObject aJson(const ProyectoOmitido &o);
// {totales, filas, omitidos}; sin el error de listado, que quien llama informa aparte.
QJsonObject aJson(const ResultadoCartera &r);

} // namespace zarvo::control
