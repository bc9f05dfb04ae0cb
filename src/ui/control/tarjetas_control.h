#pragma once
// Piezas de la pantalla de control de obra: la curva S (el mismo pintor de los informes, con
// colores de pantalla), la píldora del SPI, los medidores y la tarjeta de proyección de
// término con sus recomendaciones. Muestran cifras de core/control; no calculan ninguna.

#include "core/control/avance.h"

#include <QColor>
#include <QFrame>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace zarvo::ui {

// Etiqueta de texto plano (los nombres del usuario nunca son marcado), con nombre de objeto y
// clase de la hoja de estilo opcionales.
QLabel *etiquetaPlana(const QString &texto, const QString &nombre = {}, const QString &clase = {});

// Cifra con `decimales` decimales y punto decimal (así se escriben en esta pantalla); lo que
// redondea a cero se escribe sin signo: nunca "-0.0".
QString textoDecimal(int decimales, double x);
// "+" delante de lo que no es negativo.
QString conSigno(const QString &numero);

// Dibujo de 300 × 130 unidades estirado al ancho de la tarjeta y 150 px de alto.
class CurvaSPantalla : public QWidget
{
    Q_OBJECT
public:
    explicit CurvaSPantalla(QWidget *parent = nullptr);
    void setCurva(const control::CurvaS &curva);
    const control::CurvaS &curva() const { return m_curva; }
    QSize sizeHint() const override { return {300, 150}; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    control::CurvaS m_curva;
};

// Barra de 8 px con extremos redondeados, llena hasta `pct` por ciento.
class Medidor : public QWidget
{
    Q_OBJECT
public:
    explicit Medidor(QWidget *parent = nullptr);
    void setValor(double pct, const QColor &color);
    double valor() const { return m_pct; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    double m_pct = 0;
    QColor m_color;
};

// Texto y tono de la píldora "SPI {spi} · {texto}".
struct Pildora
{
    QString texto;
    QColor color;
    QColor fondo;
};
Pildora pildoraSpi(const control::EstadoPlazo &e);

class TarjetaProyeccion : public QFrame
{
    Q_OBJECT
public:
    explicit TarjetaProyeccion(QWidget *parent = nullptr);
    void mostrar(const control::AnalisisAvance &a);

private:
    QLabel *m_pildora = nullptr;
    QLabel *m_finProg = nullptr;
    Medidor *m_medidorSpi = nullptr;
    QLabel *m_rendimiento = nullptr;
    QLabel *m_p50 = nullptr;
    QLabel *m_atraso = nullptr;
    QWidget *m_cajas = nullptr;
    QLabel *m_p10Valor = nullptr;
    QLabel *m_p50Valor = nullptr;
    QLabel *m_p90Valor = nullptr;
    QLabel *m_prob = nullptr;
    Medidor *m_medidorProb = nullptr;
    QLabel *m_escenarios = nullptr;
    QLabel *m_sinSimulacion = nullptr;
    QVBoxLayout *m_recomendaciones = nullptr;
};

} // namespace zarvo::ui
