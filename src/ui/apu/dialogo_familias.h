#pragma once
// Diálogo "Gestionar familias" de la pestaña Catálogo maestro: renombrar una familia
// escribiendo su nombre, fusionarla con otra o borrarla (sus recursos pasan a "Sin
// clasificar"). Cada operación se escribe al momento y la tabla se vuelve a leer.

#include "core/apu/catalogos.h"

#include <QWidget>

class QTableWidget;

namespace zarvo::ui {

class DialogoFamilias : public QWidget
{
    Q_OBJECT
public:
    DialogoFamilias(apu::Catalogos &catalogos, bool manoObra, QWidget *parent = nullptr);
    // Abre el diálogo modal sobre la ventana de `sobre`; devuelve el cuerpo.
    static DialogoFamilias *abrir(QWidget *sobre, apu::Catalogos &catalogos, bool manoObra);

    QTableWidget *tabla() const { return m_tabla; }
    void renombrar(const QString &de, const QString &a);
    void borrar(const QString &familia);

signals:
    void familiasCambiadas();

private:
    void llenar();

    apu::Catalogos &m_catalogos;
    bool m_manoObra;
    QTableWidget *m_tabla;
};

} // namespace zarvo::ui
