#pragma once
// Mensajes para el usuario cuando falla la base de proyectos: qué pasó y qué hacer, en
// español, seguidos del detalle técnico de SQLite entre paréntesis (para soporte).

#include <QString>

namespace zarvo::store {

enum class OperacionAlmacen { Abrir, Listar, Cargar, Guardar, Eliminar };

// `codigo` es el código extendido de SQLite, `errnoSistema` el errno que lo causó (0 si no
// hubo) y `detalle` el texto de SQLite ("disk I/O error (4874)").
QString mensajeFalloAlmacen(OperacionAlmacen operacion, int codigo, int errnoSistema,
                            const QString &detalle);

// Un fallo al escribir en una base que solo se pudo abrir para leer, por la causa que
// impidió abrirla para escribir: falta de espacio si fue eso, si no, solo lectura (SQLite
// suele informar esa causa como «no se pudo abrir» un archivo auxiliar).
QString mensajeBaseSoloLectura(OperacionAlmacen operacion, int codigo, int errnoSistema,
                               const QString &detalle);

// El fallo puede venir de no poder escribir (solo lectura, sin permiso, sin poder crear los
// archivos auxiliares): vale la pena intentar abrir la base solo para leer.
bool puedeSerFaltaDeEscritura(int codigo);

} // namespace zarvo::store
