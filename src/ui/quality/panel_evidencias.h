#pragma once
// Fotos de evidencia de una no conformidad: sus miniaturas con fechas y nota, y "Agregar
// fotos" (el proceso lo lleva la vista, que sobrevive a la página).

#include "core/quality/calidad.h"

#include <QFrame>

namespace zarvo::ui {

class ContextoCalidad;

class PanelEvidencias : public QFrame
{
public:
    PanelEvidencias(ContextoCalidad &ctx, const quality::NoConformidad &nc,
                    QWidget *parent = nullptr);

private:
    ContextoCalidad &m_ctx;
};

} // namespace zarvo::ui
