// Programa y avance: ventanas, porcentajes, capítulos, curva S, SPI, proyección, simulación,
// partidas críticas, recomendaciones y rendimiento de cuadrilla. Hora de Chile continental.

#include "core/comun/fechas.h"
#include "core/control/avance.h"
#include "tests/core/control/documentos_control.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace zarvo;
using namespace zarvo::control;
using zarvo::pruebas::documento;
using zarvo::pruebas::encabezado;
using zarvo::pruebas::partida;

namespace {

// Local start of the given day. The result is dereferenced unchecked, so pass only real dates in
// year-month-day form.
QDateTime dia(const QString &texto)
{
    return *comun::leerFecha(texto);
}

// Una partida de 100 unidades a $1.000 con ventana general de 30 días (sin cambio de hora) y
// `ejec` ejecutado.
budget::Presupuesto obraSimple(double ejec)
{
    // With 100 units in a single item, the executed amount is also the real percentage: 47 units
    // are 47 %. The tests below rely on that to choose an exact progress.
    return documento({partida(u"p"_s, 100, 1000)},
                     R"({"fechaInicio":"2025-03-03","fechaTerminoProg":"2025-04-02","avance":{"p":)"
                         + QByteArray::number(ejec) + "}}");
}

} // namespace

// Checks the schedule and progress calculations, from the window of one item up to the simulated
// finish date and the advice shown to the user. Each test builds a small budget from JSON, passes
// an explicit cutoff instant and compares the result with figures that can be worked out by hand,
// except for the generators and the simulation, which use reference values. The cutoff is a
// parameter, so results don't depend on the day the tests run. The time zone set in initTestCase
// is the one state they share.
class TstAvance : public QObject
{
    Q_OBJECT
private slots:
    // Must run before any date becomes an instant: the epoch values expected in
    // simulacionReproducible are local times of this zone.
    void initTestCase() { qputenv("TZ", "America/Santiago"); }
    void registroConservaLoDesconocido();
    void sinDatos();
    void ventanasYDias_data();
    void ventanasYDias();
    void ventanaDeUnDia();
    void terminoDesdeDiasEnCambiosDeHora();
    void ejecutadoDeMas();
    void corteAntesDelInicio();
    void estadoEnLosUmbrales_data();
    void estadoEnLosUmbrales();
    void realSinProgramado();
    void obraTerminada();
    void sinDiaTranscurrido();
    void capitulos();
    void curvaS();
    void generadores();
    void simulacionReproducible();
    void atrasoYRecomendaciones();
    void rendimientoCuadrilla();
};

void TstAvance::registroConservaLoDesconocido()
{
    // Unknown keys are placed at three depths: the top level, inside a schedule entry and inside a
    // payment entry. Each has to come back out when the record is written. The progress of an item
    // that is not in the budget is kept as well.
    const QByteArray texto
        = R"({"fechaInicio":"2025-03-03","avance":{"p":5,"borrada":2},"futuro":{"a":1},
             "prog":{"p":{"inicio":"2025-03-04","termino":"","color":"rojo"}},
             "estadosPago":[{"id":"e1","numero":1,"acum":{"p":2},"nota":"x"}],"jornadaHoras":"ocho"})";
    const auto doc = documento({partida(u"p"_s, 10, 1)}, texto);
    const ControlObra c = normalizarControl(doc);
    QCOMPARE(c.jornadaHoras, 8.0); // mal tipado: valor por defecto
    QCOMPARE(c.avance.value(u"borrada"_s), 2.0);
    QVERIFY(!c.ordenesCambio && !c.cierre && !c.anticipoPct && !c.fechaTerminoReal);
    const QJsonObject escrito = c.aJson();
    QCOMPARE(escrito.value("futuro"_L1).toObject().value("a"_L1).toInt(), 1);
    QCOMPARE(escrito.value("prog"_L1)["p"_L1]["color"_L1].toString(), u"rojo"_s);
    QCOMPARE(escrito.value("estadosPago"_L1)[0]["nota"_L1].toString(), u"x"_s);
    // Optional sections that were absent must stay absent on writing, not appear as empty or zero
    // values; otherwise reading and saving would change the document.
    QVERIFY(!escrito.contains("ordenesCambio"_L1) && !escrito.contains("cierre"_L1));
    QCOMPARE(ControlObra::desdeJson(escrito), c);
    // Un documento sin control lee el registro por defecto.
    QCOMPARE(normalizarControl(documento({})), controlPorDefecto());
}

void TstAvance::sinDatos()
{
    const auto doc = documento({partida(u"p"_s, 10, 100)});
    const QDateTime ahora = QDateTime(QDate(2025, 5, 1), QTime(15, 30));
    // Sin fecha de corte guardada, el corte es el instante dado, con su hora.
    QCOMPARE(fechaDeCorte(normalizarControl(doc), ahora), ahora);
    const AnalisisAvance a = analizarAvance(doc, ahora);
    QVERIFY(!a.resumen.tieneFechas);
    QCOMPARE(a.resumen.plazo, 0);
    QCOMPARE(a.resumen.progPct, 0.0);
    QCOMPARE(a.estadoPlazo.estado, EstadoAvance::SinDatos);
    QVERIFY(!a.simulacion);
    QVERIFY(!a.curvaS.tieneRango && a.curvaS.puntos.isEmpty());
    // With nothing to project from, the advice is one request for data, not an empty list.
    QCOMPARE(a.recomendaciones.size(), 1);
    QCOMPARE(a.recomendaciones[0].titulo, u"Faltan datos para proyectar"_s);
    QCOMPARE(a.recomendaciones[0].detalle,
             u"Ingresa la fecha de corte, las ventanas (inicio/término) de las partidas y las "
             "cantidades ejecutadas."_s);
}

void TstAvance::ventanasYDias_data()
{
    QTest::addColumn<QByteArray>("prog");
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("fin");
    QTest::addColumn<qint64>("dias");
    QTest::addColumn<double>("pctAl10");
    // Days count both ends, so 5 to 15 March gives 11. The percentage uses elapsed time instead:
    // on the 10th, 5 of 10 days have passed, which is 50 %.
    QTest::newRow("ventana propia")
        << QByteArray(R"({"inicio":"2025-03-05","termino":"2025-03-15"})") << u"2025-03-05"_s
        << u"2025-03-15"_s << qint64(11) << 50.0;
    // The missing end comes from the general window: 9 March to 2 April is 24 days, and one has
    // passed on the 10th. The day count can't be taken from a half-set window, so the stored 4 is
    // used.
    QTest::newRow("solo inicio propio: termina con la obra")
        << QByteArray(R"({"inicio":"2025-03-09","dias":4})") << u"2025-03-09"_s << u"2025-04-02"_s
        << qint64(4) << 100.0 / 24;
    // A stored number of days does not shorten the window: progress is still 7 of 30 days. The 6.4
    // is rounded to 6.
    QTest::newRow("solo días: ventana general") << QByteArray(R"({"dias":6.4})") << u"2025-03-03"_s
                                                << u"2025-04-02"_s << qint64(6) << 700.0 / 30;
    // The reversed window is returned as it was written, but the day count falls back to the
    // stored 7. The cutoff is past the end and before the start, and the start wins: 0 %.
    QTest::newRow("término antes del inicio")
        << QByteArray(R"({"inicio":"2025-03-15","termino":"2025-03-05","dias":7})")
        << u"2025-03-15"_s << u"2025-03-05"_s << qint64(7) << 0.0;
    // Only the unreadable end of the window is replaced, so progress is 7 of 10 days. The window
    // isn't fully its own and no days are stored, hence 0.
    QTest::newRow("fecha imposible cae a la general")
        << QByteArray(R"({"inicio":"2025-02-30","termino":"2025-03-13"})") << u"2025-03-03"_s
        << u"2025-03-13"_s << qint64(0) << 70.0;
}

void TstAvance::ventanasYDias()
{
    QFETCH(QByteArray, prog);
    QFETCH(QString, ini);
    QFETCH(QString, fin);
    QFETCH(qint64, dias);
    QFETCH(double, pctAl10);
    const auto doc
        = documento({partida(u"p"_s, 1, 1)},
                    R"({"fechaInicio":"2025-03-03","fechaTerminoProg":"2025-04-02","prog":{"p":)"
                        + prog + "}}");
    const ControlObra c = normalizarControl(doc);
    const auto &l = doc.lineas.first();
    const Ventana v = ventanaPartida(c, l);
    QCOMPARE(v.ini->date(), comun::fechaDesdeTexto(ini));
    QCOMPARE(v.fin->date(), comun::fechaDesdeTexto(fin));
    QCOMPARE(diasPartida(c, l), dias);
    QCOMPARE(avancePartida(l, c, dia(u"2025-03-10"_s)).pctProg, pctAl10);
}

void TstAvance::ventanaDeUnDia()
{
    // Una tarea de un día: 0 % antes de su día y 100 % desde él (no 0 % para siempre).
    const auto doc = documento({partida(u"p"_s, 1, 1)},
                               R"({"prog":{"p":{"inicio":"2025-03-10","termino":"2025-03-10"}}})");
    const ControlObra c = normalizarControl(doc);
    const auto &l = doc.lineas.first();
    QCOMPARE(diasPartida(c, l), 1);
    // Start and end are the same instant, so elapsed time over length would divide by zero. The
    // value has to jump at the start: 23:00 the day before is still 0 %.
    QCOMPARE(avancePartida(l, c, dia(u"2025-03-09"_s).addSecs(23 * 3600)).pctProg, 0.0);
    QCOMPARE(avancePartida(l, c, dia(u"2025-03-10"_s)).pctProg, 100.0);
    QCOMPARE(avancePartida(l, c, dia(u"2025-06-01"_s)).pctProg, 100.0);
}

void TstAvance::terminoDesdeDiasEnCambiosDeHora()
{
    // El 5 de abril de 2025 dura 25 horas; el 7 de septiembre, 23 (sin medianoche).
    QCOMPARE(terminoDesdeDias(u"2025-04-04"_s, 3), u"2025-04-06"_s);
    QCOMPARE(terminoDesdeDias(u"2025-09-06"_s, 3), u"2025-09-08"_s);
    QCOMPARE(terminoDesdeDias(u"2025-03-10"_s, 1), u"2025-03-10"_s);
    QCOMPARE(terminoDesdeDias(u"2025-03-10"_s, 0), QString());
    QCOMPARE(terminoDesdeDias(u""_s, 5), QString());
    // The way back: diasPartida has to return the same 3 days from each pair of dates, so that
    // both functions agree across a clock change.
    for (const auto &[inicio, termino] : {std::pair(u"2025-04-04"_s, u"2025-04-06"_s),
                                          std::pair(u"2025-09-06"_s, u"2025-09-08"_s)}) {
        ControlObra c;
        c.prog.insert(u"p"_s, {inicio, termino, {}, {}, {}, {}});
        budget::LineaPresupuesto l;
        l.id = u"p"_s;
        QCOMPARE(diasPartida(c, l), 3);
    }
}

void TstAvance::ejecutadoDeMas()
{
    const auto doc = documento({partida(u"a"_s, 100, 1000), partida(u"b"_s, 100, 1000)},
                               R"({"avance":{"a":150,"b":100}})");
    const AnalisisAvance r = analizarAvance(doc, dia(u"2025-03-10"_s));
    // The percentage stops at 100 but the money doesn't: 150 units are worth 150,000. With b
    // complete, 250,000 has been executed out of 200,000, which leaves the balance at -50,000.
    QCOMPARE(r.partidas[0].pctReal, 100.0);
    QCOMPARE(r.partidas[0].montoEjec, 1.5 * r.partidas[0].montoTotal);
    QCOMPARE(r.resumen.realPct, 100.0);
    QCOMPARE(r.resumen.saldo, -50000.0);
}

void TstAvance::corteAntesDelInicio()
{
    const AnalisisAvance a = analizarAvance(obraSimple(0), dia(u"2025-02-20"_s));
    // The cutoff is 11 days before the start, and elapsed time is held at 0 instead of going
    // negative. The planned length stays at 30.
    QCOMPARE(a.resumen.transcurrido, 0);
    QCOMPARE(a.partidas[0].pctProg, 0.0);
    QCOMPARE(a.resumen.plazo, 30);
    QCOMPARE(a.curvaS.corteFrac, 0.0);
}

void TstAvance::estadoEnLosUmbrales_data()
{
    // Al 18 de marzo va programado exactamente el 50 %.
    QTest::addColumn<double>("ejec");
    QTest::addColumn<EstadoAvance>("estado");
    // The ratio is real over planned progress, here 51 / 50. The rows fix which side the edge
    // values fall on: 1.02 is already ahead, 0.98 is still on time and 0.90 is still a slight
    // delay.
    QTest::newRow("1,02: adelantado") << 51.0 << EstadoAvance::Adelantado;
    QTest::newRow("1,00: en plazo") << 50.0 << EstadoAvance::EnPlazo;
    QTest::newRow("0,98: en plazo") << 49.0 << EstadoAvance::EnPlazo;
    QTest::newRow("0,96: leve") << 48.0 << EstadoAvance::Leve;
    QTest::newRow("0,90: leve") << 45.0 << EstadoAvance::Leve;
    QTest::newRow("0,88: atraso") << 44.0 << EstadoAvance::Atraso;
}

void TstAvance::estadoEnLosUmbrales()
{
    QFETCH(double, ejec);
    QFETCH(EstadoAvance, estado);
    const EstadoPlazo e = estadoPlazo(obraSimple(ejec), dia(u"2025-03-18"_s));
    QCOMPARE(e.progPct, 50.0);
    QCOMPARE(e.spi, ejec / 50);
    QCOMPARE(e.estado, estado);
}

void TstAvance::realSinProgramado()
{
    const auto doc = documento(
        {partida(u"p"_s, 10, 1)},
        R"({"fechaInicio":"2025-03-03","fechaTerminoProg":"2025-04-02","avance":{"p":1}})");
    const EstadoPlazo e = estadoPlazo(doc, dia(u"2025-03-01"_s));
    // Work was done before the planned start, so the ratio would be 10 % over 0 %. It is set to 1
    // and the job counts as on time.
    QCOMPARE(e.spi, 1.0);
    QCOMPARE(e.estado, EstadoAvance::EnPlazo);
}

void TstAvance::obraTerminada()
{
    const QDateTime antes = dia(u"2025-03-28"_s), despues = dia(u"2025-04-09"_s);
    const EstadoPlazo e = estadoPlazo(obraSimple(100), antes);
    // A finished job has nothing left to project: the cutoff itself becomes the finish date. 28
    // March against 2 April gives -5 days.
    QCOMPARE(e.fechaProyectada, antes);
    QCOMPARE(e.atrasoDias, -5);
    const auto sim = simularTermino(obraSimple(100), antes);
    QVERIFY(sim);
    QCOMPARE(sim->probCumplir, 100.0);
    // The simulation has no spread here. The three percentiles are the cutoff, and the probability
    // is 100 or 0 depending on whether the cutoff falls before or after the planned end.
    QVERIFY(sim->p10 == antes && sim->p50 == antes && sim->p90 == antes);
    QCOMPARE(simularTermino(obraSimple(100), despues)->probCumplir, 0.0);
    QCOMPARE(estadoPlazo(obraSimple(100), despues).atrasoDias, 7);
}

void TstAvance::sinDiaTranscurrido()
{
    const auto a = analizarAvance(obraSimple(10), dia(u"2025-03-03"_s).addSecs(3600));
    // One hour after the start no whole day has passed, so 10 % of real progress still gives a
    // speed of 0. Without a speed there is no projected date and no simulation, and the pace
    // needed relative to the current one is infinite.
    QCOMPARE(a.estadoPlazo.velReal, 0.0);
    QVERIFY(!a.estadoPlazo.fechaProyectada);
    QVERIFY(!a.simulacion);
    QVERIFY(std::isinf(a.estadoPlazo.factor));
}

void TstAvance::capitulos()
{
    // The first item comes before any title, so it goes to a made-up chapter with its own id. The
    // subtitle opens no chapter: three titles plus that one make 4.
    const auto doc = documento(
        {partida(u"suelta"_s, 1, 100), encabezado(u"t1"_s, u"titulo"_s, u"Obra gruesa"_s),
         encabezado(u"s1"_s, u"subtitulo"_s, u"Hormigones"_s), partida(u"h"_s, 10, 100),
         encabezado(u"t2"_s, u"titulo"_s, {}), encabezado(u"t3"_s, u"titulo"_s, u"Terminaciones"_s),
         partida(u"pint"_s, 4, 50)},
        R"({"avance":{"suelta":1,"h":5,"pint":1}})");
    const auto caps = avancePorCapitulo(doc, dia(u"2025-03-10"_s));
    QCOMPARE(caps.size(), 4);
    QCOMPARE(caps[0].id, u"__s"_s);
    QCOMPARE(caps[0].codigo, u"—"_s);
    QCOMPARE(caps[0].nombre, u"Sin capítulo"_s);
    QCOMPARE(caps[1].codigo, u"1"_s);
    QCOMPARE(caps[1].montoTotal, 1000.0); // la partida bajo el subtítulo cuenta en el capítulo
    QCOMPARE(caps[1].pctReal, 50.0);
    // A title without a description or items gets a generic name, and its percentage is 0 instead
    // of 0 / 0.
    QCOMPARE(caps[2].nombre, u"Capítulo"_s);
    QCOMPARE(caps[2].montoTotal, 0.0);
    QCOMPARE(caps[2].pctReal, 0.0);
    QCOMPARE(caps[3].pctReal, 25.0);
}

void TstAvance::curvaS()
{
    // Dos partidas iguales en mitades sucesivas del plazo: la curva sube lineal.
    const auto doc = documento({partida(u"a"_s, 1, 100), partida(u"b"_s, 1, 100)},
                               R"({"prog":{"a":{"inicio":"2025-01-01","termino":"2025-01-11"},
                                           "b":{"inicio":"2025-01-11","termino":"2025-01-21"}}})");
    // Four steps need five points. The range is 20 days, so each step is 5: on 6 January the first
    // item is at 50 % and the second at 0 %, which makes 25 % overall. The namespace is spelled
    // out because the slot has the same name as the function.
    const CurvaS c = control::curvaS(doc, dia(u"2025-01-06"_s), 4);
    QVERIFY(c.tieneRango);
    QCOMPARE(c.puntos.size(), 5);
    for (int k = 0; k <= 4; ++k) {
        QCOMPARE(c.puntos[k].frac, k / 4.0);
        QCOMPARE(c.puntos[k].pct, k * 25.0);
    }
    QCOMPARE(c.corteFrac, 0.25);
    QCOMPARE(c.progPct, 25.0);
}

void TstAvance::generadores()
{
    // Valores de referencia de mulberry32 y FNV-1a.
    Mulberry32 cero(0), grande(123456789);
    // Each call advances the generator, so these lines depend on their order. Consecutive draws
    // check the state as well as the first output.
    QCOMPARE(cero.siguiente(), 0.26642920868471265);
    QCOMPARE(cero.siguiente(), 0.00032974570058286190);
    QCOMPARE(cero.siguiente(), 0.22327202744781971);
    QCOMPARE(grande.siguiente(), 0.25779074383899570);
    QCOMPARE(grande.siguiente(), 0.97077211155556142);
    // The largest 32-bit seed, where the additions in the generator have to wrap around.
    QCOMPARE(Mulberry32(4294967295u).siguiente(), 0.89642261411063373);
    QCOMPARE(fnv1a(u""), 2166136261u);
    QCOMPARE(fnv1a(u"a"), 3826002220u);
    QCOMPARE(fnv1a(u"50.000|25.000|10|1740970800000|1000"), 3097581475u);
}

void TstAvance::simulacionReproducible()
{
    // 47 % real a los 15 días de 30; las cifras de referencia vienen de una implementación
    // independiente del mismo procedimiento.
    const auto doc = obraSimple(47);
    const QDateTime corte = dia(u"2025-03-18"_s);
    // Two runs with the same input must agree to the millisecond, so the draws can't depend on the
    // clock or on a shared generator.
    const auto a = simularTermino(doc, corte), b = simularTermino(doc, corte);
    QVERIFY(a && b);
    QCOMPARE(a->n, 3000);
    // This is 619 of 3000 runs. It fits the dates below: p10 falls before the planned end and p50
    // after it, so the chance of finishing on time lies between 10 and 50 %. Changing the order or
    // number of draws would move these figures.
    QCOMPARE(a->probCumplir, 20.633333333333333);
    QCOMPARE(a->p10.toMSecsSinceEpoch(), 1743493016212);
    QCOMPARE(a->p50.toMSecsSinceEpoch(), 1743716910010);
    QCOMPARE(a->p90.toMSecsSinceEpoch(), 1744007329884);
    QCOMPARE(a->finProg.toMSecsSinceEpoch(), 1743562800000);
    QVERIFY(b->p10 == a->p10 && b->p50 == a->p50 && b->p90 == a->p90);
}

void TstAvance::atrasoYRecomendaciones()
{
    // At the cutoff 50 % is planned. Item a is at 30 %, b at 10 % and c at exactly 50 %, so c must
    // not appear as critical. The description of b is empty but not null, so the helper keeps it
    // instead of using the id.
    const auto doc = documento(
        {encabezado(u"t"_s, u"titulo"_s, u"Obra"_s), partida(u"a"_s, 100, 1000, u"Radier"_s),
         partida(u"b"_s, 10, 1000, u""_s), partida(u"c"_s, 10, 1000, u"Al día"_s)},
        R"({"fechaInicio":"2025-03-03","fechaTerminoProg":"2025-04-02","avance":{"a":30,"b":1,"c":5}})");
    const QDateTime corte = dia(u"2025-03-18"_s);
    const EstadoPlazo e = estadoPlazo(doc, corte);
    QCOMPARE(e.estado, EstadoAvance::Atraso);
    QCOMPARE(e.diasRestantesProg, 15);
    const auto crit = partidasCriticas(doc, corte);
    QCOMPARE(crit.size(), 2);
    QCOMPARE(crit[0].id, u"a"_s); // mayor arrastre primero
    // The order is by money, not by points: a is 20 points behind on 100,000, or -20,000, while b
    // is 40 points behind on 10,000, or -4,000.
    QCOMPARE(crit[0].arrastre, -20000.0);
    QCOMPARE(crit[1].nombre, u"(sin nombre)"_s);
    const auto rec = recomendaciones(doc, corte);
    QCOMPARE(rec.size(), 3);
    // The expected texts take their numbers from the estadoPlazo result above, so this checks
    // wording and rounding, not the pace itself.
    QCOMPARE(rec[0].titulo,
             u"Acelerar a %1 %/día"_s.arg(QString::number(e.ritmoRequerido, 'f', 2)));
    QCOMPARE(
        rec[0].detalle,
        u"Hoy avanzas %1 %/día. Necesitas un ritmo %2× el actual para cumplir el 02-04-2025."_s.arg(
            QString::number(e.velReal, 'f', 2), QString::number(e.factor, 'f', 1)));
    QCOMPARE(rec[1].detalle, u"1.1 Radier (-20 pts)  ·  1.2 (sin nombre) (-40 pts)"_s);
    QCOMPARE(rec[2].titulo, u"Palancas de recuperación"_s);
}

void TstAvance::rendimientoCuadrilla()
{
    budget::LineaPresupuesto l;
    l.id = u"p"_s;
    l.cantidad = 30;
    QCOMPARE(hhPorUnidad(l), 0.0); // sin análisis
    apu::AnalisisPrecioUnitario a;
    // Units are matched ignoring case and surrounding spaces. Days are turned into hours with the
    // working day, HH is added as it is, and the last row adds nothing because its quantity is 0.
    a.manoObra = {{u"1"_s, u"Jornal"_s, u" Día "_s, 0.5, 1000, {}},
                  {u"2"_s, u"Maestro"_s, u"HH"_s, 2, 1000, {}},
                  {u"3"_s, u"Fierro"_s, u"kg"_s, 9, 1000, {}},
                  {u"4"_s, u"Ayudante"_s, u"jor"_s, 0, 1000, {}}};
    l.apu = a;
    QCOMPARE(hhPorUnidad(l, 8), 6.0); // 0,5 día × 8 h + 2 HH; kg no suma
    // Crew hours over hours per unit: 3 × 8 / 6 = 4 units a day. A crew of 0 counts as one person
    // in the next line, which avoids a yield of zero.
    QCOMPARE(rendimientoDiario(l, 3, 8), 4.0);
    QCOMPARE(rendimientoDiario(l, 0, 8), 8.0 / 6);
    ControlObra c;
    c.prog.insert(u"p"_s, {{}, {}, {}, {}, 3.0, {}});
    QCOMPARE(diasSugeridos(l, c), 8); // ceil(30 ÷ 4)
    // Sin mano de obra: el rendimiento escrito por el usuario.
    l.apu.reset();
    // With no labour and no written yield there is nothing to divide by, so the suggestion is 0
    // days.
    QCOMPARE(diasSugeridos(l, c), 0);
    c.prog[u"p"_s].rendimiento = 7;
    // 30 / 7 is about 4.3, rounded up to 5 because a part day still takes up a day.
    QCOMPARE(diasSugeridos(l, c), 5);
}

QTEST_APPLESS_MAIN(TstAvance)
#include "tst_avance.moc"
