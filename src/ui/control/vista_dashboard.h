#pragma once
// Tablero: la primera vista al iniciar. Saludo, cuatro tejas con los totales de la cartera
// y la tabla de proyectos ordenada por total; un clic en una fila abre el proyecto. Los
// proyectos se leen y resumen fuera del hilo de la interfaz.

#include "core/control/cartera.h"
#include "ui/frame/vista_modulo.h"

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QTableWidget;
class QTimer;
class QVBoxLayout;

namespace zarvo::store {
class AlmacenProyectos;
}

namespace zarvo::ui {

class VistaDashboard : public VistaModulo
{
    Q_OBJECT
public:
    // Sin almacén se usa el del programa. `ahora` nulo: el reloj.
    explicit VistaDashboard(QWidget *parent = nullptr, store::AlmacenProyectos *almacen = nullptr,
                            std::function<QDateTime()> ahora = {});

    QString idVista() const override { return QStringLiteral("dashboard"); }
    // El tablero muestra todos los proyectos: el actual no cambia lo que muestra.
    void proyectoCambiado(const QString &) override {}

    bool cargando() const { return m_cargando; }
    QTableWidget *tabla() const { return m_tabla; }
    const control::ResultadoCartera &resultado() const { return m_resultado; }

signals:
    void carteraMostrada();

private:
    struct Llegadas; // resúmenes que dejan los hilos de la carga, recogidos por el temporizador

    void cargar();
    // Recoge lo que llegó desde el último paso y lo agrega a la tabla y a las tejas.
    void recoger();
    void mostrar(const control::ResultadoCartera &r);
    // Cabecera, tejas, tabla vacía y aviso de carga: lo que se ve apenas llega el primero.
    void crearContenido();
    void agregarFila(const control::ResumenProyecto &r, qsizetype posicion);
    void terminar();
    void llenarFila(int fila, const control::ResumenProyecto &r);
    void actualizarTejas();
    QWidget *crearBanner();
    QWidget *crearTeja(const QString &titulo, const QString &valor, const QString &pie, bool dorado,
                       const QString &nombre);
    QWidget *crearVacio();
    QWidget *crearTabla();

    store::AlmacenProyectos *m_almacen;
    std::function<QDateTime()> m_ahora;
    QVBoxLayout *m_cuerpo = nullptr;
    QWidget *m_contenido = nullptr; // lo que depende de la carga
    QVBoxLayout *m_capaContenido = nullptr;
    QWidget *m_tarjetaTabla = nullptr;
    QLabel *m_avisoCarga = nullptr;
    QTableWidget *m_tabla = nullptr;
    QList<control::ResumenProyecto> m_filas;          // en el orden de la tabla
    QList<qsizetype> m_posiciones;                    // de cada fila en la lista del almacén
    std::optional<control::ResultadoCartera> m_final; // llegó, con filas aún por agregar
    QList<control::ProyectoOmitido> m_omitidos;
    std::shared_ptr<Llegadas> m_llegadas;
    QTimer *m_recoger = nullptr;
    control::ResultadoCartera m_resultado;
    bool m_cargando = false;
};

} // namespace zarvo::ui
