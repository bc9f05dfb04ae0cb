#pragma once
// Cierre de obra: la recepción (tipo, fecha, multa por atraso, observaciones) y la
// liquidación final que calcula core/control/cierre, con el acta en PDF. Cada cambio edita un
// campo del cierre en una copia del documento y se guarda 700 ms después del último.

#include "core/budget/presupuesto.h"
#include "core/control/control_obra.h"
#include "ui/frame/vista_documento.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zarvo::ui {

class CampoFecha;
class CampoNumero;

class VistaCierre : public VistaDocumento
{
    Q_OBJECT
public:
    // Sin almacén se usa el del programa. `ahora` nulo: el reloj (fecha del acta).
    explicit VistaCierre(QWidget *parent = nullptr, store::AlmacenProyectos *almacen = nullptr,
                         std::function<QDateTime()> ahora = {});

    QString idVista() const override { return QStringLiteral("cierre"); }
    // Construye el acta y la abre en la vista previa ("No se pudo exportar" si falla).
    void abrirActa();

protected:
    void mostrar(const budget::Presupuesto &doc) override;

private:
    QWidget *crearRecepcion();
    QWidget *crearLiquidacion();
    // Campos del formulario desde el documento (solo al cargar: no pisa lo que se escribe).
    void llenarCampos();
    // Tejas, línea de atraso y liquidación desde el documento actual.
    void actualizarCifras();
    void editarCierre(const std::function<void(control::CierreObra &)> &cambio);

    QPushButton *m_acta = nullptr;
    QLabel *m_tejaCertificado = nullptr;
    QLabel *m_tejaSaldo = nullptr;
    QLabel *m_tejaRetencion = nullptr;
    QLabel *m_tejaTotal = nullptr;
    QComboBox *m_tipo = nullptr;
    CampoFecha *m_fecha = nullptr;
    QLabel *m_atraso = nullptr;
    QCheckBox *m_aplicaMulta = nullptr;
    QWidget *m_filaMulta = nullptr;
    CampoNumero *m_multaDiaria = nullptr;
    QPlainTextEdit *m_observaciones = nullptr;
    QGridLayout *m_liquidacion = nullptr;
    // El control del documento ya leído: cada tecla no vuelve a leer todo el registro.
    control::ControlObra m_control;
    bool m_llenando = false;
};

} // namespace zarvo::ui
