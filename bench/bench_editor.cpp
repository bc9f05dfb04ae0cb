// Editor con un presupuesto de 5.000 líneas: una tecla en una celda (comando, recálculo y
// aviso al modelo), abrir el editor, y la memoria de sesenta instantáneas de deshacer.

#include "budget/sesion_editor.h"
#include "ui/budget/modelo_itemizado.h"
#include "ui/budget/tabla_itemizado.h"

#include <QApplication>
#include <QHeaderView>

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

using namespace zarvo;
using namespace zarvo::budget;

namespace {

Presupuesto presupuestoGrande(int lineas)
{
    Presupuesto p = presupuestoEjemplo();
    p.lineas.clear();
    for (int k = 0; p.lineas.size() < lineas; ++k) {
        const int resto = k % 53;
        const TipoLinea tipo = resto == 0 ? TipoLinea::Titulo
                               : (resto - 1) % 13 == 0 ? TipoLinea::Subtitulo
                                                       : TipoLinea::Partida;
        LineaPresupuesto l = nuevaLinea(tipo);
        l.descripcion = QStringLiteral("Hormigón H-25 en muros, incluye moldaje y vibrado %1").arg(k);
        if (tipo == TipoLinea::Partida) {
            l.unidad = QStringLiteral("m³");
            l.cantidad = 12.5 + k % 17;
            l.precioUnitario = 18500 + (k * 37) % 90000;
            l.observacion = QStringLiteral("Según plano E-%1").arg(k % 40);
        }
        p.lineas.append(l);
    }
    return p;
}

// Memoria residente del proceso en kB (Linux).
long memoriaResidenteKb()
{
    std::ifstream f("/proc/self/status");
    std::string linea;
    while (std::getline(f, linea))
        if (linea.rfind("VmRSS:", 0) == 0)
            return std::stol(linea.substr(6));
    return 0;
}

void BM_TeclaEnCelda(benchmark::State &estado)
{
    SesionEditor sesion;
    sesion.cargar(presupuestoGrande(5000));
    ui::ModeloItemizado modelo(&sesion);
    const QString id = sesion.documento().lineas.at(2500).id;
    QString texto = sesion.documento().lineas.at(2500).descripcion;
    int k = 0;
    for (auto _ : estado) {
        texto += QChar(u'a' + (k++ % 26));
        // Lo que hace una tecla en la grilla: setData → comando → recálculo → dataChanged.
        modelo.setData(modelo.index(modelo.filaDeId(id), ui::ModeloItemizado::ColDescripcion),
                       texto, Qt::EditRole);
    }
}
BENCHMARK(BM_TeclaEnCelda)->Unit(benchmark::kMillisecond);

void BM_AbrirEditor(benchmark::State &estado)
{
    const Presupuesto doc = presupuestoGrande(5000);
    for (auto _ : estado) {
        SesionEditor sesion;
        sesion.cargar(doc);
        ui::ModeloItemizado modelo(&sesion);
        ui::TablaItemizado tabla(&sesion, &modelo);
        tabla.resize(1200, 700);
        tabla.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(tabla.horizontalHeader()->length());
    }
}
BENCHMARK(BM_AbrirEditor)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SesentaDeshacer(benchmark::State &estado)
{
    for (auto _ : estado) {
        SesionEditor sesion;
        sesion.cargar(presupuestoGrande(5000));
        const long antes = memoriaResidenteKb();
        for (int k = 0; k < 60; ++k)
            sesion.editarNumero(sesion.documento().lineas.at(10 + k * 50).id, CampoLinea::Cantidad,
                                1000 + k);
        const long despues = memoriaResidenteKb();
        estado.counters["MB_60_instantaneas"] = double(despues - antes) / 1024.0;
    }
}
BENCHMARK(BM_SesentaDeshacer)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
