#pragma once
// Piezas de las pestañas de calidad: campos que avisan cada cambio, selectores, tarjetas con
// título y botones, y tablas de filas editables hechas de widgets.

#include "core/budget/presupuesto.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QComboBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace zarvo::ui {

class CampoFecha;

QLineEdit *campoTexto(const QString &valor, const QString &placeholder,
                      std::function<void(const QString &)> alCambiar, int ancho = 0);
// Número con "," o "." decimal; lo que no es número guarda 0.
QLineEdit *campoNumero(double valor, std::function<void(double)> alCambiar, int ancho);
QPlainTextEdit *areaTexto(const QString &valor, int lineas,
                          std::function<void(const QString &)> alCambiar);
QComboBox *selector(const QStringList &opciones, int actual, std::function<void(int)> alCambiar,
                    int ancho = 0);
CampoFecha *campoFecha(const QString &iso, std::function<void(const QString &)> alCambiar,
                       int ancho = 0);
// Partidas del presupuesto en orden, "{código} · {descripción}", tras la opción vacía.
QComboBox *selectorPartida(const budget::Presupuesto &doc, const std::optional<QString> &id,
                           const QString &vacio,
                           std::function<void(std::optional<QString>)> alCambiar, int ancho = 0);
QPushButton *boton(const QString &texto, const QString &icono = {}, bool primario = false);
QToolButton *botonBorrar(std::function<void()> alBorrar);
QLabel *etiquetaPlana(const QString &texto, const QString &clase = {});
QLabel *pildora(const QString &texto, const QColor &color, bool fondoSuave);
// Texto suave que se parte en líneas (la tabla aún vacía).
QLabel *vacio(const QString &texto);
// Envoltura que desplaza de lado una tabla más ancha que la vista.
QWidget *desplazableLateral(QWidget *contenido);

// Tarjeta con un encabezado (título y botones a la derecha) y su cuerpo.
struct Tarjeta
{
    QFrame *marco;
    QHBoxLayout *botones;
    QVBoxLayout *cuerpo;
};
Tarjeta tarjeta(const QString &titulo, const QString &subtitulo = {});
// Tarjeta con solo un título y una línea suave (nada elegido).
QWidget *tarjetaVacia(const QString &titulo, const QString &texto);

// Tabla de widgets: encabezados con anchos (0: la columna flexible).
struct TablaWidgets
{
    QWidget *widget;
    QGridLayout *grilla;
    int filas = 0;
    void agregarFila(const QList<QWidget *> &celdas);
};
TablaWidgets tablaWidgets(const QStringList &encabezados, const QList<int> &anchos,
                          int anchoMinimo = 0);

} // namespace zarvo::ui
