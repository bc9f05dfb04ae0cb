#pragma once
// Detalle de una cubicación: nombre, partida vinculada, unidad de entrada, parámetros del
// tipo, tabla de elementos, barra de totales, materiales derivados y los botones de envío.
//
// Los campos se arman una vez por cubicación (y de nuevo cuando cambian sus filas); cada
// edición emite cambiada() con la cubicación editada y la vista, tras guardar el documento,
// llama a actualizar() que solo refresca parciales, totales y derivados: el campo que se
// está escribiendo no pierde el foco.

#include "core/budget/presupuesto.h"
#include "core/quantities/cubicacion.h"

#include <QWidget>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace zarvo::ui {

class CampoNumero;
class ModeloElementos;
class TablaElementos;

class DetalleCubicacion : public QWidget
{
    Q_OBJECT
public:
    DetalleCubicacion(const quantities::Cubicacion &c, const budget::Presupuesto &doc,
                      QWidget *parent = nullptr);

    // Lo que obliga a rearmar los campos: otra cubicación, otro tipo u otras filas.
    static QString firma(const quantities::Cubicacion &c);
    QString firmaArmada() const { return m_firma; }
    void actualizar(const quantities::Cubicacion &c, const budget::Presupuesto &doc);

    TablaElementos *tabla() const { return m_tabla; }
    QPushButton *botonEnviar() const { return m_enviar; }
    QPushButton *botonDerivados() const { return m_derivados; }

signals:
    void cambiada(const quantities::Cubicacion &c);
    void enviarPedido();
    void derivadosPedido();

private:
    void editar(const std::function<void(quantities::Cubicacion &)> &cambio);
    QWidget *armarParametros();
    QWidget *armarTabla();

    quantities::Cubicacion m_c;
    QString m_firma;
    ModeloElementos *m_modelo = nullptr;
    TablaElementos *m_tabla = nullptr;
    QLabel *m_subtotal = nullptr;
    QLabel *m_total = nullptr;
    QWidget *m_panelDerivados = nullptr;
    QGridLayout *m_derivadosGrid = nullptr;
    QPushButton *m_enviar = nullptr;
    QPushButton *m_derivados = nullptr;
    QLabel *m_notaVinculo = nullptr;
};

} // namespace zarvo::ui
