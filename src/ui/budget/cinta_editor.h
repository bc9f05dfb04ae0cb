#pragma once
// Cinta del editor: fila de acceso rápido y tres pestañas ("Inicio", "Económico", "Datos")
// con grupos de botones. Cada botón emite su clave de acción; el editor decide qué hace.

#include <QHash>
#include <QWidget>

class QToolButton;
class QStackedWidget;
class QButtonGroup;

namespace zarvo::ui {

class CintaEditor : public QWidget
{
    Q_OBJECT
public:
    explicit CintaEditor(QWidget *parent = nullptr);

    // Muestra u oculta el botón de una acción (los que dependen de diálogos que aún no
    // están disponibles no se muestran).
    void mostrarAccion(const QString &clave, bool visible);
    void habilitarAccion(const QString &clave, bool habilitada);
    QToolButton *boton(const QString &clave) const { return m_botones.value(clave); }
    // "inicio", "economico" o "datos".
    QString pestana() const;
    void fijarPestana(const QString &clave);

signals:
    void accion(const QString &clave);

private:
    enum class Tono { Oro, Verde, Azul, Ambar };
    struct Boton
    {
        const char *clave;
        const char *etiqueta;
        const char *icono;
        Tono tono;
        bool primario = false;
    };
    QWidget *grupo(const QString &titulo, std::initializer_list<Boton> botones);
    QToolButton *crearBoton(const Boton &b);
    QToolButton *botonRapido(const char *clave, const char *tooltip, const char *icono);
    void repintarIconos();

    QHash<QString, QToolButton *> m_botones;
    QHash<QToolButton *, QPair<QString, Tono>> m_iconos;
    QStackedWidget *m_paginas = nullptr;
    QButtonGroup *m_pestanas = nullptr;
};

} // namespace zarvo::ui
