#pragma once
// Modelo de la grilla del itemizado: una fila por línea visible. Lee la sesión del editor y
// guarda en caché los códigos, subtotales y totales del documento actual; las ediciones
// de celda van a la sesión, que devuelve el documento nuevo (el modelo nunca toca el
// registro por su cuenta).

#include "core/budget/numeracion.h"
#include "core/budget/sesion_editor.h"
#include "core/budget/totales.h"

#include <QAbstractTableModel>
#include <QSet>

namespace zarvo::ui {

class ModeloItemizado : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Columna {
        ColCodigo,
        ColDescripcion,
        ColUnidad,
        ColCantidad,
        ColPrecio,
        ColTotal,
        ColBotones,
        NumColumnas
    };
    enum Rol {
        RolTipo = Qt::UserRole + 1, // int de budget::TipoLinea
        RolId,
        RolCodigoManual, // bool: la línea tiene un código manual no vacío
        RolContraido,    // bool: encabezado contraído
        RolCebra,        // bool: partida visible par
        RolMarcada,      // bool: actual o seleccionada
        RolCoincide,     // bool: coincide con la búsqueda
        RolObservacion,  // texto de la nota
        RolValorNumero,  // double crudo (cantidad o precio) para el editor numérico
        RolEditable,     // bool
    };

    explicit ModeloItemizado(budget::SesionEditor *sesion, QObject *parent = nullptr);

    int rowCount(const QModelIndex &padre = {}) const override;
    int columnCount(const QModelIndex &padre = {}) const override;
    QVariant data(const QModelIndex &indice, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override;
    Qt::ItemFlags flags(const QModelIndex &indice) const override;
    bool setData(const QModelIndex &indice, const QVariant &valor, int rol) override;

    // Índice en el documento de la fila visible, y al revés (-1 si está oculta).
    qsizetype lineaDeFila(int fila) const;
    int filaDeLinea(qsizetype linea) const;
    int filaDeId(const QString &id) const;
    const budget::LineaPresupuesto &linea(int fila) const;

    void alternarContraido(const QString &id);
    const QSet<QString> &contraidos() const { return m_contraidos; }
    void fijarBusqueda(const QString &texto);
    int coincidencias() const { return m_coincidencias; }
    // Primera fila visible después de `desde` que coincide con la búsqueda, dando la vuelta
    // al final; -1 si ninguna.
    int siguienteCoincidencia(int desde) const;

    const budget::ResultadoNumeracion &numeracion() const { return m_numeracion; }
    const budget::TotalesPresupuesto &totales() const { return m_totales; }
    double factor() const { return m_factor; }
    bool modoAnalisis() const { return m_modoAnalisis; }

    // Títulos y anchos de las columnas.
    static QString clave(Columna c);

private:
    void documentoCambiado();
    void recalcular();
    void recalcularVisibles();
    void recalcularBusqueda();

    budget::SesionEditor *m_sesion;
    QSet<QString> m_contraidos;
    QString m_busqueda; // normalizada
    budget::ResultadoNumeracion m_numeracion;
    budget::TotalesPresupuesto m_totales;
    double m_factor = 1;
    bool m_modoAnalisis = false;
    QList<qsizetype> m_visibles; // fila → índice de línea
    QList<int> m_filaDeLinea;    // índice de línea → fila (o -1)
    QList<bool> m_cebra;         // por fila
    QList<bool> m_coincide;      // por línea
    int m_coincidencias = 0;
    int m_lineasAntes = -1;
};

} // namespace zarvo::ui
