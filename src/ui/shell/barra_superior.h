#pragma once
// Barra superior: título de la vista y proyecto activo, botón de tema y botón del usuario
// con su menú ("Editar perfil").

#include <QFrame>
#include <QWidget>

class QLabel;
class QToolButton;

namespace zarvo::ui {

class EtiquetaRecortada;

class MenuUsuario : public QFrame
{
    Q_OBJECT
public:
    explicit MenuUsuario(QWidget *parent);
signals:
    void editarPerfil();
};

class BarraSuperior : public QWidget
{
    Q_OBJECT
public:
    explicit BarraSuperior(QWidget *parent = nullptr);

    void setTituloVista(const QString &titulo);
    // Nombre del proyecto actual; vacío y sin proyecto: "Sin proyecto activo".
    void setProyecto(bool hayProyecto, const QString &nombre = QString());
    // Vuelve a leer el perfil del usuario (avatar, nombre, cargo).
    void actualizarPerfil();
    void abrirMenuUsuario();

    QString tituloVista() const;
    QString textoProyecto() const;

signals:
    void editarPerfilPedido();

private:
    void actualizarBotonTema();

    QLabel *m_titulo;
    QLabel *m_proyecto;
    QToolButton *m_tema;
    QToolButton *m_usuario;
    QLabel *m_avatar;
    EtiquetaRecortada *m_nombre;
    EtiquetaRecortada *m_cargo;
    QLabel *m_chevron;
};

} // namespace zarvo::ui
