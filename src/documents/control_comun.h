#pragma once
// Piezas comunes de los documentos de control de obra: el análisis a un solo corte, los
// textos de fecha, porcentaje y desviación, los estilos de tabla y la caja de la curva S.

#include "core/control/avance.h"
#include "core/control/control_obra.h"
#include "core/control/filas_montos.h"
#include "documents/hoja_reporte.h"
#include "documents/lienzo_pdf.h"
#include "documents/tabla_pdf.h"

#include <QDateTime>
#include <QString>

namespace zarvo::budget {
struct Presupuesto;
}

namespace zarvo::documents::informes {

// Todo lo que un informe necesita del avance, calculado una vez al corte.
struct DatosCorte
{
    control::ControlObra control;
    QDateTime corte;
    QString textoCorte; // V: el corte guardado, o la fecha local de `ahora`
    control::AnalisisAvance avance;
};
// Cuánto del análisis necesita el documento: los que no muestran la proyección no simulan.
enum class Analisis { Completo, SinSimulacion, Ninguno };
DatosCorte datosCorte(const budget::Presupuesto &doc, const QDateTime &ahora,
                      Analisis analisis = Analisis::Completo);

// D(x): "dd-mm-aaaa" o "—".
QString fecha(const QString &texto);
QString fecha(const std::optional<QDateTime> &instante);
// r1 con punto decimal y "%": "45.3%".
QString pct(double x);
// Porcentaje tal como está guardado: 19 da "19" y 12.5 da "12.5".
QString pctGuardado(double x);
// r1 con signo: "+2.5", "-1.0".
QString conSigno(double x);
// "+{d} d", "{d} d" o "—".
QString textoAtraso(qint64 dias);
// Fecha P50 de la simulación, o la proyectada sin ella.
QString textoP50(const control::AnalisisAvance &a);
// SPI con `decimales` o "—" cuando es 0.
QString textoSpi(double spi, int decimales);
// Probabilidad de cumplir redondeada con "%", o "—" sin simulación.
QString textoProbabilidad(const control::AnalisisAvance &a);

// Celdas de planilla con el valor ya redondeado como se muestra.
Celda monto(double x);
Celda pctCelda(double x);
Celda num1(double x);
// Fila de sección con `n` celdas (el título y vacías).
QList<Celda> seccion(const QString &titulo, int n);
// "{nombre}  ·  {archivo}".
QString subtitulo(const budget::Presupuesto &doc);

// Tablas de los informes: rejilla (fuente 9, margen 5, líneas gris 210) y lista (rayada,
// fuente 8, margen 3), las dos con la cabecera de los documentos.
OpcionesTabla tablaRejilla(double y);
OpcionesTabla tablaLista(double y);

// Cadena de montos sin bordes (fuente 9,5, margen 3,5) con su borde izquierdo en `x`: nombre y
// monto a la derecha en negrita, con "+ " o "- " según su signo; la última fila, el total, en
// mayúsculas y negrita 11 sobre el resalte.
OpcionesTabla tablaMontos(double x, double y, double anchoNombre, double anchoMonto,
                          const QList<control::FilaMonto> &filas);

// Título "Curva S · avance físico" 6 sobre la caja, la caja de 120 de alto y la leyenda
// bajo ella. Devuelve la Y de la parte superior de la caja.
double dibujarCurvaS(LienzoPdf &pdf, double y, const DatosCorte &d);
inline constexpr double kAltoCurvaS = 120;

// Párrafo partido línea a línea con salto de página: cada línea que no cabe sobre
// `limiteInferior` pasa a una página nueva que empieza en y 60. Devuelve la Y bajo la última
// línea (y + interlineado por línea).
double parrafo(LienzoPdf &pdf, const QString &texto, double x, double y, double ancho,
               double interlineado, double limiteInferior);

// Nueva página (y 60) cuando `y` pasa de `limite`; devuelve la Y con que seguir.
double saltoSiPasa(LienzoPdf &pdf, double y, double limite);

} // namespace zarvo::documents::informes
