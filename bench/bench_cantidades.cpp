// Cubicaciones y EETT sobre obras grandes: la memoria de cubicación (300 cubicaciones de 50
// elementos) en PDF (≤ 1 s) y en planilla (≤ 0,3 s), el PDF de EETT de 5.040 partidas con
// cuatro textos de 600 caracteres (≤ 1,5 s), la búsqueda de EETT por tecla (≤ 5 ms) hasta la
// tabla repintada, y una tecla en el detalle de una cubicación con 300 × 200 elementos hasta
// la vista repintada (≤ 5 ms).

#include "bench/presupuesto_realista.h"
#include "core/quantities/cubicacion.h"
#include "core/quantities/eett.h"
#include "core/store/almacen_proyectos.h"
#include "documents/reportes.h"
#include "ui/frame/soporte_documento.h"
#include "ui/quantities/detalle_cubicacion.h"
#include "ui/quantities/tabla_elementos.h"
#include "ui/quantities/vista_cubicaciones.h"
#include "ui/quantities/vista_eett.h"
#include "ui/widgets/campo_numero.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTableWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace zarvo;
using namespace zarvo::quantities;
using namespace Qt::Literals::StringLiterals;

namespace {

// El presupuesto realista con `n` cubicaciones de `elementos` elementos, de los seis tipos y
// con unidades de entrada mezcladas, vinculadas a sus partidas.
budget::Presupuesto obraCubicada(int n, int elementos)
{
    budget::Presupuesto d = bench::presupuestoRealista();
    QStringList partidas;
    for (const auto &l : std::as_const(d.lineas))
        if (l.esPartida())
            partidas.append(l.id);
    QList<Cubicacion> lista;
    for (int k = 0; k < n; ++k) {
        Cubicacion c = crearCubicacion(kTiposCubicacion[k % 6]);
        c.nombre = u"Cubicación %1"_s.arg(k + 1);
        c.unidadEntrada = k % 3 == 0 ? u"cm"_s : u"m"_s;
        c.partidaId = partidas.at((k * 13) % partidas.size());
        c.elementos.clear();
        const double f = k % 3 == 0 ? 100 : 1;
        for (int i = 0; i < elementos; ++i) {
            ElementoCubicacion e = crearElementoCubicacion();
            e.descripcion = u"Elemento %1 eje %2"_s.arg(i + 1).arg(QChar(u'A' + i % 8));
            e.L = (1 + i % 17) * f;
            e.A = (0.2 + (i % 5) * 0.1) * f;
            e.H = (0.5 + (i % 7) * 0.25) * f;
            e.N = 1 + i % 4;
            e.vano = i % 3;
            e.diametro = (i % 2) ? 12 : 16;
            c.elementos.append(e);
        }
        lista.append(c);
    }
    fijarCubicaciones(d, lista);
    return d;
}

// 5.040 partidas con cuatro textos de 600 caracteres en varias líneas.
budget::Presupuesto obraEspecificada()
{
    budget::Presupuesto d = bench::presupuestoRealista({42, 4, 30});
    const QString frase = u"Se ejecutará conforme a planos y a las normas vigentes, con materiales "
                          "certificados y mano de obra calificada. "_s;
    int k = 0;
    for (auto &l : d.lineas) {
        if (!l.esPartida())
            continue;
        EspecificacionTecnica e;
        for (CampoEett c : kCamposEett) {
            QString t = QString(frase + etiquetaCampoEett(c) + u" de la partida %1.\n"_s.arg(++k))
                            .repeated(5)
                            .left(600);
            e.campo(c) = t;
        }
        l.eett = e.aJson();
    }
    return d;
}

void medir(benchmark::State &estado, const budget::Presupuesto &d, documents::TipoReporte tipo,
           documents::FormatoReporte formato)
{
    for (auto _ : estado) {
        auto archivo = documents::construirReporte(d, tipo, formato, u"16-12-2026"_s);
        if (!archivo)
            estado.SkipWithError(archivo.error().toUtf8().constData());
        benchmark::DoNotOptimize(archivo);
    }
    estado.counters["pico_MB"] = bench::memoriaPicoMb();
}

void BM_CubicacionPdf(benchmark::State &estado)
{
    medir(estado, obraCubicada(300, 50), documents::TipoReporte::Cubicacion,
          documents::FormatoReporte::Pdf);
}
BENCHMARK(BM_CubicacionPdf)->Unit(benchmark::kMillisecond);

void BM_CubicacionExcel(benchmark::State &estado)
{
    medir(estado, obraCubicada(300, 50), documents::TipoReporte::Cubicacion,
          documents::FormatoReporte::Excel);
}
BENCHMARK(BM_CubicacionExcel)->Unit(benchmark::kMillisecond);

void BM_EettPdf(benchmark::State &estado)
{
    medir(estado, obraEspecificada(), documents::TipoReporte::Eett, documents::FormatoReporte::Pdf);
}
BENCHMARK(BM_EettPdf)->Unit(benchmark::kMillisecond);

// Un proyecto real en un almacén temporal, abierto en la vista.
struct Abierto
{
    QTemporaryDir carpeta;
    store::AlmacenProyectos almacen{carpeta.path()};
    QString id;
    explicit Abierto(const budget::Presupuesto &d) { id = *almacen.crearProyecto(d).result(); }
};

template<typename Vista>
void abrir(Vista &vista, const QString &id)
{
    vista.resize(1320, 820);
    vista.show();
    vista.proyectoCambiado(id);
    while (vista.soporte()->estado() != ui::SoporteDocumento::Estado::Cargado)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QCoreApplication::processEvents();
}

// Una tecla en el buscador: filtro sobre las descripciones ya plegadas y la tabla repintada.
void BM_BuscarEettPorTecla(benchmark::State &estado)
{
    Abierto a(obraEspecificada());
    ui::VistaEett vista(nullptr, &a.almacen);
    abrir(vista, a.id);
    QImage imagen(vista.size(), QImage::Format_ARGB32_Premultiplied);
    const QString palabra = u"hormigon"_s;
    qsizetype largo = 0;
    for (auto _ : estado) {
        // Las teclas de la palabra una tras otra (el texto vacío no cuenta: muestra todo).
        largo = largo % palabra.size() + 1;
        vista.busqueda()->setText(palabra.left(largo));
        QCoreApplication::processEvents();
        QPainter p(&imagen);
        vista.tabla()->render(&p);
    }
    vista.alSalir();
    estado.counters["partidas"] = 5040;
}
BENCHMARK(BM_BuscarEettPorTecla)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Solo el filtro, sin la tabla.
void BM_BuscarEettNucleo(benchmark::State &estado)
{
    const budget::Presupuesto d = obraEspecificada();
    const IndiceBusquedaEett indice(d);
    for (auto _ : estado)
        benchmark::DoNotOptimize(indice.buscar(u"hormigon"_s));
}
BENCHMARK(BM_BuscarEettNucleo)->Unit(benchmark::kMillisecond);

struct ContadorPintadas : QObject
{
    int pintadas = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++pintadas;
        return false;
    }
};

// Una tecla en un largo del detalle (cubicación de 200 elementos entre 300): recálculo,
// documento reemplazado, lista y detalle al día y la vista repintada.
void BM_TeclaEnCubicacion(benchmark::State &estado)
{
    const bool pintar = estado.range(0) != 0;
    Abierto a(obraCubicada(300, 200));
    ui::VistaCubicaciones vista(nullptr, &a.almacen);
    abrir(vista, a.id);
    // El largo de la primera fila, abierto como con un clic.
    auto *campo = qobject_cast<ui::CampoNumero *>(vista.detalle()->tabla()->editar(0, 1));
    campo->setText(u"10"_s);
    QImage imagen(vista.size(), QImage::Format_ARGB32_Premultiplied);
    // Cuenta lo que Qt repinta por su cuenta (la ventana está a la vista): sin pintar, la
    // medida incluye el repintado de lo que cambió y nada más.
    ContadorPintadas contador;
    for (QWidget *w : vista.findChildren<QWidget *>())
        w->installEventFilter(&contador);
    int k = 0;
    for (auto _ : estado) {
        // Una tecla de verdad (textEdited), alternando el último dígito.
        const QString digito = QString::number(++k % 9 + 1);
        QKeyEvent fin(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
        QCoreApplication::sendEvent(campo, &fin);
        QKeyEvent borrar(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QCoreApplication::sendEvent(campo, &borrar);
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_0 + digito.at(0).digitValue(), Qt::NoModifier,
                        digito);
        QCoreApplication::sendEvent(campo, &tecla);
        QCoreApplication::processEvents();
        if (pintar) {
            QPainter p(&imagen);
            vista.render(&p);
        }
    }
    vista.alSalir();
    estado.counters["pintadas_por_tecla"]
        = benchmark::Counter(contador.pintadas, benchmark::Counter::kAvgIterations);
}
// 0: la tecla y el repintado que hace Qt de lo que cambió (lo que el usuario espera);
// 1: además, la vista entera repintada (como tras descubrir la ventana).
BENCHMARK(BM_TeclaEnCubicacion)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
