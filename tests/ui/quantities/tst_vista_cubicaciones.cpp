// Vista Cubicaciones manejada como usuario, sobre un almacén SQLite real: escribir un
// elemento, enviar cantidades, la insignia de las que difieren, borrar y la pregunta antes de
// reemplazar un precio escrito a mano.

#include "core/quantities/cubicacion.h"
#include "core/store/almacen_proyectos.h"
#include "tests/comun/obra_cubicada.h"
#include "tests/comun/prueba_comun.h"
#include "tests/comun/prueba_ui.h"
#include "tests/core/store/sqlite_directo.h"
#include "ui/frame/soporte_documento.h"
#include "ui/quantities/detalle_cubicacion.h"
#include "ui/quantities/modelo_elementos.h"
#include "ui/quantities/tabla_elementos.h"
#include "ui/quantities/vista_cubicaciones.h"
#include "ui/widgets/campo_numero.h"
#include "ui/widgets/dialogo_modal.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace zarvo;
using pruebas::hijo;

class TstVistaCubicaciones : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_datos = std::make_unique<pruebas::DatosTemporales>();
        m_proyectos = std::make_unique<store::AlmacenProyectos>(m_datos->ruta());
        m_ventana = std::make_unique<QWidget>();
        m_ventana->resize(1300, 820);
        m_vista = new ui::VistaCubicaciones(m_ventana.get(), m_proyectos.get());
        m_vista->resize(1300, 820);
        m_ventana->show();
        // La prueba escribe con el teclado: la ventana debe tener el foco.
        m_ventana->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_ventana.get()));
        connect(m_vista, &ui::VistaCubicaciones::avisoMostrado, this,
                [this](const QString &t) { m_avisos.append(t); });
        m_avisos.clear();
    }
    void cleanup()
    {
        m_ventana.reset();
        m_proyectos.reset();
        m_datos.reset();
    }
    void proyectoSinCubicaciones();
    void escribirElementoYEnviar();
    void tablaDeElementos();
    void insigniaYEnviarTodas();
    void borrarSeleccionadaEligeLaPrimera();
    void derivadosPreguntanAntesDeReemplazarPrecio_data();
    void derivadosPreguntanAntesDeReemplazarPrecio();
    void abrirGuardaTalCualYDosEdicionesUnGuardado();

private:
    void abrir(const budget::Presupuesto &doc)
    {
        m_id = *m_proyectos->crearProyecto(doc).result();
        m_vista->proyectoCambiado(m_id);
        QTRY_COMPARE(m_vista->soporte()->estado(), ui::SoporteDocumento::Estado::Cargado);
    }
    budget::Presupuesto guardado()
    {
        m_vista->alSalir();
        m_proyectos->esperarPendientes();
        return **m_proyectos->cargarProyecto(m_id).result();
    }
    double cantidad(const budget::Presupuesto &doc, const QString &id)
    {
        for (const auto &l : doc.lineas)
            if (l.id == id)
                return l.cantidad;
        return -1;
    }
    void escribir(QWidget *campo, const QString &texto)
    {
        // Con la plataforma fuera de pantalla la ventana a veces pierde la activación mientras
        // carga; se escribe como un usuario, con la ventana activa.
        campo->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(campo->window()));
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(campo, texto);
    }
    QLabel *insignia() { return hijo<QLabel>(m_vista, u"insigniaDifieren"_s); }
    // Un clic en la celda de la tabla de elementos: devuelve el editor que abre.
    QWidget *celda(int fila, int columna)
    {
        ui::TablaElementos *tabla = m_vista->detalle()->tabla();
        const QModelIndex i = tabla->model()->index(fila, columna);
        QTest::mouseClick(tabla->viewport(), Qt::LeftButton, Qt::NoModifier,
                          tabla->visualRect(i).center());
        return tabla->indexWidget(i);
    }
    QString parcial(int fila)
    {
        ui::ModeloElementos *m = m_vista->detalle()->tabla()->modelo();
        return m->index(fila, m->columnaParcial()).data().toString();
    }

    std::unique_ptr<pruebas::DatosTemporales> m_datos;
    std::unique_ptr<store::AlmacenProyectos> m_proyectos;
    std::unique_ptr<QWidget> m_ventana;
    ui::VistaCubicaciones *m_vista = nullptr;
    QString m_id;
    QStringList m_avisos;
};

void TstVistaCubicaciones::proyectoSinCubicaciones()
{
    budget::Presupuesto doc = pruebas::obraCubicada();
    doc.cubicaciones.reset();
    abrir(doc);
    // La lista se arma después de la carga, en la vuelta siguiente del bucle de eventos: con
    // la máquina cargada (o bajo sanitizadores) puede tardar más que el estado.
    QTRY_VERIFY(hijo<QLabel>(m_vista, u"listaVacia"_s)->isVisible());
    QVERIFY(hijo<QWidget>(m_vista, u"detalleVacio"_s)->isVisible());
    QVERIFY(!hijo<QPushButton>(m_vista, u"enviarTodas"_s)->isVisible());
    QCOMPARE(hijo<QLabel>(m_vista, u"resumenCubicaciones"_s)->text(),
             u"Casa Los Aromos · 0 cubicaciones"_s);
    // Una ficha crea y elige la cubicación, con su elemento vacío.
    QTest::mouseClick(hijo<QPushButton>(m_vista, u"nueva_enfierradura"_s), Qt::LeftButton);
    QVERIFY(m_vista->detalle());
    QCOMPARE(hijo<QLineEdit>(m_vista->detalle(), u"nombreCubicacion"_s)->text(),
             u"Cubicación Enfierradura"_s);
    QVERIFY(!m_vista->detalle()->botonEnviar()->isEnabled());
    QVERIFY(hijo<QLabel>(m_vista->detalle(), u"notaVinculo"_s)->isVisible());
    const auto lista = quantities::cubicacionesDe(guardado());
    QCOMPARE(lista.size(), 1);
    QCOMPARE(lista.first().perdidaPct, 5.0);
}

void TstVistaCubicaciones::escribirElementoYEnviar()
{
    budget::Presupuesto doc = pruebas::obraCubicada();
    abrir(doc);
    // Elegida de entrada: la primera (hormigón, 6 m³ de parcial).
    QCOMPARE(m_vista->seleccionada(), u"c-horm"_s);
    auto *detalle = m_vista->detalle();
    QCOMPARE(parcial(0), u"6"_s);
    // Se agrega una fila y se escribe con coma decimal: el parcial y el total se ven al
    // escribir y el campo sigue con el foco.
    QTest::mouseClick(hijo<QPushButton>(detalle, u"agregarElemento"_s), Qt::LeftButton);
    detalle = m_vista->detalle();
    auto *largo = qobject_cast<ui::CampoNumero *>(celda(1, 1));
    QVERIFY(largo);
    escribir(largo, u"2"_s);
    escribir(celda(1, 2), u"0,5"_s);
    QWidget *alto = celda(1, 3);
    escribir(alto, u"1"_s);
    QVERIFY(alto->hasFocus());
    QCOMPARE(m_vista->detalle(), detalle); // no se rearmó
    QCOMPARE(parcial(1), u"1"_s);
    QCOMPARE(hijo<QLabel>(detalle, u"totalCubicacion"_s)->text(), u"7,21 m³"_s);
    QCOMPARE(insignia()->text(), u"2"_s); // ahora el hormigón también difiere

    QTest::mouseClick(detalle->botonEnviar(), Qt::LeftButton);
    QCOMPARE(m_avisos.last(), u"Cantidad enviada a la partida ✓"_s);
    QCOMPARE(insignia()->text(), u"1"_s);
    QCOMPARE(cantidad(guardado(), u"p-horm"_s), 7.21);
}

void TstVistaCubicaciones::tablaDeElementos()
{
    abrir(pruebas::obraCubicada());
    // Muro en centímetros: 10 × 2,5 − 2 = 23 m²; el antepecho queda en 0.
    m_vista->seleccionar(u"c-muro"_s);
    QCOMPARE(parcial(0), u"23"_s);
    // La unidad de entrada cambia todos los parciales aunque ninguna fila cambió.
    auto *unidad = hijo<QComboBox>(m_vista->detalle(), u"unidadEntrada"_s);
    unidad->setCurrentIndex(unidad->findData(u"m"_s));
    emit unidad->activated(unidad->currentIndex());
    QCOMPARE(parcial(0), u"230.000"_s); // 1000 × 250 − 20000
    QCOMPARE(parcial(1), u"0"_s);

    // Enfierradura: el diámetro se elige en la lista (16 → 12 mm: 12 × 10 × 0,888 × 1,05).
    m_vista->seleccionar(u"c-fe"_s);
    auto *modelo = m_vista->detalle()->tabla()->modelo();
    int colDiametro = -1;
    for (int k = 0; k < modelo->columnCount(); ++k)
        if (modelo->tipoCelda(k) == ui::ModeloElementos::TipoCelda::Diametro)
            colDiametro = k;
    QVERIFY(colDiametro > 0);
    QCOMPARE(modelo->index(0, colDiametro).data().toString(), u"16"_s);
    auto *diametro = qobject_cast<QComboBox *>(celda(0, colDiametro));
    QVERIFY(diametro);
    diametro->setCurrentIndex(diametro->findData(12.0));
    emit diametro->activated(diametro->currentIndex());
    QCOMPARE(hijo<QLabel>(m_vista->detalle(), u"totalCubicacion"_s)->text(), u"111,89 kg"_s);

    // La papelera de la fila la borra: el total queda en 0 y se guarda sin elementos.
    celda(0, modelo->columnaBorrar());
    pruebas::borrarPendientes();
    QCOMPARE(m_vista->detalle()->tabla()->model()->rowCount(), 0);
    QCOMPARE(hijo<QLabel>(m_vista->detalle(), u"totalCubicacion"_s)->text(), u"0 kg"_s);
    const auto lista = quantities::cubicacionesDe(guardado());
    QCOMPARE(lista.at(1).elementos.size(), 0);
}

void TstVistaCubicaciones::insigniaYEnviarTodas()
{
    abrir(pruebas::obraCubicada());
    // Difiere solo la enfierradura: la genérica apunta a una partida borrada y no cuenta.
    QVERIFY(insignia()->isVisible());
    QCOMPARE(insignia()->text(), u"1"_s);
    auto *entradaFe = hijo<QWidget>(m_vista, u"entrada_c-fe"_s);
    QVERIFY(entradaFe->findChild<QWidget *>(u"puntoDifiere"_s));
    auto *entradaGen = hijo<QWidget>(m_vista, u"entrada_c-gen"_s);
    QCOMPARE(hijo<QLabel>(entradaGen, u"tipoVinculo"_s)->text(), u"Genérica · sin vincular"_s);
    QCOMPARE(hijo<QLabel>(hijo<QWidget>(m_vista, u"entrada_c-muro"_s), u"tipoVinculo"_s)->text(),
             u"Albañilería · 1.3"_s);

    QTest::mouseClick(hijo<QPushButton>(m_vista, u"enviarTodas"_s), Qt::LeftButton);
    // Tres cantidades fijadas; la de la partida borrada no se cuenta.
    QCOMPARE(m_avisos.last(), u"3 cantidad(es) enviada(s) al itemizado ✓"_s);
    QVERIFY(!insignia()->isVisible());
    const budget::Presupuesto doc = guardado();
    QCOMPARE(cantidad(doc, u"p-fe"_s), 198.83);
    QCOMPARE(cantidad(doc, u"p-muro"_s), 23.69);
}

void TstVistaCubicaciones::borrarSeleccionadaEligeLaPrimera()
{
    abrir(pruebas::obraCubicada());
    QTest::mouseClick(hijo<QWidget>(m_vista, u"entrada_c-muro"_s), Qt::LeftButton, Qt::NoModifier,
                      QPoint(20, 10));
    QCOMPARE(m_vista->seleccionada(), u"c-muro"_s);
    QCOMPARE(hijo<QComboBox>(m_vista->detalle(), u"unidadEntrada"_s)->currentData().toString(),
             u"cm"_s);
    // El antepecho (vano mayor que el muro) muestra 0, no un negativo.
    QCOMPARE(parcial(1), u"0"_s);
    auto *entrada = hijo<QWidget>(m_vista, u"entrada_c-muro"_s);
    QTest::mouseClick(hijo<QPushButton>(entrada, u"eliminarCubicacion"_s), Qt::LeftButton);
    pruebas::borrarPendientes();
    QCOMPARE(m_vista->seleccionada(), u"c-horm"_s);
    QVERIFY(!m_vista->findChild<QWidget *>(u"entrada_c-muro"_s));
    QCOMPARE(quantities::cubicacionesDe(guardado()).size(), 4);
}

void TstVistaCubicaciones::derivadosPreguntanAntesDeReemplazarPrecio_data()
{
    QTest::addColumn<bool>("aceptar");
    QTest::newRow("cancelar") << false;
    QTest::newRow("cargar") << true;
}

void TstVistaCubicaciones::derivadosPreguntanAntesDeReemplazarPrecio()
{
    QFETCH(bool, aceptar);
    // p-horm tiene precio escrito (98.000) y no tiene análisis.
    abrir(pruebas::obraCubicada());
    QTest::mouseClick(m_vista->detalle()->botonDerivados(), Qt::LeftButton);
    auto *modal = ui::DialogoModal::abiertoEn(m_vista);
    QVERIFY(modal);
    QCOMPARE(modal->objectName(), u"preguntaReemplazarPrecio"_s);
    if (aceptar)
        QTest::mouseClick(modal->botonAceptar(), Qt::LeftButton);
    else
        QTest::keyClick(modal, Qt::Key_Escape);
    pruebas::borrarPendientes();
    QVERIFY(!ui::DialogoModal::abiertoEn(m_vista));
    const budget::Presupuesto doc = guardado();
    const auto &l = doc.lineas.at(1);
    if (!aceptar) {
        QVERIFY(m_avisos.isEmpty());
        QCOMPARE(l.precioUnitario, 98000.0);
        QVERIFY(!l.apu);
        return;
    }
    QCOMPARE(m_avisos.last(), u"Cantidad + derivados cargados al APU ✓"_s);
    QVERIFY(l.apu);
    QCOMPARE(l.apu->materiales.size(), 6);
    QCOMPARE(l.precioUnitario, 0.0);
}

void TstVistaCubicaciones::abrirGuardaTalCualYDosEdicionesUnGuardado()
{
    m_id = *m_proyectos->crearProyecto(pruebas::obraCubicada()).result();
    SqliteDirecto sql(m_proyectos->rutaArchivo());
    QVERIFY(sql.ejecutar(u"UPDATE proyectos SET modificado = '2020-01-01 08:00:00'"_s));
    const QString datos = sql.valor(u"SELECT datos FROM proyectos"_s);
    int guardados = 0;
    connect(m_vista, &ui::VistaModulo::proyectoGuardado, this, [&] { ++guardados; });
    m_vista->proyectoCambiado(m_id);
    QTRY_COMPARE(guardados, 1);
    QVERIFY(sql.valor(u"SELECT modificado FROM proyectos"_s) != u"2020-01-01 08:00:00"_s);
    QCOMPARE(sql.valor(u"SELECT datos FROM proyectos"_s), datos);

    auto *nombre = hijo<QLineEdit>(m_vista->detalle(), u"nombreCubicacion"_s);
    nombre->setFocus();
    QTest::keyClicks(nombre, u" 1"_s);
    QTest::qWait(200);
    QTest::keyClicks(nombre, u"2"_s);
    QTest::qWait(1000);
    m_proyectos->esperarPendientes();
    QTRY_COMPARE(guardados, 2);
    QVERIFY(sql.valor(u"SELECT datos FROM proyectos"_s).contains(u"Fundaciones eje A 12"_s));
}

QTEST_MAIN(TstVistaCubicaciones)
#include "tst_vista_cubicaciones.moc"
