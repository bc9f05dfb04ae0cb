#pragma once
// Ventana principal del programa: 1320 × 820, mínimo 1080 × 680, centrada.

#include <QMainWindow>

namespace zarvo::ui {

class VentanaPrincipal : public QMainWindow
{
    Q_OBJECT
public:
    explicit VentanaPrincipal(QWidget *parent = nullptr);

    // Centra la ventana en la pantalla donde se abre.
    void centrar();
    // Devuelve la ventana al frente: la restaura si está minimizada, la muestra y le da el
    // foco, en ese orden.
    static void traerAlFrente(QWidget *ventana);

protected:
    // Un cambio que no se pudo guardar se pregunta antes de cerrar.
    void closeEvent(QCloseEvent *evento) override;
};

} // namespace zarvo::ui
