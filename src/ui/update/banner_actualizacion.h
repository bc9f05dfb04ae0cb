#pragma once
// Aviso de actualización: una tarjeta fija en la esquina inferior derecha de la ventana, por
// encima del contenido. Estados: disponible (con "Actualizar" y "Ahora no"), descargando
// (con el porcentaje), lista (reiniciando) y error (queda sin botones hasta cerrar).

#include "core/update/manifiesto_version.h"

#include <QFrame>

class QLabel;
class QPushButton;
class QToolButton;

namespace zarvo::ui {

class BannerActualizacion : public QFrame
{
    Q_OBJECT
public:
    enum class Estado { Idle, Descargando, Listo, Error };

    // `ventana`: el widget sobre cuyo borde inferior derecho se fija.
    explicit BannerActualizacion(QWidget *ventana);

    void mostrarDisponible(const update::InfoActualizacion &info);
    void setEstado(Estado estado);
    void setProgreso(int porcentaje);
    Estado estado() const { return m_estado; }
    QString texto() const;
    QPushButton *botonActualizar() const { return m_actualizar; }
    QToolButton *botonAhoraNo() const { return m_ahoraNo; }

signals:
    void actualizarPedido();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void paintEvent(QPaintEvent *evento) override;

private:
    void refrescar();
    void reubicar();
    void aplicarColores();

    Estado m_estado = Estado::Idle;
    update::InfoActualizacion m_info;
    int m_progreso = 0;
    QLabel *m_icono;
    QLabel *m_texto;
    QPushButton *m_actualizar;
    QToolButton *m_ahoraNo;
};

} // namespace zarvo::ui
