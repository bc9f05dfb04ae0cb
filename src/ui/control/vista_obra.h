#pragma once
// Esqueleto de las vistas de obra (control, estados de pago, cierre): el documento del proyecto
// en un SoporteDocumento (carga, guardado diferido, guardado al salir), "Cargando proyecto…"
// mientras llega, y la cabecera con el símbolo, el título, "{nombre} · {archivo}" y los botones
// de la vista sobre un contenido que se desplaza. Cada vista solo arma su contenido y dibuja el
// documento en mostrar().
//
// Uso:
//     MiVista::MiVista(QWidget *parent, AlmacenProyectos *almacen, std::function<QDateTime()>
//     ahora)
//         : VistaObra(parent, almacen, std::move(ahora))
//     {
//         QVBoxLayout *v = armar(u"recibo"_s, u"Estados de pago"_s, {botonNuevo});
//         QHBoxLayout *tejas = new QHBoxLayout;  v->addLayout(tejas);
//         m_total = agregarTeja(tejas, u"Total"_s, u"tejaTotal"_s, true);
//     }
//     void MiVista::mostrar(const budget::Presupuesto &doc) { ... }

#include "core/budget/presupuesto.h"
#include "ui/frame/vista_modulo.h"

#include <QDateTime>
#include <QList>

#include <functional>

class QBoxLayout;
class QFrame;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace zarvo::store {
class AlmacenProyectos;
}

namespace zarvo::ui {

class SoporteDocumento;

class VistaObra : public VistaModulo
{
    Q_OBJECT
public:
    void proyectoCambiado(const QString &idProyecto) override;
    bool confirmarSalida() override;
    void alSalir() override;

    SoporteDocumento *soporte() const { return m_soporte; }

signals:
    // El documento cargado ya está dibujado.
    void documentoMostrado();

protected:
    // Sin almacén se usa el del programa. `ahora` nulo: el reloj.
    VistaObra(QWidget *parent, store::AlmacenProyectos *almacen, std::function<QDateTime()> ahora);

    // Cabecera y área desplazable; devuelve la capa donde va el contenido, bajo la cabecera.
    // Se llama una vez, desde el constructor de la vista.
    QVBoxLayout *armar(const QString &icono, const QString &titulo,
                       const QList<QWidget *> &acciones);
    // Teja de cifra: título suave y valor grande (dorado si se pide). Devuelve la etiqueta del
    // valor, con nombre `nombre` + "Valor".
    QLabel *agregarTeja(QBoxLayout *fila, const QString &titulo, const QString &nombre,
                        bool dorado);

    bool hayDocumento() const;
    QDateTime ahora() const { return m_ahora(); }

    // Justo antes de cargar otro proyecto (p. ej. olvidar lo elegido en el anterior).
    virtual void antesDeCargar() {}
    // Dibuja el documento recién cargado.
    virtual void mostrar(const budget::Presupuesto &doc) = 0;

private:
    void alCargar();

    SoporteDocumento *m_soporte;
    std::function<QDateTime()> m_ahora;
    QStackedWidget *m_pila = nullptr;
    QLabel *m_nombre = nullptr;
};

// Piezas del mismo aspecto para el contenido de las vistas de obra.
namespace obra {
// Texto plano (nunca marcado); `clase` la toma la hoja de estilo ("suave").
QLabel *etiqueta(const QString &texto, const QString &clase = {});
QFrame *tarjeta(const QString &nombre);
QLabel *tituloTarjeta(const QString &texto);
} // namespace obra

} // namespace zarvo::ui
