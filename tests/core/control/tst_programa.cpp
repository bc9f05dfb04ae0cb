// Escala de la carta Gantt (pasos de marcas, meses con su año) y reglas de las celdas del
// programa: los días mueven el término, los números se acotan y lo ilegible guarda el respaldo.

#include "core/comun/fechas.h"
#include "core/control/avance.h"
#include "core/control/control_obra.h"
#include "core/control/edicion_programa.h"
#include "core/control/gantt.h"
#include "tests/core/control/documentos_control.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace zarvo;
using namespace zarvo::control;

namespace {

Ventana ventana(const QString &ini, const QString &fin)
{
    return {comun::leerFecha(ini), comun::leerFecha(fin)};
}

QStringList etiquetas(const EscalaGantt &e)
{
    QStringList l;
    for (const auto &m : e.marcas)
        l.append(m.etiqueta);
    return l;
}

} // namespace

class TstPrograma : public QObject
{
    Q_OBJECT
private slots:
    void pasosDeMarcas_data();
    void pasosDeMarcas();
    void marcasMensuales();
    void sinEscala();
    void barras();
    void celdasDelPrograma();
    void jornadaYAcotados_data();
    void jornadaYAcotados();
    void escribirSoloLaPartida();
};

void TstPrograma::pasosDeMarcas_data()
{
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("fin");
    QTest::addColumn<qint64>("dias");
    QTest::addColumn<QStringList>("primeras");
    QTest::addColumn<int>("cuantas");
    QTest::newRow("16 días: diaria") << u"2025-03-01"_s << u"2025-03-16"_s << qint64(16)
                                     << QStringList{u"1/3"_s, u"2/3"_s, u"3/3"_s} << 16;
    QTest::newRow("17 días: cada 3") << u"2025-03-01"_s << u"2025-03-17"_s << qint64(17)
                                     << QStringList{u"1/3"_s, u"4/3"_s, u"7/3"_s} << 6;
    QTest::newRow("40 días: cada 3") << u"2025-03-03"_s << u"2025-04-11"_s << qint64(40)
                                     << QStringList{u"3/3"_s, u"6/3"_s, u"9/3"_s} << 14;
    QTest::newRow("46 días: semanal") << u"2025-03-01"_s << u"2025-04-15"_s << qint64(46)
                                      << QStringList{u"1/3"_s, u"8/3"_s, u"15/3"_s} << 7;
    QTest::newRow("210 días: semanal") << u"2025-01-01"_s << u"2025-07-29"_s << qint64(210)
                                       << QStringList{u"1/1"_s, u"8/1"_s} << 30;
}

void TstPrograma::pasosDeMarcas()
{
    QFETCH(QString, ini);
    QFETCH(QString, fin);
    QFETCH(qint64, dias);
    QFETCH(QStringList, primeras);
    QFETCH(int, cuantas);
    const EscalaGantt e = escalaGantt(ventana(ini, fin));
    QVERIFY(e.valida);
    QCOMPARE(e.dias, dias);
    QCOMPARE(etiquetas(e).mid(0, primeras.size()), primeras);
    QCOMPARE(e.marcas.size(), cuantas);
    QCOMPARE(e.marcas.first().frac, 0.0);
    // Marcas crecientes y dentro de la pista (el cambio de hora de abril no las saca).
    for (qsizetype i = 1; i < e.marcas.size(); ++i)
        QVERIFY(e.marcas[i].frac > e.marcas[i - 1].frac && e.marcas[i].frac <= 1.0);
}

void TstPrograma::marcasMensuales()
{
    // 300 días desde el 15-10-2024: la primera marca (1 de octubre) va en 0 con su año, enero
    // lleva el año y el resto solo el mes.
    const EscalaGantt e = escalaGantt(ventana(u"2024-10-15"_s, u"2025-08-10"_s));
    QCOMPARE(e.dias, qint64(300));
    QCOMPARE(etiquetas(e),
             (QStringList{u"oct 24"_s, u"nov"_s, u"dic"_s, u"ene 25"_s, u"feb"_s, u"mar"_s,
                          u"abr"_s, u"may"_s, u"jun"_s, u"jul"_s, u"ago"_s}));
    QCOMPARE(e.marcas.first().frac, 0.0);
    QVERIFY(e.marcas[1].frac > 0.05 && e.marcas[1].frac < 0.06); // 17 de 299 días
}

void TstPrograma::sinEscala()
{
    QVERIFY(!escalaGantt(ventana(u"2025-03-03"_s, QString())).valida);
    QVERIFY(!escalaGantt(ventana(u"2025-03-03"_s, u"2025-03-03"_s)).valida);
    QVERIFY(!escalaGantt(ventana(u"2025-03-10"_s, u"2025-03-03"_s)).valida);
}

void TstPrograma::barras()
{
    const EscalaGantt e = escalaGantt(ventana(u"2025-03-01"_s, u"2025-03-31"_s));
    AvancePartida a;
    a.ini = comun::leerFecha(u"2025-03-01"_s);
    a.fin = comun::leerFecha(u"2025-03-16"_s);
    a.pctReal = 40;
    a.pctProg = 50;
    auto b = barraGantt(e, a);
    QVERIFY(b);
    QCOMPARE(b->izquierda, 0.0);
    QCOMPARE(b->ancho, 0.5);
    QCOMPARE(b->relleno, 0.4);
    QVERIFY(b->atrasada && b->muestraDias);
    // Dentro del margen de 0,05 puntos no está atrasada; la barra de un día tiene ancho mínimo.
    a.pctReal = 49.96;
    QVERIFY(!barraGantt(e, a)->atrasada);
    a.ini = comun::leerFecha(u"2025-03-30"_s);
    a.fin = comun::leerFecha(u"2025-03-31"_s);
    QCOMPARE(barraGantt(e, a)->ancho, 1.0 / 30);
    QVERIFY(!barraGantt(e, a)->muestraDias);
    // Más allá del término del proyecto la barra se corta en el borde.
    a.ini = comun::leerFecha(u"2025-03-31"_s);
    a.fin = comun::leerFecha(u"2025-04-20"_s);
    QCOMPARE(barraGantt(e, a)->izquierda, 1.0);
    QCOMPARE(barraGantt(e, a)->ancho, 0.006);
    a.fin = a.ini;
    QVERIFY(!barraGantt(e, a));
}

void TstPrograma::celdasDelPrograma()
{
    ControlObra c = controlPorDefecto();
    // 10 días desde el 03-03-2025 terminan el 12-03.
    fijarInicio(c, u"p"_s, u"2025-03-03"_s);
    QCOMPARE(c.prog[u"p"_s].termino, QString());
    fijarDias(c, u"p"_s, numeroDeCelda(u"10"_s));
    QCOMPARE(c.prog[u"p"_s].termino, u"2025-03-12"_s);
    // Mover el inicio conserva los días.
    fijarInicio(c, u"p"_s, u"2025-03-10"_s);
    QCOMPARE(c.prog[u"p"_s].termino, u"2025-03-19"_s);
    // El término no toca los días guardados; inicio vacío no mueve el término.
    fijarTermino(c, u"p"_s, u"2025-03-25"_s);
    QCOMPARE(*c.prog[u"p"_s].dias, 10.0);
    fijarInicio(c, u"p"_s, QString());
    QCOMPARE(c.prog[u"p"_s].termino, u"2025-03-25"_s);
    // Días 0 no borran el término; sin inicio no hay término que calcular.
    fijarInicio(c, u"q"_s, u"2025-03-03"_s);
    fijarTermino(c, u"q"_s, u"2025-03-05"_s);
    fijarDias(c, u"q"_s, numeroDeCelda(u"abc"_s));
    QCOMPARE(*c.prog[u"q"_s].dias, 0.0);
    QCOMPARE(c.prog[u"q"_s].termino, u"2025-03-05"_s);
    fijarDias(c, u"r"_s, numeroDeCelda(u"4,6"_s));
    QCOMPARE(*c.prog[u"r"_s].dias, 5.0);
    QCOMPARE(c.prog[u"r"_s].termino, QString());
}

void TstPrograma::jornadaYAcotados_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<double>("dias");
    QTest::addColumn<double>("trabajadores");
    QTest::addColumn<double>("rendimiento");
    QTest::addColumn<double>("ejecutada");
    QTest::addColumn<double>("jornada");
    QTest::newRow("número") << u"12,5"_s << 13.0 << 13.0 << 12.5 << 12.5 << 12.5;
    QTest::newRow("negativo") << u"-3"_s << 0.0 << 1.0 << 0.0 << 0.0 << 1.0;
    QTest::newRow("cero") << u"0"_s << 0.0 << 1.0 << 0.0 << 0.0 << 1.0;
    QTest::newRow("texto") << u"mucho"_s << 0.0 << 1.0 << 0.0 << 0.0 << 8.0;
    QTest::newRow("vacío") << QString() << 0.0 << 1.0 << 0.0 << 0.0 << 8.0;
    QTest::newRow("miles") << u"1.500"_s << 1500.0 << 1500.0 << 1500.0 << 1500.0 << 24.0;
}

void TstPrograma::jornadaYAcotados()
{
    QFETCH(QString, texto);
    ControlObra c = controlPorDefecto();
    const auto x = numeroDeCelda(texto);
    fijarDias(c, u"p"_s, x);
    fijarTrabajadores(c, u"p"_s, x);
    fijarRendimiento(c, u"p"_s, x);
    fijarEjecutada(c, u"p"_s, x);
    fijarJornada(c, x);
    QTEST(*c.prog[u"p"_s].dias, "dias");
    QTEST(*c.prog[u"p"_s].trabajadores, "trabajadores");
    QTEST(*c.prog[u"p"_s].rendimiento, "rendimiento");
    QTEST(c.avance.value(u"p"_s), "ejecutada");
    QTEST(c.jornadaHoras, "jornada");
}

void TstPrograma::escribirSoloLaPartida()
{
    auto doc
        = pruebas::documento({pruebas::partida(u"a"_s, 10, 1000), pruebas::partida(u"b"_s, 5, 100)},
                             R"({"fechaInicio":"2025-03-03","claveFutura":1,
                                      "prog":{"b":{"inicio":"2025-03-05","termino":"",
                                                   "nota":"x"}},
                                      "avance":{"b":2}})");
    ControlObra c = normalizarControl(doc);
    guardarControl(doc, c); // el primer cambio escribe el registro completo
    fijarDias(c, u"a"_s, 4.0);
    fijarEjecutada(c, u"a"_s, 3.0);
    c.fechaTerminoReal = u"2025-05-01"_s;
    c.jornadaHoras = 9;
    budget::Presupuesto parcial = doc;
    guardarPartidaControl(parcial, c, u"a"_s);
    guardarCamposControl(parcial, c);
    budget::Presupuesto completo = doc;
    guardarControl(completo, c);
    QCOMPARE(normalizarControl(parcial), normalizarControl(completo));
    QCOMPARE(parcial.control->value("claveFutura"_L1).toInt(), 1);
    QCOMPARE(parcial.control->value("prog"_L1)["b"_L1]["nota"_L1].toString(), u"x"_s);
    // Quitar el término real lo quita del registro.
    c.fechaTerminoReal.reset();
    guardarCamposControl(parcial, c);
    QVERIFY(!parcial.control->contains("fechaTerminoReal"_L1));
    // Sin registro guardado se escribe entero.
    budget::Presupuesto nuevo = pruebas::documento({pruebas::partida(u"a"_s, 10, 1000)});
    guardarPartidaControl(nuevo, c, u"a"_s);
    QCOMPARE(normalizarControl(nuevo), c);
}

QTEST_APPLESS_MAIN(TstPrograma)
#include "tst_programa.moc"
