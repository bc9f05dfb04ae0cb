#pragma once
// Ediciones del registro de calidad con nombre, como los comandos del editor de presupuesto:
// cada una recibe el registro y devuelve el nuevo, sin tocar el de entrada. La vista las
// aplica a su copia del registro y descarta las que no cambian nada.

#include "core/quality/calidad.h"

#include <QList>
#include <QString>

namespace zarvo::quality {

RegistroCalidad quitarRiesgo(const RegistroCalidad &r, const QString &id);
RegistroCalidad quitarObjetivo(const RegistroCalidad &r, const QString &id);
RegistroCalidad quitarPuntoControl(const RegistroCalidad &r, const QString &id);
RegistroCalidad quitarProtocolo(const RegistroCalidad &r, const QString &id);
RegistroCalidad quitarProcedimiento(const RegistroCalidad &r, const QString &id);
RegistroCalidad quitarNoConformidad(const RegistroCalidad &r, const QString &id);

// Fotos de evidencia de la no conformidad `idNc`.
RegistroCalidad agregarEvidencias(const RegistroCalidad &r, const QString &idNc,
                                  const QList<Evidencia> &nuevas);
RegistroCalidad quitarEvidencia(const RegistroCalidad &r, const QString &idNc,
                                const QString &idEvidencia);

// Cerrar una NC deja la fecha de cierre `hoy` (yyyy-MM-dd); reabrirla la borra.
RegistroCalidad cambiarEstadoNc(const RegistroCalidad &r, const QString &idNc, EstadoNc estado,
                                const QString &hoy);

} // namespace zarvo::quality
