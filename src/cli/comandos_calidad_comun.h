#pragma once
// Lectura de argumentos, presupuesto y "ahora" que comparten los comandos de calidad.

#include "core/budget/presupuesto.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

#include <optional>

namespace zarvo::cli {

// Argumentos: posicionales y opciones con valor (las de `conValor`).
struct ArgsCalidad
{
    QStringList posicionales;
    QHash<QString, QString> opciones;
};

std::optional<ArgsCalidad> separarArgs(const QStringList &args, const QStringList &conValor,
                                       const QString &uso);
std::optional<budget::Presupuesto> leerPresupuestoCli(const QString &archivo);
std::optional<QDateTime> leerAhoraCli(const QString &texto);

} // namespace zarvo::cli
