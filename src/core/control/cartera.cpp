#include "control/cartera.h"

#include "budget/presupuesto.h"
#include "control/pagos.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <variant>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::control {

ResumenProyecto resumirProyecto(const store::FilaProyecto &meta, const budget::Presupuesto &doc,
                                const QDateTime &ahora)
{
    const ControlObra c = normalizarControl(doc);
    ResumenProyecto r;
    r.meta = meta;
    r.tieneControl = !c.fechaInicio.isEmpty() || !c.fechaTerminoProg.isEmpty()
                     || !c.avance.isEmpty() || !c.estadosPago.isEmpty();
    // El estado de plazo trae los porcentajes del resumen: basta un cálculo, sin simulación.
    const EstadoPlazo e = estadoPlazo(doc, c, fechaDeCorte(c, ahora));
    r.realPct = e.realPct;
    r.progPct = e.progPct;
    r.desviacion = e.realPct - e.progPct;
    r.spi = e.spi;
    r.estado = e.estado;
    const ResumenFinanciero f = resumenFinanciero(doc, c);
    r.certAcum = f.certificadoAcum;
    r.certPct = f.certificadoPct;
    r.contratoNeto = f.total;
    return r;
}

TotalesCartera totalesCartera(const QList<ResumenProyecto> &resumenes)
{
    TotalesCartera t;
    double ponderado = 0, pesos = 0;
    for (const ResumenProyecto &r : resumenes) {
        ++t.proyectos;
        t.montoPresupuestado += r.meta.total;
        t.certificado += r.certAcum;
        t.contratosNetos += r.contratoNeto;
        if (r.estado == EstadoAvance::Atraso || r.estado == EstadoAvance::Leve)
            ++t.conAtraso;
        if (r.tieneControl) {
            ++t.conControl;
            ponderado += r.realPct * r.meta.total;
            pesos += r.meta.total;
        }
    }
    t.avanceMedio = pesos != 0 ? ponderado / pesos : 0;
    return t;
}

QList<ResumenProyecto> ordenarPorTotal(QList<ResumenProyecto> resumenes)
{
    std::stable_sort(resumenes.begin(), resumenes.end(),
                     [](const auto &a, const auto &b) { return a.meta.total > b.meta.total; });
    return resumenes;
}

QString pctTexto(double pct)
{
    double v = std::floor(pct * 10 + 0.5) / 10;
    if (v == 0)
        v = 0; // sin "-0"
    return QString::number(v, 'g', QLocale::FloatingPointShortest) + u'%';
}

QString textoAtrasos(const TotalesCartera &t)
{
    return t.conAtraso > 0 ? u"%1 con atraso"_s.arg(t.conAtraso) : u"sin atrasos"_s;
}

QString textoCertificadoCartera(const TotalesCartera &t)
{
    if (!(t.contratosNetos > 0))
        return u"—"_s;
    return pctTexto(t.certificado / t.contratosNetos * 100) + u" del total"_s;
}

QString textoEstado(EstadoAvance e)
{
    switch (e) {
    case EstadoAvance::Adelantado:
        return u"adelantado"_s;
    case EstadoAvance::EnPlazo:
        return u"en plazo"_s;
    case EstadoAvance::Leve:
        return u"leve atraso"_s;
    case EstadoAvance::Atraso:
        return u"atrasado"_s;
    case EstadoAvance::SinDatos:
        break;
    }
    return u"sin control"_s;
}

TextosFila textosFila(const ResumenProyecto &r)
{
    TextosFila t;
    t.nombre = r.meta.nombre.isEmpty() ? u"(sin nombre)"_s : r.meta.nombre;
    t.archivo = r.meta.archivo.isEmpty() ? u"—"_s : r.meta.archivo;
    t.avance = r.tieneControl ? pctTexto(r.realPct) : u"—"_s;
    t.programado = r.tieneControl ? pctTexto(r.progPct) : u"—"_s;
    t.spi = r.tieneControl && r.spi != 0 ? QString::number(r.spi, 'f', 2) : u"—"_s;
    t.estado = textoEstado(r.estado);
    t.certificado = r.certAcum > 0 ? pctTexto(r.certPct) : u"—"_s;
    t.avanceAtrasado = r.desviacion < -0.05;
    return t;
}

QFuture<ResultadoCartera> cargarCartera(store::AlmacenProyectos &almacen, const QDateTime &ahora)
{
    using Carga = store::ResultadoBd<std::optional<budget::Presupuesto>>;
    // Un resumen, o el motivo para omitir el proyecto; nada si el proyecto ya no existe.
    using Parcial = std::optional<std::variant<ResumenProyecto, ProyectoOmitido>>;

    store::AlmacenProyectos *a = &almacen;
    return QtFuture::makeReadyFuture().then(QtFuture::Launch::Async, [a, ahora] {
        ResultadoCartera resultado;
        const auto lista = a->listarProyectos().result();
        if (!lista) {
            resultado.error = lista.error();
            return resultado;
        }
        // El almacén lee los documentos en su hilo, en orden; cada uno se resume en el grupo
        // de hilos apenas llega, mientras el almacén sigue con el siguiente.
        QList<QFuture<Parcial>> pendientes;
        pendientes.reserve(lista->size());
        for (const store::FilaProyecto &fila : *lista)
            pendientes.append(a->cargarProyecto(fila.id).then(
                QtFuture::Launch::Async, [fila, ahora](const Carga &carga) -> Parcial {
                    if (!carga)
                        return ProyectoOmitido{fila.id, fila.nombre, carga.error()};
                    if (!*carga)
                        return std::nullopt;
                    return resumirProyecto(fila, **carga, ahora);
                }));
        QList<ResumenProyecto> resumenes;
        for (QFuture<Parcial> &f : pendientes) {
            const Parcial p = f.result();
            if (!p)
                continue;
            if (const auto *r = std::get_if<ResumenProyecto>(&*p))
                resumenes.append(*r);
            else
                resultado.omitidos.append(std::get<ProyectoOmitido>(*p));
        }
        resultado.totales = totalesCartera(resumenes);
        resultado.filas = ordenarPorTotal(std::move(resumenes));
        return resultado;
    });
}

} // namespace zarvo::control
