#include "documents/archivo_generado.h"

namespace zarvo::documents {

QString nombreSeguro(const QString &texto, const QString &porDefecto)
{
    // Un nombre de solo espacios o de caracteres de control cuenta como vacío.
    QString r = texto;
    for (QChar &c : r)
        if (QStringView(u"\\/:*?\"<>|").contains(c) || c.category() == QChar::Other_Control)
            c = c.category() == QChar::Other_Control ? u' ' : u'_';
    r = r.trimmed();
    return r.isEmpty() ? porDefecto : r;
}

} // namespace zarvo::documents
