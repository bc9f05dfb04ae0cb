#pragma once
// El archivo que devuelve todo constructor de documentos, y el saneo de nombres de archivo.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zarvo::documents {

struct ArchivoGenerado
{
    QByteArray bytes;
    QString nombre; // nombre propuesto, con extensión
    QString mime;   // vacío en los documentos de procesador de texto
    QStringList avisos; // lo que el usuario debe saber del resultado (textos cortados…)
};

// El texto (o `porDefecto` si está vacío) con \ / : * ? " < > | cambiados por "_" y sin
// espacios en los bordes.
QString nombreSeguro(const QString &texto, const QString &porDefecto);

} // namespace zarvo::documents
