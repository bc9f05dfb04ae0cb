#include "documents/archivo_generado.h"

namespace zarvo::documents {

QString nombreSeguro(const QString &texto, const QString &porDefecto)
{
    QString r = texto.isEmpty() ? porDefecto : texto;
    for (QChar &c : r)
        if (QStringView(u"\\/:*?\"<>|").contains(c))
            c = u'_';
    return r.trimmed();
}

} // namespace zarvo::documents
