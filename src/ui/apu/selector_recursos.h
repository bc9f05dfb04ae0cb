#pragma once
// Campo de búsqueda sobre el maestro de recursos (mano de obra o materiales y equipos) con su
// lista emergente de resultados; lo usa cada sección del editor de análisis.

#include "core/apu/catalogos.h"

#include <QList>
#include <QWidget>

class QLineEdit;
class QListWidget;

namespace zarvo::ui {

// Campo de búsqueda sobre el maestro de recursos con su lista emergente de resultados.
class SelectorRecursos : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kResultados = 8;

    // `capa` es el widget sobre el que flota la lista (para que no la recorte la sección).
    SelectorRecursos(bool manoObra, const apu::Catalogos &catalogos, QWidget *capa,
                     QWidget *parent = nullptr);
    QLineEdit *campo() const { return m_campo; }
    QListWidget *lista() const { return m_lista; }
    const QList<apu::RecursoCatalogo> &resultados() const { return m_resultados; }

signals:
    void elegido(const zarvo::apu::RecursoCatalogo &recurso);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void buscar();
    void elegir(int fila);
    void ubicarLista();

    bool m_manoObra;
    const apu::Catalogos &m_catalogos;
    QWidget *m_capa;
    QLineEdit *m_campo;
    QListWidget *m_lista;
    QList<apu::RecursoCatalogo> m_resultados;
};

} // namespace zarvo::ui
