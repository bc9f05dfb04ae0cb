// Marco del programa: colores del acento, marca, tema, flujo de inicio, aviso de base de
// datos ilegible, navegación entre vistas y perfil en la barra superior.

#include "core/budget/presupuesto.h"
#include "core/comun/almacen_ajustes.h"
#include "core/config/config_empresa.h"
#include "core/store/almacen_proyectos.h"
#include "tests/comun/prueba_comun.h"
#include "tests/core/store/sqlite_directo.h"
#include "ui/config/dialogo_perfil.h"
#include "ui/frame/vista_modulo.h"
#include "ui/shell/barra_lateral.h"
#include "ui/shell/barra_superior.h"
#include "ui/shell/marco_aplicacion.h"
#include "ui/shell/ventana_principal.h"
#include "ui/theme/iconos.h"
#include "ui/theme/marca.h"
#include "ui/theme/tema.h"
#include "ui/widgets/etiqueta_recortada.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyleOption>
#include <QToolButton>

using namespace zarvo;
using namespace Qt::Literals::StringLiterals;

namespace {

// Vista de prueba que anota lo que el marco le pide.
class VistaFalsa : public ui::VistaModulo
{
public:
    using VistaModulo::VistaModulo;
    // Same id that navegacionYVistas passes to ui::registrarVista, so the view and its
    // registration agree.
    QString idVista() const override { return u"presupuestos"_s; }
    // Keeps ids in arrival order with duplicates, so comparing the whole list also catches a
    // repeated or missing notification.
    void proyectoCambiado(const QString &id) override { proyectos << id; }
    // A counter rather than a flag, so that a test can tell one exit call from two.
    void alSalir() override { ++salidas; }
    QStringList proyectos;
    int salidas = 0;
};

// Settings key holding an old-style project document. primerInicio plants a value here before
// startup and checks that startup leaves it as it was.
const QString kLegado = u"quelt_presupuesto_v2"_s;

} // namespace

// Tests of the frame against real stores on disk. Each test function, and each data row, gets a
// new folder and store from init(), but the settings, theme, accent and view registry are
// process-wide, so tests that change the last three put them back themselves.
class TstMarco : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void mezclarColor_data();
    void mezclarColor();
    void colorSobreAcento_data();
    void colorSobreAcento();
    void variablesDelAcento();
    void marca_data();
    void marca();
    void tema();
    void iconosTenidos();
    void controlesSeVenEnAmbosTemas_data();
    void controlesSeVenEnAmbosTemas();
    void primerInicio_data();
    void primerInicio();
    void inicioEligeElUltimoGuardado();
    void baseIlegibleMuestraAviso();
    void navegacionYVistas();
    void perfilActualizaLaBarra();

private:
    pruebas::DatosTemporales m_datos;
    // Declared before m_almacen because members are destroyed in reverse order: the store closes
    // its database before the temporary folder is removed.
    std::unique_ptr<QTemporaryDir> m_carpeta;
    std::unique_ptr<store::AlmacenProyectos> m_almacen;

    // Valid only after init() has run. The reference dies at the next init(), so a frame built on
    // it must stay local to its test.
    store::AlmacenProyectos &almacen() { return *m_almacen; }
    // Must match the file name the store uses inside its folder, because
    // inicioEligeElUltimoGuardado opens this path directly with SQL.
    QString archivoBd() const { return m_carpeta->path() + u"/quelt-zarvo.db"_s; }
};

void TstMarco::init()
{
    // The old store has to go first: assigning m_carpeta destroys the previous QTemporaryDir,
    // which deletes the folder where that store keeps its database. On the first call there is
    // nothing to release.
    m_almacen.reset();
    m_carpeta = std::make_unique<QTemporaryDir>();
    m_almacen = std::make_unique<store::AlmacenProyectos>(m_carpeta->path());
    // The settings are not tied to m_carpeta, so a value written by one row, such as the old
    // document in primerInicio, would reach the next one unless its key is deleted here.
    comun::ajustes().borrar(kLegado);
    comun::ajustes().borrar(u"quelt_config"_s);
    comun::ajustes().borrar(u"zr_perfil"_s);
}

void TstMarco::mezclarColor_data()
{
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<double>("t");
    QTest::addColumn<QString>("esperado"); // vacío: color ilegible
    // Each channel moves from x towards y by the fraction t and is rounded: 10 + 245 × 0.16 = 49.2
    // gives 31, 143 + 112 × 0.16 = 160.9 gives a1, and 176 + 79 × 0.16 = 188.6 gives bd.
    QTest::newRow("acento hacia blanco") << u"#0A8FB0"_s << u"#ffffff"_s << 0.16 << u"#31a1bd"_s;
    // Halfway from 255 to 0 is 127.5, which must become 128 (80); truncating would give 7f. The
    // three-digit form expands to six digits before mixing.
    QTest::newRow("tres dígitos, mitad sube") << u"#fff"_s << u"#000"_s << 0.5 << u"#808080"_s;
    // Without a limit, 128 + 127 × 1.5 would be about 318, beyond what a channel can hold. The
    // next row checks the lower end, where the raw result would be -127.5.
    QTest::newRow("acotado arriba") << u"#808080"_s << u"#ffffff"_s << 1.5 << u"#ffffff"_s;
    QTest::newRow("acotado abajo") << u"#000"_s << u"#fff"_s << -0.5 << u"#000000"_s;
    QTest::newRow("ilegible") << u"#12"_s << u"#fff"_s << 0.5 << QString();
    QTest::newRow("sin almohadilla") << u"0A8FB0"_s << u"#fff"_s << 0.5 << QString();
}

void TstMarco::mezclarColor()
{
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(double, t);
    QFETCH(QString, esperado);
    // An unreadable colour comes back as an empty optional, which value_or turns into the empty
    // string those rows expect. The comparison is case sensitive, so mixed colours must be in
    // lower case.
    QCOMPARE(ui::mezclarColor(x, y, t).value_or(QString()), esperado);
}

void TstMarco::colorSobreAcento_data()
{
    QTest::addColumn<QString>("acento");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("blanco corto") << u"#fff"_s << u"#0F2233"_s;
    QTest::newRow("acento por defecto") << u"#0A8FB0"_s << u"#FFFFFF"_s;
    // The 0.57 agrees with a weighted brightness without gamma: (0.2126 × 184 + 0.7152 × 144 +
    // 0.0722 × 31) / 255. This accent still takes white text, while the light yellow below, about
    // 0.83 by the same measure, takes the dark one, so the change lies between them.
    QTest::newRow("dorado (0,57)") << u"#B8901F"_s << u"#FFFFFF"_s;
    QTest::newRow("amarillo claro") << u"#FFD54F"_s << u"#0F2233"_s;
}

void TstMarco::colorSobreAcento()
{
    QFETCH(QString, acento);
    QFETCH(QString, esperado);
    QCOMPARE(ui::colorSobreAcento(acento), esperado);
}

// Checks first the variables computed from an accent, which are plain strings, and then the effect
// of applying an accent to the shared palette.
void TstMarco::variablesDelAcento()
{
    const auto v = ui::variablesAcento(u"#0A8FB0"_s);
    QCOMPARE(v.value(u"--gold"_s), u"#0A8FB0"_s);
    // Same result as mixing the accent 16 % towards white, the first row of mezclarColor_data.
    QCOMPARE(v.value(u"--gold-bright"_s), u"#31a1bd"_s);
    // Matches a 20 % mix towards black: 143 × 0.8 = 114.4 gives 72, and 176 × 0.8 = 140.8 gives
    // 8d.
    QCOMPARE(v.value(u"--gold-deep"_s), u"#08728d"_s);
    QCOMPARE(v.value(u"--on-gold"_s), u"#FFFFFF"_s);
    QCOMPARE(v.value(u"--gold-soft"_s), u"rgba(10, 143, 176, 0.12)"_s);
    QCOMPARE(v.value(u"--sb-active-text"_s), u"#FFFFFF"_s);
    // The two ends match mixes of 18 % towards white and 22 % towards black: for green, 143 + 112
    // × 0.18 = 163.2 gives a3, and 143 × 0.78 = 111.5 gives 70.
    QCOMPARE(v.value(u"--sb-mono-bg"_s), u"linear-gradient(135deg, #36a3be, #087089)"_s);
    QCOMPARE(v.value(u"--pill-gold-bg"_s), u"rgba(10, 143, 176, 0.14)"_s);
    // Matches a 5 % mix towards black: 143 × 0.95 = 135.9 gives 88, and 176 × 0.95 = 167.2 gives
    // a7.
    QCOMPARE(v.value(u"--pill-gold-tx"_s), u"#0a88a7"_s);

    // Aplicado: los colores de la paleta siguen al acento; uno ilegible deja el anterior.
    QVERIFY(ui::aplicarAcento(u"#fff"_s));
    // White is the case where the text on the accent has to turn dark, so a fixed white text
    // colour would fail here.
    QCOMPARE(ui::coloresActuales().sobreAcento, QColor(0x0F2233));
    QCOMPARE(ui::coloresActuales().lateralActivoFondo, QColor(0xFFFFFF));
    QVERIFY(!ui::aplicarAcento(u"#zz"_s));
    QCOMPARE(ui::coloresActuales().acento, QColor(0xFFFFFF));
    // Besides checking that the application palette follows, this puts the default accent back for
    // the tests that run later.
    QVERIFY(ui::aplicarAcento(u"#0A8FB0"_s));
    QCOMPARE(QApplication::palette().color(QPalette::Highlight), QColor(0x0A8FB0));
}

void TstMarco::marca_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("mono");
    QTest::newRow("vacío") << QString() << u"Zarvo"_s << u"ME"_s;
    // The default company name counts as no name at all: the title stays without a prefix, just as
    // in the empty row.
    QTest::newRow("por defecto") << u"Mi empresa"_s << u"Zarvo"_s << u"ME"_s;
    // Only the outer spaces are trimmed; the double space inside survives in the title. The
    // monogram takes the initials of the first two words in upper case and ignores the third, and
    // the double space does not count as an empty word.
    QTest::newRow("tres palabras con espacios")
        << u"  constructora  Andes Sur "_s << u"constructora  Andes Sur · Zarvo"_s << u"CA"_s;
    QTest::newRow("una palabra") << u"acme"_s << u"acme · Zarvo"_s << u"A"_s;
}

void TstMarco::marca()
{
    QFETCH(QString, nombre);
    QFETCH(QString, titulo);
    QFETCH(QString, mono);
    config::ConfigEmpresa c;
    c.empresa.nombre = nombre;
    // Must come before marcaActual(), which takes no argument and works from the saved
    // configuration.
    config::guardarConfig(c);
    const ui::MarcaAplicacion m = ui::marcaActual();
    QCOMPARE(m.titulo, titulo);
    QCOMPARE(m.mono, mono);
    QCOMPARE(m.sub, u"Zarvo"_s);
    QCOMPARE(m.logo, u"/zarvo-logo.png"_s);
    QCOMPARE(m.acento, u"#0A8FB0"_s);

    // El título va a la ventana principal.
    ui::VentanaPrincipal ventana;
    // The window takes ownership of the frame. As the window is local, both are gone before the
    // next init() replaces the store the frame points to.
    ventana.setCentralWidget(new ui::MarcoAplicacion(&almacen()));
    ventana.show();
    QCOMPARE(ventana.windowTitle(), titulo);
}

void TstMarco::tema()
{
    auto &a = comun::ajustes();
    a.borrar(u"quelt_theme"_s);
    QCOMPARE(ui::temaGuardado(), u"light"_s);
    // A missing theme and an unknown one both read as light, which is why the first toggle below
    // lands on dark.
    a.escribir(u"quelt_theme"_s, u"azul"_s);
    QCOMPARE(ui::temaGuardado(), u"light"_s);

    QSignalSpy cambios(ui::NotificadorTema::instancia(), &ui::NotificadorTema::cambiado);
    QCOMPARE(ui::alternarTema(), u"dark"_s);
    QCOMPARE(a.leer(u"quelt_theme"_s).value_or(QString()), u"dark"_s);
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0x0F1722));
    QCOMPARE(ui::coloresActuales().texto, QColor(0xE8EEF5));
    QCOMPARE(ui::alternarTema(), u"light"_s);
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0xEEF2F7));
    // Two toggles, two signals: a toggle that notified twice, or not at all, would change this
    // count.
    QCOMPARE(cambios.size(), 2);

    // El botón de tema dice a cuál cambia.
    ui::BarraSuperior barra;
    auto *boton = barra.findChild<QWidget *>(u"botonTema"_s);
    QCOMPARE(boton->toolTip(), u"Tema oscuro"_s);
    // The click must both save the new theme and refresh the button's own help text, which from
    // then on offers the way back.
    QTest::mouseClick(boton, Qt::LeftButton);
    QCOMPARE(ui::temaGuardado(), u"dark"_s);
    QCOMPARE(boton->toolTip(), u"Tema claro"_s);
    // The theme belongs to the whole application, so the tests that follow need light restored.
    ui::aplicarTema(u"light"_s);
}

// Los íconos se guardan ya dibujados: pedir otro color, lado o escala no puede devolver el
// dibujo de antes.
void TstMarco::iconosTenidos()
{
    // Returns the first fully opaque pixel, skipping the blended edges whose colour is not the
    // exact tint. With no such pixel it returns an invalid colour, which makes the comparison
    // fail.
    const auto colorDibujado = [](const QPixmap &pm) {
        const QImage img = pm.toImage();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (const QColor c = img.pixelColor(x, y); c.alpha() == 255)
                    return c;
        return QColor();
    };
    const QPixmap rojo = ui::pixmapIcono(u"mas"_s, QColor(0xCC0000), 16, 1.0);
    QCOMPARE(colorDibujado(rojo), QColor(0xCC0000));
    // Repeats the same request to check that asking again gives the same tint, before the next
    // line changes only the colour.
    QCOMPARE(colorDibujado(ui::pixmapIcono(u"mas"_s, QColor(0xCC0000), 16, 1.0)), QColor(0xCC0000));
    QCOMPARE(colorDibujado(ui::pixmapIcono(u"mas"_s, QColor(0x0044AA), 16, 1.0)), QColor(0x0044AA));
    const QPixmap grande = ui::pixmapIcono(u"mas"_s, QColor(0xCC0000), 24, 2.0);
    // The size is in device pixels: 24 logical pixels at scale 2.0 make 48, and the pixel ratio
    // keeps the icon 24 wide when painted.
    QCOMPARE(grande.size(), QSize(48, 48));
    QCOMPARE(grande.devicePixelRatio(), 2.0);
    // Goes back to the small size after the large one, so an icon kept under its name and colour
    // alone would show up here.
    QCOMPARE(ui::pixmapIcono(u"mas"_s, QColor(0xCC0000), 16, 1.0).size(), QSize(16, 16));
}

namespace {

// Contraste entre dos colores (luminancia relativa con corrección gamma, 1 a 21).
double contraste(const QColor &a, const QColor &b)
{
    auto lum = [](const QColor &c) {
        // Undoes the sRGB gamma of one channel in the range 0 to 1: a straight line for very dark
        // values and a power curve for the rest.
        auto canal = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
    };
    // Taking the larger luminance on top makes the order of the arguments irrelevant. White
    // against black gives 1.05 / 0.05 = 21, and equal colours give 1; the 0.05 also prevents a
    // division by zero for black.
    const double x = lum(a), y = lum(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

} // namespace

// Casillas, opciones y flechas de listas y fechas: en cada tema alguna parte de la marca
// contrasta al menos 3:1 con lo que la rodea (el fondo del formulario o el del campo).
void TstMarco::controlesSeVenEnAmbosTemas_data()
{
    QTest::addColumn<QString>("tema");
    QTest::addColumn<QString>("control");
    // Two themes by six controls make twelve rows. The control text is more than a label: the test
    // reads its beginning and end to decide what to build.
    for (const QString &tema : {u"light"_s, u"dark"_s})
        for (const QString &control : {u"casilla"_s, u"casilla marcada"_s, u"opción"_s,
                                       u"opción marcada"_s, u"lista"_s, u"fecha"_s})
            QTest::newRow(qPrintable(tema + u", "_s + control)) << tema << control;
}

// Builds one control, asks the style where its mark is, photographs the control and looks for the
// pixel of the mark that contrasts most with a nearby background sample.
void TstMarco::controlesSeVenEnAmbosTemas()
{
    QFETCH(QString, tema);
    QFETCH(QString, control);
    // Applied before the widgets exist, so they are created and painted with the theme under test.
    ui::aplicarTema(tema);
    QWidget formulario;
    formulario.setAutoFillBackground(true);
    formulario.resize(220, 60);
    QWidget *w = nullptr;
    QRect marca;
    QPoint alrededor;
    if (control.startsWith(u"casilla"_s) || control.startsWith(u"opción"_s)) {
        // The cast gives both branches of the conditional a common pointer type; QCheckBox and
        // QRadioButton pointers do not convert to each other.
        QAbstractButton *b = control.startsWith(u"casilla"_s)
                                 ? static_cast<QAbstractButton *>(new QCheckBox(&formulario))
                                 : new QRadioButton(&formulario);
        b->setChecked(control.endsWith(u"marcada"_s));
        w = b;
    } else if (control == u"lista"_s) {
        w = new QComboBox(&formulario);
    } else {
        auto *f = new QDateEdit(&formulario);
        // With the calendar popup, the date field shows a drop-down arrow instead of the up and
        // down buttons, so its mark can be located below as that of a combo box.
        f->setCalendarPopup(true);
        w = f;
    }
    w->setGeometry(10, 10, 180, 34);
    formulario.show();
    QVERIFY(QTest::qWaitForWindowExposed(&formulario));
    if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        QStyleOptionButton o;
        o.initFrom(b);
        marca = b->style()->subElementRect(qobject_cast<QCheckBox *>(b)
                                               ? QStyle::SE_CheckBoxIndicator
                                               : QStyle::SE_RadioButtonIndicator,
                                           &o, b);
        // The button has no text, so a point 40 pixels to the right of the indicator, at its
        // middle height, falls on plain background.
        alrededor = QPoint(marca.right() + 40, marca.center().y());
    } else {
        QStyleOptionComboBox o;
        o.initFrom(w);
        // The date field is described to the style as an editable combo box, while the list is not
        // editable.
        o.editable = qobject_cast<QDateEdit *>(w) != nullptr;
        marca = w->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxArrow, w);
        // For the 180 × 34 control this is the point (60, 17), inside the field and away from the
        // arrow at its end.
        alrededor = QPoint(w->width() / 3, w->height() / 2);
        // El texto de la fecha ocupa el campo: su fondo se toma antes del relleno izquierdo.
        if (qobject_cast<QDateEdit *>(w))
            alrededor = QPoint(4, w->height() / 2);
    }
    // Only the control is grabbed, not the form, so the image shares its origin with marca and
    // alrededor.
    const QImage img = w->grab().toImage();
    // Optional aid for looking at the result: when the variable names a folder, the whole form is
    // saved there, one image per theme and control.
    if (const QString carpeta = qEnvironmentVariable("ZARVO_CAPTURAS"); !carpeta.isEmpty())
        formulario.grab().save(carpeta + u"/control_%1_%2.png"_s.arg(tema, control));
    // The rectangles are in logical pixels and the image in device pixels, so every point is
    // scaled before reading it: at ratio 2, x = 10 is read at 20.
    const qreal dpr = w->devicePixelRatioF();
    const QColor fondo = img.pixelColor(alrededor * dpr);
    // Starts at the lowest possible ratio, so an empty rectangle, which skips the loops, fails the
    // check. The bounds are inclusive because QRect::right() and bottom() are the last pixels
    // inside.
    double mejor = 1;
    for (int y = marca.top(); y <= marca.bottom(); ++y)
        for (int x = marca.left(); x <= marca.right(); ++x)
            mejor = std::max(mejor, contraste(img.pixelColor(QPoint(x, y) * dpr), fondo));
    // The best pixel decides, not an average: it is enough that the outline, the fill or the
    // symbol stands out.
    QVERIFY2(mejor >= 3,
             qPrintable(u"contraste %1 contra %2"_s.arg(mejor, 0, 'f', 2).arg(fondo.name())));
    ui::aplicarTema(u"light"_s);
}

void TstMarco::primerInicio_data()
{
    QTest::addColumn<QString>("legado"); // nulo: sin clave
    QTest::addColumn<QString>("nombre");
    QTest::newRow("sin clave antigua") << QString() << u"Proyecto Tadeo Munir"_s;
    QTest::newRow("clave antigua válida")
        << uR"({"nombre": "Obra heredada", "lineas": []})"_s << u"Obra heredada"_s;
    // Text that cannot be parsed must not stop startup; the result is the same project as with no
    // old key.
    QTest::newRow("clave antigua inválida") << u"{no es json"_s << u"Proyecto Tadeo Munir"_s;
}

void TstMarco::primerInicio()
{
    QFETCH(QString, legado);
    QFETCH(QString, nombre);
    // Written before the frame exists, so startup finds it. The null test separates a row without
    // the key from one that would hold an empty text.
    if (!legado.isNull())
        comun::ajustes().escribir(kLegado, legado);

    ui::MarcoAplicacion marco(&almacen());
    QCOMPARE(marco.barraSuperior()->textoProyecto(), u"Sin proyecto activo"_s);
    marco.show();
    marco.show(); // la guarda impide un segundo inicio
    marco.iniciarAplicacion();
    // Startup goes on after the call returns, so its end has to be awaited before looking at the
    // project or the store.
    QTRY_VERIFY(marco.inicioTerminado());
    QCOMPARE(marco.vistaActiva(), u"dashboard"_s);
    QCOMPARE(marco.proyectoActual(), u"1"_s);
    const auto lista = almacen().listarProyectos().result();
    // Three requests to start have been made by now; a single project shows that only one of them
    // did the work.
    QCOMPARE(lista->size(), 1);
    QCOMPARE(lista->first().nombre, nombre);
    QTRY_COMPARE(marco.barraSuperior()->textoProyecto(), u"Proyecto activo: "_s + nombre);
    // Importing the old document leaves it in the settings untouched, and a start without the key
    // does not create it.
    QCOMPARE(comun::ajustes().leer(kLegado),
             legado.isNull() ? std::nullopt : std::optional<QString>(legado));
}

void TstMarco::inicioEligeElUltimoGuardado()
{
    for (int i = 0; i < 3; ++i) {
        budget::Presupuesto doc;
        doc.nombre = u"Obra %1"_s.arg(i + 1);
        QVERIFY(almacen().crearProyecto(doc).result().has_value());
    }
    // Gives the rows the dates 2024-01, 2024-02 and 2024-03 by id, then moves row 2 to 2025 and
    // raises its guardado to 9. The expected project is thus neither the first nor the last
    // created, so choosing by id would fail.
    SqliteDirecto(archivoBd())
        .ejecutar(u"UPDATE proyectos SET modificado = '2024-0' || id || '-01 09:00:00';"
                  "UPDATE proyectos SET modificado = '2025-01-01 09:00:00', guardado = 9 "
                  "WHERE id = 2"_s);
    ui::MarcoAplicacion marco(&almacen());
    marco.show();
    QTRY_VERIFY(marco.inicioTerminado());
    QCOMPARE(marco.proyectoActual(), u"2"_s);
    QCOMPARE(marco.vistaActiva(), u"dashboard"_s);
    QTRY_COMPARE(marco.barraSuperior()->textoProyecto(), u"Proyecto activo: Obra 2"_s);
    // With projects already stored, startup adds none of its own.
    QCOMPARE(almacen().listarProyectos().result()->size(), 3);
}

void TstMarco::baseIlegibleMuestraAviso()
{
    // Otro almacén sobre una carpeta con un archivo que no es una base.
    QTemporaryDir dir;
    const QByteArray basura(5000, 'q');
    {
        QFile f(dir.filePath(u"quelt-zarvo.db"_s));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(basura);
    }
    // Declared after the folder and before the frame, so destruction runs frame, store, folder.
    // The inner block above has already closed the file, so its bytes are on disk when the store
    // opens it.
    store::AlmacenProyectos roto(dir.path());
    ui::MarcoAplicacion marco(&roto);
    marco.show();
    QTRY_VERIFY(marco.inicioTerminado());
    QVERIFY2(
        marco.avisoBaseDatos().startsWith(u"No se pudo abrir la base de datos de proyectos: "_s),
        qPrintable(marco.avisoBaseDatos()));
    // The fixed prefix has 48 characters, its final space included, so passing 50 requires some
    // error text after it.
    QVERIFY(marco.avisoBaseDatos().size() > 50); // lleva el texto del error
    QVERIFY(marco.proyectoActual().isEmpty());
    // El marco sigue usable y el aviso persiste al cambiar de vista.
    QTest::mouseClick(marco.barraLateral()->boton(u"apu"_s), Qt::LeftButton);
    QCOMPARE(marco.vistaActiva(), u"apu"_s);
    QVERIFY(!marco.avisoBaseDatos().isEmpty());
    QCOMPARE(marco.barraSuperior()->textoProyecto(), u"Sin proyecto activo"_s);
    QFile f(dir.filePath(u"quelt-zarvo.db"_s));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // A failed opening must leave the user's file byte for byte as it was, neither emptied nor
    // replaced by a new database.
    QCOMPARE(f.readAll(), basura);
}

void TstMarco::navegacionYVistas()
{
    const QStringList etiquetas{u"Dashboard"_s,
                                u"Proyectos"_s,
                                u"Presupuestos"_s,
                                u"APU"_s,
                                u"EETT"_s,
                                u"Recursos"_s,
                                u"Cubicaciones"_s,
                                u"Control de obra"_s,
                                u"Estados de pago"_s,
                                u"Calidad"_s,
                                u"Responsabilidades"_s,
                                u"Reportes"_s,
                                u"Cierre de obra"_s,
                                u"Configuración"_s};
    QStringList vistas;
    for (const auto &e : ui::vistasNavegacion())
        vistas << e.etiqueta;
    // Compares order as well as content, so adding or moving a navigation entry means updating
    // this list.
    QCOMPARE(vistas, etiquetas);
    QCOMPARE(ui::etiquetaVista(u"estadospago"_s), u"Estados de pago"_s);
    QCOMPARE(ui::etiquetaVista(u"nada"_s), QString());

    // Turns null by itself when the view is destroyed, which lets the test watch the frame discard
    // it. The factory below refills it with each new instance.
    QPointer<VistaFalsa> vista;
    ui::registrarVista(u"presupuestos"_s, [&vista](QWidget *padre) {
        vista = new VistaFalsa(padre);
        return vista.data();
    });
    // Stored before startup, so the frame finds a project to make current and the ids that follow
    // are predictable.
    const QString primero = *almacen().crearProyecto(budget::presupuestoEjemplo()).result();
    ui::MarcoAplicacion marco(&almacen());
    marco.resize(1200, 760);
    marco.show();
    QTRY_VERIFY(marco.inicioTerminado());
    QCOMPARE(marco.proyectoActual(), primero);

    // Entrada sin vista registrada: una sola línea centrada.
    QTest::mouseClick(marco.barraLateral()->boton(u"cubicaciones"_s), Qt::LeftButton);
    QCOMPARE(marco.barraSuperior()->tituloVista(), u"Cubicaciones"_s);
    QVERIFY(!marco.vistaModulo());
    // La vista anterior se destruye: queda un solo aviso, el visible.
    QTRY_COMPARE(marco.findChildren<QLabel *>(u"enConstruccion"_s).size(), 1);
    auto *aviso = marco.findChild<QLabel *>(u"enConstruccion"_s);
    QVERIFY(aviso->isVisible());
    QCOMPARE(aviso->text(), u"Módulo en construcción"_s);

    // Vista registrada: recibe el proyecto actual al crearse.
    QTest::mouseClick(marco.barraLateral()->boton(u"presupuestos"_s), Qt::LeftButton);
    QVERIFY(vista);
    QCOMPARE(marco.vistaModulo(), vista.data());
    QCOMPARE(vista->proyectos, QStringList{primero});
    QVERIFY(marco.barraLateral()->boton(u"presupuestos"_s)->isChecked());

    // Un proyecto creado por la vista pasa a ser el actual sin cambiar de vista.
    const QString otro
        = *almacen().crearProyecto(budget::nuevoPresupuesto(config::leerConfig())).result();
    emit vista->proyectoCreado(otro);
    QCOMPARE(marco.proyectoActual(), otro);
    // Both ids are in the same list, so the view was notified in place; a recreated view would
    // hold only the second.
    QCOMPARE(vista->proyectos, QStringList({primero, otro}));
    QTRY_COMPARE(marco.barraSuperior()->textoProyecto(), u"Proyecto activo: Nuevo presupuesto"_s);

    // Un guardado de la vista refresca el nombre.
    budget::Presupuesto renombrado = budget::nuevoPresupuesto(config::leerConfig());
    renombrado.nombre = u"Edificio Los Robles"_s;
    // Waiting for the result matters: the signal that follows makes the frame look up the name,
    // and the new one must already be stored.
    QVERIFY(almacen().guardarProyecto(otro, renombrado).result().has_value());
    emit vista->proyectoGuardado(otro);
    QTRY_COMPARE(marco.barraSuperior()->textoProyecto(), u"Proyecto activo: Edificio Los Robles"_s);

    // Dejar la vista: guarda lo pendiente y se destruye.
    QTest::mouseClick(marco.barraLateral()->boton(u"dashboard"_s), Qt::LeftButton);
    // Read right after the click, so the exit call must happen at once while the destruction comes
    // later, which the next line awaits.
    QCOMPARE(vista->salidas, 1);
    QTRY_VERIFY(!vista);

    // Abrir un proyecto desde una vista: pasa a ser el actual y se muestra "presupuestos".
    QTest::mouseClick(marco.barraLateral()->boton(u"presupuestos"_s), Qt::LeftButton);
    QVERIFY(vista);
    // The current project was still the second one, so this shows a real change back to the first.
    emit vista->abrirProyectoPedido(primero);
    QCOMPARE(marco.proyectoActual(), primero);
    QCOMPARE(marco.vistaActiva(), u"presupuestos"_s);

    // Nuevo presupuesto: se crea en el almacén y se abre.
    emit vista->nuevoPresupuestoPedido();
    QTRY_COMPARE(almacen().listarProyectos().result()->size(), 3);
    // Two projects were created above, so the new one gets id 3.
    QTRY_COMPARE(marco.proyectoActual(), u"3"_s);

    // Al cerrar el programa, la vista activa guarda lo pendiente.
    const int antes = vista->salidas;
    marco.salir();
    QCOMPARE(vista->salidas, antes + 1);
    // The registry outlives this test and its factory holds a reference to the local pointer, so
    // the entry must be removed before returning.
    ui::registrarVista(u"presupuestos"_s, nullptr);
}

void TstMarco::perfilActualizaLaBarra()
{
    ui::VentanaPrincipal ventana;
    auto *marco = new ui::MarcoAplicacion(&almacen());
    ventana.setCentralWidget(marco);
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    auto *nombre = marco->barraSuperior()->findChild<ui::EtiquetaRecortada *>(u"nombreUsuario"_s);
    auto *cargo = marco->barraSuperior()->findChild<ui::EtiquetaRecortada *>(u"cargoUsuario"_s);
    auto *boton = marco->barraSuperior()->findChild<QToolButton *>(u"botonUsuario"_s);
    QCOMPARE(nombre->text(), u"Usuario"_s);
    QCOMPARE(cargo->text(), u"Usuario"_s);
    // Baseline with the short default name, against which the growth of the button is measured
    // later.
    const int anchoAntes = boton->width();

    // Menú del usuario → "Editar perfil" → diálogo.
    marco->barraSuperior()->abrirMenuUsuario();
    auto *menu = marco->barraSuperior()->findChild<ui::MenuUsuario *>();
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->width(), 256);
    auto *editar = menu->findChild<QPushButton *>(u"entradaMenu"_s);
    QCOMPARE(editar->text(), u"Editar perfil"_s);
    QTest::mouseClick(editar, Qt::LeftButton);
    // Searched from the window because it is not looked for inside the frame. The click has to
    // return with the dialog open, otherwise the test could not fill in its fields.
    auto *dialogo = ventana.findChild<ui::DialogoPerfil *>();
    QVERIFY(dialogo);
    QTRY_VERIFY(dialogo->isVisible());
    dialogo->findChild<QLineEdit *>(u"campoNombre"_s)->setText(u"  marta inés rojas "_s);
    dialogo->findChild<QLineEdit *>(u"campoCargo"_s)->setText(u"Jefa de obra"_s);
    QTest::mouseClick(dialogo->botonAceptar(), Qt::LeftButton);
    // Outer spaces are trimmed and the letter case is kept as typed.
    QCOMPARE(nombre->text(), u"marta inés rojas"_s);
    QCOMPARE(cargo->text(), u"Jefa de obra"_s);
    QCOMPARE(config::leerPerfil().cargo, u"Jefa de obra"_s);
    // El botón se ensancha con el nombre nuevo y lo muestra entero.
    QTRY_VERIFY(boton->width() > anchoAntes);
    QTRY_VERIFY(!nombre->recortada() && !cargo->recortada());
    // Measures texto(), the full name, rather than text(), which may hold the shortened form and
    // would then fit at any width.
    QVERIFY(nombre->width() >= nombre->fontMetrics().horizontalAdvance(nombre->texto()));

    // Un nombre muy largo no empuja la barra: se recorta con "…" y la ayuda lo dice entero.
    config::PerfilUsuario p = config::leerPerfil();
    p.nombre = u"María de los Ángeles Fernández-Valenzuela Riquelme de la Fuente"_s;
    config::guardarPerfil(p);
    // Saving the profile directly bypasses the dialog, so the bar has to be told to read it again.
    marco->barraSuperior()->actualizarPerfil();
    QVERIFY(boton->width() < 320);
    QTRY_VERIFY(nombre->recortada());
    QVERIFY(nombre->text().endsWith(u'…'));
    QCOMPARE(nombre->toolTip(), p.nombre);
    QVERIFY(boton->toolTip().startsWith(p.nombre));
}

// Creates the QApplication the widgets need and runs the slots in order. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TstMarco)
#include "tst_marco.moc"
