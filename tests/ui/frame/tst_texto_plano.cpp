// Los textos del usuario se muestran como texto: un nombre con marcado HTML no carga
// imágenes ni cambia el formato en la barra superior, el encabezado del editor ni los
// totales por capítulo.

#include "core/budget/presupuesto.h"
#include "core/store/almacen_proyectos.h"
#include "tests/comun/prueba_comun.h"
#include "ui/budget/editor_presupuesto.h"
#include "ui/budget/modelo_itemizado.h"
#include "ui/shell/marco_aplicacion.h"

#include <QLabel>

using namespace zarvo;
using namespace Qt::Literals::StringLiterals;

class TstTextoPlano : public QObject
{
    Q_OBJECT
private slots:
    void nombresConMarcado();
};

void TstTextoPlano::nombresConMarcado()
{
    pruebas::DatosTemporales datos;
    store::AlmacenProyectos almacen(datos.ruta());
    const QString marcado = u"<img src=\"%1\"><b>Obra</b>"_s.arg(datos.archivo(u"x.png"_s));
    budget::Presupuesto doc = budget::presupuestoEjemplo();
    doc.nombre = marcado;
    doc.archivo = marcado;
    doc.lineas[0].descripcion = marcado; // el primer capítulo
    ZARVO_VERIFICAR_OK(almacen.crearProyecto(doc).result());

    ui::MarcoAplicacion::registrarVista(u"presupuestos"_s, [&almacen](QWidget *p) {
        return new ui::EditorPresupuesto(p, &almacen);
    });
    ui::MarcoAplicacion marco(&almacen);
    marco.resize(1320, 820);
    marco.show();
    QTRY_VERIFY(marco.inicioTerminado());
    marco.mostrarVista(u"presupuestos"_s);
    auto *editor = qobject_cast<ui::EditorPresupuesto *>(marco.vistaModulo());
    QVERIFY(editor);
    QTRY_VERIFY(editor->modelo()->rowCount() > 0);

    // Toda etiqueta que muestra el texto lo hace como texto plano; una que lo incrusta en su
    // propio marcado lo lleva escapado (y entonces no contiene "<img").
    auto conElTexto = [&marco] {
        QList<QLabel *> r;
        for (QLabel *l : marco.findChildren<QLabel *>())
            if (l->text().contains(u"<img"_s))
                r << l;
        return r;
    };
    // Barra superior, nombre y subtítulo del encabezado, y el capítulo en sus totales.
    QTRY_VERIFY(conElTexto().size() >= 4);
    for (QLabel *l : conElTexto())
        QVERIFY2(l->textFormat() == Qt::PlainText,
                 qPrintable(l->objectName() + u": "_s + l->text()));
}

QTEST_MAIN(TstTextoPlano)
#include "tst_texto_plano.moc"
