#pragma once
// Vista Responsabilidades: la barra de nube (y su bucle de sincronización), los indicadores,
// la matriz de procesos con responsable, estado y nota, el equipo del computador y la
// bitácora de cambios.

#include "core/collab/responsabilidades.h"
#include "ui/frame/vista_modulo.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTableView;
class QTableWidget;
class QTabWidget;

namespace zarvo::store {
class AlmacenProyectos;
class AlmacenAjustes;
} // namespace zarvo::store

namespace zarvo::ui {

class BarraNube;
class ModeloResponsabilidades;
class ServicioNube;
class SoporteDocumento;

class VistaResponsabilidades : public VistaModulo
{
    Q_OBJECT
public:
    explicit VistaResponsabilidades(QWidget *parent = nullptr,
                                    store::AlmacenProyectos *almacen = nullptr,
                                    comun::AlmacenAjustes *ajustes = nullptr);

    QString idVista() const override { return QStringLiteral("responsabilidades"); }
    void proyectoCambiado(const QString &idProyecto) override;
    bool confirmarSalida() override;
    void alSalir() override;

    // Cambio de una asignación, como lo hacen los selectores y la nota de la tabla.
    void aplicar(const QString &key, const collab::CambiosAsignacion &cambios);
    void agregarColega(const QString &nombre, const QString &rol, const QString &correo);

    SoporteDocumento *soporte() const { return m_soporte; }
    BarraNube *barra() const { return m_barra; }
    QTabWidget *pestanas() const { return m_pestanas; }
    QTableView *tabla() const { return m_tabla; }
    QComboBox *filtroResponsable() const { return m_fResponsable; }
    QString textoIndicador(int i) const;
    int filasVisibles() const;
    // Lo recibido de la carpeta compartida todavía se está preparando en otro hilo.
    bool preparandoRecibido() const { return m_preparando > 0; }

    // Lo que la vista arma del documento (la lista de procesos de un documento grande toma
    // varios ms): se calcula fuera del hilo de la interfaz al recibir.
    struct Preparado
    {
        QList<collab::Proceso> procesos;
        collab::Colab colab;
        collab::ResumenResponsabilidades resumen;
    };
    static Preparado preparar(const budget::Presupuesto &doc);

signals:
    void recibidoMostrado();

private:
    void armar();
    void mostrar();
    void mostrar(Preparado preparado, bool conEquipo);
    void mostrarEquipo();
    void mostrarBitacora();
    void aplicarFiltros();
    void recibir(const budget::Presupuesto &data, bool editadoDurante);

    comun::AlmacenAjustes *m_ajustes;
    SoporteDocumento *m_soporte;
    ServicioNube *m_servicio;
    BarraNube *m_barra;
    QList<collab::Colega> m_equipo;
    QList<collab::Proceso> m_procesos;
    collab::Colab m_colab;
    quint64 m_pedidosAlEmpezar = 0;
    int m_preparando = 0;

    QStackedWidget *m_paginas;
    QLabel *m_proyecto;
    QLabel *m_valores[4];
    QTabWidget *m_pestanas;
    QStackedWidget *m_paginaMatriz;
    QComboBox *m_fModulo;
    QComboBox *m_fResponsable;
    QComboBox *m_fEstado;
    QLabel *m_cuenta;
    QTableView *m_tabla;
    ModeloResponsabilidades *m_modelo;
    QWidget *m_tarjetas;
    QGridLayout *m_rejilla;
    QLabel *m_sinColegas;
    QLineEdit *m_nombre;
    QLineEdit *m_rol;
    QLineEdit *m_correo;
    QTableWidget *m_bitacora;
    QLabel *m_sinBitacora;
};

} // namespace zarvo::ui
