#pragma once
// El archivo que devuelve todo constructor de documentos, y el saneo de nombres de archivo.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zarvo::documents {

struct ArchivoGenerado
{
    QByteArray bytes;
    QString nombre;     // nombre propuesto, con extensión
    QString mime;       // vacío en los documentos de procesador de texto
    QStringList avisos; // lo que el usuario debe saber del resultado (textos cortados…)
};

// El texto con \ / : * ? " < > | cambiados por "_", los caracteres de control por espacios
// y sin espacios en los bordes; `porDefecto` si así queda vacío.
QString nombreSeguro(const QString &texto, const QString &porDefecto);

} // namespace zarvo::documents
