// zarvo-cli importar: salida JSON, opciones y archivos ilegibles.

#include "comun/prueba_comun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Salida
{
    int codigo = -1;
    QJsonObject json;
    QString err;
};

Salida importar(const QStringList &args)
{
    const auto s = zarvo::pruebas::correrCli(QStringList{u"importar"_s} + args, 60000);
    return {s.codigo, QJsonDocument::fromJson(s.out).object(), QString::fromUtf8(s.err)};
}

QString fixture(const QString &nombre)
{
    return QStringLiteral(ZARVO_FIXTURES "/hojas/") + nombre;
}

} // namespace

class TstImportarCli : public QObject
{
    Q_OBJECT
private slots:
    void presupuesto();
    void opciones();
    void guardarComoProyecto();
    void archivoIlegible_data();
    void archivoIlegible();

private:
    zarvo::pruebas::DatosTemporales m_datos;
};

void TstImportarCli::presupuesto()
{
    const Salida s = importar({fixture(u"presupuesto_libreoffice.xls"_s)});
    QCOMPARE(s.codigo, 0);
    QCOMPARE(s.json.value("hojas"_L1).toArray(),
             QJsonArray({u"Presupuesto"_s, u"Resumen"_s, u"Vacía"_s}));
    QCOMPARE(s.json.value("filaEncabezado"_L1).toInt(), 2);
    const QJsonObject mapeo = s.json.value("mapeo"_L1).toObject();
    QCOMPARE(mapeo.value("codigo"_L1).toInt(), 0);
    QCOMPARE(mapeo.value("total"_L1).toInt(), 5);
    const QJsonArray lineas = s.json.value("lineas"_L1).toArray();
    QCOMPARE(lineas.size(), 9);
    const QJsonObject moldaje = lineas.at(5).toObject();
    QCOMPARE(moldaje.value("tipo"_L1).toString(), u"partida"_s);
    QCOMPARE(moldaje.value("descripcion"_L1).toString(), u"Moldaje de madera"_s);
    QCOMPARE(moldaje.value("unidad"_L1).toString(), u"m2"_s);
    QCOMPARE(moldaje.value("cantidad"_L1).toDouble(), 10.0);
    QCOMPARE(moldaje.value("precioUnitario"_L1).toDouble(), 1500.0);
    QCOMPARE(lineas.at(3).toObject().value("tipo"_L1).toString(), u"subtitulo"_s);
}

void TstImportarCli::opciones()
{
    // Segunda hoja, encabezado indicado a mano: las columnas salen de esa fila.
    const Salida resumen = importar({fixture(u"presupuesto_openpyxl.xlsx"_s), u"--hoja"_s, u"2"_s,
                                     u"--fila-encabezado"_s, u"2"_s});
    QCOMPARE(resumen.codigo, 0);
    QCOMPARE(resumen.json.value("filaEncabezado"_L1).toInt(), 1);
    QCOMPARE(resumen.json.value("mapeo"_L1).toObject().value("total"_L1).toInt(), 0);
    QVERIFY(resumen.json.value("lineas"_L1).toArray().isEmpty());

    // Hoja sin encabezado reconocible.
    const Salida vacia = importar({fixture(u"presupuesto_openpyxl.xlsx"_s), u"--hoja"_s, u"3"_s});
    QCOMPARE(vacia.codigo, 0);
    QCOMPARE(vacia.json.value("filaEncabezado"_L1).toInt(), -1);
    QCOMPARE(vacia.json.value("mapeo"_L1).toObject().value("descripcion"_L1).toInt(), -1);

    QCOMPARE(importar({fixture(u"presupuesto_openpyxl.xlsx"_s), u"--hoja"_s, u"4"_s}).codigo, 2);
    QCOMPARE(importar({fixture(u"presupuesto_openpyxl.xlsx"_s), u"--hoja"_s, u"0"_s}).codigo, 2);
    QCOMPARE(importar({u"--fila-encabezado"_s}).codigo, 2);
    QCOMPARE(importar({}).codigo, 2);
}

void TstImportarCli::guardarComoProyecto()
{
    const Salida s = importar({fixture(u"presupuesto_openpyxl.xlsx"_s), u"--guardar"_s});
    QCOMPARE(s.codigo, 0);
    const QJsonValue id = s.json.value("id"_L1);
    QVERIFY(!id.isUndefined());

    // El proyecto queda en el almacén, con el nombre del archivo y el total de sus líneas.
    QProcess p;
    p.start(zarvo::pruebas::rutaEjecutable(u"cli/zarvo-cli"_s), {u"proyectos"_s});
    QVERIFY(p.waitForFinished(60000));
    const QJsonArray lista = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
    QCOMPARE(lista.size(), 1);
    const QJsonObject fila = lista.first().toObject();
    QCOMPARE(fila.value("id"_L1), id);
    QCOMPARE(fila.value("nombre"_L1).toString(), u"presupuesto_openpyxl"_s);
    QVERIFY(fila.value("total"_L1).toDouble() > 2'104'984);
}

void TstImportarCli::archivoIlegible_data()
{
    QTest::addColumn<QString>("ruta");
    QTest::addColumn<QString>("detalle");
    QTest::newRow("no existe") << m_datos.archivo(u"no_existe.xlsx"_s) << u"No se pudo abrir"_s;
    QTest::newRow("no es planilla") << QStringLiteral(ZARVO_FIXTURES "/hojas/generar.py")
                                    << u"El archivo no es una planilla de Excel"_s;
    QTest::newRow("sin hojas") << fixture(u"sin_hojas.xlsx"_s) << u"El libro no tiene hojas."_s;
}

void TstImportarCli::archivoIlegible()
{
    QFETCH(QString, ruta);
    QFETCH(QString, detalle);
    const Salida s = importar({ruta, u"--guardar"_s});
    QCOMPARE(s.codigo, 2);
    const QStringList lineas = s.err.split(u'\n');
    QCOMPARE(lineas.value(0), u"No se pudo leer el archivo. ¿Es un Excel válido?"_s);
    QVERIFY2(lineas.value(1).startsWith(detalle), qPrintable(s.err));
}

QTEST_GUILESS_MAIN(TstImportarCli)
#include "tst_importar_cli.moc"
