#pragma once
// Grilla del itemizado: la selección es la de la sesión del editor (no la de Qt), un clic
// en una celda editable la edita como un campo de texto, y los botones de fila y el
// chevron de los encabezados se atienden aquí.

#include <QTableView>

namespace zarvo::budget {
class SesionEditor;
}

namespace zarvo::ui {

class ModeloItemizado;
class DelegadoItemizado;

class TablaItemizado : public QTableView
{
    Q_OBJECT
public:
    TablaItemizado(budget::SesionEditor *sesion, ModeloItemizado *modelo,
                   QWidget *parent = nullptr);

    DelegadoItemizado *delegado() const { return m_delegado; }
    // Edita la celda de la columna dada en la línea, si está visible y es editable.
    bool editarCelda(const QString &idLinea, int columna);

signals:
    void botonApu(const QString &id);
    void botonObservacion(const QString &id);
    void botonDuplicar(const QString &id);
    void botonEliminar(const QString &id);
    void menuContextual(const QString &id, const QPoint &posGlobal);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    void moverEdicion(const QModelIndex &desde, int direccion);

    budget::SesionEditor *m_sesion;
    ModeloItemizado *m_modelo;
    DelegadoItemizado *m_delegado;
};

} // namespace zarvo::ui
