// main de los benchmarks que dibujan: una aplicación gráfica fuera de pantalla (salvo que
// QT_QPA_PLATFORM diga otra cosa, para mirarlos en un escritorio) y luego Google Benchmark.
// Con ZARVO_BENCH_WIDGETS es una QApplication (widgets); si no, basta QGuiApplication (fuentes
// y pintado de documentos).
#ifdef ZARVO_BENCH_WIDGETS
#include <QApplication>
using AplicacionBench = QApplication;
#else
#include <QGuiApplication>
using AplicacionBench = QGuiApplication;
#endif

#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    AplicacionBench app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
