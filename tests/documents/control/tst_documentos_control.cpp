// Documentos de control de obra leídos con lectores independientes: pdftotext para los PDF y
// openpyxl para las planillas. La obra de prueba tiene avance, tres estados de pago, una
// orden de cambio aprobada y una pendiente, y el cierre con multa y observaciones.

#include "documents/documentos_control.h"
#include "documents/grafico_curva_financiera.h"
#include "documents/reportes.h"
#include "documents/tipo_reporte.h"
#include "tests/comun/prueba_comun.h"
#include "tests/core/control/documentos_control.h"
#include "tests/documents/lectores.h"

#include <QJsonArray>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace zarvo;
using namespace zarvo::documents;

namespace {

// A fixed clock keeps the reports repeatable. It falls two days after the cut-off date stored in
// the test project, 31-03-2026, so a report that took the clock in place of the stored date would
// show it.
const QDateTime kAhora(QDate(2026, 4, 2), QTime(10, 0));

// Reads the file again on each call, so a test can alter its copy without touching the others.
// Without the fixture no result would mean anything, hence the abort.
budget::Presupuesto obra()
{
    QFile f(QStringLiteral(ZARVO_FIXTURES "/documentos/obra_con_avance.json"));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("falta la obra de prueba");
    return budget::Presupuesto::desdeJson(QJsonDocument::fromJson(f.readAll()).object());
}

// La obra con el control cambiado por `cambiar` (sobre su JSON).
template<typename F>
budget::Presupuesto obraCon(F cambiar)
{
    QJsonObject o = obra().aJson();
    // value() returns copies, so the changes made by cambiar reach the document only because c is
    // inserted back into o before rebuilding it.
    QJsonObject c = o.value("control"_L1).toObject();
    cambiar(c);
    o.insert("control"_L1, c);
    return budget::Presupuesto::desdeJson(o);
}

QString celda(const QJsonObject &libro, const QString &ref)
{
    const QJsonValue v = libro.value("celdas"_L1).toObject().value(ref).toObject().value("v"_L1);
    return v.isDouble() ? QString::number(v.toDouble(), 'g', 15) : v.toString();
}

// Filas de la hoja como textos (columna A … J), para buscar filas enteras.
QList<QStringList> filas(const QJsonObject &libro)
{
    // The result has 400 entries whatever the sheet holds, and entry 0 is sheet row 1: f[4] is row
    // 5. Rows past the end of the sheet are empty lists, so tests that want the last row must walk
    // back over them.
    QList<QStringList> r;
    const QJsonObject celdas = libro.value("celdas"_L1).toObject();
    for (int f = 1; f <= 400; ++f) {
        QStringList fila;
        for (char c = 'A'; c <= 'J'; ++c)
            fila << celda(libro, QLatin1Char(c) + QString::number(f));
        // Only the blanks at the end go, so expected rows need no padding. A blank in the middle
        // or at the start stays and keeps the later columns in their place.
        while (!fila.isEmpty() && fila.last().isEmpty())
            fila.removeLast();
        r << fila;
    }
    return r;
}

// Builds the report in memory through the same function for every type. It stops with qFatal
// because QVERIFY is meant for functions that return void, and this one returns the bytes.
QByteArray pdfDe(const budget::Presupuesto &doc, TipoReporte tipo, const QDateTime &ahora = kAhora)
{
    const auto a = construirReporte(doc, tipo, FormatoReporte::Pdf, u"02-04-2026"_s, ahora);
    if (!a)
        qFatal("no se construyó el PDF");
    return a->bytes;
}

// Counterpart of pdfDe() for the spreadsheet: builds it and reads it back as JSON, which celda()
// and filas() then query.
QJsonObject hojaDe(const budget::Presupuesto &doc, TipoReporte tipo,
                   const QDateTime &ahora = kAhora)
{
    const auto a = construirReporte(doc, tipo, FormatoReporte::Excel, u"02-04-2026"_s, ahora);
    if (!a)
        qFatal("no se construyó la planilla");
    return pruebas::leerXlsx(a->bytes);
}

// Ninguna palabra del contenido entra en la franja del pie (bajo su línea, a 32 del borde).
void sinTextoSobrePie(const QByteArray &pdf)
{
    // Heights grow downwards. A word that starts below this line is taken as the footer itself.
    // One that starts above it and ends past pie - 1 is content running into the footer: from pie
    // - 8 to pie + 2 fails, from pie - 12 to pie - 3 passes.
    const double pie = kAltoA4 - 32;
    for (const pruebas::PalabraPdf &p : pruebas::palabrasPdf(pdf)) {
        const bool delPie = p.y0 > pie; // el pie mismo está bajo su línea
        const bool cruza = p.y1 > pie - 1 && !delPie;
        // A failure here returns from this helper and not from the test that called it. A caller
        // that loops has to ask QTest::currentTestFailed() to stop.
        QVERIFY2(
            !cruza,
            qPrintable(
                u"«%1» en la página %2 toca el pie (y %3)"_s.arg(p.texto).arg(p.pagina).arg(p.y1)));
    }
}

} // namespace

// Holds no state: each test builds its own document, either from the test project, from a changed
// copy of it or from a few lines made by hand, so the order of the slots does not matter.
class TstDocumentosControl : public QObject
{
    Q_OBJECT
private slots:
    void informes_data();
    void informes();
    void planillaControl();
    void planillaMensual();
    void corteSinGuardarEsHoyLocal();
    void mensualSinEstadosNiOrdenes();
    void soloOrdenesPendientes();
    void comparativoLectura_data();
    void comparativoLectura();
    void comparativoSinLineas();
    void avancePorPartidaOrdenado();
    void ejecutivoSinCriticas();
    void recomendacionesNoPisanElPie();
    void certificado();
    void trazoCertificado_data();
    void trazoCertificado();
    void certificadoGlosaBajaLaTabla();
    void acta();
    void actaObservacionesLargas();
    void lineaDeComandos();
};

// One row per report type, with the name its sheet must have and phrases its PDF must contain. A
// new type of control report can be covered by adding a row, without touching the test body.
void TstDocumentosControl::informes_data()
{
    QTest::addColumn<TipoReporte>("tipo");
    QTest::addColumn<QString>("hoja");
    QTest::addColumn<QStringList>("textos");
    // Legend entry of the programmed curve as it comes out in the extracted text, shared by the
    // three rows whose report draws it.
    const QString curva = u"- - Programado"_s;
    QTest::newRow("control") << TipoReporte::Control << u"Informe de avance"_s
                             << QStringList{u"Informe de avance de obra"_s,
                                            u"Fecha de corte del control: 31-03-2026"_s, curva,
                                            u"Rango Monte Carlo (3.000 escenarios)"_s,
                                            u"Qué hacer para mejorar el rendimiento"_s};
    QTest::newRow("mensual") << TipoReporte::Mensual << u"Informe mensual"_s
                             << QStringList{u"Informe mensual de obra"_s,
                                            u"Período al corte: 31-03-2026"_s, curva,
                                            u"Avance financiero · estados de pago"_s,
                                            u"Cambio de especificación de ventanas"_s};
    QTest::newRow("ejecutivo") << TipoReporte::Ejecutivo << u"Dashboard ejecutivo"_s
                               << QStringList{u"Prob. cumplir plazo"_s, curva,
                                              u"Focos de atención"_s, u"Relleno y compactación"_s};
    QTest::newRow("avancepartida")
        << TipoReporte::AvancePartida << u"Avance por partida"_s
        << QStringList{u"ordenado de mayor a menor atraso"_s, u"Saldo"_s};
    QTest::newRow("comparativo") << TipoReporte::Comparativo << u"Físico vs financiero"_s
                                 << QStringList{u"Comparativo físico vs financiero"_s, u"TOTALES"_s,
                                                u"Lectura"_s,
                                                u"Hay 4.8 pts ejecutados aún no certificados"_s};
    QTest::newRow("cierre") << TipoReporte::Cierre << u"Acta de cierre"_s
                            << QStringList{u"Acta de recepción y liquidación final"_s,
                                           u"TOTAL FINAL A PAGAR"_s};
}

// Exports the same project in both formats, so a type that works as PDF but not as a spreadsheet
// also fails.
void TstDocumentosControl::informes()
{
    QFETCH(TipoReporte, tipo);
    QFETCH(QString, hoja);
    QFETCH(QStringList, textos);
    QVERIFY(reporteDisponible(tipo));
    const QString t = pruebas::textoPdf(pdfDe(obra(), tipo));
    // pdftotext -layout junta los espacios de los separadores "    ·    ".
    const QString simple = t.simplified();
    for (const QString &x : textos)
        QVERIFY2(simple.contains(x), qPrintable(x + u"\n"_s + t));
    // The total is left open because the number of pages is not what this test fixes.
    QVERIFY(t.contains(u"Página 1 de "_s));
    const QJsonObject libro = hojaDe(obra(), tipo);
    QCOMPARE(libro.value("hojas"_L1).toArray(), QJsonArray{hoja});
    // The double spaces around the dot are kept in the cell, unlike in the PDF text, which was
    // simplified before comparing.
    QCOMPARE(celda(libro, u"A2"_s), u"Edificio Los Aromos  ·  LA-2026"_s);
}

// Positions are part of what is checked. The list index is one less than the sheet row, so f[9]
// and the cells B10 and F10 belong to the same row.
void TstDocumentosControl::planillaControl()
{
    const QJsonObject libro = hojaDe(obra(), TipoReporte::Control);
    const QList<QStringList> f = filas(libro);
    QCOMPARE(f[0], QStringList{u"Informe de avance de obra"_s});
    QCOMPARE(f[4], (QStringList{u"Fecha de corte"_s, u"31-03-2026"_s}));
    QCOMPARE(f[5], (QStringList{u"Inicio general"_s, u"05-01-2026"_s, u"Término general"_s,
                                u"30-06-2026"_s, u"Término real"_s, u"—"_s}));
    // Porcentajes como número con formato, un decimal; la desviación como número simple.
    const QJsonObject celdas = libro.value("celdas"_L1).toObject();
    QCOMPARE(f[9][0], u"Avance real"_s);
    // The percent sign is quoted in the format, so it is literal text and does not multiply by
    // 100: the cell stores 32.1 and shows 32.1%. Storing 0.321 would show 0.3%.
    QCOMPARE(celdas.value("B10"_L1).toObject().value("nf"_L1).toString(), u"0.0\"%\""_s);
    QCOMPARE(celda(libro, u"B10"_s), u"32.1"_s);
    QCOMPARE(celda(libro, u"F10"_s), u"-6.4"_s);
    // Fila del SPI: redondeado a tres decimales, con el formato de número simple.
    qsizetype spi = -1;
    for (qsizetype i = 0; i < f.size(); ++i)
        if (!f[i].isEmpty() && f[i][0] == u"SPI"_s)
            spi = i;
    QVERIFY(spi > 0);
    // Back from list index to sheet row, which starts at 1.
    const QString ref = u"B"_s + QString::number(spi + 1);
    const double valor = celdas.value(ref).toObject().value("v"_L1).toDouble();
    // Holds only if the stored value was already rounded: 0.834 comes back as itself, while 0.8342
    // would come back as 0.834 and differ.
    QCOMPARE(valor, std::round(valor * 1000) / 1000);
    QVERIFY(valor > 0.8 && valor < 0.9);
    QCOMPARE(celdas.value(ref).toObject().value("nf"_L1).toString(), u"#,##0.###"_s);
    // Monte Carlo is expected two rows below the SPI. The count carries no thousands separator
    // here, whereas the PDF writes 3.000.
    QCOMPARE(f[spi + 2][0], u"Monte Carlo"_s);
    QCOMPARE(f[spi + 2][1], u"3000 escenarios"_s);
    // Las partidas muestran solo sus fechas propias; la de la tabla 1.1 tiene las suyas.
    QVERIFY(f.contains(QStringList{u"1.1"_s, u"Instalación de faena"_s, u"m²"_s, u"250"_s,
                                   u"05-01-2026"_s, u"20-01-2026"_s, u"250"_s, u"100"_s, u"100"_s,
                                   u"2125000"_s}));
    // Skips the empty rows that filas() adds up to 400. The loop ends at the latest on the title,
    // already checked in f[0].
    qsizetype ultima = f.size() - 1;
    while (f[ultima].isEmpty())
        --ultima;
    QCOMPARE(f[ultima].value(0), u"Palancas de recuperación"_s);
}

void TstDocumentosControl::planillaMensual()
{
    const QList<QStringList> f = filas(hojaDe(obra(), TipoReporte::Mensual));
    QCOMPARE(f[0], QStringList{u"Informe mensual de obra"_s});
    // Only the approved order enters the contract: 127879425 + 4800000 = 132679425. The pending
    // one, of -1250000, is left out of this sum.
    QVERIFY(f.contains(QStringList{u"Contrato base"_s, u"127879425"_s, u"Modificaciones (OC)"_s,
                                   u"4800000"_s, u"Contrato vigente"_s, u"132679425"_s}));
    // The pending order is still listed, with its state and its negative amount, so the reader
    // sees it although it does not change the contract.
    QVERIFY(f.contains(QStringList{u"N° 2"_s, u"15-03-2026"_s,
                                   u"Cambio de especificación de ventanas"_s, u"Pendiente"_s,
                                   u"-1250000"_s}));
    // Finding the heading row first makes the test independent of how many change orders come
    // before the table.
    const qsizetype ep
        = f.indexOf(QStringList{u"Estado de pago"_s, u"Fecha"_s, u"Acum %"_s, u"Bruto período"_s,
                                u"Retención"_s, u"Neto a pagar"_s});
    QVERIFY(ep > 0);
    // Payments follow the heading in order of number, so N° 3 is three rows below it. Its third
    // column is the accumulated percentage, 29, the same figure the certificate prints as 29.0%.
    QCOMPARE(f[ep + 3].value(0), u"N° 3"_s);
    QCOMPARE(f[ep + 3].value(2), u"29"_s);
}

void TstDocumentosControl::corteSinGuardarEsHoyLocal()
{
    // Without a stored cut-off date the report takes the day of the time it is given. At 23:45 in
    // a zone three hours behind UTC it is already 02:45 of the 11th in UTC, so a conversion to UTC
    // would show the wrong day there.
    const auto doc = obraCon([](QJsonObject &c) { c.remove("fechaCorte"_L1); });
    // Tarde en la noche sigue siendo el mismo día local.
    const QDateTime noche(QDate(2026, 3, 10), QTime(23, 45));
    QVERIFY(pruebas::textoPdf(pdfDe(doc, TipoReporte::Ejecutivo, noche))
                .contains(u"Fecha de corte: 10-03-2026"_s));
    QCOMPARE(filas(hojaDe(doc, TipoReporte::Control, noche))[4],
             (QStringList{u"Fecha de corte"_s, u"10-03-2026"_s}));
}

// Without payments or change orders, both formats must replace the table with a notice and omit
// the contract breakdown, instead of printing headings with nothing below.
void TstDocumentosControl::mensualSinEstadosNiOrdenes()
{
    const auto doc = obraCon([](QJsonObject &c) {
        c.remove("estadosPago"_L1);
        c.remove("ordenesCambio"_L1);
    });
    const QList<QStringList> f = filas(hojaDe(doc, TipoReporte::Mensual));
    qsizetype ultima = f.size() - 1;
    while (f[ultima].isEmpty())
        --ultima;
    // Being the last row with content, the notice also proves that no empty table follows it.
    QCOMPARE(f[ultima], QStringList{u"(Aún no hay estados de pago registrados.)"_s});
    // value(0) gives an empty string for an empty row, so the blank rows up to 400 pass without an
    // index check.
    for (const QStringList &fila : f)
        QVERIFY(!fila.value(0).startsWith(u"Contrato base"_s)
                && !fila.value(0).startsWith(u"Modificaciones de contrato"_s));
    const QString t = pruebas::textoPdf(pdfDe(doc, TipoReporte::Mensual));
    QVERIFY(t.contains(u"Aún no hay estados de pago registrados."_s));
    QVERIFY(!t.contains(u"Contrato base"_s));
    QVERIFY(!t.contains(u"Modificaciones de contrato"_s));
}

void TstDocumentosControl::soloOrdenesPendientes()
{
    const auto doc = obraCon([](QJsonObject &c) {
        // The array and the object inside it are copies, so each level has to be stored back: the
        // order into the array, and the array into the control.
        QJsonArray ocs = c.value("ordenesCambio"_L1).toArray();
        QJsonObject primera = ocs[0].toObject();
        primera.insert("estado"_L1, u"pendiente"_s);
        ocs[0] = primera;
        c.insert("ordenesCambio"_L1, ocs);
    });
    const QString t = pruebas::textoPdf(pdfDe(doc, TipoReporte::Mensual)).simplified();
    // With no approved order left, the first one keeps its line and its amount, now as pending,
    // but the breakdown that adds modifications to the base contract disappears.
    QVERIFY(t.contains(u"Muro de contención adicional en deslinde norte Pendiente + $4.800.000"_s));
    QVERIFY(!t.contains(u"Contrato base"_s));
    const QList<QStringList> f = filas(hojaDe(doc, TipoReporte::Mensual));
    for (const QStringList &fila : f)
        QVERIFY(fila.value(0) != u"Contrato base"_s);
}

// The difference is physical minus certified, in points. 505 of 1000 is 50.5 %, half a point above
// 50 %, and still counts as aligned; 515 gives 1.5 points ahead; 480 gives -2, which the text
// states as a positive 2.0 in the opposite direction.
void TstDocumentosControl::comparativoLectura_data()
{
    QTest::addColumn<double>("ejecutado");
    QTest::addColumn<QString>("lectura");
    // Certificado 500 de 1000 (50 %); el físico se mueve alrededor.
    QTest::newRow("medio punto") << 505.0
                                 << u"El avance físico y la certificación están alineados."_s;
    QTest::newRow("por delante")
        << 515.0
        << u"Hay 1.5 pts ejecutados aún no certificados: existe trabajo por incluir en el "
           "próximo estado de pago."_s;
    QTest::newRow("sobre-certificado")
        << 480.0
        << u"La certificación supera al avance físico en 2.0 pts: revisar una posible "
           "sobre-certificación."_s;
}

// Uses a project with a single item, so the overall percentages are those of that item and the
// expected reading can be worked out by hand.
void TstDocumentosControl::comparativoLectura()
{
    QFETCH(double, ejecutado);
    QFETCH(QString, lectura);
    // Executed and certified amounts are quantities of item p1, not percentages: 500 of its 1000
    // units are certified in the only payment.
    const QByteArray control
        = QJsonDocument(
              QJsonObject{{"avance"_L1, QJsonObject{{"p1"_L1, ejecutado}}},
                          {"estadosPago"_L1,
                           QJsonArray{QJsonObject{{"id"_L1, u"e1"_s},
                                                  {"numero"_L1, 1},
                                                  {"acum"_L1, QJsonObject{{"p1"_L1, 500}}}}}}})
              .toJson();
    const auto doc
        = pruebas::documento({pruebas::encabezado(u"t1"_s, u"titulo"_s, u"Obra gruesa"_s),
                              pruebas::partida(u"p1"_s, 1000, 1000)},
                             control);
    // The reading is longer than a line in the PDF. simplified() turns the line breaks into single
    // spaces, without which the phrase would not be found whole.
    QVERIFY2(pruebas::textoPdf(pdfDe(doc, TipoReporte::Comparativo)).simplified().contains(lectura),
             qPrintable(pruebas::textoPdf(pdfDe(doc, TipoReporte::Comparativo))));
}

// Covers the two edges of grouping by chapter: a document without lines, and an item that has no
// chapter above it.
void TstDocumentosControl::comparativoSinLineas()
{
    const auto vacio = pruebas::documento({});
    const QList<QStringList> f = filas(hojaDe(vacio, TipoReporte::Comparativo));
    // The project total is 0, so the row must show zeros and not the result of dividing by that
    // total. The first column is blank, and filas() keeps it because it is not at the end.
    QCOMPARE(f[3], (QStringList{QString(), u"TOTALES"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s,
                                u"0"_s}));
    QCOMPARE(f[4], QStringList{u"El proyecto no tiene capítulos."_s});
    QVERIFY(pruebas::textoPdf(pdfDe(vacio, TipoReporte::Comparativo))
                .contains(u"El proyecto no tiene capítulos con partidas."_s));
    // Partidas antes de todo capítulo: el grupo "Sin capítulo".
    const auto suelta = pruebas::documento({pruebas::partida(u"p0"_s, 1, 100),
                                            pruebas::encabezado(u"t1"_s, u"titulo"_s, u"A"_s),
                                            pruebas::partida(u"p1"_s, 1, 100)});
    // The group takes the first row below the headings, ahead of chapter A, because its item comes
    // first in the document.
    QCOMPARE(filas(hojaDe(suelta, TipoReporte::Comparativo))[3].value(1), u"Sin capítulo"_s);
}

void TstDocumentosControl::avancePorPartidaOrdenado()
{
    const QList<QStringList> f = filas(hojaDe(obra(), TipoReporte::AvancePartida));
    QCOMPARE(f[2].value(0), u"Código"_s);
    // La que más atrasa primero; los empates (desviación 0) en el orden del documento.
    QCOMPARE(f[3].mid(0, 6), (QStringList{u"2.2"_s, u"Relleno y compactación"_s, u"m³"_s, u"100"_s,
                                          u"60"_s, u"-40"_s}));
    // These rows tie, so their order 1.1, 1.2, 3.2.1 depends on the sort keeping equal items in
    // document order. A sort without that guarantee could exchange them.
    QCOMPARE(f[7].value(0), u"1.1"_s);
    QCOMPARE(f[8].value(0), u"1.2"_s);
    QCOMPARE(f[10].value(0), u"3.2.1"_s);
    // With no items, a notice takes the place of the first data row in the sheet and appears in
    // the PDF too.
    const auto vacio = pruebas::documento({});
    QCOMPARE(filas(hojaDe(vacio, TipoReporte::AvancePartida))[3],
             QStringList{u"El proyecto no tiene partidas."_s});
    QVERIFY(pruebas::textoPdf(pdfDe(vacio, TipoReporte::AvancePartida))
                .contains(u"El proyecto no tiene partidas."_s));
}

void TstDocumentosControl::ejecutivoSinCriticas()
{
    // Todo lo programado está ejecutado: ninguna partida atrasa.
    const auto doc = obraCon([](QJsonObject &c) {
        QJsonObject avance;
        // A named copy is needed: looping directly over obra().lineas would, before C++23, leave
        // the loop reading a list whose owner was already destroyed.
        const budget::Presupuesto base = obra();
        for (const auto &l : base.lineas)
            if (l.esPartida())
                avance.insert(l.id, l.cantidad);
        c.insert("avance"_L1, avance);
    });
    const QString t = pruebas::textoPdf(pdfDe(doc, TipoReporte::Ejecutivo));
    // The notice takes the place of the table, so the column heading must be absent as well.
    QVERIFY(t.contains(u"Sin partidas con atraso relevante al corte."_s));
    QVERIFY(!t.contains(u"Partida crítica"_s));
}

void TstDocumentosControl::recomendacionesNoPisanElPie()
{
    // Partidas atrasadas de nombre largo: la recomendación que las nombra ocupa varias líneas.
    // Con más o menos capítulos antes, las recomendaciones caen en cada altura de la página.
    // Unas doce líneas de detalle: la franja en que el fallo se vería es más alta que el paso.
    const QString largo = u"Partida de nombre muy largo para que el detalle de la recomendación "
                          "ocupe varias líneas en el informe impreso "_s.repeated(3);
    // Nineteen documents, from 0 to 36 chapters, move the recommendations down the page in small
    // steps until they have met the footer and the page break.
    for (int capitulos = 0; capitulos <= 36; capitulos += 2) {
        QJsonArray lineas;
        QJsonObject avance, prog;
        // At least four items are created even with fewer chapters, so there is something to name.
        // With 2 chapters there are two headings and four items; from 4 upwards, one item per
        // chapter.
        for (int i = 0; i < std::max(capitulos, 4); ++i) {
            if (i < capitulos)
                lineas.append(
                    pruebas::encabezado(u"t%1"_s.arg(i), u"titulo"_s, u"Capítulo %1"_s.arg(i)));
            const QString id = u"p%1"_s.arg(i);
            lineas.append(pruebas::partida(id, 100, 1000 + i, largo + QString::number(i)));
            // 10 of 100 units are done, while the cut-off, 20 February, is 50 days into a term of
            // 59, about 85 % of it. This puts the items well behind.
            avance.insert(id, 10);
        }
        QJsonObject o{{"nombre"_L1, u"Obra"_s},
                      {"ivaPct"_L1, 19},
                      {"lineas"_L1, lineas},
                      {"control"_L1, QJsonObject{{"fechaInicio"_L1, u"2026-01-01"_s},
                                                 {"fechaTerminoProg"_L1, u"2026-03-01"_s},
                                                 {"fechaCorte"_L1, u"2026-02-20"_s},
                                                 {"avance"_L1, avance}}}};
        const QByteArray pdf = pdfDe(budget::Presupuesto::desdeJson(o), TipoReporte::Control);
        sinTextoSobrePie(pdf);
        QVERIFY(pruebas::textoPdf(pdf).contains(u"Palancas de recuperación"_s));
        // Stops at the first document that fails inside sinTextoSobrePie(), which cannot end this
        // loop by itself, and adds the number of chapters needed to repeat the case.
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(u"con %1 capítulos"_s.arg(capitulos)));
    }
}

// Expected height is 110 - 100 × monto / total, since y grows downwards: 500 of 1000 gives 110 -
// 50 = 60.
void TstDocumentosControl::trazoCertificado_data()
{
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("monto");
    QTest::addColumn<double>("y");
    // Área de 100 de alto con la base en y = 110.
    QTest::newRow("mitad") << 1000.0 << 500.0 << 60.0;
    // 1500 of 1000 would be 150 % and reach y = -40, outside the area; the ratio stops at 1, which
    // is y = 10.
    QTest::newRow("sobre el contrato: tope arriba") << 1000.0 << 1500.0 << 10.0;
    // There is no ratio to compute with a total of 0, so the line has to rest on the base instead
    // of giving an infinite or undefined height.
    QTest::newRow("contrato 0: sobre la base") << 0.0 << 500.0 << 110.0;
    // A negative total would give a negative ratio, 500 / -200 = -2.5, and a point far below the
    // area. It is treated like 0.
    QTest::newRow("contrato negativo") << -200.0 << 500.0 << 110.0;
}

void TstDocumentosControl::trazoCertificado()
{
    QFETCH(double, total);
    QFETCH(double, monto);
    QFETCH(double, y);
    control::CurvaFinanciera c;
    c.total = total;
    // The first value of a point is its position as a fraction of the width: 0.5 falls at 10 + 200
    // × 0.5 = 110. Both points have the same amount, so the line is horizontal and one expected y
    // is enough.
    c.real = {{0, monto, 1}, {0.5, monto, 2}};
    // The namespace is needed because the test slot has the same name and, inside the class, hides
    // the function.
    const QPolygonF t = documents::trazoCertificado(QRectF(10, 10, 200, 100), c);
    QCOMPARE(t.size(), 2);
    QCOMPARE(t[0], QPointF(10, y));
    QCOMPARE(t[1], QPointF(110, y));
}

void TstDocumentosControl::certificado()
{
    const budget::Presupuesto doc = obra();
    // The payment is chosen by its internal id, not by the number shown on the certificate.
    const auto a = certificadoEstadoPago(doc, u"ep000003"_s, u"02-04-2026"_s);
    QVERIFY(a);
    // The file name writes "N 3" without the degree sign that the document itself carries.
    QCOMPARE(a->nombre, u"Edificio Los Aromos - EP N 3 - 02-04-2026.pdf"_s);
    QCOMPARE(a->mime, u"application/pdf"_s);
    const QString t = pruebas::textoPdf(a->bytes).simplified();
    QVERIFY2(t.contains(u"Estado de pago N° 3"_s), qPrintable(t));
    QVERIFY(t.contains(u"Fecha: 31-03-2026 · Contrato vigente (neto): $132.679.425 · Avance "
                       "acumulado: 29.0%"_s));
    QVERIFY(t.contains(u"Órdenes de cambio certificadas"_s));
    // Of the order, 40 % was certified before and 75 % is accumulated now, so this payment takes
    // the difference: 35 % of 4.800.000 is 1.680.000.
    QVERIFY(t.contains(u"N° 1 Muro de contención adicional en deslinde norte $4.800.000 40.0% "
                       "75.0% $1.680.000"_s));
    QVERIFY(t.contains(u"Retención (5%) - $597.397"_s));
    QVERIFY(t.contains(u"NETO A PAGAR $12.912.152"_s));
    QVERIFY(t.contains(u"Contratista Inspección Técnica de Obra"_s));
    QVERIFY(t.contains(u"Página 1 de 1"_s));
    // An unknown id gives an empty result and no document, so callers must check it before using
    // the bytes.
    QVERIFY(!certificadoEstadoPago(doc, u"no-existe"_s, u"x"_s));
}

void TstDocumentosControl::certificadoGlosaBajaLaTabla()
{
    // Sin glosa la tabla empieza 12 bajo la línea de datos; con una glosa de una línea, 24.
    const auto inicioTabla = [](const budget::Presupuesto &doc, const QString &id) {
        // Measures from the data line to the table heading instead of from the top of the page, so
        // a change in the header above affects both certificates equally and cancels out.
        const auto a = certificadoEstadoPago(doc, id, u"x"_s);
        const auto palabras = pruebas::palabrasPdf(a->bytes);
        const auto *fecha = pruebas::buscarPalabra(palabras, u"Fecha:"_s);
        const auto *codigo = pruebas::buscarPalabra(palabras, u"Código"_s);
        return codigo->y0 - fecha->y0;
    };
    const budget::Presupuesto doc = obra();
    // Payment 3 has a description and payment 2 does not: 24 - 12 = 12. Rounding absorbs the
    // fractions in the word positions.
    QCOMPARE(qRound(inicioTabla(doc, u"ep000003"_s) - inicioTabla(doc, u"ep000002"_s)), 12);
}

void TstDocumentosControl::acta()
{
    const QString t = pruebas::textoPdf(pdfDe(obra(), TipoReporte::Cierre)).simplified();
    QVERIFY2(t.contains(u"Recepción provisional de la obra · Fecha: 12-07-2026"_s), qPrintable(t));
    // From 30-06-2026 to 12-07-2026 there are 12 days of delay.
    QVERIFY(t.contains(u"Término programado: 30-06-2026 · Días de atraso: 12 · Avance "
                       "certificado: 29.0%"_s));
    QVERIFY(t.contains(u"Modificaciones (OC) + $4.800.000"_s));
    QVERIFY(t.contains(u"Multa por atraso - $1.800.000"_s));
    QVERIFY(t.contains(u"por un total de $100.412.585."_s));
    // The third signature is that of the owner named in the project. The second half of this test
    // covers what appears when there is none.
    QVERIFY(t.contains(u"Contratista Inspección Técnica (ITO) Inmobiliaria Los Aromos SpA"_s));

    const QList<QStringList> f = filas(hojaDe(obra(), TipoReporte::Cierre));
    QCOMPARE(f[0], QStringList{u"Acta de recepción y liquidación final"_s});
    QCOMPARE(f[4], (QStringList{u"Tipo de recepción"_s, u"Provisional"_s}));
    QCOMPARE(f[7], (QStringList{u"Días de atraso"_s, u"12"_s}));
    // The sheet stores the fine as a negative number, while the PDF writes the sign apart from the
    // amount.
    QVERIFY(f.contains(QStringList{u"Multa por atraso"_s, u"-1800000"_s}));
    QVERIFY(f.contains(QStringList{u"Total final a pagar"_s, u"100412585"_s}));
    // The text is in the row below its heading, and its beginning is enough to identify it. If the
    // heading were missing, indexOf would give -1 and the comparison would fall on the title in
    // f[0] and fail, without leaving the list.
    QCOMPARE(f[f.indexOf(QStringList{u"Observaciones"_s}) + 1].value(0).left(20),
             u"Quedan pendientes: s"_s);

    // Sin órdenes, sin propietario ni observaciones: una sola fila de contrato, "Mandante".
    QJsonObject o = obra().aJson();
    // Edited here and not with obraCon() because the owner is in antecedentes, outside the control
    // object that function hands over.
    QJsonObject c = o.value("control"_L1).toObject();
    c.remove("ordenesCambio"_L1);
    // Replaces the closing data as a whole, so the fine and the observations of the test project
    // disappear with it.
    c.insert("cierre"_L1, QJsonObject{{"tipo"_L1, u"definitiva"_s}});
    o.insert("control"_L1, c);
    QJsonObject ant = o.value("antecedentes"_L1).toObject();
    ant.insert("propietario"_L1, QString());
    o.insert("antecedentes"_L1, ant);
    const auto simple = budget::Presupuesto::desdeJson(o);
    const QString ts = pruebas::textoPdf(pdfDe(simple, TipoReporte::Cierre)).simplified();
    QVERIFY(ts.contains(u"Recepción definitiva de la obra"_s));
    QVERIFY(ts.contains(u"Monto del contrato (neto)"_s));
    QVERIFY(!ts.contains(u"Observaciones"_s));
    // With the owner's name empty, the third signature falls back to the generic "Mandante"
    // instead of a blank.
    QVERIFY(ts.contains(u"Inspección Técnica (ITO) Mandante"_s));
}

void TstDocumentosControl::actaObservacionesLargas()
{
    // Each word carries its number, so the presence of the last one shows that the text was not
    // cut at the end of a page.
    QStringList palabras;
    for (int i = 0; i < 1500; ++i)
        palabras << u"pendiente%1"_s.arg(i);
    const auto doc = obraCon([&palabras](QJsonObject &c) {
        QJsonObject k = c.value("cierre"_L1).toObject();
        k.insert("observaciones"_L1, palabras.join(u' '));
        c.insert("cierre"_L1, k);
    });
    const QByteArray pdf = pdfDe(doc, TipoReporte::Cierre);
    QVERIFY(pruebas::paginasPdf(pdf) >= 2);
    // The long text must break before the footer on each page, not merely continue on the next
    // one.
    sinTextoSobrePie(pdf);
    const QString t = pruebas::textoPdf(pdf);
    QVERIFY(t.contains(u"pendiente1499"_s));
    // The closing statement comes after the observations and must survive however many pages they
    // take.
    QVERIFY(t.contains(u"Las partes dejan constancia"_s));
}

void TstDocumentosControl::lineaDeComandos()
{
    pruebas::DatosTemporales datos;
    const QString json = QStringLiteral(ZARVO_FIXTURES "/documentos/obra_con_avance.json");
    // Sin corte guardado, --ahora fija el corte y la simulación: dos corridas dan lo mismo.
    const QString sinCorte = datos.archivo(u"sin_corte.json"_s);
    {
        QJsonObject o = obra().aJson();
        QJsonObject c = o.value("control"_L1).toObject();
        c.remove("fechaCorte"_L1);
        o.insert("control"_L1, c);
        // f lives in this block so that it is closed, and its contents on disk, before the first
        // run reads the file.
        QFile f(sinCorte);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(o).toJson());
    }
    QStringList textos;
    // The output names are relative, so the files land in the folder of the run, where
    // datos.archivo() finds them.
    for (const QString &salida : {u"a.pdf"_s, u"b.pdf"_s}) {
        const auto r = pruebas::correrCli({u"exportar"_s, sinCorte, u"--reporte"_s, u"control"_s,
                                           u"--formato"_s, u"pdf"_s, u"--ahora"_s,
                                           u"2026-03-20T18:30"_s, u"-o"_s, salida},
                                          60000, datos.ruta());
        QCOMPARE(r.codigo, 0);
        QFile f(datos.archivo(salida));
        QVERIFY(f.open(QIODevice::ReadOnly));
        textos << pruebas::textoPdf(f.readAll());
    }
    QVERIFY(textos[0].contains(u"Fecha de corte del control: 20-03-2026"_s));
    // The report includes the Monte Carlo range, so equal texts mean that the simulation also
    // repeats when the time is the same. The extracted text is compared, not the bytes of the PDF.
    QCOMPARE(textos[0], textos[1]);

    // Here --ep takes the visible number of the payment, unlike certificadoEstadoPago(), which
    // takes its id. --ahora is given without a time, and its day goes into the file name.
    const auto cert = pruebas::correrCli(
        {u"certificado"_s, json, u"--ep"_s, u"2"_s, u"--ahora"_s, u"2026-04-02"_s}, 60000,
        datos.ruta());
    QCOMPARE(cert.codigo, 0);
    QCOMPARE(cert.out.trimmed(), QByteArray("Edificio Los Aromos - EP N 2 - 02-04-2026.pdf"));
    QFile f(datos.archivo(u"Edificio Los Aromos - EP N 2 - 02-04-2026.pdf"_s));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(pruebas::textoPdf(f.readAll()).contains(u"Estado de pago N° 2"_s));

    // A number that no payment has is treated as a mistake in the arguments, with code 2 and a
    // message that repeats the number.
    const auto falta
        = pruebas::correrCli({u"certificado"_s, json, u"--ep"_s, u"9"_s}, 60000, datos.ruta());
    QCOMPARE(falta.codigo, 2);
    QVERIFY(
        QString::fromUtf8(falta.err).contains(u"El proyecto no tiene el estado de pago N° 9."_s));
    // A date that cannot be read is rejected with code 2 instead of silently falling back to the
    // current time.
    const auto malAhora = pruebas::correrCli({u"exportar"_s, json, u"--reporte"_s, u"mensual"_s,
                                              u"--formato"_s, u"excel"_s, u"--ahora"_s, u"ayer"_s},
                                             60000, datos.ruta());
    QCOMPARE(malAhora.codigo, 2);
}

QTEST_MAIN(TstDocumentosControl)
#include "tst_documentos_control.moc"
