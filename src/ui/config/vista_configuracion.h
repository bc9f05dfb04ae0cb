#pragma once
// Vista Configuración: marca (logo y acento, aplicado en vivo), tarjeta de colaboración,
// datos de la empresa con los porcentajes por defecto y la vista previa del membrete.
// Edita un borrador; "Guardar configuración" lo escribe. Al salir sin guardar vuelve el
// acento guardado.

#include "core/config/config_empresa.h"
#include "ui/frame/vista_modulo.h"

#include <QMap>

class QFrame;
class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zarvo::comun {
class AlmacenAjustes;
}

namespace zarvo::ui {

class CampoNumero;
class ServicioNube;
class TarjetaColaboracion;

class VistaConfiguracion : public VistaModulo
{
    Q_OBJECT
public:
    explicit VistaConfiguracion(QWidget *parent = nullptr,
                                comun::AlmacenAjustes *ajustes = nullptr);
    ~VistaConfiguracion() override;

    QString idVista() const override { return QStringLiteral("configuracion"); }
    void proyectoCambiado(const QString &) override {}
    void alSalir() override;

    // Acento escrito (texto, selector o muestra): solo #RGB o #RRGGBB se aplica y se guarda.
    bool fijarAcento(const QString &texto);
    // Logo desde un archivo; uno de más de 1 MB se reduce antes de guardarlo.
    bool cargarLogo(const QString &ruta);
    void guardar();

    const config::ConfigEmpresa &borrador() const { return m_borrador; }
    QLineEdit *campo(const QString &clave) const { return m_campos.value(clave); }
    CampoNumero *porcentaje(int i) const { return m_pct[i]; }
    QLineEdit *campoAcento() const { return m_textoAcento; }
    QString monogramaPrevia() const;
    TarjetaColaboracion *tarjetaColaboracion() const { return m_colab; }
    // La tarjeta de la marca en una sola columna (ventana angosta).
    bool marcaEnUnaColumna() const;

signals:
    // Cambió el nombre o el logo: el marco vuelve a dibujar la marca en todas partes.
    void marcaCambiada();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void armar();
    void cargarEnCampos();
    void refrescarMarca();
    void refrescarPrevia();

    comun::AlmacenAjustes *m_ajustes;
    config::ConfigEmpresa m_guardada;
    config::ConfigEmpresa m_borrador;
    ServicioNube *m_servicio;
    TarjetaColaboracion *m_colab;
    QBoxLayout *m_columnasMarca;
    QLabel *m_logo;
    QPushButton *m_quitarLogo;
    QPushButton *m_selectorColor;
    QLineEdit *m_textoAcento;
    QList<QPushButton *> m_muestras;
    QMap<QString, QLineEdit *> m_campos;
    CampoNumero *m_pct[3];
    QLabel *m_previaLogo;
    QLabel *m_previaNombre;
    QLabel *m_previaContacto;
};

// Un acento válido (#RGB o #RRGGBB) en mayúsculas; nada si no lo es.
std::optional<QString> acentoValido(const QString &texto);
// Data URL de imagen reducido hasta pesar a lo más `maximo` bytes (PNG o JPEG); nada si la
// imagen no se puede leer.
std::optional<QString> reducirLogo(const QString &dataUrl, qsizetype maximo);

} // namespace zarvo::ui
