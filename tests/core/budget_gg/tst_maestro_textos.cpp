// Maestro de textos de títulos y subtítulos: contenido inicial, orden, altas, bajas y
// carga desde un presupuesto.

#include "core/budget/maestro_textos.h"
#include "core/comun/almacen_ajustes.h"
#include "tests/comun/prueba_comun.h"

#include <QJsonArray>

#include <memory>

using namespace zarvo::budget;
using namespace Qt::Literals::StringLiterals;

// These tests drive the master list of title and subtitle texts, which is kept as one JSON array
// under a single settings key. A fresh store is built for every test, so the first read finds no
// key and fills it with 30 starting entries. From there the tests call the free functions that
// read, filter, add, remove and import, then check the returned list or the raw stored value.
// TipoLinea is declared as a metatype because agregar_data uses it as a column type.
Q_DECLARE_METATYPE(zarvo::budget::TipoLinea)

class TstMaestroTextos : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void contenidoInicialSeGuarda();
    void valorNoArregloSeReemplaza_data();
    void valorNoArregloSeReemplaza();
    void ordenCastellanoSinRepetidos();
    void agregar_data();
    void agregar();
    void quitar();
    void quitarTodoNoRestaura();
    void cargarDelEjemplo();

private:
    // Declared before m_almacen because members are destroyed in reverse order: the store must go
    // before the object that gave it its file path.
    std::unique_ptr<zarvo::pruebas::DatosTemporales> m_datos;
    std::unique_ptr<zarvo::comun::AlmacenAjustes> m_almacen;
};

// QTest runs this before each test function and again before each data row, so an entry added by
// one row cannot make the next row look like a duplicate.
void TstMaestroTextos::init()
{
    m_datos = std::make_unique<zarvo::pruebas::DatosTemporales>();
    m_almacen = std::make_unique<zarvo::comun::AlmacenAjustes>(m_datos->archivo(u"a.ini"_s));
}

void TstMaestroTextos::cleanup()
{
    // Same order as the members' own destruction: first the store, then the data its file belongs
    // to.
    m_almacen.reset();
    m_datos.reset();
}

void TstMaestroTextos::contenidoInicialSeGuarda()
{
    // Shows that the key is really absent beforehand, so the 30 entries below can only come from
    // the read itself.
    QVERIFY(!m_almacen->leer(u"quelt_maestro_textos"_s));
    const QList<TextoMaestro> lista = leerTextosMaestros(m_almacen.get());
    QCOMPARE(lista.size(), 30);
    QCOMPARE(lista.first().texto, u"Obras preliminares"_s);
    QCOMPARE(lista.first().tipo, TipoLinea::Titulo);
    // Positions 14 and 15 pin the place where the subtitles start: "Agua potable" at index 15 is
    // already a Subtitulo, which leaves 15 entries before it and 15 from it to the end.
    QCOMPARE(lista.at(14).texto, u"Aseo y entrega"_s);
    QCOMPARE(lista.at(15).texto, u"Agua potable"_s);
    QCOMPARE(lista.at(15).tipo, TipoLinea::Subtitulo);
    QCOMPARE(lista.last().texto, u"Ventanas"_s);
    QCOMPARE(lista.first().id.size(), 8);

    // Queda guardado tal cual: la segunda lectura trae los mismos ids.
    const auto guardado = m_almacen->leerJson(u"quelt_maestro_textos"_s);
    QVERIFY(guardado && guardado->isArray());
    const QJsonObject primero = guardado->toArray().first().toObject();
    QCOMPARE(primero.value("tipo"_L1).toString(), u"titulo"_s);
    QCOMPARE(primero.value("texto"_L1).toString(), u"Obras preliminares"_s);
    QCOMPARE(leerTextosMaestros(m_almacen.get()), lista);
}

// Covers two kinds of bad value: text that does not parse, and valid JSON whose root is an object
// or a number instead of an array.
void TstMaestroTextos::valorNoArregloSeReemplaza_data()
{
    QTest::addColumn<QString>("guardado");
    QTest::newRow("no es JSON") << u"[{roto"_s;
    QTest::newRow("objeto") << u"{\"a\":1}"_s;
    QTest::newRow("número") << u"3"_s;
}

void TstMaestroTextos::valorNoArregloSeReemplaza()
{
    QFETCH(QString, guardado);
    m_almacen->escribir(u"quelt_maestro_textos"_s, guardado);
    QCOMPARE(leerTextosMaestros(m_almacen.get()).size(), 30);
    // Looks at the raw value because a correct return is not enough: the read must also have
    // replaced the bad text in the store.
    const auto ahora = m_almacen->leerJson(u"quelt_maestro_textos"_s);
    QVERIFY(ahora && ahora->isArray());
    QCOMPARE(ahora->toArray().size(), 30);
}

void TstMaestroTextos::ordenCastellanoSinRepetidos()
{
    // Claves desconocidas de una versión más nueva se conservan al reescribir la lista.
    m_almacen->escribir(u"quelt_maestro_textos"_s,
                        uR"([{"id":"a1","tipo":"titulo","texto":"Oso","color":"rojo"},
             {"id":"a2","tipo":"titulo","texto":"Ñu"},
             {"id":"a3","tipo":"titulo","texto":"Nube"},
             {"id":"a4","tipo":"titulo","texto":"árbol"},
             {"id":"a5","tipo":"titulo","texto":"Nube"},
             {"id":"a6","tipo":"subtitulo","texto":"Zócalo"},
             {"id":"a7","tipo":"otro","texto":"Ignorado"},
             "basura"])"_s);
    // Eight elements give four titles: "Nube" appears twice and is listed once, and the entry of
    // type "otro" and the bare string are skipped. The order is alphabetical for Spanish. By code
    // point, "Ñu" and "árbol" would both come after "Oso".
    QCOMPARE(textosDeTipo(TipoLinea::Titulo, m_almacen.get()),
             QStringList({u"árbol"_s, u"Nube"_s, u"Ñu"_s, u"Oso"_s}));
    QCOMPARE(textosDeTipo(TipoLinea::Subtitulo, m_almacen.get()), QStringList{u"Zócalo"_s});

    QVERIFY(agregarTextoMaestro(TipoLinea::Titulo, u"Pino"_s, m_almacen.get()));
    const QJsonArray guardado = m_almacen->leerJson(u"quelt_maestro_textos"_s)->toArray();
    // The stored array keeps insertion order, so "Oso" is still first and "Pino" goes last.
    // Sorting happens just in what textosDeTipo returns.
    QCOMPARE(guardado.first().toObject().value("color"_L1).toString(), u"rojo"_s);
    QCOMPARE(guardado.last().toObject().value("texto"_L1).toString(), u"Pino"_s);
}

// Rows with agregado false leave guardado null, since agregar() does not look at it in that case.
void TstMaestroTextos::agregar_data()
{
    QTest::addColumn<TipoLinea>("tipo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("agregado");
    QTest::addColumn<QString>("guardado");

    QTest::newRow("repetido sin mayúsculas")
        << TipoLinea::Titulo << u"obras PRELIMINARES"_s << false << QString();
    // Duplicates are searched within one type, so a text that exists as a title can still be added
    // as a subtitle.
    QTest::newRow("mismo texto en el otro tipo")
        << TipoLinea::Subtitulo << u"obras preliminares"_s << true << u"obras preliminares"_s;
    QTest::newRow("vacío") << TipoLinea::Titulo << u"   "_s << false << QString();
    QTest::newRow("recortado") << TipoLinea::Titulo << u"  Demoliciones "_s << true
                               << u"Demoliciones"_s;
    // "Muros" is already a starting subtitle, so the comparison has to use the trimmed text;
    // comparing " Muros " as written would let it in.
    QTest::newRow("repetido tras recortar")
        << TipoLinea::Subtitulo << u" Muros "_s << false << QString();
}

void TstMaestroTextos::agregar()
{
    QFETCH(TipoLinea, tipo);
    QFETCH(QString, texto);
    QFETCH(bool, agregado);
    QFETCH(QString, guardado);
    QCOMPARE(agregarTextoMaestro(tipo, texto, m_almacen.get()), agregado);
    const QList<TextoMaestro> lista = leerTextosMaestros(m_almacen.get());
    // The add is the first call on an empty store, so it has to bring in the 30 starting entries
    // itself; 31 means the new text joined them and did not replace them.
    QCOMPARE(lista.size(), agregado ? 31 : 30);
    if (agregado) {
        QCOMPARE(lista.last().texto, guardado);
        QCOMPARE(lista.last().tipo, tipo);
        QVERIFY(textosDeTipo(tipo, m_almacen.get()).contains(guardado));
    }
}

void TstMaestroTextos::quitar()
{
    m_almacen->escribir(u"quelt_maestro_textos"_s, uR"([{"id":"a1","tipo":"titulo","texto":"Muros"},
                             {"id":"a2","tipo":"subtitulo","texto":"Muros"},
                             {"id":"a3","tipo":"subtitulo","texto":"Muros"},
                             {"id":"a4","tipo":"subtitulo","texto":"Losas"}])"_s);
    // Por texto: solo la primera entrada de ese tipo.
    quitarTextoMaestro(TipoLinea::Subtitulo, u"Muros"_s, m_almacen.get());
    QList<TextoMaestro> lista = leerTextosMaestros(m_almacen.get());
    QCOMPARE(lista.size(), 3);
    // a1 survives because it is a title, and a3 because the removal stops at a2, the first match.
    QCOMPARE(lista.at(0).id, u"a1"_s);
    QCOMPARE(lista.at(1).id, u"a3"_s);

    // Un texto que no coincide exactamente no quita nada.
    quitarTextoMaestro(TipoLinea::Subtitulo, u"losas"_s, m_almacen.get());
    QCOMPARE(leerTextosMaestros(m_almacen.get()).size(), 3);

    // This overload takes the id alone, with no type, and so can tell apart entries that share a
    // text.
    quitarTextoMaestro(u"a1"_s, m_almacen.get());
    lista = leerTextosMaestros(m_almacen.get());
    QCOMPARE(lista.size(), 2);
    // With only the subtitles a3 and a4 left, the title list is empty and is not refilled with the
    // starting titles.
    QCOMPARE(textosDeTipo(TipoLinea::Titulo, m_almacen.get()), QStringList());
}

void TstMaestroTextos::quitarTodoNoRestaura()
{
    // The loop walks the list returned by one read, so removing entries from the store does not
    // disturb the iteration.
    for (const TextoMaestro &t : leerTextosMaestros(m_almacen.get()))
        quitarTextoMaestro(t.id, m_almacen.get());
    // An empty array is a valid stored value, unlike a missing key. That difference is what keeps
    // the starting entries from coming back.
    QCOMPARE(m_almacen->leer(u"quelt_maestro_textos"_s), std::optional<QString>(u"[]"_s));
    QVERIFY(leerTextosMaestros(m_almacen.get()).isEmpty());
    QVERIFY(textosDeTipo(TipoLinea::Titulo, m_almacen.get()).isEmpty());
}

void TstMaestroTextos::cargarDelEjemplo()
{
    QList<LineaPresupuesto> lineas = presupuestoEjemplo().lineas;
    LineaPresupuesto vacio = nuevaLinea(TipoLinea::Titulo);
    vacio.descripcion = u"  "_s;
    lineas.append(vacio);
    // The result counts the texts added. The blank title adds nothing, and "Elevación" is the one
    // new entry, which takes the list from 30 to 31.
    QCOMPARE(cargarTextosDelPresupuesto(lineas, m_almacen.get()), 1);
    const QList<TextoMaestro> lista = leerTextosMaestros(m_almacen.get());
    QCOMPARE(lista.size(), 31);
    QCOMPARE(lista.last().texto, u"Elevación"_s);
    QCOMPARE(lista.last().tipo, TipoLinea::Subtitulo);
    // Una segunda carga no encuentra nada nuevo.
    QCOMPARE(cargarTextosDelPresupuesto(lineas, m_almacen.get()), 0);
}

// Runs without creating an application object, since nothing here needs an event loop.
QTEST_APPLESS_MAIN(TstMaestroTextos)
#include "tst_maestro_textos.moc"
