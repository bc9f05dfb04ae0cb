// Lectura y conversión de un itemizado XLSX de 5.000 filas (meta: 150 ms en total), la misma
// lectura en el proceso lector aparte como la hace el programa (meta: a menos de 20 % de la
// directa), el rechazo de un archivo hostil (meta: menos de 5 s y de 300 MB) y el recálculo de
// líneas que hace la vista previa al cambiar el mapeo (meta: un cuadro, 16 ms).

#include "core/budget/importacion/hojas.h"
#include "core/budget/importacion/importacion.h"
#include "core/budget/importacion/lector_aparte.h"
#include "core/budget/importacion/precios_planilla.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <sys/resource.h>
#include <thread>
#include <xlsxwriter.h>

using namespace zarvo::budget;

namespace {

// Libro como los que llegan de otros programas: bloque de título, encabezado, capítulos con
// códigos y partidas con cantidad, precio y total; textos repetidos en la tabla compartida.
QByteArray libroItemizado(int filas)
{
    static QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("itemizado_%1.xlsx").arg(filas));
    lxw_workbook *libro = workbook_new(QFile::encodeName(ruta).constData());
    lxw_worksheet *hoja = workbook_add_worksheet(libro, "Presupuesto");
    worksheet_write_string(hoja, 0, 0, "PRESUPUESTO DETALLADO", nullptr);
    worksheet_write_string(hoja, 1, 0, "Obra: Edificio Los Castaños", nullptr);
    const char *encabezado[]
        = {"Ítem", "Descripción", "Unidad", "Cantidad", "P. Unitario", "Total"};
    for (lxw_col_t c = 0; c < 6; ++c)
        worksheet_write_string(hoja, 3, c, encabezado[c], nullptr);
    const char *unidades[] = {"m2", "m3", "ml", "kg", "gl", "u"};
    for (int i = 0; i < filas; ++i) {
        const lxw_row_t f = lxw_row_t(4 + i);
        const QByteArray codigo = QByteArray::number(i / 50 + 1) + '.' + QByteArray::number(i % 50);
        worksheet_write_string(hoja, f, 0, codigo.constData(), nullptr);
        if (i % 50 == 0) {
            worksheet_write_string(hoja, f, 1, "CAPÍTULO DE OBRA", nullptr);
            continue;
        }
        const QByteArray desc = "Hormigón H-25 en muros, incluye moldaje y vibrado, sector "
                                + QByteArray::number(i % 400);
        const double cantidad = 10.5 + i % 37;
        const double precio = 1850 + (i * 37) % 90000;
        worksheet_write_string(hoja, f, 1, desc.constData(), nullptr);
        worksheet_write_string(hoja, f, 2, unidades[i % 6], nullptr);
        worksheet_write_number(hoja, f, 3, cantidad, nullptr);
        worksheet_write_number(hoja, f, 4, precio, nullptr);
        worksheet_write_number(hoja, f, 5, cantidad * precio, nullptr);
    }
    workbook_close(libro);
    QFile f(ruta);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void BM_LeerYConvertirXlsx(benchmark::State &estado)
{
    const QByteArray bytes = libroItemizado(int(estado.range(0)));
    for (auto _ : estado) {
        const auto hojas = leerHojas(bytes);
        const auto &filas = hojas->first().filas;
        const auto d = detectarEncabezado(filas);
        auto lineas = filasALineas(filas, d.fila, d.mapeo);
        benchmark::DoNotOptimize(lineas);
    }
    estado.SetLabel(std::to_string(bytes.size() / 1024) + " KiB");
}
// Tiempo de reloj, como el de la lectura aparte, para compararlas.
BENCHMARK(BM_LeerYConvertirXlsx)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Lo mismo a través del proceso lector: arranque de zarvo-cli, envío de los bytes y vuelta de
// las celdas, hasta tener las líneas.
// En una máquina cargada el reloj mide sobre todo la espera de CPU: cpu_hijo_ms (lo que gasta
// el lector por lectura) más la columna CPU (este proceso) es el costo comparable con la CPU
// de la lectura directa.
void BM_LeerYConvertirXlsxAparte(benchmark::State &estado)
{
    const QByteArray bytes = libroItemizado(int(estado.range(0)));
    const auto cpuHijos = [] {
        rusage uso{};
        getrusage(RUSAGE_CHILDREN, &uso);
        return (uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) * 1e3
               + (uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e3;
    };
    const double antes = cpuHijos();
    for (auto _ : estado) {
        const auto hojas = leerHojasAparte(bytes);
        if (!hojas) {
            estado.SkipWithError(hojas.error().toUtf8().constData());
            break;
        }
        const auto &filas = hojas->first().filas;
        const auto d = detectarEncabezado(filas);
        auto lineas = filasALineas(filas, d.fila, d.mapeo);
        benchmark::DoNotOptimize(lineas);
    }
    estado.counters["cpu_hijo_ms"]
        = benchmark::Counter(cpuHijos() - antes, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LeerYConvertirXlsxAparte)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Como lo vive el usuario en el programa: el lector se lanzó al abrir el diálogo y ya cargó
// sus bibliotecas mientras se elegía el archivo; se mide desde que el archivo está elegido
// hasta tener las líneas.
void BM_LeerYConvertirXlsxAnticipado(benchmark::State &estado)
{
    const QByteArray bytes = libroItemizado(int(estado.range(0)));
    for (auto _ : estado) {
        estado.PauseTiming();
        auto lector = std::make_unique<LectorAnticipado>();
        // El tiempo que el usuario tarda en elegir; de sobra para que el lector arranque.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        estado.ResumeTiming();
        const auto hojas = lector->leer(bytes);
        if (!hojas) {
            estado.SkipWithError(hojas.error().toUtf8().constData());
            break;
        }
        const auto &filas = hojas->first().filas;
        const auto d = detectarEncabezado(filas);
        auto lineas = filasALineas(filas, d.fila, d.mapeo);
        benchmark::DoNotOptimize(lineas);
        estado.PauseTiming();
        lector.reset();
        estado.ResumeTiming();
    }
}
BENCHMARK(BM_LeerYConvertirXlsxAnticipado)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

// Rechazo de un XLSX de 650 KB con una celda de 640 MiB, leído en este proceso para medir la
// memoria del lector: el contador da el máximo de memoria residente del proceso.
void BM_RechazarCeldaEnorme(benchmark::State &estado)
{
    QFile f(QStringLiteral(ZARVO_FIXTURES "/hostiles/xlsx_celda_640mb.xlsx"));
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    for (auto _ : estado) {
        const auto hojas = leerHojas(bytes);
        benchmark::DoNotOptimize(hojas);
    }
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    estado.counters["rss_max_MB"] = double(uso.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_RechazarCeldaEnorme)->Unit(benchmark::kMillisecond);

// Devolver los precios a un libro del mandante de 5.000 filas (meta: 300 ms): comprobar las
// filas, editar la hoja y rearmar el paquete, hasta tener los bytes de la copia.
void BM_DevolverPrecios(benchmark::State &estado)
{
    const QByteArray bytes = libroItemizado(int(estado.range(0)));
    const auto hojas = leerHojas(bytes);
    const Hoja &h = hojas->first();
    const auto d = detectarEncabezado(h.filas);
    Presupuesto doc;
    doc.lineas = filasALineas(h, d.fila, d.mapeo);
    doc.extra.insert(QStringLiteral("planillaOrigen"),
                     planillaOrigen(QString(), h, d.fila, d.mapeo));
    for (auto &l : doc.lineas)
        l.precioUnitario += 7;
    for (auto _ : estado) {
        auto r = devolverPrecios(bytes, *hojas, doc, true);
        if (!r) {
            estado.SkipWithError(r.error().toUtf8().constData());
            break;
        }
        benchmark::DoNotOptimize(r->libro);
    }
}
BENCHMARK(BM_DevolverPrecios)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Lo que hace la vista previa al cambiar una columna del mapeo.
void BM_RecalcularVistaPrevia(benchmark::State &estado)
{
    const auto hojas = leerHojas(libroItemizado(int(estado.range(0))));
    const auto &filas = hojas->first().filas;
    const auto d = detectarEncabezado(filas);
    MapeoColumnas otro = d.mapeo;
    otro.precio = -1;
    bool alterno = false;
    for (auto _ : estado) {
        auto lineas = filasALineas(filas, d.fila, (alterno = !alterno) ? otro : d.mapeo);
        benchmark::DoNotOptimize(lineas);
    }
}
BENCHMARK(BM_RecalcularVistaPrevia)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // El lector aparte se busca junto al ejecutable y se espera con QProcess.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
