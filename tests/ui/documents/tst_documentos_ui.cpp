// Guardado de documentos, vista previa del PDF y diálogo de exportar del editor, con el
// diálogo de guardar del sistema reemplazado por una respuesta fija.

#include "core/host/comandos_host.h"
#include "documents/reportes.h"
#include "tests/comun/prueba_comun.h"
#include "ui/documents/abrir_archivo.h"
#include "ui/documents/dialogo_exportar.h"
#include "ui/documents/guardar_archivo.h"
#include "ui/documents/visor_pdf.h"
#include "ui/widgets/dialogo_modal.h"

#include <QDateEdit>
#include <QDateTime>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;
using namespace zarvo;
using namespace zarvo::ui;
using documents::FormatoReporte;
using documents::TipoReporte;

namespace {

// The data tables carry this as an int and the tests cast it back. Ruta stands for a chosen path,
// Cancelar for a successful answer with no path in it, and Error for a failure with a message.
enum class Respuesta { Ruta, Cancelar, Error };

// Diálogo de guardar simulado: recuerda lo que se le pidió y responde según `respuesta`.
struct DialogoFalso
{
    Respuesta respuesta = Respuesta::Ruta;
    QString ruta;
    QString nombrePedido;
    QString filtroPedido;
    // Counts requests, not answers: it goes up even when the answer is held back, which is how a
    // test can tell that a second click asked for nothing.
    int veces = 0;
    // Holds the callback of the last deferred request. It is empty until a request arrives with
    // `diferir` set, so a test must trigger the save before calling it.
    std::function<void(const ResultadoGuardado &)> pendiente; // si `diferir`
    bool diferir = false;

    // Registers a lambda that captures this object by address, so the object has to outlive the
    // hook; cleanup() removes it. Unless `diferir` is set the answer is given inside the request
    // itself, and the tests can check the outcome right after the call or click.
    void instalar()
    {
        fijarPedirRuta([this](QWidget *, const QString &nombre, const QString &filtro,
                              std::function<void(const ResultadoGuardado &)> responder) {
            ++veces;
            nombrePedido = nombre;
            filtroPedido = filtro;
            if (diferir)
                pendiente = std::move(responder);
            else
                responder(resultado());
        });
    }
    // Builds the answer from the fields as they are at the moment of the call. A test may
    // therefore set `ruta` or `respuesta` late, as long as it does so before the click or before
    // it releases `pendiente`.
    ResultadoGuardado resultado() const
    {
        switch (respuesta) {
        case Respuesta::Ruta:
            return std::optional<QString>(ruta);
        case Respuesta::Cancelar:
            return std::optional<QString>();
        case Respuesta::Error:
            return std::unexpected(u"Permiso denegado (13)"_s);
        }
        // The cases above cover the whole enum, so this is reached just for an int cast to a value
        // outside it. The default result then reads as a cancellation.
        return {};
    }
};

// The name is fixed because the suggested file names and the viewer title are built from it, for
// example "Casa Lomas - APT - 2026-01-05.xlsx".
budget::Presupuesto documento()
{
    budget::Presupuesto d = budget::presupuestoEjemplo();
    d.nombre = u"Casa Lomas"_s;
    return d;
}

// The Itemizado report of this document fits on one page, which visorMuestraElPdf() relies on when
// it counts pages.
QByteArray pdfDePrueba()
{
    return *documents::generarPdf(documento(), TipoReporte::Itemizado, u"05-01-2026"_s);
}

} // namespace

// Recibe las direcciones file: que el programa pide abrir, en lugar del escritorio.
class ReceptorUrls : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> recibidas;
public slots:
    // QDesktopServices finds this slot by the name given as text to setUrlHandler(), so renaming
    // it or changing its parameter would break the link at run time and not when compiling.
    void abrir(const QUrl &url) { recibidas.append(url); }
};

// Qt Test runs init() and cleanup() around each test and each data row, so the window and the fake
// dialog start fresh every time. m_datos instead lasts for the whole run: files written by one row
// are still there for the next. That is why the rows that expect no file use names that the other
// rows do not write.
class TstDocumentosUi : public QObject
{
    Q_OBJECT
private slots:
    void abrirArchivoConElEscritorio();
    void init();
    void cleanup();
    void guardar_data();
    void guardar();
    void nombreVisible_data();
    void nombreVisible();
    void visorMuestraElPdf();
    void visorAvisaSiNoPuedeLeer();
    void visorGuarda_data();
    void visorGuarda();
    void visorDeshabilitaMientrasGuarda();
    void visorSeCierra_data();
    void visorSeCierra();
    void exportarExcel_data();
    void exportarExcel();
    void exportarPdfAbreVistaPrevia();
    void soloOfreceLoQueSeConstruye();
    void dialogoModalExporta();

private:
    pruebas::DatosTemporales m_datos;
    DialogoFalso m_dialogo;
    std::unique_ptr<QWidget> m_ventana;
};

// The fake is reset before it is installed, so no answer, counter or held callback passes from one
// row to the next. The assignment changes m_dialogo in place and its address, which the hook
// captures, stays the same. The 1000 × 700 size is the base of the panel measures checked later,
// and the QLineEdit is the "other widget" that receives Escape in visorSeCierra().
void TstDocumentosUi::init()
{
    m_dialogo = DialogoFalso{};
    m_dialogo.instalar();
    m_ventana = std::make_unique<QWidget>();
    m_ventana->resize(1000, 700);
    new QLineEdit(m_ventana.get());
    m_ventana->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_ventana.get()));
}

// The window goes first and takes any viewer still open with it; then the hook that points at
// m_dialogo is cleared.
void TstDocumentosUi::cleanup()
{
    m_ventana.reset();
    fijarPedirRuta({});
}

void TstDocumentosUi::guardar_data()
{
    QTest::addColumn<int>("formato"); // 0 PDF, 1 Excel, 2 Word
    QTest::addColumn<int>("respuesta");
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<QString>("escrito");  // nombre que el usuario escribe
    QTest::addColumn<QString>("guardado"); // archivo que queda
    QTest::newRow("pdf guardado") << 0 << int(Respuesta::Ruta) << u"PDF (*.pdf)"_s << u"a.pdf"_s
                                  << u"a.pdf"_s;
    QTest::newRow("excel sin extensión")
        << 1 << int(Respuesta::Ruta) << u"Excel (*.xlsx)"_s << u"Obra"_s << u"Obra.xlsx"_s;
    // A dot inside the name does not count as an extension: ".2" is not ".doc", so the result is
    // "Acta 1.2.doc" and not "Acta 1.doc" or "Acta 1.2".
    QTest::newRow("word sin extensión")
        << 2 << int(Respuesta::Ruta) << u"Word (*.doc)"_s << u"Acta 1.2"_s << u"Acta 1.2.doc"_s;
    // The extension is compared without regard to case, so "B.PDF" stays as typed and does not
    // become "B.PDF.pdf".
    QTest::newRow("extensión en mayúsculas")
        << 0 << int(Respuesta::Ruta) << u"PDF (*.pdf)"_s << u"B.PDF"_s << u"B.PDF"_s;
    // Here and in the error row the last column is the file that must not appear, with the
    // extension it would have been given.
    QTest::newRow("cancelado") << 0 << int(Respuesta::Cancelar) << u"PDF (*.pdf)"_s << u"c"_s
                               << u"c.pdf"_s;
    QTest::newRow("error del diálogo")
        << 1 << int(Respuesta::Error) << u"Excel (*.xlsx)"_s << u"d"_s << u"d.xlsx"_s;
}

// Word has its own function, while Excel and PDF share guardarArchivo() and differ by format. The
// suggested name ends in ".doc" for all three on purpose: the check on nombrePedido shows that the
// name reaches the dialog unchanged, and that the extension is settled on the path that comes
// back.
void TstDocumentosUi::guardar()
{
    QFETCH(int, formato);
    QFETCH(int, respuesta);
    QFETCH(QString, filtro);
    QFETCH(QString, escrito);
    QFETCH(QString, guardado);
    m_dialogo.respuesta = Respuesta(respuesta);
    m_dialogo.ruta = m_datos.archivo(escrito);
    // The outer optional tells "the callback was not called" apart from "it was called with a
    // cancellation", which is itself a result with an empty optional inside.
    std::optional<ResultadoGuardado> obtenido;
    auto fin = [&obtenido](const ResultadoGuardado &r) {
        obtenido = r;
    };
    // The length is given by hand because the text has a zero byte in the middle: 9 + 1 + 7 = 17.
    // Without it QByteArray would stop at the zero and keep 9 bytes, and a writer that cut the
    // data there would go unnoticed.
    const QByteArray bytes("contenido\0binario", 17);
    if (formato == 2)
        guardarWord(m_ventana.get(), bytes, u"Manual - 05-01-2026.doc"_s, fin);
    else
        guardarArchivo(m_ventana.get(), bytes, u"Manual - 05-01-2026.doc"_s,
                       formato == 1 ? FormatoReporte::Excel : FormatoReporte::Pdf, fin);
    QVERIFY(obtenido);
    QCOMPARE(m_dialogo.filtroPedido, filtro);
    QCOMPARE(m_dialogo.nombrePedido, u"Manual - 05-01-2026.doc"_s);
    QFile archivo(m_datos.archivo(guardado));
    switch (Respuesta(respuesta)) {
    case Respuesta::Ruta:
        // The path reported back must be that of the file really written, with the added
        // extension: "Obra.xlsx" when the user typed "Obra".
        QCOMPARE(*obtenido, ResultadoGuardado(std::optional<QString>(archivo.fileName())));
        QVERIFY(archivo.open(QIODevice::ReadOnly));
        QCOMPARE(archivo.readAll(), bytes);
        break;
    case Respuesta::Cancelar:
        QCOMPARE(*obtenido, ResultadoGuardado(std::optional<QString>()));
        QVERIFY(!archivo.exists());
        break;
    case Respuesta::Error:
        QVERIFY(!obtenido->has_value());
        QVERIFY(!archivo.exists());
        break;
    }
}

void TstDocumentosUi::nombreVisible_data()
{
    QTest::addColumn<QString>("ruta");
    QTest::addColumn<QString>("nombre");
    QTest::newRow("windows") << u"C:\\Users\\ana\\informe.pdf"_s << u"informe.pdf"_s;
    QTest::newRow("unix") << u"/home/ana/Casa - APT - 05-01-2026.xlsx"_s
                          << u"Casa - APT - 05-01-2026.xlsx"_s;
    // Both separators count at once on any platform, so the name starts after the last one of
    // either kind.
    QTest::newRow("mixta") << u"C:/obras\\2026/informe.pdf"_s << u"informe.pdf"_s;
    QTest::newRow("solo nombre") << u"informe.pdf"_s << u"informe.pdf"_s;
}

void TstDocumentosUi::nombreVisible()
{
    QFETCH(QString, ruta);
    QFETCH(QString, nombre);
    // The ui:: prefix is needed: inside the class, the plain name would find the test slot, which
    // hides the function.
    QCOMPARE(ui::nombreVisible(ruta), nombre);
}

// Follows one viewer through opening, a resize and a change of document. The state is polled with
// QTRY_COMPARE because the document may finish loading after abrir() or setPdf() has returned.
void TstDocumentosUi::visorMuestraElPdf()
{
    VisorPdf *v = VisorPdf::abrir(m_ventana.get(), pdfDePrueba(), u"informe.pdf"_s);
    QCOMPARE(v->parentWidget(), m_ventana.get());
    QTRY_COMPARE(v->estado(), VisorPdf::Estado::Mostrando);
    QCOMPARE(v->documento()->pageCount(), 1);
    QVERIFY(v->tituloMostrado().startsWith(u" Vista previa · "_s));
    QCOMPARE(v->botonCerrar()->toolTip(), u"Cerrar (Esc)"_s);
    QCOMPARE(v->botonGuardar()->text(), u"Guardar PDF"_s);
    // La capa cubre la ventana; el panel mide min(920, 96 %) × 92 % y queda centrado.
    QCOMPARE(v->geometry(), m_ventana->rect());
    // With a 1000 × 700 window, 96 % of the width is 960, so the 920 limit wins; 92 % of the
    // height is 644.
    QCOMPARE(v->panel()->width(), 920);
    QCOMPARE(v->panel()->height(), 644);
    // One pixel of slack, since the centre of a rectangle with an even side is rounded to a whole
    // pixel.
    QVERIFY(qAbs(v->panel()->geometry().center().x() - m_ventana->rect().center().x()) <= 1);
    // En una ventana angosta manda el margen de 22 px de la capa.
    m_ventana->resize(700, 500);
    // 700 − 2 × 22 = 656, which is less than both 920 and 96 % of 700 (672).
    QTRY_COMPARE(v->panel()->width(), 656);
    // Otros bytes reemplazan el documento anterior.
    QPointer<QPdfDocument> anterior = v->documento();
    v->setPdf(*documents::generarPdf(documento(), TipoReporte::Apt, u"x"_s), u"apt.pdf"_s);
    QVERIFY(!anterior);
    QTRY_COMPARE(v->estado(), VisorPdf::Estado::Mostrando);
    v->cerrar();
}

// An unreadable document leaves the viewer open with a notice in place of the pages, and the error
// is not final: setPdf() on the same viewer has to bring it back to Mostrando.
void TstDocumentosUi::visorAvisaSiNoPuedeLeer()
{
    VisorPdf *v = VisorPdf::abrir(m_ventana.get(), QByteArray("no es un PDF"), u"roto.pdf"_s);
    QTRY_COMPARE(v->estado(), VisorPdf::Estado::Error);
    auto *aviso = v->findChild<QLabel *>(u"avisoVisor"_s);
    QVERIFY(aviso && aviso->isVisible());
    QVERIFY2(aviso->text().startsWith(u"No se pudo mostrar la vista previa"_s),
             qPrintable(aviso->text()));
    // Unos bytes buenos después sí se muestran.
    v->setPdf(pdfDePrueba(), u"bueno.pdf"_s);
    QTRY_COMPARE(v->estado(), VisorPdf::Estado::Mostrando);
    v->cerrar();
}

void TstDocumentosUi::visorGuarda_data()
{
    QTest::addColumn<int>("respuesta");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<bool>("cierra");
    // The message names the file chosen in the dialog, "informe.pdf", and not the longer name that
    // the viewer suggested.
    QTest::newRow("guardado") << int(Respuesta::Ruta) << u"Exportado: informe.pdf ✓"_s << true;
    QTest::newRow("cancelado") << int(Respuesta::Cancelar) << u"Exportación cancelada"_s << false;
    QTest::newRow("error") << int(Respuesta::Error) << u"No se pudo guardar el archivo"_s << false;
}

// The viewer takes two callbacks, one for closing and one for messages. A save closes it and calls
// both; a cancellation or an error sends just the message and leaves the viewer ready for another
// try.
void TstDocumentosUi::visorGuarda()
{
    QFETCH(int, respuesta);
    QFETCH(QString, mensaje);
    QFETCH(bool, cierra);
    m_dialogo.respuesta = Respuesta(respuesta);
    m_dialogo.ruta = m_datos.archivo(u"informe.pdf"_s);
    QStringList mensajes;
    int cierres = 0;
    const QByteArray bytes = pdfDePrueba();
    // Held in a QPointer because the viewer destroys itself after a save, and a plain pointer
    // could not be asked whether it is still there.
    QPointer<VisorPdf> v = VisorPdf::abrir(
        m_ventana.get(), bytes, u"Casa Lomas - Itemizado - 05-01-2026.pdf"_s,
        [&cierres] { ++cierres; }, [&mensajes](const QString &m) { mensajes << m; });
    QTRY_COMPARE(v->estado(), VisorPdf::Estado::Mostrando);
    QTest::mouseClick(v->botonGuardar(), Qt::LeftButton);
    QCOMPARE(mensajes, QStringList{mensaje});
    QCOMPARE(m_dialogo.nombrePedido, u"Casa Lomas - Itemizado - 05-01-2026.pdf"_s);
    QCOMPARE(m_dialogo.filtroPedido, u"PDF (*.pdf)"_s);
    if (cierra) {
        // Destruction may wait for the event loop, so it is polled; once it has happened, the
        // closing callback must have run exactly once.
        QTRY_VERIFY(!v);
        QCOMPARE(cierres, 1);
        QFile f(m_dialogo.ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bytes);
    } else {
        QVERIFY(v && v->isVisible());
        QCOMPARE(cierres, 0);
        QVERIFY(v->botonGuardar()->isEnabled());
        QCOMPARE(v->botonGuardar()->text(), u"Guardar PDF"_s);
        QCOMPARE(v->estado(), VisorPdf::Estado::Mostrando);
        v->cerrar();
    }
}

// Keeps the dialog's answer on hold to look at the viewer in between. The second click falls on a
// disabled button, so the dialog is still asked once; releasing the cancellation by hand then
// restores the button and the Mostrando state.
void TstDocumentosUi::visorDeshabilitaMientrasGuarda()
{
    m_dialogo.diferir = true;
    m_dialogo.respuesta = Respuesta::Cancelar;
    QPointer<VisorPdf> v = VisorPdf::abrir(m_ventana.get(), pdfDePrueba(), u"a.pdf"_s);
    QTRY_COMPARE(v->estado(), VisorPdf::Estado::Mostrando);
    QTest::mouseClick(v->botonGuardar(), Qt::LeftButton);
    QCOMPARE(v->estado(), VisorPdf::Estado::Guardando);
    QVERIFY(!v->botonGuardar()->isEnabled());
    QCOMPARE(v->botonGuardar()->text(), u"Guardando…"_s);
    QTest::mouseClick(v->botonGuardar(), Qt::LeftButton);
    QCOMPARE(m_dialogo.veces, 1); // un solo guardado a la vez
    m_dialogo.pendiente(m_dialogo.resultado());
    QVERIFY(v->botonGuardar()->isEnabled());
    QCOMPARE(v->estado(), VisorPdf::Estado::Mostrando);
    // Sin callback de guardado no hay mensaje, pero el visor sigue abierto.
    QVERIFY(v->isVisible());
    v->cerrar();
}

void TstDocumentosUi::visorSeCierra_data()
{
    QTest::addColumn<QString>("como");
    QTest::addColumn<bool>("cierra");
    QTest::newRow("× del panel") << u"boton"_s << true;
    QTest::newRow("Escape en otro widget de la ventana") << u"escape"_s << true;
    QTest::newRow("clic en la capa") << u"capa"_s << true;
    QTest::newRow("clic dentro del panel") << u"panel"_s << false;
}

// The closing callback is checked right after the event, while destruction is polled because it
// may come later. The event is sent before waiting for the document to load, so closing must not
// depend on that.
void TstDocumentosUi::visorSeCierra()
{
    QFETCH(QString, como);
    QFETCH(bool, cierra);
    int cierres = 0;
    QPointer<VisorPdf> v
        = VisorPdf::abrir(m_ventana.get(), pdfDePrueba(), u"a.pdf"_s, [&cierres] { ++cierres; });
    // The panel is 920 × 644 centred in 1000 × 700 and so starts at (40, 28): the point (5, 5)
    // falls on the layer outside it. Both mouse events in the last two cases go to the viewer
    // itself, which has to tell inside from outside by position. Escape goes to the line edit of
    // the window, which shows that the viewer need not have the focus.
    if (como == "boton"_L1)
        QTest::mouseClick(v->botonCerrar(), Qt::LeftButton);
    else if (como == "escape"_L1)
        QTest::keyClick(m_ventana->findChild<QLineEdit *>(), Qt::Key_Escape);
    else if (como == "capa"_L1)
        QTest::mouseClick(v, Qt::LeftButton, {}, QPoint(5, 5));
    else
        QTest::mouseClick(v, Qt::LeftButton, {}, v->panel()->geometry().center());
    QCOMPARE(cierres, cierra ? 1 : 0);
    if (cierra)
        QTRY_VERIFY(!v);
    else
        v->cerrar();
}

void TstDocumentosUi::exportarExcel_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("respuesta");
    QTest::addColumn<QStringList>("mensajes");
    QTest::newRow("guardado") << int(TipoReporte::Apt) << int(Respuesta::Ruta)
                              << QStringList{u"Exportado: libro.xlsx ✓"_s};
    // Unlike the viewer, which reports "Exportación cancelada", a direct Excel export stays silent
    // when the user cancels.
    QTest::newRow("cancelado: sin mensaje")
        << int(TipoReporte::Itemizado) << int(Respuesta::Cancelar) << QStringList{};
    QTest::newRow("error al guardar") << int(TipoReporte::Itemizado) << int(Respuesta::Error)
                                      << QStringList{u"No se pudo exportar el archivo"_s};
}

void TstDocumentosUi::exportarExcel()
{
    QFETCH(int, tipo);
    QFETCH(int, respuesta);
    QFETCH(QStringList, mensajes);
    DialogoExportar d;
    QCOMPARE(d.tipo(), TipoReporte::Itemizado);
    QCOMPARE(d.formato(), FormatoReporte::Excel);
    // The default date is today's in UTC, so the expected value is taken from the UTC clock too;
    // local time would differ for some hours around midnight.
    QCOMPARE(d.fecha(), QDateTime::currentDateTimeUtc().date().toString(u"yyyy-MM-dd"_s));
    d.setTipo(TipoReporte(tipo));
    d.campoFecha()->setDate(QDate(2026, 1, 5));
    m_dialogo.respuesta = Respuesta(respuesta);
    m_dialogo.ruta = m_datos.archivo(u"libro.xlsx"_s);
    QStringList avisos;
    d.exportar(m_ventana.get(), documento(), [&avisos](const QString &m) { avisos << m; });
    QCOMPARE(avisos, mensajes);
    // value(0) gives an empty string when the list is empty, so the cancelled row skips this block
    // without reading out of range.
    if (mensajes.value(0).startsWith(u"Exportado"_s)) {
        QCOMPARE(m_dialogo.nombrePedido, u"Casa Lomas - APT - 2026-01-05.xlsx"_s);
        QFile f(m_dialogo.ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // An .xlsx file is a ZIP package, and those start with the letters "PK".
        QVERIFY(f.readAll().startsWith("PK"));
    }
}

// Exporting to PDF opens the viewer and asks for no path yet, so there is no message until its
// save button is pressed. The message callback given to exportar() travels on to the viewer, which
// is why the notice of the later save arrives in the same list.
void TstDocumentosUi::exportarPdfAbreVistaPrevia()
{
    DialogoExportar d;
    d.setFormato(FormatoReporte::Pdf);
    d.campoFecha()->setDate(QDate(2026, 1, 5));
    QStringList avisos;
    d.exportar(m_ventana.get(), documento(), [&avisos](const QString &m) { avisos << m; });
    auto *v = m_ventana->findChild<VisorPdf *>();
    QVERIFY(v);
    QVERIFY(avisos.isEmpty());
    QTRY_COMPARE(v->estado(), VisorPdf::Estado::Mostrando);
    QCOMPARE(v->documento()->pageCount(), 1);
    m_dialogo.ruta = m_datos.archivo(u"Casa.pdf"_s);
    QTest::mouseClick(v->botonGuardar(), Qt::LeftButton);
    QCOMPARE(m_dialogo.nombrePedido, u"Casa Lomas - Itemizado - 2026-01-05.pdf"_s);
    QCOMPARE(avisos, QStringList{u"Exportado: Casa.pdf ✓"_s});
}

// Compares the report types offered as radio buttons with those that reporteDisponible() accepts,
// then exports each offered one. The format buttons are radio buttons as well and are left out by
// their text, including the leading space in " PDF", so changing those labels would upset the
// count.
void TstDocumentosUi::soloOfreceLoQueSeConstruye()
{
    DialogoExportar d;
    QStringList ofrecidos;
    for (QRadioButton *b : d.findChildren<QRadioButton *>())
        if (!b->text().contains(u"Excel"_s) && b->text() != u" PDF"_s)
            ofrecidos << b->text().trimmed();
    QStringList construibles;
    for (TipoReporte t : {TipoReporte::Itemizado, TipoReporte::Apt, TipoReporte::Apu,
                          TipoReporte::Eett, TipoReporte::Cubicacion, TipoReporte::Control})
        if (documents::reporteDisponible(t))
            construibles << documents::etiquetaReporte(t);
    QVERIFY(ofrecidos.contains(u"Itemizado"_s));
    QCOMPARE(ofrecidos.size(), construibles.size());
    // Cada tipo ofrecido se puede exportar de verdad.
    m_dialogo.ruta = m_datos.archivo(u"libro.xlsx"_s);
    // The format is still the default Excel, so every pass saves through the fake dialog to the
    // same path and ends with the same message.
    for (QRadioButton *b : d.findChildren<QRadioButton *>()) {
        if (b->text().contains(u"Excel"_s) || b->text() == u" PDF"_s)
            continue;
        b->setChecked(true);
        QStringList avisos;
        d.exportar(m_ventana.get(), documento(), [&avisos](const QString &m) { avisos << m; });
        QCOMPARE(avisos, QStringList{u"Exportado: libro.xlsx ✓"_s});
    }
}

// The modal's accept button runs the export with what was chosen in its body. With PDF the result
// is a viewer in the same window and no message, since nothing has been saved; the title is
// checked up to the type because the date that follows is today's.
void TstDocumentosUi::dialogoModalExporta()
{
    QStringList avisos;
    DialogoExportar *cuerpo = DialogoExportar::abrir(m_ventana.get(), documento(),
                                                     [&avisos](const QString &m) { avisos << m; });
    DialogoModal *modal = DialogoModal::abiertoEn(m_ventana.get());
    QVERIFY(modal);
    QCOMPARE(modal->cuerpo(), cuerpo);
    QCOMPARE(modal->botonAceptar()->text(), u"Exportar"_s);
    cuerpo->setFormato(FormatoReporte::Pdf);
    cuerpo->setTipo(TipoReporte::Apt);
    QTest::mouseClick(modal->botonAceptar(), Qt::LeftButton);
    // Al aceptar se cierra el diálogo y queda la vista previa del documento elegido.
    QTRY_VERIFY(!DialogoModal::abiertoEn(m_ventana.get()));
    auto *v = m_ventana->findChild<VisorPdf *>();
    QVERIFY(v);
    QVERIFY(v->tituloMostrado().contains(u"Casa Lomas - APT - "_s));
    QTRY_COMPARE(v->estado(), VisorPdf::Estado::Mostrando);
    QVERIFY(avisos.isEmpty());
    v->cerrar();
}

// open_file del programa gráfico va por QDesktopServices con una URL de archivo local: la
// ruta, con «&», comillas o «#», llega entera como archivo y nunca como orden.
void TstDocumentosUi::abrirArchivoConElEscritorio()
{
    ReceptorUrls receptor;
    QDesktopServices::setUrlHandler(u"file"_s, &receptor, "abrir");
    instalarAbridorDelSistema();
    const QString ruta = u"/tmp/informe & \"final\" #2.pdf"_s;
    const auto r = host::open_file(ruta);
    // Both hooks are removed before the checks: a failing QVERIFY leaves the function at once and
    // would leave the handler pointing at a receiver that no longer exists.
    host::fijarAbridor({});
    QDesktopServices::unsetUrlHandler(u"file"_s);
    QVERIFY(r.has_value());
    QCOMPARE(receptor.recibidas.size(), 1);
    QVERIFY(receptor.recibidas.first().isLocalFile());
    // The way back from URL to path must give the same text. A "#" that had not been encoded would
    // start the fragment and cut the path at "/tmp/informe & \"final\" ".
    QCOMPARE(receptor.recibidas.first().toLocalFile(), ruta);
}

QTEST_MAIN(TstDocumentosUi)
#include "tst_documentos_ui.moc"
