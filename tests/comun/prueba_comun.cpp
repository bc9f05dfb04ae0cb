#include "comun/prueba_comun.h"

#include <QDir>

namespace zarvo::pruebas {

DatosTemporales::DatosTemporales()
    : m_anterior(qgetenv("ZARVO_DATOS"))
{
    qputenv("ZARVO_DATOS", m_dir.path().toUtf8());
}

DatosTemporales::~DatosTemporales()
{
    if (m_anterior.isEmpty())
        qunsetenv("ZARVO_DATOS");
    else
        qputenv("ZARVO_DATOS", m_anterior);
}

} // namespace zarvo::pruebas
