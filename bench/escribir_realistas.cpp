// Escribe los presupuestos realistas de los benchmarks como archivos JSON, para usarlos de
// entrada fuera de los benchmarks (tests/salidas/grabar_salidas.sh).
// Uso: zarvo_escribir_realistas CARPETA

#include "bench/presupuesto_realista.h"
#include "core/budget/presupuesto.h"

#include <QFile>
#include <QString>

#include <cstdio>

namespace {

bool escribir(const QString &ruta, const zarvo::budget::Presupuesto &p)
{
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(zarvo::budget::presupuestoATexto(p, false)) < 0) {
        std::fprintf(stderr, "No se pudo escribir %s\n", qPrintable(ruta));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Uso: zarvo_escribir_realistas CARPETA\n");
        return 2;
    }
    const QString carpeta = QString::fromLocal8Bit(argv[1]);
    using namespace zarvo::bench;
    const bool ok = escribir(carpeta + u"/realista.json", presupuestoRealista())
                    && escribir(carpeta + u"/obra_control.json", obraConControl(k2000Lineas, 6));
    return ok ? 0 : 1;
}
