#pragma once
// Campo de texto numérico que acepta "," como signo decimal. Muestra el valor con coma
// cuando no se edita; mientras se edita conserva el texto tal como se escribe e informa el
// número en cada cambio aceptado.

#include <QLineEdit>

#include <optional>

namespace zarvo::ui {

class CampoNumero : public QLineEdit
{
    Q_OBJECT
public:
    explicit CampoNumero(QWidget *parent = nullptr);

    double valor() const { return m_valor; }
    // Fija el valor; si el campo se está editando, el texto escrito no se toca.
    void setValor(double valor);
    // Como setValor, pero si se está editando y el texto escrito ya no representa el valor
    // (deshacer, cambio externo), el texto pasa a mostrar el valor.
    void sincronizar(double valor);

    void setMinimo(std::optional<double> minimo) { m_minimo = minimo; }
    std::optional<double> minimo() const { return m_minimo; }

    // Etiqueta de columna para la navegación con teclado en las grillas.
    void setColumna(const QString &columna) { m_columna = columna; }
    QString columna() const { return m_columna; }

signals:
    void valorCambiado(double valor);

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    void alEditar(const QString &texto);
    void mostrarValor();

    double m_valor = 0;
    std::optional<double> m_minimo;
    QString m_columna;
    bool m_seleccionarAlSoltar = false;
};

} // namespace zarvo::ui
