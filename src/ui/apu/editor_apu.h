#pragma once
// Editor del análisis de precio unitario de una partida, en el diálogo modal común
// ("Partida modelo — análisis de precio unitario (APU)", ancho 920, botón "Grabar").
// Trabaja sobre una copia del análisis: lo de quien lo abrió no cambia hasta grabar.
// Cancelar, Escape, un clic fuera o cerrar la ventana con cambios sin grabar preguntan antes
// de descartarlos; Escape con la lista de sugerencias abierta cierra solo la lista.
//
// Uso (editor del presupuesto):
//     EditorApu::abrir(this, linea.descripcion, linea.unidad, linea.apu,
//                      [this](const ResultadoEditorApu &r) {
//                          // cambio deshacible: descripcion, unidad, precioUnitario y apu
//                      });

#include "core/apu/analisis.h"
#include "core/apu/catalogos.h"
#include "ui/apu/selector_recursos.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QTableWidget;

namespace zarvo::comun {
class AlmacenAjustes;
}

namespace zarvo::ui {

class CampoNumero;

struct ResultadoEditorApu
{
    QString nombre;
    QString unidad;
    double precio = 0; // precio unitario calculado del análisis
    apu::AnalisisPrecioUnitario apu;
};

class EditorApu : public QWidget
{
    Q_OBJECT
public:
    // `apu` ausente parte de un análisis vacío. `almacen` nulo usa el almacén del usuario.
    EditorApu(const QString &nombre, const QString &unidad,
              const std::optional<apu::AnalisisPrecioUnitario> &apu,
              comun::AlmacenAjustes *almacen = nullptr, QWidget *parent = nullptr);

    // Abre el editor sobre la ventana de `sobre`. "Grabar" (o Ctrl+Enter) llama a `alGrabar`
    // con el resultado y cierra; `alCerrar` se llama siempre que el diálogo se cierra.
    // Devuelve el cuerpo, que vive hasta el cierre.
    static EditorApu *abrir(QWidget *sobre, const QString &nombre, const QString &unidad,
                            const std::optional<apu::AnalisisPrecioUnitario> &apu,
                            std::function<void(const ResultadoEditorApu &)> alGrabar,
                            std::function<void()> alCerrar = {},
                            comun::AlmacenAjustes *almacen = nullptr);

    ResultadoEditorApu resultado() const;
    // Lo editado difiere de lo que se abrió (nombre, unidad o análisis).
    bool hayCambios() const;
    const apu::AnalisisPrecioUnitario &analisis() const { return m_apu; }

    void agregarItem(apu::GrupoApu grupo);
    void agregarRecurso(apu::GrupoApu grupo, const apu::RecursoCatalogo &recurso);
    void quitarItem(apu::GrupoApu grupo, int fila);

signals:
    void analisisCambiado();

private:
    struct Seccion
    {
        apu::GrupoApu grupo;
        QTableWidget *tabla = nullptr;
        SelectorRecursos *selector = nullptr;
    };

    QWidget *crearEncabezado();
    QWidget *crearResumen();
    QWidget *crearSeccion(apu::GrupoApu grupo);
    QWidget *crearLeyesSociales();
    void llenarTabla(Seccion &s);
    void editarItem(apu::GrupoApu grupo, int fila, const std::function<void(apu::ItemApu &)> &f);
    void actualizarResumen();
    Seccion &seccion(apu::GrupoApu grupo);

    apu::Catalogos m_catalogos;
    apu::AnalisisPrecioUnitario m_apu;
    QLineEdit *m_nombre = nullptr;
    QLineEdit *m_unidad = nullptr;
    QList<QLabel *> m_tarjetas; // materiales, equipos, mano de obra, varios y precio
    QList<Seccion> m_secciones;
    CampoNumero *m_leyesPct = nullptr;
    QLabel *m_leyesMonto = nullptr;
    ResultadoEditorApu m_original;
};

} // namespace zarvo::ui
