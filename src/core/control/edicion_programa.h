#pragma once
// Cambios que la pantalla de control hace al programa y al avance de una partida, con sus
// reglas: los días mueven el término, cada número se acota y un texto que no es número guarda
// el valor de respaldo (0, 1 u 8). Trabajan sobre el registro ya leído; la entrada de la
// partida en `prog` se crea con el primer cambio.

#include "core/control/control_obra.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace zarvo::control {

// Lo que el usuario escribió en una celda numérica, leído a la chilena; nada si no hay ni un
// dígito (vacío, "abc").
std::optional<double> numeroDeCelda(QStringView texto);

// Inicio: con días ya fijados, el término se corre para mantenerlos.
void fijarInicio(ControlObra &c, const QString &id, const QString &inicio);
void fijarTermino(ControlObra &c, const QString &id, const QString &termino);
// Días enteros ≥ 0; con inicio, el término pasa a ser el último de esos días.
void fijarDias(ControlObra &c, const QString &id, std::optional<double> dias);
void fijarTrabajadores(ControlObra &c, const QString &id, std::optional<double> trabajadores);
void fijarRendimiento(ControlObra &c, const QString &id, std::optional<double> rendimiento);
void fijarEjecutada(ControlObra &c, const QString &id, std::optional<double> cantidad);
// Horas de la jornada productiva, de 1 a 24; sin número, 8.
void fijarJornada(ControlObra &c, std::optional<double> horas);

} // namespace zarvo::control
