// Documentos del presupuesto con 5.000 líneas y análisis: itemizado y APT en PDF y en Excel.
// El contador "pico_MB" es la memoria máxima del proceso hasta ese momento.

#include "apu/analisis.h"
#include "budget/presupuesto.h"
#include "documents/reportes.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

using namespace zarvo;

namespace {

// Capítulos de 4 subcapítulos con 12 partidas, cada partida con un análisis de 8 filas.
budget::Presupuesto presupuestoGrande(int lineas)
{
    budget::Presupuesto p = budget::presupuestoEjemplo();
    p.lineas.clear();
    p.lineas.reserve(lineas);
    for (int k = 0; p.lineas.size() < lineas; ++k) {
        const int resto = k % 53;
        const budget::TipoLinea tipo = resto == 0              ? budget::TipoLinea::Titulo
                                       : (resto - 1) % 13 == 0 ? budget::TipoLinea::Subtitulo
                                                               : budget::TipoLinea::Partida;
        budget::LineaPresupuesto l = budget::nuevaLinea(tipo);
        l.descripcion = QStringLiteral("Hormigón H-25 en muros, incluye moldaje, vibrado y "
                                       "curado según especificación %1")
                            .arg(k);
        if (tipo == budget::TipoLinea::Partida) {
            l.unidad = QStringLiteral("m³");
            l.cantidad = 12.5 + k % 17;
            l.precioUnitario = 18500 + (k * 37) % 90000;
            if (k % 9 == 0)
                l.observacion = QStringLiteral("según plano P-%1").arg(k);
            apu::AnalisisPrecioUnitario a = apu::crearApuVacio();
            for (int i = 0; i < 8; ++i) {
                apu::ItemApu item = apu::crearItemApu();
                item.descripcion = QStringLiteral("Recurso %1").arg(i);
                item.cantidad = 0.1 + i * 0.35;
                item.precioUnitario = 1200 + i * 5300 + k % 100;
                a.grupo(apu::kGruposApu[i % 4]).append(item);
            }
            l.apu = a;
        }
        p.lineas.append(l);
    }
    return p;
}

double picoMb()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_maxrss) / 1024.0;
}

void medir(benchmark::State &estado, documents::TipoReporte tipo, documents::FormatoReporte formato)
{
    const budget::Presupuesto p = presupuestoGrande(5000);
    for (auto _ : estado) {
        auto archivo = documents::construirReporte(p, tipo, formato, QStringLiteral("05-01-2026"));
        if (!archivo)
            estado.SkipWithError(archivo.error().toUtf8().constData());
        benchmark::DoNotOptimize(archivo);
    }
    estado.counters["pico_MB"] = picoMb();
}

void BM_ItemizadoPdf(benchmark::State &e)
{
    medir(e, documents::TipoReporte::Itemizado, documents::FormatoReporte::Pdf);
}
void BM_AptPdf(benchmark::State &e)
{
    medir(e, documents::TipoReporte::Apt, documents::FormatoReporte::Pdf);
}
void BM_ItemizadoExcel(benchmark::State &e)
{
    medir(e, documents::TipoReporte::Itemizado, documents::FormatoReporte::Excel);
}
void BM_AptExcel(benchmark::State &e)
{
    medir(e, documents::TipoReporte::Apt, documents::FormatoReporte::Excel);
}

BENCHMARK(BM_ItemizadoPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AptPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ItemizadoExcel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AptExcel)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Las fuentes del PDF necesitan una aplicación gráfica; sin pantalla basta "offscreen".
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
