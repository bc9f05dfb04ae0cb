#pragma once
// Paneles bajo la grilla del itemizado ("Totales por capítulo", "Resumen económico") y la
// barra de estado. Solo dibujan lo que calculan las funciones del presupuesto.

#include "core/budget/numeracion.h"
#include "core/budget/totales.h"

#include <QFrame>

#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QGridLayout;

namespace zarvo::ui {

class PanelTotalesCapitulo : public QFrame
{
    Q_OBJECT
public:
    explicit PanelTotalesCapitulo(QWidget *parent = nullptr);
    ~PanelTotalesCapitulo() override;
    void actualizar(const budget::Presupuesto &doc, const budget::ResultadoNumeracion &num,
                    const budget::TotalesPresupuesto &t);
    QPushButton *botonMaestro() const { return m_maestro; }

signals:
    void abrirMaestro();

private:
    struct Fila;
    Fila crearFila();

    QPushButton *m_maestro;
    QVBoxLayout *m_lista;
    QWidget *m_contenido;
    QLabel *m_sinCapitulos;
    std::vector<Fila> m_filas;
};

class PanelResumenEconomico : public QFrame
{
    Q_OBJECT
public:
    explicit PanelResumenEconomico(QWidget *parent = nullptr);
    void actualizar(const budget::Presupuesto &doc, const budget::TotalesPresupuesto &t);
    // Textos de las filas visibles ("etiqueta" → "monto"), para las pruebas.
    QList<QPair<QString, QString>> filas() const;

signals:
    void ajustarPorcentajes();

private:
    // Filas en el orden en que se muestran.
    enum FilaResumen {
        FilaNetoIntegrado,
        FilaCd,
        FilaGgUt,
        FilaGg,
        FilaUt,
        FilaRegla,
        FilaNeto,
        FilaIva,
        FilaTotal,
        NumFilas
    };

    QGridLayout *m_grilla;
    QWidget *m_cuerpo;
    QLabel *m_etiquetas[NumFilas] = {};
    QLabel *m_montos[NumFilas] = {};
    QFrame *m_regla = nullptr;
};

class BarraEstadoEditor : public QFrame
{
    Q_OBJECT
public:
    explicit BarraEstadoEditor(QWidget *parent = nullptr);
    void actualizar(const budget::Presupuesto &doc, const budget::TotalesPresupuesto &t);
    QString texto() const;

private:
    QLabel *m_izquierda;
    QLabel *m_total;
};

} // namespace zarvo::ui
