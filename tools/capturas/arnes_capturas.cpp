/*
 * Sets up an isolated run: the constructor takes exactly one argument, creates that output folder
 * and opens the settings and project stores inside a temporary data folder. With another argument
 * count it returns early, leaving the folder name empty and both stores null, so listo() has to be
 * checked before the other methods are used. After that, callers create projects, grab widgets
 * once per theme and finish through terminar().
 */
#include "tools/capturas/arnes_capturas.h"

#include "ui/theme/tema.h"

#include <QDir>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>

namespace zarvo::capturas {

using namespace Qt::Literals::StringLiterals;

void esperar(int ms)
{
    QEventLoop bucle;
    QTimer::singleShot(ms, &bucle, &QEventLoop::quit);
    bucle.exec();
}

Arnes::Arnes(int &argc, char **argv, const char *programa)
    : m_app(std::make_unique<QApplication>(argc, argv))
{
    if (m_app->arguments().size() != 2) {
        std::fprintf(stderr, "uso: %s carpeta\n", programa);
        return;
    }
    m_carpeta = m_app->arguments().at(1);
    QDir().mkpath(m_carpeta);
    qputenv("ZARVO_DATOS", m_datos.path().toUtf8());
    m_ajustes = std::make_unique<comun::AlmacenAjustes>(m_datos.filePath(u"ajustes.ini"_s));
    m_almacen = std::make_unique<store::AlmacenProyectos>(m_datos.path());
}

Arnes::~Arnes()
{
    // El almacén termina su hilo antes que la aplicación.
    m_almacen.reset();
    m_ajustes.reset();
}

std::optional<QString> Arnes::crearProyecto(const budget::Presupuesto &doc)
{
    const auto id = m_almacen->crearProyecto(doc).result();
    m_almacen->esperarPendientes();
    if (!id) {
        std::fprintf(stderr, "%s\n", qPrintable(id.error()));
        return std::nullopt;
    }
    return *id;
}

void Arnes::porTema(const std::function<void(const QString &sufijo)> &captura)
{
    for (const char *tema : {ui::kTemaClaro, ui::kTemaOscuro}) {
        ui::aplicarTema(QString::fromLatin1(tema), m_ajustes.get());
        captura(u"-"_s + QString::fromLatin1(tema) + u".png"_s);
    }
}

bool Arnes::guardar(QWidget &w, const QString &nombre, const QString &sufijo) const
{
    // grab() renders the widget itself, so other windows on top do not show. The image format
    // follows from the extension carried by the suffix.
    return w.grab().save(m_carpeta + u'/' + nombre + sufijo);
}

int Arnes::terminar(int codigo)
{
    m_almacen->esperarPendientes();
    if (codigo == 0)
        std::printf("capturas en %s\n", qPrintable(m_carpeta));
    return codigo;
}

} // namespace zarvo::capturas
