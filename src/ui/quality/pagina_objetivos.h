#pragma once
// Pestaña Objetivos: objetivos de calidad con meta, valor actual y cumplimiento.

#include <QWidget>

namespace zarvo::ui {

class ContextoCalidad;

class PaginaObjetivos : public QWidget
{
public:
    explicit PaginaObjetivos(ContextoCalidad &ctx, QWidget *parent = nullptr);

private:
    ContextoCalidad &m_ctx;
};

} // namespace zarvo::ui
