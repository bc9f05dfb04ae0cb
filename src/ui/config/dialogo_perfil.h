#pragma once
// "Editar perfil": edita una copia del perfil del usuario (foto, nombre, cargo). "Guardar"
// lo escribe, emite guardado() y cierra; cerrar de otro modo descarta los cambios.

#include "core/config/config_empresa.h"
#include "ui/widgets/dialogo_modal.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zarvo::ui {

class DialogoPerfil : public DialogoModal
{
    Q_OBJECT
public:
    explicit DialogoPerfil(QWidget *sobre);

    // Carga la imagen del archivo como foto (lo que hace "Subir foto" tras elegirlo).
    // Devuelve false, con un aviso, si no se pudo leer o es demasiado grande.
    bool cargarFoto(const QString &ruta);
    void quitarFoto();
    const config::PerfilUsuario &borrador() const { return m_perfil; }

    // Tamaño máximo de la foto: se guarda como data URL en el almacén de ajustes.
    static constexpr qint64 kMaxBytesFoto = 5 * 1024 * 1024;

signals:
    void guardado(const config::PerfilUsuario &perfil);

private:
    void elegirFoto();
    void guardar();
    void refrescarAvatar();

    config::PerfilUsuario m_perfil;
    QLabel *m_avatar;
    QPushButton *m_quitar;
    QLineEdit *m_nombre;
    QLineEdit *m_cargo;
};

} // namespace zarvo::ui
