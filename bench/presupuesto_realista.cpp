/*
 * Builds large synthetic budgets for the benchmarks and measures the process memory. A seeded
 * generator picks catalogue entries and quantities for a tree of chapters, subchapters and items,
 * and a counter supplies the line ids. The variant with site control starts from that same budget,
 * derives schedule and progress from each item's position, spreads the progress over payment
 * states and stores the result in the document. The order of the random draws matters: adding or
 * removing one changes the data generated after it.
 */
#include "bench/presupuesto_realista.h"

#include "core/apu/analisis.h"
#include "core/apu/catalogos.h"
#include "core/comun/ids.h"
#include "core/control/control_obra.h"

#include <fstream>
#include <string>
#include <sys/resource.h>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::bench {

namespace {

// splitmix64: reproducible y sin estado global.
struct Azar
{
    quint64 s;
    quint64 siguiente()
    {
        quint64 z = (s += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1; n must be positive, since zero would divide by zero.
    qsizetype hasta(qsizetype n) { return qsizetype(siguiente() % quint64(n)); }
};

// Writes n in base 36, padded with zeros to 8 digits and filled from the right: 36^7 + 1 gives
// "10000001". Values from 36^8 on lose their high digits and would repeat ids.
QString idDeterminista(quint64 n)
{
    static constexpr char kDigitos[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    QString id(8, u'0');
    for (int i = 7; i >= 0; --i, n /= 36)
        id[i] = QLatin1Char(kDigitos[n % 36]);
    return id;
}

// Grupo del análisis según la familia del recurso del catálogo.
apu::GrupoApu grupoDe(const apu::RecursoCatalogo &r)
{
    // The type is tested before the family, so a subcontract whose family mentions "Equipo" still
    // goes to Varios. Whatever matches nothing ends in Materiales.
    if (r.tipo == "manoObra"_L1)
        return apu::GrupoApu::ManoObra;
    if (r.tipo == "subcontrato"_L1)
        return apu::GrupoApu::Varios;
    if (r.familia.contains("Equipo"_L1) || r.familia.contains("Herramienta"_L1))
        return apu::GrupoApu::Equipos;
    return apu::GrupoApu::Materiales;
}

} // namespace

budget::Presupuesto presupuestoRealista(FormaPresupuesto forma)
{
    using namespace budget;
    const auto &recursos = apu::catalogoRecursos();
    const auto &modelos = apu::catalogoPartidasModelo();
    Azar azar{20260105};
    quint64 siguienteId = 36ULL * 36 * 36 * 36 * 36 * 36 * 36; // ids de 8 caracteres

    Presupuesto p = presupuestoEjemplo();
    p.nombre = u"Edificio Los Aromos, 12 pisos"_s;
    p.lineas.clear();
    // Exact number of lines, titles included: {50, 4, 25} gives 50 * (1 + 4 * 26) = 5,250, of
    // which 5,000 are items.
    p.lineas.reserve(forma.capitulos * (1 + forma.subcapitulos * (1 + forma.partidas)));
    const auto nueva = [&](TipoLinea tipo) {
        LineaPresupuesto l;
        l.id = idDeterminista(siguienteId++);
        l.tipo = tipo;
        return l;
    };
    for (int c = 0; c < forma.capitulos; ++c) {
        LineaPresupuesto t = nueva(TipoLinea::Titulo);
        t.descripcion
            = u"Capítulo %1: %2"_s.arg(c + 1).arg(recursos.at(azar.hasta(recursos.size())).familia);
        p.lineas.append(t);
        for (int s = 0; s < forma.subcapitulos; ++s) {
            LineaPresupuesto st = nueva(TipoLinea::Subtitulo);
            st.descripcion = u"Sector %1, nivel %2"_s.arg(QChar(u'A' + s)).arg(c % 12 + 1);
            p.lineas.append(st);
            for (int k = 0; k < forma.partidas; ++k) {
                const apu::PartidaModelo &m = modelos.at(azar.hasta(modelos.size()));
                LineaPresupuesto l = nueva(TipoLinea::Partida);
                l.descripcion = m.nombre;
                l.unidad = m.unidad;
                // Eighths from 0.125 to 500, which a double holds exactly.
                l.cantidad = double(1 + azar.hasta(4000)) / 8.0;
                if (azar.hasta(10) == 0)
                    l.observacion = u"Según plano E-%1, lámina %2"_s.arg(azar.hasta(40) + 1)
                                        .arg(azar.hasta(9) + 1);
                if (azar.hasta(25) == 0)
                    l.codigoManual = u"ESP-%1"_s.arg(azar.hasta(900) + 100);
                apu::AnalisisPrecioUnitario a = apu::crearApuVacio();
                const qsizetype filas = 5 + azar.hasta(6);
                for (qsizetype i = 0; i < filas; ++i) {
                    const apu::RecursoCatalogo &r = recursos.at(azar.hasta(recursos.size()));
                    apu::ItemApu item;
                    item.id = idDeterminista(siguienteId++);
                    item.descripcion = r.nombre;
                    item.unidad = r.unidad;
                    item.cantidad = double(1 + azar.hasta(2000)) / 1000.0;
                    item.precioUnitario = r.precio;
                    a.grupo(grupoDe(r)).append(item);
                }
                // The price comes from the finished analysis, so it must be computed after all
                // rows are added for the line and its analysis to agree.
                l.precioUnitario = apu::calcularApu(a).precioUnitario;
                l.apu = a;
                p.lineas.append(l);
            }
        }
    }
    return p;
}

qsizetype contarFilasAnalisis(const budget::Presupuesto &p)
{
    qsizetype n = 0;
    for (const auto &l : p.lineas)
        if (l.apu)
            for (apu::GrupoApu g : apu::kGruposApu)
                n += l.apu->grupo(g).size();
    return n;
}

// Reads the VmRSS line, given in kB: 204800 becomes 200. Returns 0 if the file or the line is
// absent.
double memoriaResidenteMb()
{
    std::ifstream f("/proc/self/status");
    std::string linea;
    while (std::getline(f, linea))
        if (linea.rfind("VmRSS:", 0) == 0)
            return double(std::stol(linea.substr(6))) / 1024.0;
    return 0;
}

// On Linux ru_maxrss is in kB and holds the highest value so far, so it does not drop when memory
// is freed.
double memoriaPicoMb()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_maxrss) / 1024.0;
}

budget::Presupuesto obraConControl(FormaPresupuesto forma, int estadosPago)
{
    budget::Presupuesto p = presupuestoRealista(forma);
    control::ControlObra c;
    c.fechaInicio = QStringLiteral("2025-01-06");
    c.fechaTerminoProg = QStringLiteral("2026-01-05");
    const QDate inicio(2025, 1, 6);
    int n = 0;
    for (const budget::LineaPresupuesto &l : p.lineas) {
        if (!l.esPartida())
            continue;
        // n counts items only. Starts fall on days 0 to 299 and lengths span 10 to 59, so the
        // latest end is day 358, before the programmed end on day 364. For n = 43 the start is day
        // 1 and the end day 54, stored as 54 days because both ends count.
        const int desde = (n * 7) % 300, largo = 10 + n % 50;
        c.prog.insert(l.id, {inicio.addDays(desde).toString(Qt::ISODate),
                             inicio.addDays(desde + largo).toString(Qt::ISODate),
                             double(largo + 1),
                             {},
                             2.0,
                             {}});
        // Progress cycles from 0 to 90 % of the quantity, so one item in ten has none.
        c.avance.insert(l.id, l.cantidad * ((n % 10) / 10.0));
        ++n;
    }
    for (int e = 1; e <= estadosPago; ++e) {
        control::EstadoPago ep;
        ep.id = comun::generarId();
        ep.numero = e;
        ep.fecha = inicio.addDays(e * 6).toString(Qt::ISODate);
        ep.retencionPct = 5;
        ep.ocAcum = control::MapaCantidades{};
        // Amounts are cumulative and grow evenly: with 12 states and a progress of 40, the third
        // holds 10 and the last 40. The product is a double, so the division keeps its fraction.
        for (auto it = c.avance.cbegin(); it != c.avance.cend(); ++it)
            ep.acum.insert(it.key(), it.value() * e / estadosPago);
        c.estadosPago.append(ep);
    }
    control::guardarControl(p, c);
    return p;
}

} // namespace zarvo::bench
