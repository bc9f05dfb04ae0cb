// Diálogo de unificación de precios sobre la sesión del editor: cada unificación es un
// cambio deshacible con su aviso, lo unificado sale de la lista y un campo en blanco no
// puede poner $0.

#include "core/budget/sesion_editor.h"
#include "tests/comun/analisis_prueba.h"
#include "tests/comun/prueba_ui.h"
#include "ui/apu/dialogo_unificar.h"
#include "ui/widgets/campo_numero.h"
#include "ui/widgets/dialogo_modal.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace zarvo;
using pruebas::hijo;
using pruebas::itemApu;

namespace {

// Exercises the price dialog on a document where cement costs 5200, 5400 and 5400, nails 1500 and
// 1700, and sand has a single price. One line writes "cemento" in lower case, so the grouping must
// ignore case. Two tests open the dialog on an editor session, act on its widgets and read the
// result from the session's document and undo history. The last one opens it over a plain document
// with a callback that must not run.
budget::Presupuesto conDiferencias()
{
    budget::Presupuesto doc;
    doc.lineas = {pruebas::partidaConApu(u"a"_s, 1,
                                         {itemApu(u"Cemento"_s, u"saco"_s, 2, 5200),
                                          itemApu(u"Clavos"_s, u"kg"_s, 1, 1500)}),
                  pruebas::partidaConApu(u"b"_s, 1,
                                         {itemApu(u"cemento"_s, u"saco"_s, 1, 5400),
                                          itemApu(u"Clavos"_s, u"kg"_s, 1, 1700)}),
                  pruebas::partidaConApu(u"c"_s, 1,
                                         {itemApu(u"Cemento"_s, u"saco"_s, 3, 5400),
                                          itemApu(u"Arena"_s, u"m3"_s, 1, 9000)})};
    return doc;
}

} // namespace

class TstDialogoUnificar : public QObject
{
    Q_OBJECT
private slots:
    void todosAlMinimoUnCambioPorRecurso();
    void unificarAUnPrecio();
    void sinDiferencias();
};

void TstDialogoUnificar::todosAlMinimoUnCambioPorRecurso()
{
    QWidget ventana;
    ventana.resize(1200, 800);
    ventana.show();
    budget::SesionEditor sesion;
    sesion.cargar(conDiferencias());
    QStringList avisos;
    auto *d = ui::DialogoUnificar::abrirEnEditor(&ventana, sesion,
                                                 [&](const QString &t) { avisos.append(t); });
    QVERIFY(ui::DialogoModal::abiertoEn(&ventana));
    // Cement and nails differ between lines; sand appears once, so it counts as consistent.
    QCOMPARE(d->conDiferencias().size(), 2);
    QVERIFY(hijo<QLabel>(d, u"resumenUnificar"_s)->text().contains(u"consistentes"_s));

    hijo<QPushButton>(d, u"todosMinimo"_s)->click();
    // One notice for each resource, in list order. The three cement rows give a single notice.
    QCOMPARE(avisos,
             (QStringList{u"Precio unificado: Cemento ✓"_s, u"Precio unificado: Clavos ✓"_s}));
    const auto &doc = sesion.documento();
    // This line had 5400 and wrote the name in lower case, yet it takes the 5200 of the first
    // line.
    QCOMPARE(doc.lineas.at(1).apu->materiales.at(0).precioUnitario, 5200.0);
    QCOMPARE(doc.lineas.at(2).apu->materiales.at(0).precioUnitario, 5200.0);
    // The line price is worked out again from its analysis: 3 x 5200 + 9000 = 24600, where it was
    // 25200.
    QCOMPARE(doc.lineas.at(2).precioUnitario, 3 * 5200.0 + 9000);
    // 5200 + 1500 = 6700, down from 5400 + 1700 = 7100.
    QCOMPARE(doc.lineas.at(1).precioUnitario, 5200.0 + 1500);
    // Lets pending deletions run before looking for the widget that replaces the emptied list.
    pruebas::borrarPendientes();
    QVERIFY(d->findChild<QWidget *>(u"preciosConsistentes"_s));

    // Cada recurso fue un cambio aparte: deshacer una vez devuelve solo los clavos.
    QVERIFY(sesion.deshacer());
    // Nails were unified last, so they are what the undo brings back to 1700, while cement stays
    // at 5200.
    QCOMPARE(sesion.documento().lineas.at(1).apu->materiales.at(1).precioUnitario, 1700.0);
    QCOMPARE(sesion.documento().lineas.at(1).apu->materiales.at(0).precioUnitario, 5200.0);
}

void TstDialogoUnificar::unificarAUnPrecio()
{
    QWidget ventana;
    ventana.resize(1200, 800);
    ventana.show();
    budget::SesionEditor sesion;
    sesion.cargar(conDiferencias());
    // The notice callback may be left empty; unifying below still has to work.
    auto *d = ui::DialogoUnificar::abrirEnEditor(&ventana, sesion, {});
    // The widget names carry the row number, and row 0 is cement.
    auto *campo = hijo<ui::CampoNumero>(d, u"precioUnificar_0"_s);
    auto *boton = hijo<QPushButton>(d, u"unificar_0"_s);
    QCOMPARE(campo->valor(), 5400.0); // empieza en el máximo
    // En blanco el botón no se puede usar: pondría $0 en todas las filas.
    campo->clear();
    QVERIFY(!boton->isEnabled());
    // Called directly, past the disabled button: the method itself must refuse a blank field and
    // leave nothing to undo.
    d->unificarFila(0);
    QCOMPARE(sesion.historial().puedeDeshacer(), false);
    // Typed with a decimal comma, which makes the field valid again and gives 5300.5.
    QTest::keyClicks(campo, u"5300,5"_s);
    QVERIFY(boton->isEnabled());
    boton->click();
    const auto &doc = sesion.documento();
    for (int p : {0, 1, 2})
        QCOMPARE(doc.lineas.at(p).apu->materiales.at(0).precioUnitario, 5300.5);
    // Another resource in the same line must keep its price.
    QCOMPARE(doc.lineas.at(1).apu->materiales.at(1).precioUnitario, 1700.0);
    // Cement leaves the list, so nails move up from row 1 to row 0.
    QCOMPARE(d->conDiferencias().size(), 1);
    QCOMPARE(d->conDiferencias().first().nombre, u"Clavos"_s);
}

void TstDialogoUnificar::sinDiferencias()
{
    QWidget ventana;
    ventana.resize(1200, 800);
    ventana.show();
    budget::Presupuesto doc;
    doc.lineas = {pruebas::partidaConApu(u"a"_s, 1, {itemApu(u"Arena"_s, u"m3"_s, 1, 9000)})};
    // The document is captured by copy, so the function can be called at any time. The callback
    // fails the test if the dialog tries to unify anything.
    auto *d = ui::DialogoUnificar::abrir(
        &ventana, [doc] { return doc; },
        [](const QString &, const QString &, double) { QFAIL("no hay nada que unificar"); });
    QVERIFY(d->findChild<QWidget *>(u"preciosConsistentes"_s));
    // With nothing to unify, the button is not even created.
    QVERIFY(!d->findChild<QPushButton *>(u"todosMinimo"_s));
    // The label holds rich text with the count in bold, so the tag is part of the search and makes
    // sure that the number is exactly 1.
    QVERIFY(hijo<QLabel>(d, u"resumenUnificar"_s)->text().contains(u">1</b> consistentes"_s));
}

QTEST_MAIN(TstDialogoUnificar)
#include "tst_dialogo_unificar.moc"
