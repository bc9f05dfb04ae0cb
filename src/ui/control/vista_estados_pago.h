#pragma once
// Estados de pago y órdenes de cambio: tejas del contrato, órdenes de cambio, la lista de
// estados y el editor del elegido (cantidades acumuladas, certificación de órdenes, cadena de
// montos) y su certificado en PDF. Toda cifra sale de core/control/pagos; la vista solo edita
// los registros y vuelve a pedir el cálculo.

#include "budget/presupuesto.h"
#include "control/control_obra.h"
#include "control/pagos.h"
#include "ui/frame/vista_modulo.h"

#include <QDateTime>

#include <functional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTableWidget;
class QVBoxLayout;

namespace zarvo::store {
class AlmacenProyectos;
}

namespace zarvo::ui {

class ModeloCantidadesEp;
class SoporteDocumento;

class VistaEstadosPago : public VistaModulo
{
    Q_OBJECT
public:
    // Sin almacén se usa el del programa. `ahora` nulo: el reloj.
    explicit VistaEstadosPago(QWidget *parent = nullptr,
                              store::AlmacenProyectos *almacen = nullptr,
                              std::function<QDateTime()> ahora = {});

    QString idVista() const override { return QStringLiteral("estadospago"); }
    void proyectoCambiado(const QString &idProyecto) override;
    bool confirmarSalida() override;
    void alSalir() override;

    SoporteDocumento *soporte() const { return m_soporte; }
    // El estado que muestra el editor: el elegido, o el de mayor número si no se eligió.
    QString idMostrado() const;
    void elegir(const QString &idEstado);
    void nuevoEstado();
    void nuevaOrden();
    void borrarEstado(const QString &idEstado);
    void abrirCertificado();
    QTableView *tablaCantidades() const { return m_tablaCantidades; }

signals:
    void documentoMostrado();

private:
    QWidget *crearContenido();
    QWidget *crearTeja(const QString &titulo, const QString &nombre, bool dorado);
    void mostrarDocumento();
    // Rehace todo lo que depende de la estructura (listas, filas, editor).
    void reconstruir();
    // Solo las cifras: tejas, lista, totales y columnas calculadas (no toca lo que se escribe).
    void actualizarCifras();
    void llenarOrdenes();
    void llenarLista();
    void llenarEditor();
    void llenarTotales();
    void editarControl(const std::function<void(control::ControlObra &)> &cambio,
                       bool estructura);
    void editarEstado(const QString &id, const std::function<void(control::EstadoPago &)> &cambio);

    SoporteDocumento *m_soporte;
    std::function<QDateTime()> m_ahora;
    QString m_elegido; // vacío: ninguno elegido
    bool m_elegidoBorrado = false;
    QStackedWidget *m_pila = nullptr;
    QLabel *m_nombre = nullptr;
    QLabel *m_tejaVigente = nullptr;
    QLabel *m_tejaCertificado = nullptr;
    QLabel *m_tejaPorCertificar = nullptr;
    QLabel *m_tejaRetencion = nullptr;
    QLabel *m_resumenOC = nullptr;
    QTableWidget *m_tablaOC = nullptr;
    QWidget *m_sinEstados = nullptr;
    QWidget *m_columnas = nullptr;
    QTableWidget *m_lista = nullptr;
    QWidget *m_editor = nullptr;
    QLabel *m_tituloEditor = nullptr;
    QLabel *m_avisoRecalculo = nullptr;
    QVBoxLayout *m_camposEditor = nullptr;
    QTableView *m_tablaCantidades = nullptr;
    ModeloCantidadesEp *m_modelo = nullptr;
    QTableWidget *m_tablaCertOC = nullptr;
    QLabel *m_tituloCertOC = nullptr;
    QWidget *m_totales = nullptr;
    // El control ya leído y su cadena de montos: una tecla no vuelve a leer todo el registro.
    control::ControlObra m_control;
    QList<control::CalculoEstadoPago> m_cadena;

    const control::CalculoEstadoPago *calculoDe(const QString &id) const;
    const control::CalculoEstadoPago *anteriorDe(const QString &id) const;
};

} // namespace zarvo::ui
