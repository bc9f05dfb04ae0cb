#pragma once
// Estados de pago y órdenes de cambio: tejas del contrato, órdenes de cambio, la curva
// financiera, la lista de estados y el editor del elegido, con su certificado en PDF. Toda
// cifra sale de core/control/pagos; la vista edita los registros y pide el cálculo una vez
// por cambio.

#include "core/control/avance.h"
#include "core/control/control_obra.h"
#include "core/control/pagos.h"
#include "ui/frame/vista_documento.h"

#include <functional>

class QLabel;
class QTableView;
class QTableWidget;

namespace zarvo::comun {
class AlmacenAjustes;
}

namespace zarvo::ui {

class EditorEstadoPago;
class TarjetaCurvaFinanciera;
class TarjetaOrdenesCambio;

class VistaEstadosPago : public VistaDocumento
{
    Q_OBJECT
public:
    // Sin almacenes se usan los del programa. `ahora` nulo: el reloj.
    explicit VistaEstadosPago(QWidget *parent = nullptr, store::AlmacenProyectos *almacen = nullptr,
                              std::function<QDateTime()> ahora = {},
                              comun::AlmacenAjustes *ajustes = nullptr);

    QString idVista() const override { return QStringLiteral("estadospago"); }

    // El estado que muestra el editor: el elegido, o el de mayor número si no se eligió.
    QString idMostrado() const;
    void elegir(const QString &idEstado);
    void nuevoEstado();
    void nuevaOrden();
    void borrarEstado(const QString &idEstado);
    void abrirCertificado();

    QTableView *tablaCantidades() const;
    EditorEstadoPago *editor() const { return m_editor; }
    TarjetaCurvaFinanciera *tarjetaCurva() const { return m_curva; }

protected:
    void antesDeCargar() override;
    void mostrar(const budget::Presupuesto &doc) override;

private:
    // Rehace lo que depende de la estructura (filas de órdenes, lista, editor) y las cifras.
    void reconstruir();
    // La cadena, el resumen y la curva, una vez por cambio, y todo lo que los muestra.
    void recalcular();
    void llenarLista();
    void cargarEditor();
    void editarControl(const std::function<void(control::ControlObra &)> &cambio, bool estructura);
    // Un cambio de las órdenes de cambio: solo se escribe su lista en el documento.
    void editarOrdenes(const std::function<void(QList<control::OrdenCambio> &)> &cambio,
                       bool estructura);
    void editarEstado(const QString &id, const std::function<void(control::EstadoPago &)> &cambio);
    QList<control::OrdenCambio> aprobadas() const;
    const control::CalculoEstadoPago *calculoDe(const QString &id) const;
    const control::CalculoEstadoPago *anteriorDe(const QString &id) const;

    QString m_elegido; // vacío: ninguno elegido
    bool m_elegidoBorrado = false;
    QLabel *m_tejaVigente = nullptr;
    QLabel *m_tejaCertificado = nullptr;
    QLabel *m_tejaPorCertificar = nullptr;
    QLabel *m_tejaRetencion = nullptr;
    TarjetaOrdenesCambio *m_ordenes = nullptr;
    TarjetaCurvaFinanciera *m_curva = nullptr;
    QWidget *m_sinEstados = nullptr;
    QWidget *m_columnas = nullptr;
    QTableWidget *m_lista = nullptr;
    EditorEstadoPago *m_editor = nullptr;

    // Lo que no cambia mientras se editan estados y órdenes: se lee al cargar.
    control::BaseContrato m_base;
    control::CurvaS m_programada;
    control::Ventana m_ventana;
    // El control ya leído y lo calculado con él.
    control::ControlObra m_control;
    QList<control::CalculoEstadoPago> m_cadena;
};

} // namespace zarvo::ui
