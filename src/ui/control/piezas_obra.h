#pragma once
// Piezas del mismo aspecto para el contenido de las vistas de obra (estados de pago, cierre):
// etiquetas, tarjetas, títulos de tarjeta y tejas de cifra.

#include <QString>

class QBoxLayout;
class QFrame;
class QLabel;

namespace zarvo::ui::obra {

// Texto plano (nunca marcado); `clase` la toma la hoja de estilo ("suave").
QLabel *etiqueta(const QString &texto, const QString &clase = {});
QFrame *tarjeta(const QString &nombre);
QLabel *tituloTarjeta(const QString &texto);
// Teja de cifra: título suave y valor grande (dorado si se pide). Devuelve la etiqueta del
// valor, con nombre `nombre` + "Valor".
QLabel *agregarTeja(QBoxLayout *fila, const QString &titulo, const QString &nombre, bool dorado);

} // namespace zarvo::ui::obra
