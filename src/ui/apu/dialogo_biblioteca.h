#pragma once
// Biblioteca de partidas modelo, en el diálogo modal común ("Biblioteca de partidas modelo ·
// " y el tamaño, ancho 720, sin botón de aceptar). Se busca, se inserta una partida tras
// otra sin cerrar, se crean y quitan partidas propias, se edita su análisis y se amplía la
// biblioteca desde una planilla, la semilla gratuita o el catálogo central.
//
// Uso (editor del presupuesto; cada partida va después de la insertada antes):
//     DialogoBiblioteca::abrir(this, [this](const PartidaInsertada &p) { ... });

#include "core/apu/analisis.h"
#include "core/apu/catalogos.h"
#include "ui/apu/catalogo_central.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace zarvo::budget {
class LectorAnticipado;
}

class QLabel;
class QLineEdit;
class QNetworkAccessManager;
class QPushButton;
class QTimer;

namespace zarvo::ui {

class CampoNumero;
class ListaBiblioteca;

struct PartidaInsertada
{
    QString nombre;
    QString unidad;
    double precio = 0;
    std::optional<apu::AnalisisPrecioUnitario> apu;
};

class DialogoBiblioteca : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMsMensaje = 4000;

    // `almacen` nulo usa el almacén del usuario.
    explicit DialogoBiblioteca(comun::AlmacenAjustes *almacen = nullptr, QWidget *parent = nullptr);

    // Abre la biblioteca sobre la ventana de `sobre`; `alInsertar` recibe cada partida
    // elegida. Devuelve el cuerpo, que vive hasta el cierre.
    static DialogoBiblioteca *abrir(QWidget *sobre,
                                    std::function<void(const PartidaInsertada &)> alInsertar,
                                    comun::AlmacenAjustes *almacen = nullptr);

    QString titulo() const;
    const apu::ResultadoPartidas &mostradas() const { return m_resultado; }
    bool ocupado() const { return m_ocupado; }
    QLabel *mensaje() const { return m_mensaje; }
    void setLimitesDescarga(const LimitesDescarga &l) { m_limites = l; }

    // Acciones de los botones; la planilla se lee en otro hilo.
    // Con `lector`, el proceso lector lanzado al pulsar el botón; sin él, uno nuevo.
    void importarExcel(const QString &ruta,
                       std::shared_ptr<budget::LectorAnticipado> lector = nullptr);
    void cargarSemilla();
    void descargarCentral();

    void buscar(const QString &consulta);
    void insertar(const apu::PartidaModelo &p);
    void editarAnalisis(const apu::PartidaModelo &p);
    void restablecer(const apu::PartidaModelo &p);
    void quitar(const apu::PartidaModelo &p);
    void guardarEInsertar();
    void insertarEnBlanco();

signals:
    void partidaElegida(const zarvo::ui::PartidaInsertada &partida);
    void tituloCambiado(const QString &titulo);
    // Terminó una acción de los botones (planilla, semilla o catálogo central).
    void accionTerminada();

private:
    QWidget *crearAcciones();
    QWidget *crearNueva();
    void refrescar();
    void fijarOcupado(bool ocupado);
    void mostrarMensaje(const QString &texto, bool error = false);
    void bibliotecaCambiada();

    comun::AlmacenAjustes *m_almacen;
    apu::Catalogos m_catalogos;
    QNetworkAccessManager *m_red;
    LimitesDescarga m_limites;
    apu::ResultadoPartidas m_resultado;
    bool m_ocupado = false;

    QList<QPushButton *> m_botones;
    QLabel *m_mensaje;
    QTimer *m_reloj;
    QLineEdit *m_buscar;
    QLabel *m_cuenta;
    ListaBiblioteca *m_lista;
    QLabel *m_pie;
    QLineEdit *m_nuevoNombre;
    QLineEdit *m_nuevaUnidad;
    CampoNumero *m_nuevoPrecio;
};

} // namespace zarvo::ui
