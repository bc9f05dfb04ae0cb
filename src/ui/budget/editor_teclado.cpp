// Teclado del editor: deshacer y rehacer, guardar, buscar, seleccionar, copiar y pegar líneas,
// y Escape. Las teclas se toman antes que los atajos propios del campo con foco.

#include "core/budget/sesion_editor.h"
#include "ui/budget/editor_presupuesto.h"
#include "ui/budget/tabla_itemizado.h"
#include "ui/widgets/dialogo_modal.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTextEdit>

using namespace zarvo::budget;

namespace zarvo::ui {

namespace {

// Campos de texto en los que Ctrl+A, Ctrl+C y Ctrl+V conservan su sentido normal.
bool esCampoDeTexto(QWidget *w)
{
    return qobject_cast<QLineEdit *>(w) || qobject_cast<QTextEdit *>(w)
           || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w)
           || qobject_cast<QComboBox *>(w) || qobject_cast<QListView *>(w);
}

} // namespace

bool EditorPresupuesto::eventFilter(QObject *objeto, QEvent *evento)
{
    const auto tipo = evento->type();
    if (tipo == QEvent::Resize && objeto == m_tabla->viewport()) {
        ubicarBarraSeleccion();
        return false;
    }
    if ((tipo != QEvent::KeyPress && tipo != QEvent::ShortcutOverride) || !isVisible()
        || !hayDocumento())
        return false;
    auto *w = qobject_cast<QWidget *>(objeto);
    if (!w || w->window() != window())
        return false;
    // Un menú o un diálogo abierto atiende sus propias teclas.
    if (QApplication::activePopupWidget() || DialogoModal::abiertoEn(this))
        return false;
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != window())
        return false;
    auto *k = static_cast<QKeyEvent *>(evento);
    if (tipo == QEvent::ShortcutOverride) {
        // Se reclama la tecla (sin actuar) para que llegue como KeyPress antes que los
        // atajos propios del campo con foco, como deshacer de un QLineEdit.
        if (reclamaTecla(k)) {
            evento->accept();
            return true;
        }
        return false;
    }
    return atajo(k);
}

bool EditorPresupuesto::reclamaTecla(QKeyEvent *k) const
{
    const bool ctrl = k->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (k->key() == Qt::Key_Escape)
        return !ctrl && (m_sesion.seleccion().multiple() || !m_busqueda->text().isEmpty());
    if (!ctrl)
        return false;
    switch (k->key()) {
    case Qt::Key_Z:
    case Qt::Key_Y:
    case Qt::Key_S:
    case Qt::Key_F:
        return true;
    case Qt::Key_A:
    case Qt::Key_C:
    case Qt::Key_V:
        return !esCampoDeTexto(QApplication::focusWidget());
    default:
        return false;
    }
}

bool EditorPresupuesto::atajo(QKeyEvent *k)
{
    const bool ctrl = k->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    const bool shift = k->modifiers() & Qt::ShiftModifier;
    QWidget *foco = QApplication::focusWidget();
    if (k->key() == Qt::Key_Escape && !ctrl)
        return escape();
    if (!ctrl)
        return false;
    switch (k->key()) {
    case Qt::Key_Z:
        if (shift)
            m_sesion.rehacer();
        else
            m_sesion.deshacer();
        return true;
    case Qt::Key_Y:
        m_sesion.rehacer();
        return true;
    case Qt::Key_S:
        guardarAhora(1500);
        return true;
    case Qt::Key_F:
        m_busqueda->setFocus(Qt::ShortcutFocusReason);
        m_busqueda->selectAll();
        return true;
    case Qt::Key_A:
        if (esCampoDeTexto(foco))
            return false;
        m_sesion.seleccionarTodo();
        return true;
    case Qt::Key_C:
        if (esCampoDeTexto(foco))
            return false;
        mostrarAviso(m_sesion.copiar(m_sesion.seleccion().actual));
        seleccionCambiada();
        return true;
    case Qt::Key_V:
        if (esCampoDeTexto(foco))
            return false;
        mostrarAviso(m_sesion.pegar());
        return true;
    default:
        return false;
    }
}

bool EditorPresupuesto::escape()
{
    // El menú contextual y los diálogos se cierran solos con Escape (ver eventFilter).
    if (m_sesion.seleccion().multiple()) {
        m_sesion.limpiarSeleccion();
        return true;
    }
    if (!m_busqueda->text().isEmpty()) {
        m_busqueda->clear();
        return true;
    }
    return false;
}

} // namespace zarvo::ui
