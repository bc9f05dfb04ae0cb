#pragma once
// Ayudas de las pruebas de widgets. Solo cabecera: así zarvo_pruebas_comun sigue sin
// depender de QtWidgets.

#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <QWidget>

namespace zarvo::pruebas {

// Hijo con nombre de objeto; si falta, la prueba no puede seguir y se aborta con su nombre.
template<typename T>
T *hijo(QWidget *padre, const QString &nombre)
{
    T *w = padre->findChild<T *>(nombre);
    if (!w)
        qFatal("falta el widget %s", qPrintable(nombre));
    return w;
}

// Los widgets quitados con deleteLater siguen siendo hijos hasta que esto corre.
inline void borrarPendientes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace zarvo::pruebas
