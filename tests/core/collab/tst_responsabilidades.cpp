// Procesos, asignaciones, bitácora y equipo.

#include "core/collab/responsabilidades.h"
#include "tests/comun/prueba_comun.h"
#include "tests/core/collab/equipo_prueba.h"

using namespace zarvo;
using namespace zarvo::collab;
using zarvo::pruebas::documentoCon;
using namespace Qt::Literals::StringLiterals;

namespace {
// Fixed instant passed to every asignar call, with small offsets, so the stamps in the log can be
// compared exactly through isoUtc.
constexpr qint64 kAhora = 1767621802123;
}

// No slot relies on what another one left behind: each builds the documents, Colab or settings it
// needs. Expected texts are compared literally, so a change of wording in the log or in the
// fallback names must be made here too.
class TstResponsabilidades : public QObject
{
    Q_OBJECT
private slots:
    void tresPartidasOchoProcesos();
    void procesosDeCalidad();
    void bitacoraDeAsignar();
    void bitacoraSeCortaEn250();
    void equipoYColores();
    void responsableFueraDelEquipo();
    void fechaHoraBitacora_data();
    void fechaHoraBitacora();

private:
    // Holds the settings file of equipoYColores; the directory is removed together with the test
    // object.
    QTemporaryDir m_tmp;
};

// Three partidas plus five processes that come from no budget line give 8. The partidas take
// positions 0 to 2 and the others follow, from 3 to 7.
void TstResponsabilidades::tresPartidasOchoProcesos()
{
    auto doc = documentoCon({u"Radier"_s, u"Muro"_s, u"Losa"_s});
    budget::LineaPresupuesto t = budget::nuevaLinea(budget::TipoLinea::Titulo);
    t.descripcion = u"Obra gruesa"_s;
    // The title goes in front, so Radier moves to index 1 and is numbered 1.1 under it. The title
    // itself yields no process, which is why p.at(0) carries the id of lineas.at(1).
    doc.lineas.prepend(t);
    const auto p = listarProcesos(doc);
    QCOMPARE(p.size(), 8);
    QCOMPARE(p.at(0).key, u"partida:"_s + doc.lineas.at(1).id);
    QCOMPARE(p.at(0).nombre, u"1.1 Radier"_s);
    QCOMPARE(p.at(3).key, u"modulo:cubicaciones"_s);
    QCOMPARE(p.at(7).nombre, u"Cierre de obra"_s);
    const auto r = resumenResponsabilidades(doc);
    QCOMPARE(r.total, 8);
    QCOMPARE(r.asignados, 0);
    QCOMPARE(r.pendientes, 8);
    QCOMPARE(r.aprobados, 0);
}

void TstResponsabilidades::procesosDeCalidad()
{
    auto doc = documentoCon({});
    // p2, r1 and o1 carry only an id, which brings out the bracketed fallback names. q1 and n1
    // show the code or number joined to the title or description.
    doc.calidad = QJsonObject{
        {"pcdc"_L1, QJsonArray{QJsonObject{{"id"_L1, u"p1"_s}, {"actividad"_L1, u"Hormigonado"_s}},
                               QJsonObject{{"id"_L1, u"p2"_s}}}},
        {"protocolos"_L1,
         QJsonArray{QJsonObject{
             {"id"_L1, u"q1"_s}, {"codigo"_L1, u"PR-1"_s}, {"titulo"_L1, u"Moldajes"_s}}}},
        {"riesgos"_L1, QJsonArray{QJsonObject{{"id"_L1, u"r1"_s}}}},
        {"noConformidades"_L1,
         QJsonArray{
             QJsonObject{{"id"_L1, u"n1"_s}, {"numero"_L1, 3}, {"descripcion"_L1, u"Fisura"_s}}}},
        {"objetivos"_L1, QJsonArray{QJsonObject{{"id"_L1, u"o1"_s}}}}};
    const auto p = listarProcesos(doc);
    QStringList nombres;
    for (const auto &x : p)
        nombres.append(x.modulo + u'|' + x.nombre);
    // Only the first six are compared, one for each quality record. They open the list because
    // this document has no partidas.
    QCOMPARE(nombres.mid(0, 6),
             (QStringList{u"Calidad · PCDC|Hormigonado"_s, u"Calidad · PCDC|(control)"_s,
                          u"Calidad · Protocolos|PR-1 Moldajes"_s, u"Calidad · Riesgos|(riesgo)"_s,
                          u"Calidad · NC|NC 3 Fisura"_s, u"Calidad · Objetivos|(objetivo)"_s}));
}

void TstResponsabilidades::bitacoraDeAsignar()
{
    Colab c;
    const QString k = u"partida:x"_s;
    asignar(c, k, u"1.1 Radier"_s, {std::optional<QString>(u"c1"_s), {}, {}}, u"Ana"_s, u"Beto"_s,
            kAhora);
    // An optional that is present but empty clears the responsible person, while a plain {} leaves
    // that field alone. Naming the inner type here is what tells the two apart.
    asignar(c, k, u"1.1 Radier"_s, {std::optional<QString>(), {}, {}}, u"Ana"_s, {}, kAhora + 1);
    QCOMPARE(c.bitacora.size(), 2);
    // New entries go in at the front, so the first call is now at index 1.
    QCOMPARE(c.bitacora.at(1).texto, u"asignó «1.1 Radier» a Beto"_s);
    QCOMPARE(c.bitacora.at(0).texto, u"quitó el responsable de «1.1 Radier»"_s);
    QCOMPARE(c.bitacora.at(0).autor, u"Ana"_s);
    // El mismo estado no deja entrada; uno nuevo deja su valor guardado, no la etiqueta.
    asignar(c, k, u"1.1 Radier"_s, {{}, u"pendiente"_s, {}}, u"Ana"_s, {}, kAhora + 2);
    // An assignment whose state was never set already counts as pendiente, so this call changes
    // nothing and the size stays at 2.
    QCOMPARE(c.bitacora.size(), 2);
    asignar(c, k, u"1.1 Radier"_s, {{}, u"en-curso"_s, {}}, u"Ana"_s, {}, kAhora + 3);
    QCOMPARE(c.bitacora.first().texto, u"«1.1 Radier» → en-curso"_s);
    asignar(c, k, u"1.1 Radier"_s, {{}, {}, u"Revisar"_s}, u"Ana"_s, {}, kAhora + 4);
    QCOMPARE(c.bitacora.first().texto, u"dejó una nota en «1.1 Radier»"_s);
    // Ida y vuelta por el documento.
    const auto doc = c.enDocumento(documentoCon({}));
    const Colab leido = Colab::desdeDocumento(doc);
    QCOMPARE(leido.bitacora.size(), 4);
    QCOMPARE(leido.asignacion(k).estado, u"en-curso"_s);
    QCOMPARE(leido.asignacion(k).nota, u"Revisar"_s);
    QVERIFY(!leido.asignacion(k).responsableId);
    // The stamp follows the last change, the note at +4, not the state set at +3.
    QCOMPARE(leido.asignacion(k).actualizado, isoUtc(kAhora + 4));
}

void TstResponsabilidades::bitacoraSeCortaEn250()
{
    Colab c;
    // Goes one past the limit: the entry of i = 0 drops out, leaving i = 250 in front and i = 1 at
    // the end.
    for (int i = 0; i < 251; ++i)
        asignar(c, u"k"_s, u"P"_s, {{}, {}, QString::number(i)}, u"Ana"_s, {}, kAhora + i);
    QCOMPARE(c.bitacora.size(), 250);
    QCOMPARE(c.bitacora.first().ts, isoUtc(kAhora + 250));
    QCOMPARE(c.bitacora.last().ts, isoUtc(kAhora + 1));
}

void TstResponsabilidades::equipoYColores()
{
    comun::AlmacenAjustes a(m_tmp.filePath(u"eq.ini"_s));
    QVERIFY(leerEquipo(a).isEmpty());
    Colega noveno;
    for (int i = 0; i < 9; ++i)
        noveno = agregarColega(a, u"  Col %1 "_s.arg(i), u" ITO "_s, {});
    // Colours are handed out in order and then start again, so the ninth colleague, i = 8, gets
    // the first one.
    QCOMPARE(noveno.color, coloresEquipo().first());
    QCOMPARE(noveno.nombre, u"Col 8"_s);
    QCOMPARE(noveno.rol, u"ITO"_s);
    QCOMPARE(leerEquipo(a).at(1).color, u"#2E8B57"_s);
    quitarColega(a, leerEquipo(a).first().id);
    QCOMPARE(leerEquipo(a).size(), 8);
    // Text that does not parse gives an empty team, just like a settings file without the key.
    a.escribir(u"quelt_equipo"_s, u"{roto"_s);
    QVERIFY(leerEquipo(a).isEmpty());
}

void TstResponsabilidades::responsableFueraDelEquipo()
{
    // The team has c1 as Ana while the assignment stores Ana María, so the checks below show which
    // source wins: the current team first, then the stored name, then a fixed text.
    const QList<Colega> equipo{{u"c1"_s, u"Ana"_s, {}, {}, u"#0A8FB0"_s, {}}};
    Asignacion a;
    QCOMPARE(nombreResponsable(a, equipo), QString());
    a.responsableId = u"c1"_s;
    a.responsableNombre = u"Ana María"_s;
    QCOMPARE(nombreResponsable(a, equipo), u"Ana"_s);
    a.responsableId = u"c9"_s; // de otro computador: se muestra el nombre guardado
    QCOMPARE(nombreResponsable(a, equipo), u"Ana María"_s);
    a.responsableNombre.clear();
    QCOMPARE(nombreResponsable(a, equipo), u"(colega desconocido)"_s);
}

void TstResponsabilidades::fechaHoraBitacora_data()
{
    QTest::addColumn<QString>("ts");
    QTest::addColumn<QString>("texto");
    // Built in local time and converted to UTC for the input, so the expected 14:03 holds in
    // whatever time zone the test runs.
    const QDateTime local(QDate(2026, 1, 5), QTime(14, 3));
    QTest::newRow("valida") << local.toUTC().toString(Qt::ISODateWithMs) << u"05-ene, 14:03"_s;
    QTest::newRow("invalida") << u"ayer"_s << u"—"_s;
    QTest::newRow("vacia") << QString() << u"—"_s;
}

void TstResponsabilidades::fechaHoraBitacora()
{
    QFETCH(QString, ts);
    QFETCH(QString, texto);
    // The collab:: prefix is needed because the slot of the same name hides the free function
    // inside the class.
    QCOMPARE(collab::fechaHoraBitacora(ts), texto);
}

QTEST_GUILESS_MAIN(TstResponsabilidades)
#include "tst_responsabilidades.moc"
