// Diálogo de importación del itemizado: lectura, mapeo, vista previa, modo y errores.

#include "tests/comun/prueba_comun.h"
#include "tests/core/importacion/libros_prueba.h"
#include "ui/budget/dialogo_importar_excel.h"
#include "ui/widgets/campo_numero.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>

using namespace zarvo::ui;
using namespace Qt::Literals::StringLiterals;
using zarvo::budget::CampoImportacion;

namespace {

QString fixture(const QString &nombre)
{
    return QStringLiteral(ZARVO_FIXTURES "/hojas/") + nombre;
}

template<typename T>
T *hijoConTexto(QWidget *w, const QString &texto)
{
    for (T *h : w->findChildren<T *>())
        if (h->text() == texto)
            return h;
    return nullptr;
}

// Selector de un campo: van en el orden de los campos.
QComboBox *selector(PanelImportarExcel *p, CampoImportacion campo)
{
    QList<QComboBox *> todos;
    for (QComboBox *c : p->findChildren<QComboBox *>())
        if (c->itemText(0) == u"—"_s)
            todos << c;
    return todos.value(int(campo));
}

QString textoVisible(PanelImportarExcel *p, const QString &comienzo)
{
    for (QLabel *l : p->findChildren<QLabel *>())
        if (l->isVisibleTo(p) && l->text().startsWith(comienzo))
            return l->text();
    return {};
}

bool leer(PanelImportarExcel *p, const QString &ruta)
{
    p->leerArchivo(ruta);
    return QTest::qWaitFor([p] { return !p->leyendo(); }, 20000);
}

} // namespace

class TstDialogoImportarExcel : public QObject
{
    Q_OBJECT
private slots:
    void leeYMuestraLoDetectado();
    void cambiosDeMapeoEncabezadoYHoja();
    void filaDeEncabezadoComoEnLaPlanilla_data();
    void filaDeEncabezadoComoEnLaPlanilla();
    void archivoIlegible_data();
    void archivoIlegible();
    void soltarArchivo();
    void cancelarLectura();
    void importarEntregaLineasYModo();

private:
    zarvo::pruebas::DatosTemporales m_datos;
};

void TstDialogoImportarExcel::leeYMuestraLoDetectado()
{
    PanelImportarExcel p;
    p.show();
    QVERIFY(hijoConTexto<QLabel>(&p, u"Selecciona o arrastra un archivo Excel"_s)->isVisible());
    QVERIFY(leer(&p, fixture(u"presupuesto_libreoffice.xlsx"_s)));
    QVERIFY(p.hayLibro());
    QVERIFY(!hijoConTexto<QLabel>(&p, u"Selecciona o arrastra un archivo Excel"_s)->isVisible());
    QVERIFY(hijoConTexto<QLabel>(&p, u"presupuesto_libreoffice.xlsx"_s)->isVisible());
    QVERIFY(hijoConTexto<QLabel>(&p, u"Hoja:"_s)->isVisible()); // tres hojas

    // La fila detectada con su número en la planilla (la fila 3 está en blanco).
    QCOMPARE(p.findChild<CampoNumero *>()->valor(), 4.0);
    QComboBox *desc = selector(&p, CampoImportacion::Descripcion);
    QCOMPARE(desc->currentText(), u"B: Descripción"_s);
    QCOMPARE(desc->count(), 7); // "—" y las seis celdas del encabezado

    // 850.000 + 12,5 × 98.500 + 10 × 1.500 + 1.234,5 × 1.250 + 3 × 2.500
    QCOMPARE(textoVisible(&p, u"Detectado"_s),
             u"Detectado: <b>5</b> partidas · <b>4</b> capítulos/subtítulos · total estimado "
             "<b>$3.646.875</b>"_s);
    auto *tabla = p.findChild<QTableWidget *>();
    QCOMPARE(tabla->rowCount(), 9);
    QCOMPARE(tabla->item(0, 0)->text(), u"Título"_s);
    QCOMPARE(tabla->item(3, 0)->text(), u"Subtít."_s);
    QCOMPARE(tabla->item(4, 3)->text(), u"12,5"_s);
    QCOMPARE(tabla->item(4, 4)->text(), u"$98.500"_s);
    QCOMPARE(tabla->item(0, 4)->text(), QString()); // sin precio en los encabezados
}

void TstDialogoImportarExcel::cambiosDeMapeoEncabezadoYHoja()
{
    PanelImportarExcel p;
    p.show();
    QVERIFY(leer(&p, fixture(u"presupuesto_openpyxl.xlsx"_s)));
    QSignalSpy cambios(&p, &PanelImportarExcel::lineasCambiadas);

    // Sin columna de precio, el precio sale de total ÷ cantidad.
    selector(&p, CampoImportacion::Precio)->setCurrentIndex(0);
    QCOMPARE(cambios.size(), 1);
    QCOMPARE(p.mapeo().precio, -1);
    QCOMPARE(p.lineas().at(4).precioUnitario, 98500.0);
    QCOMPARE(p.findChild<QTableWidget *>()->item(1, 4)->text(), u"$850.000"_s);

    // Sin descripción no hay líneas.
    selector(&p, CampoImportacion::Descripcion)->setCurrentIndex(0);
    QVERIFY(p.lineas().isEmpty());
    QVERIFY(!textoVisible(&p, u"No se detectaron partidas. Ajusta el mapeo"_s).isEmpty());

    // Otra fila de encabezado: el mapeo se conserva y las opciones muestran esa fila.
    selector(&p, CampoImportacion::Descripcion)->setCurrentIndex(2);
    auto *campo = p.findChild<CampoNumero *>();
    campo->setFocus();
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Backspace); // vacío no se lee: cuenta como 1
    QCOMPARE(p.filaEncabezado(), 0);
    QCOMPARE(p.mapeo().descripcion, 1);
    QCOMPARE(selector(&p, CampoImportacion::Codigo)->itemText(1), u"A: PRESUPUESTO OFIC"_s);
    QCOMPARE(selector(&p, CampoImportacion::Codigo)->count(), 2);
    // La descripción sigue en B aunque esa fila no llegue hasta B.
    QCOMPARE(selector(&p, CampoImportacion::Descripcion)->currentText(), u"B: (vacía)"_s);
    QCOMPARE(p.lineas().size(), 10); // ahora también la fila del encabezado original

    // Otra hoja: se vuelve a detectar; en una hoja vacía no hay encabezado.
    p.elegirHoja(2);
    QCOMPARE(p.filaEncabezado(), 0);
    QCOMPARE(p.mapeo(), zarvo::budget::MapeoColumnas{});
    p.elegirHoja(0);
    QCOMPARE(p.filaEncabezado(), 2);
    QCOMPARE(p.mapeo().precio, 4);

    // Lo que el documento recordará: el mapeo como el usuario lo dejó, no el detectado.
    selector(&p, CampoImportacion::Precio)->setCurrentIndex(0);
    const QJsonObject origen = p.planillaOrigen();
    QCOMPARE(origen.value("archivo"_L1).toString(), u"presupuesto_openpyxl.xlsx"_s);
    QCOMPARE(origen.value("hoja"_L1).toString(), p.hojas().at(0).nombre);
    QCOMPARE(origen.value("columnas"_L1).toObject().value("precio"_L1).toInt(), -1);
    QCOMPARE(origen.value("columnas"_L1).toObject().value("total"_L1).toInt(), p.mapeo().total);
}

// El campo de la fila de encabezado habla en números de fila de la planilla, que cuentan las
// filas en blanco: en el libro de prueba el encabezado está en la fila 4 (la 3 está vacía).
// Leído por el proceso lector aparte, así que los números pasan también por él.
void TstDialogoImportarExcel::filaDeEncabezadoComoEnLaPlanilla_data()
{
    QTest::addColumn<QString>("escrito");
    QTest::addColumn<int>("indice");     // fila leída (sin las en blanco) que queda de encabezado
    QTest::addColumn<double>("muestra"); // lo que muestra el campo al salir de él
    QTest::addColumn<int>("lineas");
    QTest::newRow("la del encabezado") << u"4"_s << 2 << 4.0 << 9;
    QTest::newRow("una en blanco: la siguiente con datos") << u"3"_s << 2 << 4.0 << 9;
    QTest::newRow("la del primer capítulo") << u"5"_s << 3 << 5.0 << 8;
    QTest::newRow("tras la última") << u"40"_s << 12 << 40.0 << 0;
}

void TstDialogoImportarExcel::filaDeEncabezadoComoEnLaPlanilla()
{
    QFETCH(QString, escrito);
    QFETCH(int, indice);
    QFETCH(double, muestra);
    QFETCH(int, lineas);
    const QString ruta = m_datos.archivo(u"con_blancos.xlsx"_s);
    QVERIFY(zarvo::pruebas::escribirXlsx(ruta, zarvo::pruebas::libroPresupuesto()));
    PanelImportarExcel p;
    p.show();
    QVERIFY(leer(&p, ruta));
    auto *campo = p.findChild<CampoNumero *>();
    QCOMPARE(campo->valor(), 4.0);
    QCOMPARE(p.lineas().size(), 9);
    campo->setFocus();
    campo->selectAll();
    QTest::keyClicks(campo, escrito);
    QCOMPARE(p.filaEncabezado(), indice);
    QCOMPARE(int(p.lineas().size()), lineas);
    campo->clearFocus();
    QCOMPARE(campo->valor(), muestra);
}

void TstDialogoImportarExcel::archivoIlegible_data()
{
    QTest::addColumn<QString>("ruta");
    QTest::addColumn<QString>("detalle");
    QTest::newRow("no es planilla")
        << fixture(u"generar.py"_s) << u"El archivo no es una planilla de Excel"_s;
    QTest::newRow("desaparecido") << m_datos.archivo(u"borrado.xlsx"_s) << u"No se pudo abrir"_s;
    QTest::newRow("textos compartidos faltantes")
        << fixture(u"sin_textos_compartidos.xlsx"_s) << u"Falta la tabla de textos"_s;
    // Tumba a la biblioteca de XLS: cae el proceso lector, el programa sigue.
    QTest::newRow("xls que tumba al lector")
        << QStringLiteral(ZARVO_FIXTURES "/hostiles/xls_danado_1.xls") << QString();
}

void TstDialogoImportarExcel::archivoIlegible()
{
    QFETCH(QString, ruta);
    QFETCH(QString, detalle);
    PanelImportarExcel p;
    p.show();
    QVERIFY(leer(&p, ruta));
    QVERIFY(!p.hayLibro());
    const QString mensaje
        = textoVisible(&p, u"No se pudo leer el archivo. ¿Es un Excel válido?\n"_s);
    QVERIFY2(mensaje.section(u'\n', 1).startsWith(detalle), qPrintable(mensaje));
    // La zona sigue ahí para intentar con otro archivo, y el panel sigue usable.
    QVERIFY(hijoConTexto<QLabel>(&p, u"Selecciona o arrastra un archivo Excel"_s)->isVisible());
    QVERIFY(leer(&p, fixture(u"presupuesto_libreoffice.xls"_s)));
    QVERIFY(p.hayLibro());
    QVERIFY(textoVisible(&p, u"No se pudo leer"_s).isEmpty());
}

void TstDialogoImportarExcel::soltarArchivo()
{
    PanelImportarExcel p;
    p.show();
    QMimeData datos;
    datos.setUrls({QUrl::fromLocalFile(fixture(u"presupuesto_libreoffice.xls"_s)),
                   QUrl::fromLocalFile(fixture(u"generar.py"_s))});
    QDragEnterEvent entrar(QPoint(5, 5), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&p, &entrar);
    QVERIFY(entrar.isAccepted());
    QDropEvent soltar(QPointF(5, 5), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&p, &soltar);
    QVERIFY(QTest::qWaitFor([&p] { return !p.leyendo(); }, 20000));
    QCOMPARE(p.hojas().size(), 3); // el primero de los archivos soltados
}

// Cancelar deja el panel como antes de leer, y la respuesta tardía del lector no cuenta.
void TstDialogoImportarExcel::cancelarLectura()
{
    PanelImportarExcel p;
    p.show();
    p.leerArchivo(fixture(u"presupuesto_libreoffice.xls"_s));
    QVERIFY(p.leyendo());
    QPushButton *cancelar = hijoConTexto<QPushButton>(&p, u"Cancelar lectura"_s);
    QVERIFY(cancelar && cancelar->isVisible());
    cancelar->click();
    QVERIFY(!p.leyendo());
    QVERIFY(!cancelar->isVisible());
    QVERIFY(!textoVisible(&p, u"Se canceló la lectura del archivo."_s).isEmpty());
    QTest::qWait(1500);
    QVERIFY(!p.hayLibro());
    QVERIFY(leer(&p, fixture(u"presupuesto_libreoffice.xls"_s)));
    QVERIFY(p.hayLibro());
}

void TstDialogoImportarExcel::importarEntregaLineasYModo()
{
    // Libro de 20 partidas: la vista previa muestra 12 y cuenta las demás.
    zarvo::pruebas::HojaPrueba hoja{
        u"Itemizado"_s, {{u"Descripción"_s, u"Unidad"_s, u"Cantidad"_s, u"P. Unitario"_s}}, {}};
    for (int i = 0; i < 20; ++i)
        hoja.filas.append({u"Partida %1"_s.arg(i), u"m2"_s, 2.0, 1000.0 + i});
    const QString ruta = m_datos.archivo(u"veinte.xlsx"_s);
    QVERIFY(zarvo::pruebas::escribirXlsx(ruta, {hoja}));

    QWidget ventana;
    ventana.resize(1100, 900);
    ventana.show();
    auto *d = new DialogoImportarExcel(&ventana);
    d->abrir();
    QPushButton *aceptar = d->botonAceptar();
    QVERIFY(!aceptar->isVisible()); // nada que importar todavía
    QVERIFY(leer(d->panel(), ruta));
    QVERIFY(aceptar->isVisible());
    QCOMPARE(aceptar->text(), u"Importar 20 partidas"_s);
    QVERIFY(!textoVisible(d->panel(), u"…y 8 líneas más"_s).isEmpty());
    QVERIFY(!hijoConTexto<QLabel>(d->panel(), u"Hoja:"_s)->isVisible()); // una sola hoja

    QSignalSpy importar(d, &DialogoImportarExcel::importar);
    hijoConTexto<QRadioButton>(d->panel(), u" Agregar al final"_s)->click();
    aceptar->click();
    QCOMPARE(importar.size(), 1);
    const auto lineas = importar.at(0).at(0).value<QList<zarvo::budget::LineaPresupuesto>>();
    QCOMPARE(lineas.size(), 20);
    QCOMPARE(lineas.at(19).precioUnitario, 1019.0);
    QCOMPARE(importar.at(0).at(1).toString(), u"agregar"_s);
    d->cerrar();
}

QTEST_MAIN(TstDialogoImportarExcel)
#include "tst_dialogo_importar_excel.moc"
