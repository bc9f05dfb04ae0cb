#pragma once
// Vista EETT: las partidas del proyecto con su estado de especificación, una búsqueda sin
// acentos y el diálogo de edición. Cada "Grabar" se escribe al momento en el almacén; la
// vista solo muestra lo que el almacén confirmó, y si el guardado falla el diálogo sigue
// abierto con el error.

#include "core/budget/presupuesto.h"
#include "core/quantities/eett.h"
#include "ui/frame/vista_documento.h"

#include <memory>

class QLabel;
class QLineEdit;
class QStackedWidget;
class QTableView;

namespace zarvo::store {
class AlmacenProyectos;
}

namespace zarvo::ui {

class DialogoModal;
class ModeloEett;

class VistaEett : public VistaDocumento
{
    Q_OBJECT
public:
    explicit VistaEett(QWidget *parent = nullptr, store::AlmacenProyectos *proyectos = nullptr);
    ~VistaEett() override;

    QString idVista() const override { return QStringLiteral("eett"); }
    // Una fila por partida que la búsqueda deja.
    QTableView *tabla() const { return m_tabla; }
    QLineEdit *busqueda() const { return m_busqueda; }
    // Índices en `lineas` de las partidas mostradas, en orden.
    const QList<qsizetype> &mostradas() const { return m_mostradas; }

    // Abre el diálogo de la partida mostrada en ese lugar (0: la primera visible).
    DialogoModal *abrirDialogo(int posicion);
    // Lo que hace "Grabar": guarda y, si el almacén confirma, cierra y avisa.
    void grabar(const QString &idLinea, const quantities::EspecificacionTecnica &e,
                DialogoModal *modal);

signals:
    void avisoMostrado(const QString &texto);

protected:
    void mostrar(const budget::Presupuesto &doc) override;
    void mostrarSinDocumento() override;

private:
    void llenarTabla();
    void filtrar();
    void mostrarVacia();
    DialogoModal *abrirPartida(qsizetype indiceLinea);

    QLabel *m_resumen;
    QLineEdit *m_busqueda;
    QTableView *m_tabla;
    ModeloEett *m_modelo;
    QStackedWidget *m_pilaTabla;
    QLabel *m_vacia;
    bool m_vacioSinPartidas = false;
    std::unique_ptr<quantities::IndiceBusquedaEett> m_indice;
    QList<qsizetype> m_mostradas;
};

} // namespace zarvo::ui
