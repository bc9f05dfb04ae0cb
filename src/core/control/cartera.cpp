/*
 * Reduces each stored project to a row of progress, schedule and certification figures, adds the
 * rows into portfolio totals and formats their texts. The load is asynchronous: once the store
 * delivers the list, up to four chains start, each fetching a document, summarising it on the
 * global thread pool and then asking for the next. The chains share one CargaCartera, kept alive
 * by the shared_ptr their continuations hold. Whichever chain completes the last project totals
 * and sorts the rows and fulfils the promise.
 */
#include "core/control/cartera.h"

#include "core/budget/presupuesto.h"
#include "core/control/pagos.h"

#include <QLocale>
#include <QMutex>
#include <QPromise>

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
    // Any one of these is enough, so a lone start date counts as control. The flag decides whether
    // the row shows percentages or dashes and whether the project weighs in the average.
    r.tieneControl = !c.fechaInicio.isEmpty() || !c.fechaTerminoProg.isEmpty()
                     || !c.avance.isEmpty() || !c.estadosPago.isEmpty();
    // El estado de plazo trae los porcentajes del resumen: basta un cálculo, sin simulación.
    const EstadoPlazo e = estadoPlazo(doc, c, fechaDeCorte(c, ahora));
    r.realPct = e.realPct;
    r.progPct = e.progPct;
    // Negative means behind schedule: 40 real against 45 programmed gives −5.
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
        // Projects without control add to the amounts but stay out of the average, where their
        // progress would distort it. Totals of 100 at 50% and 300 at 10% give (5000 + 3000) / 400
        // = 20%.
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
    // The comparison must stay strict: with >=, equal totals would break the ordering
    // std::stable_sort requires.
    std::stable_sort(resumenes.begin(), resumenes.end(),
                     [](const auto &a, const auto &b) { return a.meta.total > b.meta.total; });
    return resumenes;
}

QString pctTexto(double pct)
{
    // Halves go towards positive infinity: 45.25 becomes 45.3, but −45.25 becomes −45.2.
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
    // Written as a negation so that NaN also gives the dash, along with zero and negative amounts.
    if (!(t.contratosNetos > 0))
        return u"—"_s;
    return pctTexto(t.certificado / t.contratosNetos * 100) + u" del total"_s;
}

QString textoEstado(EstadoAvance e)
{
    return kTextosEstadoAvance.etiqueta(e);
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
    // Depends on the certified amount, not on tieneControl, unlike the progress columns.
    t.certificado = r.certAcum > 0 ? pctTexto(r.certPct) : u"—"_s;
    t.avanceAtrasado = r.desviacion < -0.05;
    return t;
}

namespace {

// Estado compartido de una carga: lo tocan el hilo del almacén y los del grupo, bajo el
// mutex. Nadie espera a nadie: cada paso pide el siguiente y el último cumple la promesa, así
// que la carga avanza igual con un grupo de un solo hilo.
struct CargaCartera
{
    // Not owned: the store must outlive the load, since later continuations still call it.
    store::AlmacenProyectos *almacen = nullptr;
    QDateTime ahora;
    AlResumirProyecto alResumir;
    // Filled before the first document is requested and only read afterwards, so it's read without
    // the mutex.
    QList<store::FilaProyecto> lista;
    QPromise<ResultadoCartera> promesa;

    QMutex mutex;
    // Por posición en la lista: el orden final no depende de cuál termina antes.
    QList<std::optional<std::variant<ResumenProyecto, ProyectoOmitido>>> partes;
    // Next position to request, while faltan counts projects not yet completed. With ten projects
    // and four just requested, siguiente is 4 and faltan is still 10.
    qsizetype siguiente = 0;
    qsizetype faltan = 0;
};

// Documentos pedidos al almacén y aún sin resumir: el almacén lee mientras el grupo resume,
// sin acumular en memoria los textos de toda la cartera.
constexpr qsizetype kEnVuelo = 4;

void pedirSiguiente(const std::shared_ptr<CargaCartera> &c);

// Runs once per load, after every part is stored, so it reads them without locking. Empty parts
// are projects deleted since the listing.
void terminar(const std::shared_ptr<CargaCartera> &c)
{
    ResultadoCartera resultado;
    QList<ResumenProyecto> resumenes;
    for (const auto &parte : std::as_const(c->partes)) {
        if (!parte)
            continue;
        if (const auto *r = std::get_if<ResumenProyecto>(&*parte))
            resumenes.append(*r);
        else
            resultado.omitidos.append(std::get<ProyectoOmitido>(*parte));
    }
    resultado.totales = totalesCartera(resumenes);
    resultado.filas = ordenarPorTotal(std::move(resumenes));
    c->promesa.addResult(std::move(resultado));
    c->promesa.finish();
}

void resumir(const std::shared_ptr<CargaCartera> &c, qsizetype i,
             const store::ResultadoBd<std::optional<QByteArray>> &carga)
{
    const store::FilaProyecto &fila = c->lista.at(i);
    std::optional<std::variant<ResumenProyecto, ProyectoOmitido>> parte;
    if (!carga) {
        parte = ProyectoOmitido{fila.id, fila.nombre, carga.error()};
    } else if (*carga) { // sin fila: se borró mientras tanto, no se muestra
        if (const auto doc = budget::presupuestoDesdeTexto(**carga))
            parte = resumirProyecto(fila, *doc, c->ahora);
        else
            parte = ProyectoOmitido{fila.id, fila.nombre, store::mensajeDatosInvalidos(fila.id)};
    }
    // Called outside the mutex, so a slow receiver doesn't hold up the other chains, and before
    // the count drops, so every call has returned by the time the promise finishes.
    if (parte && c->alResumir)
        c->alResumir(ParteCartera{i, *parte});
    bool ultimo = false;
    {
        // Storing the part and lowering the count under one lock ensures that a single thread sees
        // zero, with all parts already in place.
        QMutexLocker bloqueo(&c->mutex);
        c->partes[i] = std::move(parte);
        ultimo = --c->faltan == 0;
    }
    if (ultimo)
        terminar(c);
    else
        pedirSiguiente(c);
}

void pedirSiguiente(const std::shared_ptr<CargaCartera> &c)
{
    qsizetype i;
    {
        // The lock covers just the claim of an index, so no two chains take the same project. When
        // none are left, the chain ends here.
        QMutexLocker bloqueo(&c->mutex);
        if (c->siguiente >= c->lista.size())
            return;
        i = c->siguiente++;
    }
    c->almacen->cargarTextoProyecto(c->lista.at(i).id)
        .then(QtFuture::Launch::Async,
              [c, i](const store::ResultadoBd<std::optional<QByteArray>> &carga) {
                  resumir(c, i, carga);
              });
}

} // namespace

QFuture<ResultadoCartera> cargarCartera(store::AlmacenProyectos &almacen, const QDateTime &ahora,
                                        AlResumirProyecto alResumir)
{
    auto c = std::make_shared<CargaCartera>();
    c->almacen = &almacen;
    c->ahora = ahora;
    c->alResumir = std::move(alResumir);
    c->promesa.start();
    QFuture<ResultadoCartera> futuro = c->promesa.future();
    // La lista llega en el hilo del almacén; desde ahí solo se piden los primeros documentos.
    almacen.listarProyectos().then(
        QtFuture::Launch::Sync, [c](const store::ResultadoBd<QList<store::FilaProyecto>> &lista) {
            if (!lista) {
                ResultadoCartera r;
                r.error = lista.error();
                c->promesa.addResult(std::move(r));
                c->promesa.finish();
                return;
            }
            c->lista = *lista;
            // Parts and count must be set before the first request, because resumir writes by
            // index and may run at once on another thread.
            c->partes.resize(c->lista.size());
            c->faltan = c->lista.size();
            // With no projects, resumir would never run to bring the count to zero, and the future
            // would never finish.
            if (c->lista.isEmpty()) {
                terminar(c);
                return;
            }
            // With fewer than four projects the surplus calls find no index and return.
            for (qsizetype k = 0; k < kEnVuelo; ++k)
                pedirSiguiente(c);
        });
    return futuro;
}

} // namespace zarvo::control
