/*
 * Builds a floating bar with the count of selected lines and the buttons that act on them. A click
 * only emits `accion` with the button's key, so the work is left to whoever is connected. The bar
 * starts hidden, and it must be shown before it is positioned, because placing a hidden bar does
 * nothing.
 */
#include "ui/budget/barra_seleccion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace zarvo::ui {

BarraSeleccion::BarraSeleccion(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("barraSeleccion"));
    setProperty("clase", QStringLiteral("tarjeta"));
    auto *bs = new QHBoxLayout(this);
    bs->setContentsMargins(10, 4, 10, 4);
    m_texto = new QLabel;
    m_texto->setTextFormat(Qt::RichText);
    bs->addWidget(m_texto);
    bs->addStretch();
    // The key is captured by value because the lambda outlives this constructor call.
    auto botonBarra = [&](const QString &texto, const QString &tip, const QString &clave) {
        auto *b = new QPushButton(texto);
        if (!tip.isEmpty())
            b->setToolTip(tip);
        b->setCursor(Qt::PointingHandCursor);
        connect(b, &QPushButton::clicked, this, [this, clave] { emit accion(clave); });
        bs->addWidget(b);
        return b;
    };
    botonBarra(QStringLiteral("Copiar"), QStringLiteral("Copiar (Ctrl+C)"),
               QStringLiteral("copiar"));
    m_pegar = botonBarra(QStringLiteral("Pegar"), QStringLiteral("Pegar (Ctrl+V)"),
                         QStringLiteral("pegar"));
    botonBarra(QStringLiteral("Duplicar"), {}, QStringLiteral("duplicar"));
    botonBarra(QStringLiteral("Eliminar"), {}, QStringLiteral("eliminar"));
    botonBarra(QStringLiteral("Todo"), QStringLiteral("Seleccionar todo (Ctrl+A)"),
               QStringLiteral("todo"));
    botonBarra(QStringLiteral("Limpiar"), QStringLiteral("Limpiar selección (Esc)"),
               QStringLiteral("limpiar"));
    hide();
}

void BarraSeleccion::mostrarCuenta(qsizetype lineas, bool hayPortapapeles)
{
    m_texto->setText(u"<b>" + QString::number(lineas) + u"</b> líneas seleccionadas");
    m_pegar->setVisible(hayPortapapeles);
}

void BarraSeleccion::ubicar(const QRect &area)
{
    if (isHidden())
        return;
    // Leaves at least 8 px on each side of the area. A 500 px bar in an 800 px area starts 150 px
    // from its left edge.
    const QSize t = sizeHint().boundedTo(QSize(area.width() - 16, 200));
    setGeometry(area.left() + (area.width() - t.width()) / 2, area.bottom() - t.height() - 8,
                t.width(), t.height());
    // It shares its parent with other widgets, so it must be brought above them.
    raise();
}

} // namespace zarvo::ui
