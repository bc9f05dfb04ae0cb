// Capa de comandos del editor: historial, selección, portapapeles y comandos de línea.

#include "core/budget/numeracion.h"
#include "core/budget/sesion_editor.h"
#include "core/budget/totales.h"
#include "core/budget/vista_presupuesto.h"

#include <QSignalSpy>
#include <QTest>

using namespace zarvo::budget;
using namespace Qt::Literals::StringLiterals;

// Checks budget editing by loading the sample document into a SesionEditor, issuing commands and
// comparing the document, selection, message or history they leave. Commands address lines by id,
// while the expected results are written by position, so idEn() translates between the two. The
// clipboard is shared by all sessions and is therefore emptied before each test. The checks for
// collapsing, searching, bulk adjustment and the numbering preview call free functions directly,
// without a session. Positions and amounts throughout rely on the 13 lines of
// presupuestoEjemplo(), so changing that sample breaks many of them at once.
Q_DECLARE_METATYPE(zarvo::budget::EstiloNumeracion)

namespace {

// Flattens the document to its descriptions, so that one comparison covers both the content and
// the order of several lines.
QStringList descripciones(const Presupuesto &d)
{
    QStringList r;
    for (const auto &l : d.lineas)
        r << l.descripcion;
    return r;
}

// Looks the id up at the moment of the call. Inserting, deleting or moving lines changes which id
// sits at an index, so the call has to be repeated after a structural command instead of reusing
// an index from before it. The index must exist, because at() does not accept one out of range.
QString idEn(const SesionEditor &s, qsizetype i)
{
    return s.documento().lineas.at(i).id;
}

} // namespace

// Qt Test runs the private slots in declaration order and pairs each slot with the one of the same
// name ending in _data, which supplies its rows. Q_OBJECT in a .cpp is why the generated .moc file
// is included at the end.
class TstSesionEditor : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test and every data row. The clipboard is reached through a static call
    // and outlives any session, so without this a copy made in one test would make the
    // "Portapapeles vacío" check in copiarPegar() fail.
    void init() { SesionEditor::portapapeles().clear(); }
    void sesentaYUnCambios();
    void tecleoEsUnCambioPorTecla();
    void celdasYEstructuraSeDeshacenEnOrden();
    void rehacerYNuevoCambioBorraFuturo();
    void editarConElMismoValorNoCambia();
    void seleccionConRaton();
    void copiarPegar_data();
    void copiarPegar();
    void pegarEnOtroProyectoDaIdsNuevos();
    void duplicarYEliminar();
    void niveles();
    void moverCapituloHaciaAbajo();
    void restablecerCodigo();
    void insertarEncabezado();
    void contraerNoCambiaTotales();
    void busqueda();
    void ajusteDeValores();
    void vistaPrevia_data();
    void vistaPrevia();
};

// The history keeps 60 steps. The 61st edit pushes out the oldest one, so undoing everything stops
// at the document after the first edit (quantity 1) and never gets back to the loaded quantity of
// 250.
void TstSesionEditor::sesentaYUnCambios()
{
    SesionEditor s;
    s.cargar(presupuestoEjemplo());
    const QString id = idEn(s, 1);
    Presupuesto trasElPrimero;
    for (int k = 1; k <= 61; ++k) {
        QVERIFY(s.editarNumero(id, CampoLinea::Cantidad, k));
        // Snapshot of the oldest state that should still be reachable once all 61 edits are made.
        if (k == 1)
            trasElPrimero = s.documento();
    }
    QCOMPARE(s.historial().tamanoPasado(), 60);
    int deshechos = 0;
    // deshacer() returns false when nothing is left to undo, which ends the loop; the redo loop
    // below relies on the same rule.
    while (s.deshacer())
        ++deshechos;
    QCOMPARE(deshechos, 60);
    QCOMPARE(s.documento(), trasElPrimero); // no el documento cargado
    QCOMPARE(s.documento().lineas.at(1).cantidad, 1.0);
    QVERIFY(!s.deshacer());
    // Todo se puede rehacer.
    while (s.rehacer()) {
    }
    QCOMPARE(s.documento().lineas.at(1).cantidad, 61.0);
}

// Keystrokes are not merged into one step: typing "abc" creates three, so two undos leave the "a"
// and the third restores the original text.
void TstSesionEditor::tecleoEsUnCambioPorTecla()
{
    SesionEditor s;
    s.cargar(presupuestoEjemplo());
    const QString id = idEn(s, 2);
    const QString original = s.documento().lineas.at(2).descripcion;
    QString texto = original;
    for (QChar c : u"abc"_s) {
        texto += c;
        s.editarCampo(id, CampoLinea::Descripcion, texto);
    }
    QCOMPARE(s.documento().lineas.at(2).descripcion, original + u"abc"_s);
    s.deshacer();
    s.deshacer();
    QCOMPARE(s.documento().lineas.at(2).descripcion, original + u"a"_s);
    s.deshacer();
    QCOMPARE(s.documento().lineas.at(2).descripcion, original);
}

// Las teclas guardan solo su línea y los comandos el documento: intercaladas, deshacer y
// rehacer recorren exactamente los mismos documentos.
void TstSesionEditor::celdasYEstructuraSeDeshacenEnOrden()
{
    SesionEditor s;
    s.cargar(presupuestoEjemplo());
    // Holds the document after every step: index 0 is the loaded one and k the one after the k-th
    // change, six in all. The walks back and forward compare against this list.
    QList<Presupuesto> estados{s.documento()};
    s.editarNumero(idEn(s, 1), CampoLinea::Precio, 18500);
    estados << s.documento();
    // A cell edit reports the index of its line, here 1, whereas a structural change such as the
    // insertion below reports -1.
    QCOMPARE(s.lineaDelUltimoCambio(), 1);
    s.fijarActual(idEn(s, 0));
    s.insertarEncabezado(TipoLinea::Subtitulo);
    estados << s.documento();
    QCOMPARE(s.lineaDelUltimoCambio(), -1);
    // The subtitle was inserted at index 1, so index 2 is now the line that was edited at index 1
    // before.
    s.editarCampo(idEn(s, 2), CampoLinea::Descripcion, u"Trazado"_s);
    estados << s.documento();
    s.eliminarLinea(idEn(s, 3));
    estados << s.documento();
    s.editarCampo(idEn(s, 3), CampoLinea::Codigo, u"X"_s);
    estados << s.documento();
    // Starts at size - 2 because the last state is the current document; five changes mean five
    // undos, ending at the loaded document.
    for (qsizetype k = estados.size() - 2; k >= 0; --k) {
        QVERIFY(s.deshacer());
        QCOMPARE(s.documento(), estados.at(k));
    }
    QVERIFY(!s.deshacer());
    for (qsizetype k = 1; k < estados.size(); ++k) {
        QVERIFY(s.rehacer());
        QCOMPARE(s.documento(), estados.at(k));
    }
    // Un cambio tras deshacer a medias parte del documento de ese momento.
    s.deshacer();
    // Two undos from state 5 leave state 3. The new edit discards states 4 and 5, and undoing it
    // must give state 3 again.
    s.deshacer();
    s.editarNumero(idEn(s, 2), CampoLinea::Cantidad, 7);
    QVERIFY(!s.historial().puedeRehacer());
    QVERIFY(s.deshacer());
    QCOMPARE(s.documento(), estados.at(3));
}

void TstSesionEditor::rehacerYNuevoCambioBorraFuturo()
{
    SesionEditor s;
    s.cargar(presupuestoEjemplo());
    // The spy is created after cargar(), so it counts only what follows: the edit, the undo and
    // the second edit, three signals. An undo therefore notifies just as an edit does.
    QSignalSpy cambios(&s, &SesionEditor::documentoCambiado);
    s.editarNumero(idEn(s, 1), CampoLinea::Precio, 1);
    s.deshacer();
    QVERIFY(s.historial().puedeRehacer());
    s.editarNumero(idEn(s, 1), CampoLinea::Precio, 2);
    QVERIFY(!s.historial().puedeRehacer());
    QCOMPARE(cambios.size(), 3);
}

// Writing the value a cell already holds returns false and adds no history step, so there is no
// undo that seems to do nothing. The sample line already has quantity 250 and this description.
void TstSesionEditor::editarConElMismoValorNoCambia()
{
    SesionEditor s;
    s.cargar(presupuestoEjemplo());
    QVERIFY(!s.editarNumero(idEn(s, 1), CampoLinea::Cantidad, 250));
    QVERIFY(!s.editarCampo(idEn(s, 1), CampoLinea::Descripcion, u"Instalación de faena"_s));
    QVERIFY(!s.historial().puedeDeshacer());
    // Un código manual escrito y luego borrado vuelve al automático.
    QVERIFY(s.editarCampo(idEn(s, 1), CampoLinea::Codigo, u"A-1"_s));
    QCOMPARE(numerarLineas(s.documento()).codigo(1), u"A-1"_s);
    // An empty code means "no manual code", so the line gets the number of its position, 1.1,
    // instead of a blank.
    QVERIFY(s.editarCampo(idEn(s, 1), CampoLinea::Codigo, QString()));
    QCOMPARE(numerarLineas(s.documento()).codigo(1), u"1.1"_s);
}

void TstSesionEditor::seleccionConRaton()
{
    SesionEditor s;
    s.cargar(presupuestoEjemplo());
    s.pulsarFila(idEn(s, 2), false, false);
    QCOMPARE(s.seleccion().actual, idEn(s, 2));
    QCOMPARE(s.seleccion().ids.size(), 1);
    // Shift: desde la actual hasta la pulsada, en orden del documento; la actual no cambia.
    s.pulsarFila(idEn(s, 5), false, true);
    // Rows 2 to 5 make four ids. The next Shift click, on row 0, measures again from row 2 and
    // replaces that range, leaving rows 0 to 2.
    QCOMPARE(s.seleccion().ids.size(), 4);
    QCOMPARE(s.seleccion().actual, idEn(s, 2));
    s.pulsarFila(idEn(s, 0), false, true);
    QCOMPARE(s.seleccion().ids.size(), 3);
    // Ctrl agrega o quita y deja la fila como actual.
    s.pulsarFila(idEn(s, 9), true, false);
    QVERIFY(s.seleccion().ids.contains(idEn(s, 9)));
    QCOMPARE(s.seleccion().actual, idEn(s, 9));
    // The second Ctrl click takes row 9 out of the set but leaves it as the current row. That is
    // why ids and marcada() give different answers for it.
    s.pulsarFila(idEn(s, 9), true, false);
    QVERIFY(!s.seleccion().ids.contains(idEn(s, 9)));
    QVERIFY(s.seleccion().marcada(idEn(s, 9))); // la actual se dibuja marcada
    // Clic derecho sobre una fila seleccionada no cambia la selección.
    s.pulsarFilaDerecho(idEn(s, 1));
    QCOMPARE(s.seleccion().ids.size(), 3);
    // Row 11 is outside the selection, so the right click replaces the three selected rows with
    // that one alone.
    s.pulsarFilaDerecho(idEn(s, 11));
    QCOMPARE(s.seleccion().ids, QSet<QString>{idEn(s, 11)});
    s.seleccionarTodo();
    QCOMPARE(s.seleccion().ids.size(), 13);
    s.limpiarSeleccion();
    QVERIFY(s.seleccion().ids.isEmpty());
}

// An explicit target line wins over the current one, and the current one wins over the end of the
// document. The last row shows it: current 4 and target 7 put the first copy at 8.
void TstSesionEditor::copiarPegar_data()
{
    QTest::addColumn<int>("actual");   // -1: ninguna
    QTest::addColumn<int>("despues");  // -1: sin línea dada
    QTest::addColumn<int>("posicion"); // índice donde queda la primera copia
    QTest::newRow("sin actual va al final") << -1 << -1 << 13;
    QTest::newRow("tras la actual") << 4 << -1 << 5;
    QTest::newRow("tras la ultima") << 12 << -1 << 13;
    QTest::newRow("tras la linea dada") << 4 << 7 << 8;
}

void TstSesionEditor::copiarPegar()
{
    QFETCH(int, actual);
    QFETCH(int, despues);
    QFETCH(int, posicion);
    SesionEditor s;
    s.cargar(presupuestoEjemplo());
    // Neither empty case is an error: pasting with an empty clipboard and copying with no
    // selection only return a message.
    QCOMPARE(s.pegar(), u"Portapapeles vacío"_s);
    QCOMPARE(s.copiar(), u"Nada que copiar"_s);
    // Rows 1 and 3 are not adjacent, yet their copies must land together and in document order.
    s.pulsarFila(idEn(s, 1), false, false);
    s.pulsarFila(idEn(s, 3), true, false);
    QCOMPARE(s.copiar(), u"2 línea(s) copiada(s) ✓"_s);
    s.limpiarSeleccion();
    // Sets the current line explicitly in every row, since the clicks above also moved it; an
    // empty id means there is none.
    s.fijarActual(actual < 0 ? QString() : idEn(s, actual));
    const QString mensaje = s.pegar(despues < 0 ? QString() : idEn(s, despues));
    QCOMPARE(mensaje, u"2 línea(s) pegada(s) ✓"_s);
    const auto &ls = s.documento().lineas;
    QCOMPARE(ls.size(), 15);
    QCOMPARE(ls.at(posicion).descripcion, u"Instalación de faena"_s);
    QCOMPARE(ls.at(posicion + 1).descripcion, u"Cierre provisorio"_s);
    // Las copias quedan seleccionadas y la última es la actual.
    QCOMPARE(s.seleccion().ids, (QSet<QString>{ls.at(posicion).id, ls.at(posicion + 1).id}));
    QCOMPARE(s.seleccion().actual, ls.at(posicion + 1).id);
}

void TstSesionEditor::pegarEnOtroProyectoDaIdsNuevos()
{
    QSet<QString> idsA;
    {
        SesionEditor a;
        a.cargar(presupuestoEjemplo());
        for (const auto &l : a.documento().lineas)
            idsA.insert(l.id);
        a.seleccionarTodo();
        a.copiar();
    } // el editor se cierra; el portapapeles sigue
    SesionEditor b;
    Presupuesto otro;
    otro.lineas = {nuevaLinea(TipoLinea::Titulo)};
    b.cargar(otro);
    QCOMPARE(b.pegar(), u"13 línea(s) pegada(s) ✓"_s);
    QCOMPARE(b.documento().lineas.size(), 14);
    // Index 0 is the title this project already had; the 13 copies follow it and none may reuse an
    // id from the source project.
    for (qsizetype i = 1; i < 14; ++i)
        QVERIFY(!idsA.contains(b.documento().lineas.at(i).id));
    // Same direct cost as the whole sample, so quantities and prices came through the copy intact.
    QCOMPARE(costoDirecto(b.documento()), 94725500.0);
}

void TstSesionEditor::duplicarYEliminar()
{
    SesionEditor s;
    Presupuesto p = presupuestoEjemplo();
    // Fills both JSON fields, including a key named "futuro", to check that duplicating carries
    // them over and does not only copy the visible columns.
    p.lineas[1].extra = QJsonObject{{u"futuro"_s, QJsonArray{1}}};
    p.lineas[1].eett = QJsonObject{{u"generalidades"_s, u"g"_s}};
    s.cargar(p);
    QCOMPARE(s.duplicarDesdeCinta(), u"Selecciona una línea primero"_s);
    s.pulsarFila(idEn(s, 1), false, false);
    QCOMPARE(s.duplicarDesdeCinta(), u"Línea duplicada ✓"_s);
    const auto &ls = s.documento().lineas;
    QCOMPARE(ls.at(2).descripcion, ls.at(1).descripcion);
    QVERIFY(ls.at(2).id != ls.at(1).id);
    QCOMPARE(ls.at(2).extra, ls.at(1).extra);
    QCOMPARE(ls.at(2).eett, ls.at(1).eett);
    QCOMPARE(s.seleccion().actual, ls.at(2).id);

    s.pulsarFila(idEn(s, 0), false, false);
    s.pulsarFila(idEn(s, 2), false, true);
    QCOMPARE(s.duplicarDesdeCinta(), u"3 línea(s) duplicada(s) ✓"_s);
    // Each copy goes right after its own original, not after the whole block. Rows A, B, B become
    // A, A, B, B, B, B; a block copy would put the second title in fourth place.
    QCOMPARE(descripciones(s.documento()).mid(0, 6),
             (QStringList{u"Obras preliminares"_s, u"Obras preliminares"_s,
                          u"Instalación de faena"_s, u"Instalación de faena"_s,
                          u"Instalación de faena"_s, u"Instalación de faena"_s}));
    const qsizetype antes = s.documento().lineas.size();
    QCOMPARE(s.eliminarSeleccion(), u"3 línea(s) eliminada(s) ✓"_s);
    QCOMPARE(s.documento().lineas.size(), antes - 3);
    QVERIFY(s.seleccion().ids.isEmpty());
    QVERIFY(s.seleccion().actual.isEmpty());
    s.eliminarLinea(idEn(s, 0));
    QCOMPARE(s.documento().lineas.size(), antes - 4);
}

// +1 lowers a heading one level and -1 raises it. An item cannot go lower nor a title higher, and
// those attempts must not leave a history step. A title goes down to subtitle and then to item,
// keeping its description.
void TstSesionEditor::niveles()
{
    SesionEditor s;
    s.cargar(presupuestoEjemplo());
    QCOMPARE(s.cambiarNivelActual(+1), u"Selecciona una línea primero"_s);
    s.fijarActual(idEn(s, 1)); // partida
    s.cambiarNivelActual(+1);
    QVERIFY(!s.historial().puedeDeshacer());
    s.fijarActual(idEn(s, 0)); // título
    s.cambiarNivelActual(-1);
    QVERIFY(!s.historial().puedeDeshacer());
    s.cambiarNivelActual(+1);
    QCOMPARE(s.documento().lineas.at(0).tipo, TipoLinea::Subtitulo);
    QCOMPARE(s.documento().lineas.at(0).descripcion, u"Obras preliminares"_s);
    s.cambiarNivelActual(+1);
    QCOMPARE(s.documento().lineas.at(0).tipo, TipoLinea::Partida);
}

void TstSesionEditor::moverCapituloHaciaAbajo()
{
    SesionEditor s;
    s.cargar(presupuestoEjemplo());
    QCOMPARE(s.moverActual(1), u"Selecciona una línea primero"_s);
    s.fijarActual(idEn(s, 4)); // "Movimiento de tierras"
    // Only the heading row changes places with the next row; its items do not travel with it.
    // Chapters are defined by position, so "Excavación masiva" ends up above the heading and
    // inside chapter 1.
    s.moverActual(1);
    QCOMPARE(s.documento().lineas.at(3).descripcion, u"Cierre provisorio"_s);
    QCOMPARE(s.documento().lineas.at(4).descripcion, u"Excavación masiva"_s);
    QCOMPARE(s.documento().lineas.at(5).descripcion, u"Movimiento de tierras"_s);
    // La partida movida pasa al capítulo anterior.
    const auto n = numerarLineas(s.documento());
    QCOMPARE(n.codigo(4), u"1.4"_s);
    // Chapter 1 had 5 595 000 and gains 1250 × 4250 = 5 312 500, which makes 10 907 500.
    QCOMPARE(n.subtotal(0), 5595000.0 + 1250 * 4250.0);
    // En los extremos no pasa nada.
    s.fijarActual(idEn(s, 0));
    const int antes = s.historial().tamanoPasado();
    s.moverActual(-1);
    QCOMPARE(s.historial().tamanoPasado(), antes);
}

void TstSesionEditor::restablecerCodigo()
{
    SesionEditor s;
    s.cargar(presupuestoEjemplo());
    s.editarCampo(idEn(s, 2), CampoLinea::Codigo, u"X"_s);
    s.restablecerCodigo(idEn(s, 2));
    QCOMPARE(numerarLineas(s.documento()).codigo(2), u"1.2"_s);
}

// With no current line the heading goes to the end and becomes the current one; with a current
// line it goes right after it.
void TstSesionEditor::insertarEncabezado()
{
    SesionEditor s;
    s.cargar(presupuestoEjemplo());
    s.insertarEncabezado(TipoLinea::Titulo);
    QCOMPARE(s.documento().lineas.last().descripcion, u"Nuevo título"_s);
    QCOMPARE(s.seleccion().actual, s.documento().lineas.last().id);
    s.fijarActual(idEn(s, 0));
    s.insertarEncabezado(TipoLinea::Subtitulo);
    QCOMPARE(s.documento().lineas.at(1).descripcion, u"Nuevo subtítulo"_s);
}

void TstSesionEditor::contraerNoCambiaTotales()
{
    const Presupuesto p = presupuestoEjemplo();
    // The second argument is the set of collapsed ids. It is kept apart from the document, so
    // collapsing can hide rows without touching the sums.
    const QList<qsizetype> todas = lineasVisibles(p.lineas, {});
    QCOMPARE(todas.size(), 13);
    // Contraer el capítulo 3 oculta sus subcapítulos y partidas.
    QCOMPARE(lineasVisibles(p.lineas, {p.lineas.at(7).id}),
             (QList<qsizetype>{0, 1, 2, 3, 4, 5, 6, 7}));
    // Contraer un subcapítulo oculta solo sus partidas.
    QCOMPARE(lineasVisibles(p.lineas, {p.lineas.at(8).id}),
             (QList<qsizetype>{0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12}));
    QCOMPARE(calcularTotales(p).cd, 94725500.0);
}

void TstSesionEditor::busqueda()
{
    const Presupuesto p = presupuestoEjemplo();
    const auto n = numerarLineas(p);
    const QString b = normalizarBusqueda(u"  HORMIGÓN "_s);
    int coinciden = 0;
    // Adds one per match for the accented query; the loop below subtracts one per match for the
    // plain query, so 0 at the end means both found the same number.
    for (qsizetype i = 0; i < p.lineas.size(); ++i)
        coinciden += coincideBusqueda(p.lineas.at(i), n.vistaCodigo(i), b) ? 1 : 0;
    QCOMPARE(coinciden, 3);
    // Sin tildes ni mayúsculas se encuentran las mismas.
    const QString sinTilde = normalizarBusqueda(u"hormigon"_s);
    for (qsizetype i = 0; i < p.lineas.size(); ++i)
        coinciden -= coincideBusqueda(p.lineas.at(i), n.vistaCodigo(i), sinTilde) ? 1 : 0;
    QCOMPARE(coinciden, 0);
    // The displayed code is searched as well as the line itself. An empty query matches nothing,
    // unlike in the general expenses catalogue.
    QVERIFY(coincideBusqueda(p.lineas.at(12), n.vistaCodigo(12), u"3.2.1"_s));
    QVERIFY(!coincideBusqueda(p.lineas.at(12), n.vistaCodigo(12), QString()));
}

void TstSesionEditor::ajusteDeValores()
{
    Presupuesto p = presupuestoEjemplo();
    ajustarValores(p, true, 10, DatoAjuste::Precios, true);
    QCOMPARE(p.lineas.at(1).precioUnitario, 9350.0);
    QCOMPARE(p.lineas.at(0).precioUnitario, 0.0);
    Presupuesto q = presupuestoEjemplo();
    ajustarValores(q, false, 33.3, DatoAjuste::Cantidades, false);
    // Without rounding the decimals stay: 250 × 0.667 = 166.75. Prices are untouched because only
    // quantities were chosen.
    QCOMPARE(q.lineas.at(1).cantidad, 250 * (1 - 0.333));
    QCOMPARE(q.lineas.at(1).precioUnitario, 8500.0);
    Presupuesto r = presupuestoEjemplo();
    ajustarValores(r, false, 3, DatoAjuste::Cantidades, true);
    QCOMPARE(r.lineas.at(1).cantidad, 243.0); // 242.5 redondea hacia arriba
}

void TstSesionEditor::vistaPrevia_data()
{
    // An enum can be a test column because it is declared as a metatype at the top of the file.
    QTest::addColumn<EstiloNumeracion>("estilo");
    QTest::addColumn<int>("inicio");
    QTest::addColumn<bool>("ceros");
    QTest::addColumn<QString>("texto");
    QTest::newRow("arabico") << EstiloNumeracion::Arabico << 1 << false << "1 · 2 · 1.1 · 1.1.1";
    QTest::newRow("ceros") << EstiloNumeracion::Arabico << 3 << true
                           << "03 · 04 · 03.01 · 03.01.01";
    // Start 4 and leading zeros are passed on purpose: the Roman style ignores both and still
    // begins at I. In the Arabic style they do count, as the "ceros" row shows.
    QTest::newRow("romano") << EstiloNumeracion::Romano << 4 << true << "I · II · III · III.1";
    QTest::newRow("alfabeto") << EstiloNumeracion::Alfabeto << 1 << false << "A · B · C · C.1";
}

void TstSesionEditor::vistaPrevia()
{
    QFETCH(EstiloNumeracion, estilo);
    QFETCH(int, inicio);
    QFETCH(bool, ceros);
    QFETCH(QString, texto);
    QCOMPARE(vistaPreviaNumeracion(estilo, inicio, ceros), texto);
}

// Provides a QCoreApplication without a GUI, so the test runs on machines with no display.
QTEST_GUILESS_MAIN(TstSesionEditor)
#include "tst_sesion_editor.moc"
