#pragma once
// Vista Cubicaciones: las cubicaciones del proyecto a la izquierda y el detalle de la elegida
// a la derecha. Cada edición reemplaza el documento del soporte, que lo guarda 700 ms después
// del último cambio; abrir la vista vuelve a guardar el documento tal como se cargó (refresca
// la fecha del proyecto). No hay deshacer: antes de reemplazar un precio escrito a mano por el
// de un análisis nuevo se pregunta.

#include "core/budget/presupuesto.h"
#include "core/quantities/cubicacion.h"
#include "core/quantities/envios.h"
#include "ui/frame/vista_documento.h"

#include <QHash>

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
class EntradaCubicacion;

class VistaCubicaciones : public VistaDocumento
{
    Q_OBJECT
public:
    explicit VistaCubicaciones(QWidget *parent = nullptr,
                               store::AlmacenProyectos *proyectos = nullptr);

    QString idVista() const override { return QStringLiteral("cubicaciones"); }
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
    void antesDeCargar() override;
    void mostrar(const budget::Presupuesto &doc) override;
    void mostrarSinDocumento() override;
    void alFallarGuardado(const QString &error) override;

private:
    void llenarLista();
    void mostrarDetalle();
    void reemplazar(const quantities::Cubicacion &c);
    // Escribe la lista en una copia del documento y la entrega al soporte. `indice` ≥ 0: solo
    // cambió esa cubicación (una tecla no reescribe las demás).
    void cambiarLista(QList<quantities::Cubicacion> lista, qsizetype indice = -1);
    void aplicarEnvio(const quantities::ResultadoEnvio &r);
    // Totales y diferencias con su partida; `indice` ≥ 0: solo esa cubicación cambió.
    void calcularTotales(qsizetype indice);
    void aviso(const QString &texto, bool exito);

    QLabel *m_subtitulo;
    QPushButton *m_enviarTodas;
    QLabel *m_insignia;
    QScrollArea *m_desplazaLista;
    QVBoxLayout *m_lista;
    QStackedWidget *m_pilaDetalle;
    QScrollArea *m_desplazaDetalle;
    DetalleCubicacion *m_detalle = nullptr;
    QString m_idSeleccion;
    // Las cubicaciones del documento ya leídas: se vuelven a leer solo cuando el documento
    // llega de afuera (carga), no tras un cambio de la propia vista.
    QList<quantities::Cubicacion> m_cubicaciones;
    bool m_cambioPropio = false;
    qsizetype m_indiceCambiado = -1;
    // Total y diferencia con su partida de cada cubicación, en el orden de la lista.
    QList<double> m_totales;
    QList<bool> m_difieren;
    QHash<QString, double> m_cantidadesPartida;
    // Entradas de la lista por id; mientras no cambian ids, nombres, vínculos ni elegida, una
    // tecla solo actualiza el total y el punto de cada una.
    QHash<QString, EntradaCubicacion *> m_entradas;
    QString m_firmaLista;
};

} // namespace zarvo::ui
