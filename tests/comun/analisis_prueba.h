#pragma once
// Filas y partidas con análisis armadas en una línea, para las pruebas de recursos, de
// unificación y de los documentos de análisis. Solo cabecera.

#include "core/apu/analisis.h"
#include "core/budget/presupuesto.h"

#include <QList>
#include <QString>

namespace zarvo::pruebas {

inline apu::ItemApu itemApu(const QString &descripcion, const QString &unidad, double cantidad,
                            double precio)
{
    apu::ItemApu i = apu::crearItemApu();
    i.descripcion = descripcion;
    i.unidad = unidad;
    i.cantidad = cantidad;
    i.precioUnitario = precio;
    return i;
}

// Partida "Partida {id}" de cantidad `cantidad` cuyo análisis tiene esos materiales y esa
// mano de obra.
inline budget::LineaPresupuesto partidaConApu(const QString &id, double cantidad,
                                              QList<apu::ItemApu> materiales,
                                              QList<apu::ItemApu> manoObra = {},
                                              double leyesPct = apu::kLeyesSocialesPorDefecto)
{
    budget::LineaPresupuesto l;
    l.id = id;
    l.tipo = budget::TipoLinea::Partida;
    l.descripcion = QStringLiteral("Partida ") + id;
    l.cantidad = cantidad;
    apu::AnalisisPrecioUnitario a = apu::crearApuVacio();
    a.materiales = std::move(materiales);
    a.manoObra = std::move(manoObra);
    a.leyesSocialesPct = leyesPct;
    l.apu = a;
    return l;
}

} // namespace zarvo::pruebas
