#pragma once
// Tabla "Programación y avance por partida": una fila por línea del presupuesto (capítulos y
// subcapítulos ocupan la fila entera) y, en las partidas, su ventana, días, cuadrilla,
// rendimiento, cantidad ejecutada y los porcentajes al corte. Editar no cambia el registro: el
// modelo entrega el texto escrito a quien lo usa, que edita el control y avisa con
// filaCambiada() o cifrasCambiadas().

#include "core/budget/numeracion.h"
#include "core/budget/presupuesto.h"
#include "core/control/avance.h"
#include "core/control/control_obra.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace zarvo::ui {

class ModeloPrograma : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Columna {
        Codigo,
        Partida,
        Unidad,
        Cantidad,
        Inicio,
        Termino,
        Dias,
        Trab,
        Rend,
        Ejecutada,
        Prog,
        Real,
        NColumnas
    };
    enum class TipoFila { Titulo, Subtitulo, Partida, Vacio };
    enum Rol {
        RolTipoFila = Qt::UserRole + 1, // int(TipoFila)
        RolMarcador,                    // texto gris de una celda vacía
        RolSugerencia,                  // días sugeridos (0: ninguno)
        RolDiscrepa,                    // la duración no es la sugerida
    };

    explicit ModeloPrograma(QObject *parent = nullptr);

    // Claves de las columnas en los anchos guardados, en orden.
    static const QStringList &claves();

    // Rehace las filas. `control` y `avances` son de quien llama y deben vivir mientras el
    // modelo los muestre (avances: uno por partida, en el orden del documento).
    void cargar(const budget::Presupuesto &doc, const control::ControlObra *control,
                const QList<control::AvancePartida> *avances);
    // Cambió el control o el avance de una partida (misma estructura). La celda que se está
    // editando queda fuera del aviso: la vista le devolvería a su campo abierto el valor
    // guardado y se perdería lo que se escribe ("-" o "1," aún no son números).
    void filaCambiada(int fila, int columnaEditada = -1);
    // Cambiaron cifras de todas las filas (corte, fechas generales, jornada).
    void cifrasCambiadas();

    TipoFila tipoFila(int fila) const;
    QString idFila(int fila) const;
    int filaDe(const QString &idPartida) const;
    // Aplica los días sugeridos como si se hubieran escrito.
    void aplicarSugerencia(int fila);

    // Recibe el id de la partida, la columna y el texto escrito (fechas: "yyyy-MM-dd").
    void setAlEditar(std::function<void(const QString &, Columna, const QString &)> f)
    {
        m_alEditar = std::move(f);
    }

    int rowCount(const QModelIndex &padre = {}) const override;
    int columnCount(const QModelIndex &padre = {}) const override;
    QVariant data(const QModelIndex &i, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &i) const override;
    bool setData(const QModelIndex &i, const QVariant &valor, int rol = Qt::EditRole) override;

private:
    struct Fila
    {
        TipoFila tipo = TipoFila::Vacio;
        qsizetype linea = -1;
        int avance = -1; // índice en los avances (solo partidas)
        QString codigo;
    };
    const budget::LineaPresupuesto &linea(const Fila &f) const { return m_doc.lineas[f.linea]; }
    QVariant datoPartida(const Fila &f, int columna, int rol) const;
    bool tieneManoObra(const Fila &f) const;

    budget::Presupuesto m_doc;
    const control::ControlObra *m_control = nullptr;
    const QList<control::AvancePartida> *m_avances = nullptr;
    QList<Fila> m_filas;
    std::function<void(const QString &, Columna, const QString &)> m_alEditar;
};

} // namespace zarvo::ui
