// Plantillas de calidad por tipo de obra. Su contenido vive en un archivo de datos incorporado
// al ejecutable con la misma forma del registro "calidad", sin identificadores: al aplicarla,
// cada fila recibe uno nuevo.

#include "core/comun/fechas.h"
#include "core/comun/ids.h"
#include "core/quality/calculos_calidad.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::Literals::StringLiterals;

// Fuera de todo espacio de nombres, como exige Q_INIT_RESOURCE.
static void iniciarRecursosCalidad()
{
    // Q_INIT_RESOURCE makes sure the embedded data is registered. When resources are linked from a
    // static library, the linker may drop their automatic initializer, and the path opened below
    // would then not exist.
    Q_INIT_RESOURCE(plantillas_calidad);
}

namespace zarvo::quality {

namespace {

// Parsed on the first call and kept for the life of the process. A failed open, malformed JSON or
// a root that is not an array gives an empty array, and that result is cached too.
const QJsonArray &datosPlantillas()
{
    static const QJsonArray datos = [] {
        iniciarRecursosCalidad();
        QFile f(u":/calidad/plantillas.json"_s);
        if (!f.open(QIODevice::ReadOnly))
            return QJsonArray();
        return QJsonDocument::fromJson(f.readAll()).array();
    }();
    return datos;
}

// Works in place and only one level deep: lists nested inside an element keep their ids unless
// they get their own call.
template<typename T>
void renovarIds(QList<T> &lista)
{
    for (T &x : lista)
        x.id = comun::generarId();
}

} // namespace

QList<PlantillaObra> plantillasObra()
{
    QList<PlantillaObra> lista;
    for (const QJsonValue &v : datosPlantillas()) {
        const QJsonObject o = v.toObject();
        lista.append({o.value("id"_L1).toString(), o.value("nombre"_L1).toString(),
                      o.value("desc"_L1).toString()});
    }
    return lista;
}

// Fields of r that are not assigned here keep their values, while the lists are replaced, not
// merged. An unknown tipoObra falls back to "edificacion".
void aplicarPlantilla(RegistroCalidad &r, const QString &tipoObra, const QDateTime &ahora)
{
    QJsonObject elegida, porDefecto;
    for (const QJsonValue &v : datosPlantillas()) {
        const QJsonObject o = v.toObject();
        if (o.value("id"_L1).toString() == tipoObra)
            elegida = o;
        if (o.value("id"_L1).toString() == "edificacion"_L1)
            porDefecto = o;
    }
    if (elegida.isEmpty())
        elegida = porDefecto;
    // With neither template found, elegida is still empty and the register is read from an empty
    // object.
    const RegistroCalidad p = RegistroCalidad::desdeJson(elegida.value("calidad"_L1).toObject());
    const QString hoy = comun::hoyISO(ahora);

    PlanAseguramiento &pac = r.pac;
    pac.objetivo = p.pac.objetivo;
    pac.alcance = p.pac.alcance;
    pac.politica = p.pac.politica;
    pac.auditorias = p.pac.auditorias;
    pac.normas = p.pac.normas;
    pac.responsables = p.pac.responsables;
    pac.organigrama = p.pac.organigrama;
    pac.comunicaciones = p.pac.comunicaciones;
    pac.documentos = p.pac.documentos;
    renovarIds(pac.normas);
    renovarIds(pac.responsables);
    renovarIds(pac.organigrama);
    renovarIds(pac.comunicaciones);
    renovarIds(pac.documentos);
    // The plan restarts as a draft without approval or history, so an approval given to the
    // previous text does not carry over to the template's text.
    pac.version = u"01"_s;
    pac.estado = EstadoPac::Borrador;
    pac.aprobadoPor.clear();
    pac.fechaAprobacion.clear();
    pac.historial.clear();

    r.objetivos = p.objetivos;
    r.riesgos = p.riesgos;
    r.pcdc = p.pcdc;
    r.procedimientos = p.procedimientos;
    r.protocolos = p.protocolos;
    renovarIds(r.objetivos);
    renovarIds(r.riesgos);
    renovarIds(r.pcdc);
    renovarIds(r.procedimientos);
    renovarIds(r.protocolos);
    // The call above renewed only the id of each protocol, so its items need their own pass.
    for (Protocolo &x : r.protocolos) {
        x.fecha = hoy;
        renovarIds(x.items);
    }

    // Una sola no conformidad de ejemplo, la número 1, abierta y sin fotos.
    r.noConformidades.clear();
    if (!p.noConformidades.isEmpty()) {
        const NoConformidad &m = p.noConformidades.first();
        // Built from a default object instead of copying m, so any field not set here keeps its
        // default whatever the template holds.
        NoConformidad n;
        n.id = comun::generarId();
        n.numero = 1;
        n.fecha = hoy;
        n.descripcion = m.descripcion;
        n.origen = m.origen;
        n.causa = m.causa;
        n.accion = m.accion;
        n.responsable = m.responsable;
        r.noConformidades.append(n);
    }
}

} // namespace zarvo::quality
