#pragma once
// Anchos de las columnas del itemizado: los de fábrica o los que el usuario arrastró (se
// recuerdan en los ajustes). La descripción llena el ancho que sobra en la grilla; en una
// ventana angosta las columnas de cifras ceden un poco antes que aparezca una barra horizontal.

#include <QObject>

class QTableView;

namespace zarvo::ui {

class AnchosItemizado : public QObject
{
public:
    // Sigue el ancho visible de `tabla` y los arrastres de su encabezado.
    explicit AnchosItemizado(QTableView *tabla);

    // Los anchos guardados (o los de fábrica), y la descripción al ancho que sobra.
    void cargar();
    void ajustarDescripcion();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void anchoCambiado(int seccion, int anterior, int nuevo);

    QTableView *m_tabla;
    bool m_automaticos = true;
    int m_descripcionElegida = 220; // ancho de la descripción que eligió el usuario
    bool m_ajustando = false;
};

} // namespace zarvo::ui
