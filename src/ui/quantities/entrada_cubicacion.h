#pragma once
// Una cubicación en la lista de la vista Cubicaciones: punto de diferencia con su partida,
// nombre, tipo y vínculo, total y botón de borrar. Un clic la elige.

#include "core/quantities/cubicacion.h"

#include <QFrame>

class QLabel;

namespace zarvo::ui {

class EntradaCubicacion : public QFrame
{
    Q_OBJECT
public:
    // `vinculo`: " · {código de la partida}" o " · sin vincular".
    EntradaCubicacion(const quantities::Cubicacion &c, const QString &vinculo, double total,
                      bool elegida, bool difiere, QWidget *parent = nullptr);

    // Solo cambiaron cifras: total y punto en su lugar.
    void actualizar(const QString &textoTotal, bool difiere);
    static QString textoTotal(const quantities::Cubicacion &c, double total);

signals:
    void elegir();
    void eliminarPedido();

protected:
    void mousePressEvent(QMouseEvent *e) override;

private:
    QLabel *m_total;
    QLabel *m_punto;
};

} // namespace zarvo::ui
