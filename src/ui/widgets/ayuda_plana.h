#pragma once
// Las ayudas emergentes interpretan como marcado un texto que lo parece ("<b>…"). Los textos
// del usuario (descripciones de partidas) pasan por aquí para verse tal como se escribieron.

#include <QString>
#include <QTextDocument>

namespace zarvo::ui {

inline QString ayudaPlana(const QString &texto)
{
    if (!Qt::mightBeRichText(texto))
        return texto;
    QString html = texto.toHtmlEscaped();
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + html + QStringLiteral("</p>");
}

} // namespace zarvo::ui
