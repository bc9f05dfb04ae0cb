// Catálogos incorporados de recursos y partidas modelo, y la capa del usuario en el almacén
// de ajustes.

#include "core/apu/catalogos.h"
#include "core/comun/almacen_ajustes.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace zarvo::apu;
using namespace Qt::Literals::StringLiterals;

// Qt Test fixture for the built-in resource and model-item catalogues and for the user layer kept
// over them in the settings store. Qt runs init and cleanup around each test function and each
// data row, so every case starts with the bare catalogue and a fresh store. The tests go through
// cat(), which builds a new Catalogos per call over the same store; what one call writes and the
// next one reads has therefore outlived the object that wrote it. Exact counts serve as the
// reference: a case changes something, then checks how far the totals moved from the built-in
// figures.
class TstCatalogos : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void conteosIncorporados();
    void filasCaracteristicas_data();
    void filasCaracteristicas();
    void partidasIncorporadas();
    void semilla();
    void plegado_data();
    void plegado();
    void busquedaSinAcentos_data();
    void busquedaSinAcentos();
    void busquedaRecortadaYPorClase();
    void filtroDeFamiliaConUsuarioPrimero();
    void agregarYEditarEntradaPropia();
    void editarIncorporadoLoOcultaYReemplaza();
    void ocultarSoloLaFilaElegida();
    void ocultosDeVersionesAnteriores();
    void renombrarYBorrarFamilia();
    void renombrarFusiona();
    void crearFamilia();
    void busquedaPorCodigo();
    void partidasPropiasYEdiciones();
    void importarReglasDeDuplicado();
    void semillaDosVeces();
    void valoresIlegiblesSonVacios();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    // Declared after m_dir, so it is destroyed first: members go in reverse order, and the store's
    // path lies inside that directory.
    std::unique_ptr<zarvo::comun::AlmacenAjustes> m_almacen;
    // Returns a temporary, so no test can lean on state cached in a Catalogos object. Results kept
    // from a call are values that may be older than the store; search again after a change.
    Catalogos cat() { return Catalogos(*m_almacen); }
};

void TstCatalogos::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // The path is new for each case, so no user entries, hidden rows or renames carry over from an
    // earlier one.
    m_almacen = std::make_unique<zarvo::comun::AlmacenAjustes>(m_dir->filePath(u"a.ini"_s));
}

void TstCatalogos::cleanup()
{
    // The store goes before the directory because QTemporaryDir deletes its contents when
    // destroyed, and the settings file lives in there.
    m_almacen.reset();
    m_dir.reset();
}

void TstCatalogos::conteosIncorporados()
{
    QCOMPARE(catalogoRecursos().size(), 5070);
    // The flag picks the class: false for ordinary resources, true for labour and subcontracts.
    // The two classes split the whole table, 4876 + 194 = 5070.
    QCOMPARE(cat().contarRecursos(false), 4876);
    QCOMPARE(cat().contarRecursos(true), 194);
    QCOMPARE(cat().listarFamilias(false).size(), 165);
    QCOMPARE(cat().listarFamilias(true),
             QStringList({u"Mano de Obra Directa"_s, u"SubContratos"_s}));
    QCOMPARE(cat().contarPartidasModelo(), 1281);

    // Familias en orden de catálogo: "Sin clasificar" primero, con sus 42 filas.
    QCOMPARE(catalogoRecursos().first().familia, u"Sin clasificar"_s);
    const auto conteo = cat().contarPorFamilia(false);
    // Gives -1 for a family that is not listed, which keeps a missing family apart from one listed
    // with 0 rows.
    auto filasDe = [&](const QString &f) {
        for (const auto &c : conteo)
            if (c.familia == f)
                return c.n;
        return qsizetype(-1);
    };
    QCOMPARE(filasDe(u"Sin clasificar"_s), 42);
    QCOMPARE(filasDe(u"Materiales eléctricos"_s), 385);
    // The double space belongs to the stored name. Family names are compared exactly here, so
    // tidying it would make the lookup return -1.
    QCOMPARE(filasDe(u"Puertas placarol  y MDF"_s), 38);
    const auto mo = cat().contarPorFamilia(true);
    // Checks order as well as values; 92 + 102 gives the 194 rows of the labour class.
    QCOMPARE(mo, (QList<ConteoFamilia>{{u"Mano de Obra Directa"_s, 92}, {u"SubContratos"_s, 102}}));
}

void TstCatalogos::filasCaracteristicas_data()
{
    QTest::addColumn<QString>("familia");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("unidad");
    QTest::addColumn<double>("precio");
    QTest::addColumn<QString>("tipo");
    QTest::newRow("cinta") << u"Sin clasificar"_s << u"Cinta selladora bentonítica"_s << u"ml"_s
                           << 4500.0 << QString();
    QTest::newRow("fierro") << u"Acero de construccion"_s << u"Fierro de construcción A63-42H"_s
                            << u"Kg"_s << 550.0 << QString();
    QTest::newRow("bombeable") << u"Hormigones premezclados"_s << u"Hormigón Bombeable 20 (80%)"_s
                               << u"M3"_s << 68200.0 << QString();
    // This row and the next share family, name and type and differ in unit and price, so a name
    // alone does not identify a resource.
    QTest::newRow("albañil HH") << u"Mano de Obra Directa"_s << u"Albañil"_s << u"HH"_s << 4526.0
                                << u"manoObra"_s;
    QTest::newRow("albañil días") << u"Mano de Obra Directa"_s << u"Albañil"_s << u"Días"_s
                                  << 26000.0 << u"manoObra"_s;
    QTest::newRow("enfierrador") << u"SubContratos"_s << u"Sub cto enfierrador"_s << u"Kg"_s
                                 << 500.0 << u"subcontrato"_s;
}

void TstCatalogos::filasCaracteristicas()
{
    QFETCH(QString, familia);
    QFETCH(QString, nombre);
    QFETCH(QString, unidad);
    QFETCH(double, precio);
    QFETCH(QString, tipo);
    RecursoCatalogo r;
    r.familia = familia;
    r.nombre = nombre;
    r.unidad = unidad;
    r.precio = precio;
    r.tipo = tipo;
    // Compares whole entries, including the fields left at their defaults above. Exactly 1 means
    // that the row exists and is not repeated.
    QCOMPARE(catalogoRecursos().count(r), 1);
}

void TstCatalogos::partidasIncorporadas()
{
    const auto &p = catalogoPartidasModelo();
    QCOMPARE(p.size(), 1281);
    QSet<qint64> codigos;
    qint64 anterior = 0;
    for (const auto &e : p) {
        // Strictly ascending from above 0, which rules out missing, repeated and unordered codes
        // in one pass.
        QVERIFY(e.codigo && *e.codigo > anterior);
        anterior = *e.codigo;
        codigos.insert(*e.codigo);
        // Built-in entries carry no analysis and no user mark; both appear only through the user
        // layer tested further down.
        QVERIFY(!e.apu && !e.user);
    }
    QCOMPARE(anterior, 1293);
    // The last code is 1293 and there are 1281 entries, so exactly 12 codes are skipped. These are
    // the 12, which pins down the full set of codes.
    for (qint64 falta : {224, 238, 290, 376, 565, 626, 673, 722, 830, 898, 949, 1019})
        QVERIFY(!codigos.contains(falta));
    // Dereferences the search result directly, so it may be called only with codes present in the
    // table.
    auto en = [&](qint64 c) {
        return *std::find_if(p.cbegin(), p.cend(), [&](const auto &e) { return *e.codigo == c; });
    };
    QCOMPARE(en(1).nombre, u"Acarreo Carretilla A 10 Mts"_s);
    QCOMPARE(en(296).precio, 1158.0);
    QCOMPARE(en(544).nombre, u"Mortero de 200 Kg cem / M3"_s);
    QCOMPARE(en(544).precio, 74309.0);
    QCOMPARE(en(1293).unidad, u"Ml"_s);
}

void TstCatalogos::semilla()
{
    const QList<PartidaSemilla> s = semillaPartidas();
    // Computed unit prices in seed order, matched by index. Adding, removing or moving a seed item
    // means changing this table at the same place.
    const double calculados[] = {769,   3678,  12552, 93335, 129245, 16195, 1289,  30986,
                                 28025, 18675, 24268, 4596,  15687,  32880, 77050, 67950};
    // Checked before the loop, since a longer seed would run past the 16 values of the table.
    QCOMPARE(s.size(), 16);
    for (qsizetype i = 0; i < s.size(); ++i) {
        QCOMPARE(calcularApu(s.at(i).apu).precioUnitario, calculados[i]);
        QCOMPARE(s.at(i).apu.leyesSocialesPct, 45.0);
        QVERIFY(s.at(i).apu.varios.isEmpty());
    }
    QCOMPARE(s.at(4).nombre, u"Hormigón G25 en fundaciones"_s);
    // The seed's own price differs from its computed one, 129245 at index 4. The two are separate
    // figures, and semillaDosVeces relies on that difference.
    QCOMPARE(s.at(4).precio, 135000.0);
}

void TstCatalogos::plegado_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("eñe mayúscula") << u"NIÑO"_s << u"nino"_s;
    QTest::newRow("diéresis") << u"Fragüe"_s << u"frague"_s;
    // Folding leaves outer spaces alone, so a caller that wants them ignored has to trim, as the
    // search does.
    QTest::newRow("espacios intactos") << u"  Árido  "_s << u"  arido  "_s;
    QTest::newRow("ascii") << u"Pino 2x4"_s << u"pino 2x4"_s;
    // Ø is only lowered to ø: it is a letter of its own with no accent to split off. The degree
    // sign stays as it is.
    QTest::newRow("grado y símbolos") << u"Ø 12 mm N°18"_s << u"ø 12 mm n°18"_s;
}

void TstCatalogos::plegado()
{
    QFETCH(QString, texto);
    QTEST(normalizarTexto(texto), "esperado");
    // The resource key folds both the name and the unit, so ü against u and Kg against kg give the
    // same key.
    QCOMPARE(claveRecurso(u"Fragüe blanco", u"Kg"), claveRecurso(u"Frague blanco", u"kg"));
}

void TstCatalogos::busquedaSinAcentos_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::newRow("niño") << u"nino"_s << u"NIÑO"_s;
    QTest::newRow("fragüe") << u"fragüe"_s << u"frague"_s;
    // Outer spaces in the query must not count, although normalizarTexto keeps them; the trimming
    // belongs to the search.
    QTest::newRow("espacios alrededor") << u"  albañil "_s << u"albanil"_s;
}

void TstCatalogos::busquedaSinAcentos()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    // Runs both classes because a term may match in just one of them, as a trade name does in the
    // labour class.
    for (bool mo : {false, true}) {
        const auto ra = cat().buscarRecursos(a, {}, 1000, mo);
        const auto rb = cat().buscarRecursos(b, {}, 1000, mo);
        QCOMPARE(ra.total, rb.total);
        // Equal totals could still hide different rows, so the items and their order are compared
        // too.
        QCOMPARE(ra.items, rb.items);
    }
    const QString q = normalizarTexto(b.trimmed());
    const auto r = cat().buscarRecursos(a, {}, 1000, false).total
                   + cat().buscarRecursos(a, {}, 1000, true).total;
    // Without this check the test would pass on empty results: two empty lists are equal and the
    // loop below would have nothing to check.
    QVERIFY(r > 0);
    // A hit may come from the name or from the family, so either one containing the folded query
    // is enough.
    for (bool mo : {false, true})
        for (const auto &i : cat().buscarRecursos(a, {}, 1000, mo).items)
            QVERIFY(normalizarTexto(i.nombre).contains(q)
                    || normalizarTexto(i.familia).contains(q));
}

void TstCatalogos::busquedaRecortadaYPorClase()
{
    const auto fr = cat().buscarRecursos(u"frague"_s, {}, 1000, false);
    QStringList nombres;
    for (const auto &i : fr.items)
        nombres << i.nombre;
    // An unaccented query finds both spellings, and they come back as two separate rows with their
    // own names.
    QVERIFY(nombres.contains(u"Frague blanco"_s) && nombres.contains(u"Fragüe blanco"_s));

    // El nombre de la familia también coincide: "aridos" trae las 17 filas de "Aridos".
    const auto ar = cat().buscarRecursos(u"aridos"_s, u"Aridos"_s, 150, false);
    QCOMPARE(ar.total, 17);

    const auto alb = cat().buscarRecursos(u"alb"_s, {}, 8, true);
    QCOMPARE(alb.total, 7); // cuatro oficios por día y por hora, y un subcontrato
    for (const auto &i : alb.items)
        QVERIFY(i.esManoObra());
    const auto ma = cat().buscarRecursos(u"ma"_s, {}, 8, true);
    QCOMPARE(ma.items.size(), 8);
    // The total is counted before the limit cuts the list. The folded "ma" occurs in "Mano de Obra
    // Directa", so that family's 92 rows match while 8 are returned.
    QVERIFY(ma.total > 8);
    for (const auto &i : ma.items)
        QVERIFY(i.esManoObra());
    // Empty text and empty family filter nothing out; just the class and the limit of 150 apply.
    const auto todo = cat().buscarRecursos({}, {}, 150, false);
    QCOMPARE(todo.items.size(), 150);
    QCOMPARE(todo.total, 4876);
}

void TstCatalogos::filtroDeFamiliaConUsuarioPrimero()
{
    // Input is cleaned on the way in: name and unit are trimmed, a blank family becomes "Sin
    // clasificar", and 1234.5 is rounded to 1235.
    cat().agregarRecurso(u" Tapón provisorio "_s, u"  "_s, u" un "_s, 1234.5);
    const auto r = cat().buscarRecursos({}, u"Sin clasificar"_s, 150, false);
    // The 42 built-in rows of the family plus the new one.
    QCOMPARE(r.total, 43);
    const RecursoCatalogo &u = r.items.first();
    QCOMPARE(u.nombre, u"Tapón provisorio"_s);
    QCOMPARE(u.unidad, u"un"_s);
    QCOMPARE(u.familia, u"Sin clasificar"_s);
    QCOMPARE(u.precio, 1235.0);
    // Marked as the user's but not as edited, because it replaces no built-in row. The type stays
    // empty when none is given, and the generated id has 8 characters.
    QVERIFY(u.user && !u.edited && u.tipo.isEmpty() && u.id.size() == 8);
    QCOMPARE(r.items.at(1).familia, u"Sin clasificar"_s);
    // User entries come ahead of the built-in ones, so the second row is already a built-in one.
    QVERIFY(!r.items.at(1).user);
}

void TstCatalogos::agregarYEditarEntradaPropia()
{
    cat().agregarRecurso(u"Maestro yesero"_s, u"Mano de Obra Directa"_s, u"HH"_s, 5000,
                         u"manoObra"_s);
    // A price that is not a number is stored as 0, as checked below, so it cannot spread into
    // later sums.
    cat().agregarRecurso(u"Sello especial"_s, u"Varios"_s, u"C/U"_s, qQNaN());
    // The type decides the class: the "manoObra" entry takes 194 to 195, and the one without a
    // type takes 4876 to 4877.
    QCOMPARE(cat().contarRecursos(true), 195);
    QCOMPARE(cat().contarRecursos(false), 4877);

    auto propio = cat().buscarRecursos(u"sello especial"_s).items.first();
    QCOMPARE(propio.precio, 0.0);
    // Nombre vacío conserva el anterior; familia vacía pasa a "Sin clasificar".
    cat().editarRecurso(propio, u"  "_s, u""_s, u" kg "_s, 99.6);
    const auto editado = cat().buscarRecursos(u"sello especial"_s).items;
    QCOMPARE(editado.size(), 1);
    // An own entry is changed in place: same id, still one result, and no edited mark, since that
    // mark belongs to copies of built-in rows.
    QCOMPARE(editado.first().id, propio.id);
    QCOMPARE(editado.first().familia, u"Sin clasificar"_s);
    QCOMPARE(editado.first().unidad, u"kg"_s);
    QCOMPARE(editado.first().precio, 100.0);
    QVERIFY(!editado.first().edited);

    cat().eliminarRecurso(propio.id);
    QCOMPARE(cat().buscarRecursos(u"sello especial"_s).total, 0);
    // Back to the built-in figure in this class; the labour entry added above is not touched by
    // the deletion.
    QCOMPARE(cat().contarRecursos(false), 4876);
}

void TstCatalogos::editarIncorporadoLoOcultaYReemplaza()
{
    const auto antes = cat().buscarRecursos(u"Cinta selladora bentonítica"_s).items;
    QCOMPARE(antes.size(), 1);
    // The built-in table is constant, so the edit hides its row and stores a user copy with the
    // new values. One leaves and one enters, hence the unchanged 4876 below.
    cat().editarRecurso(antes.first(), antes.first().nombre, antes.first().familia,
                        antes.first().unidad, 4800);
    const auto despues = cat().buscarRecursos(u"Cinta selladora bentonítica"_s).items;
    QCOMPARE(despues.size(), 1);
    QVERIFY(despues.first().user && despues.first().edited);
    QCOMPARE(despues.first().precio, 4800.0);
    QCOMPARE(cat().contarRecursos(false), 4876);

    // Un oficio editado conserva su tipo.
    const auto alb = cat().buscarRecursos(u"Albañil"_s, u"Mano de Obra Directa"_s, 150, true);
    // editarRecurso takes no type argument, so the copy has to inherit it from the original. If it
    // were lost, the row would drop out of the labour class.
    cat().editarRecurso(alb.items.first(), u"Albañil"_s, u"Mano de Obra Directa"_s, u"Días"_s,
                        27000);
    // The user copy sorts ahead of the built-in rows, so first() is the edited one.
    QCOMPARE(cat().buscarRecursos(u"Albañil"_s, {}, 150, true).items.first().tipo, u"manoObra"_s);

    // Deleting the copy does not bring the built-in row back, because that row is still hidden:
    // the count goes to 4875, not 4876.
    cat().eliminarRecurso(despues.first().id);
    QCOMPARE(cat().buscarRecursos(u"Cinta selladora bentonítica"_s).total, 0);
    QCOMPARE(cat().contarRecursos(false), 4875);
}

void TstCatalogos::ocultarSoloLaFilaElegida()
{
    // "Frague blanco" (kg) y "Fragüe blanco" (Kg) comparten clave plegada: ocultar o editar
    // una no puede llevarse la otra.
    const auto fr = cat().buscarRecursos(u"Frague blanco"_s).items;
    QCOMPARE(fr.size(), 2);
    // Confirms the premise of the test: if the folded keys differed, hiding one row and keeping
    // the other would prove nothing.
    QCOMPARE(claveRecurso(fr.at(0).nombre, fr.at(0).unidad),
             claveRecurso(fr.at(1).nombre, fr.at(1).unidad));
    // The list was read before hiding, so fr still holds both rows and can be used later to show
    // this one again.
    cat().ocultarRecurso(fr.first());
    cat().ocultarRecurso(fr.first()); // la entrada no se repite
    const auto quedan = cat().buscarRecursos(u"Frague blanco"_s).items;
    QCOMPARE(quedan.size(), 1);
    QCOMPARE(quedan.first().nombre, fr.at(1).nombre);
    QCOMPARE(cat().contarRecursos(false), 4875);
    // One despite the two calls above, and counted in the class of the hidden row.
    QCOMPARE(cat().contarOcultos(false), 1);
    QCOMPARE(cat().contarOcultos(true), 0);
    // Las filas ocultas siguen dando su familia a la lista.
    QCOMPARE(cat().listarFamilias(false).size(), 165);

    // Editar la otra tampoco toca a la ya oculta, y la copia editada no cuenta como oculta.
    cat().editarRecurso(quedan.first(), quedan.first().nombre, quedan.first().familia,
                        quedan.first().unidad, 1);
    // What is left is the edited copy. Both built-in rows are now hidden, but just the one hidden
    // by hand is counted, since the other has a replacement.
    QCOMPARE(cat().buscarRecursos(u"Frague blanco"_s).total, 1);
    QCOMPARE(cat().contarOcultos(false), 1);

    // Deshacer el ocultamiento la devuelve; mostrar todo no revive la fila editada.
    cat().mostrarRecurso(fr.first());
    // The restored row plus the edited copy.
    QCOMPARE(cat().buscarRecursos(u"Frague blanco"_s).total, 2);
    cat().ocultarRecurso(fr.first());
    cat().mostrarOcultos(true); // otra clase: nada cambia
    QCOMPARE(cat().contarOcultos(false), 1);
    cat().mostrarOcultos(false);
    QCOMPARE(cat().contarOcultos(false), 0);
    QCOMPARE(cat().buscarRecursos(u"Frague blanco"_s).total, 2);
    // One built-in row stays replaced and its copy stands in for it, so the total equals the
    // untouched catalogue.
    QCOMPARE(cat().contarRecursos(false), 4876);
}

void TstCatalogos::ocultosDeVersionesAnteriores()
{
    // Una clave sola (lista escrita antes) oculta todas las filas con esa clave; una entrada
    // por posición que ya no corresponde a su fila no oculta nada.
    m_almacen->escribir(u"quelt_recursos_hidden"_s,
                        u"[\"frague blanco|kg\", \"#0@otra cosa|u\", \"#x@a|b\"]"_s);
    QCOMPARE(cat().buscarRecursos(u"Frague blanco"_s).total, 0);
    // The bare key takes away both spellings, 4876 - 2. The second entry names a key that row 0
    // does not have and the third has no numeric position, so neither hides anything.
    QCOMPARE(cat().contarRecursos(false), 4874);
    // Rows hidden by a bare key are not counted here, even though two are out of sight.
    QCOMPARE(cat().contarOcultos(false), 0);
}

void TstCatalogos::renombrarYBorrarFamilia()
{
    // The new name is trimmed and differs from the old one by an accent alone. That is a real
    // rename, because the family filter compares exactly: 17 rows under the new name, 0 under the
    // old.
    cat().renombrarFamilia(u"Aridos"_s, u" Áridos "_s);
    QCOMPARE(cat().buscarRecursos({}, u"Áridos"_s).total, 17);
    QCOMPARE(cat().buscarRecursos({}, u"Aridos"_s).total, 0);
    // Translates a catalogue family name into its current one; with no rename in force it returns
    // the name unchanged, as checked after renaming back.
    QCOMPARE(cat().nombreFamilia(u"Aridos"_s), u"Áridos"_s);
    QStringList fam = cat().listarFamilias(false);
    QVERIFY(fam.contains(u"Áridos"_s) && !fam.contains(u"Aridos"_s));
    QCOMPARE(fam.size(), 165);

    cat().renombrarFamilia(u"Áridos"_s, u"Aridos"_s);
    QCOMPARE(cat().nombreFamilia(u"Aridos"_s), u"Aridos"_s);
    QCOMPARE(cat().buscarRecursos({}, u"Aridos"_s).total, 17);

    // An own entry is added so that the deletion has to move both built-in and user rows.
    cat().agregarRecurso(u"Arena de mar"_s, u"Aridos"_s, u"M3"_s, 18000);
    cat().borrarFamilia(u"Aridos"_s);
    QCOMPARE(cat().buscarRecursos({}, u"Aridos"_s).total, 0);
    // Deleting a family keeps its resources and moves them to "Sin clasificar": 42 already there,
    // 17 built-in and 1 own make 60.
    QCOMPARE(cat().buscarRecursos({}, u"Sin clasificar"_s).total, 42 + 17 + 1);
    QCOMPARE(cat().listarFamilias(false).size(), 164);
}

void TstCatalogos::renombrarFusiona()
{
    // The target family already exists, so the rows of both join under one name: 165 families
    // become 164, and the joined one holds 39 + 7 = 46.
    cat().renombrarFamilia(u"Cemento"_s, u"Adhesivos"_s);
    const auto conteo = cat().contarPorFamilia(false);
    QCOMPARE(conteo.size(), 164);
    const auto it = std::find_if(conteo.cbegin(), conteo.cend(),
                                 [](const auto &c) { return c.familia == u"Adhesivos"_s; });
    QCOMPARE(it->n, 39 + 7);

    // Una familia propia sin recursos solo cambia de nombre en la lista registrada.
    QVERIFY(cat().crearFamilia(u"Sin uso"_s, false));
    cat().renombrarFamilia(u"Sin uso"_s, u"Con otro nombre"_s);
    const QStringList fam = cat().listarFamilias(false);
    QVERIFY(fam.contains(u"Con otro nombre"_s) && !fam.contains(u"Sin uso"_s));
}

void TstCatalogos::crearFamilia()
{
    // Returns false when the name is taken or blank. Names are compared folded, so case alone does
    // not make a new family.
    QVERIFY(!cat().crearFamilia(u"adhesivos"_s, false));
    QVERIFY(!cat().crearFamilia(u"   "_s, false));
    QVERIFY(!cat().crearFamilia(u"SUBCONTRATOS"_s, true));
    QVERIFY(cat().crearFamilia(u"  Domótica "_s, false));
    // Clashes with the family just created, so registered names are checked as well as the
    // built-in ones.
    QVERIFY(!cat().crearFamilia(u"domótica"_s, false));
    // Las familias registradas se listan en ambas clases y cuentan 0 mientras estén vacías.
    QVERIFY(cat().listarFamilias(true).contains(u"Domótica"_s));
    const auto mo = cat().contarPorFamilia(true);
    QVERIFY(mo.contains(ConteoFamilia{u"Domótica"_s, 0}));
    // One of the five attempts succeeded, so 165 becomes 166.
    QCOMPARE(cat().listarFamilias(false).size(), 166);
}

void TstCatalogos::busquedaPorCodigo()
{
    const auto r = cat().buscarPartidasModelo(u"544"_s);
    QVERIFY(std::any_of(r.items.cbegin(), r.items.cend(),
                        [](const auto &p) { return p.codigo == 544; }));
    qsizetype esperado = 0;
    // Recomputes the expected total from the raw table. Plain contains is enough because digits
    // have neither case nor accents to fold. The code can be dereferenced since every built-in
    // entry has one.
    for (const auto &p : catalogoPartidasModelo())
        esperado += (QString::number(*p.codigo).contains(u"544"_s) || p.nombre.contains(u"544"_s));
    QCOMPARE(r.total, esperado);
    for (const auto &p : r.items)
        QVERIFY(QString::number(*p.codigo).contains(u"544"_s) || p.nombre.contains(u"544"_s));

    const auto todas = cat().buscarPartidasModelo({});
    QCOMPARE(todas.total, 1281);
    // The default limit is 120 items, while the total still reports all 1281.
    QCOMPARE(todas.items.size(), 120);
}

void TstCatalogos::partidasPropiasYEdiciones()
{
    cat().agregarPartidaModelo(u" Muro verde "_s, u" m2 "_s, 45000.4);
    auto r = cat().buscarPartidasModelo(u"muro verde"_s);
    QCOMPARE(r.total, 1);
    PartidaModelo propia = r.items.first();
    // An own item has no code, so its id is what later saves and the final removal go by.
    QVERIFY(propia.user && !propia.codigo && !propia.apu);
    QCOMPARE(propia.unidad, u"m2"_s);
    QCOMPARE(propia.precio, 45000.0);
    QCOMPARE(cat().contarPartidasModelo(), 1282);

    // Guardar desde el editor: el análisis y su precio calculado quedan en la entrada.
    AnalisisPrecioUnitario apu = crearApuVacio();
    ItemApu fila = crearItemApu();
    // 2 × 1000 gives the 2000 passed to the save below, so the analysis and the stored price
    // agree.
    fila.cantidad = 2;
    fila.precioUnitario = 1000;
    apu.materiales.append(fila);
    cat().guardarPartidaModelo(propia, u"Muro verde"_s, u"m2"_s, 2000, apu);
    // Read again because propia is a copy taken before the save and would still lack the analysis.
    propia = cat().buscarPartidasModelo(u"muro verde"_s).items.first();
    QCOMPARE(propia.apu, std::optional(apu));
    QCOMPARE(propia.precio, 2000.0);

    // Una entrada incorporada se guarda como edición sobre su código.
    const PartidaModelo base
        = cat().buscarPartidasModelo(u"Enfierradura acero A63-42H"_s).items.first();
    cat().guardarPartidaModelo(base, u"Enfierradura A630-420H"_s, u"kg"_s, 1289, apu);
    const auto vigentes = cat().partidasModeloVigentes();
    const auto e = *std::find_if(vigentes.cbegin(), vigentes.cend(),
                                 [](const auto &p) { return p.codigo == 296; });
    QCOMPARE(e.nombre, u"Enfierradura A630-420H"_s);
    QCOMPARE(e.precio, 1289.0);
    QCOMPARE(e.apu, std::optional(apu));
    QCOMPARE(cat().buscarPartidasModelo(u"a630-420h"_s).items.first().codigo, 296);
    // An edit over a code replaces the entry in the current list instead of adding one: still 1281
    // built-in plus 1 own.
    QCOMPARE(cat().contarPartidasModelo(), 1282);
    QVERIFY(cat().partidaModificada(e));
    // Modified means a built-in entry with an edit over it. An own item has no factory values to
    // differ from, even after being saved again.
    QVERIFY(!cat().partidaModificada(propia));

    // Grabar con el análisis vacío conserva el precio (no lo deja en $0).
    cat().guardarPartidaModelo(e, u"Enfierradura"_s, u"kg"_s, 0, crearApuVacio());
    const auto vigentes2 = cat().partidasModeloVigentes();
    QCOMPARE(std::find_if(vigentes2.cbegin(), vigentes2.cend(),
                          [](const auto &p) { return p.codigo == 296; })
                 ->precio,
             1289.0);
    // The same rule with no analysis at all: a price of 0 does not overwrite the stored 2000.
    cat().guardarPartidaModelo(propia, u"Muro verde"_s, u"m2"_s, 0, std::nullopt);
    QCOMPARE(cat().buscarPartidasModelo(u"muro verde"_s).items.first().precio, 2000.0);

    // Restablecer devuelve la entrada incorporada a sus valores de fábrica.
    cat().restablecerPartidaModelo(e);
    const auto original = cat().buscarPartidasModelo(u"Enfierradura acero A63-42H"_s).items;
    QCOMPARE(original.size(), 1);
    // Whole-entry comparison, so the analysis must be gone too, along with the changed name, unit
    // and price.
    QCOMPARE(original.first(), base);
    QVERIFY(!cat().partidaModificada(original.first()));

    // Sin id ni código no hay dónde guardarla.
    PartidaModelo suelta;
    cat().guardarPartidaModelo(suelta, u"X"_s, u"u"_s, 1, std::nullopt);
    // The call is ignored without creating anything, so the count stays put.
    QCOMPARE(cat().contarPartidasModelo(), 1282);

    cat().quitarPartidaModelo(propia.id);
    QCOMPARE(cat().contarPartidasModelo(), 1281);
}

void TstCatalogos::importarReglasDeDuplicado()
{
    // Five default entries; the fields not set below stay at their defaults and go through the
    // import like that.
    QList<PartidaEntrante> lista(5);
    lista[0].nombre = u"   "_s;
    lista[1].nombre = u"ACARREO CARRETILLA A 10 MTS"_s; // incorporada, sin acentos ni mayúsculas
    lista[1].unidad = u"m3"_s;
    lista[2].nombre = u" Jardín vertical "_s;
    lista[2].unidad = u"M2"_s;
    lista[2].precio = 30000.5;
    lista[2].codigo = 9001;
    lista[2].apu = QJsonObject{{u"leyesSocialesPct"_s, 0}};
    // Differs from the previous entry in the accent, the outer spaces and the case of the unit,
    // none of which makes it a new item.
    lista[3].nombre = u"Jardin vertical"_s; // misma clave en el mismo lote
    lista[3].unidad = u"m2"_s;
    lista[4].nombre = u"Riego por goteo"_s;
    lista[4].unidad = u"ML"_s;
    lista[4].precio = qQNaN();

    const ResultadoImportacion r = cat().importarPartidasModelo(lista);
    // Added and duplicated make 4 of the 5 entries: the one with a blank name is skipped and
    // appears in neither count. The total is 1281 + 2.
    QCOMPARE(r.agregadas, 2);
    QCOMPARE(r.duplicadas, 2);
    QCOMPARE(r.total, 1283);

    // The limit of 2 is enough because user items come first, so these are the two just imported.
    const auto todas = cat().buscarPartidasModelo({}, 2).items;
    QCOMPARE(todas.at(0).nombre, u"Riego por goteo"_s); // el lote queda en orden inverso
    QCOMPARE(todas.at(0).precio, 0.0);
    QVERIFY(!todas.at(0).apu);
    QCOMPARE(todas.at(1).nombre, u"Jardín vertical"_s);
    QCOMPARE(todas.at(1).codigo, 9001);
    // 30000.5 rounds up to 30001, while the price that was not a number became 0 in the entry
    // above.
    QCOMPARE(todas.at(1).precio, 30001.0);
    QCOMPARE(todas.at(1).apu->leyesSocialesPct, 0.0); // un 0 % escrito se respeta

    // Lo ya importado también cuenta como duplicado.
    QCOMPARE(cat().importarPartidasModelo({lista[3]}).duplicadas, 1);
}

void TstCatalogos::semillaDosVeces()
{
    QList<PartidaEntrante> semilla;
    // The seed goes through the same import as outside data, so the duplicate rules apply to it
    // and loading it again adds nothing.
    for (const auto &s : semillaPartidas())
        semilla.append(s.comoEntrante());
    const auto primera = cat().importarPartidasModelo(semilla);
    QCOMPARE(primera.agregadas, 16);
    QCOMPARE(primera.duplicadas, 0);
    const auto segunda = cat().importarPartidasModelo(semilla);
    QCOMPARE(segunda.agregadas, 0);
    QCOMPARE(segunda.duplicadas, 16);
    QCOMPARE(cat().contarPartidasModelo(), 1281 + 16);

    // Insertada sin recalcular: el precio es el de la semilla, no el del análisis.
    const auto g25 = cat().buscarPartidasModelo(u"Hormigón G25 en fundaciones"_s).items.first();
    QCOMPARE(g25.precio, 135000.0);
    // The analysis is stored next to the price without replacing it: 135000 is kept, although the
    // analysis yields 129245.
    QCOMPARE(calcularApu(*g25.apu).precioUnitario, 129245.0);
}

void TstCatalogos::valoresIlegiblesSonVacios()
{
    // Each key gets a value that cannot be used: cut-off JSON, an object or a bare string, lists
    // with elements that are not text, and an empty string. Reading must go on as if nothing were
    // stored.
    m_almacen->escribir(u"quelt_recursos_user"_s, u"{roto"_s);
    m_almacen->escribir(u"quelt_recursos_hidden"_s, u"{\"a\": 1}"_s);
    m_almacen->escribir(u"quelt_fam_rename"_s, u"[1, 2]"_s);
    m_almacen->escribir(u"quelt_familias_user"_s, u"[3, null]"_s);
    m_almacen->escribir(u"quelt_biblioteca_user"_s, u"\"texto\""_s);
    m_almacen->escribir(u"quelt_biblioteca_overrides"_s, u""_s);
    QCOMPARE(cat().contarRecursos(false), 4876);
    QCOMPARE(cat().listarFamilias(false).size(), 165);
    QCOMPARE(cat().contarPartidasModelo(), 1281);
    // Writing still works over an unreadable list: the new entry is stored and counted, 4876 + 1.
    cat().agregarRecurso(u"Nuevo"_s, u"Varios"_s, u"C/U"_s, 10);
    QCOMPARE(cat().contarRecursos(false), 4877);
}

// Creates no QCoreApplication, so tests added here cannot count on an event loop. The moc include
// below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(TstCatalogos)
#include "tst_catalogos.moc"
