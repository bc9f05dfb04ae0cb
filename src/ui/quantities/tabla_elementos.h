#pragma once
// Tabla de elementos de una cubicación sobre ModeloElementos: cada celda editable se ve como
// un campo y se edita con un clic (o al llegar con Tab); cada tecla es una edición. Las
// celdas se pintan, no son widgets: una cubicación de cientos de filas no arma cientos de
// campos ni los redistribuye en cada tecla.

#include <QTableView>

namespace zarvo::ui {

class ModeloElementos;

class TablaElementos : public QTableView
{
    Q_OBJECT
public:
    explicit TablaElementos(ModeloElementos *modelo, QWidget *parent = nullptr);

    ModeloElementos *modelo() const { return m_modelo; }
    // Abre el editor de la celda y le da el foco (lo que hace un clic).
    QWidget *editar(int fila, int columna);

    static constexpr int kAltoFila = 34;

private:
    void ajustarAlto();

    ModeloElementos *m_modelo;
};

} // namespace zarvo::ui
