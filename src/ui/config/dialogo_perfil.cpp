/*
 * Shows a modal form over a private copy of the user's profile, read once when the dialog is
 * built. Photo changes go into that copy at once and repaint the avatar, while name and post stay
 * in their text fields until the dialog is accepted. Accepting gathers the fields, writes the
 * copy, announces it with guardado() and closes. Closing any other way writes nothing.
 */
#include "ui/config/dialogo_perfil.h"

#include "ui/theme/iconos.h"
#include "ui/theme/imagen_datos.h"
#include "ui/theme/tema.h"
#include "ui/widgets/toast.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

DialogoPerfil::DialogoPerfil(QWidget *sobre)
    : DialogoModal(sobre, u"Editar perfil"_s)
    , m_perfil(config::leerPerfil())
{
    setAncho(460);
    setAceptar(u"Guardar"_s);

    auto *cuerpo = new QWidget;
    auto *columna = new QVBoxLayout(cuerpo);
    columna->setContentsMargins(18, 16, 18, 16);
    columna->setSpacing(14);

    auto *filaFoto = new QHBoxLayout;
    filaFoto->setSpacing(12);
    m_avatar = new QLabel(cuerpo);
    m_avatar->setObjectName(u"avatarPerfil"_s);
    m_avatar->setFixedSize(64, 64);
    const QColor colorIcono = coloresActuales().texto;
    auto *subir = new QPushButton(icono(u"subir"_s, colorIcono), u"Subir foto"_s, cuerpo);
    subir->setObjectName(u"botonSubirFoto"_s);
    m_quitar = new QPushButton(icono(u"basura"_s, colorIcono), u"Quitar"_s, cuerpo);
    m_quitar->setObjectName(u"botonQuitarFoto"_s);
    connect(subir, &QPushButton::clicked, this, &DialogoPerfil::elegirFoto);
    connect(m_quitar, &QPushButton::clicked, this, &DialogoPerfil::quitarFoto);
    filaFoto->addWidget(m_avatar);
    filaFoto->addWidget(subir);
    filaFoto->addWidget(m_quitar);
    filaFoto->addStretch(1);
    columna->addLayout(filaFoto);

    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(10);
    m_nombre = new QLineEdit(m_perfil.nombre, cuerpo);
    m_nombre->setObjectName(u"campoNombre"_s);
    m_nombre->setPlaceholderText(u"Tu nombre"_s);
    m_cargo = new QLineEdit(m_perfil.cargo, cuerpo);
    m_cargo->setObjectName(u"campoCargo"_s);
    m_cargo->setPlaceholderText(u"Jefe de presupuestos"_s);
    form->addRow(u"Nombre"_s, m_nombre);
    form->addRow(u"Cargo"_s, m_cargo);
    columna->addLayout(form);
    setCuerpo(cuerpo);

    connect(this, &DialogoModal::aceptado, this, &DialogoPerfil::guardar);
    // Needs m_avatar and m_quitar to exist already; it paints the photo that was read with the
    // profile.
    refrescarAvatar();
}

bool DialogoPerfil::cargarFoto(const QString &ruta)
{
    // Checked on the file's size, before its contents are read and encoded. The limit is
    // inclusive: 5,242,880 bytes pass, one more is refused, and the previous photo stays.
    if (QFileInfo(ruta).size() > kMaxBytesFoto) {
        mostrarToast(this, u"La foto supera el máximo de 5 MB"_s);
        return false;
    }
    const auto url = dataUrlDeArchivo(ruta);
    if (!url) {
        mostrarToast(this, u"No se pudo leer la foto: "_s + url.error());
        return false;
    }
    m_perfil.foto = *url;
    refrescarAvatar();
    return true;
}

void DialogoPerfil::quitarFoto()
{
    m_perfil.foto.clear();
    refrescarAvatar();
}

void DialogoPerfil::elegirFoto()
{
    const QString ruta
        = QFileDialog::getOpenFileName(window(), u"Subir foto"_s, QString(),
                                       u"Imágenes (*.png *.jpg *.jpeg *.gif *.webp *.bmp *.svg)"_s);
    // A cancelled file dialog returns an empty path, which leaves the photo alone.
    if (!ruta.isEmpty())
        cargarFoto(ruta);
}

void DialogoPerfil::guardar()
{
    // The typed texts reach the copy only here, so borrador() returns the old name and post until
    // this point.
    m_perfil.nombre = m_nombre->text();
    m_perfil.cargo = m_cargo->text();
    config::guardarPerfil(m_perfil);
    emit guardado(m_perfil);
    cerrar();
}

void DialogoPerfil::refrescarAvatar()
{
    // The 64 matches the label's fixed size; the pixel ratio is passed for high-density screens.
    m_avatar->setPixmap(pintarAvatar(m_perfil.foto, QString(), 64, devicePixelRatioF()));
    m_quitar->setVisible(!m_perfil.foto.isEmpty());
}

} // namespace zarvo::ui
