#pragma once
// Zips armados a mano para probar la lectura ante archivos hostiles: partes ya comprimidas y
// tamaños declarados que pueden mentir.

#include <QByteArray>

namespace zarvo::pruebas {

// Una parte del zip. Con `desinflado` los bytes ya vienen comprimidos y `tamano` y `crc` son
// lo que el zip declara, sea cierto o no.
struct ParteZipPrueba
{
    QByteArray nombre;
    QByteArray datos;
    bool desinflado = false;
    quint64 tamano = 0;
    quint32 crc = 0;
};

// Un XLSX de una hoja («H») cuya parte es `hoja`; vacío si minizip falló.
QByteArray xlsxDeUnaHoja(const ParteZipPrueba &hoja);

// `prefijo` seguido de `mebibytes` MiB de espacios, comprimido en bloques independientes (un
// MiB de espacios se comprime en un bloque de 1 KB que se repite). Trae el tamaño y el crc
// verdaderos.
ParteZipPrueba relleno(const QByteArray &nombre, const QByteArray &prefijo, int mebibytes);

} // namespace zarvo::pruebas
