#pragma once
// Celdas de la tabla de programa: las editables se ven como campos (con su marcador gris
// cuando están vacías), capítulos y subcapítulos sombreados y, bajo los días, el botón
// "sug. N d" que aplica los días que da el rendimiento. Los números se entregan al modelo en
// cada tecla, las fechas al confirmarlas.

#include <QStyledItemDelegate>

namespace zarvo::ui {

class DelegadoPrograma : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Alto de las filas: el campo y, debajo, la sugerencia de días.
    static constexpr int kAltoFila = 40;
    // Zona de "sug. N d" dentro de la celda de días.
    static QRect zonaSugerencia(const QRect &celda);

    void paint(QPainter *p, const QStyleOptionViewItem &opcion,
               const QModelIndex &i) const override;
    QWidget *createEditor(QWidget *padre, const QStyleOptionViewItem &opcion,
                          const QModelIndex &i) const override;
    void setEditorData(QWidget *editor, const QModelIndex &i) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *modelo,
                      const QModelIndex &i) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &opcion,
                              const QModelIndex &i) const override;
    bool editorEvent(QEvent *evento, QAbstractItemModel *modelo, const QStyleOptionViewItem &opcion,
                     const QModelIndex &i) override;
    // Escape en un campo numérico vuelve al valor que tenía al abrirlo (cada tecla ya se había
    // guardado, así que se guarda de nuevo ese valor).
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    bool helpEvent(QHelpEvent *evento, QAbstractItemView *vista, const QStyleOptionViewItem &opcion,
                   const QModelIndex &i) override;

private:
    static QRect zonaCampo(const QRect &celda, bool conSugerencia);
};

} // namespace zarvo::ui
