// Dibuja el ícono SVG del programa en PNG a los tamaños del tema de íconos del escritorio
// (hicolor). Se usa al compilar el paquete: renderizar_icono entrada.svg carpeta lado...
// deja carpeta/<lado>x<lado>/apps/<nombre>.png.

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "uso: renderizar_icono entrada.svg carpeta lado...\n");
        return 2;
    }
    QSvgRenderer svg(args.at(1));
    if (!svg.isValid()) {
        std::fprintf(stderr, "no se pudo leer %s\n", qPrintable(args.at(1)));
        return 1;
    }
    const QString nombre = QFileInfo(args.at(1)).completeBaseName();
    for (qsizetype i = 3; i < args.size(); ++i) {
        const int lado = args.at(i).toInt();
        if (lado <= 0)
            return 2;
        QImage img(lado, lado, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        svg.render(&p);
        p.end();
        const QString carpeta = QStringLiteral("%1/%2x%2/apps").arg(args.at(2)).arg(lado);
        QDir().mkpath(carpeta);
        if (!img.save(carpeta + u'/' + nombre + QStringLiteral(".png"))) {
            std::fprintf(stderr, "no se pudo escribir en %s\n", qPrintable(carpeta));
            return 1;
        }
    }
    return 0;
}
