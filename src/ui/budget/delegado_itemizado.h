#pragma once
// Pinta y edita las celdas del itemizado: fondos por tipo de línea, barra de la línea
// marcada, chevron de los encabezados, sangría, marcadores de posición y los botones de
// fila. Cada tecla en un editor de celda es un cambio del documento.

#include <QStyledItemDelegate>

class QCompleter;

namespace zarvo::ui {

class DelegadoItemizado : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Botones de la columna de botones, de izquierda a derecha.
    enum class BotonFila { Ninguno, Apu, Observacion, Duplicar, Eliminar };
    static constexpr int kAnchoChevron = 18;
    static constexpr int kLadoBoton = 30;
    static constexpr int kAnchoBotones = 4 * kLadoBoton;

    // Botón bajo la coordenada x relativa a la celda de botones.
    static BotonFila botonEn(int x, bool esPartida);
    // Rectángulo del chevron en la celda de código.
    static QRect rectChevron(const QRect &celda);

    // Fábrica opcional del completador de textos maestros para encabezados.
    void fijarCompletador(std::function<QCompleter *(QObject *padre, int tipo)> fabrica)
    {
        m_completador = std::move(fabrica);
    }

    void paint(QPainter *p, const QStyleOptionViewItem &op, const QModelIndex &i) const override;
    QWidget *createEditor(QWidget *padre, const QStyleOptionViewItem &op,
                          const QModelIndex &i) const override;
    void setEditorData(QWidget *editor, const QModelIndex &i) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *m, const QModelIndex &i) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &op,
                              const QModelIndex &i) const override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    bool helpEvent(QHelpEvent *e, QAbstractItemView *vista, const QStyleOptionViewItem &op,
                   const QModelIndex &i) override;
    // Texto de ayuda del botón o del chevron bajo la posición (relativa a la celda).
    static QString ayudaEn(const QModelIndex &i, const QRect &celda, const QPoint &pos);

signals:
    // Enter (+1) o Mayús+Enter (-1) en un editor de celda.
    void moverEdicion(const QModelIndex &desde, int direccion);

private:
    std::function<QCompleter *(QObject *, int)> m_completador;
};

} // namespace zarvo::ui
