#pragma once
// Vista Proyectos: la tabla de los proyectos guardados (el guardado más reciente primero),
// "Nuevo proyecto", abrir con un clic en la fila, "Duplicar" y "Eliminar" (con
// confirmación). Todo pasa por el almacén, en su hilo; la vista solo pinta sus respuestas.

#include "ui/frame/vista_modulo.h"

#include <QList>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace zarvo::store {
class AlmacenProyectos;
struct FilaProyecto;
} // namespace zarvo::store

namespace zarvo::ui {

class ServicioNube;

class VistaProyectos : public VistaModulo
{
    Q_OBJECT
public:
    // Sin almacén se usa el del programa.
    explicit VistaProyectos(QWidget *parent = nullptr, store::AlmacenProyectos *almacen = nullptr);

    QString idVista() const override { return QStringLiteral("proyectos"); }
    // La lista no depende del proyecto actual; se relee al mostrarse.
    void proyectoCambiado(const QString &idProyecto) override;

    // Vuelve a pedir la lista al almacén.
    void recargar();

    QTableWidget *tabla() const { return m_tabla; }
    QPushButton *botonNuevo() const { return m_nuevo; }
    // Texto del estado vacío, de carga o de error ("Sin proyectos", "Cargando…"…).
    QString textoEstado() const;
    bool cargando() const { return m_cargando; }

    // Pide confirmación y elimina (los botones de la fila llaman a esto).
    void pedirEliminar(const QString &id, const QString &nombre);
    void duplicar(const QString &id);

    // Panel "Unirme con un código": mostrar u ocultar, y unirse con lo escrito.
    void alternarUnirse();
    void unirse();
    QLineEdit *campoCodigo() const { return m_codigo; }
    QString errorUnirse() const;

signals:
    // La lista terminó de cargarse (pruebas).
    void listaCargada();

private:
    void mostrarLista(const QList<store::FilaProyecto> &filas);
    void mostrarEstado(const QString &titulo, const QString &detalle);
    void filaPulsada(int fila, int columna);
    void eliminar(const QString &id);

    store::AlmacenProyectos *m_almacen;
    QStackedWidget *m_paginas;
    QLabel *m_titulo;
    QLabel *m_detalle;
    QTableWidget *m_tabla;
    QPushButton *m_nuevo;
    ServicioNube *m_servicio;
    QFrame *m_panelUnirse;
    QLineEdit *m_codigo;
    QPushButton *m_unirse;
    QLabel *m_error;
    quint64 m_consulta = 0; // solo cuenta la última respuesta
    bool m_cargando = false;
};

} // namespace zarvo::ui
