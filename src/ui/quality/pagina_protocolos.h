#pragma once
// Pestaña Protocolos: la lista de protocolos de inspección y el elegido, con sus puntos.

#include <QWidget>

namespace zarvo::ui {

class ContextoCalidad;

class PaginaProtocolos : public QWidget
{
public:
    explicit PaginaProtocolos(ContextoCalidad &ctx, QWidget *parent = nullptr);

private:
    ContextoCalidad &m_ctx;
};

} // namespace zarvo::ui
