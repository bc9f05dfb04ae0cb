#pragma once
// Lista de resultados de la biblioteca de partidas: una vista sobre un modelo, con cada fila
// pintada por el delegado (ícono, nombre, marcas, unidad, precio y botones). Buscar en el
// catálogo completo rehace solo el modelo; no se crea un widget por fila.

#include "core/apu/catalogos.h"

#include <QListView>

namespace zarvo::ui {

class ListaBiblioteca : public QListView
{
    Q_OBJECT
public:
    static constexpr int kAltoFila = 34;
    enum class Zona { Ninguna, Fila, Editar, Quitar, Restablecer };

    explicit ListaBiblioteca(QWidget *parent = nullptr);

    // `modificadas[i]`: la entrada incorporada i fue cambiada por el usuario y puede
    // restablecerse (el botón ocupa el lugar del de quitar).
    void fijarPartidas(const QList<apu::PartidaModelo> &partidas,
                       const QList<bool> &modificadas = {});
    const QList<apu::PartidaModelo> &partidas() const;
    // Rectángulo de una zona de la fila (coordenadas del viewport), para pruebas y clics.
    QRect rectZona(int fila, Zona zona) const;

signals:
    void insertar(int fila);
    void editar(int fila);
    void quitar(int fila);
    void restablecer(int fila);

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    bool viewportEvent(QEvent *e) override;

private:
    Zona zonaEn(const QPoint &pos, int *fila) const;

    class Modelo;
    class Delegado;
    Modelo *m_modelo;
};

} // namespace zarvo::ui
