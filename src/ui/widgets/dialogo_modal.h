#pragma once
// Diálogo modal común a todas las vistas: una capa oscura sobre toda la ventana centra una
// tarjeta con el título, el botón "Cerrar", el cuerpo (con desplazamiento interior si no
// cabe en el 90 % del alto de la ventana) y el pie con "Cancelar" y, si se pide, el botón
// de aceptar. La cabecera sirve para arrastrar la tarjeta.
//
// Teclas, capturadas a nivel de ventana mientras está abierto: Escape cierra; Ctrl+Enter
// acepta (si hay botón de aceptar). El diálogo retiene el teclado: Tab y Mayús+Tab recorren
// solo sus campos, y ninguna tecla llega a lo que queda detrás. Se come ambas teclas, así un atajo
// de Escape de la vista de abajo no corre: con un diálogo abierto, Escape cierra solo el diálogo.
//
// Uso:
//     auto *d = new DialogoModal(this, u"Título"_s);
//     d->setCuerpo(formulario);
//     d->setAceptar(u"Guardar"_s);
//     connect(d, &DialogoModal::aceptado, this, [d] { ...; d->cerrar(); });
//     d->abrir();
// El diálogo se destruye solo al cerrarse.
//
// Un campo que usa Escape para sí (p. ej. para cerrar su lista de sugerencias) lleva la
// propiedad "escapePropio" en verdadero mientras la necesita: ese Escape no cierra el diálogo.

#include <QPoint>
#include <QWidget>

#include <functional>

class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;

namespace zarvo::ui {

class DialogoModal : public QWidget
{
    Q_OBJECT
public:
    // `sobre` es cualquier widget de la ventana; la capa cubre su ventana.
    DialogoModal(QWidget *sobre, const QString &titulo);
    ~DialogoModal() override;

    void setTitulo(const QString &titulo);
    // El diálogo toma posesión del cuerpo.
    void setCuerpo(QWidget *cuerpo);
    QWidget *cuerpo() const { return m_cuerpo; }
    // Muestra el botón de aceptar con esa etiqueta.
    void setAceptar(const QString &etiqueta = QStringLiteral("Aceptar"));
    // Ancho de la tarjeta en píxeles (560 por defecto).
    void setAncho(int ancho);
    // Se consulta antes de que el usuario lo cierre (Cancelar, ×, Escape, clic fuera, cerrar
    // la ventana): falso lo deja abierto. cerrar() desde el código no pregunta.
    void setAntesDeCerrar(std::function<bool()> consulta);
    // Lo que respondería esa consulta (verdadero si no hay).
    bool puedeCerrarse() const;

    void abrir();
    // Cierra: emite cerrado() y se destruye después.
    void cerrar();

    QPushButton *botonAceptar() const { return m_aceptar; }
    QFrame *tarjeta() const { return m_tarjeta; }

    // El diálogo abierto más arriba en la ventana de `w`, o nulo.
    static DialogoModal *abiertoEn(const QWidget *w);

signals:
    // Botón de aceptar o Ctrl+Enter. Quien lo use decide si cierra.
    void aceptado();
    // Se cerró (Cancelar, ×, Escape, clic fuera o cerrar()).
    void cerrado();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // Una tecla que el campo con foco no usa (Mayús o Ctrl solas, F5…) sube por los padres:
    // termina aquí, sin llegar a la ventana de atrás ni mover el foco.
    void keyPressEvent(QKeyEvent *evento) override;
    void keyReleaseEvent(QKeyEvent *evento) override;
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *evento) override;

private:
    void reubicar();
    void cerrarPedido();
    bool atenderTecla(QObject *objeto, QEvent *evento);
    // Campos del diálogo que toman el foco con Tab, en el orden de la cadena de foco.
    QList<QWidget *> enfocables() const;
    void enfocarDentro(bool primero);
    void focoCambiado(QWidget *anterior, QWidget *actual);

    QFrame *m_tarjeta;
    QWidget *m_cabecera;
    QLabel *m_titulo;
    QScrollArea *m_desplazable;
    QWidget *m_cuerpo = nullptr;
    QPushButton *m_aceptar;
    int m_ancho = 560;
    QPoint m_desplazamiento;
    QPoint m_ultimoRaton;
    bool m_arrastrando = false;
    bool m_cerrando = false;
    std::function<bool()> m_antesDeCerrar;
};

} // namespace zarvo::ui
