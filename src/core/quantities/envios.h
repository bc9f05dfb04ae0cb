#pragma once
// Envío de resultados de las cubicaciones al presupuesto: la cantidad a la partida vinculada
// (una o todas) y la cantidad con los materiales derivados al análisis de la partida. Cada
// operación devuelve el documento cambiado (un solo cambio) y el aviso para el usuario.

#include "core/budget/presupuesto.h"

#include <QString>

namespace zarvo::quantities {

struct ResultadoEnvio
{
    budget::Presupuesto documento;
    QString mensaje;
    bool exito = false;  // el aviso es de éxito (si no, explica por qué no se hizo nada)
    bool cambio = false; // el documento quedó distinto
};

// Índice de la partida vinculada, o -1 si no hay vínculo o ya no es una partida (borrada o
// convertida en título): un vínculo solo se resuelve a una línea de partida.
qsizetype partidaVinculada(const budget::Presupuesto &doc, const QString &cubicacionId);

ResultadoEnvio enviarCantidad(const budget::Presupuesto &doc, const QString &cubicacionId);
ResultadoEnvio enviarTodas(const budget::Presupuesto &doc);
ResultadoEnvio cargarDerivadosApu(const budget::Presupuesto &doc, const QString &cubicacionId);

// Verdadero si cargar los derivados reemplazaría un precio escrito a mano (la partida tiene
// precio y no tiene análisis): quien lo ofrece debe preguntar antes.
bool cargaReemplazaPrecio(const budget::Presupuesto &doc, const QString &cubicacionId);

} // namespace zarvo::quantities
