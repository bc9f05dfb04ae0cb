/*
 * Turns an Excel workbook into budget lines, with a preview the user can correct before importing.
 * A chosen or dropped file is read on another thread, and the answer returns to the interface
 * thread, where the sheets are stored and the first one is analysed. Sheet, header row and column
 * mapping feed recalcular, which rebuilds the lines, repaints the preview and signals the change.
 * The dialog listens to that signal to update its button and height. A read number discards
 * answers that are no longer wanted, and a shared flag tells the reader to stop. The methods that
 * work on a sheet need at least one loaded and m_hoja within range.
 */
#include "ui/budget/dialogo_importar_excel.h"

#include "core/budget/importacion/lector_aparte.h"
#include "core/budget/totales.h"
#include "core/comun/formato.h"
#include "ui/widgets/campo_numero.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using zarvo::budget::CampoImportacion;

namespace zarvo::ui {

namespace {

// Also fixes the height of the preview table: 12 rows of 24 pixels are 288, plus the header and a
// margin of 4.
constexpr int kFilasVistaPrevia = 12;

// Ícono de planilla: hoja verde con su grilla.
QPixmap iconoPlanilla(int lado, qreal escala)
{
    // The pixmap is created in physical pixels and then told its scale, so the drawing below works
    // in logical units. With side 40 and scale 2 it holds 80 × 80 pixels, and the sheet still
    // starts at x = 7.2 and measures 25.6 wide.
    QPixmap p(QSize(lado, lado) * escala);
    p.setDevicePixelRatio(escala);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor verde(0x1d, 0x7a, 0x46);
    const QRectF hoja(lado * 0.18, lado * 0.08, lado * 0.64, lado * 0.84);
    g.setPen(QPen(verde, lado / 16.0));
    g.setBrush(QColor(0xe8, 0xf5, 0xec));
    g.drawRoundedRect(hoja, lado * 0.06, lado * 0.06);
    for (int i = 1; i < 4; ++i) {
        // For i = 1, 2 and 3 the lines fall at 0.43, 0.61 and 0.79 of the sheet's height. The
        // vertical line starts at the same 0.43, so it meets the first one.
        const qreal y = hoja.top() + hoja.height() * (0.25 + 0.18 * i);
        g.drawLine(QPointF(hoja.left() + lado * 0.1, y), QPointF(hoja.right() - lado * 0.1, y));
    }
    const qreal x = hoja.center().x();
    g.drawLine(QPointF(x, hoja.top() + hoja.height() * 0.43),
               QPointF(x, hoja.bottom() - lado * 0.1));
    return p;
}

// Titulo leaves the switch and shares the final return, which also covers a value outside the
// enumeration. With no default branch, the compiler can warn when a new line type is not handled.
QString etiquetaTipo(budget::TipoLinea t)
{
    switch (t) {
    case budget::TipoLinea::Partida:
        return u"Partida"_s;
    case budget::TipoLinea::Subtitulo:
        return u"Subtít."_s;
    case budget::TipoLinea::Titulo:
        break;
    }
    return u"Título"_s;
}

} // namespace

// Zona donde se suelta o se elige el archivo antes de leerlo.
class ZonaArchivoExcel : public QFrame
{
    Q_OBJECT
public:
    // Builds the clickable area with its icon and two texts. It only reports the click: opening
    // the file chooser is up to the panel, and drops are received by the panel too.
    explicit ZonaArchivoExcel(QWidget *parent)
        : QFrame(parent)
    {
        setObjectName(u"zonaArchivoExcel"_s);
        setCursor(Qt::PointingHandCursor);
        setFrameShape(QFrame::StyledPanel);
        // The selector names this object because QLabel is also a QFrame. A rule for the class
        // would draw the dashed border around the labels as well.
        setStyleSheet(u"#zonaArchivoExcel { border: 2px dashed #9aa5b1; border-radius: 10px; }"_s);
        auto *col = new QVBoxLayout(this);
        col->setContentsMargins(24, 28, 24, 28);
        col->setSpacing(6);
        auto *icono = new QLabel(this);
        icono->setPixmap(iconoPlanilla(40, devicePixelRatioF()));
        icono->setAlignment(Qt::AlignCenter);
        auto *titulo = new QLabel(u"Selecciona o arrastra un archivo Excel"_s, this);
        titulo->setAlignment(Qt::AlignCenter);
        QFont f = titulo->font();
        f.setBold(true);
        titulo->setFont(f);
        auto *ayuda = new QLabel(
            u".xlsx o .xls — con columnas de partida, unidad, cantidad y precio"_s, this);
        ayuda->setAlignment(Qt::AlignCenter);
        ayuda->setStyleSheet(u"color: #6b7785;"_s);
        col->addWidget(icono);
        col->addWidget(titulo);
        col->addWidget(ayuda);
    }

signals:
    void pulsada();

protected:
    // Acts on release and only if the pointer is still inside, so the user can back out of a click
    // by moving away before letting go.
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            emit pulsada();
    }
};

// Creates all the widgets once and leaves the status text, the cancel button and the whole content
// area hidden. alLeer shows the content when a workbook has been read.
PanelImportarExcel::PanelImportarExcel(QWidget *parent)
    : QWidget(parent)
{
    setAcceptDrops(true);
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(18, 14, 18, 14);
    col->setSpacing(12);

    m_zona = new ZonaArchivoExcel(this);
    connect(m_zona, &ZonaArchivoExcel::pulsada, this, &PanelImportarExcel::elegirArchivo);
    col->addWidget(m_zona);
    m_estado = new QLabel(this);
    m_estado->setWordWrap(true);
    m_estado->setTextFormat(Qt::PlainText); // mensajes con rutas y errores del lector
    m_estado->hide();
    col->addWidget(m_estado);
    m_cancelarLectura = new QPushButton(u"Cancelar lectura"_s, this);
    m_cancelarLectura->hide();
    connect(m_cancelarLectura, &QPushButton::clicked, this, &PanelImportarExcel::cancelarLectura);
    col->addWidget(m_cancelarLectura, 0, Qt::AlignLeft);

    m_contenido = new QWidget(this);
    auto *cc = new QVBoxLayout(m_contenido);
    cc->setContentsMargins(0, 0, 0, 0);
    cc->setSpacing(10);
    col->addWidget(m_contenido);
    m_contenido->hide();

    // Barra: archivo, hoja y fila de encabezado.
    auto *barra = new QHBoxLayout;
    m_nombreArchivo = new QLabel(m_contenido);
    QFont negrita = m_nombreArchivo->font();
    negrita.setBold(true);
    m_nombreArchivo->setFont(negrita);
    m_nombreArchivo->setTextFormat(Qt::PlainText);
    barra->addWidget(m_nombreArchivo, 1);
    m_rotuloHoja = new QLabel(u"Hoja:"_s, m_contenido);
    m_selectorHoja = new QComboBox(m_contenido);
    barra->addWidget(m_rotuloHoja);
    barra->addWidget(m_selectorHoja);
    barra->addSpacing(12);
    barra->addWidget(new QLabel(u"Fila de encabezado:"_s, m_contenido));
    m_campoEncabezado = new CampoNumero(m_contenido);
    m_campoEncabezado->setMinimo(1);
    m_campoEncabezado->setFixedWidth(64);
    barra->addWidget(m_campoEncabezado);
    cc->addLayout(barra);
    // activated fires only when the user picks a sheet. elegirHoja sets the current index itself,
    // and with currentIndexChanged that would call it again.
    connect(m_selectorHoja, &QComboBox::activated, this, &PanelImportarExcel::elegirHoja);
    // Converts the row number typed into a position in the sheet's list of rows. Decimals are cut
    // and the minimum is 1, so 0 is treated as row 1. Before a workbook is loaded there is nothing
    // to convert.
    connect(m_campoEncabezado, &CampoNumero::valorCambiado, this, [this](double v) {
        // Se escribe el número de fila que muestra el programa de planillas.
        if (!m_hojas.isEmpty())
            fijarFilaEncabezado(int(budget::indiceDeFila(m_hojas.at(m_hoja), std::max(int(v), 1))));
    });

    // Panel de mapeo: un selector por campo con su rótulo encima.
    auto *mapeo = new QGridLayout;
    mapeo->setHorizontalSpacing(8);
    mapeo->setVerticalSpacing(4);
    int c = 0;
    // The selectors are appended in the order of kCamposImportacion, and llenarSelectores relies
    // on it to pair selector i with field i.
    for (const CampoImportacion campo : budget::kCamposImportacion) {
        auto *rotulo = new QLabel(budget::rotuloCampo(campo), m_contenido);
        rotulo->setStyleSheet(u"color: #6b7785; font-size: 11px;"_s);
        auto *selector = new QComboBox(m_contenido);
        selector->setMinimumContentsLength(6);
        selector->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // currentIndexChanged also fires when the code refills the list, so m_llenando separates
        // that from a choice by the user. Without it, clearing a selector would be taken as a new
        // mapping.
        connect(selector, &QComboBox::currentIndexChanged, this, [this, campo, selector] {
            if (!m_llenando)
                fijarColumna(campo, selector->currentData().toInt());
        });
        mapeo->addWidget(rotulo, 0, c);
        mapeo->addWidget(selector, 1, c);
        m_selectores.append(selector);
        ++c;
    }
    cc->addLayout(mapeo);

    m_resumen = new QLabel(m_contenido);
    // Rich text is needed for the bold figures, which is why mostrarVistaPrevia escapes the
    // formatted amount.
    m_resumen->setTextFormat(Qt::RichText);
    cc->addWidget(m_resumen);

    m_tabla = new QTableWidget(0, 5, m_contenido);
    m_tabla->setHorizontalHeaderLabels(
        {u"Tipo"_s, u"Descripción"_s, u"Unid"_s, u"Cant"_s, u"P. Unit"_s});
    m_tabla->verticalHeader()->hide();
    m_tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabla->setSelectionMode(QAbstractItemView::NoSelection);
    m_tabla->setFocusPolicy(Qt::NoFocus);
    auto *cab = m_tabla->horizontalHeader();
    cab->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Overrides the mode set for all columns just before, so the description takes the width the
    // others leave.
    cab->setSectionResizeMode(1, QHeaderView::Stretch);
    m_tabla->verticalHeader()->setDefaultSectionSize(24);
    m_tabla->setFixedHeight(24 * kFilasVistaPrevia + cab->sizeHint().height() + 4);
    cc->addWidget(m_tabla);
    m_pie = new QLabel(m_contenido);
    m_pie->setStyleSheet(u"color: #6b7785;"_s);
    m_pie->setTextFormat(Qt::PlainText);
    cc->addWidget(m_pie);

    auto *modos = new QHBoxLayout;
    // The ids given to the buttons, 0 to replace and 1 to append, are what modo reads.
    m_modos = new QButtonGroup(this);
    auto *reemplazar = new QRadioButton(u" Reemplazar itemizado actual"_s, m_contenido);
    auto *agregar = new QRadioButton(u" Agregar al final"_s, m_contenido);
    reemplazar->setChecked(true);
    m_modos->addButton(reemplazar, 0);
    m_modos->addButton(agregar, 1);
    modos->addWidget(reemplazar);
    modos->addWidget(agregar);
    modos->addStretch();
    cc->addLayout(modos);
}

// Counts over all the lines, not just the ones the preview shows.
int PanelImportarExcel::cantidadPartidas() const
{
    return int(std::count_if(m_lineas.begin(), m_lineas.end(),
                             [](const budget::LineaPresupuesto &l) { return l.esPartida(); }));
}

// Anything other than id 1 means replace, which is also the option checked at the start.
QString PanelImportarExcel::modo() const
{
    return m_modos->checkedId() == 1 ? kModoAgregar : kModoReemplazar;
}

// If the user closes the chooser without a file, the reader started here stays in m_lectorListo
// and serves the next attempt.
void PanelImportarExcel::elegirArchivo()
{
    anticiparLector(); // arranca mientras el usuario elige
    const QString ruta
        = QFileDialog::getOpenFileName(this, u"Importar itemizado desde Excel"_s, QString(),
                                       u"Planillas de Excel (*.xlsx *.xls)"_s);
    if (!ruta.isEmpty())
        leerArchivo(ruta);
}

// Keeps at most one reader waiting, however many times it is called. leerArchivo takes it away, so
// the next call after a read starts another.
void PanelImportarExcel::anticiparLector()
{
    if (!m_lectorListo)
        m_lectorListo = std::make_shared<budget::LectorAnticipado>();
}

// The flag is shared with the thread, so it remains valid after the panel is gone. The answer that
// arrives later finds the QPointer empty and is dropped.
PanelImportarExcel::~PanelImportarExcel()
{
    if (m_cancelada)
        m_cancelada->store(true); // el lector no sigue trabajando para un diálogo cerrado
}

// Stops the read in progress without waiting for its thread. Sheets and lines from an earlier
// workbook are left as they were, so the user can go on with them.
void PanelImportarExcel::cancelarLectura()
{
    if (!m_leyendo)
        return;
    // The flag exists here because m_leyendo becomes true only after leerArchivo has created it.
    m_cancelada->store(true);
    ++m_lectura; // la respuesta de la lectura cancelada ya no vale
    m_leyendo = false;
    m_cancelarLectura->hide();
    m_estado->setStyleSheet(u"color: #6b7785;"_s);
    m_estado->setText(budget::mensajeLecturaCancelada());
    // The lines did not change, but the status text did, and this signal makes the dialog measure
    // its height again.
    emit lineasCambiadas();
}

// Starts a read and returns at once; the result arrives in alLeer. A read already running is told
// to stop first, so the latest file wins.
void PanelImportarExcel::leerArchivo(const QString &ruta)
{
    if (m_cancelada)
        m_cancelada->store(true);
    // A new flag is made instead of resetting the old one. The earlier thread keeps its own at
    // true, and setting it back to false would let that read continue.
    m_cancelada = std::make_shared<std::atomic<bool>>(false);
    // If a second file is dropped during read 1, m_lectura becomes 2. The answer to the first
    // still carries 1, does not match and is ignored.
    const int lectura = ++m_lectura;
    m_leyendo = true;
    m_cancelarLectura->show();
    const QString nombre = QFileInfo(ruta).fileName();
    m_estado->setStyleSheet(u"color: #6b7785;"_s);
    m_estado->setText(u"Leyendo «%1»…"_s.arg(nombre));
    m_estado->show();

    // Los bytes se leen de una vez y los interpreta el proceso lector, esperado desde otro
    // hilo: un archivo enorme no congela la ventana, uno dañado no tumba el programa, y si el
    // archivo cambia o desaparece después, la copia en memoria basta.
    QPointer<PanelImportarExcel> panel(this);
    // El lector que se lanzó al abrir el panel (o al pulsar para elegir) ya está listo.
    QThread *hilo = QThread::create([panel, lectura, ruta, nombre, cancelada = m_cancelada,
                                     lector = std::exchange(m_lectorListo, {})] {
        // This runs on the other thread and uses only the captured copies. The panel is not
        // touched here, since widgets belong to the interface thread.
        const auto bytes = budget::leerArchivoPlanilla(ruta);
        // Three outcomes: a failed file read passes its error on, a waiting reader is used if
        // there was one, and otherwise the workbook is read by the direct call. The raw pointer to
        // the flag is valid because the lambda holds the shared one.
        auto hojas
            = bytes ? (lector ? lector->leer(*bytes, cancelada.get())
                              : budget::leerHojasAparte(*bytes, cancelada.get()))
                    : std::expected<QList<budget::Hoja>, QString>(std::unexpected(bytes.error()));
        // The answer is queued on the application object and not on the panel, which may have been
        // destroyed by then. Both checks, that the panel exists and that the read is current, are
        // made on the interface thread.
        QMetaObject::invokeMethod(qApp, [panel, lectura, nombre, hojas = std::move(hojas)] {
            if (panel && panel->m_lectura == lectura)
                panel->alLeer(nombre, hojas);
        });
    });
    // The thread object removes itself when it finishes, since neither the panel nor its
    // destructor waits for it.
    connect(hilo, &QThread::finished, hilo, &QObject::deleteLater);
    hilo->start();
}

// Receives the result of the current read. On failure it shows the error and returns before
// touching m_hojas, so a workbook loaded earlier stays in use.
void PanelImportarExcel::alLeer(const QString &nombre,
                                std::expected<QList<budget::Hoja>, QString> hojas)
{
    m_leyendo = false;
    m_cancelarLectura->hide();
    if (!hojas) {
        // El mensaje de siempre y, debajo, qué falló exactamente.
        m_estado->setStyleSheet(u"color: #c0392b;"_s);
        m_estado->setText(budget::mensajeArchivoIlegible() + u'\n' + hojas.error());
        m_estado->show();
        emit lineasCambiadas();
        return;
    }
    m_estado->hide();
    // Only the zone disappears. The panel goes on accepting drops, so another file can replace the
    // one loaded.
    m_zona->hide();
    m_hojas = std::move(*hojas);
    m_nombreLibro = nombre;
    m_nombreArchivo->setText(nombre);
    m_llenando = true;
    m_selectorHoja->clear();
    for (const auto &h : m_hojas)
        m_selectorHoja->addItem(h.nombre);
    m_llenando = false;
    // With a single sheet there is nothing to choose, so label and selector are hidden.
    const bool variasHojas = m_hojas.size() > 1;
    m_rotuloHoja->setVisible(variasHojas);
    m_selectorHoja->setVisible(variasHojas);
    // The content is shown before elegirHoja because that call ends in lineasCambiadas, and the
    // dialog then measures the body with the mapping and preview already visible.
    m_contenido->show();
    elegirHoja(0);
}

// Switches sheet and detects its header and columns from scratch, so a mapping adjusted by hand on
// the previous sheet is not carried over.
void PanelImportarExcel::elegirHoja(int indice)
{
    if (indice < 0 || indice >= m_hojas.size())
        return;
    m_hoja = indice;
    m_selectorHoja->setCurrentIndex(indice);
    detectar();
}

// Guesses the header row and mapping of the current sheet, then refreshes what depends on them.
// The field shows the sheet's own row number, while m_filaEncabezado holds the position in the
// list of rows.
void PanelImportarExcel::detectar()
{
    const budget::DeteccionEncabezado d = budget::detectarEncabezado(m_hojas.at(m_hoja).filas);
    // A negative row from the detection falls back to the first row, so the index can be used to
    // look up the header.
    m_filaEncabezado = std::max(d.fila, 0);
    m_mapeo = d.mapeo;
    m_campoEncabezado->sincronizar(budget::numeroDeFila(m_hojas.at(m_hoja), m_filaEncabezado));
    llenarSelectores();
    recalcular();
}

// Receives a position in the list of rows, not the number the user typed. It keeps the current
// mapping and changes only where the header is, so columns assigned by hand survive.
void PanelImportarExcel::fijarFilaEncabezado(int fila)
{
    fila = std::max(fila, 0);
    if (m_hojas.isEmpty())
        return;
    // Mientras se escribe, el texto no se toca (un número de fila en blanco lleva a la
    // siguiente con datos; al salir del campo se ve cuál quedó). Pasada la última fila con
    // datos queda el número escrito.
    if (fila < m_hojas.at(m_hoja).filas.size())
        m_campoEncabezado->setValor(budget::numeroDeFila(m_hojas.at(m_hoja), fila));
    // Typing can lead to the row already in use. Stopping here avoids rebuilding the selectors and
    // the preview for nothing.
    if (fila == m_filaEncabezado)
        return;
    m_filaEncabezado = fila;
    llenarSelectores();
    recalcular();
}

// Assigns a column to a field, with -1 meaning none. It does not check whether another field
// already uses that column. The early return avoids a recalculation when the choice is the current
// one.
void PanelImportarExcel::fijarColumna(CampoImportacion campo, int columna)
{
    if (budget::columnaDe(m_mapeo, campo) == columna)
        return;
    budget::columnaDe(m_mapeo, campo) = columna;
    // The selectors are refilled because the length of each list depends on its mapped column.
    // This clears the very selector that sent the signal, and m_llenando keeps that from coming
    // back here.
    llenarSelectores();
    recalcular();
}

// Refills each field's list with the columns of the header row and selects the mapped one. If the
// header lies past the last row with data, it is treated as empty and only mapped columns are
// offered.
void PanelImportarExcel::llenarSelectores()
{
    const auto &filas = m_hojas.at(m_hoja).filas;
    const budget::Fila encabezado
        = m_filaEncabezado < filas.size() ? filas.at(m_filaEncabezado) : budget::Fila();
    m_llenando = true;
    for (qsizetype i = 0; i < m_selectores.size(); ++i) {
        QComboBox *s = m_selectores[i];
        const int actual = budget::columnaDe(m_mapeo, budget::kCamposImportacion[i]);
        s->clear();
        s->addItem(u"—"_s, -1);
        // Una columna mapeada más allá del encabezado sigue a la vista para poder quitarla.
        const qsizetype columnas = std::max<qsizetype>(encabezado.size(), actual + 1);
        for (qsizetype c = 0; c < columnas; ++c) {
            const QString texto
                = budget::textoCelda(c < encabezado.size() ? encabezado.at(c) : budget::Celda());
            s->addItem(budget::letraColumna(int(c)) + u": "_s
                           + (texto.isEmpty() ? u"(vacía)"_s : texto.left(16)),
                       int(c));
        }
        // Looks the column up by its data because the "—" entry shifts positions by one: column 2
        // sits at index 3. An unmapped field holds -1 and so finds "—".
        s->setCurrentIndex(s->findData(actual));
    }
    m_llenando = false;
}

// Describes where the lines came from, using the sheet, header and mapping now in force. Before a
// workbook is loaded it returns an empty object.
QJsonObject PanelImportarExcel::planillaOrigen() const
{
    if (m_hojas.isEmpty())
        return {};
    return budget::planillaOrigen(m_nombreLibro, m_hojas.at(m_hoja), m_filaEncabezado, m_mapeo);
}

// Rebuilds all the lines from the sheet, header row and mapping. The preview is painted before the
// signal, because the dialog measures the panel when it receives it.
void PanelImportarExcel::recalcular()
{
    m_lineas = budget::filasALineas(m_hojas.at(m_hoja), m_filaEncabezado, m_mapeo);
    mostrarVistaPrevia();
    emit lineasCambiadas();
}

void PanelImportarExcel::mostrarVistaPrevia()
{
    const int partidas = cantidadPartidas();
    // A temporary budget holding all the lines lets costoDirecto compute the estimate, so the
    // total is not limited to the rows on view.
    budget::Presupuesto vistaPrevia;
    vistaPrevia.lineas = m_lineas;
    const double total = budget::costoDirecto(vistaPrevia);
    m_resumen->setText(u"Detectado: <b>%1</b> partidas · <b>%2</b> capítulos/subtítulos · "
                       "total estimado <b>%3</b>"_s.arg(partidas)
                           .arg(m_lineas.size() - partidas)
                           .arg(comun::formatearMonto(total).toHtmlEscaped()));

    // With 40 lines of which 30 are partidas, the summary reads 30 and 10, the table shows 12 rows
    // and the footer says 28 more.
    const int filas = int(std::min<qsizetype>(m_lineas.size(), kFilasVistaPrevia));
    m_tabla->setRowCount(filas);
    for (int i = 0; i < filas; ++i) {
        const auto &l = m_lineas.at(i);
        const QStringList celdas{
            etiquetaTipo(l.tipo), l.descripcion, l.unidad,
            l.esPartida() ? comun::formatearNumero(l.cantidad, 0, 2) : QString(),
            l.esPartida() ? comun::formatearMonto(l.precioUnitario) : QString()};
        for (int c = 0; c < celdas.size(); ++c) {
            auto *item = new QTableWidgetItem(celdas[c]);
            // Columns 3 and 4 hold quantity and unit price, aligned right as figures. For headings
            // both are empty.
            if (c >= 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (l.esEncabezado() && c == 1) {
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
            }
            m_tabla->setItem(i, c, item);
        }
    }
    if (m_lineas.isEmpty())
        m_pie->setText(u"No se detectaron partidas. Ajusta el mapeo o la fila de encabezado."_s);
    else if (m_lineas.size() > kFilasVistaPrevia)
        m_pie->setText(u"…y %1 líneas más"_s.arg(m_lineas.size() - kFilasVistaPrevia));
    else
        m_pie->clear();
    // An empty footer is hidden so that it takes no space in the layout.
    m_pie->setVisible(!m_pie->text().isEmpty());
}

// A drop only arrives if the drag is accepted here. The test looks at the first item and asks only
// that it be a local file, not that it have a given extension.
void PanelImportarExcel::dragEnterEvent(QDragEnterEvent *e)
{
    const auto urls = e->mimeData()->urls();
    if (!urls.isEmpty() && urls.first().isLocalFile()) {
        e->acceptProposedAction();
        anticiparLector(); // el lector arranca mientras se suelta el archivo
    }
}

void PanelImportarExcel::dropEvent(QDropEvent *e)
{
    // Se lee el primer archivo soltado; si no es una planilla, la lectura lo dirá.
    const auto urls = e->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    e->acceptProposedAction();
    leerArchivo(urls.first().toLocalFile());
}

// Puts the panel inside the modal dialog and turns acceptance into the importar signal, carrying
// the lines and the chosen mode. It does not apply them to a budget itself.
DialogoImportarExcel::DialogoImportarExcel(QWidget *sobre)
    : DialogoModal(sobre, u"Importar itemizado desde Excel"_s)
    , m_panel(new PanelImportarExcel)
{
    setAncho(880);
    setCuerpo(m_panel);
    setAceptar(u"Importar"_s);
    connect(m_panel, &PanelImportarExcel::lineasCambiadas, this,
            &DialogoImportarExcel::actualizarBoton);
    connect(this, &DialogoModal::aceptado, this, [this] {
        if (!m_panel->lineas().isEmpty())
            emit importar(m_panel->lineas(), m_panel->modo());
    });
    // There are no lines yet, so this first call leaves the accept button hidden.
    actualizarBoton();
}

void DialogoImportarExcel::actualizarBoton()
{
    // Solo se ofrece importar cuando hay al menos una línea.
    botonAceptar()->setText(u"Importar %1 partidas"_s.arg(m_panel->cantidadPartidas()));
    // Visibility depends on all the lines, while the text counts only partidas. A sheet with
    // nothing but headings therefore offers "Importar 0 partidas".
    botonAceptar()->setVisible(!m_panel->lineas().isEmpty());
    // El cuerpo cambió de alto (zona de archivo → mapeo y vista previa): se vuelve a medir.
    m_panel->layout()->activate();
    setAncho(880);
}

} // namespace zarvo::ui

#include "dialogo_importar_excel.moc"
