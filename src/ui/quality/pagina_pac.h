#pragma once
// Pestaña PAC: el plan de aseguramiento de la calidad, su flujo de aprobación y sus tablas.

#include "core/quality/calidad.h"

#include <QWidget>

namespace zarvo::ui {

class ContextoCalidad;

class PaginaPac : public QWidget
{
public:
    explicit PaginaPac(ContextoCalidad &ctx, QWidget *parent = nullptr);

private:
    void accionPac(quality::EstadoPac destino);

    ContextoCalidad &m_ctx;
};

} // namespace zarvo::ui
