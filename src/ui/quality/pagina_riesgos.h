#pragma once
// Pestaña Riesgos: mapa de calor y matriz de riesgos y oportunidades.

#include <QWidget>

namespace zarvo::ui {

class ContextoCalidad;

class PaginaRiesgos : public QWidget
{
public:
    explicit PaginaRiesgos(ContextoCalidad &ctx, QWidget *parent = nullptr);

private:
    ContextoCalidad &m_ctx;
};

} // namespace zarvo::ui
