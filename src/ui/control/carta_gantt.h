#pragma once
// Carta Gantt "programación vs avance": escala de tiempo, una fila por capítulo y por partida
// con su barra programada, el avance real encima y el corte. Con miles de partidas solo se
// pintan las filas visibles; las barras y las marcas salen de core/control/gantt.

#include "core/budget/presupuesto.h"
#include "core/control/avance.h"
#include "core/control/control_obra.h"
#include "core/control/gantt.h"

#include <QList>
#include <QWidget>

class QLabel;
class QScrollArea;

namespace zarvo::ui {

class FilasGantt;
class EscalaGanttPantalla;

class CartaGantt : public QWidget
{
    Q_OBJECT
public:
    explicit CartaGantt(QWidget *parent = nullptr);

    // Rehace las filas (carga del documento). `control` y `analisis` son de quien llama y
    // deben vivir mientras la carta los muestre.
    void cargar(const budget::Presupuesto &doc, const control::ControlObra *control,
                const control::AnalisisAvance *analisis);
    // Las cifras cambiaron con la misma estructura: recalcula la escala y repinta.
    void actualizar();

    const control::EscalaGantt &escala() const { return m_escala; }
    FilasGantt *filas() const { return m_filas; }

private:
    const control::AnalisisAvance *m_analisis = nullptr;
    const control::ControlObra *m_control = nullptr;
    budget::Presupuesto m_doc;
    control::EscalaGantt m_escala;
    QLabel *m_sinFechas = nullptr;
    QWidget *m_contenido = nullptr;
    QLabel *m_plazo = nullptr;
    EscalaGanttPantalla *m_regla = nullptr;
    QScrollArea *m_desplazable = nullptr;
    FilasGantt *m_filas = nullptr;
};

// Filas de la carta, pintadas a mano (solo las que caen en la zona a repintar).
class FilasGantt : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kColumnaEtiqueta = 220;
    static constexpr int kAltoCapitulo = 24;
    static constexpr int kAltoPartida = 26;

    explicit FilasGantt(QWidget *parent = nullptr);
    void cargar(const budget::Presupuesto &doc, const control::ControlObra *control,
                const control::AnalisisAvance *analisis, const control::EscalaGantt *escala);

    int cantidadFilas() const { return int(m_filas.size()); }
    // Filas pintadas en el último repintado (las visibles).
    int filasPintadas() const { return m_pintadas; }
    // Texto de ayuda en ese punto (etiqueta, barra o corte); vacío si no hay.
    QString ayudaEn(const QPoint &punto) const;
    QRectF rectBarra(int fila) const;
    int filaEn(int y) const;
    // Fila de la partida de ese id (-1 si no está).
    int filaDe(const QString &idPartida) const;

protected:
    void paintEvent(QPaintEvent *evento) override;
    bool event(QEvent *evento) override;

private:
    struct Fila
    {
        bool capitulo = false;
        qsizetype linea = -1;
        int avance = -1;
        int y = 0;
        QString codigo;
    };
    double anchoPista() const;
    double xPista(double frac) const;

    budget::Presupuesto m_doc;
    const control::ControlObra *m_control = nullptr;
    const control::AnalisisAvance *m_analisis = nullptr;
    const control::EscalaGantt *m_escala = nullptr;
    QList<Fila> m_filas;
    int m_alto = 0;
    int m_pintadas = 0;
};

} // namespace zarvo::ui
