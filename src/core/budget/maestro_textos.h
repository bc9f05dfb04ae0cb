#pragma once
// Maestro de textos de títulos y subtítulos: una lista global (clave
// "quelt_maestro_textos", en orden de inserción) que el editor sugiere al escribir el
// texto de un encabezado.

#include "core/budget/presupuesto.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zarvo::comun {
class AlmacenAjustes;
}

namespace zarvo::budget {

inline constexpr QLatin1StringView kClaveMaestroTextos{"quelt_maestro_textos"};

struct TextoMaestro
{
    QString id;
    TipoLinea tipo = TipoLinea::Titulo; // "titulo" o "subtitulo"
    QString texto;
    QJsonObject extra;

    static TextoMaestro desdeJson(const QJsonObject &o);
    QJsonObject aJson() const;
    bool operator==(const TextoMaestro &) const = default;
};

// Contenido inicial, cada texto con un id nuevo; primero los títulos.
QList<TextoMaestro> textosMaestrosIniciales();

// La lista guardada si la clave tiene un arreglo JSON; si no, el contenido inicial, que
// se guarda en ese momento.
QList<TextoMaestro> leerTextosMaestros(comun::AlmacenAjustes *almacen = nullptr);

// Textos distintos de ese tipo, ordenados según el castellano.
QStringList textosDeTipo(TipoLinea tipo, comun::AlmacenAjustes *almacen = nullptr);

// Agrega el texto recortado; falso si queda vacío o si ya hay uno igual del mismo tipo
// sin distinguir mayúsculas.
bool agregarTextoMaestro(TipoLinea tipo, const QString &texto,
                         comun::AlmacenAjustes *almacen = nullptr);

void quitarTextoMaestro(const QString &id, comun::AlmacenAjustes *almacen = nullptr);
// Quita la primera entrada guardada de ese tipo con exactamente ese texto.
void quitarTextoMaestro(TipoLinea tipo, const QString &texto,
                        comun::AlmacenAjustes *almacen = nullptr);

// Agrega al maestro los textos no vacíos de los títulos y subtítulos, en orden; devuelve
// cuántos se agregaron.
int cargarTextosDelPresupuesto(const QList<LineaPresupuesto> &lineas,
                               comun::AlmacenAjustes *almacen = nullptr);

} // namespace zarvo::budget
