/*
 * Keeps the full string in m_texto and gives QLabel only the part that fits. Setting the text,
 * resizing and changing the font or style all lead to recortar, which starts again from m_texto,
 * so a label that gets wider recovers the characters it had hidden.
 */
#include "ui/widgets/etiqueta_recortada.h"

#include <QEvent>
#include <QFontMetrics>

namespace zarvo::ui {

EtiquetaRecortada::EtiquetaRecortada(const QString &texto, QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText); // suele mostrar texto del usuario
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setTexto(texto);
}

void EtiquetaRecortada::setTexto(const QString &texto)
{
    if (texto == m_texto && !text().isNull())
        return;
    m_texto = texto;
    // The size hint is measured on m_texto, so layouts must hear of a new text even when the
    // visible, shortened one stays the same.
    updateGeometry();
    recortar();
}

QSize EtiquetaRecortada::sizeHint() const
{
    const QMargins m = contentsMargins();
    return {fontMetrics().horizontalAdvance(m_texto) + m.left() + m.right() + 2 * margin(),
            QLabel::sizeHint().height()};
}

QSize EtiquetaRecortada::minimumSizeHint() const
{
    return {fontMetrics().horizontalAdvance(QStringLiteral("M…")),
            QLabel::minimumSizeHint().height()};
}

void EtiquetaRecortada::resizeEvent(QResizeEvent *e)
{
    QLabel::resizeEvent(e);
    recortar();
}

void EtiquetaRecortada::changeEvent(QEvent *e)
{
    QLabel::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
        recortar();
}

void EtiquetaRecortada::recortar()
{
    const int ancho = contentsRect().width() - 2 * margin();
    // Se compara con el mismo ancho entero que da sizeHint(): elidedText mide con fracciones
    // y recortaría un texto que justo cabe.
    const QFontMetrics fm = fontMetrics();
    const QString visible = fm.horizontalAdvance(m_texto) <= ancho
                                ? m_texto
                                : fm.elidedText(m_texto, Qt::ElideRight, std::max(ancho, 0));
    // QLabel::setText can trigger a new layout pass, so an unchanged text is not set again on each
    // resize.
    if (visible != text())
        QLabel::setText(visible);
    setToolTip(visible == m_texto ? QString() : m_texto);
}

} // namespace zarvo::ui
