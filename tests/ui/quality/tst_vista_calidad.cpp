// Vista de calidad: fotos de evidencia (escala, orientación, archivos que no son imágenes o
// no se pueden leer), plantillas, flujo del PAC, tablero, objetivos y cierre de NC.

#include "core/quality/calculos_calidad.h"
#include "core/store/almacen_proyectos.h"
#include "tests/comun/prueba_comun.h"
#include "tests/comun/prueba_ui.h"
#include "ui/frame/soporte_documento.h"
#include "ui/quality/fotos_calidad.h"
#include "ui/quality/vista_calidad.h"
#include "ui/theme/imagen_datos.h"
#include "ui/widgets/pregunta.h"

#include <QApplication>
#include <QComboBox>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace zarvo;
using namespace zarvo::ui;
using namespace Qt::Literals::StringLiterals;

namespace {

// Drives the real quality view against a temporary project store and checks both what it shows and
// what it keeps in its quality record. Tests that need the view build a record in memory, hand it
// to abrir(), act on child widgets found by object name or text, and then read registro() or the
// labels. The photo size and compression tests call those functions directly, without a view. Time
// is this fixed instant, passed to the view as its clock, and questions are answered by a handler
// that returns m_respuesta, so no dialog waits for a user. The store is shared by the whole run,
// while the view is destroyed after each test.
const QDateTime kAhora(QDate(2026, 5, 20), QTime(10, 0));

// Writes a plain one-colour JPEG of the given size and returns false if the writer fails, so
// callers wrap it in QVERIFY.
bool escribirJpeg(const QString &ruta, QSize tam, QImageIOHandler::Transformations giro = {})
{
    QImage img(tam, QImage::Format_RGB32);
    img.fill(QColor(120, 90, 40));
    QImageWriter w(ruta, "jpeg");
    // The JPEG writer records the turn as EXIF orientation and leaves the stored pixels as they
    // are, so a reader has to apply it to see the photo upright.
    w.setTransformation(giro);
    return w.write(img);
}

} // namespace

class TstVistaCalidad : public QObject
{
    Q_OBJECT
    pruebas::DatosTemporales m_datos;
    // Declared after the data folder and before the view: members are destroyed in reverse order,
    // so the view, which holds a raw pointer to this store, goes first.
    std::unique_ptr<store::AlmacenProyectos> m_almacen;
    std::unique_ptr<VistaCalidad> m_vista;
    QStringList m_preguntas;
    // Answer given to the next question: a value accepts with that text, std::nullopt cancels.
    // cleanup() does not reset it, so a test that triggers a question sets it beforehand.
    std::optional<QString> m_respuesta;

    // Abre la vista sobre un proyecto con ese registro de calidad.
    void abrir(const quality::RegistroCalidad &reg)
    {
        // Starts from the example budget and replaces just its quality section, so the record
        // under test passes through the same JSON conversion and store as a real project.
        budget::Presupuesto doc = budget::presupuestoEjemplo();
        doc.calidad = reg.aJson();
        const auto id = m_almacen->crearProyecto(doc).result();
        QVERIFY(id.has_value());
        m_vista = std::make_unique<VistaCalidad>(nullptr, m_almacen.get(), [] { return kAhora; });
        m_vista->resize(1300, 900);
        m_vista->show();
        m_vista->proyectoCambiado(*id);
        // Loading finishes after proyectoCambiado() returns; clicking or reading the record before
        // the state is Cargado would race with it.
        QVERIFY(QTest::qWaitFor(
            [&] { return m_vista->soporte()->estado() == SoporteDocumento::Estado::Cargado; }));
    }
    template<typename T>
    T *hijo(const QString &nombre)
    {
        // Clears widgets still waiting for deletion, so the search by name does not return one
        // from a tab that has just been rebuilt.
        pruebas::borrarPendientes();
        return pruebas::hijo<T>(m_vista.get(), nombre);
    }

private slots:
    void initTestCase()
    {
        m_almacen = std::make_unique<store::AlmacenProyectos>(m_datos.ruta());
        // Installed once for the whole run. It keeps the question text for later checks and
        // answers at once, where a real dialog would block the test.
        fijarRespuestaPregunta([this](const QString &texto, const QString &) {
            m_preguntas << texto;
            return m_respuesta;
        });
    }
    void cleanup()
    {
        // The view goes but the store stays, so projects pile up in it; this does no harm to later
        // tests because abrir() opens the id it has just created.
        m_vista.reset();
        m_preguntas.clear();
    }

    void tamanoFoto_data()
    {
        QTest::addColumn<QSize>("original");
        QTest::addColumn<QSize>("esperado");
        // The longer side is brought down to 1280 in proportion: 1280 / 4000 = 0.32, and 3000 ×
        // 0.32 = 960.
        QTest::newRow("foto de teléfono") << QSize(4000, 3000) << QSize(1280, 960);
        QTest::newRow("vertical") << QSize(3000, 4000) << QSize(960, 1280);
        // Both sides are already under 1280, so the photo must not be enlarged.
        QTest::newRow("pequeña queda igual") << QSize(800, 600) << QSize(800, 600);
        // 1001 × 1280 / 1300 = 985.6, which rounds to 986; cutting off the decimals would give 985
        // and fail here.
        QTest::newRow("al píxel más cercano") << QSize(1300, 1001) << QSize(1280, 986);
    }
    void tamanoFoto()
    {
        QFETCH(QSize, original);
        QFETCH(QSize, esperado);
        QCOMPARE(ui::tamanoFoto(original), esperado);
    }

    // La orientación EXIF se aplica: una foto guardada acostada con "girar 90°" queda de pie.
    void orientacionExif()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(u"girada.jpg"_s);
        QVERIFY(escribirJpeg(ruta, {4000, 3000}, QImageIOHandler::TransformationRotate90));
        const FotoProcesada f = comprimirFoto(ruta, kAhora.date());
        QVERIFY2(f.error.isEmpty(), qPrintable(f.error));
        QVERIFY(f.dataUrl.startsWith(u"data:image/jpeg;base64,"_s));
        // Turning 4000 × 3000 gives 3000 × 4000, which scales to 960 × 1280. If the orientation
        // were ignored the result would be 1280 × 960, so the size alone tells the two apart.
        QCOMPARE(imagenDeDataUrl(f.dataUrl).size(), QSize(960, 1280));
    }

    // Una selección con una foto grande, un archivo que no es imagen y una "foto" ilegible:
    // se agrega la buena, el texto se omite y la ilegible se nombra en el aviso.
    void agregarFotos()
    {
        quality::RegistroCalidad reg = quality::calidadPorDefecto();
        quality::NoConformidad nc = quality::nuevaNoConformidad(reg, kAhora);
        // Differs from the clock's 20 May on purpose of the check below: the evidence must take
        // its finding date from the nonconformity, not from today.
        nc.fecha = u"2026-05-02"_s;
        reg.noConformidades << nc;
        abrir(reg);
        QTemporaryDir dir;
        QVERIFY(escribirJpeg(dir.filePath(u"grande.jpg"_s), {4000, 3000}));
        QFile texto(dir.filePath(u"notas.txt"_s));
        QVERIFY(texto.open(QIODevice::WriteOnly));
        texto.write("no es una imagen");
        texto.close();
        QFile rota(dir.filePath(u"rota.jpg"_s));
        QVERIFY(rota.open(QIODevice::WriteOnly));
        // The name and the first bytes look like a JPEG but the rest cannot be decoded, so this
        // file must be reported as a failed photo, while notas.txt is passed over in silence.
        rota.write("\xFF\xD8\xFF garbage that is not a jpeg");
        rota.close();
        m_vista->mostrarPestana(u"nc"_s);
        m_vista->alternarEvidencias(nc.id);
        // The spy must exist before agregarFotos() is called, or a quick finish could emit the
        // signal with nobody listening.
        QSignalSpy listo(m_vista.get(), &VistaCalidad::fotosAgregadas);
        m_vista->agregarFotos(nc.id, {dir.filePath(u"grande.jpg"_s), dir.filePath(u"notas.txt"_s),
                                      dir.filePath(u"rota.jpg"_s)});
        // The call returns while the photos are still being processed, so the record is read only
        // after the signal, with up to 20 seconds allowed for the large image.
        QVERIFY(m_vista->procesandoFotos());
        QVERIFY(listo.wait(20000));
        const auto &ev = m_vista->registro().noConformidades.first().evidencias;
        QCOMPARE(ev.size(), 1);
        QCOMPARE(ev.first().nombre, u"grande.jpg"_s);
        QCOMPARE(ev.first().fechaHallazgo, u"2026-05-02"_s);
        QCOMPARE(imagenDeDataUrl(ev.first().img).size(), QSize(1280, 960));
        QLabel *aviso = nullptr;
        // The notice is recognised by the file name it contains, searching all labels under the
        // window.
        for (QLabel *l : m_vista->window()->findChildren<QLabel *>())
            if (l->text().contains(u"rota.jpg"_s))
                aviso = l;
        QVERIFY(aviso);
        QVERIFY(!aviso->text().contains(u"notas.txt"_s));
        QVERIFY(m_vista->soporte()->hayCambiosSinGuardar());
    }

    void plantilla_data()
    {
        QTest::addColumn<bool>("acepta");
        QTest::newRow("rechazar no cambia nada") << false;
        QTest::newRow("aceptar reemplaza") << true;
    }
    void plantilla()
    {
        QFETCH(bool, acepta);
        quality::RegistroCalidad reg = quality::calidadPorDefecto();
        quality::NoConformidad nc = quality::nuevaNoConformidad(reg, kAhora);
        // This text marks the old record, so its absence later proves that the template replaced
        // the list instead of adding to it.
        nc.descripcion = u"Fisura en losa"_s;
        quality::Evidencia e;
        e.id = u"foto1"_s;
        e.img = u"data:image/jpeg;base64,AAAA"_s;
        nc.evidencias << e;
        reg.noConformidades << nc;
        abrir(reg);
        const quality::RegistroCalidad antes = m_vista->registro();
        m_respuesta = acepta ? std::optional<QString>(u""_s) : std::nullopt;
        QTest::mouseClick(hijo<QPushButton>(u"cargarEjemplos"_s), Qt::LeftButton);
        QTest::mouseClick(hijo<QPushButton>(u"plantilla_edificacion"_s), Qt::LeftButton);
        QCOMPARE(m_preguntas.size(), 1);
        QVERIFY(m_preguntas.first().startsWith(u"¿Cargar la plantilla de ejemplo «"_s));
        if (!acepta) {
            // Comparing the whole record catches a change in any compared field, and the unsaved
            // flag shows that a cancelled load does not schedule a pointless save.
            QCOMPARE(m_vista->registro(), antes);
            QVERIFY(!m_vista->soporte()->hayCambiosSinGuardar());
            return;
        }
        const auto &ncs = m_vista->registro().noConformidades;
        // The loop would also pass on an empty list, so the check on pcdc that follows is what
        // shows that template content really arrived.
        for (const auto &x : ncs)
            QVERIFY(x.descripcion != u"Fisura en losa"_s);
        QVERIFY(!m_vista->registro().pcdc.isEmpty());
    }

    // "Marcar aprobado" con una respuesta vacía aprueba y conserva al aprobador anterior.
    void aprobarConTextoVacio()
    {
        quality::RegistroCalidad reg = quality::calidadPorDefecto();
        reg.pac.estado = quality::EstadoPac::Entrega;
        reg.pac.aprobadoPor = u"ITO Pérez"_s;
        abrir(reg);
        // Blanks are still an answer, unlike std::nullopt: the approval goes ahead, but the blank
        // name must not overwrite the stored one.
        m_respuesta = u"   "_s;
        QTest::mouseClick(hijo<QPushButton>(u"pacAprobar"_s), Qt::LeftButton);
        QCOMPARE(m_preguntas.value(0), u"¿Quién aprueba el PAC? (ITO / mandante)"_s);
        QCOMPARE(m_vista->registro().pac.estado, quality::EstadoPac::Aprobado);
        QCOMPARE(m_vista->registro().pac.aprobadoPor, u"ITO Pérez"_s);
        QVERIFY(hijo<QLabel>(u"aprobadoPor"_s)->text().startsWith(u"Aprobado por ITO Pérez · "_s));
        // Cancelar la pregunta de una nueva versión no cambia nada.
        const auto antes = m_vista->registro();
        m_respuesta.reset();
        QTest::mouseClick(hijo<QPushButton>(u"pacNuevaVersion"_s), Qt::LeftButton);
        QCOMPARE(m_vista->registro(), antes);
    }

    void tablero()
    {
        quality::RegistroCalidad reg = quality::calidadPorDefecto();
        for (int i = 0; i < 10; ++i) {
            quality::PuntoControl p = quality::nuevoPuntoControl();
            // A control counts as having evidence when its registro is filled in. Three of the ten
            // get one, hence 3 / 10 = 30% below, while teja0 counts all ten.
            if (i < 3)
                p.registro = u"Acta %1"_s.arg(i);
            reg.pcdc << p;
        }
        abrir(reg);
        m_vista->mostrarPestana(u"tablero"_s);
        QCOMPARE(hijo<QLabel>(u"indicador2"_s)->text(), u"30%"_s);
        QCOMPARE(hijo<QLabel>(u"pieIndicador2"_s)->text(), u"3 controles con evidencia"_s);
        // Sin riesgos abiertos: 0 en verde.
        QCOMPARE(hijo<QLabel>(u"indicador3"_s)->text(), u"0"_s);
        QVERIFY(hijo<QLabel>(u"indicador3"_s)->styleSheet().contains(u"#2e8b57"_s));
        QCOMPARE(hijo<QLabel>(u"teja0"_s)->text(), u"10"_s);
    }

    void objetivoMetaCero()
    {
        quality::RegistroCalidad reg = quality::calidadPorDefecto();
        quality::ObjetivoCalidad o = quality::nuevoObjetivo();
        // A target of 0 leaves no valid divisor for 5 / 0, so compliance must come out as 0% in
        // red and not as infinity or a full score.
        o.meta = 0;
        o.actual = 5;
        reg.objetivos << o;
        abrir(reg);
        m_vista->mostrarPestana(u"objetivos"_s);
        auto *c = hijo<QLabel>(u"cumplimiento_"_s + o.id);
        QCOMPARE(c->text(), u"0%"_s);
        QVERIFY(c->styleSheet().contains(u"#c2412f"_s));
    }

    // Cerrar una NC deja la fecha de hoy; reabrirla la borra.
    void cierreNc()
    {
        quality::RegistroCalidad reg = quality::calidadPorDefecto();
        reg.noConformidades << quality::nuevaNoConformidad(reg, kAhora);
        abrir(reg);
        m_vista->mostrarPestana(u"nc"_s);
        pruebas::borrarPendientes();
        QComboBox *estado = nullptr;
        // The status selector is picked out by its contents: three entries with "Cerrada" last,
        // which is also why index 2 closes the nonconformity and 0 reopens it.
        for (QComboBox *c : m_vista->findChildren<QComboBox *>())
            if (c->count() == 3 && c->itemText(2) == u"Cerrada"_s)
                estado = c;
        QVERIFY(estado);
        estado->setCurrentIndex(2);
        // QComboBox emits activated() when a user chooses, not when code calls setCurrentIndex(),
        // so the test emits it to imitate the choice.
        emit estado->activated(2);
        QCOMPARE(m_vista->registro().noConformidades.first().fechaCierre, u"2026-05-20"_s);
        estado->setCurrentIndex(0);
        emit estado->activated(0);
        QVERIFY(m_vista->registro().noConformidades.first().fechaCierre.isEmpty());
    }

    // Escribir en una celda no rehace la pestaña (el foco se queda) y sí guarda.
    void escribirNoReconstruye()
    {
        quality::RegistroCalidad reg = quality::calidadPorDefecto();
        reg.pcdc << quality::nuevoPuntoControl();
        abrir(reg);
        m_vista->mostrarPestana(u"pcdc"_s);
        pruebas::borrarPendientes();
        QLineEdit *campo = nullptr;
        for (QLineEdit *e : m_vista->findChildren<QLineEdit *>())
            if (e->placeholderText() == u"Norma"_s)
                campo = e;
        QVERIFY(campo);
        // QPointer turns null when its widget is deleted, so a rebuilt tab is detected after the
        // pending deletions without touching a dangling pointer.
        QPointer<QLineEdit> vigilado(campo);
        campo->setFocus();
        QTest::keyClicks(campo, u"NCh 430"_s);
        pruebas::borrarPendientes();
        QVERIFY(vigilado);
        QCOMPARE(m_vista->registro().pcdc.first().norma, u"NCh 430"_s);
        // The record changes as the text is typed, while writing to the store is merely scheduled
        // at this point.
        QVERIFY(m_vista->soporte()->guardadoProgramado());
    }
};

QTEST_MAIN(TstVistaCalidad)
#include "tst_vista_calidad.moc"
