#pragma once
// Capa de comandos del editor de presupuesto: historial, selección, portapapeles de líneas
// y los comandos de línea. No sabe nada de widgets: la vista traduce eventos en llamadas y
// se redibuja cuando esta sesión avisa que el documento o la selección cambiaron.

#include "core/budget/historial.h"
#include "core/budget/presupuesto.h"

#include <QObject>
#include <QSet>

#include <functional>

namespace zarvo::budget {

struct SeleccionLineas
{
    QString actual;    // línea sobre la que actúan los comandos, o vacío
    QSet<QString> ids; // líneas seleccionadas

    // La línea actual se dibuja como seleccionada aunque no esté en el conjunto.
    bool marcada(const QString &id) const { return id == actual || ids.contains(id); }
    bool multiple() const { return ids.size() > 1; }
};

enum class CampoLinea { Codigo, Descripcion, Unidad, Cantidad, Precio };

class SesionEditor : public QObject
{
    Q_OBJECT
public:
    explicit SesionEditor(QObject *parent = nullptr);

    // Portapapeles de líneas del proceso: sobrevive a salir del editor y a cambiar de
    // proyecto, y no toca el portapapeles del sistema.
    static QList<LineaPresupuesto> &portapapeles();

    // Abre un documento: historial, selección y actual empiezan vacíos.
    void cargar(const Presupuesto &doc);
    const Presupuesto &documento() const { return m_historial.actual(); }
    const SeleccionLineas &seleccion() const { return m_seleccion; }
    const HistorialEdicion &historial() const { return m_historial; }

    // Todo cambio del documento pasa por aquí: se guarda el anterior para deshacer y el
    // cambio se aplica sobre una copia.
    void aplicarCambio(const std::function<void(Presupuesto &)> &cambio);
    // Cambio de una sola línea (una celda, el análisis de una partida): cuesta lo que la
    // línea, no el presupuesto. No debe cambiar el id ni el tipo de la línea.
    void aplicarCambioLinea(qsizetype indice,
                            const std::function<void(LineaPresupuesto &)> &cambio);
    // Línea que tocó el último cambio del documento, o -1 si pudo tocar cualquier cosa.
    qsizetype lineaDelUltimoCambio() const { return m_historial.lineaDelUltimoCambio(); }
    bool deshacer();
    bool rehacer();

    // Selección con el ratón.
    void pulsarFila(const QString &id, bool ctrl, bool shift);
    // Clic derecho: una fila no seleccionada pasa a ser la única; una seleccionada no cambia.
    void pulsarFilaDerecho(const QString &id);
    void fijarActual(const QString &id);
    void seleccionarTodo();
    void limpiarSeleccion();

    // Comandos de línea. Devuelven el mensaje a mostrar (vacío: ninguno).
    QString copiar(const QString &id = {});
    QString pegar(const QString &despuesDe = {});
    QString duplicarLinea(const QString &id);
    QString duplicarSeleccion();
    QString duplicarDesdeCinta();
    void eliminarLinea(const QString &id);
    QString eliminarSeleccion();
    void insertarEncabezado(TipoLinea tipo);
    QString moverActual(int delta);
    QString cambiarNivelActual(int delta);
    void restablecerCodigo(const QString &id);
    // Edición de una celda; un valor igual al guardado no es un cambio. Devuelve si cambió.
    bool editarCampo(const QString &id, CampoLinea campo, const QString &texto);
    bool editarNumero(const QString &id, CampoLinea campo, double valor);
    // Inserta líneas después de la actual (o al final) y deja la última como actual.
    void insertarLineas(const QList<LineaPresupuesto> &lineas);
    // El precio de cada partida con análisis pasa a ser el precio unitario del análisis.
    QString recalcularApu();

    qsizetype indiceDe(const QString &id) const;

signals:
    void documentoCambiado();
    void seleccionCambiada();

private:
    void fijarSeleccion(SeleccionLineas s);

    HistorialEdicion m_historial;
    SeleccionLineas m_seleccion;
};

// Copia profunda de una línea con un id nuevo.
LineaPresupuesto copiarConIdNuevo(const LineaPresupuesto &l);

} // namespace zarvo::budget
