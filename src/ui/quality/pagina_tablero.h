#pragma once
// Pestaña Tablero: indicadores de calidad con su semáforo y la tendencia de no conformidades.

#include <QWidget>

namespace zarvo::ui {

class ContextoCalidad;

class PaginaTablero : public QWidget
{
public:
    explicit PaginaTablero(ContextoCalidad &ctx, QWidget *parent = nullptr);

private:
    ContextoCalidad &m_ctx;
};

} // namespace zarvo::ui
