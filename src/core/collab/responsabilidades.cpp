/*
 * Turns a budget document into a list of assignable processes, applies changes to their
 * assignments and counts their progress. The keys built by listarProcesos, such as "partida:" plus
 * the line id, are what ties a process to its entry in Colab::asignaciones, so changing a prefix
 * orphans saved assignments. asignar edits only the Colab it is given; the result reaches the
 * document when the caller passes it through Colab::enDocumento. The team of colleagues lives
 * apart, in the settings store, and each change to it reads the whole list and writes it back.
 */
#include "core/collab/responsabilidades.h"

#include "core/budget/numeracion.h"
#include "core/collab/nube.h"
#include "core/comun/fechas.h"
#include "core/comun/ids.h"
#include "core/quality/calculos_calidad.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::collab {

namespace {
QString unir(const QString &a, const QString &b)
{
    // Trimming removes the separator when one side is empty: "" and "Muro" give "Muro". Two empty
    // parts give an empty string, which listarProcesos tests to choose a placeholder.
    return QString(a + u' ' + b).trimmed();
}
} // namespace

const QStringList &coloresEquipo()
{
    static const QStringList c{u"#0A8FB0"_s, u"#2E8B57"_s, u"#C9A227"_s, u"#C2412F"_s,
                               u"#7C5BD6"_s, u"#E08A2B"_s, u"#1E88A8"_s, u"#B5651D"_s};
    return c;
}

const QList<EstadoTarea> &estadosTarea()
{
    static const QList<EstadoTarea> e{{u"pendiente"_s, u"Pendiente"_s, u"#8A8A8A"_s},
                                      {u"en-curso"_s, u"En curso"_s, u"#C9A227"_s},
                                      {u"hecho"_s, u"Hecho"_s, u"#0A8FB0"_s},
                                      {u"aprobado"_s, u"Aprobado"_s, u"#2E8B57"_s}};
    return e;
}

QString colorEstado(const QString &valor)
{
    for (const auto &e : estadosTarea())
        if (e.valor == valor)
            return e.color;
    // The same grey as "pendiente", so an unrecognized state looks like a pending one.
    return u"#8A8A8A"_s;
}

QList<Proceso> listarProcesos(const budget::Presupuesto &doc)
{
    QList<Proceso> r;
    // Codes are looked up by position in doc.lineas, which is why the loop keeps the index i over
    // all lines and not a counter of partidas.
    const auto num = budget::numerarLineas(doc);
    const QString partidas = u"Partidas"_s;
    for (qsizetype i = 0; i < doc.lineas.size(); ++i) {
        const auto &l = doc.lineas.at(i);
        if (l.esPartida())
            r.append({u"partida:"_s + l.id, partidas, unir(num.codigo(i), l.descripcion)});
    }
    // Sin sección de calidad no hay registros: se evita armar el registro por defecto.
    if (doc.calidad) {
        const auto cal = quality::normalizarCalidad(doc);
        // The name is the first non-empty of caracteristica, actividad and a fixed placeholder.
        for (const auto &p : cal.pcdc)
            r.append({u"pcdc:"_s + p.id, u"Calidad · PCDC"_s,
                      !p.caracteristica.isEmpty() ? p.caracteristica
                      : !p.actividad.isEmpty()    ? p.actividad
                                                  : u"(control)"_s});
        for (const auto &p : cal.protocolos) {
            const QString n = unir(p.codigo, p.titulo);
            r.append({u"protocolo:"_s + p.id, u"Calidad · Protocolos"_s,
                      n.isEmpty() ? u"(protocolo)"_s : n});
        }
        for (const auto &x : cal.riesgos) {
            const QString n = unir(x.codigo, x.descripcion);
            r.append(
                {u"riesgo:"_s + x.id, u"Calidad · Riesgos"_s, n.isEmpty() ? u"(riesgo)"_s : n});
        }
        // Trimming matters when the description is empty: number 3 then gives "NC 3" with no
        // trailing space.
        for (const auto &nc : cal.noConformidades)
            r.append(
                {u"nc:"_s + nc.id, u"Calidad · NC"_s,
                 QString(u"NC "_s + QString::number(nc.numero) + u' ' + nc.descripcion).trimmed()});
        for (const auto &o : cal.objetivos)
            r.append({u"objetivo:"_s + o.id, u"Calidad · Objetivos"_s,
                      o.objetivo.isEmpty() ? u"(objetivo)"_s : o.objetivo});
    }
    const QString modulos = u"Módulos"_s;
    // The modules do not depend on the document, so even an empty budget lists these five
    // processes.
    r.append({u"modulo:cubicaciones"_s, modulos, u"Cubicaciones"_s});
    r.append({u"modulo:eett"_s, modulos, u"Especificaciones (EETT)"_s});
    r.append({u"modulo:control"_s, modulos, u"Control de obra"_s});
    r.append({u"modulo:estadospago"_s, modulos, u"Estados de pago"_s});
    r.append({u"modulo:cierre"_s, modulos, u"Cierre de obra"_s});
    return r;
}

void asignar(Colab &colab, const QString &key, const QString &nombreProceso,
             const CambiosAsignacion &cambios, const QString &autor,
             const QString &nombreResponsable, qint64 ahoraMs)
{
    // A copy taken before the insert, since the log text below depends on comparing old and new
    // values. An unknown key starts from a default Asignacion, in state "pendiente".
    const Asignacion previa = colab.asignaciones.value(key);
    Asignacion nueva = previa;
    // The outer optional says whether the responsible changes at all, the inner one who it is.
    // With an empty inner value the saved name is cleared too, so no name remains without a
    // responsible.
    if (cambios.responsableId) {
        nueva.responsableId = *cambios.responsableId;
        nueva.responsableNombre = *cambios.responsableId ? nombreResponsable : QString();
    }
    if (cambios.estado)
        nueva.estado = *cambios.estado;
    if (cambios.nota)
        nueva.nota = *cambios.nota;
    // The entry is stored and stamped even if the values are the same as before; only the log
    // checks for real differences.
    nueva.actualizado = isoUtc(ahoraMs);
    colab.asignaciones.insert(key, nueva);

    QString texto;
    // At most one log entry per call, with the responsible ahead of the state and the state ahead
    // of the note. Assigning someone and setting "hecho" together logs just the assignment, while
    // resending the same state with a new note logs the note. Passing both values to a single arg
    // call keeps a "%2" inside a process name from being replaced.
    if (cambios.responsableId && *cambios.responsableId != previa.responsableId)
        texto = *cambios.responsableId ? u"asignó «%1» a %2"_s.arg(nombreProceso, nombreResponsable)
                                       : u"quitó el responsable de «%1»"_s.arg(nombreProceso);
    else if (cambios.estado && *cambios.estado != previa.estado)
        texto = u"«%1» → %2"_s.arg(nombreProceso, *cambios.estado);
    else if (cambios.nota && *cambios.nota != previa.nota)
        texto = u"dejó una nota en «%1»"_s.arg(nombreProceso);
    if (texto.isEmpty())
        return;
    // Newest goes first, so cutting the tail drops the oldest: with 250 entries stored, the new
    // one makes 251 and the last is removed.
    colab.bitacora.prepend({comun::generarId(), isoUtc(ahoraMs), autor, texto, {}});
    if (colab.bitacora.size() > kMaximoBitacora)
        colab.bitacora.resize(kMaximoBitacora);
}

ResumenResponsabilidades resumenResponsabilidades(const QList<Proceso> &procesos,
                                                  const Colab &colab)
{
    ResumenResponsabilidades r;
    r.total = int(procesos.size());
    // Walks the processes, not the assignments, so an assignment whose process is no longer listed
    // is not counted.
    for (const auto &p : procesos) {
        const auto it = colab.asignaciones.constFind(p.key);
        if (it == colab.asignaciones.cend()) {
            // A process never assigned counts as pending. With 10 processes and 3 entries in
            // "pendiente", "en-curso" and "aprobado", pendientes is 7 + 1 = 8 and aprobados is 1;
            // the one in progress appears only in the total.
            ++r.pendientes;
            continue;
        }
        if (it->responsableId)
            ++r.asignados;
        if (it->estado == u"pendiente")
            ++r.pendientes;
        else if (it->estado == u"aprobado")
            ++r.aprobados;
    }
    return r;
}

ResumenResponsabilidades resumenResponsabilidades(const budget::Presupuesto &doc)
{
    return resumenResponsabilidades(listarProcesos(doc), Colab::desdeDocumento(doc));
}

QString fechaHoraBitacora(const QString &ts)
{
    QDateTime t = QDateTime::fromString(ts, Qt::ISODateWithMs);
    if (!t.isValid())
        t = QDateTime::fromString(ts, Qt::ISODate);
    if (!t.isValid())
        return u"—"_s;
    // Converted before the day is read, because the date can change: 02:00 UTC on the 5th is 23:00
    // on the 4th at UTC-3.
    t = t.toLocalTime();
    // The first arg pads the day to two digits, 5 to "05"; the second fills the two markers left,
    // month and time.
    return u"%1-%2, %3"_s.arg(t.date().day(), 2, 10, QLatin1Char('0'))
        .arg(comun::mesAbreviado(t.date().month()), t.toString(u"HH:mm"_s));
}

QString nombreResponsable(const Asignacion &a, const QList<Colega> &equipo)
{
    if (!a.responsableId)
        return QString();
    for (const auto &c : equipo)
        if (c.id == *a.responsableId)
            return c.nombre;
    return a.responsableNombre.isEmpty() ? u"(colega desconocido)"_s : a.responsableNombre;
}

Colega agregarColega(comun::AlmacenAjustes &ajustes, const QString &nombre, const QString &rol,
                     const QString &correo)
{
    // The colour comes from the team size before the append: the first colleague gets index 0, and
    // the ninth, 8 % 8 = 0, gets that colour again.
    QList<Colega> equipo = leerEquipo(ajustes);
    Colega c{comun::generarId(),
             nombre.trimmed(),
             rol.trimmed(),
             correo.trimmed(),
             coloresEquipo().at(equipo.size() % coloresEquipo().size()),
             {}};
    equipo.append(c);
    guardarEquipo(ajustes, equipo);
    return c;
}

void quitarColega(comun::AlmacenAjustes &ajustes, const QString &id)
{
    QList<Colega> equipo = leerEquipo(ajustes);
    // Assignments keep the removed id, and nombreResponsable then falls back to the name saved
    // with them. An id not in the team leaves the list as it was.
    equipo.removeIf([&](const Colega &c) { return c.id == id; });
    guardarEquipo(ajustes, equipo);
}

QString inicial(const QString &nombre)
{
    // Trimmed first so that a name made only of blanks gives "?" and a leading space is not taken
    // as the initial.
    const QString t = nombre.trimmed();
    return t.isEmpty() ? u"?"_s : t.left(1).toUpper();
}

} // namespace zarvo::collab
