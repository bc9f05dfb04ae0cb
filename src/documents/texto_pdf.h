#pragma once
// Sustitución de caracteres que se aplica a todo texto dibujado en un PDF: flechas,
// comparaciones, casillas y comillas tipográficas pasan a su forma ASCII. Las planillas y los
// documentos de texto conservan los caracteres originales.

#include <QString>
#include <QStringList>

namespace zarvo::documents {

QString sanearTextoPdf(const QString &texto);
QStringList sanearTextoPdf(const QStringList &lineas);

} // namespace zarvo::documents
