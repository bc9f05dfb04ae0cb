#pragma once
// Sugerencias del maestro de textos para la celda de descripción de los encabezados: un
// completador por tipo (títulos y subtítulos) sobre listas compartidas, de modo que
// recargar una vez actualiza todas las celdas. Las partidas no reciben sugerencias.

#include "core/budget/presupuesto.h"

#include <QObject>

class QCompleter;
class QLineEdit;
class QStringListModel;

namespace zarvo::comun {
class AlmacenAjustes;
}

namespace zarvo::ui {

class SugerenciasTitulos : public QObject
{
    Q_OBJECT
public:
    // Lee las listas al crearse; `almacen` nulo usa el del usuario.
    explicit SugerenciasTitulos(QObject *parent = nullptr,
                                comun::AlmacenAjustes *almacen = nullptr);

    // Vuelve a leer las dos listas (tras cada cambio en el maestro).
    void recargar();

    // Completador compartido de ese tipo de línea; nulo para partidas.
    QCompleter *completador(budget::TipoLinea tipo) const;
    // Completador nuevo, propiedad de `padre`, sobre la misma lista del tipo (también se
    // actualiza con recargar); nulo para partidas. Sirve de fábrica para los editores de
    // celda que se crean y destruyen.
    QCompleter *crearCompletador(budget::TipoLinea tipo, QObject *padre) const;

    // Pone en el campo el completador que corresponde al tipo de la línea, o lo quita si es
    // una partida. Se puede llamar de nuevo cuando la línea cambia de nivel.
    void instalarEn(QLineEdit *campo, budget::TipoLinea tipo) const;

private:
    comun::AlmacenAjustes *m_almacen;
    QStringListModel *m_titulos;
    QStringListModel *m_subtitulos;
    QCompleter *m_completadorTitulos;
    QCompleter *m_completadorSubtitulos;
};

} // namespace zarvo::ui
