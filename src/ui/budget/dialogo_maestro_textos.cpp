/*
 * Builds an editor with two lists of suggested texts, one for titles and one for subtitles. The
 * widget keeps no copy of those texts: an addition, a removal or a bulk load goes to the budget
 * functions with m_almacen, then refrescar() rebuilds both lists from what textosDeTipo() returns,
 * and textosCambiados tells listeners. The constructor must create both columns before its final
 * refrescar(), because crearColumna() sets the row layouts that llenarLista() fills.
 */
#include "ui/budget/dialogo_maestro_textos.h"

#include "core/budget/maestro_textos.h"
#include "ui/theme/iconos.h"
#include "ui/theme/tema.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

using budget::TipoLinea;

namespace {

// takeAt() hands the item over to the caller, so it has to be deleted here. Widgets inside a
// nested layout would be left behind, so rows must be added as widgets, as llenarLista() does.
void vaciar(QVBoxLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        // Deletion is deferred because a rebuild can start inside the clicked signal of a button
        // in one of these rows; destroying the sender at once would pull it away while it is still
        // emitting.
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
}

QString nombreTipo(TipoLinea tipo)
{
    return tipo == TipoLinea::Titulo ? u"titulo"_s : u"subtitulo"_s;
}

} // namespace

DialogoMaestroTextos::DialogoMaestroTextos(const QList<budget::LineaPresupuesto> &lineas,
                                           QWidget *parent, comun::AlmacenAjustes *almacen)
    : QWidget(parent)
    , m_lineas(lineas)
    , m_almacen(almacen)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(18, 14, 18, 14);
    auto *intro
        = new QLabel(u"Estos textos se sugieren al escribir un título o subtítulo en el "
                     "itemizado. Cúralos, agrega los tuyos o carga los de este presupuesto."_s,
                     this);
    intro->setWordWrap(true);
    v->addWidget(intro);

    auto *columnas = new QHBoxLayout;
    columnas->addWidget(crearColumna(TipoLinea::Titulo));
    columnas->addWidget(crearColumna(TipoLinea::Subtitulo));
    v->addLayout(columnas);

    auto *cargar = new QPushButton(u" Cargar los de este presupuesto"_s, this);
    cargar->setObjectName(u"cargarPresupuesto"_s);
    // Inside a QDialog, Enter could press an auto-default button; switching that off keeps Enter
    // for adding the typed text.
    cargar->setAutoDefault(false);
    connect(cargar, &QPushButton::clicked, this, &DialogoMaestroTextos::cargarDelPresupuesto);
    auto *filaCargar = new QHBoxLayout;
    filaCargar->addWidget(cargar);
    filaCargar->addStretch(1);
    v->addLayout(filaCargar);

    refrescar();
}

QWidget *DialogoMaestroTextos::crearColumna(TipoLinea tipo)
{
    const bool titulos = tipo == TipoLinea::Titulo;
    auto *columna = new QWidget(this);
    auto *v = new QVBoxLayout(columna);
    v->setContentsMargins(0, 0, 0, 0);
    auto *cabecera = new QLabel(titulos ? u"Títulos"_s : u"Subtítulos"_s, columna);
    QFont f = cabecera->font();
    f.setBold(true);
    cabecera->setFont(f);
    v->addWidget(cabecera);

    auto *area = new QScrollArea(columna);
    area->setObjectName(u"lista_"_s + nombreTipo(tipo));
    area->setWidgetResizable(true);
    area->setFixedHeight(260);
    area->setFrameShape(QFrame::StyledPanel);
    auto *contenido = new QWidget(area);
    auto *contenedor = new QVBoxLayout(contenido);
    contenedor->setContentsMargins(4, 4, 4, 4);
    // Rows get their own layout so vaciar() can empty it without removing the stretch below, which
    // keeps a short list at the top.
    auto *filas = new QVBoxLayout;
    filas->setSpacing(0);
    contenedor->addLayout(filas);
    contenedor->addStretch(1);
    area->setWidget(contenido);
    v->addWidget(area);
    (titulos ? m_filasTitulos : m_filasSubtitulos) = filas;

    auto *entrada = new QLineEdit(columna);
    entrada->setObjectName(u"agregar_"_s + nombreTipo(tipo));
    entrada->setPlaceholderText(titulos ? u"Agregar título + Enter"_s
                                        : u"Agregar subtítulo + Enter"_s);
    connect(entrada, &QLineEdit::returnPressed, this, [this, tipo, entrada] {
        // When the text is not added, it stays in the field, with no rebuild and no signal.
        if (!budget::agregarTextoMaestro(tipo, entrada->text(), m_almacen))
            return;
        entrada->clear();
        refrescar();
        emit textosCambiados();
    });
    v->addWidget(entrada);
    return columna;
}

void DialogoMaestroTextos::refrescar()
{
    llenarLista(TipoLinea::Titulo, m_filasTitulos);
    llenarLista(TipoLinea::Subtitulo, m_filasSubtitulos);
}

void DialogoMaestroTextos::llenarLista(TipoLinea tipo, QVBoxLayout *filas)
{
    vaciar(filas);
    QWidget *padre = filas->parentWidget();
    const QStringList textos = budget::textosDeTipo(tipo, m_almacen);
    if (textos.isEmpty()) {
        auto *vacio = new QLabel(u"Vacío."_s, padre);
        vacio->setProperty("clase", u"suave"_s);
        filas->addWidget(vacio);
        return;
    }
    for (const QString &texto : textos) {
        auto *fila = new QWidget(padre);
        auto *h = new QHBoxLayout(fila);
        h->setContentsMargins(4, 0, 0, 0);
        auto *etiqueta = new QLabel(texto, fila);
        // Stops QLabel from detecting rich text, so a text that looks like HTML is shown
        // literally.
        etiqueta->setTextFormat(Qt::PlainText);
        h->addWidget(etiqueta, 1);
        auto *quitar = new QToolButton(fila);
        quitar->setIcon(icono(u"basura"_s, coloresActuales().textoSuave));
        quitar->setToolTip(u"Quitar"_s);
        quitar->setAutoRaise(true);
        // The text is captured by copy, since the loop's list is gone by the time the button is
        // clicked.
        connect(quitar, &QToolButton::clicked, this, [this, tipo, texto] {
            budget::quitarTextoMaestro(tipo, texto, m_almacen);
            refrescar();
            emit textosCambiados();
        });
        h->addWidget(quitar);
        filas->addWidget(fila);
    }
}

void DialogoMaestroTextos::cargarDelPresupuesto()
{
    // m_lineas was copied at construction, so later budget edits are not loaded. A count of 0
    // sends just the notice; a count of 3 rebuilds the lists, signals the change and announces "3
    // texto(s) agregados al maestro ✓".
    const int n = budget::cargarTextosDelPresupuesto(m_lineas, m_almacen);
    if (n == 0) {
        emit aviso(u"Sin textos nuevos que agregar"_s);
        return;
    }
    refrescar();
    emit textosCambiados();
    emit aviso(QString::number(n) + u" texto(s) agregados al maestro ✓"_s);
}

} // namespace zarvo::ui
