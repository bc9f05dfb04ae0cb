#include "ui/budget/tabla_itemizado.h"

#include "core/budget/sesion_editor.h"
#include "ui/budget/delegado_itemizado.h"
#include "ui/budget/modelo_itemizado.h"
#include "ui/widgets/campo_numero.h"
#include "ui/widgets/encabezado_ajustable.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

using zarvo::budget::TipoLinea;

namespace zarvo::ui {

TablaItemizado::TablaItemizado(budget::SesionEditor *sesion, ModeloItemizado *modelo,
                               QWidget *parent)
    : QTableView(parent)
    , m_sesion(sesion)
    , m_modelo(modelo)
    , m_delegado(new DelegadoItemizado(this))
{
    setObjectName(QStringLiteral("tablaItemizado"));
    setModel(modelo);
    setItemDelegate(m_delegado);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked
                    | QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setMouseTracking(true);
    verticalHeader()->hide();
    // Asas de 16 px y separadores visibles al pasar el ratón por el encabezado.
    auto *encabezado = new EncabezadoAjustable(this);
    encabezado->setSectionsClickable(horizontalHeader()->sectionsClickable());
    encabezado->setDefaultAlignment(horizontalHeader()->defaultAlignment());
    setHorizontalHeader(encabezado);
    // Alto fijo: abrir un presupuesto de miles de líneas no mide fila por fila.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // El alto de los botones de fila (30 × 30): así caben más líneas en pantalla.
    verticalHeader()->setDefaultSectionSize(30);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setStretchLastSection(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(m_delegado, &DelegadoItemizado::moverEdicion, this, &TablaItemizado::moverEdicion);
}

void TablaItemizado::mousePressEvent(QMouseEvent *e)
{
    const QModelIndex i = indexAt(e->position().toPoint());
    if (!i.isValid()) {
        QTableView::mousePressEvent(e);
        return;
    }
    const QString id = i.data(ModeloItemizado::RolId).toString();
    const auto tipo = TipoLinea(i.data(ModeloItemizado::RolTipo).toInt());
    const QRect celda = visualRect(i);

    if (e->button() == Qt::RightButton) {
        m_sesion->pulsarFilaDerecho(id);
        e->accept();
        return;
    }
    if (e->button() != Qt::LeftButton) {
        QTableView::mousePressEvent(e);
        return;
    }
    const bool ctrl = e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    m_sesion->pulsarFila(id, ctrl, shift);

    if (i.column() == ModeloItemizado::ColBotones) {
        using B = DelegadoItemizado::BotonFila;
        switch (DelegadoItemizado::botonEn(e->position().toPoint().x() - celda.left(),
                                           tipo == TipoLinea::Partida)) {
        case B::Apu:
            emit botonApu(id);
            break;
        case B::Observacion:
            emit botonObservacion(id);
            break;
        case B::Duplicar:
            emit botonDuplicar(id);
            break;
        case B::Eliminar:
            emit botonEliminar(id);
            break;
        case B::Ninguno:
            break;
        }
        e->accept();
        return;
    }
    if (i.column() == ModeloItemizado::ColCodigo && tipo != TipoLinea::Partida
        && DelegadoItemizado::rectChevron(celda).contains(e->position().toPoint())) {
        m_modelo->alternarContraido(id);
        e->accept();
        return;
    }
    QTableView::mousePressEvent(e);
    if ((i.flags() & Qt::ItemIsEditable) && !indexWidget(i) && state() != EditingState)
        edit(i);
    // En un texto el clic deja el cursor donde se hizo, como en cualquier campo: la vista
    // selecciona todo al abrir el editor y la primera tecla lo borraría. Los números sí
    // quedan seleccionados enteros (se reemplazan al escribir).
    auto *texto = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (texto && !qobject_cast<CampoNumero *>(texto) && texto->parentWidget() == viewport()) {
        const QPoint local = texto->mapFrom(viewport(), e->position().toPoint());
        texto->deselect();
        texto->setCursorPosition(texto->cursorPositionAt(local));
    }
}

void TablaItemizado::contextMenuEvent(QContextMenuEvent *e)
{
    const QModelIndex i = indexAt(e->pos());
    if (!i.isValid())
        return;
    const QString id = i.data(ModeloItemizado::RolId).toString();
    m_sesion->pulsarFilaDerecho(id);
    emit menuContextual(id, e->globalPos());
}

bool TablaItemizado::editarCelda(const QString &idLinea, int columna)
{
    const int fila = m_modelo->filaDeId(idLinea);
    if (fila < 0)
        return false;
    const QModelIndex i = m_modelo->index(fila, columna);
    if (!(i.flags() & Qt::ItemIsEditable))
        return false;
    setCurrentIndex(i); // abre el editor (CurrentChanged) si la celda cambió
    scrollTo(i);
    if (state() != EditingState)
        edit(i);
    if (auto *l = qobject_cast<QLineEdit *>(indexWidget(i) ? indexWidget(i) : focusWidget()))
        l->selectAll();
    return true;
}

void TablaItemizado::moverEdicion(const QModelIndex &desde, int direccion)
{
    if (!desde.isValid())
        return;
    const int col = desde.column();
    if (col != ModeloItemizado::ColDescripcion && col != ModeloItemizado::ColUnidad
        && col != ModeloItemizado::ColCantidad && col != ModeloItemizado::ColPrecio)
        return;
    // Siguiente fila visible que tiene ese campo.
    for (int f = desde.row() + direccion; f >= 0 && f < m_modelo->rowCount(); f += direccion) {
        const QModelIndex destino = m_modelo->index(f, col);
        if (!(destino.flags() & Qt::ItemIsEditable))
            continue;
        // La fila de destino queda como única marcada: la barra no se queda en la anterior.
        m_sesion->pulsarFila(destino.data(ModeloItemizado::RolId).toString(), false, false);
        setCurrentIndex(destino);
        scrollTo(destino);
        if (state() != EditingState)
            edit(destino);
        // El texto del destino queda seleccionado.
        QTimer::singleShot(0, this, [this] {
            if (auto *l = qobject_cast<QLineEdit *>(focusWidget()))
                l->selectAll();
        });
        return;
    }
}

} // namespace zarvo::ui
