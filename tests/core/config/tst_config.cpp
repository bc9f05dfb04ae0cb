// Configuración de la empresa y perfil del usuario en el almacén de ajustes.

#include "core/comun/almacen_ajustes.h"
#include "core/config/config_empresa.h"
#include "tests/comun/prueba_comun.h"

#include <QFile>

using namespace zarvo::config;
using zarvo::comun::AlmacenAjustes;
using namespace Qt::Literals::StringLiterals;

// Checks that company settings and the user profile survive a trip through the settings store, and
// that missing, broken or unwritable data falls back to defaults. Most slots open their own ini
// file inside the temporary folder held by m_datos, save or write raw text, then read it back
// through the public functions. The contact line is checked on a plain struct, with no store
// involved. One slot uses the default store instead, which is why the folder has to be in place
// before the slots run.
class TstConfig : public QObject
{
    Q_OBJECT
private slots:
    void configPorDefecto_data();
    void configPorDefecto();
    void configParcialSeSuperpone();
    void configIdaYVuelta();
    void lineaContacto_data();
    void lineaContacto();
    void perfil_data();
    void perfil();
    void almacenUsaCarpetaDeDatos();
    void escrituraFallidaSeIgnora();

private:
    // Belongs to the test object, so one folder serves all the slots. Different file names keep
    // the tests apart, but the rows of one test share a file.
    zarvo::pruebas::DatosTemporales m_datos;
};

void TstConfig::configPorDefecto_data()
{
    QTest::addColumn<QString>("guardado"); // vacío: clave ausente
    // This row has to come first: the later rows write the key into the same file, and here it
    // must still be absent.
    QTest::newRow("ausente") << QString();
    QTest::newRow("vacio") << u""_s;
    QTest::newRow("no es json") << u"{roto"_s;
    QTest::newRow("no es objeto") << u"[1,2]"_s;
    QTest::newRow("objeto vacio") << u"{}"_s;
}

void TstConfig::configPorDefecto()
{
    QFETCH(QString, guardado);
    AlmacenAjustes a(m_datos.archivo(u"defecto.ini"_s));
    // The check is for null, not for empty, so the row with an empty text does write the key and
    // takes a different path from the absent one.
    if (!guardado.isNull())
        a.escribir(u"quelt_config"_s, guardado);
    const ConfigEmpresa c = leerConfig(&a);
    QCOMPARE(c.empresa.nombre, u"Mi empresa"_s);
    QCOMPARE(c.acento, u"#0A8FB0"_s);
    QCOMPARE(c.ggPct, 15.0);
    QCOMPARE(c.utilidadPct, 20.0);
    QCOMPARE(c.ivaPct, 19.0);
    QVERIFY(c.logo.isEmpty());
    QVERIFY(!c.logoW);
}

void TstConfig::configParcialSeSuperpone()
{
    AlmacenAjustes a(m_datos.archivo(u"parcial.ini"_s));
    // The nested object is merged field by field: giving a rut must not wipe the default name. An
    // explicit 0 is a real value and must not be taken as missing and turned back into 19.
    a.escribir(u"quelt_config"_s, uR"({"empresa":{"rut":"76.123.456-7"},"ivaPct":0})"_s);
    const ConfigEmpresa c = leerConfig(&a);
    QCOMPARE(c.empresa.nombre, u"Mi empresa"_s);
    QCOMPARE(c.empresa.rut, u"76.123.456-7"_s);
    QCOMPARE(c.ivaPct, 0.0);
    QCOMPARE(c.ggPct, 15.0);
}

void TstConfig::configIdaYVuelta()
{
    AlmacenAjustes a(m_datos.archivo(u"ida.ini"_s));
    ConfigEmpresa c;
    c.empresa.nombre = u"Constructora Ñuble Ltda."_s;
    c.empresa.web = u"nuble.cl"_s;
    c.logo = u"data:image/png;base64,iVBORw0KGgo="_s;
    c.logoW = 3;
    c.logoH = 2;
    c.acento = u"#aa3300"_s;
    c.extra.insert("temaFuturo"_L1, u"x"_s);
    // The first store is still alive when the second one reads, so the saved data must be visible
    // without waiting for a destructor.
    guardarConfig(c, &a);
    // Otro objeto sobre el mismo archivo lee lo escrito: persiste en disco.
    AlmacenAjustes b(a.ruta());
    const ConfigEmpresa leida = leerConfig(&b);
    // Comparing the JSON forms covers whatever aJson writes, including unset optional fields,
    // without listing the members here.
    QCOMPARE(leida.aJson(), c.aJson());
}

void TstConfig::lineaContacto_data()
{
    QTest::addColumn<QString>("rut");
    QTest::addColumn<QString>("direccion");
    QTest::addColumn<QString>("comuna");
    QTest::addColumn<QString>("telefono");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("linea");
    // Address and comuna form one part joined by a comma, and the parts are joined by a spaced
    // dot. Empty parts leave no separator behind, as the next row shows with a lone comuna.
    QTest::newRow("rut direccion comuna") << "1-9"
                                          << "Av. Sur 12"
                                          << "Osorno"
                                          << ""
                                          << ""
                                          << "1-9   ·   Av. Sur 12, Osorno";
    QTest::newRow("solo comuna") << ""
                                 << ""
                                 << "Osorno"
                                 << ""
                                 << ""
                                 << "Osorno";
    QTest::newRow("nada") << ""
                          << ""
                          << ""
                          << ""
                          << ""
                          << "Presupuestos y gestión económica de obras";
    // Spaces count as empty, so this row must end in the same fallback phrase as the one above.
    QTest::newRow("en blanco") << "  "
                               << ""
                               << ""
                               << " "
                               << ""
                               << "Presupuestos y gestión económica de obras";
    QTest::newRow("todo") << "1-9"
                          << "Calle 1"
                          << ""
                          << "+56 9"
                          << "a@b.cl"
                          << "1-9   ·   Calle 1   ·   +56 9   ·   a@b.cl";
}

void TstConfig::lineaContacto()
{
    QFETCH(QString, rut);
    QFETCH(QString, direccion);
    QFETCH(QString, comuna);
    QFETCH(QString, telefono);
    QFETCH(QString, email);
    QFETCH(QString, linea);
    DatosEmpresa e;
    e.rut = rut;
    e.direccion = direccion;
    e.comuna = comuna;
    e.telefono = telefono;
    e.email = email;
    // The qualified name is needed: inside this slot, plain lineaContacto would find the slot
    // itself and hide the free function.
    QCOMPARE(zarvo::config::lineaContacto(e), linea);
}

void TstConfig::perfil_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("visible");
    QTest::addColumn<QString>("iniciales");
    // The initials come from the first two words, in capitals: the third word, rojas, adds
    // nothing. The visible name is trimmed but keeps its lower case.
    QTest::newRow("con blancos") << "  marta inés rojas  "
                                 << "marta inés rojas"
                                 << "MI";
    QTest::newRow("vacio") << ""
                           << "Usuario"
                           << "U";
    QTest::newRow("blancos") << "   "
                             << "Usuario"
                             << "U";
    QTest::newRow("una palabra") << "ángela"
                                 << "ángela"
                                 << "Á";
}

void TstConfig::perfil()
{
    QFETCH(QString, nombre);
    QFETCH(QString, visible);
    QFETCH(QString, iniciales);
    AlmacenAjustes a(m_datos.archivo(u"perfil.ini"_s));
    PerfilUsuario p;
    p.nombre = nombre;
    p.cargo = u"Jefa de obra"_s;
    guardarPerfil(p, &a);
    const PerfilUsuario leido = leerPerfil(&a);
    QCOMPARE(leido.cargo, u"Jefa de obra"_s);
    QCOMPARE(nombreUsuario(leido), visible);
    QCOMPARE(inicialesUsuario(leido), iniciales);
}

void TstConfig::almacenUsaCarpetaDeDatos()
{
    // El almacén del usuario vive en ZARVO_DATOS (fijado por DatosTemporales).
    QCOMPARE(QFileInfo(zarvo::comun::ajustes().ruta()).absolutePath(),
             QFileInfo(m_datos.ruta()).absoluteFilePath());
    // No store is passed, so saving and reading both go to the default one, whose folder was
    // checked just above.
    guardarPerfil(PerfilUsuario{u"Ana"_s, {}, {}, {}});
    QCOMPARE(leerPerfil().nombre, u"Ana"_s);
}

void TstConfig::escrituraFallidaSeIgnora()
{
    // Un almacén en una ruta donde no se puede escribir: guardar no falla ni lanza, y la
    // lectura da los valores por defecto.
    AlmacenAjustes a(u"/proc/zarvo-no-existe/x.ini"_s);
    ConfigEmpresa c;
    c.empresa.nombre = u"Otra"_s;
    guardarConfig(c, &a);
    // Reads through the same object that failed to write, so the lost value must not linger in
    // memory either.
    QCOMPARE(leerConfig(&a).empresa.nombre, u"Mi empresa"_s);
}

QTEST_APPLESS_MAIN(TstConfig)
#include "tst_config.moc"
