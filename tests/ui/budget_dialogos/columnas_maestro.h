#pragma once
// Lectura de las columnas del maestro de textos, común a las pruebas de sus diálogos.

#include "tests/comun/prueba_ui.h"

#include <QLabel>
#include <QScrollArea>
#include <QStringList>

// Textos visibles de una columna del maestro, sin el "Vacío.".
inline QStringList textosColumna(QWidget *dialogo, const QString &tipo)
{
    zarvo::pruebas::borrarPendientes();
    QStringList textos;
    auto *area = zarvo::pruebas::hijo<QScrollArea>(dialogo, QStringLiteral("lista_") + tipo);
    for (QLabel *l : area->widget()->findChildren<QLabel *>())
        textos.append(l->text());
    return textos;
}
