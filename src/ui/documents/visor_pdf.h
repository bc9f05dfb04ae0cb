#pragma once
// Vista previa de un PDF en memoria: una capa oscura sobre toda la ventana centra el visor
// con "Guardar PDF" y la × de cerrar. Escape (en cualquier parte de la ventana) o un clic
// en la capa cierran. Al guardar informa el mensaje para el aviso:
// "Exportado: <archivo> ✓", "Exportación cancelada" o "No se pudo guardar el archivo".
//
// Uso:
//     VisorPdf::abrir(this, archivo.bytes, archivo.nombre, {},
//                     [this](const QString &m) { mostrarAviso(m); });
// El visor se destruye solo al cerrarse.

#include <QByteArray>
#include <QWidget>

#include <functional>

class QBuffer;
class QLabel;
class QPdfDocument;
class QPdfView;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace zarvo::ui {

class VisorPdf : public QWidget
{
    Q_OBJECT
public:
    // Error: los bytes no son un PDF legible; se dice en lugar de la vista previa.
    enum class Estado { Esperando, Mostrando, Guardando, Error };

    VisorPdf(QWidget *sobre, const QByteArray &bytes, const QString &nombre,
             std::function<void()> alCerrar, std::function<void(const QString &)> alGuardado = {});
    ~VisorPdf() override;

    static VisorPdf *abrir(QWidget *sobre, const QByteArray &bytes, const QString &nombre,
                           std::function<void()> alCerrar = {},
                           std::function<void(const QString &)> alGuardado = {});

    // Muestra otros bytes; el documento anterior se libera.
    void setPdf(const QByteArray &bytes, const QString &nombre);
    void cerrar();

    Estado estado() const { return m_estado; }
    QPdfDocument *documento() const { return m_documento; }
    QPushButton *botonGuardar() const { return m_guardar; }
    QToolButton *botonCerrar() const { return m_cerrar; }
    QWidget *panel() const { return m_panel; }
    QString tituloMostrado() const;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *evento) override;

private:
    void reubicar();
    void guardar();
    void actualizarEstado();
    void actualizarTitulo();

    QByteArray m_bytes;
    QString m_nombre;
    std::function<void()> m_alCerrar;
    std::function<void(const QString &)> m_alGuardado;
    Estado m_estado = Estado::Esperando;
    bool m_cerrando = false;

    QWidget *m_panel;
    QLabel *m_titulo;
    QPushButton *m_guardar;
    QToolButton *m_cerrar;
    QStackedWidget *m_area;
    QLabel *m_aviso;
    QPdfView *m_vista;
    QPdfDocument *m_documento = nullptr;
    QBuffer *m_buffer = nullptr;
};

} // namespace zarvo::ui
