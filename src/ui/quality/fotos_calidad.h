#pragma once
// Fotos de evidencia: se decodifican ya reducidas y con la orientación EXIF aplicada (una
// foto de teléfono de 4000 × 3000 no se decodifica entera), el lado mayor queda en 1280 px
// como máximo y se guardan como JPEG de calidad 72 en una URL de datos. Varias fotos se
// procesan en un hilo aparte, con avance, para que la vista no se congele.

#include <QDate>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

namespace zarvo::ui {

struct FotoProcesada
{
    QString ruta;
    QString nombre;
    QString dataUrl;      // vacío si falló
    QString fechaFoto;    // yyyy-MM-dd: última modificación del archivo, u hoy
    QString error;        // por qué no se pudo leer
    bool esImagen = true; // falso: se omite sin error (no es una imagen)
};

// Tamaño final de una foto de w × h: el lado mayor a 1280 como máximo, cada lado al píxel
// entero más cercano.
QSize tamanoFoto(QSize original);
// Procesa un archivo (se puede llamar desde cualquier hilo).
FotoProcesada comprimirFoto(const QString &ruta, const QDate &hoy);

// Procesa una selección en un hilo propio y entrega los resultados en el hilo de la vista.
class ProcesadorFotos : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    void procesar(const QStringList &rutas, const QDate &hoy);
    bool ocupado() const { return m_ocupado; }

signals:
    void avance(int hechas, int total);
    void terminado(const QList<zarvo::ui::FotoProcesada> &fotos);

private:
    bool m_ocupado = false;
};

// Muestra la imagen a pantalla completa sobre un fondo oscuro; un clic en cualquier parte
// la cierra.
QWidget *mostrarFotoCompleta(QWidget *sobre, const QImage &imagen);

} // namespace zarvo::ui

Q_DECLARE_METATYPE(zarvo::ui::FotoProcesada)
