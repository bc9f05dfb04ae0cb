#pragma once
// Tablero: la primera vista al iniciar. Saludo, cuatro tejas con los totales de la cartera
// y la tabla de proyectos ordenada por total; un clic en una fila abre el proyecto. Los
// proyectos se leen y resumen fuera del hilo de la interfaz.

#include "control/cartera.h"
#include "ui/frame/vista_modulo.h"

#include <functional>

class QLabel;
class QTableWidget;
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
    void cargar();
    void mostrar(const control::ResultadoCartera &r);
    QWidget *crearBanner();
    QWidget *crearTeja(const QString &titulo, const QString &valor, const QString &pie, bool dorado,
                       const QString &nombre);
    QWidget *crearVacio();
    QWidget *crearTabla(const QList<control::ResumenProyecto> &filas);

    store::AlmacenProyectos *m_almacen;
    std::function<QDateTime()> m_ahora;
    QVBoxLayout *m_cuerpo = nullptr;
    QWidget *m_contenido = nullptr; // lo que depende de la carga
    QTableWidget *m_tabla = nullptr;
    control::ResultadoCartera m_resultado;
    bool m_cargando = false;
};

} // namespace zarvo::ui
