#pragma once
// Lectores independientes de lo que escriben los documentos: poppler (pdftotext, pdfinfo)
// para los PDF y openpyxl para los XLSX. Cada uno recibe los bytes en memoria.

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace zarvo::pruebas {

using namespace Qt::Literals::StringLiterals;

inline QString escribirTemporal(const QTemporaryDir &dir, const QString &nombre,
                                const QByteArray &bytes)
{
    const QString ruta = dir.filePath(nombre);
    QFile f(ruta);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return ruta;
}

inline QByteArray correrLector(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.start(programa, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        qWarning("%s falló: %s", qPrintable(programa), p.readAllStandardError().constData());
    return p.readAllStandardOutput();
}

// Texto de una página (0: todas) con pdftotext.
inline QString textoPdf(const QByteArray &pdf, int pagina = 0, bool layout = true)
{
    QTemporaryDir dir;
    QStringList args;
    if (layout)
        args << u"-layout"_s;
    if (pagina > 0)
        args << u"-f"_s << QString::number(pagina) << u"-l"_s << QString::number(pagina);
    args << escribirTemporal(dir, u"d.pdf"_s, pdf) << u"-"_s;
    return QString::fromUtf8(correrLector(u"pdftotext"_s, args));
}

inline int paginasPdf(const QByteArray &pdf)
{
    QTemporaryDir dir;
    const QString info
        = QString::fromUtf8(correrLector(u"pdfinfo"_s, {escribirTemporal(dir, u"d.pdf"_s, pdf)}));
    const auto m = QRegularExpression(u"Pages:\\s+(\\d+)"_s).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

struct PalabraPdf
{
    QString texto;
    double x0, y0, x1, y1;
    int pagina;
};

// Palabras con su caja en puntos, con pdftotext -bbox.
inline QList<PalabraPdf> palabrasPdf(const QByteArray &pdf)
{
    QTemporaryDir dir;
    const QString html = QString::fromUtf8(
        correrLector(u"pdftotext"_s, {u"-bbox"_s, escribirTemporal(dir, u"d.pdf"_s, pdf), u"-"_s}));
    QList<PalabraPdf> r;
    int pagina = 0;
    static const QRegularExpression rx(
        uR"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"_s);
    for (auto it = rx.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(u"<page"_s)) {
            ++pagina;
            continue;
        }
        QString t = m.captured(5);
        t.replace(u"&amp;"_s, u"&"_s)
            .replace(u"&lt;"_s, u"<"_s)
            .replace(u"&gt;"_s, u">"_s)
            .replace(u"&quot;"_s, u"\""_s);
        r.append({t, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                  m.captured(4).toDouble(), pagina});
    }
    return r;
}

inline const PalabraPdf *buscarPalabra(const QList<PalabraPdf> &palabras, const QString &texto,
                                       int pagina = 1)
{
    for (const PalabraPdf &p : palabras)
        if (p.texto == texto && p.pagina == pagina)
            return &p;
    return nullptr;
}
// La palabra apunta dentro de la lista: con una lista temporal quedaría colgando.
const PalabraPdf *buscarPalabra(QList<PalabraPdf> &&, const QString &, int = 1) = delete;

// El libro leído con openpyxl (tests/documents/leer_xlsx.py): hojas, celdas con valor, tipo,
// formato y estilo, combinaciones y anchos.
inline QJsonObject leerXlsx(const QByteArray &xlsx)
{
    QTemporaryDir dir;
    const QByteArray json = correrLector(
        u"/usr/bin/python3"_s, {QStringLiteral(ZARVO_FIXTURES "/../documents/leer_xlsx.py"),
                                escribirTemporal(dir, u"libro.xlsx"_s, xlsx)});
    return QJsonDocument::fromJson(json).object();
}

} // namespace zarvo::pruebas
