#pragma once
// El paquete zip de un libro XLSX al devolverle precios: leer una parte entera y copiarlo con
// algunas partes cambiadas, sin tocar las demás.

#include <QByteArray>
#include <QHash>
#include <QString>

#include <expected>

namespace zarvo::budget::detalle {

QString mensajeIlegible();

// Copia el paquete entrada por entrada: las partes de `cambiadas` con su texto nuevo, las
// demás crudas (sin descomprimir ni volver a comprimir).
std::expected<QByteArray, QString> reescribirZip(const QByteArray &original,
                                                 const QHash<QString, QByteArray> &cambiadas);
// Una parte entera del paquete, con su tamaño acotado como en la lectura.
std::expected<QByteArray, QString> leerParte(const QByteArray &original, const QString &parte);

} // namespace zarvo::budget::detalle
