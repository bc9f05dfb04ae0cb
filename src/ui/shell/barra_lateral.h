#pragma once
// Barra lateral: bloque de la marca (logo o monograma, nombre, "Zarvo") sobre la lista de
// navegación desplazable. La entrada activa va en los colores del acento.

#include <QAbstractButton>
#include <QHash>
#include <QWidget>

class QLabel;

namespace zarvo::ui {

class BotonNavegacion : public QAbstractButton
{
    Q_OBJECT
public:
    BotonNavegacion(const QString &id, const QString &etiqueta, const QString &icono,
                    QWidget *parent = nullptr);
    QString id() const { return m_id; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void enterEvent(QEnterEvent *) override;
    void leaveEvent(QEvent *) override;

private:
    QString m_id;
    QString m_icono;
    bool m_encima = false;
};

class TeselaLogo : public QWidget
{
    Q_OBJECT
public:
    explicit TeselaLogo(QWidget *parent = nullptr);
    void setMarca(const QPixmap &logo, const QString &mono);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QPixmap m_logo;
    QString m_mono;
};

class BarraLateral : public QWidget
{
    Q_OBJECT
public:
    explicit BarraLateral(QWidget *parent = nullptr);

    void setVistaActiva(const QString &id);
    // Vuelve a leer la marca (nombre, logo, monograma).
    void actualizarMarca();
    BotonNavegacion *boton(const QString &id) const { return m_botones.value(id); }

signals:
    void vistaElegida(const QString &id);

private:
    TeselaLogo *m_logo;
    QLabel *m_nombre;
    QLabel *m_sub;
    QHash<QString, BotonNavegacion *> m_botones;
};

} // namespace zarvo::ui
