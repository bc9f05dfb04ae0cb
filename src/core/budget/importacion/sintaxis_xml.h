#pragma once
// Reglas de forma de un documento XML (sintaxis_xml.cpp): lo que el escáner exige de cada
// entidad, nombre, atributo y texto para no aceptar un archivo dañado.

#include <QByteArray>
#include <QByteArrayView>

namespace zarvo::budget::detalle {

inline bool esEspacio(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Resuelve una entidad sin "&" ni ";" y la anexa a `d`. Falso si no es una de las cinco
// predefinidas ni una referencia numérica a un carácter permitido.
bool resolverEntidad(QByteArrayView e, QByteArray &d);
// UTF-8 bien formado (sin secuencias truncadas, largas de más ni sustitutos).
bool utf8Valido(QByteArrayView t);
// Nombre XML: empieza con letra, '_' o ':' y sigue con letras, cifras, '.', '-', '_' o ':'
// (los bytes de 0x80 en adelante, de caracteres no ASCII, se aceptan).
bool nombreValido(QByteArrayView n);
// Atributos `nombre="valor"` separados por espacios, con entidades válidas en los valores.
bool atributosBienFormados(QByteArrayView a);

} // namespace zarvo::budget::detalle
