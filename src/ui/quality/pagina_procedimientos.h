#pragma once
// Pestaña Procedimientos: la lista de procedimientos constructivos y el elegido.

#include <QWidget>

namespace zarvo::ui {

class ContextoCalidad;

class PaginaProcedimientos : public QWidget
{
public:
    explicit PaginaProcedimientos(ContextoCalidad &ctx, QWidget *parent = nullptr);

private:
    ContextoCalidad &m_ctx;
};

} // namespace zarvo::ui
