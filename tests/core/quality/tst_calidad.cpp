// Registro de calidad: lectura que conserva lo desconocido, flujo del PAC, numeración,
// resultado de protocolos, niveles de riesgo, indicadores, tendencia y plantillas.

#include "core/quality/calculos_calidad.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace zarvo;
using namespace zarvo::quality;

namespace {

// Fixed clock for the tests: ages in days, the six-month window and the dates stamped on new
// records are all measured from 15 March 2026, so the expected numbers don't move with the real
// date.
const QDateTime kAhora(QDate(2026, 3, 15), QTime(10, 0));

// Sets just the result of each item and leaves the other fields at their defaults; an empty list
// gives a protocol without items.
Protocolo protocoloCon(std::initializer_list<ResultadoItem> resultados)
{
    Protocolo p;
    for (ResultadoItem r : resultados) {
        ItemProtocolo i;
        i.resultado = r;
        p.items.append(i);
    }
    return p;
}

// Dates stay as text and are not checked here, which lets the tests pass impossible or unreadable
// ones such as 2026-02-30.
NoConformidad nc(int numero, const QString &fecha, EstadoNc estado = EstadoNc::Abierta,
                 const QString &cierre = {})
{
    NoConformidad n;
    n.numero = numero;
    n.fecha = fecha;
    n.estado = estado;
    n.fechaCierre = cierre;
    return n;
}

} // namespace

// Qt Test runs the private slots; a slot ending in _data fills the table for its namesake, which
// then runs once per row. The tests build their own records and share just the constant clock, so
// none relies on what another left behind.
class TstCalidad : public QObject
{
    Q_OBJECT
private slots:
    void lecturaConservaLoDesconocido();
    void lecturaPorDefecto();
    void flujoPac();
    void siguienteVersion_data();
    void siguienteVersion();
    void numeracion();
    void resultadoProtocolo_data();
    void resultadoProtocolo();
    void nivelRiesgo_data();
    void nivelRiesgo();
    void indicadores();
    void pacCompletoSinComunicaciones();
    void tendencia();
    void semaforo();
    void plantillaReemplaza();
    void plantillasTodas();
    void escrituraReutilizada_data();
    void escrituraReutilizada();
};

void TstCalidad::lecturaConservaLoDesconocido()
{
    // There is one unknown key at each level: root, PAC, norm, non-conformity, evidence and risk.
    // A level that forgot to carry its leftovers would lose its key on writing.
    const QJsonObject o = QJsonDocument::fromJson(R"({
        "futuro": 1,
        "pac": {"objetivo": "X", "clavePac": true, "normas": [{"codigo": "N", "extraNorma": "a"}]},
        "noConformidades": [{"numero": 3, "estado": "cerrada", "color": "rojo",
            "evidencias": [{"img": "data:image/jpeg;base64,AAAA", "marca": 7}]}],
        "riesgos": [{"probabilidad": 4.4, "impacto": "alto", "nuevo": [1]}]
    })")
                              .object();
    const RegistroCalidad r = RegistroCalidad::desdeJson(o);
    QCOMPARE(r.pac.objetivo, u"X"_s);
    QCOMPARE(r.noConformidades.first().estado, EstadoNc::Cerrada);
    // Reading keeps the decimals; rounding belongs to the risk level calculation, which turns 4.4
    // into 4.
    QCOMPARE(r.riesgos.first().probabilidad, 4.4);
    QCOMPARE(r.riesgos.first().impacto, 3.0); // de otro tipo: el valor por defecto

    const QJsonObject escrito = r.aJson();
    // Indexing a missing key or position in a QJsonValue gives an undefined value, so a lost key
    // shows up here as a failed comparison and not as a crash.
    QCOMPARE(escrito.value("futuro"_L1).toInt(), 1);
    QCOMPARE(escrito["pac"_L1]["clavePac"_L1].toBool(), true);
    QCOMPARE(escrito["pac"_L1]["normas"_L1][0]["extraNorma"_L1].toString(), u"a"_s);
    QCOMPARE(escrito["noConformidades"_L1][0]["color"_L1].toString(), u"rojo"_s);
    QCOMPARE(escrito["noConformidades"_L1][0]["evidencias"_L1][0]["marca"_L1].toInt(), 7);
    QCOMPARE(escrito["riesgos"_L1][0]["nuevo"_L1].toArray().size(), 1);
    // Ida y vuelta estable.
    QCOMPARE(RegistroCalidad::desdeJson(escrito), r);
}

void TstCalidad::lecturaPorDefecto()
{
    budget::Presupuesto doc;
    // A document without quality data must read the same as the default record.
    QCOMPARE(normalizarCalidad(doc), calidadPorDefecto());
    // Unknown texts fall back to a default: the invented state becomes Borrador and type Z becomes
    // P. The empty non-conformity is kept as an entry with no evidence instead of being dropped.
    doc.calidad = QJsonDocument::fromJson(R"({"pac": {"estado": "inventado"},
        "noConformidades": [{}], "pcdc": [{"tipo": "Z", "partidaId": "abc"}]})")
                      .object();
    const RegistroCalidad r = normalizarCalidad(doc);
    QCOMPARE(r.pac.version, u"01"_s);
    QCOMPARE(r.pac.estado, EstadoPac::Borrador);
    QVERIFY(r.noConformidades.first().evidencias.isEmpty());
    QCOMPARE(r.pcdc.first().tipo, TipoPunto::P);
    QCOMPARE(r.pcdc.first().partidaId, std::optional<QString>(u"abc"_s));
    QVERIFY(!r.pac.historial.size());
    // An optional link that was present has to be written again.
    QVERIFY(r.aJson()["pcdc"_L1][0].toObject().contains("partidaId"_L1));
}

void TstCalidad::flujoPac()
{
    RegistroCalidad r;
    // The history is newest first: after the approval below, index 0 is the approval and index 1
    // this delivery.
    cambiarEstadoPac(r, EstadoPac::Entrega, u"Ana"_s, {}, kAhora);
    cambiarEstadoPac(r, EstadoPac::Aprobado, QString(), {u"ITO Pérez"_s, u"Visto bueno"_s}, kAhora);
    QCOMPARE(r.pac.aprobadoPor, u"ITO Pérez"_s);
    QCOMPARE(r.pac.fechaAprobacion, u"2026-03-15"_s);
    QCOMPARE(r.pac.historial.size(), 2);
    QCOMPARE(r.pac.historial[0].nota, u"Visto bueno"_s);
    // An empty author is recorded as a dash, even though the approval names an approver; the two
    // values are kept apart.
    QCOMPARE(r.pac.historial[0].autor, u"—"_s);
    // Without a note of its own, the entry takes the label of the new state.
    QCOMPARE(r.pac.historial[1].nota, u"En entrega / revisión"_s);
    QCOMPARE(r.pac.historial[1].autor, u"Ana"_s);

    // Una segunda aprobación sin nombre conserva al aprobador anterior.
    cambiarEstadoPac(r, EstadoPac::Aprobado, u"Ana"_s, {}, kAhora);
    QCOMPARE(r.pac.aprobadoPor, u"ITO Pérez"_s);

    // A new version goes back to draft and clears the approver and approval date, so an approval
    // doesn't pass from version 01 to 02. The history entry already carries the new number.
    nuevaVersionPac(r, u"Ana"_s, QString(), kAhora);
    QCOMPARE(r.pac.version, u"02"_s);
    QCOMPARE(r.pac.estado, EstadoPac::Borrador);
    QVERIFY(r.pac.aprobadoPor.isEmpty() && r.pac.fechaAprobacion.isEmpty());
    QCOMPARE(r.pac.historial[0].nota, u"Nueva versión 02"_s);
    QCOMPARE(r.pac.historial[0].version, u"02"_s);

    r.pac.objetivo = u"Conservar"_s;
    // Restarting drops the earlier history and leaves one entry that records the restart, while
    // the written content of the PAC stays.
    reiniciarPac(r, u"Luis"_s, kAhora);
    QCOMPARE(r.pac.version, u"01"_s);
    QCOMPARE(r.pac.historial.size(), 1);
    QCOMPARE(r.pac.historial[0].nota, u"Proceso reiniciado"_s);
    QCOMPARE(r.pac.historial[0].autor, u"Luis"_s);
    QCOMPARE(r.pac.objetivo, u"Conservar"_s);
}

void TstCalidad::siguienteVersion_data()
{
    // The leading digits are read, one is added and the result is padded to at least two digits:
    // 3b gives 3 + 1 = 04 and 99 gives 100. Text with no leading digits counts as 0, so B and the
    // empty version both give 01.
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("siguiente");
    QTest::newRow("01") << u"01"_s << u"02"_s;
    QTest::newRow("09") << u"09"_s << u"10"_s;
    QTest::newRow("B") << u"B"_s << u"01"_s;
    QTest::newRow("99") << u"99"_s << u"100"_s;
    QTest::newRow("3b") << u"3b"_s << u"04"_s;
    QTest::newRow("vacía") << QString() << u"01"_s;
}

void TstCalidad::siguienteVersion()
{
    QFETCH(QString, version);
    QFETCH(QString, siguiente);
    // The namespace is needed: inside the class the bare name would find the test slot, not the
    // function under test. The same holds for the other slots named after the function they check.
    QCOMPARE(quality::siguienteVersion(version), siguiente);
}

void TstCalidad::numeracion()
{
    RegistroCalidad r;
    QCOMPARE(nuevaNoConformidad(r, kAhora).numero, 1);
    // With numbers 1 and 7 the next is 8, the highest plus one; counting the entries would give 3.
    r.noConformidades = {nc(1, {}), nc(7, {})};
    const NoConformidad n = nuevaNoConformidad(r, kAhora);
    QCOMPARE(n.numero, 8);
    QCOMPARE(n.fecha, u"2026-03-15"_s);
    QVERIFY(!n.partidaId);

    // Tres riesgos y se borra el segundo: el siguiente no repite el código del tercero.
    for (int i = 0; i < 3; ++i)
        r.riesgos.append(nuevoRiesgo(r));
    QCOMPARE(r.riesgos[2].codigo, u"R-03"_s);
    // R-01 and R-03 remain. A code taken from the count would be R-03 again, so the expected R-04
    // shows that the highest code in use decides.
    r.riesgos.removeAt(1);
    const Riesgo x = nuevoRiesgo(r, u"p1"_s);
    QCOMPARE(x.codigo, u"R-04"_s);
    QCOMPARE(x.partidaId, std::optional<QString>(u"p1"_s));
    QCOMPARE(x.probabilidad, 3.0);
    QCOMPARE(x.probResidual, 2.0);

    const Protocolo p = nuevoProtocolo(kAhora);
    QCOMPARE(p.items.size(), 1);
    QCOMPARE(p.fecha, u"2026-03-15"_s);
    QCOMPARE(nuevoDocumento().version, u"01"_s);
    QCOMPARE(nuevoPuntoControl().tipo, TipoPunto::P);
    QCOMPARE(nuevaNorma().id.size(), 8);
}

void TstCalidad::resultadoProtocolo_data()
{
    using R = ResultadoItem;
    QTest::addColumn<Protocolo>("protocolo");
    QTest::addColumn<ResultadoItem>("esperado");
    // A protocol with no items is pending, not approved by default. In the rows below one rejected
    // item outweighs approved and observed ones, and a pending or observed item is enough to
    // prevent approval.
    QTest::newRow("sin ítems") << Protocolo() << R::Pendiente;
    QTest::newRow("aprobado+observado+rechazado")
        << protocoloCon({R::Aprobado, R::Observado, R::Rechazado}) << R::Rechazado;
    QTest::newRow("aprobado+pendiente")
        << protocoloCon({R::Aprobado, R::Pendiente}) << R::Pendiente;
    QTest::newRow("aprobado+observado")
        << protocoloCon({R::Aprobado, R::Observado}) << R::Observado;
    QTest::newRow("todos aprobados") << protocoloCon({R::Aprobado, R::Aprobado}) << R::Aprobado;
}

void TstCalidad::resultadoProtocolo()
{
    QFETCH(Protocolo, protocolo);
    QFETCH(ResultadoItem, esperado);
    QCOMPARE(quality::resultadoProtocolo(protocolo), esperado);
}

void TstCalidad::nivelRiesgo_data()
{
    QTest::addColumn<double>("p");
    QTest::addColumn<double>("i");
    QTest::addColumn<int>("valor");
    QTest::addColumn<QString>("nivel");
    QTest::addColumn<QString>("color");
    // The level follows the product: 4 is still bajo, 5 is already medio, 12 is alto and 15 is
    // critico.
    QTest::newRow("3×4") << 3.0 << 4.0 << 12 << u"alto"_s << u"#E08A2B"_s;
    QTest::newRow("5×3") << 5.0 << 3.0 << 15 << u"critico"_s << u"#C2412F"_s;
    QTest::newRow("2×2") << 2.0 << 2.0 << 4 << u"bajo"_s << u"#2E8B57"_s;
    QTest::newRow("1×5") << 1.0 << 5.0 << 5 << u"medio"_s << u"#C9A227"_s;
    // The factors are rounded before multiplying: 4 × 3 = 12. Rounding the product afterwards
    // would give 11.44 → 11.
    QTest::newRow("4.4×2.6") << 4.4 << 2.6 << 12 << u"alto"_s << u"#E08A2B"_s;
    // A negative factor gives 0 rather than −15, which keeps the result in the lowest level.
    QTest::newRow("negativo") << -3.0 << 5.0 << 0 << u"bajo"_s << u"#2E8B57"_s;
}

void TstCalidad::nivelRiesgo()
{
    QFETCH(double, p);
    QFETCH(double, i);
    QFETCH(int, valor);
    QFETCH(QString, nivel);
    QFETCH(QString, color);
    const NivelCalculado n = quality::nivelRiesgo(p, i);
    QCOMPARE(n.valor, valor);
    QCOMPARE(aTexto(n.nivel), nivel);
    QCOMPARE(n.color, color);
}

void TstCalidad::indicadores()
{
    RegistroCalidad r;
    // Two of three protocols are approved: 66.7 rounds to 67.
    r.protocolos
        = {protocoloCon({ResultadoItem::Aprobado}), protocoloCon({ResultadoItem::Pendiente}),
           protocoloCon({ResultadoItem::Aprobado})};
    // One of four is closed, 25 %, and an open one with an unreadable date still counts as open
    // with age 0.
    r.noConformidades = {nc(1, u"2026-03-05"_s), nc(2, u"2026-03-12"_s, EstadoNc::EnProceso),
                         nc(3, u"2026-01-01"_s, EstadoNc::Cerrada), nc(4, u"no es fecha"_s)};
    Riesgo cerrado;
    // Its product is 20, the highest here, but it is closed and must stay out of both risk counts.
    // Of the two open ones just 3 × 4 = 12 counts as critical, so that indicator takes in the alto
    // level too.
    cerrado.probabilidad = 5, cerrado.impacto = 4, cerrado.estado = EstadoRiesgo::Cerrado;
    Riesgo alto;
    alto.probabilidad = 3, alto.impacto = 4;
    Riesgo bajo;
    bajo.probabilidad = 1, bajo.impacto = 2;
    r.riesgos = {cerrado, alto, bajo};
    PuntoControl conRegistro, sinRegistro;
    conRegistro.registro = u"Informe"_s;
    // A register made of spaces counts as empty, so one of three points complies: 33 %.
    sinRegistro.registro = u"  "_s;
    r.pcdc = {conRegistro, sinRegistro, sinRegistro};
    ObjetivoCalidad cumplido;
    cumplido.estado = EstadoObjetivo::Cumplido;
    r.objetivos = {cumplido, ObjetivoCalidad(), ObjetivoCalidad()};

    const IndicadoresCalidad k = indicadoresCalidad(r, kAhora);
    QCOMPARE(k.indiceAceptacion, 67);
    QCOMPARE(k.ncCerradasPct, 25);
    QCOMPARE(k.ncAbiertas, 3);
    // Edades 10, 3 y 0 (fecha ilegible): promedio 4,33 → 4.
    QCOMPARE(k.antiguedadNC, 4);
    QCOMPARE(k.cumplimientoPCDC, 33);
    QCOMPARE(k.riesgosCriticos, 1);
    QCOMPARE(k.riesgosAbiertos, 2);
    QCOMPARE(k.pacPct, 0);
    QCOMPARE(k.objetivosCumplidos, 1);
    QCOMPARE(k.objetivosTotal, 3);
    QCOMPARE(k.cumplimientoObjetivos, 33);

    const ConteosCalidad c = conteosCalidad(r);
    QCOMPARE(c.protAprobados, 2);
    QCOMPARE(c.protPendientes, 1);
    QCOMPARE(c.ncCerradas, 1);

    // With no protocols or non-conformities the ratios have nothing to divide by and must come out
    // as 0.
    const IndicadoresCalidad vacio = indicadoresCalidad(RegistroCalidad(), kAhora);
    QCOMPARE(vacio.indiceAceptacion, 0);
    QCOMPARE(vacio.antiguedadNC, 0);

    ObjetivoCalidad o;
    o.meta = 80, o.actual = 60;
    // 60 of 80 is 75 %. A target of 0 can't be divided by and gives 0.
    QCOMPARE(cumplimientoObjetivo(o), 75);
    o.meta = 0;
    QCOMPARE(cumplimientoObjetivo(o), 0);
}

void TstCalidad::pacCompletoSinComunicaciones()
{
    RegistroCalidad r;
    // The list of missing sections has a fixed order, which this comparison also checks.
    QCOMPARE(
        revisarPac(r).faltan,
        (QStringList{u"Objetivo"_s, u"Alcance"_s, u"Política de calidad"_s, u"Normas aplicables"_s,
                     u"Responsables"_s, u"Organigrama"_s, u"Plan de auditorías"_s}));
    r.pac.objetivo = u"o"_s;
    r.pac.alcance = u"a"_s;
    r.pac.politica = u"p"_s;
    // Text made of spaces doesn't fill a section. For the lists below, a freshly created entry is
    // enough.
    r.pac.auditorias = u"   "_s;
    r.pac.normas = {nuevaNorma()};
    r.pac.responsables = {nuevoResponsable()};
    r.pac.organigrama = {nuevoCargo()};
    QCOMPARE(revisarPac(r).faltan, QStringList{u"Plan de auditorías"_s});
    r.pac.auditorias = u"Mensual"_s;
    QVERIFY(revisarPac(r).ok);
    // 78 matches 7 of 9 rounded (77.8): the percentage can stay below 100 when the review already
    // finds nothing missing.
    QCOMPARE(indicadoresCalidad(r, kAhora).pacPct, 78);
}

void TstCalidad::tendencia()
{
    RegistroCalidad r;
    // Detection and closing are counted separately. Number 3 was detected before the window but
    // closed in February, so it counts just as closed. Number 5 has a closing date yet is still
    // open, so it counts just as detected. Number 4 has an impossible date and counts in neither
    // list.
    r.noConformidades = {nc(1, u"2026-03-01"_s), nc(2, u"2025-10-31"_s),
                         nc(3, u"2025-09-30"_s, EstadoNc::Cerrada, u"2026-02-10"_s),
                         nc(4, u"2026-02-30"_s, EstadoNc::Cerrada), // sin cierre: ningún mes
                         nc(5, u"2026-01-15"_s, EstadoNc::Abierta, u"2026-01-20"_s)};
    const QList<MesTendencia> t = tendenciaNC(r, kAhora);
    QCOMPARE(t.size(), 6);
    // The window is the current month and the five before it, oldest first, crossing the year from
    // October 2025 to March 2026.
    QCOMPARE(t.first().key, u"2025-10"_s);
    QCOMPARE(t.first().label, u"oct"_s);
    QCOMPARE(t.last().key, u"2026-03"_s);
    QCOMPARE(t.last().label, u"mar"_s);
    QList<int> detectadas, cerradas;
    for (const MesTendencia &m : t)
        detectadas << m.detectadas, cerradas << m.cerradas;
    QCOMPARE(detectadas, (QList<int>{1, 0, 0, 1, 0, 1}));
    QCOMPARE(cerradas, (QList<int>{0, 0, 0, 0, 1, 0}));
    // Cerrada sin fecha de cierre: cuenta como cerrada en el indicador.
    QCOMPARE(indicadoresCalidad(r, kAhora).ncCerradasPct, 40);
}

void TstCalidad::semaforo()
{
    // Both limits are inclusive: 80 is still Ok and 50 still Warn.
    QCOMPARE(quality::semaforo(80, 80, 50), Semaforo::Ok);
    QCOMPARE(quality::semaforo(50, 80, 50), Semaforo::Warn);
    QCOMPARE(quality::semaforo(49, 80, 50), Semaforo::Bad);
    // With the last argument true lower is better: up to the first limit is Ok, up to the second
    // Warn, and above it Bad.
    QCOMPARE(quality::semaforo(0, 0, 3, true), Semaforo::Ok);
    QCOMPARE(quality::semaforo(3, 0, 3, true), Semaforo::Warn);
    QCOMPARE(quality::semaforo(4, 0, 3, true), Semaforo::Bad);
}

void TstCalidad::plantillaReemplaza()
{
    RegistroCalidad r;
    for (int i = 0; i < 10; ++i)
        r.noConformidades.append(nc(i + 1, u"2026-01-01"_s));
    r.pac.version = u"07"_s;
    r.pac.historial = {EntradaHistorial()};
    r.extra.insert("futuro"_L1, 1);
    // An unknown id doesn't fail; it applies the building template. The ten earlier
    // non-conformities are replaced by the template's one and the numbering starts again at 1.
    aplicarPlantilla(r, u"no-existe"_s, kAhora);

    QCOMPARE(r.noConformidades.size(), 1);
    QCOMPARE(r.noConformidades[0].numero, 1);
    QCOMPARE(r.noConformidades[0].fecha, u"2026-03-15"_s);
    QCOMPARE(r.noConformidades[0].descripcion,
             u"Hormigón con resistencia bajo lo especificado (22 vs 25 MPa)"_s);
    QCOMPARE(r.pac.version, u"01"_s);
    // Unlike restarting the PAC, applying a template leaves the history with no entry.
    QVERIFY(r.pac.historial.isEmpty());
    QCOMPARE(r.pac.normas[0].codigo, u"NCh 170"_s);
    QCOMPARE(r.pac.documentos[2].version, u"B"_s);
    QCOMPARE(r.riesgos[1].accion, AccionRiesgo::Transferir);
    QCOMPARE(r.protocolos[0].items[2].resultado, ResultadoItem::Observado);
    QCOMPARE(r.protocolos[0].fecha, u"2026-03-15"_s);
    // Unknown root keys are not part of the template and survive it.
    QCOMPARE(r.extra.value("futuro"_L1).toInt(), 1);

    // Indicadores de la plantilla de edificación.
    const IndicadoresCalidad k = indicadoresCalidad(r, kAhora);
    QCOMPARE(k.pacPct, 100);
    QCOMPARE(k.indiceAceptacion, 0); // el protocolo queda observado
    QCOMPARE(k.ncAbiertas, 1);
    QCOMPARE(k.antiguedadNC, 0);
    QCOMPARE(k.cumplimientoPCDC, 100);
    QCOMPARE(k.riesgosCriticos, 2); // 3×4 = 12 y 4×3 = 12
    QCOMPARE(k.riesgosAbiertos, 2);
    QCOMPARE(k.objetivosTotal, 2);
    QVERIFY(revisarPac(r).ok);
}

void TstCalidad::plantillasTodas()
{
    const QList<PlantillaObra> tipos = plantillasObra();
    QCOMPARE(tipos.size(), 4);
    QStringList ids;
    for (const PlantillaObra &t : tipos) {
        ids << t.id;
        // A fresh record on each round, so a section one template left out can't be covered by the
        // previous one.
        RegistroCalidad r;
        aplicarPlantilla(r, t.id, kAhora);
        QVERIFY2(revisarPac(r).ok, qPrintable(t.id));
        QCOMPARE(r.pac.documentos.size(), 4);
        QCOMPARE(r.pac.documentos[0].codigo, u"PAC-01"_s);
        QCOMPARE(r.pac.documentos[1].codigo, u"PCDC-01"_s);
        QCOMPARE(r.objetivos.size(), 2);
        QCOMPARE(r.riesgos.size(), 2);
        QCOMPARE(r.pcdc.size(), 2);
        QCOMPARE(r.protocolos[0].items.size(), 3);
        QCOMPARE(r.protocolos[0].items[2].resultado, ResultadoItem::Observado);
        QSet<QString> vistos;
        for (const auto &x : r.riesgos)
            vistos.insert(x.id);
        for (const auto &x : r.pac.normas)
            vistos.insert(x.id);
        // Two risks and three norms make five ids; a repeated one would shrink the set.
        QCOMPARE(vistos.size(), 5); // ids nuevos y distintos
    }
    QCOMPARE(ids, (QStringList{u"edificacion"_s, u"civiles"_s, u"sanitarias"_s, u"electricas"_s}));
}

// Escribir reutilizando lo que no cambió da exactamente lo mismo que escribir todo.
void TstCalidad::escrituraReutilizada_data()
{
    QTest::addColumn<QString>("cambio");
    // The names must match the comparisons in the test exactly. A name with no branch there would
    // change nothing and silently repeat the first case.
    for (const char *c : {"nada", "pcdc", "texto de NC", "foto agregada", "foto quitada",
                          "NC nueva", "NC borrada", "pac", "desconocido"})
        QTest::newRow(c) << QString::fromLatin1(c);
}

void TstCalidad::escrituraReutilizada()
{
    QFETCH(QString, cambio);
    const QDateTime ahora(QDate(2026, 3, 1), QTime(9, 0));
    RegistroCalidad r = calidadPorDefecto();
    aplicarPlantilla(r, u"edificacion"_s, ahora);
    for (int i = 0; i < 3; ++i) {
        NoConformidad nc = nuevaNoConformidad(r, ahora);
        // The three new entries get 1, 2 and 3 photos. They follow the template's own
        // non-conformity, so index 2, used by the photo cases, has two of them.
        for (int f = 0; f <= i; ++f)
            nc.evidencias << Evidencia{u"f%1%2"_s.arg(i).arg(f),
                                       u"data:image/jpeg;base64,QUJD"_s,
                                       u"a.jpg"_s,
                                       {},
                                       {},
                                       {},
                                       QJsonObject{{"marca"_L1, f}}};
        r.noConformidades << nc;
    }
    // Como lo tiene la vista: leído y escrito una vez.
    const RegistroCalidad anterior = RegistroCalidad::desdeJson(r.aJson());
    // This JSON has to be the writing of that same earlier record, since the function under test
    // is given both as a matching pair.
    const QJsonObject json = anterior.aJson();
    RegistroCalidad nuevo = anterior;
    // Adding at the front moves the existing non-conformities by one, and deleting index 1 moves
    // those after it. Reuse that went by position without comparing the content would then return
    // the wrong JSON.
    if (cambio == u"pcdc"_s)
        nuevo.pcdc.first().norma = u"NCh 430"_s;
    else if (cambio == u"texto de NC"_s)
        nuevo.noConformidades[1].causa = u"Curado"_s;
    else if (cambio == u"foto agregada"_s)
        nuevo.noConformidades[2].evidencias
            << Evidencia{u"nueva"_s, u"data:,x"_s, {}, {}, {}, {}, {}};
    else if (cambio == u"foto quitada"_s)
        nuevo.noConformidades[2].evidencias.removeFirst();
    else if (cambio == u"NC nueva"_s)
        nuevo.noConformidades.prepend(nuevaNoConformidad(nuevo, ahora));
    else if (cambio == u"NC borrada"_s)
        nuevo.noConformidades.removeAt(1);
    else if (cambio == u"pac"_s)
        nuevo.pac.alcance = u"Otro"_s;
    else if (cambio == u"desconocido"_s)
        nuevo.extra.insert("futuro"_L1, 2);
    // The full write is the reference: a stale piece taken from the earlier JSON would make the
    // two differ.
    QCOMPARE(aJsonReutilizando(nuevo, anterior, json), nuevo.aJson());
}

// Runs the tests without creating an application object. The moc file below is included because
// the class with Q_OBJECT is defined in this source file.
QTEST_APPLESS_MAIN(TstCalidad)
#include "tst_calidad.moc"
