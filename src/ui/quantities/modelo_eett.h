#pragma once
// Partidas de la vista EETT: código, descripción, unidad y si tienen especificación. Las
// filas son las partidas que la búsqueda deja; buscar cambia solo esa lista, los códigos y
// estados se calculan una vez por documento.

#include "core/budget/presupuesto.h"

#include <QAbstractTableModel>
#include <QFont>

namespace zarvo::ui {

class ModeloEett : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int RolTieneEett = Qt::UserRole + 1;
    static constexpr int kColEett = 3;

    explicit ModeloEett(QObject *parent = nullptr);

    // Documento nuevo; `mostradas` son índices en `lineas` de las partidas visibles.
    void fijarDocumento(const budget::Presupuesto &doc, QList<qsizetype> mostradas);
    void fijarMostradas(QList<qsizetype> mostradas);
    // Índice en `lineas` de la fila.
    qsizetype linea(int fila) const { return m_mostradas.value(fila, -1); }
    void fijarFuente(const QFont &base);

    int rowCount(const QModelIndex &padre = {}) const override;
    int columnCount(const QModelIndex &padre = {}) const override;
    QVariant data(const QModelIndex &indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol = Qt::DisplayRole) const override;

private:
    struct Fila
    {
        QString codigo, descripcion, unidad;
        bool tieneEett = false;
    };
    QHash<qsizetype, Fila> m_filas; // por índice de línea, solo partidas
    QList<qsizetype> m_mostradas;
    QFont m_chica, m_media;
};

} // namespace zarvo::ui
