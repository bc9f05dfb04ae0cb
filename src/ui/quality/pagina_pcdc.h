#pragma once
// Pestaña PCDC: la matriz del plan de control de calidad.

#include <QWidget>

namespace zarvo::ui {

class ContextoCalidad;

class PaginaPcdc : public QWidget
{
public:
    explicit PaginaPcdc(ContextoCalidad &ctx, QWidget *parent = nullptr);

private:
    ContextoCalidad &m_ctx;
};

} // namespace zarvo::ui
