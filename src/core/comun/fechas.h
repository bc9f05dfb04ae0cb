#pragma once
// Fechas de los registros: textos "yyyy-MM-dd" (o vacíos) leídos de forma estricta, la
// medianoche local con QDate::startOfDay (en Chile hay un día de septiembre sin 00:00), días
// entre instantes y la tabla fija de meses abreviados en español (nunca la del sistema).
// "Ahora" siempre lo entrega quien llama: ningún cálculo lee el reloj.

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace zarvo::comun {

// "2025-02-30", "2025-2-3" o "ayer" no son fechas: dan una QDate inválida.
QDate fechaDesdeTexto(const QString &texto);
// El comienzo local del día del texto; nada si el texto no es una fecha.
std::optional<QDateTime> leerFecha(const QString &texto);
// Días enteros de a a b (86.400.000 ms por día, medio día redondea hacia +∞): absorbe los días
// de 23 y 25 horas de los cambios de hora.
qint64 diasEntre(const QDateTime &a, const QDateTime &b);
// La fecha como texto "yyyy-MM-dd".
QString textoISO(const QDate &fecha);
// La fecha local de `ahora` como texto "yyyy-MM-dd".
QString hoyISO(const QDateTime &ahora);
// "07-03-2025"; "—" cuando el texto no es una fecha.
QString formatearFecha(const QString &texto);
QString formatearFecha(const QDate &fecha);
// "ene" … "dic" para los meses 1 a 12; vacío fuera de ese rango.
QString mesAbreviado(int mes);

} // namespace zarvo::comun
