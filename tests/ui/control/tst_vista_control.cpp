// Vista de control de obra manejada como un usuario, fuera de pantalla: proyecto sin datos,
// celdas de la tabla de programa (días que mueven el término, sugerencia de días, límites),
// guardado diferido al escribir y al salir, carta Gantt y los informes.

#include "core/comun/almacen_ajustes.h"
#include "core/control/control_obra.h"
#include "core/store/almacen_proyectos.h"
#include "tests/comun/analisis_prueba.h"
#include "tests/comun/prueba_comun.h"
#include "tests/comun/prueba_ui.h"
#include "tests/core/control/documentos_control.h"
#include "ui/control/carta_gantt.h"
#include "ui/control/delegado_programa.h"
#include "ui/control/modelo_programa.h"
#include "ui/control/vista_control.h"
#include "ui/documents/guardar_archivo.h"
#include "ui/documents/visor_pdf.h"
#include "ui/frame/soporte_documento.h"
#include "ui/widgets/campo_fecha.h"
#include "ui/widgets/columnas_ajustables.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace zarvo;
using zarvo::pruebas::hijo;
using Col = zarvo::ui::ModeloPrograma::Columna;

namespace {

const QDateTime kAhora(QDate(2025, 3, 20), QTime(10, 0));

// Capítulo con tres partidas: "p1" con inicio propio, "p2" sin mano de obra (150 m2) y "p3"
// con 0,5 HH por unidad (64 unidades: 4 días con una persona y 8 h).
budget::Presupuesto obra(const QByteArray &control = {})
{
    auto doc = pruebas::documento({pruebas::encabezado(u"t1"_s, u"titulo"_s, u"Obra gruesa"_s),
                                   pruebas::partida(u"p1"_s, 100, 1000, u"Excavación"_s),
                                   pruebas::partida(u"p2"_s, 150, 2000, u"Radier"_s)},
                                  control);
    auto p3 = pruebas::partidaConApu(u"p3"_s, 64, {},
                                     {pruebas::itemApu(u"Jornal"_s, u"HH"_s, 0.5, 5000)});
    p3.unidad = u"ml"_s;
    p3.precioUnitario = 3000;
    doc.lineas.append(p3);
    doc.nombre = u"Edificio Los Robles"_s;
    doc.archivo = u"LR-01"_s;
    return doc;
}

QString texto(QWidget *padre, const QString &nombre)
{
    return hijo<QLabel>(padre, nombre)->text();
}

struct Vista
{
    pruebas::DatosTemporales datos;
    store::AlmacenProyectos almacen{datos.ruta()};
    comun::AlmacenAjustes ajustes{datos.archivo(u"a.ini"_s)};
    QString id;
    std::unique_ptr<ui::VistaControl> vista;

    explicit Vista(const budget::Presupuesto &doc)
    {
        id = *almacen.crearProyecto(doc).result();
        almacen.esperarPendientes();
        vista = std::make_unique<ui::VistaControl>(
            nullptr, &almacen, [] { return kAhora; }, &ajustes);
        vista->resize(1280, 900);
        vista->show();
        QSignalSpy mostrado(vista.get(), &ui::VistaControl::documentoMostrado);
        vista->proyectoCambiado(id);
        if (mostrado.isEmpty() && !mostrado.wait(10000))
            qFatal("el proyecto no se mostró");
    }
    QWidget *w() const { return vista.get(); }
    ui::ModeloPrograma *modelo() const { return vista->modeloPrograma(); }
    QModelIndex celda(const QString &idPartida, Col col) const
    {
        return modelo()->index(modelo()->filaDe(idPartida), col);
    }
    QString valor(const QString &idPartida, Col col, int rol = Qt::DisplayRole) const
    {
        return celda(idPartida, col).data(rol).toString();
    }
    // Escribe en la celda como un usuario: la elige, teclea y confirma con Enter.
    void escribir(const QString &idPartida, Col col, const QString &txt)
    {
        QTableView *t = vista->tablaPrograma();
        const QModelIndex i = celda(idPartida, col);
        t->scrollTo(i);
        t->setCurrentIndex(i); // abre el campo (la tabla edita al cambiar de celda)
        auto *editor = qobject_cast<QLineEdit *>(t->indexWidget(i));
        if (!editor)
            qFatal("la celda no abrió un campo");
        editor->selectAll();
        QTest::keyClicks(editor, txt);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    control::ProgramaPartida prog(const QString &idPartida) const
    {
        return vista->controlActual().prog.value(idPartida);
    }
};

} // namespace

class TstVistaControl : public QObject
{
    Q_OBJECT
private slots:
    void proyectoSinDatos();
    void diasMuevenElTermino();
    void sugerenciaDeDias();
    void limitesDeCeldas_data();
    void limitesDeCeldas();
    void guardaAlEscribirYAlSalir();
    void cifrasAlCorte();
    void cartaGantt();
    void anchosRecordados();
    void informes();
};

void TstVistaControl::proyectoSinDatos()
{
    Vista v(obra());
    QWidget *w = v.w();
    QCOMPARE(texto(w, u"nombreProyecto"_s), u"Edificio Los Robles · LR-01"_s);
    QVERIFY(hijo<QLabel>(w, u"ganttSinFechas"_s)->isVisible());
    QCOMPARE(texto(w, u"textoPlazo"_s),
             u"Fija fechas por partida (o las generales) para calcular el programado."_s);
    QCOMPARE(texto(w, u"pildoraSpi"_s), u"SPI — · sin datos"_s);
    QVERIFY(hijo<QLabel>(w, u"sinSimulacion"_s)->isVisible());
    QVERIFY(!hijo<QLabel>(w, u"probabilidad"_s)->isVisible());
    QCOMPARE(texto(w, u"tejaRealValor"_s), u"0.0%"_s);
    QCOMPARE(texto(w, u"tejaDesviacionValor"_s), u"+0.0 pts"_s);
    QCOMPARE(texto(w, u"tejaSaldoValor"_s), u"$592.000"_s);
    QCOMPARE(texto(w, u"recomendacion1"_s).contains(u"Faltan datos para proyectar"_s), true);
    // El corte muestra hoy sin guardarlo: cargar no deja nada pendiente ni crea `control`.
    QCOMPARE(hijo<ui::CampoFecha>(w, u"fechaCorte"_s)->texto(), u"2025-03-20"_s);
    QVERIFY(!v.vista->soporte()->hayCambiosSinGuardar());
    QVERIFY(!v.vista->soporte()->documento().control);
    // Capítulo a lo ancho; partida sin inicio: campo vacío con su marcador.
    QCOMPARE(v.vista->tablaPrograma()->columnSpan(0, 0), int(Col::NColumnas));
    QCOMPARE(v.valor(u"p1"_s, Col::Dias), QString());
    QCOMPARE(v.valor(u"p1"_s, Col::Dias, ui::ModeloPrograma::RolMarcador), u"0"_s);
}

void TstVistaControl::diasMuevenElTermino()
{
    Vista v(obra(R"({"prog":{"p1":{"inicio":"2025-03-03","termino":""}}})"));
    // 10 días desde el 03-03-2025 terminan el 12-03 y la celda muestra 10.
    v.escribir(u"p1"_s, Col::Dias, u"10"_s);
    QCOMPARE(v.prog(u"p1"_s).termino, u"2025-03-12"_s);
    QCOMPARE(v.valor(u"p1"_s, Col::Dias), u"10"_s);
    QCOMPARE(v.valor(u"p1"_s, Col::Termino), u"2025-03-12"_s);
    // Escape en medio de otra cifra vuelve a los 10 días (las teclas ya se habían guardado).
    QTableView *t = v.vista->tablaPrograma();
    t->setCurrentIndex(v.celda(u"p1"_s, Col::Ejecutada));
    t->setCurrentIndex(v.celda(u"p1"_s, Col::Dias));
    auto *campo = qobject_cast<QLineEdit *>(t->indexWidget(v.celda(u"p1"_s, Col::Dias)));
    QVERIFY(campo);
    campo->selectAll();
    QTest::keyClicks(campo, u"25"_s);
    QCOMPARE(v.prog(u"p1"_s).termino, u"2025-03-27"_s);
    QTest::keyClick(campo, Qt::Key_Escape);
    QCOMPARE(*v.prog(u"p1"_s).dias, 10.0);
    QCOMPARE(v.prog(u"p1"_s).termino, u"2025-03-12"_s);
    // Mover el inicio mantiene los 10 días.
    v.vista->modeloPrograma()->setData(v.celda(u"p1"_s, Col::Inicio), u"2025-03-10"_s);
    QCOMPARE(v.prog(u"p1"_s).termino, u"2025-03-19"_s);
    // Cambiar el término no borra nada: la celda cuenta los días de las dos fechas.
    v.vista->modeloPrograma()->setData(v.celda(u"p1"_s, Col::Termino), u"2025-03-14"_s);
    QCOMPARE(*v.prog(u"p1"_s).dias, 10.0);
    QCOMPARE(v.valor(u"p1"_s, Col::Dias), u"5"_s);
    // Las cifras siguen al cambio: la partida ya tiene ventana y el Gantt la dibuja.
    QVERIFY(!hijo<QLabel>(v.w(), u"ganttSinFechas"_s)->isVisible());
}

void TstVistaControl::sugerenciaDeDias()
{
    Vista v(obra(R"({"prog":{"p2":{"inicio":"2025-03-03","termino":""}}})"));
    using M = ui::ModeloPrograma;
    const QModelIndex trab = v.celda(u"p2"_s, Col::Trab);
    // Sin mano de obra: Trab. deshabilitada con "—", Rend./día editable.
    QVERIFY(!(trab.flags() & Qt::ItemIsEnabled));
    QCOMPARE(trab.data(M::RolMarcador).toString(), u"—"_s);
    QCOMPARE(trab.data(Qt::ToolTipRole).toString(),
             u"Sin mano de obra en el APU de esta partida"_s);
    QVERIFY(v.celda(u"p2"_s, Col::Rend).flags() & Qt::ItemIsEditable);
    QCOMPARE(v.celda(u"p2"_s, Col::Dias).data(M::RolSugerencia).toInt(), 0);
    // Rendimiento 20 para 150 m2: "sug. 8 d"; un clic en la sugerencia la aplica.
    v.escribir(u"p2"_s, Col::Rend, u"20"_s);
    QCOMPARE(v.celda(u"p2"_s, Col::Dias).data(M::RolSugerencia).toInt(), 8);
    QTableView *t = v.vista->tablaPrograma();
    t->scrollTo(v.celda(u"p2"_s, Col::Dias));
    const QRect celda = t->visualRect(v.celda(u"p2"_s, Col::Dias));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {},
                      ui::DelegadoPrograma::zonaSugerencia(celda).center());
    QCOMPARE(*v.prog(u"p2"_s).dias, 8.0);
    QCOMPARE(v.prog(u"p2"_s).termino, u"2025-03-10"_s);
    QVERIFY(!v.celda(u"p2"_s, Col::Dias).data(M::RolDiscrepa).toBool());
    // Otra duración: la celda se marca y explica la sugerencia.
    v.escribir(u"p2"_s, Col::Dias, u"5"_s);
    QVERIFY(v.celda(u"p2"_s, Col::Dias).data(M::RolDiscrepa).toBool());
    QCOMPARE(v.valor(u"p2"_s, Col::Dias, Qt::ToolTipRole),
             u"El rendimiento sugiere 8 día(s) para 150 m2"_s);

    // Con mano de obra: Trab. editable, Rend./día calculado y de solo lectura.
    QVERIFY(v.celda(u"p3"_s, Col::Trab).flags() & Qt::ItemIsEditable);
    QVERIFY(!(v.celda(u"p3"_s, Col::Rend).flags() & Qt::ItemIsEditable));
    QCOMPARE(v.valor(u"p3"_s, Col::Rend), u"16.0"_s);
    QCOMPARE(v.valor(u"p3"_s, Col::Rend, Qt::ToolTipRole),
             u"Calculado: 1 trab. × 8 h ÷ 0.50 HH/ml = 16.0 ml/día"_s);
    QCOMPARE(v.celda(u"p3"_s, Col::Dias).data(M::RolSugerencia).toInt(), 4);
    v.escribir(u"p3"_s, Col::Trab, u"2"_s);
    QCOMPARE(v.celda(u"p3"_s, Col::Dias).data(M::RolSugerencia).toInt(), 2);
    // Una jornada de 4 h vuelve a pedir 4 días a la cuadrilla de dos.
    auto *jornada = hijo<QLineEdit>(v.w(), u"jornadaProductiva"_s);
    jornada->setFocus();
    jornada->selectAll();
    QTest::keyClicks(jornada, u"4"_s);
    QCOMPARE(v.vista->controlActual().jornadaHoras, 4.0);
    QCOMPARE(v.celda(u"p3"_s, Col::Dias).data(M::RolSugerencia).toInt(), 4);
}

void TstVistaControl::limitesDeCeldas_data()
{
    QTest::addColumn<int>("columna");
    QTest::addColumn<QString>("escrito");
    QTest::addColumn<double>("guardado");
    QTest::newRow("ejecutada negativa") << int(Col::Ejecutada) << u"-5"_s << 0.0;
    QTest::newRow("ejecutada con coma") << int(Col::Ejecutada) << u"12,5"_s << 12.5;
    QTest::newRow("ejecutada texto") << int(Col::Ejecutada) << u"mucho"_s << 0.0;
    QTest::newRow("días redondeados") << int(Col::Dias) << u"2,6"_s << 3.0;
    QTest::newRow("días negativos") << int(Col::Dias) << u"-4"_s << 0.0;
    QTest::newRow("trabajadores 0") << int(Col::Trab) << u"0"_s << 1.0;
    QTest::newRow("trabajadores texto") << int(Col::Trab) << u"x"_s << 1.0;
    QTest::newRow("jornada texto") << -1 << u"abc"_s << 8.0;
    QTest::newRow("jornada 0") << -1 << u"0"_s << 1.0;
    QTest::newRow("jornada 30") << -1 << u"30"_s << 24.0;
}

void TstVistaControl::limitesDeCeldas()
{
    QFETCH(int, columna);
    QFETCH(QString, escrito);
    QFETCH(double, guardado);
    Vista v(obra(R"({"jornadaHoras":6})"));
    const control::ControlObra &c = v.vista->controlActual();
    if (columna < 0) {
        auto *jornada = hijo<QLineEdit>(v.w(), u"jornadaProductiva"_s);
        jornada->setFocus();
        jornada->selectAll();
        QTest::keyClicks(jornada, escrito);
        QCOMPARE(c.jornadaHoras, guardado);
        // Al salir el campo muestra lo guardado.
        QTest::keyClick(jornada, Qt::Key_Return);
        QCOMPARE(jornada->text(), QString::number(guardado));
        return;
    }
    v.escribir(u"p3"_s, Col(columna), escrito);
    const double real = columna == Col::Ejecutada ? c.avance.value(u"p3"_s)
                        : columna == Col::Dias    ? c.prog.value(u"p3"_s).dias.value_or(-1)
                                                  : c.prog.value(u"p3"_s).trabajadores.value_or(-1);
    QCOMPARE(real, guardado);
}

void TstVistaControl::guardaAlEscribirYAlSalir()
{
    Vista v(obra());
    ui::SoporteDocumento *s = v.vista->soporte();
    QSignalSpy guardado(s, &ui::SoporteDocumento::guardado);
    // Cada tecla llega al documento; el guardado espera 700 ms tras la última.
    v.escribir(u"p1"_s, Col::Ejecutada, u"40"_s);
    QCOMPARE(control::normalizarControl(s->documento()).avance.value(u"p1"_s), 40.0);
    QVERIFY(s->guardadoProgramado());
    QVERIFY(guardado.wait(5000));
    QVERIFY(!s->hayCambiosSinGuardar());
    QCOMPARE(texto(v.w(), u"tejaRealValor"_s), u"6.8%"_s); // 40.000 de 592.000

    // Salir con un cambio pendiente lo guarda en el acto.
    auto *inicio = hijo<ui::CampoFecha>(v.w(), u"fechaInicio"_s);
    inicio->editor()->setFocus();
    QTest::keyClicks(inicio->editor(), u"03-03-2025"_s);
    QTest::keyClick(inicio->editor(), Qt::Key_Return);
    QVERIFY(s->guardadoProgramado());
    v.vista->alSalir();
    QVERIFY(!s->hayCambiosSinGuardar());
    ui::VistaControl otra(
        nullptr, &v.almacen, [] { return kAhora; }, &v.ajustes);
    QSignalSpy mostrado(&otra, &ui::VistaControl::documentoMostrado);
    otra.proyectoCambiado(v.id);
    QVERIFY(!mostrado.isEmpty() || mostrado.wait(10000));
    QCOMPARE(otra.controlActual().fechaInicio, u"2025-03-03"_s);
    QCOMPARE(otra.controlActual().avance.value(u"p1"_s), 40.0);
    QVERIFY(!otra.soporte()->hayCambiosSinGuardar());

    // Borrar el corte vuelve a "hoy" en el campo y guarda vacío.
    auto *corte = hijo<ui::CampoFecha>(v.w(), u"fechaCorte"_s);
    corte->editor()->setFocus();
    corte->editor()->clear();
    QTest::keyClicks(corte->editor(), u"10-03-2025"_s);
    QTest::keyClick(corte->editor(), Qt::Key_Return);
    QCOMPARE(v.vista->controlActual().fechaCorte, u"2025-03-10"_s);
    corte->editor()->clear();
    QTest::keyClick(corte->editor(), Qt::Key_Return);
    QCOMPARE(v.vista->controlActual().fechaCorte, QString());
    QCOMPARE(corte->texto(), u"2025-03-20"_s);
}

void TstVistaControl::cifrasAlCorte()
{
    // p1 (100 × 1.000) programada del 01-03 al 11-03 y con corte el 06-03: 50 % programado;
    // 49,96 ejecutado deja una desviación de −0,04 puntos, que se lee "+0.0 pts", no "-0.0".
    Vista v(obra(R"({"fechaCorte":"2025-03-06",
                     "prog":{"p1":{"inicio":"2025-03-01","termino":"2025-03-11"}},
                     "avance":{"p1":49.96}})"));
    QWidget *w = v.w();
    // Solo p1 tiene ventana: programado 50.000 de 592.000 (8,4 %), real 49.960.
    QCOMPARE(texto(w, u"tejaProgramadoValor"_s), u"8.4%"_s);
    QCOMPARE(texto(w, u"tejaDesviacionValor"_s), u"+0.0 pts"_s);
    QCOMPARE(texto(w, u"tejaEjecutadoValor"_s), u"$49.960"_s);
    QCOMPARE(texto(w, u"textoPlazo"_s),
             u"Plazo <b>10</b> d · al corte transcurren <b>5</b> (50%) · restan <b>5</b>"_s);
    // A 0,04 puntos de lo programado la partida aún no se marca atrasada.
    QVERIFY(!v.celda(u"p1"_s, Col::Real).data(Qt::ForegroundRole).isValid());
    QCOMPARE(v.valor(u"p1"_s, Col::Prog), u"50%"_s);
    auto *capitulos = hijo<QTableView>(w, u"tablaCapitulos"_s);
    QCOMPARE(capitulos->model()->index(0, 0).data().toString(), u"1  Obra gruesa"_s);
    QCOMPARE(capitulos->model()->index(0, 3).data().toString(), u"+0"_s);
    // Con avance y días transcurridos hay simulación.
    QVERIFY(hijo<QLabel>(w, u"probabilidad"_s)->isVisible());
    QCOMPARE(texto(w, u"escenarios"_s), u"Monte Carlo · 3.000 escenarios"_s);
    QCOMPARE(texto(w, u"pildoraSpi"_s), u"SPI 1.00 · en plazo"_s);
}

void TstVistaControl::cartaGantt()
{
    // Proyecto de 40 días: marcas cada 3 días; p1 atrasada.
    Vista v(obra(R"({"fechaInicio":"2025-03-03","fechaTerminoProg":"2025-04-11",
                     "fechaCorte":"2025-03-13",
                     "prog":{"p1":{"inicio":"2025-03-03","termino":"2025-03-13"}},
                     "avance":{"p1":20}})"));
    ui::CartaGantt *g = v.vista->carta();
    QCOMPARE(g->escala().dias, qint64(40));
    QCOMPARE(g->escala().marcas.at(1).etiqueta, u"6/3"_s);
    QCOMPARE(texto(v.w(), u"ganttPlazo"_s),
             u"Plazo total: <b>40</b> días naturales · 03-03-2025 → 11-04-2025"_s);
    ui::FilasGantt *filas = g->filas();
    QCOMPARE(filas->cantidadFilas(), 4); // capítulo y tres partidas
    const int fila = filas->filaDe(u"p1"_s);
    const QRectF barra = filas->rectBarra(fila);
    QVERIFY(barra.isValid());
    QCOMPARE(filas->ayudaEn(barra.center().toPoint()),
             u"Excavación\n03-03-2025 → 13-03-2025 · 11 día(s)\nProgramado 100% · Real 20%"_s);
    QCOMPARE(filas->ayudaEn(QPoint(10, int(barra.center().y()))), u"Excavación"_s);
    // En la tabla la misma partida atrasada tiene su "Real" en rojo.
    QCOMPARE(v.celda(u"p1"_s, Col::Real).data(Qt::ForegroundRole).value<QColor>(),
             QColor(0xC2, 0x41, 0x2F));
    // Partidas sin ventana propia usan las generales: barra de todo el plazo.
    QCOMPARE(filas->rectBarra(filas->filaDe(u"p2"_s)).width(),
             double(filas->width() - ui::FilasGantt::kColumnaEtiqueta - 10));

    // Con muchas partidas solo se pintan las filas visibles.
    budget::Presupuesto grande = obra(R"({"fechaInicio":"2025-03-03",
                                          "fechaTerminoProg":"2025-04-11"})");
    const budget::LineaPresupuesto modelo = grande.lineas[1];
    for (int i = 0; i < 600; ++i) {
        budget::LineaPresupuesto l = modelo;
        l.id = u"x%1"_s.arg(i);
        grande.lineas.append(l);
    }
    Vista otra(grande);
    ui::FilasGantt *muchas = otra.vista->carta()->filas();
    muchas->repaint();
    QCOMPARE(muchas->cantidadFilas(), 604);
    QVERIFY(muchas->filasPintadas() > 0);
    QVERIFY(muchas->filasPintadas() < 40);
}

void TstVistaControl::anchosRecordados()
{
    Vista v(obra());
    QTableView *t = v.vista->tablaPrograma();
    QCOMPARE(t->columnWidth(Col::Partida), 220);
    QCOMPARE(t->columnWidth(Col::Inicio), 132);
    QVERIFY(!v.ajustes.leer(u"quelt_anchos_control"_s)); // sin arrastre no se escribe
    ui::ColumnasAjustables *cols = v.vista->columnas();
    cols->iniciarArrastre(u"partida"_s, 100);
    cols->moverArrastre(160);
    cols->terminarArrastre();
    QCOMPARE(t->columnWidth(Col::Partida), 280);
    ui::VistaControl otra(
        nullptr, &v.almacen, [] { return kAhora; }, &v.ajustes);
    QCOMPARE(otra.tablaPrograma()->columnWidth(Col::Partida), 280);
}

void TstVistaControl::informes()
{
    Vista v(obra(R"({"fechaInicio":"2025-03-03","fechaTerminoProg":"2025-04-11"})"));
    QTest::mouseClick(hijo<QPushButton>(v.w(), u"informePdf"_s), Qt::LeftButton);
    auto *visor = v.w()->window()->findChild<ui::VisorPdf *>();
    QVERIFY(visor);
    QVERIFY(visor->estado() != ui::VisorPdf::Estado::Error);
    visor->cerrar();

    QTemporaryDir dir;
    std::optional<QString> destino = dir.filePath(u"control.xlsx"_s);
    ui::fijarPedirRuta(
        [&](QWidget *, const QString &, const QString &,
            std::function<void(const ui::ResultadoGuardado &)> responder) { responder(destino); });
    // Texto del aviso mostrado (y lo quita, para esperar el siguiente).
    const auto aviso = [&] {
        QTest::qWaitFor([&] { return v.w()->findChild<QLabel *>(u"textoToast"_s) != nullptr; },
                        5000);
        QString t;
        for (auto *l : v.w()->findChildren<QLabel *>(u"textoToast"_s))
            t = l->text();
        qDeleteAll(v.w()->findChildren<QWidget *>(u"toast"_s, Qt::FindDirectChildrenOnly));
        return t;
    };
    QTest::mouseClick(hijo<QPushButton>(v.w(), u"exportarExcel"_s), Qt::LeftButton);
    QTRY_VERIFY(QFile::exists(*destino));
    QCOMPARE(aviso(), u"Informe exportado ✓"_s);
    destino.reset();
    QTest::mouseClick(hijo<QPushButton>(v.w(), u"exportarExcel"_s), Qt::LeftButton);
    QCOMPARE(aviso(), u"Exportación cancelada"_s);
    ui::fijarPedirRuta({});
}

QTEST_MAIN(TstVistaControl)
#include "tst_vista_control.moc"
