// Documentos de control de obra de una obra de 5.000 partidas con análisis, programa, avance y
// 12 estados de pago: los cinco informes y el acta en PDF y en Excel, y el certificado del
// último estado. Cada iteración es el documento completo, hasta los bytes del archivo.
// El contador "pico_MB" es la memoria máxima del proceso hasta ese momento.
// Con ZARVO_BENCH_SALIDA=CARPETA se deja ahí el último archivo de cada benchmark, para mirarlo.

#include "bench/presupuesto_realista.h"
#include "core/control/pagos.h"
#include "documents/documentos_control.h"
#include "documents/reportes.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

using namespace zarvo;
using documents::FormatoReporte;
using documents::TipoReporte;

namespace {

// 50 capítulos × 4 subcapítulos × 25 partidas = 5.000 partidas.
const budget::Presupuesto &obra()
{
    static const budget::Presupuesto p = bench::obraConControl({50, 4, 25}, 12);
    return p;
}

// A mitad del año de obra: hay programado, ejecutado y simulación de término.
const QDateTime kAhora(QDate(2025, 7, 1), QTime(12, 0));

void dejarArchivo(const documents::ArchivoGenerado &a)
{
    if (!qEnvironmentVariableIsSet("ZARVO_BENCH_SALIDA"))
        return;
    QFile f(QDir(qEnvironmentVariable("ZARVO_BENCH_SALIDA")).filePath(a.nombre));
    if (f.open(QIODevice::WriteOnly))
        f.write(a.bytes);
}

void medir(benchmark::State &estado, TipoReporte tipo, FormatoReporte formato)
{
    const budget::Presupuesto &p = obra();
    for (auto _ : estado) {
        auto archivo
            = documents::construirReporte(p, tipo, formato, QStringLiteral("01-07-2025"), kAhora);
        if (!archivo) {
            estado.SkipWithError(archivo.error().toUtf8().constData());
            break;
        }
        benchmark::DoNotOptimize(archivo->bytes.data());
        dejarArchivo(*archivo);
    }
    estado.counters["pico_MB"] = bench::memoriaPicoMb();
}

void BM_Certificado(benchmark::State &estado)
{
    const budget::Presupuesto &p = obra();
    const QString id = control::normalizarControl(p).estadosPago.last().id;
    for (auto _ : estado) {
        auto archivo = documents::certificadoEstadoPago(p, id, QStringLiteral("01-07-2025"));
        benchmark::DoNotOptimize(archivo);
        if (archivo)
            dejarArchivo(*archivo);
    }
    estado.counters["pico_MB"] = bench::memoriaPicoMb();
}

} // namespace

#define ZARVO_BENCH_TIPO(nombre, tipo)                                                             \
    void BM_##nombre##Pdf(benchmark::State &e)                                                     \
    {                                                                                              \
        medir(e, tipo, FormatoReporte::Pdf);                                                       \
    }                                                                                              \
    void BM_##nombre##Excel(benchmark::State &e)                                                   \
    {                                                                                              \
        medir(e, tipo, FormatoReporte::Excel);                                                     \
    }                                                                                              \
    BENCHMARK(BM_##nombre##Pdf)->Unit(benchmark::kMillisecond);                                    \
    BENCHMARK(BM_##nombre##Excel)->Unit(benchmark::kMillisecond);

ZARVO_BENCH_TIPO(Control, TipoReporte::Control)
ZARVO_BENCH_TIPO(Mensual, TipoReporte::Mensual)
ZARVO_BENCH_TIPO(Ejecutivo, TipoReporte::Ejecutivo)
ZARVO_BENCH_TIPO(AvancePartida, TipoReporte::AvancePartida)
ZARVO_BENCH_TIPO(Comparativo, TipoReporte::Comparativo)
ZARVO_BENCH_TIPO(Cierre, TipoReporte::Cierre)
BENCHMARK(BM_Certificado)->Unit(benchmark::kMillisecond);
