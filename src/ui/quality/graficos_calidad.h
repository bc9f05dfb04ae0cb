#pragma once
// Gráficos de la vista de calidad pintados a mano: la tendencia mensual de no conformidades
// y el mapa de calor de riesgos (probabilidad × impacto).

#include "core/quality/calculos_calidad.h"

#include <QWidget>

namespace zarvo::ui {

class GraficoTendenciaNc : public QWidget
{
public:
    explicit GraficoTendenciaNc(QList<quality::MesTendencia> meses, QWidget *parent = nullptr);
    QSize sizeHint() const override { return {520, 190}; }

protected:
    void paintEvent(QPaintEvent *) override;
    bool event(QEvent *e) override;

private:
    QRect barra(int mes, bool cerradas) const;
    QList<quality::MesTendencia> m_meses;
};

class MapaCalorRiesgos : public QWidget
{
public:
    // Cuenta los riesgos no cerrados por probabilidad e impacto (redondeados).
    explicit MapaCalorRiesgos(const QList<quality::Riesgo> &riesgos, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    int cuenta(int probabilidad, int impacto) const
    {
        return m_cuentas[probabilidad - 1][impacto - 1];
    }

protected:
    void paintEvent(QPaintEvent *) override;
    bool event(QEvent *e) override;

private:
    QRect celda(int probabilidad, int impacto) const;
    int m_cuentas[5][5] = {};
};

} // namespace zarvo::ui
