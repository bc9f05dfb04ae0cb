#pragma once
// Documentos pequeños para las pruebas del control de obra, escritos como JSON para que se
// lean igual que un proyecto guardado.

#include "core/budget/presupuesto.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <initializer_list>

namespace zarvo::pruebas {

// Una partida con id, cantidad y precio unitario (costo directo).
inline QJsonObject partida(const QString &id, double cantidad, double precio,
                           const QString &descripcion = {})
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("tipo"), QStringLiteral("partida")},
            {QStringLiteral("descripcion"), descripcion.isNull() ? id : descripcion},
            {QStringLiteral("unidad"), QStringLiteral("m2")},
            {QStringLiteral("cantidad"), cantidad},
            {QStringLiteral("precioUnitario"), precio}};
}

inline QJsonObject encabezado(const QString &id, const QString &tipo, const QString &descripcion)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("tipo"), tipo},
            {QStringLiteral("descripcion"), descripcion}};
}

// Documento con esas líneas y ese control (el texto JSON del control; vacío: sin control).
// Gastos generales y utilidad en 0 para que el neto sea el costo directo, salvo que se pidan.
inline budget::Presupuesto documento(std::initializer_list<QJsonObject> lineas,
                                     const QByteArray &control = {}, double ggPct = 0,
                                     double utilidadPct = 0)
{
    QJsonArray a;
    for (const auto &l : lineas)
        a.append(l);
    QJsonObject o{{QStringLiteral("nombre"), QStringLiteral("Obra de prueba")},
                  {QStringLiteral("ggPct"), ggPct},
                  {QStringLiteral("utilidadPct"), utilidadPct},
                  {QStringLiteral("ivaPct"), 19},
                  {QStringLiteral("lineas"), a}};
    if (!control.isEmpty())
        o.insert(QStringLiteral("control"), QJsonDocument::fromJson(control).object());
    return budget::Presupuesto::desdeJson(o);
}

} // namespace zarvo::pruebas
