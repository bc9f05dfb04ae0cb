// Verificación Minisign de un paquete de actualización de 100 MB firmado por la herramienta
// minisign (prehash): tiempo de verificar el archivo y memoria pico del proceso.

#include "bench/presupuesto_realista.h"
#include "core/update/firma_minisign.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace zarvo;
using namespace Qt::Literals::StringLiterals;

namespace {

// Returns true when minisign ends within 120 seconds with exit code 0. If the program cannot
// start, waitForFinished returns false, so a machine without it takes the same path as a failed
// command.
bool correr(const QStringList &args)
{
    QProcess p;
    p.start(u"minisign"_s, args);
    // Closing standard input means a prompt would read end of file instead of waiting for the
    // keyboard.
    p.closeWriteChannel();
    return p.waitForFinished(120000) && p.exitCode() == 0;
}

void BM_VerificarPaquete100Mb(benchmark::State &estado)
{
    QTemporaryDir dir;
    const QString paquete = dir.filePath(u"zarvo_0.2.0_amd64.deb"_s);
    {
        // The inner block closes the file, which flushes its last bytes before minisign signs it.
        QFile f(paquete);
        f.open(QIODevice::WriteOnly);
        QByteArray bloque(1 << 20, Qt::Uninitialized);
        // A fixed seed gives the same package contents on each run; 100 blocks of 1 MiB make
        // 104,857,600 bytes.
        QRandomGenerator g(5);
        for (int i = 0; i < 100; ++i) {
            for (auto &c : bloque)
                c = char(g.bounded(256));
            f.write(bloque);
        }
    }
    // The key pair must exist before the signing command uses it, and || stops at the first
    // failure.
    if (!correr({u"-G"_s, u"-W"_s, u"-p"_s, dir.filePath(u"k.pub"_s), u"-s"_s,
                 dir.filePath(u"k.key"_s)})
        || !correr({u"-S"_s, u"-s"_s, dir.filePath(u"k.key"_s), u"-m"_s, paquete})) {
        estado.SkipWithError("falta minisign");
        return;
    }
    QFile kp(dir.filePath(u"k.pub"_s)), kf(paquete + u".minisig"_s);
    kp.open(QIODevice::ReadOnly);
    kf.open(QIODevice::ReadOnly);
    const auto clave = update::leerClavePublica(kp.readAll());
    const auto firma = update::leerFirma(kf.readAll());
    // Taken before verifying, so the peak already reached during setup can be told apart from what
    // verification adds.
    const double antes = bench::memoriaPicoMb();
    // &= keeps the result false once a single pass fails, even if later ones succeed.
    bool valida = true;
    for (auto _ : estado)
        valida &= update::verificarArchivo(paquete, *clave, *firma).valida;
    if (!valida)
        estado.SkipWithError("firma no válida");
    estado.counters["pico_mb"] = bench::memoriaPicoMb();
    estado.counters["pico_antes_mb"] = antes;
}
BENCHMARK(BM_VerificarPaquete100Mb)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
