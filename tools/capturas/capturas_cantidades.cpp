// Capturas de las vistas Cubicaciones y EETT (con el diálogo abierto) en tema claro y oscuro,
// y los PDF de la memoria de cubicación y de las EETT, para revisarlos a ojo.
//     zarvo_capturas_cantidades carpeta

#include "core/budget/presupuesto.h"
#include "core/quantities/cubicacion.h"
#include "core/quantities/eett.h"
#include "documents/reportes.h"
#include "tools/capturas/arnes_capturas.h"
#include "ui/quantities/vista_cubicaciones.h"
#include "ui/quantities/vista_eett.h"

#include <QFile>

using namespace zarvo;
using namespace zarvo::quantities;
using namespace Qt::Literals::StringLiterals;

namespace {

// Starts from crearElementoCubicacion(), so fields not set here keep their initial values.
// Dimensions that a type does not need are passed as 0; the last two arguments are the opening and
// the diameter.
ElementoCubicacion elemento(const QString &d, double L, double A, double H, double N,
                            double vano = 0, double diametro = 12)
{
    ElementoCubicacion e = crearElementoCubicacion();
    e.descripcion = d;
    e.L = L, e.A = A, e.H = H, e.N = N, e.vano = vano, e.diametro = diametro;
    return e;
}

// El ejemplo, con cubicaciones de cinco tipos vinculadas a sus partidas (una no coincide) y
// especificaciones en algunas partidas.
budget::Presupuesto obra()
{
    budget::Presupuesto d = budget::presupuestoEjemplo();
    // Holds only the ids of partidas, in document order, so an index k counts partidas and skips
    // the other lines.
    QStringList partidas;
    for (const auto &l : d.lineas)
        if (l.esPartida())
            partidas.append(l.id);
    // Links c to partida k and, with fijar, copies the computed total into that line so both
    // quantities agree. The elements and the entry unit must be set before the call, because the
    // total is calculated here. An index past the end leaves c unlinked.
    auto vincular = [&](Cubicacion &c, int k, bool fijar) {
        if (k >= partidas.size())
            return;
        c.partidaId = partidas.at(k);
        if (fijar)
            for (auto &l : d.lineas)
                if (l.id == partidas.at(k))
                    l.cantidad = cantidadEnviada(calcularCubicacion(c).total);
    };
    Cubicacion h = crearCubicacion(TipoCubicacion::Hormigon);
    h.nombre = u"Fundaciones eje A"_s;
    h.elementos = {elemento(u"Zapata corrida Z1"_s, 10, 0.5, 0.6, 2),
                   elemento(u"Zapata aislada Z2"_s, 1.2, 1.2, 0.5, 6),
                   elemento(u"Viga de fundación VF1"_s, 8.4, 0.25, 0.6, 1)};
    vincular(h, 2, true);
    Cubicacion fe = crearCubicacion(TipoCubicacion::Enfierradura);
    fe.nombre = u"Armadura fundaciones"_s;
    // Bars are described by length, count and diameter alone: 10 pieces of 12 with diameter 16,
    // and 84 stirrups of 1.6 with diameter 8. The 0 before the diameter is the opening.
    fe.elementos = {elemento(u"Barras longitudinales"_s, 12, 0, 0, 10, 0, 16),
                    elemento(u"Estribos"_s, 1.6, 0, 0, 84, 0, 8)};
    vincular(fe, 3, false); // no coincide con la partida
    Cubicacion m = crearCubicacion(TipoCubicacion::Albanileria);
    m.nombre = u"Muros fachada"_s;
    // The wall dimensions below are therefore in centimetres: 1000 by 250 is a wall 10 m long and
    // 2.5 m high.
    m.unidadEntrada = u"cm"_s;
    m.elementos = {elemento(u"Fachada norte"_s, 1000, 0, 250, 1, 20000),
                   elemento(u"Fachada sur"_s, 1000, 0, 250, 1, 36000)};
    vincular(m, 4, true);
    Cubicacion p = crearCubicacion(TipoCubicacion::Pintura);
    p.nombre = u"Pintura dormitorios"_s;
    p.elementos = {elemento(u"Dormitorio 1"_s, 12, 0, 2.4, 1, 1.5),
                   elemento(u"Dormitorio 2"_s, 11, 0, 2.4, 1, 1.5)};
    // The painting one above goes into the document without a call to vincular(), so the captures
    // also include an unlinked entry.
    Cubicacion g = crearCubicacion(TipoCubicacion::Generica);
    g.nombre = u"Puntos eléctricos"_s;
    // The formula uses N alone, which is why the elements below leave L, A and H at zero.
    g.params.insert(u"formula"_s, u"N"_s);
    g.params.insert(u"unidad"_s, u"pto"_s);
    g.unidad = u"pto"_s;
    g.elementos = {elemento(u"Enchufes"_s, 0, 0, 0, 18), elemento(u"Centros"_s, 0, 0, 0, 9)};
    vincular(g, 5, true);
    // Comes after every vincular() call because the list takes copies. The order matters too:
    // main() picks the wall by its position, index 2.
    fijarCubicaciones(d, {h, fe, m, p, g});

    int n = 0;
    for (auto &l : d.lineas) {
        // The counter advances only on partidas, since lines of other kinds leave the condition
        // earlier. Partidas 0, 2, 4 and so on get a specification; the odd ones stay without.
        if (!l.esPartida() || n++ % 2)
            continue;
        EspecificacionTecnica e;
        e.descripcion = u"Comprende el suministro, la ejecución y la limpieza final de "_s
                        + l.descripcion.toLower() + u", según planos de arquitectura."_s;
        e.materiales = u"Materiales de primera calidad, con certificado del fabricante."_s;
        // n was already incremented, so here it is 1, 3, 5, 7... The remainder is 1 for n = 1, 7
        // and 13, that is, for partidas 0, 6 and 12.
        if (n % 3 == 1)
            e.calidad = u"Revisión de niveles y plomos.\nRecepción por la ITO."_s;
        l.eett = e.aJson();
    }
    return d;
}

} // namespace

int main(int argc, char *argv[])
{
    capturas::Arnes arnes(argc, argv, "zarvo_capturas_cantidades");
    if (!arnes.listo())
        return 2;
    // One document serves the stored project, the selection by id and the reports, so they all
    // describe the same data.
    const budget::Presupuesto doc = obra();
    const auto id = arnes.crearProyecto(doc);
    if (!id)
        return 1;
    const QString carpeta = arnes.carpeta();

    arnes.porTema([&](const QString &sufijo) {
        {
            capturas::Ventana v(new ui::VistaCubicaciones(nullptr, &arnes.almacen()));
            v.abrir(*id);
            arnes.guardar(v.ventana(), u"cubicaciones"_s, sufijo);
            // Index 2 is the wall entry, by the order given to fijarCubicaciones() in obra().
            v.vista()->seleccionar(cubicacionesDe(doc).at(2).id);
            capturas::esperar(100);
            arnes.guardar(v.ventana(), u"cubicaciones-muro"_s, sufijo);
            v.vista()->alSalir();
        }
        {
            capturas::Ventana v(new ui::VistaEett(nullptr, &arnes.almacen()));
            v.abrir(*id);
            arnes.guardar(v.ventana(), u"eett"_s, sufijo);
            // The grab comes after this call, so it relies on abrirDialogo() returning with the
            // dialog still open.
            v.vista()->abrirDialogo(0);
            capturas::esperar(200);
            arnes.guardar(v.ventana(), u"eett-dialogo"_s, sufijo);
        }
    });
    // Outside porTema() because the reports do not vary with the theme. Two types by two formats
    // make four files, each named after its type plus the extension of its format.
    for (auto [tipo, nombre] : {std::pair{documents::TipoReporte::Cubicacion, "cubicacion"},
                                std::pair{documents::TipoReporte::Eett, "eett"}}) {
        for (auto formato : {documents::FormatoReporte::Pdf, documents::FormatoReporte::Excel}) {
            // The date is a fixed text, so it does not change from run to run. A report that
            // cannot be built ends the program with code 1.
            const auto r = documents::construirReporte(doc, tipo, formato, u"16-12-2026"_s);
            if (!r)
                return 1;
            QFile f(carpeta + u'/' + QString::fromLatin1(nombre) + u'.'
                    + documents::extensionFormato(formato));
            if (f.open(QIODevice::WriteOnly))
                f.write(r->bytes);
        }
    }
    return arnes.terminar();
}
