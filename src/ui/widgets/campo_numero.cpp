/*
 * Keeps a number in step with the text being typed. Accepted keystrokes update m_valor and emit
 * valorCambiado; values set from code emit nothing, and the text is rewritten in its standard form
 * when the focus leaves.
 */
#include "ui/widgets/campo_numero.h"

#include "core/budget/numero_campo.h"

#include <QFocusEvent>
#include <QValidator>

namespace zarvo::ui {

namespace {

// Rechaza cualquier pulsación que deje un texto no aceptable: el texto no cambia.
class ValidadorNumero : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &texto, int &) const override
    {
        return budget::textoNumeroAceptable(texto) ? Acceptable : Invalid;
    }
};

} // namespace

CampoNumero::CampoNumero(QWidget *parent)
    : QLineEdit(parent)
{
    setValidator(new ValidadorNumero(this));
    // textEdited, unlike textChanged, is not emitted by setText, so showing a value does not
    // report a change.
    connect(this, &QLineEdit::textEdited, this, &CampoNumero::alEditar);
}

void CampoNumero::setValor(double valor)
{
    m_valor = valor;
    if (!hasFocus())
        mostrarValor();
}

void CampoNumero::sincronizar(double valor)
{
    // Compares numbers, not texts, so a different spelling of the same value stays as typed.
    if (hasFocus() && budget::leerNumeroCampo(text(), m_minimo) != valor) {
        m_valor = valor;
        setText(budget::textoCampoNumero(valor));
        return;
    }
    setValor(valor);
}

void CampoNumero::alEditar(const QString &texto)
{
    m_valor = budget::leerNumeroCampo(texto, m_minimo);
    emit valorCambiado(m_valor);
}

void CampoNumero::mostrarValor()
{
    setText(budget::textoCampoNumero(m_valor));
}

void CampoNumero::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    selectAll();
    // Un clic colocaría el cursor al soltar el botón: se vuelve a seleccionar todo.
    m_seleccionarAlSoltar = e->reason() == Qt::MouseFocusReason;
}

void CampoNumero::mouseReleaseEvent(QMouseEvent *e)
{
    QLineEdit::mouseReleaseEvent(e);
    if (m_seleccionarAlSoltar) {
        m_seleccionarAlSoltar = false;
        selectAll();
    }
}

void CampoNumero::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    // The button may be released after the focus has gone; that must not select the text.
    m_seleccionarAlSoltar = false;
    mostrarValor();
}

} // namespace zarvo::ui
