#pragma once
// Piezas del mismo aspecto para las pestañas de responsabilidades.

#include <QFrame>
#include <QLabel>
#include <QString>

namespace zarvo::ui::colab {

// Texto plano (nunca marcado); `clase` la toma la hoja de estilo.
inline QLabel *etiqueta(const QString &texto, const QString &clase = {})
{
    auto *l = new QLabel(texto);
    l->setTextFormat(Qt::PlainText);
    if (!clase.isEmpty())
        l->setProperty("clase", clase);
    return l;
}

inline QFrame *tarjeta()
{
    auto *f = new QFrame;
    f->setProperty("clase", QStringLiteral("tarjeta"));
    return f;
}

} // namespace zarvo::ui::colab
