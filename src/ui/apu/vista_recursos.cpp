/*
 * Joins two pages under a pair of tab buttons: the master catalogue, which works without a
 * project, and a table of the resources used by the open project. A loaded document reaches
 * mostrar, which derives the resource list and passes it to mostrarRecursos; that method stores it
 * in m_recursos, rebuilds the table and refreshes the tab labels. Changes in the catalogue refresh
 * only the labels. Both routes end in actualizarPestanas, which reads the catalogue and
 * m_recursos, so the catalogue page must exist before it is called.
 */
#include "ui/apu/vista_recursos.h"

#include "core/comun/formato.h"
#include "ui/apu/pestana_catalogo.h"
#include "ui/frame/soporte_documento.h"
#include "ui/theme/iconos.h"
#include "ui/theme/tema.h"
#include "ui/widgets/toast.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

VistaRecursos::VistaRecursos(QWidget *parent, store::AlmacenProyectos *proyectos,
                             comun::AlmacenAjustes *ajustes)
    : VistaDocumento(parent, proyectos)
{
    // El catálogo maestro funciona sin proyecto: no hay página de espera.
    QVBoxLayout *v = armar({.titulo = u"Recursos"_s,
                            .estilo = EstiloTitulo::Vista,
                            .subtitulo = false,
                            .margenes = {20, 16, 20, 16},
                            .desplazable = false,
                            .margenesContenido = {},
                            .espaciado = 10,
                            .conEspera = false});
    m_pestanaCatalogo = new QPushButton;
    m_pestanaCatalogo->setObjectName(u"pestanaCatalogo"_s);
    m_pestanaProyecto = new QPushButton;
    m_pestanaProyecto->setObjectName(u"pestanaProyecto"_s);
    // The buttons are checkable but belong to no exclusive group; mostrarPestana keeps exactly one
    // of them checked.
    for (QPushButton *b : {m_pestanaCatalogo, m_pestanaProyecto}) {
        b->setProperty("clase", u"pestana"_s);
        b->setCheckable(true);
        b->setCursor(Qt::PointingHandCursor);
    }
    agregarAcciones({m_pestanaCatalogo, m_pestanaProyecto}, {});
    // Matches the stack, which shows its first page at the start.
    m_pestanaCatalogo->setChecked(true);
    connect(m_pestanaCatalogo, &QPushButton::clicked, this, [this] { mostrarPestana(false); });
    connect(m_pestanaProyecto, &QPushButton::clicked, this, [this] { mostrarPestana(true); });

    m_pila = new QStackedWidget;
    m_catalogo = new PestanaCatalogo(ajustes);
    connect(m_catalogo, &PestanaCatalogo::catalogoCambiado, this,
            &VistaRecursos::actualizarPestanas);
    connect(m_catalogo, &PestanaCatalogo::aviso, this,
            [this](const QString &t) { mostrarToast(window(), t); });
    // The order of these two insertions sets the page indexes: 0 for the catalogue and 1 for the
    // project, as mostrarPestana expects.
    m_pila->addWidget(m_catalogo);
    m_pila->addWidget(crearPestanaProyecto());
    v->addWidget(m_pila, 1);
    // Fills in the button texts, which are still empty. No project has been shown yet, so the
    // second label starts at 0.
    actualizarPestanas();
}

// Builds the project page and sets m_resumenProyecto and m_tablaProyecto, which mostrarRecursos
// uses without checking; it must therefore run before any document is shown.
QWidget *VistaRecursos::crearPestanaProyecto()
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    m_resumenProyecto = new QLabel;
    m_resumenProyecto->setObjectName(u"resumenProyecto"_s);
    m_resumenProyecto->setTextFormat(Qt::RichText); // solo cifras y textos fijos
    v->addWidget(m_resumenProyecto);
    m_tablaProyecto = new QTableWidget(0, 5);
    m_tablaProyecto->setObjectName(u"tablaProyecto"_s);
    m_tablaProyecto->setHorizontalHeaderLabels(
        {u"Recurso"_s, u"Unid"_s, u"Usos"_s, u"APUs"_s, u"Precio (mín–máx)"_s});
    m_tablaProyecto->verticalHeader()->hide();
    m_tablaProyecto->setSelectionMode(QAbstractItemView::NoSelection);
    m_tablaProyecto->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tablaProyecto->setFocusPolicy(Qt::NoFocus);
    m_tablaProyecto->setWordWrap(false);
    auto *cab = m_tablaProyecto->horizontalHeader();
    cab->setSectionResizeMode(0, QHeaderView::Stretch);
    // The first width is a placeholder that keeps the indexes aligned with the columns: column 0
    // stretches and the loop starts at 1.
    const int anchos[] = {0, 56, 64, 64, 150};
    for (int c = 1; c < 5; ++c) {
        cab->setSectionResizeMode(c, QHeaderView::Fixed);
        m_tablaProyecto->setColumnWidth(c, anchos[c]);
    }
    for (int c = 0; c < 2; ++c)
        m_tablaProyecto->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignLeft
                                                                   | Qt::AlignVCenter);
    for (int c = 2; c < 5; ++c)
        m_tablaProyecto->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignRight
                                                                   | Qt::AlignVCenter);
    v->addWidget(m_tablaProyecto, 1);
    return w;
}

void VistaRecursos::mostrarPestana(bool proyecto)
{
    // Both states are set explicitly because a click on the tab that is already active has just
    // unchecked it.
    m_pestanaCatalogo->setChecked(!proyecto);
    m_pestanaProyecto->setChecked(proyecto);
    m_pila->setCurrentIndex(proyecto ? 1 : 0);
    // Cambiar de pestaña vuelve a leer el proyecto: muestra lo último guardado.
    if (!soporte()->idProyecto().isEmpty())
        soporte()->cargar(soporte()->idProyecto());
}

// The list is derived again from the whole document each time, so nothing is carried over from the
// previous one.
void VistaRecursos::mostrar(const budget::Presupuesto &doc)
{
    mostrarRecursos(budget::recursosDelProyecto(doc));
}

void VistaRecursos::mostrarSinDocumento()
{
    // Mientras carga se sigue viendo lo anterior; sin documento, nada.
    if (soporte()->estado() != SoporteDocumento::Estado::Cargando)
        mostrarRecursos({});
}

void VistaRecursos::mostrarRecursos(QList<budget::RecursoDelProyecto> recursos)
{
    // Stored before anything else because actualizarPestanas counts the differences from this
    // member.
    m_recursos = std::move(recursos);
    const qsizetype difieren = budget::contarConDiferencias(m_recursos);
    const ColoresTema &c = coloresActuales();
    // The count takes the warning colour when at least one resource differs in price and the
    // positive colour when it is zero.
    m_resumenProyecto->setText(
        u"Recursos usados en los APU del proyecto. <b style=\"color:%1\">%2</b>"
        " con diferencias de precio entre APU."_s.arg((difieren > 0 ? c.aviso : c.positivo).name())
            .arg(difieren));

    // Removes the span left by the empty message, which would otherwise cover the first resource's
    // row.
    m_tablaProyecto->clearSpans();
    m_tablaProyecto->setRowCount(0);
    if (m_recursos.isEmpty()) {
        m_tablaProyecto->setRowCount(1);
        auto *vacio = new QTableWidgetItem(
            u"El proyecto aún no tiene APU con recursos. Edita el APU de una partida (botón 🧮)."_s);
        vacio->setForeground(c.textoSuave);
        vacio->setTextAlignment(Qt::AlignCenter);
        m_tablaProyecto->setItem(0, 0, vacio);
        // The message sits in one cell stretched over the five columns.
        m_tablaProyecto->setSpan(0, 0, 1, 5);
    } else {
        m_tablaProyecto->setRowCount(int(m_recursos.size()));
        const QIcon alerta = icono(u"alerta"_s, c.aviso);
        QFont medio = m_tablaProyecto->font();
        medio.setWeight(QFont::Medium);
        for (int f = 0; f < m_recursos.size(); ++f) {
            const budget::RecursoDelProyecto &r = m_recursos.at(f);
            // Only resources whose price differs between analyses carry the alert icon; the same
            // flag decides the price text and its colour below.
            auto *nombre = r.difiere ? new QTableWidgetItem(alerta, r.nombre)
                                     : new QTableWidgetItem(r.nombre);
            nombre->setFont(medio);
            nombre->setToolTip(r.nombre);
            m_tablaProyecto->setItem(f, 0, nombre);
            m_tablaProyecto->setItem(f, 1, new QTableWidgetItem(r.unidad));
            // Returns the item so that the caller can go on styling it, as the price cell does. It
            // captures the row by reference and is used only within this iteration.
            auto derecha = [&](int col, const QString &t) {
                auto *i = new QTableWidgetItem(t);
                i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                m_tablaProyecto->setItem(f, col, i);
                return i;
            };
            derecha(2, QString::number(r.usos));
            derecha(3, QString::number(r.apus));
            // With a minimum of 1000 and a maximum of 1200 the cell shows both amounts joined by a
            // dash; when the price does not differ, the minimum alone is enough.
            auto *precio = derecha(4, r.difiere ? comun::formatearMonto(r.min) + u" – "_s
                                                      + comun::formatearMonto(r.max)
                                                : comun::formatearMonto(r.min));
            if (r.difiere)
                precio->setForeground(c.aviso);
        }
    }
    actualizarPestanas();
    // Emitted once the table and labels are up to date, also when the list is empty.
    emit proyectoMostrado();
}

void VistaRecursos::actualizarPestanas()
{
    apu::Catalogos &cat = m_catalogo->catalogos();
    // The catalogue counts its two classes separately, so the label adds them: 120 materials and
    // 30 labour entries give 150.
    m_pestanaCatalogo->setText(
        u"Catálogo maestro · "_s
        + QString::number(cat.contarRecursos(false) + cat.contarRecursos(true)));
    const qsizetype difieren = budget::contarConDiferencias(m_recursos);
    // This number counts the resources with price differences, not all the resources in the
    // project. With 3 it reads "Del proyecto · 3 ⚠", and with none it shows 0 without the sign.
    m_pestanaProyecto->setText(u"Del proyecto · "_s + QString::number(difieren)
                               + (difieren > 0 ? u" ⚠"_s : QString()));
}

} // namespace zarvo::ui
