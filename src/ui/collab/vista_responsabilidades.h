#pragma once
// Vista Responsabilidades: la barra de nube (y su bucle de sincronización), los indicadores,
// la matriz de procesos con responsable, estado y nota, el equipo del computador y la
// bitácora de cambios.

#include "core/collab/responsabilidades.h"
#include "ui/frame/vista_documento.h"

class QComboBox;
class QLabel;
class QStackedWidget;
class QTableView;
class QTabWidget;

namespace zarvo::store {
class AlmacenProyectos;
}
namespace zarvo::comun {
class AlmacenAjustes;
} // namespace zarvo::comun

namespace zarvo::ui {

class BarraNube;
class PestanaBitacora;
class PestanaEquipo;
class ModeloResponsabilidades;
class ServicioNube;

class VistaResponsabilidades : public VistaDocumento
{
    Q_OBJECT
public:
    explicit VistaResponsabilidades(QWidget *parent = nullptr,
                                    store::AlmacenProyectos *almacen = nullptr,
                                    comun::AlmacenAjustes *ajustes = nullptr);

    QString idVista() const override { return QStringLiteral("responsabilidades"); }
    void alSalir() override;

    // Cambio de una asignación, como lo hacen los selectores y la nota de la tabla.
    void aplicar(const QString &key, const collab::CambiosAsignacion &cambios);
    void agregarColega(const QString &nombre, const QString &rol, const QString &correo);

    BarraNube *barra() const { return m_barra; }
    QTabWidget *pestanas() const { return m_pestanas; }
    QTableView *tabla() const { return m_tabla; }
    QComboBox *filtroResponsable() const { return m_fResponsable; }
    QString textoIndicador(int i) const;
    int filasVisibles() const;
    // Lo recibido de la carpeta compartida todavía se está preparando en otro hilo.
    bool preparandoRecibido() const { return m_preparando > 0; }

    // Lo que la vista arma del documento (la lista de procesos de un documento grande toma
    // varios ms): se calcula fuera del hilo de la interfaz al recibir.
    struct Preparado
    {
        QList<collab::Proceso> procesos;
        collab::Colab colab;
        collab::ResumenResponsabilidades resumen;
    };
    static Preparado preparar(const budget::Presupuesto &doc);

signals:
    void recibidoMostrado();

protected:
    void antesDeCargar() override;
    void mostrar(const budget::Presupuesto &doc) override;
    void alFallarGuardado(const QString &error) override;

private:
    void armar();
    void mostrar(Preparado preparado, bool conEquipo);
    void aplicarFiltros();
    void recibir(const budget::Presupuesto &data, bool editadoDurante);

    comun::AlmacenAjustes *m_ajustes;
    ServicioNube *m_servicio;
    BarraNube *m_barra;
    QList<collab::Colega> m_equipo;
    QList<collab::Proceso> m_procesos;
    collab::Colab m_colab;
    quint64 m_pedidosAlEmpezar = 0;
    int m_preparando = 0;

    QLabel *m_proyecto;
    QLabel *m_valores[4];
    QTabWidget *m_pestanas;
    QStackedWidget *m_paginaMatriz;
    QComboBox *m_fModulo;
    QComboBox *m_fResponsable;
    QComboBox *m_fEstado;
    QLabel *m_cuenta;
    QTableView *m_tabla;
    ModeloResponsabilidades *m_modelo;
    PestanaEquipo *m_pestanaEquipo;
    PestanaBitacora *m_pestanaBitacora;
};

} // namespace zarvo::ui
