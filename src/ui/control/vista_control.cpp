/*
 * Builds the progress control screen: general dates, headline figures, S curve, progress by
 * chapter, Gantt chart, projection and the editable schedule table. Two members feed all of it:
 * m_control, the record being edited, and m_analisis, the figures derived from it. The table model
 * and the Gantt chart receive pointers to them, so both are updated in place. Loading goes through
 * mostrar; edits from dates, working day and cells meet in editarControl, which stores the change
 * and calls recalcular to refresh every panel. Reports are built separately from the current
 * document.
 */
#include "ui/control/vista_control.h"

#include "core/comun/fechas.h"
#include "core/comun/formato.h"
#include "core/control/edicion_programa.h"
#include "documents/reportes.h"
#include "ui/control/carta_gantt.h"
#include "ui/control/delegado_programa.h"
#include "ui/control/modelo_capitulos.h"
#include "ui/control/tarjetas_control.h"
#include "ui/documents/guardar_archivo.h"
#include "ui/documents/visor_pdf.h"
#include "ui/frame/soporte_documento.h"
#include "ui/theme/iconos.h"
#include "ui/theme/tema.h"
#include "ui/widgets/campo_fecha.h"
#include "ui/widgets/columnas_ajustables.h"
#include "ui/widgets/toast.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {

// Creates a card and hands its inner layout back through capa, which is overwritten on each call.
// A caller that builds two cards with the same variable must finish filling the first before
// asking for the second. With an empty title no label is added, which leaves room for a header of
// the caller's own.
QFrame *tarjeta(const QString &nombre, QVBoxLayout *&capa, const QString &titulo = {})
{
    auto *t = new QFrame;
    t->setObjectName(nombre);
    t->setProperty("clase", u"tarjeta"_s);
    capa = new QVBoxLayout(t);
    capa->setContentsMargins(18, 14, 18, 16);
    capa->setSpacing(10);
    if (!titulo.isEmpty()) {
        auto *l = etiquetaPlana(titulo);
        QFont f = l->font();
        f.setPixelSize(15);
        f.setWeight(QFont::DemiBold);
        l->setFont(f);
        capa->addWidget(l);
    }
    return t;
}

} // namespace

// The order of the addWidget calls is the order of the cards on screen. m_gantt, m_proyeccion and
// the widgets made by the crear methods are used later without a null check, so all must exist
// when the first document is shown. m_ajustes is set in the initialiser list because crearPrograma
// already needs it.
VistaControl::VistaControl(QWidget *parent, store::AlmacenProyectos *almacen,
                           std::function<QDateTime()> ahora, comun::AlmacenAjustes *ajustes)
    : VistaDocumento(parent, almacen, std::move(ahora))
    , m_ajustes(ajustes)
{
    QVBoxLayout *v = armar({.icono = u"grafico-linea"_s,
                            .titulo = u"Control de obra"_s,
                            .nombreDesplazable = u"desplazableControl"_s,
                            .espaciado = 14});
    auto *pdf = new QPushButton(u"Informe PDF"_s);
    pdf->setObjectName(u"informePdf"_s);
    pdf->setIcon(icono(u"archivo-texto"_s, coloresActuales().texto));
    pdf->setCursor(Qt::PointingHandCursor);
    connect(pdf, &QPushButton::clicked, this, &VistaControl::abrirInforme);
    auto *excel = new QPushButton(u"Excel"_s);
    excel->setObjectName(u"exportarExcel"_s);
    excel->setProperty("clase", u"primario"_s);
    excel->setIcon(icono(u"hoja-calculo"_s, coloresActuales().sobreAcento));
    excel->setCursor(Qt::PointingHandCursor);
    connect(excel, &QPushButton::clicked, this, &VistaControl::exportarExcel);
    agregarAcciones({pdf, excel});

    v->addWidget(crearFechas());
    v->addWidget(crearTejas());
    v->addWidget(crearCurvaYCapitulos());

    QVBoxLayout *capa = nullptr;
    v->addWidget(tarjeta(u"tarjetaGantt"_s, capa, u"Carta Gantt · programación vs avance"_s));
    m_gantt = new CartaGantt;
    m_gantt->setObjectName(u"cartaGantt"_s);
    capa->addWidget(m_gantt);

    m_proyeccion = new TarjetaProyeccion;
    v->addWidget(m_proyeccion);
    v->addWidget(crearPrograma());
    v->addStretch(1);
}

// The child widgets are destroyed by the base class, after this body and after members such as
// m_control are gone. Any callback that reaches this view has to be cut here, while those members
// still exist.
VistaControl::~VistaControl()
{
    // Al destruir la ventana la celda abierta pierde el foco y entregaría su texto a una vista
    // a medio destruir; lo escrito ya llegó en cada tecla y al salir. Lo mismo el campo de
    // jornada: al perder el foco volvería a escribir en esta vista.
    m_modelo->setAlEditar({});
    if (m_jornada)
        m_jornada->disconnect(this);
}

QWidget *VistaControl::crearFechas()
{
    QVBoxLayout *capa = nullptr;
    auto *t = tarjeta(u"barraFechas"_s, capa);
    capa->setContentsMargins(18, 12, 18, 12);
    auto *h = new QHBoxLayout;
    h->setSpacing(14);
    const ColoresTema &c = coloresActuales();
    // Adds a titled date column to the row and returns its field, so the order of the four calls
    // below is the order on screen. It captures local variables by reference and can't outlive
    // this method.
    const auto campo = [&](const QString &titulo, const QString &nombre, bool dorado) {
        auto *col = new QVBoxLayout;
        col->setSpacing(4);
        auto *l = etiquetaPlana(titulo, {}, dorado ? QString() : u"suave"_s);
        if (dorado)
            l->setStyleSheet(u"color: %1; font-weight: 600;"_s.arg(c.acento.name()));
        col->addWidget(l);
        auto *f = new CampoFecha;
        f->setObjectName(nombre);
        f->setFixedWidth(150);
        col->addWidget(f);
        h->addLayout(col);
        return f;
    };
    m_corte = campo(u"Fecha de corte del control"_s, u"fechaCorte"_s, true);
    m_inicio = campo(u"Inicio general"_s, u"fechaInicio"_s, false);
    m_termino = campo(u"Término general"_s, u"fechaTerminoProg"_s, false);
    m_terminoReal = campo(u"Término real"_s, u"fechaTerminoReal"_s, false);
    m_plazo = new QLabel;
    m_plazo->setObjectName(u"textoPlazo"_s);
    m_plazo->setTextFormat(Qt::RichText); // solo números
    m_plazo->setWordWrap(true);
    m_plazo->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    m_plazo->setMinimumWidth(180);
    h->addWidget(m_plazo, 1, Qt::AlignBottom);
    capa->addLayout(h);

    // The date fields pass -1 as the row: a general date can affect the whole schedule, so
    // recalcular refreshes the figures of the table as a whole and not those of one row.
    connect(m_corte, &CampoFecha::fechaCambiada, this, [this](const QString &iso) {
        editarControl([&](control::ControlObra &k) { k.fechaCorte = iso; }, -1);
        // Sin corte guardado el campo vuelve a mostrar hoy.
        if (iso.isEmpty())
            m_corte->setTexto(comun::hoyISO(ahora()));
    });
    connect(m_inicio, &CampoFecha::fechaCambiada, this, [this](const QString &iso) {
        editarControl([&](control::ControlObra &k) { k.fechaInicio = iso; }, -1);
    });
    connect(m_termino, &CampoFecha::fechaCambiada, this, [this](const QString &iso) {
        editarControl([&](control::ControlObra &k) { k.fechaTerminoProg = iso; }, -1);
    });
    // This date is optional in the record. Assigning an empty text leaves it holding an empty
    // string, which is not the same as having no value; llenarFechas shows both as a blank field.
    connect(m_terminoReal, &CampoFecha::fechaCambiada, this, [this](const QString &iso) {
        editarControl([&](control::ControlObra &k) { k.fechaTerminoReal = iso; }, -1);
    });
    return t;
}

// The returned labels stay empty until recalcular writes the figures.
QWidget *VistaControl::crearTejas()
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(12);
    const auto teja = [&](const QString &titulo, const QString &nombre, bool dorado) {
        QVBoxLayout *capa = nullptr;
        auto *t = tarjeta(nombre, capa);
        capa->setContentsMargins(16, 12, 16, 12);
        capa->setSpacing(4);
        auto *l = etiquetaPlana(titulo, {}, u"suave"_s);
        QFont fl = l->font();
        fl.setPixelSize(11);
        l->setFont(fl);
        capa->addWidget(l);
        // The card and its figure get related object names: "tejaReal" for the card,
        // "tejaRealValor" for the label with the number.
        auto *valor = etiquetaPlana(QString(), nombre + u"Valor"_s);
        QFont f = valor->font();
        f.setPixelSize(20);
        f.setWeight(QFont::DemiBold);
        valor->setFont(f);
        if (dorado)
            valor->setStyleSheet(u"color: %1;"_s.arg(coloresActuales().acento.name()));
        capa->addWidget(valor);
        h->addWidget(t, 1);
        return valor;
    };
    m_tejaReal = teja(u"Avance real"_s, u"tejaReal"_s, false);
    m_tejaProg = teja(u"Programado al corte"_s, u"tejaProgramado"_s, false);
    m_tejaDesv = teja(u"Desviación"_s, u"tejaDesviacion"_s, false);
    m_tejaEjec = teja(u"Monto ejecutado"_s, u"tejaEjecutado"_s, true);
    m_tejaSaldo = teja(u"Saldo por ejecutar"_s, u"tejaSaldo"_s, false);
    return w;
}

// Two cards of equal width, side by side. The curve and the chapter table take their data later,
// from recalcular.
QWidget *VistaControl::crearCurvaYCapitulos()
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(14);

    QVBoxLayout *capa = nullptr;
    h->addWidget(tarjeta(u"tarjetaCurvaS"_s, capa, u"Curva S · avance físico"_s), 1);
    m_curva = new CurvaSPantalla;
    m_curva->setObjectName(u"curvaS"_s);
    capa->addWidget(m_curva);
    const ColoresTema &c = coloresActuales();
    auto *leyenda = new QLabel(
        u"<span style=\"color:%1\">- - Programado</span>&nbsp;&nbsp;&nbsp;"
        "<span style=\"color:%2\">━ Real (al corte)</span>"_s.arg(c.texto.name(), c.acento.name()));
    leyenda->setTextFormat(Qt::RichText);
    capa->addWidget(leyenda);
    capa->addStretch(1);

    // From here on capa is the layout of the second card; anything meant for the curve card has to
    // be added above.
    h->addWidget(tarjeta(u"tarjetaCapitulos"_s, capa, u"Avance por capítulo · al corte"_s), 1);
    m_capitulos = new ModeloCapitulos(this);
    m_tablaCapitulos = new QTableView;
    m_tablaCapitulos->setObjectName(u"tablaCapitulos"_s);
    // The model has to be set before the column settings below, since the header has no sections
    // to adjust without it.
    m_tablaCapitulos->setModel(m_capitulos);
    m_tablaCapitulos->verticalHeader()->hide();
    m_tablaCapitulos->verticalHeader()->setDefaultSectionSize(26);
    m_tablaCapitulos->setSelectionMode(QAbstractItemView::NoSelection);
    m_tablaCapitulos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tablaCapitulos->setShowGrid(false);
    m_tablaCapitulos->setFrameShape(QFrame::NoFrame);
    m_tablaCapitulos->setWordWrap(false);
    m_tablaCapitulos->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Columns 1 to 3 have a fixed starting width; column 0 stretches and takes what is left.
    for (int col = 1; col < 4; ++col)
        m_tablaCapitulos->setColumnWidth(col, 58);
    // The height doesn't follow the number of chapters. Rows are 26 px, so seven of them already
    // take 182 of the 186 px before counting the header, and longer lists scroll inside the table.
    m_tablaCapitulos->setFixedHeight(186);
    capa->addWidget(m_tablaCapitulos);
    return w;
}

// Builds the header with the working day field and, below it, the table with its model, delegate
// and adjustable columns.
QWidget *VistaControl::crearPrograma()
{
    QVBoxLayout *capa = nullptr;
    auto *t = tarjeta(u"tarjetaPrograma"_s, capa);
    auto *cab = new QHBoxLayout;
    auto *titulo = etiquetaPlana(u"Programación y avance por partida"_s);
    QFont f = titulo->font();
    f.setPixelSize(15);
    f.setWeight(QFont::DemiBold);
    titulo->setFont(f);
    cab->addWidget(titulo);
    cab->addStretch(1);
    cab->addWidget(etiquetaPlana(u"Jornada productiva"_s));
    m_jornada = new QLineEdit;
    m_jornada->setObjectName(u"jornadaProductiva"_s);
    m_jornada->setFixedWidth(56);
    m_jornada->setAlignment(Qt::AlignRight);
    m_jornada->setToolTip(u"Horas productivas por día (1 a 24)"_s);
    // textEdited is emitted for typing but not for setText, so the calls that rewrite this field,
    // here and in llenarFechas, don't come back as edits. Each keystroke is applied at once, while
    // the field keeps the text as typed until it is left.
    connect(m_jornada, &QLineEdit::textEdited, this, [this](const QString &texto) {
        editarControl(
            [&](control::ControlObra &k) {
                control::fijarJornada(k, control::numeroDeCelda(texto));
            },
            -1);
    });
    // Al salir del campo se ve lo que quedó guardado (8 si no era número, 24 como máximo).
    connect(m_jornada, &QLineEdit::editingFinished, this,
            [this] { m_jornada->setText(QString::number(m_control.jornadaHoras, 'g', 6)); });
    cab->addWidget(m_jornada);
    cab->addWidget(etiquetaPlana(
        u"h/día · los días salen del rendimiento de mano de obra del APU"_s, {}, u"suave"_s));
    capa->addLayout(cab);

    m_modelo = new ModeloPrograma(this);
    // The model doesn't store edits itself: it passes the item's id, the column and the raw text
    // to editarCelda, which decides what they change. The destructor removes this callback.
    m_modelo->setAlEditar([this](const QString &id, ModeloPrograma::Columna col,
                                 const QString &txt) { editarCelda(id, col, txt); });
    m_tabla = new QTableView;
    m_tabla->setObjectName(u"tablaPrograma"_s);
    m_tabla->setModel(m_modelo);
    m_tabla->setItemDelegate(new DelegadoPrograma(m_tabla));
    m_tabla->verticalHeader()->hide();
    m_tabla->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_tabla->verticalHeader()->setDefaultSectionSize(DelegadoPrograma::kAltoFila);
    // With all triggers on, a cell opens as soon as it is selected, clicked or typed into, where
    // the model allows editing. That is why an editor is often still open when the user leaves the
    // screen.
    m_tabla->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_tabla->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tabla->setWordWrap(false);
    m_tabla->setMinimumHeight(420);
    m_tabla->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_tabla->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    capa->addWidget(m_tabla);

    m_columnas = columnasAjustables(u"quelt_anchos_control"_s,
                                    {{u"codigo"_s, 66},
                                     {u"partida"_s, 220},
                                     {u"unidad"_s, 52},
                                     {u"cantidad"_s, 84},
                                     {u"inicio"_s, 132},
                                     {u"termino"_s, 132},
                                     {u"dias"_s, 64},
                                     {u"trab"_s, 58},
                                     {u"rend"_s, 92},
                                     {u"ejecutada"_s, 100},
                                     {u"prog"_s, 60},
                                     {u"real"_s, 60}},
                                    kAnchoMinimoColumna, this, m_ajustes);
    // The table's columns are given by the keys of ModeloPrograma::claves, so the names listed
    // above must stay in step with that list.
    m_columnas->aplicarA(m_tabla, ModeloPrograma::claves());
    return t;
}

// While a cell is being edited, indexWidget returns its editor; with no open cell or no current
// cell it returns null and nothing happens. Emitting commitData makes the view write the editor's
// content into the model, as if the cell had been left, but without closing it.
void VistaControl::confirmarCeldaAbierta()
{
    if (QWidget *editor = m_tabla->indexWidget(m_tabla->currentIndex()))
        emit m_tabla->itemDelegate()->commitData(editor);
}

// The last chance for the text of an open cell: once destruction begins, the edit callback is
// removed and nothing more is taken from the editor.
void VistaControl::antesDeSalir()
{
    confirmarCeldaAbierta();
}

// The order matters: the record is read first, the dates are filled from it, the analysis is
// calculated, and only then do the model and the Gantt chart get pointers to both. The final
// recalcular just spreads the results over the panels.
void VistaControl::mostrar(const budget::Presupuesto &doc)
{
    m_control = control::normalizarControl(doc);
    // A newly loaded document may lack default values, so its first edit has to write the full
    // record again.
    m_registroCompleto = false;
    llenarFechas();
    m_analisis = control::analizarAvance(doc, m_control, control::fechaDeCorte(m_control, ahora()));
    ++m_analisisPedidos;
    // The model keeps working with these addresses after this call, so later updates assign new
    // values to m_control and m_analisis instead of replacing the objects.
    m_modelo->cargar(doc, &m_control, &m_analisis.partidas);
    // Capítulos y subcapítulos ocupan la fila entera.
    m_tabla->clearSpans();
    // The spans of the previous document were cleared just above because its headings could be on
    // other rows, where they would now cover the cells of an item.
    for (int fila = 0; fila < m_modelo->rowCount(); ++fila)
        if (m_modelo->tipoFila(fila) != ModeloPrograma::TipoFila::Partida)
            m_tabla->setSpan(fila, 0, 1, ModeloPrograma::NColumnas);
    m_gantt->cargar(doc, &m_control, &m_analisis);
    // -2 avoids a second analysis of what was calculated a few lines above and leaves the freshly
    // loaded model alone.
    recalcular(-2);
}

void VistaControl::llenarFechas()
{
    // While this is set editarControl returns at once, so a signal from a field being filled can't
    // be taken for an edit and stored.
    m_llenando = true;
    // With no stored cut-off date the field shows today, but m_control keeps it empty; opening the
    // screen doesn't fix a date in the record.
    m_corte->setTexto(m_control.fechaCorte.isEmpty() ? comun::hoyISO(ahora())
                                                     : m_control.fechaCorte);
    m_inicio->setTexto(m_control.fechaInicio);
    m_termino->setTexto(m_control.fechaTerminoProg);
    m_terminoReal->setTexto(m_control.fechaTerminoReal.value_or(QString()));
    // If the user is typing here, the text is left as it is: rewriting it would replace a
    // half-written number and move the cursor.
    if (!m_jornada->hasFocus())
        m_jornada->setText(QString::number(m_control.jornadaHoras, 'g', 6));
    m_llenando = false;
}

// Refreshes every panel from m_analisis. filaCambiada says what the table needs: a row number
// refreshes after an edit in that row, -1 after a general change, and -2 nothing, because the
// caller has just analysed and loaded everything.
void VistaControl::recalcular(int filaCambiada, int columnaEditada)
{
    // -2: el análisis ya está hecho (recién cargado).
    if (filaCambiada != -2) {
        // Assigned over the same member, so the pointers held by the model and the Gantt chart
        // reach the new figures without being handed over again.
        m_analisis = control::analizarAvance(soporte()->documento(), m_control,
                                             control::fechaDeCorte(m_control, ahora()));
        ++m_analisisPedidos;
    }
    const control::ResumenAvance &s = m_analisis.resumen;
    if (s.tieneFechas) {
        // The elapsed share arrives as a fraction and is shown as a whole percentage, with halves
        // rounded away from zero: 45 of 120 days is 0.375, so 37.5 is shown as 38.
        m_plazo->setText(u"Plazo <b>%1</b> d · al corte transcurren <b>%2</b> (%3%) · restan "
                         "<b>%4</b>"_s.arg(s.plazo)
                             .arg(s.transcurrido)
                             .arg(std::lround(s.transcurridoFrac * 100))
                             .arg(s.restante));
    } else {
        m_plazo->setText(
            u"Fija fechas por partida (o las generales) para calcular el programado."_s);
    }
    m_tejaReal->setText(textoDecimal(1, s.realPct) + u'%');
    m_tejaProg->setText(textoDecimal(1, s.progPct) + u'%');
    // textoDecimal drops the sign of anything that rounds to zero and conSigno then adds a plus:
    // -0.04 reads "+0.0 pts".
    m_tejaDesv->setText(conSigno(textoDecimal(1, s.desviacion)) + u" pts"_s);
    // The ±0.05 band matches the single decimal on show, so a figure that reads 0.0 isn't
    // coloured: -0.04 stays neutral, while -0.06 reads "-0.1" and turns red.
    m_tejaDesv->setStyleSheet(s.desviacion < -0.05  ? u"color: #C2412F;"_s
                              : s.desviacion > 0.05 ? u"color: #2E8B57;"_s
                                                    : QString());
    m_tejaEjec->setText(comun::formatearMonto(s.montoEjec));
    m_tejaSaldo->setText(comun::formatearMonto(s.saldo));
    m_curva->setCurva(m_analisis.curvaS);
    m_capitulos->mostrar(m_analisis.capitulos);
    // Takes no data because the chart received its pointers in mostrar; it must run after
    // m_analisis has been renewed.
    m_gantt->actualizar();
    m_proyeccion->mostrar(m_analisis);
    // The table goes last, once the analysis it reads from is up to date. A value of -2 falls
    // through both branches.
    if (filaCambiada >= 0)
        m_modelo->filaCambiada(filaCambiada, columnaEditada);
    else if (filaCambiada == -1)
        m_modelo->cifrasCambiadas();
}

// Common path for every edit on this screen. The change is applied to a copy, so an edit that ends
// in the same values can be dropped before it touches the document. idPartida names the one item
// that changes and stays empty for general fields; filaCambiada and columnaEditada are passed on
// to recalcular.
void VistaControl::editarControl(const std::function<void(control::ControlObra &)> &cambio,
                                 int filaCambiada, const QString &idPartida, int columnaEditada)
{
    if (m_llenando || !hayDocumento())
        return;
    control::ControlObra nuevo = m_control;
    cambio(nuevo);
    // Un cambio que deja todo igual no programa un guardado.
    if (nuevo == m_control)
        return;
    // Moves the contents into the existing member, whose address the model and the Gantt chart
    // hold.
    m_control = std::move(nuevo);
    // El primer cambio escribe el registro entero (con los valores por defecto que falten);
    // los siguientes, solo la partida o los campos tocados: con miles de partidas y estados de
    // pago reescribirlo todo costaría en cada tecla.
    editar([&](budget::Presupuesto &doc) {
        // Once the full record is written, an edit with an id stores just that item. A change
        // passed with idPartida must therefore touch nothing else, or the rest would be left in
        // m_control without reaching the document.
        if (!m_registroCompleto)
            control::guardarControl(doc, m_control);
        else if (idPartida.isEmpty())
            control::guardarCamposControl(doc, m_control);
        else
            control::guardarPartidaControl(doc, m_control, idPartida);
    });
    // Holds until mostrar loads a document again and resets it.
    m_registroCompleto = true;
    recalcular(filaCambiada, columnaEditada);
}

// Turns the text of a cell into a change of the record. Dates are passed on as text and the other
// columns as a number; the fijar functions of the control module decide how each value is stored.
void VistaControl::editarCelda(const QString &id, ModeloPrograma::Columna columna,
                               const QString &texto)
{
    const int fila = m_modelo->filaDe(id);
    const auto numero = control::numeroDeCelda(texto);
    editarControl(
        [&](control::ControlObra &k) {
            switch (columna) {
            case ModeloPrograma::Inicio:
                control::fijarInicio(k, id, texto);
                break;
            case ModeloPrograma::Termino:
                control::fijarTermino(k, id, texto);
                break;
            case ModeloPrograma::Dias:
                control::fijarDias(k, id, numero);
                break;
            case ModeloPrograma::Trab:
                control::fijarTrabajadores(k, id, numero);
                break;
            case ModeloPrograma::Rend:
                control::fijarRendimiento(k, id, numero);
                break;
            case ModeloPrograma::Ejecutada:
                control::fijarEjecutada(k, id, numero);
                break;
            // Columns that can't be edited leave the copy untouched, so editarControl finds no
            // difference and stops before storing or recalculating.
            default:
                break;
            }
        },
        fila, id, columna);
}

void VistaControl::abrirInforme()
{
    if (!hayDocumento())
        return;
    // The local variable hides the method of the same name, hence this->. Reading the clock once
    // keeps the printed date and the moment given to the report on the same day.
    const QDateTime ahora = this->ahora();
    const QString fecha = comun::formatearFecha(ahora.toLocalTime().date());
    const auto archivo
        = documents::construirReporte(soporte()->documento(), documents::TipoReporte::Control,
                                      documents::FormatoReporte::Pdf, fecha, ahora);
    // No report means nothing to preview, so the user gets a message and the viewer isn't opened.
    if (!archivo) {
        mostrarToast(window(), u"No se pudo exportar"_s, TipoToast::Falla);
        return;
    }
    VisorPdf::abrir(window(), archivo->bytes, archivo->nombre, {},
                    [this](const QString &m) { mostrarToast(window(), m); });
}

// Builds the same control report as abrirInforme, in Excel format, and offers it for saving
// instead of previewing it. The outcome arrives through a callback.
void VistaControl::exportarExcel()
{
    if (!hayDocumento())
        return;
    const QDateTime ahora = this->ahora();
    const QString fecha = comun::formatearFecha(ahora.toLocalTime().date());
    const auto archivo
        = documents::construirReporte(soporte()->documento(), documents::TipoReporte::Control,
                                      documents::FormatoReporte::Excel, fecha, ahora);
    if (!archivo) {
        mostrarToast(window(), u"No se pudo exportar"_s, TipoToast::Falla);
        return;
    }
    // The view may be closed before the result of the save arrives. QPointer becomes null when the
    // view is destroyed, and the callback then leaves without touching it; a plain this would be
    // left dangling.
    QPointer<VistaControl> yo(this);
    guardarArchivo(window(), archivo->bytes, archivo->nombre, documents::FormatoReporte::Excel,
                   [yo](const ResultadoGuardado &r) {
                       if (!yo)
                           return;
                       // The result has two levels: empty on the outside means that saving failed,
                       // a value inside means the file was saved, and an outer result with nothing
                       // inside means the user cancelled. The outer level must be checked first,
                       // since the inner one can't be read without it.
                       if (!r)
                           mostrarToast(yo->window(), u"No se pudo exportar"_s, TipoToast::Falla);
                       else if (r->has_value())
                           mostrarToast(yo->window(), u"Informe exportado ✓"_s, TipoToast::Exito);
                       else
                           mostrarToast(yo->window(), u"Exportación cancelada"_s, TipoToast::Falla);
                   });
}

} // namespace zarvo::ui
