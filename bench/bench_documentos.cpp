// Documentos del presupuesto realista (5.000 líneas, análisis en cada partida): itemizado y
// APT en PDF y en Excel.
// El contador "pico_MB" es la memoria máxima del proceso hasta ese momento.
// Con ZARVO_BENCH_SALIDA=CARPETA se deja ahí el último archivo de cada benchmark, para mirarlo.

#include "bench/presupuesto_realista.h"
#include "core/apu/analisis.h"
#include "core/budget/presupuesto.h"
#include "documents/reportes.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

using namespace zarvo;

namespace {

void medir(benchmark::State &estado, documents::TipoReporte tipo, documents::FormatoReporte formato)
{
    const budget::Presupuesto p = bench::presupuestoRealista();
    for (auto _ : estado) {
        auto archivo = documents::construirReporte(p, tipo, formato, QStringLiteral("05-01-2026"));
        if (!archivo)
            estado.SkipWithError(archivo.error().toUtf8().constData());
        benchmark::DoNotOptimize(archivo);
        if (archivo && qEnvironmentVariableIsSet("ZARVO_BENCH_SALIDA")) {
            QFile f(QDir(qEnvironmentVariable("ZARVO_BENCH_SALIDA")).filePath(archivo->nombre));
            if (f.open(QIODevice::WriteOnly))
                f.write(archivo->bytes);
        }
    }
    estado.counters["pico_MB"] = bench::memoriaPicoMb();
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
