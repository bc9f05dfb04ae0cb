#pragma once
// Barra de la selección múltiple del itemizado: "N líneas seleccionadas" y Copiar, Pegar,
// Duplicar, Eliminar, Todo y Limpiar. Flota sobre el pie de la grilla: aparecer no corre las
// filas, así el siguiente Ctrl+clic cae donde se apuntó.

#include <QFrame>

class QLabel;
class QPushButton;

namespace zarvo::ui {

class BarraSeleccion : public QFrame
{
    Q_OBJECT
public:
    explicit BarraSeleccion(QWidget *parent = nullptr);

    void mostrarCuenta(qsizetype lineas, bool hayPortapapeles);
    // Centrada sobre el pie de `area` (en coordenadas del padre), si está a la vista.
    void ubicar(const QRect &area);

signals:
    // "copiar", "pegar", "duplicar", "eliminar", "todo" o "limpiar".
    void accion(const QString &clave);

private:
    QLabel *m_texto;
    QPushButton *m_pegar;
};

} // namespace zarvo::ui
