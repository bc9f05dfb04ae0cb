#pragma once
// Vista Cubicaciones: las cubicaciones del proyecto a la izquierda y el detalle de la elegida
// a la derecha. Cada edición reemplaza el documento del soporte, que lo guarda 700 ms después
// del último cambio; abrir la vista vuelve a guardar el documento tal como se cargó (refresca
// la fecha del proyecto). No hay deshacer: antes de reemplazar un precio escrito a mano por el
// de un análisis nuevo se pregunta.

#include "budget/presupuesto.h"
#include "quantities/cubicacion.h"
#include "quantities/envios.h"
#include "ui/frame/vista_modulo.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace zarvo::store {
class AlmacenProyectos;
}

namespace zarvo::ui {

class DetalleCubicacion;
class SoporteDocumento;

class VistaCubicaciones : public VistaModulo
{
    Q_OBJECT
public:
    explicit VistaCubicaciones(QWidget *parent = nullptr,
                               store::AlmacenProyectos *proyectos = nullptr);

    QString idVista() const override { return QStringLiteral("cubicaciones"); }
    void proyectoCambiado(const QString &idProyecto) override;
    bool confirmarSalida() override;
    void alSalir() override;

    SoporteDocumento *soporte() const { return m_soporte; }
    DetalleCubicacion *detalle() const { return m_detalle; }
    // Id de la cubicación mostrada en el detalle (vacío: ninguna).
    QString seleccionada() const;

    void crear(quantities::TipoCubicacion tipo);
    void seleccionar(const QString &id);
    void eliminar(const QString &id);
    void enviarSeleccionada();
    void cargarDerivadosSeleccionada();
    void enviarTodasAlItemizado();

signals:
    void avisoMostrado(const QString &texto);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void mostrarDocumento();
    void llenarLista(const QList<quantities::Cubicacion> &lista);
    void mostrarDetalle(const QList<quantities::Cubicacion> &lista);
    void reemplazar(const quantities::Cubicacion &c);
    void aplicarEnvio(const quantities::ResultadoEnvio &r);
    void aviso(const QString &texto, bool exito);

    SoporteDocumento *m_soporte;
    QStackedWidget *m_pila;
    QLabel *m_subtitulo;
    QPushButton *m_enviarTodas;
    QLabel *m_insignia;
    QScrollArea *m_desplazaLista;
    QVBoxLayout *m_lista;
    QStackedWidget *m_pilaDetalle;
    QScrollArea *m_desplazaDetalle;
    DetalleCubicacion *m_detalle = nullptr;
    QString m_idSeleccion;
};

} // namespace zarvo::ui
