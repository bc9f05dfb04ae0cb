// Recursos del proyecto sobre un presupuesto grande (5.040 partidas con 12 filas de análisis
// cada una): las tres cuentas del núcleo, la unificación, el filtro del catálogo maestro por
// tecla hasta la tabla repintada y los PDF de análisis y de insumos.

#include "bench/presupuesto_realista.h"
#include "core/budget/recursos_proyecto.h"
#include "core/comun/almacen_ajustes.h"
#include "documents/documentos_apu.h"
#include "ui/apu/pestana_catalogo.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QTableWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace zarvo;
using namespace Qt::Literals::StringLiterals;

namespace {

// Cada análisis llega a 12 filas con recursos de otras partidas; uno de cada tres precios se
// corre un 5 %, como cuando cada análisis se cotizó en otra fecha.
const budget::Presupuesto &obraGrande()
{
    static const budget::Presupuesto doc = [] {
        budget::Presupuesto d = bench::presupuestoRealista({42, 4, 30});
        QList<apu::ItemApu> pozo;
        for (const auto &l : std::as_const(d.lineas))
            if (l.apu)
                pozo += l.apu->materiales;
        qsizetype k = 0;
        for (auto &l : d.lineas) {
            if (!l.apu)
                continue;
            qsizetype filas = 0;
            for (apu::GrupoApu g : apu::kGruposApu)
                filas += l.apu->grupo(g).size();
            for (; filas < 12; ++filas, ++k) {
                apu::ItemApu i = pozo.at((k * 7919) % pozo.size());
                i.precioUnitario *= 1.0 + 0.05 * double(k % 3 == 0);
                l.apu->materiales.append(i);
            }
        }
        return d;
    }();
    return doc;
}

void informar(benchmark::State &estado, const budget::Presupuesto &d)
{
    estado.counters["filas"] = double(bench::contarFilasAnalisis(d));
}

void BM_RecursosDelProyecto(benchmark::State &estado)
{
    const auto &d = obraGrande();
    for (auto _ : estado)
        benchmark::DoNotOptimize(budget::recursosDelProyecto(d));
    informar(estado, d);
    estado.counters["entradas"] = double(budget::recursosDelProyecto(d).size());
}
BENCHMARK(BM_RecursosDelProyecto)->Unit(benchmark::kMillisecond);

void BM_ConsolidarInsumos(benchmark::State &estado)
{
    const auto &d = obraGrande();
    for (auto _ : estado)
        benchmark::DoNotOptimize(budget::consolidarInsumos(d));
    informar(estado, d);
}
BENCHMARK(BM_ConsolidarInsumos)->Unit(benchmark::kMillisecond);

// Unificar el recurso más usado sobre una copia, como hace el editor en cada cambio.
void BM_UnificarPrecio(benchmark::State &estado)
{
    const auto &d = obraGrande();
    const budget::RecursoDelProyecto r = budget::recursosDelProyecto(d).first();
    int filas = 0;
    for (auto _ : estado) {
        budget::Presupuesto copia = d;
        filas = budget::unificarPrecio(copia, r.nombre, r.unidad, r.min);
        benchmark::DoNotOptimize(copia);
    }
    estado.counters["filasCambiadas"] = filas;
}
BENCHMARK(BM_UnificarPrecio)->Unit(benchmark::kMillisecond);

// Cada tecla de "cemento" (y el borrado que vuelve a la lista entera) hasta la tabla repintada.
void BM_FiltroCatalogoPorTecla(benchmark::State &estado)
{
    QTemporaryDir carpeta;
    comun::AlmacenAjustes ajustes(carpeta.filePath(u"ajustes.ini"_s));
    ui::PestanaCatalogo pestana(&ajustes);
    pestana.resize(1200, 760);
    pestana.show();
    QCoreApplication::processEvents();
    auto *buscar = pestana.findChild<QLineEdit *>(u"busquedaRecurso"_s);
    QImage imagen(pestana.size(), QImage::Format_ARGB32_Premultiplied);
    const QString palabra = u"cemento"_s;
    qsizetype largo = 0;
    for (auto _ : estado) {
        largo = (largo + 1) % (palabra.size() + 1);
        buscar->setText(palabra.left(largo));
        QCoreApplication::processEvents();
        QPainter p(&imagen);
        pestana.tabla()->render(&p);
    }
}
BENCHMARK(BM_FiltroCatalogoPorTecla)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// PDF de análisis de 1.000 partidas, hasta los bytes.
void BM_PdfApu1000(benchmark::State &estado)
{
    budget::Presupuesto d = bench::presupuestoRealista({10, 4, 25});
    for (auto _ : estado) {
        documents::LienzoPdf pdf = documents::pdfApu(d, u"05-01-2026"_s);
        benchmark::DoNotOptimize(pdf.bytes());
    }
    informar(estado, d);
}
BENCHMARK(BM_PdfApu1000)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_PdfInsumos(benchmark::State &estado)
{
    const auto &d = obraGrande();
    for (auto _ : estado)
        benchmark::DoNotOptimize(documents::pdfInsumos(d, u"05-01-2026"_s));
    informar(estado, d);
}
BENCHMARK(BM_PdfInsumos)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PdfManoObra(benchmark::State &estado)
{
    const auto &d = obraGrande();
    for (auto _ : estado)
        benchmark::DoNotOptimize(documents::pdfManoObra(d, u"05-01-2026"_s));
    informar(estado, d);
}
BENCHMARK(BM_PdfManoObra)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
