#pragma once
// Pestañas "Equipo" y "Bitácora" de la vista Responsabilidades: las tarjetas de los colegas de
// este computador con el formulario para agregar uno, y los últimos cambios de asignaciones.
// Solo muestran y piden: agregar o quitar un colega lo hace la vista.

#include "core/collab/responsabilidades.h"

#include <QFrame>
#include <QWidget>

class QGridLayout;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace zarvo::ui {

class PestanaEquipo : public QWidget
{
    Q_OBJECT
public:
    explicit PestanaEquipo(QWidget *parent = nullptr);

    void mostrar(const QList<collab::Colega> &equipo);
    // Tras agregar: el formulario queda en blanco.
    void limpiarFormulario();

signals:
    void agregarPedido(const QString &nombre, const QString &rol, const QString &correo);
    void quitarPedido(const QString &idColega);

private:
    QWidget *m_tarjetas;
    QGridLayout *m_rejilla;
    QLabel *m_sinColegas;
    QLineEdit *m_nombre;
    QLineEdit *m_rol;
    QLineEdit *m_correo;
};

class PestanaBitacora : public QFrame
{
    Q_OBJECT
public:
    explicit PestanaBitacora(QWidget *parent = nullptr);

    void mostrar(const QList<collab::EntradaBitacora> &bitacora);

private:
    QLabel *m_vacia;
    QTableWidget *m_tabla;
};

} // namespace zarvo::ui
