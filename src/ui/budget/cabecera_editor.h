#pragma once
// Encabezado del editor de presupuesto: el nombre del proyecto, la línea con archivo,
// propietario y comuna (solo los que hay), y la búsqueda de partidas con su cuenta de
// coincidencias y "Limpiar". Un nombre largo no ensancha el editor: se recorta y la ayuda lo
// muestra entero.

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zarvo::budget {
struct Presupuesto;
}

namespace zarvo::ui {

class CabeceraEditor : public QWidget
{
    Q_OBJECT
public:
    explicit CabeceraEditor(QWidget *parent = nullptr);

    void mostrar(const budget::Presupuesto &doc);
    QLineEdit *busqueda() const { return m_busqueda; }
    // Con búsqueda se ven la cuenta y "Limpiar"; `cuenta` vacía las oculta.
    void mostrarCuenta(const QString &cuenta);

private:
    QLabel *m_nombre;
    QLabel *m_subtitulo;
    QLineEdit *m_busqueda;
    QLabel *m_cuenta;
    QPushButton *m_limpiar;
};

} // namespace zarvo::ui
