// zarvo-cli de punta a punta, proceso completo (arranque, trabajo, salida y cierre) sobre el
// presupuesto realista: calcular, exportar el itemizado y el APT en PDF, e importar el
// itemizado de 5.000 filas en XLSX. El tiempo es de reloj; "cpu_hijo_ms" suma el CPU del
// proceso hijo. BM_OfimaticaAPdf/ACsv miden, si está instalado, al convertidor de
// oficina haciendo lo mismo con el mismo XLSX, para la razón entre ambos.
// Con ZARVO_BENCH_SALIDA=CARPETA se dejan ahí el JSON y el XLSX de entrada, para medirlos a mano.

#include "bench/presupuesto_realista.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

using namespace zarvo;
using namespace Qt::Literals::StringLiterals;

namespace {

QTemporaryDir &carpeta()
{
    static QTemporaryDir dir;
    return dir;
}

QString cli()
{
    return QStringLiteral(ZARVO_BIN_DIR) + u"/cli/zarvo-cli"_s;
}

double cpuHijosMs()
{
    rusage uso{};
    getrusage(RUSAGE_CHILDREN, &uso);
    return (double(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) * 1e3)
           + (double(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e3);
}

bool correr(const QString &programa, const QStringList &args, QString *error = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setWorkingDirectory(carpeta().path());
    p.start(programa, args);
    const bool ok
        = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!ok && error)
        *error = programa + u" falló: "_s + p.errorString();
    return ok;
}

// Los archivos de entrada se preparan una vez: el JSON realista y su itemizado en XLSX.
const QString &archivoJson()
{
    static const QString ruta = [] {
        const QString r = carpeta().filePath(u"realista.json"_s);
        QFile f(r);
        if (f.open(QIODevice::WriteOnly))
            f.write(budget::presupuestoATexto(bench::presupuestoRealista()));
        f.close();
        if (qEnvironmentVariableIsSet("ZARVO_BENCH_SALIDA"))
            QFile::copy(
                r, QDir(qEnvironmentVariable("ZARVO_BENCH_SALIDA")).filePath(u"realista.json"_s));
        return r;
    }();
    return ruta;
}

const QString &archivoXlsx()
{
    static const QString ruta = [] {
        const QString r = carpeta().filePath(u"itemizado.xlsx"_s);
        correr(cli(), {u"exportar"_s, archivoJson(), u"--reporte"_s, u"itemizado"_s, u"--formato"_s,
                       u"excel"_s, u"-o"_s, r});
        if (qEnvironmentVariableIsSet("ZARVO_BENCH_SALIDA"))
            QFile::copy(
                r, QDir(qEnvironmentVariable("ZARVO_BENCH_SALIDA")).filePath(u"itemizado.xlsx"_s));
        return r;
    }();
    return ruta;
}

void medirProceso(benchmark::State &estado, const QString &programa, const QStringList &args)
{
    double cpu = 0;
    for (auto _ : estado) {
        const double antes = cpuHijosMs();
        QString error;
        if (!correr(programa, args, &error)) {
            estado.SkipWithError(error.toUtf8().constData());
            break;
        }
        cpu += cpuHijosMs() - antes;
    }
    estado.counters["cpu_hijo_ms"] = cpu / double(std::max<qint64>(1, estado.iterations()));
}

void BM_CliCalcular(benchmark::State &e)
{
    medirProceso(e, cli(), {u"calcular"_s, archivoJson()});
}
void BM_CliExportarItemizadoPdf(benchmark::State &e)
{
    medirProceso(e, cli(),
                 {u"exportar"_s, archivoJson(), u"--reporte"_s, u"itemizado"_s, u"--formato"_s,
                  u"pdf"_s, u"-o"_s, carpeta().filePath(u"it.pdf"_s)});
}
void BM_CliExportarAptPdf(benchmark::State &e)
{
    medirProceso(e, cli(),
                 {u"exportar"_s, archivoJson(), u"--reporte"_s, u"apt"_s, u"--formato"_s, u"pdf"_s,
                  u"-o"_s, carpeta().filePath(u"apt.pdf"_s)});
}
void BM_CliImportarXlsx(benchmark::State &e)
{
    medirProceso(e, cli(), {u"importar"_s, archivoXlsx()});
}

void medirOfimatica(benchmark::State &estado, const QString &formato)
{
    const QString soffice = QStandardPaths::findExecutable(u"soffice"_s);
    if (soffice.isEmpty()) {
        estado.SkipWithError("sin convertidor de oficina instalado");
        return;
    }
    medirProceso(estado, soffice,
                 {u"--headless"_s, u"--convert-to"_s, formato, u"--outdir"_s,
                  carpeta().filePath(u"ofimatica"_s), archivoXlsx()});
}
void BM_OfimaticaAPdf(benchmark::State &e)
{
    medirOfimatica(e, u"pdf"_s);
}
void BM_OfimaticaACsv(benchmark::State &e)
{
    medirOfimatica(e, u"csv"_s);
}

BENCHMARK(BM_CliCalcular)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CliExportarItemizadoPdf)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CliExportarAptPdf)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CliImportarXlsx)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OfimaticaAPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_OfimaticaACsv)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
