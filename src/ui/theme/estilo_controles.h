#pragma once
// Estilo de la aplicación: el del sistema, salvo las marcas de casillas y opciones y las
// flechas de listas desplegables y fechas, que se dibujan con los colores del tema. Los
// estilos nativos las pintan con colores fijos o derivados del fondo, y en el tema oscuro
// quedaban casi invisibles.

#include <QProxyStyle>

namespace zarvo::ui {

class EstiloControles : public QProxyStyle
{
    Q_OBJECT
public:
    EstiloControles();

    void drawPrimitive(PrimitiveElement elemento, const QStyleOption *opcion, QPainter *p,
                       const QWidget *widget = nullptr) const override;
};

// Pone el estilo en la aplicación (una sola vez).
void instalarEstiloControles();

} // namespace zarvo::ui
