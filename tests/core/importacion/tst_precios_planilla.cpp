// Devolución de precios a la planilla del mandante: en la copia solo cambian las celdas de
// precio (y de total sin fórmula) de las filas importadas; todo lo demás, leído con un lector
// independiente (openpyxl), es idéntico al original, y LibreOffice recalcula los totales.

#include "core/budget/importacion/hojas.h"
#include "core/budget/importacion/importacion.h"
#include "core/budget/importacion/precios_planilla.h"
#include "tests/comun/prueba_comun.h"
#include "tests/core/importacion/zip_prueba.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <xlsxwriter.h>

using namespace zarvo::budget;
using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray fixture(const QString &nombre)
{
    return leer(QStringLiteral(ZARVO_FIXTURES "/hojas/") + nombre);
}

// Libro escrito con libxlsxwriter: título combinado y con estilo, totales con fórmula, un
// precio con fórmula, una segunda hoja que usa la primera, un nombre definido y anchos.
QByteArray libroConFormulas()
{
    QTemporaryDir dir;
    const QByteArray ruta = QFile::encodeName(dir.filePath(u"l.xlsx"_s));
    lxw_workbook *libro = workbook_new(ruta.constData());
    lxw_worksheet *h = workbook_add_worksheet(libro, "Itemizado");
    lxw_format *negrita = workbook_add_format(libro);
    format_set_bold(negrita);
    format_set_bg_color(negrita, 0xDDEEFF);
    lxw_format *pesos = workbook_add_format(libro);
    format_set_num_format(pesos, "#,##0");
    format_set_border(pesos, LXW_BORDER_THIN);
    worksheet_merge_range(h, 0, 0, 0, 5, "PRESUPUESTO OFICIAL", negrita);
    worksheet_set_column(h, 1, 1, 42, nullptr);
    const char *enc[] = {"Ítem", "Descripción", "Unidad", "Cantidad", "P. Unitario", "Total"};
    for (lxw_col_t c = 0; c < 6; ++c)
        worksheet_write_string(h, 2, c, enc[c], negrita);
    struct F
    {
        const char *item, *desc, *unidad;
        double cant;
    };
    const F filas[] = {{"1", "OBRA GRUESA", nullptr, 0},
                       {"1.1", "Excavación", "m3", 20},
                       {"1.2", "Hormigón H-25", "m3", 12.5},
                       {"1.3", "Moldaje", "m2", 40},
                       {"1.4", "Aseo final", "gl", 1}};
    for (lxw_row_t i = 0; i < 5; ++i) {
        const lxw_row_t r = 3 + i;
        worksheet_write_string(h, r, 0, filas[i].item, nullptr);
        worksheet_write_string(h, r, 1, filas[i].desc, nullptr);
        if (!filas[i].unidad)
            continue;
        worksheet_write_string(h, r, 2, filas[i].unidad, nullptr);
        worksheet_write_number(h, r, 3, filas[i].cant, nullptr);
        const QByteArray fila = QByteArray::number(r + 1);
        if (i == 3) // el precio del moldaje lo calcula la planilla
            worksheet_write_formula(h, r, 4, "=E5*2", pesos);
        else
            worksheet_write_blank(h, r, 4, pesos);
        if (i != 4) // el aseo no tiene fórmula de total
            worksheet_write_formula(h, r, 5, QByteArray("=D" + fila + "*E" + fila).constData(),
                                    pesos);
    }
    worksheet_write_formula(h, 9, 5, "=SUM(F4:F8)", pesos);
    lxw_worksheet *notas = workbook_add_worksheet(libro, "Notas");
    worksheet_write_string(notas, 0, 0, "Total ofertado", negrita);
    worksheet_write_formula(notas, 0, 1, "=Itemizado!F10", pesos);
    workbook_define_name(libro, "TotalOferta", "=Itemizado!$F$10");
    workbook_close(libro);
    return leer(QString::fromLocal8Bit(ruta));
}

// Importa la hoja como lo hace el programa y pone a cada partida un precio conocido.
Presupuesto importarConPrecios(const QByteArray &libro, const QString &archivo)
{
    const auto hojas = leerHojas(libro);
    Presupuesto doc;
    if (!hojas)
        return doc;
    const Hoja &h = hojas->first();
    const auto d = detectarEncabezado(h.filas);
    doc.lineas = filasALineas(h, d.fila, d.mapeo);
    doc.extra.insert("planillaOrigen"_L1, planillaOrigen(archivo, h, d.fila, d.mapeo));
    double precio = 1000;
    for (auto &l : doc.lineas)
        if (l.esPartida())
            l.precioUnitario = (precio += 1111);
    return doc;
}

QJsonObject volcar(const QByteArray &libro)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(u"v.xlsx"_s);
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(libro) != libro.size())
        return {};
    f.close();
    QProcess p;
    p.start(u"/usr/bin/python3"_s,
            {QStringLiteral(ZARVO_FIXTURES "/../core/importacion/volcar_libro.py"), ruta});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        qWarning("%s", p.readAllStandardError().constData());
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// Las celdas de `hoja` que difieren entre los dos volcados, como "B3".
QStringList celdasDistintas(const QJsonObject &a, const QJsonObject &b, const QString &hoja)
{
    const QJsonObject ca = a.value("hojas"_L1)[hoja]["celdas"_L1].toObject();
    const QJsonObject cb = b.value("hojas"_L1)[hoja]["celdas"_L1].toObject();
    QStringList r;
    for (const QString &k : ca.keys() + cb.keys())
        if (ca.value(k) != cb.value(k) && !r.contains(k))
            r.append(k);
    r.sort();
    return r;
}

} // namespace

class TstPreciosPlanilla : public QObject
{
    Q_OBJECT
private slots:
    void soloCambianLosPrecios_data();
    void soloCambianLosPrecios();
    void libreOfficeRecalcula();
    void filasQueNoSeEscriben();
    void librosQueNoSeEscriben_data();
    void librosQueNoSeEscriben();
    void comando();
    void xmlConPrefijoYSinReferencias();
};

void TstPreciosPlanilla::soloCambianLosPrecios_data()
{
    QTest::addColumn<QByteArray>("libro");
    QTest::addColumn<QStringList>("cambiadas"); // celdas de la primera hoja que deben cambiar
    // openpyxl: textos en línea, combinaciones, una fecha con formato, filas en blanco.
    QTest::newRow("openpyxl") << fixture(u"presupuesto_openpyxl.xlsx"_s)
                              << QStringList{u"E10"_s, u"E11"_s, u"E13"_s, u"E6"_s, u"E9"_s,
                                             u"F10"_s, u"F11"_s, u"F13"_s, u"F6"_s, u"F9"_s};
    // LibreOffice: textos compartidos y estilos propios.
    QTest::newRow("LibreOffice") << fixture(u"presupuesto_libreoffice.xlsx"_s)
                                 << QStringList{u"E10"_s, u"E11"_s, u"E13"_s, u"E6"_s, u"E9"_s,
                                                u"F10"_s, u"F11"_s, u"F13"_s, u"F6"_s, u"F9"_s};
    // libxlsxwriter: totales con fórmula (quedan), un precio con fórmula (no se toca) y el
    // total sin fórmula del aseo (se escribe).
    QTest::newRow("libxlsxwriter")
        << libroConFormulas() << QStringList{u"E5"_s, u"E6"_s, u"E8"_s, u"F8"_s};
}

void TstPreciosPlanilla::soloCambianLosPrecios()
{
    QFETCH(QByteArray, libro);
    QFETCH(QStringList, cambiadas);
    QVERIFY(!libro.isEmpty());
    const Presupuesto doc = importarConPrecios(libro, u"mandante.xlsx"_s);
    const auto hojas = leerHojas(libro);
    const auto r = devolverPrecios(libro, *hojas, doc, false);
    QVERIFY2(r.has_value(), r ? "" : qPrintable(r.error()));

    const QJsonObject antes = volcar(libro);
    const QJsonObject despues = volcar(r->libro);
    QVERIFY(!antes.isEmpty() && !despues.isEmpty());
    const QString primera = hojas->first().nombre;
    QCOMPARE(celdasDistintas(antes, despues, primera), cambiadas);
    // Las demás hojas, combinaciones, anchos, altos y nombres, idénticos.
    for (const QString &h : antes.value("hojas"_L1).toObject().keys()) {
        if (h != primera)
            QCOMPARE(celdasDistintas(antes, despues, h), QStringList());
        for (const auto clave : {"combinadas"_L1, "anchos"_L1, "altos"_L1})
            QCOMPARE(despues.value("hojas"_L1)[h][clave], antes.value("hojas"_L1)[h][clave]);
    }
    QCOMPARE(despues.value("nombres"_L1), antes.value("nombres"_L1));

    // Cada precio escrito es el de su línea, como número, y conserva el estilo de la celda.
    const QJsonObject celdas = despues.value("hojas"_L1)[primera]["celdas"_L1].toObject();
    const QJsonObject celdasAntes = antes.value("hojas"_L1)[primera]["celdas"_L1].toObject();
    int escritas = 0;
    for (const auto &l : doc.lineas) {
        const auto o = origenDe(l);
        const QString ref = u"E"_s + QString::number(o->fila);
        if (!l.esPartida() || !cambiadas.contains(ref))
            continue;
        ++escritas;
        QCOMPARE(celdas.value(ref)["v"_L1].toDouble(), l.precioUnitario);
        QCOMPARE(celdas.value(ref)["t"_L1].toString(), u"n"_s);
        if (celdasAntes.contains(ref))
            QCOMPARE(celdas.value(ref)["e"_L1], celdasAntes.value(ref)["e"_L1]);
    }
    QCOMPARE(r->escritas, escritas);

    // Un documento que no recuerda la importación (solo el origen de cada línea) reconoce las
    // columnas en el encabezado de la hoja y escribe lo mismo.
    Presupuesto sinMapeo = doc;
    sinMapeo.extra.remove("planillaOrigen"_L1);
    const auto r2 = devolverPrecios(libro, *hojas, sinMapeo, false);
    QVERIFY2(r2.has_value(), r2 ? "" : qPrintable(r2.error()));
    QCOMPARE(r2->libro, r->libro);
}

// LibreOffice abre la copia, recalcula los totales con fórmula y da el total general.
void TstPreciosPlanilla::libreOfficeRecalcula()
{
    const QByteArray libro = libroConFormulas();
    const Presupuesto doc = importarConPrecios(libro, u"mandante.xlsx"_s);
    const auto r = devolverPrecios(libro, *leerHojas(libro), doc, false);
    QVERIFY(r.has_value());
    QTemporaryDir dir;
    QFile f(dir.filePath(u"copia.xlsx"_s));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(r->libro);
    f.close();
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start(u"soffice"_s, {u"-env:UserInstallation=file://"_s + dir.filePath(u"perfil"_s),
                           u"--headless"_s, u"--convert-to"_s, u"csv"_s, u"copia.xlsx"_s});
    if (!p.waitForStarted(10000))
        QSKIP("LibreOffice no está instalado");
    QVERIFY(p.waitForFinished(180000));
    const QList<QByteArray> lineas = leer(dir.filePath(u"copia.csv"_s)).split('\n');
    QVERIFY2(lineas.size() >= 10, lineas.join('\n').constData());
    // Excavación 20 × 2.111, hormigón 12,5 × 3.222; el moldaje es una fórmula (=E5*2) sobre
    // el precio nuevo de la excavación; aseo 1 × 5.444 (sin fórmula, escrito).
    const double esperado = 20 * 2111 + 12.5 * 3222 + 40 * (2 * 2111) + 1 * 5444;
    const QList<QByteArray> total = lineas.at(9).split(',');
    QCOMPARE(total.value(5).toDouble(), esperado);
}

void TstPreciosPlanilla::filasQueNoSeEscriben()
{
    const QByteArray libro = fixture(u"presupuesto_openpyxl.xlsx"_s);
    Presupuesto doc = importarConPrecios(libro, u"mandante.xlsx"_s);
    // Fila 9: la línea se cambió de descripción; fila 10: se eliminó; fila 11: su origen
    // apunta a la fila 13 (la de la señalética, que se movió); una línea agregada a mano.
    for (auto &l : doc.lineas) {
        const auto o = origenDe(l);
        if (o->fila == 9)
            l.descripcion = u"Otra cosa"_s;
        if (o->fila == 11)
            l.extra.insert("origen"_L1,
                           QJsonObject{{"hoja"_L1, u"Presupuesto"_s}, {"fila"_L1, 11}});
    }
    doc.lineas.removeIf([](const LineaPresupuesto &l) { return origenDe(l)->fila == 10; });
    LineaPresupuesto nueva;
    nueva.descripcion = u"Agregada"_s;
    doc.lineas.append(nueva);
    QJsonObject origen13{{"hoja"_L1, u"Presupuesto"_s}, {"fila"_L1, 6}};
    for (auto &l : doc.lineas)
        if (l.descripcion.contains(u"Señalética"_s))
            l.extra.insert("origen"_L1, origen13);

    const auto r = devolverPrecios(libro, *leerHojas(libro), doc, true);
    QVERIFY(r.has_value());
    const QJsonArray omitidas = r->aJson().value("omitidas"_L1).toArray();
    QStringList vistas;
    for (const auto &o : omitidas)
        vistas.append(QString::number(o["fila"_L1].toInteger()) + u": "_s
                      + o["motivo"_L1].toString());
    QCOMPARE(vistas.size(), 4);
    QVERIFY2(vistas.at(0).startsWith(u"6: la fila se movió"_s) && vistas.at(0).contains(u"13"_s),
             qPrintable(vistas.join(u'\n')));
    QVERIFY2(vistas.at(1).startsWith(u"9: la descripción"_s), qPrintable(vistas.at(1)));
    QVERIFY2(vistas.at(2).startsWith(u"10: la línea de esta fila ya no está"_s),
             qPrintable(vistas.at(2)));
    QVERIFY2(vistas.at(3).startsWith(u"13: la línea de esta fila ya no está"_s),
             qPrintable(vistas.at(3)));
    QCOMPARE(r->escritas, 1); // solo la enfierradura (fila 11)
}

void TstPreciosPlanilla::librosQueNoSeEscriben_data()
{
    QTest::addColumn<QByteArray>("libro");
    QTest::addColumn<QString>("hoja"); // hoja que el documento recuerda
    QTest::addColumn<QString>("mensaje");
    const QByteArray bueno = fixture(u"presupuesto_openpyxl.xlsx"_s);
    QTest::newRow("hoja renombrada")
        << bueno << u"Itemizado"_s << u"no tiene la hoja «Itemizado»"_s;
    QTest::newRow("xls") << fixture(u"presupuesto_libreoffice.xls"_s) << u"Presupuesto"_s
                         << u"guárdelo como .xlsx"_s;
    QByteArray cortado = bueno.left(bueno.size() / 2);
    QTest::newRow("zip cortado") << cortado << u"Presupuesto"_s << u"dañado"_s;
    QTest::newRow("no es planilla")
        << QByteArray("hola") << u"Presupuesto"_s << u"no es un libro XLSX"_s;
}

void TstPreciosPlanilla::librosQueNoSeEscriben()
{
    QFETCH(QByteArray, libro);
    QFETCH(QString, hoja);
    QFETCH(QString, mensaje);
    const QByteArray bueno = fixture(u"presupuesto_openpyxl.xlsx"_s);
    Presupuesto doc = importarConPrecios(bueno, u"mandante.xlsx"_s);
    QJsonObject origen = doc.extra.value("planillaOrigen"_L1).toObject();
    origen.insert("hoja"_L1, hoja);
    doc.extra.insert("planillaOrigen"_L1, origen);
    for (auto &l : doc.lineas)
        l.extra.insert("origen"_L1, QJsonObject{{"hoja"_L1, hoja}, {"fila"_L1, origenDe(l)->fila}});
    // Las celdas leídas son las del libro bueno: lo que falla es el paquete mismo.
    const auto r = devolverPrecios(libro, *leerHojas(bueno), doc, true);
    QVERIFY(!r.has_value());
    QVERIFY2(r.error().contains(mensaje), qPrintable(r.error()));
}

// zarvo-cli precios-a-planilla: escribe la copia y el informe; nunca el original.
void TstPreciosPlanilla::comando()
{
    QTemporaryDir dir;
    const QString original = dir.filePath(u"mandante.xlsx"_s);
    const QByteArray libro = fixture(u"presupuesto_openpyxl.xlsx"_s);
    {
        QFile f(original);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(libro);
    }
    const QString json = dir.filePath(u"p.json"_s);
    {
        QFile f(json);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(presupuestoATexto(importarConPrecios(libro, original)));
    }
    const QString salida = dir.filePath(u"con precios.xlsx"_s);
    const auto bien = zarvo::pruebas::correrCli(
        {u"precios-a-planilla"_s, json, original, u"-o"_s, salida, u"--precio"_s, u"directo"_s},
        60000);
    QCOMPARE(bien.codigo, 0);
    const QJsonObject informe = QJsonDocument::fromJson(bien.out).object();
    QCOMPARE(informe.value("escritas"_L1).toInt(), 5);
    QCOMPARE(informe.value("omitidas"_L1).toArray(), QJsonArray());
    QVERIFY(leer(salida).startsWith("PK"));
    QCOMPARE(leer(original), libro);

    const QStringList malos[] = {
        {json, original, u"-o"_s, original},                         // la salida es el original
        {json, original},                                            // sin -o
        {json, original, u"-o"_s, salida, u"--precio"_s, u"neto"_s}, // precio desconocido
        {json, QStringLiteral(ZARVO_FIXTURES "/hojas/presupuesto_libreoffice.xls"), u"-o"_s,
         dir.filePath(u"x.xlsx"_s)}, // .xls
        {dir.filePath(u"no.json"_s), original, u"-o"_s, dir.filePath(u"y.xlsx"_s)},
    };
    for (const QStringList &args : malos) {
        const auto s
            = zarvo::pruebas::correrCli(QStringList{u"precios-a-planilla"_s} + args, 60000);
        QVERIFY2(s.codigo == 2, qPrintable(args.join(u' ') + u" → "_s + QString::fromUtf8(s.err)));
        QVERIFY(!s.err.isEmpty());
    }
    QCOMPARE(leer(original), libro);
    QVERIFY(!QFile::exists(dir.filePath(u"x.xlsx"_s)));
}

// Una hoja como las de otros programas: prefijo de espacio de nombres, filas y celdas sin
// referencia, celdas vacías que se cierran solas, un precio escrito como texto en línea, una
// fila sin celda de precio (se inserta en su lugar) y un total con fórmula.
void TstPreciosPlanilla::xmlConPrefijoYSinReferencias()
{
    const QByteArray hoja
        = R"(<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><x:sheetData>)"
          R"(<x:row><x:c t="inlineStr"><x:is><x:t>Descripción</x:t></x:is></x:c><x:c t="inlineStr"><x:is><x:t>Cantidad</x:t></x:is></x:c><x:c t="inlineStr"><x:is><x:t>P. Unitario</x:t></x:is></x:c><x:c t="inlineStr"><x:is><x:t>Total</x:t></x:is></x:c></x:row>)"
          R"(<x:row><x:c t="inlineStr"><x:is><x:t>Excavación</x:t></x:is></x:c><x:c><x:v>2</x:v></x:c><x:c s="4" t="inlineStr"><x:is><x:t>$ 10</x:t></x:is></x:c><x:c><x:f>B2*C2</x:f><x:v>20</x:v></x:c></x:row>)"
          R"(<x:row r="4"><x:c r="A4" t="inlineStr"><x:is><x:t>Relleno</x:t></x:is></x:c><x:c r="B4"><x:v>3</x:v></x:c><x:c r="D4"/></x:row>)"
          R"(</x:sheetData></x:worksheet>)";
    const QByteArray libro = zarvo::pruebas::xlsxDeUnaHoja({"xl/worksheets/sheet1.xml", hoja});
    QVERIFY(!libro.isEmpty());
    Presupuesto doc = importarConPrecios(libro, u"m.xlsx"_s);
    QCOMPARE(doc.lineas.size(), 2);
    const auto r = devolverPrecios(libro, *leerHojas(libro), doc, false);
    QVERIFY2(r.has_value(), r ? "" : qPrintable(r.error()));
    QCOMPARE(r->escritas, 2);
    const auto copia = leerHojas(r->libro);
    QVERIFY2(copia.has_value(), copia ? "" : qPrintable(copia.error()));
    const QList<Fila> &f = copia->first().filas;
    QCOMPARE(copia->first().numeros, QList<qint64>({1, 2, 4}));
    QCOMPARE(f.at(1).value(2), QVariant(doc.lineas.at(0).precioUnitario));
    QCOMPARE(f.at(1).value(3),
             QVariant()); // fórmula: sin resultado guardado, la recalcula la planilla
    QCOMPARE(f.at(2).value(2), QVariant(doc.lineas.at(1).precioUnitario));
    QCOMPARE(f.at(2).value(3), QVariant(3 * doc.lineas.at(1).precioUnitario));
    QCOMPARE(f.at(0), leerHojas(libro)->first().filas.at(0));
}

QTEST_APPLESS_MAIN(TstPreciosPlanilla)
#include "tst_precios_planilla.moc"
