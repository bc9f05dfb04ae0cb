#pragma once
// Guarda de instancia única por usuario (y por carpeta de datos). La primera instancia
// toma un archivo de bloqueo y escucha en un socket local; una segunda instancia le avisa
// por ese socket y termina.

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

namespace zarvo::app {

class InstanciaUnica : public QObject
{
    Q_OBJECT
public:
    // `carpeta` guarda el archivo de bloqueo y da el nombre del socket.
    explicit InstanciaUnica(const QString &carpeta, QObject *parent = nullptr);
    ~InstanciaUnica() override;

    bool esPrimaria() const { return m_primaria; }
    // Desde una instancia secundaria: pide a la primaria que vuelva al frente.
    // Devuelve false si no se pudo contactar con ella.
    bool avisarPrimaria(int esperaMs = 3000) const;

    QString nombreSocket() const { return m_nombre; }

signals:
    // Otra instancia arrancó y pidió traer la ventana al frente.
    void activada();

private:
    QString m_nombre;
    std::unique_ptr<QLockFile> m_bloqueo;
    QLocalServer *m_servidor = nullptr;
    bool m_primaria = false;
};

} // namespace zarvo::app
