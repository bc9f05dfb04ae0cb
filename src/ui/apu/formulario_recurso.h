#pragma once
// Formulario "Nuevo recurso de …" bajo la tabla del catálogo: nombre, familia (con las
// familias sugeridas), unidad y precio. Guardar o Enter lo piden; agregarlo lo hace la pestaña.

#include <QFrame>
#include <QStringList>

class QLabel;
class QLineEdit;

namespace zarvo::ui {

class CampoNumero;

class FormularioRecurso : public QFrame
{
    Q_OBJECT
public:
    struct Datos
    {
        QString nombre;
        QString familia;
        QString unidad;
        double precio = 0;
    };

    explicit FormularioRecurso(QWidget *parent = nullptr);

    void setTitulo(const QString &titulo);
    void setFamilias(const QStringList &familias);
    Datos datos() const;
    void limpiar();

signals:
    void guardarPedido();

private:
    QLabel *m_titulo;
    QLineEdit *m_nombre;
    QLineEdit *m_familia;
    QLineEdit *m_unidad;
    CampoNumero *m_precio;
};

} // namespace zarvo::ui
