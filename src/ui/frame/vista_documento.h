#pragma once
// Base de toda vista que trabaja sobre el documento del proyecto abierto. Tiene el documento
// en un SoporteDocumento (carga, guardado diferido, guardado al salir), muestra la página de
// espera ("Cargando proyecto…") mientras no hay documento y arma la cabecera con el símbolo, el
// título, "{nombre} · {archivo}" y los botones de la vista. Cada vista arma su contenido una
// vez y lo dibuja en mostrar(); los cambios pasan por editar(), que descarta los que dejan el
// documento igual.
//
// Uso:
//     MiVista::MiVista(QWidget *parent, AlmacenProyectos *almacen, std::function<QDateTime()>
//                      ahora)
//         : VistaDocumento(parent, almacen, std::move(ahora))
//     {
//         QVBoxLayout *v = armar({.icono = u"recibo"_s, .titulo = u"Estados de pago"_s});
//         agregarAcciones({botonNuevo});
//         ...
//     }
//     void MiVista::mostrar(const budget::Presupuesto &doc) { ... }
//     void MiVista::alBorrar(const QString &id) { editar([&](budget::Presupuesto &d) { ... }); }

#include "core/budget/presupuesto.h"
#include "ui/frame/vista_modulo.h"

#include <QDateTime>
#include <QList>
#include <QMargins>

#include <functional>

class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace zarvo::store {
class AlmacenProyectos;
}

namespace zarvo::ui {

class SoporteDocumento;

class VistaDocumento : public VistaModulo
{
    Q_OBJECT
public:
    void proyectoCambiado(const QString &idProyecto) override;
    bool confirmarSalida() override;
    void alSalir() override;

    SoporteDocumento *soporte() const { return m_soporte; }

    // Aplica `cambio` a una copia del documento y la entrega (entregar()). Un cambio que deja
    // el documento igual se descarta: no programa un guardado ni deja un paso para deshacer.
    // Devuelve si el documento cambió.
    bool editar(const std::function<void(budget::Presupuesto &)> &cambio);

signals:
    // El documento está dibujado (tras cargarlo o redibujar()).
    void documentoMostrado();

protected:
    // Cuándo se llama a mostrar().
    enum class Redibujo {
        AlCargar,     // tras cada carga; la vista redibuja lo que ella misma cambia
        AlReemplazar, // cada vez que el soporte reemplaza el documento (carga y cambios)
    };
    struct Opciones
    {
        Redibujo redibujo = Redibujo::AlCargar;
        // Abrir la vista guarda el documento tal como se cargó (refresca la fecha del proyecto).
        bool guardarAlCargar = false;
        // Los guardados del soporte se anuncian (proyectoGuardado) y sus fallos se avisan
        // (alFallarGuardado). Las vistas que graban cada cambio al momento lo hacen en la
        // respuesta de cada grabación.
        bool anunciarGuardados = true;
    };

    // Títulos de vista, por su clase de la hoja de estilo.
    enum class EstiloTitulo {
        Vista,   // "tituloVista": 18 px, seminegrita
        Grande,  // "tituloVistaGrande": 20 px, seminegrita
        Fuerte,  // "tituloVistaFuerte": 20 px, negrita
        Seccion, // "titulo": 16 px, seminegrita
    };
    // Forma de la página; lo omitido es lo de las vistas de obra (contenido desplazable con
    // el símbolo de 26 px y el título fuerte).
    struct Forma
    {
        QString icono{}; // vacío: sin símbolo
        int ladoIcono = 26;
        Qt::Alignment alineacionIcono = Qt::AlignTop;
        QString titulo{}; // vacío: sin cabecera
        EstiloTitulo estilo = EstiloTitulo::Fuerte;
        // Bajo el título, "{nombre} · {archivo}" (etiqueta "nombreProyecto" o `nombreSubtitulo`).
        bool subtitulo = true;
        QString nombreSubtitulo{};
        // Lo que va bajo el título en vez del subtítulo (p. ej. un resumen con cifras).
        QWidget *bajoTitulo = nullptr;
        int espacioTextos = 2; // entre título y subtítulo; -1: el del estilo
        // Márgenes alrededor de la página y del contenido; espacio entre sus partes.
        QMargins margenes{};
        bool desplazable = true;
        QString nombreDesplazable{};
        QMargins margenesContenido{24, 20, 24, 24};
        int espaciado = 16;
        // Sin página de espera: el contenido se ve siempre (la vista funciona sin proyecto).
        bool conEspera = true;
    };

    // Sin almacén se usa el del programa. `ahora` nulo: el reloj.
    VistaDocumento(QWidget *parent, store::AlmacenProyectos *almacen,
                   std::function<QDateTime()> ahora = {});
    VistaDocumento(QWidget *parent, store::AlmacenProyectos *almacen,
                   std::function<QDateTime()> ahora, const Opciones &opciones);

    // Arma la página de espera, el contenido y su cabecera; devuelve la capa del contenido,
    // bajo la cabecera. Se llama una vez, desde el constructor de la vista.
    QVBoxLayout *armar(const Forma &forma);
    // Los botones de la cabecera, a la derecha del título.
    void agregarAcciones(const QList<QWidget *> &acciones,
                         Qt::Alignment alineacion = Qt::AlignVCenter);
    QHBoxLayout *cabecera() const { return m_cabecera; }
    QLabel *avisoEspera() const { return m_espera; }

    bool hayDocumento() const;
    QDateTime ahora() const { return m_ahora(); }
    // Vuelve a dibujar el documento actual (tras un cambio que la vista hizo).
    void redibujar();
    // Como editar(), pero el cambio se escribe ya en el almacén y solo pasa a ser el
    // documento cuando el almacén lo confirma (las vistas que no muestran lo que no quedó
    // guardado). Si `cambio` devuelve falso no hay nada que grabar ni respuesta; si deja el
    // documento igual, `alTerminar` recibe vacío al tiro.
    void editarYGrabar(const std::function<bool(budget::Presupuesto &)> &cambio,
                       std::function<void(const QString &error)> alTerminar);

    // Justo antes de cargar otro proyecto (p. ej. olvidar lo elegido en el anterior).
    virtual void antesDeCargar() {}
    // Antes de guardar lo pendiente al salir (p. ej. entregar la celda abierta).
    virtual void antesDeSalir() {}
    // Dibuja el documento.
    virtual void mostrar(const budget::Presupuesto &doc) = 0;
    // No hay documento (sin proyecto, cargando o ilegible): olvidar lo mostrado.
    virtual void mostrarSinDocumento() {}
    // El texto de la página de espera según el estado del soporte; por omisión "Cargando
    // proyecto…".
    virtual void actualizarEspera(QLabel *aviso);
    // Lleva el documento editado al soporte; la vista con deshacer lo pasa por su historial.
    virtual void entregar(const budget::Presupuesto &doc);
    virtual void alFallarGuardado(const QString &error);

    // "Cargando proyecto…", "No hay un proyecto abierto." o "No se pudo abrir el proyecto. "
    // con el error del almacén.
    QString textoEstado() const;

private:
    void alCargar();
    void alReemplazar();
    void mostrarEspera();

    SoporteDocumento *m_soporte;
    std::function<QDateTime()> m_ahora;
    Opciones m_opciones;
    QStackedWidget *m_pila = nullptr;
    QLabel *m_espera = nullptr;
    QHBoxLayout *m_cabecera = nullptr;
    QLabel *m_nombre = nullptr;
};

} // namespace zarvo::ui
