#pragma once
// Tarjeta "Curva financiera · certificado vs programado": la curva programada de la obra y lo
// certificado en cada estado de pago, con el pintor de la curva S estirado al ancho de la
// tarjeta, y su leyenda.

#include "core/control/pagos.h"

#include <QFrame>

namespace zarvo::ui {

class LienzoCurvaFinanciera;

class TarjetaCurvaFinanciera : public QFrame
{
    Q_OBJECT
public:
    explicit TarjetaCurvaFinanciera(QWidget *parent = nullptr);

    void mostrar(const control::CurvaFinanciera &curva);
    const control::CurvaFinanciera &curva() const;

private:
    LienzoCurvaFinanciera *m_lienzo;
};

} // namespace zarvo::ui
