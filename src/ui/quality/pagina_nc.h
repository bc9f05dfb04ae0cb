#pragma once
// Pestaña No conformidades: el registro de NC y el panel de fotos de la abierta.

#include <QWidget>

namespace zarvo::ui {

class ContextoCalidad;

class PaginaNc : public QWidget
{
public:
    explicit PaginaNc(ContextoCalidad &ctx, QWidget *parent = nullptr);

private:
    ContextoCalidad &m_ctx;
};

} // namespace zarvo::ui
