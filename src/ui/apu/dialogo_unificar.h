#pragma once
// Diálogo "Recursos del proyecto — unificar precios": lista los recursos con precios
// distintos entre análisis y da a cada uno un solo precio en todo el presupuesto. Cada
// unificación la aplica quien abre el diálogo (un cambio deshacible con su aviso); luego el
// diálogo vuelve a leer el documento, así lo unificado sale de la lista.

#include "core/budget/recursos_proyecto.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace zarvo::budget {
class SesionEditor;
}

namespace zarvo::ui {

class DialogoUnificar : public QWidget
{
    Q_OBJECT
public:
    using Documento = std::function<budget::Presupuesto()>;
    using Unificar
        = std::function<void(const QString &nombre, const QString &unidad, double precio)>;

    DialogoUnificar(Documento documento, Unificar unificar, QWidget *parent = nullptr);

    // Abre el diálogo modal sobre la ventana de `sobre`.
    static DialogoUnificar *abrir(QWidget *sobre, Documento documento, Unificar unificar,
                                  std::function<void()> alCerrar = {});
    // Desde el editor del presupuesto: cada unificación es un cambio deshacible de la sesión y
    // `aviso` recibe "Precio unificado: {nombre} ✓".
    static DialogoUnificar *abrirEnEditor(QWidget *sobre, budget::SesionEditor &sesion,
                                          std::function<void(const QString &)> aviso);

    const QList<budget::RecursoDelProyecto> &conDiferencias() const { return m_difieren; }
    QTableWidget *tabla() const { return m_tabla; }
    void todosAl(bool maximo);
    void unificarFila(int fila);
    // Vuelve a leer el documento y rehace las listas.
    void refrescar();

private:
    Documento m_documento;
    Unificar m_unificar;
    QList<budget::RecursoDelProyecto> m_difieren;
    QVBoxLayout *m_contenido;
    QTableWidget *m_tabla = nullptr;
};

} // namespace zarvo::ui
