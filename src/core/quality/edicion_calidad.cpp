/*
 * Produces edited copies of the quality register: each operation copies the one it receives,
 * changes the copy and returns it, so the caller's value stays intact and can serve as the
 * `anterior` of aJsonReutilizando(). Qt lists share storage until written, so sections that are
 * not edited remain shared with the original. An id that matches nothing yields a register equal
 * to the one received.
 */
#include "core/quality/edicion_calidad.h"

namespace zarvo::quality {

namespace {

// Takes the list by value, so removal acts on its own copy. Every element with that id goes, not
// just the first.
template<typename T>
QList<T> sinId(QList<T> lista, const QString &id)
{
    lista.removeIf([&](const T &x) { return x.id == id; });
    return lista;
}

} // namespace

RegistroCalidad quitarRiesgo(const RegistroCalidad &r, const QString &id)
{
    RegistroCalidad n = r;
    n.riesgos = sinId(n.riesgos, id);
    return n;
}

RegistroCalidad quitarObjetivo(const RegistroCalidad &r, const QString &id)
{
    RegistroCalidad n = r;
    n.objetivos = sinId(n.objetivos, id);
    return n;
}

RegistroCalidad quitarPuntoControl(const RegistroCalidad &r, const QString &id)
{
    RegistroCalidad n = r;
    n.pcdc = sinId(n.pcdc, id);
    return n;
}

RegistroCalidad quitarProtocolo(const RegistroCalidad &r, const QString &id)
{
    RegistroCalidad n = r;
    n.protocolos = sinId(n.protocolos, id);
    return n;
}

RegistroCalidad quitarProcedimiento(const RegistroCalidad &r, const QString &id)
{
    RegistroCalidad n = r;
    n.procedimientos = sinId(n.procedimientos, id);
    return n;
}

RegistroCalidad quitarNoConformidad(const RegistroCalidad &r, const QString &id)
{
    RegistroCalidad n = r;
    n.noConformidades = sinId(n.noConformidades, id);
    return n;
}

RegistroCalidad agregarEvidencias(const RegistroCalidad &r, const QString &idNc,
                                  const QList<Evidencia> &nuevas)
{
    RegistroCalidad n = r;
    // Iterating by reference separates the list of NCs from the original, but the photo list of
    // each untouched NC stays shared.
    for (NoConformidad &nc : n.noConformidades)
        if (nc.id == idNc)
            nc.evidencias.append(nuevas);
    return n;
}

RegistroCalidad quitarEvidencia(const RegistroCalidad &r, const QString &idNc,
                                const QString &idEvidencia)
{
    RegistroCalidad n = r;
    for (NoConformidad &nc : n.noConformidades)
        if (nc.id == idNc)
            nc.evidencias = sinId(nc.evidencias, idEvidencia);
    return n;
}

RegistroCalidad cambiarEstadoNc(const RegistroCalidad &r, const QString &idNc, EstadoNc estado,
                                const QString &hoy)
{
    RegistroCalidad n = r;
    for (NoConformidad &nc : n.noConformidades) {
        if (nc.id != idNc)
            continue;
        // The date is set only on entering Cerrada, so closing an already closed NC keeps its
        // first date; any other state clears it. This reads the old state, so nc.estado must be
        // assigned afterwards.
        if (estado == EstadoNc::Cerrada && nc.estado != EstadoNc::Cerrada)
            nc.fechaCierre = hoy;
        else if (estado != EstadoNc::Cerrada)
            nc.fechaCierre.clear();
        nc.estado = estado;
    }
    return n;
}

} // namespace zarvo::quality
