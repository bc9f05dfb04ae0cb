#pragma once
// Diálogo "Maestro de títulos y subtítulos": muestra, agrega y quita los textos que el
// editor sugiere en los encabezados, y carga los del presupuesto actual. No tiene botón de
// aceptar: cada cambio se guarda al momento.

#include "core/budget/presupuesto.h"

#include <QWidget>

class QLineEdit;
class QVBoxLayout;

namespace zarvo::comun {
class AlmacenAjustes;
}

namespace zarvo::ui {

// Cuerpo del diálogo; abrirDialogoMaestroTextos (dialogos_maestros.h) lo muestra en un
// DialogoModal.
class DialogoMaestroTextos : public QWidget
{
    Q_OBJECT
public:
    // `lineas` son las del presupuesto abierto; `almacen` nulo usa el del usuario.
    explicit DialogoMaestroTextos(const QList<budget::LineaPresupuesto> &lineas,
                                  QWidget *parent = nullptr,
                                  comun::AlmacenAjustes *almacen = nullptr);

signals:
    // La lista cambió: el editor vuelve a calcular sus sugerencias.
    void textosCambiados();
    // Mensaje para el aviso ("N texto(s) agregados al maestro ✓" o "Sin textos nuevos…").
    void aviso(const QString &texto);

private:
    QWidget *crearColumna(budget::TipoLinea tipo);
    void refrescar();
    void llenarLista(budget::TipoLinea tipo, QVBoxLayout *filas);
    void cargarDelPresupuesto();

    QList<budget::LineaPresupuesto> m_lineas;
    comun::AlmacenAjustes *m_almacen;
    QVBoxLayout *m_filasTitulos = nullptr;
    QVBoxLayout *m_filasSubtitulos = nullptr;
};

} // namespace zarvo::ui
