#include "core/quantities/eett.h"

#include <QJsonValue>

namespace zarvo::quantities {

EspecificacionTecnica EspecificacionTecnica::desdeJson(const QJsonObject &o)
{
    EspecificacionTecnica e;
    e.extra = o;
    for (CampoEett c : kCamposEett) {
        const QString clave = claveCampoEett(c);
        // Un texto que no es texto se lee vacío; lo desconocido se devuelve tal cual.
        e.campo(c) = o.value(clave).toString();
        e.extra.remove(clave);
    }
    return e;
}

QJsonObject EspecificacionTecnica::aJson() const
{
    QJsonObject o = extra;
    for (CampoEett c : kCamposEett)
        o.insert(claveCampoEett(c), campo(c));
    return o;
}

} // namespace zarvo::quantities
