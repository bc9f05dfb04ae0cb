#pragma once
// Tarjeta "Colaboración en equipo" de Configuración: la carpeta compartida (elegir, cambiar,
// quitar), los tres pasos y el manual de uso en PDF.

#include <QFrame>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace zarvo::ui {

class ServicioNube;

class TarjetaColaboracion : public QFrame
{
    Q_OBJECT
public:
    explicit TarjetaColaboracion(ServicioNube *servicio, QWidget *parent = nullptr);

    void refrescar();
    bool conectada() const;
    QString textoRuta() const;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    ServicioNube *m_servicio;
    QStackedWidget *m_estado;
    QLabel *m_ruta;
    QLabel *m_pista;
    QList<QLabel *> m_flechas;
};

} // namespace zarvo::ui
