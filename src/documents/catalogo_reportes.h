#pragma once
// Catálogo del centro de reportes: una tarjeta por cada documento del programa, en cuatro
// secciones. Una tarjeta es de un tipo estándar (PDF y planilla) o tiene su constructor de PDF
// y, a veces, uno de Word. Un documento que esta versión aún no puede construir queda como
// tarjeta no disponible, con el motivo, en vez de un botón que falla.

#include "core/budget/presupuesto.h"
#include "documents/archivo_generado.h"
#include "documents/tipo_reporte.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace zarvo::documents {

using ConstructorTarjeta
    = std::function<ArchivoGenerado(const budget::Presupuesto &, const QString &fecha)>;

struct TarjetaReporte
{
    QString id; // clave estable ("mensual", "insumos", "pac"…)
    QString seccion;
    QString titulo;
    QString descripcion;
    QString icono; // nombre del SVG en data/icons
    std::optional<TipoReporte> tipo;
    ConstructorTarjeta pdf;
    ConstructorTarjeta word; // vacío: sin botón Word
    bool disponible = true;
    QString motivo; // por qué no está disponible
};

// Las cuatro secciones en orden.
QStringList seccionesReportes();
// `ahora` fija la ventana del informe de calidad; vacío: el reloj al construir.
QList<TarjetaReporte> catalogoReportes(std::function<QDateTime()> ahora = {});

} // namespace zarvo::documents
