#pragma once
// Diálogo "Maestro de gastos generales": elige entre porcentaje global y detalle por
// ítems, edita el porcentaje o la lista del proyecto y agrega ítems desde el catálogo.
// Trabaja sobre una copia: nada llega al documento antes de "Aplicar", y el editor aplica
// el resultado como un solo cambio.
//
// La clase es el cuerpo del diálogo; abrirDialogoGastosGenerales (dialogos_maestros.h) lo
// muestra en un DialogoModal.

#include "core/budget/gastos_generales.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QStackedWidget;
class QTableWidget;

namespace zarvo::comun {
class AlmacenAjustes;
}

namespace zarvo::ui {

class CampoNumero;

class DialogoGastosGenerales : public QWidget
{
    Q_OBJECT
public:
    // `almacen` nulo usa el almacén del usuario (catálogo propio "quelt_gg_user").
    explicit DialogoGastosGenerales(const budget::Presupuesto &doc, QWidget *parent = nullptr,
                                    comun::AlmacenAjustes *almacen = nullptr);

    // Modo, porcentaje y lista tal como están en el diálogo.
    budget::AjusteGastosGenerales resultado() const;
    // "Maestro de gastos generales · " y el tamaño del catálogo.
    QString titulo() const;

signals:
    // El catálogo creció con una entrada manual.
    void tituloCambiado(const QString &titulo);

private:
    QWidget *crearBarraSuperior();
    QWidget *crearPaginaPorcentaje();
    QWidget *crearPaginaDetalle();
    QWidget *crearCatalogo();
    QWidget *crearListaProyecto();

    void cambiarModo(budget::GgModo modo);
    void refrescarCatalogo();
    void refrescarListaProyecto();
    void refrescarTotales();
    void agregarDesdeCatalogo(int indice);
    void agregarManual();
    void quitarItem(int indice);

    comun::AlmacenAjustes *m_almacen;
    double m_cd = 0;
    budget::GgModo m_modo;
    QList<budget::GastoGeneral> m_items;
    budget::BusquedaGastos m_busqueda;

    QRadioButton *m_radioPorcentaje = nullptr;
    QRadioButton *m_radioDetallado = nullptr;
    QLabel *m_total = nullptr;
    QStackedWidget *m_paginas = nullptr;
    CampoNumero *m_campoPct = nullptr;
    QLabel *m_montoPct = nullptr;
    QLineEdit *m_buscar = nullptr;
    QLabel *m_cuenta = nullptr;
    QListWidget *m_catalogo = nullptr;
    QLineEdit *m_nombreManual = nullptr;
    QLineEdit *m_unidadManual = nullptr;
    CampoNumero *m_precioManual = nullptr;
    QStackedWidget *m_proyecto = nullptr;
    QTableWidget *m_tabla = nullptr;
};

} // namespace zarvo::ui
