#pragma once
// La grilla del itemizado y, debajo, los paneles de totales (por capítulo y resumen
// económico). Los paneles se pliegan a una línea y el divisor puede darle a la grilla todo el
// alto que quiera; ambas cosas se recuerdan. Sin una elección guardada, los paneles empiezan
// plegados si desplegados dejarían a la grilla con menos de quince líneas.

#include <QSplitter>

class QToolButton;

namespace zarvo::ui {

class PanelResumenEconomico;
class PanelTotalesCapitulo;
class TablaItemizado;

class DivisorItemizado : public QSplitter
{
    Q_OBJECT
public:
    explicit DivisorItemizado(TablaItemizado *tabla, QWidget *parent = nullptr);

    QToolButton *botonPlegar() const { return m_plegar; }
    PanelTotalesCapitulo *capitulos() const { return m_capitulos; }
    PanelResumenEconomico *resumen() const { return m_resumen; }

    // Al cambiar el alto: los paneles conservan el suyo y la grilla cambia.
    void repartirAlto();

private:
    void cargar();
    void fijarPlegado(bool plegados);
    void plegar(bool plegados);

    TablaItemizado *m_tabla;
    QToolButton *m_plegar;
    QWidget *m_cuerpo;
    PanelTotalesCapitulo *m_capitulos;
    PanelResumenEconomico *m_resumen;
    int m_altoPaneles = 0;
    bool m_plegadoElegido = false;
};

} // namespace zarvo::ui
